// The host's two custody windows, driven as a user drives them, offscreen,
// on a fresh demo database with the real module loaded: messages answered
// through the prompts seam, the file chooser through the modal seam.

#include "windows/custody_dialogs.h"
#include "support/test_database.h"
#include "custody_test_files.h"
#include "windows/file_chooser.h"
#include "runtime/host_session.h"
#include "platform/ui/window/interface_language.h"
#include "windows/progress_dialog.h"
#include "windows/return_report_model.h"

#include "platform/db/value.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "support/write_probe.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

using namespace norva;
using host::HostSession;
using host::RemittanceDialog;
using host::ReturnImportDialog;
using test_support::demoReturn;
using test_support::itemField;
using test_support::writeFile;

// Test fixture: gtest builds a new object for each test, so a test starts with its own temporary
// folder, its own demo database in "db" and a running session of company 1. Messages and questions
// go to `prompts`, which answers from a script and keeps what was shown, so no box waits for a
// user. Tests build a dialog on the session, drive its children by object name, then check the
// widgets, `prompts` and the tables.
class CustodyWindows : public ::testing::Test {
protected:
    // Creates the database only when it is missing, so a second call in the same test opens the
    // same data for another company. The caller stops the running session first: the new one is
    // constructed while the old object still exists.
    void start(int company = 1)
    {
        host::HostOptions options;
        if (!norva::test_support::testDatabaseExists(dir.filePath(QStringLiteral("db"))))
            norva::test_support::createTestDatabase(dir.filePath(QStringLiteral("db")));
        options.database = norva::test_support::testDatabaseAt(dir.filePath(QStringLiteral("db")));
        options.company = company;
        session = std::make_unique<HostSession>(options);
        session->start();
    }
    void SetUp() override { start(); }
    // The session is null when `start` failed before assigning it. The interface language belongs
    // to the process and not to the fixture, so it is put back to 1 for the tests that follow.
    void TearDown() override
    {
        if (session)
            session->stop();
        ui::setInterfaceLanguage(1);
    }

    int count(const QString& sql) { return session->connection().queryValue(sql).toInt(); }
    // The demo database already holds one return with one item. A count of 1 therefore means that
    // nothing was stored.
    int returns() { return count(QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno")); }
    int returnItems() { return count(QStringLiteral("select count(*) from norva_fin.custodia_cheque_retorno_item")); }
    // The batch's sending time as text; empty while the batch has not been sent, as batch 1 is at
    // the start.
    QString sentAt(int batch)
    {
        return db::Value(session->connection().queryValue(
                             QStringLiteral("select data_envio from norva_fin.custodia_cheque "
                                            "where id_custodia_cheque = :1"),
                             {db::Value(batch)}))
            .toString();
    }
    QString path(const QString& name) const { return dir.filePath(name); }

    // Finds a child by its object name. It uses EXPECT because ASSERT returns without a value and
    // does not compile in a function that returns one; the message names the child that was not
    // found.
    template <typename T>
    static T* child(QWidget& window, const char* name)
    {
        T* found = window.findChild<T*>(QLatin1String(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // Enter where the user types the file name.
    static void pressEnterIn(QWidget& window, const char* name = "E_Arquivo")
    {
        // The key goes to the widget itself. A widget that leaves Enter unhandled passes it up to
        // the dialog, which clicks its default button, so this exercises the choice of default
        // button and not a direct click.
        QWidget* target = child<QWidget>(window, name);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Return);
    }

    // Column 0 holds the batch number. Gives -1 when no row has it.
    static int rowOfBatch(QTableWidget& batches, const QString& batch)
    {
        for (int row = 0; row < batches.rowCount(); ++row) {
            if (batches.item(row, 0)->text() == batch)
                return row;
        }
        return -1;
    }

    // Members are destroyed from the last to the first: the prompts scope ends before the prompts
    // it refers to, and the session goes before the folder that holds its database.
    QTemporaryDir dir;
    std::unique_ptr<HostSession> session;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
};

// Needs an item in every cell of the row, since a missing one would be a null pointer here.
QStringList columnTexts(const QTableWidget& table, int row)
{
    QStringList texts;
    for (int column = 0; column < table.columnCount(); ++column)
        texts << table.item(row, column)->text();
    return texts;
}

// ---- Remittance window -----------------------------------------------------------

TEST_F(CustodyWindows, RemittanceListsTheCompanysBatchesWithBankAccountCountAndTotal)
{
    RemittanceDialog dialog(*session);
    dialog.show();
    auto* batches = child<QTableWidget>(dialog, "DBGrid1");
    // Batch 3 belongs to company 2: not offered here.
    ASSERT_EQ(batches->rowCount(), 2);
    // The empty sixth text is the sending time: batch 1 has not been sent. Amounts are in
    // Brazilian form, with a point for thousands and a comma for decimals.
    EXPECT_EQ(columnTexts(*batches, 0),
              (QStringList{"1", "237 - Bradesco", "1234", "12345-6", "10/03/2024", "", "3", "1.824,46"}));
    EXPECT_EQ(batches->item(1, 5)->text(), QStringLiteral("02/02/2024 09:05:07"));
    // Batch, agency, account, count and total are aligned right. The bank and the two date columns
    // are not checked.
    for (int column : {0, 2, 3, 6, 7})
        EXPECT_TRUE(batches->item(0, column)->textAlignment() & Qt::AlignRight) << column;
    EXPECT_FALSE(batches->wordWrap());
    // The first batch is selected and its file name offered (at most 21 characters).
    EXPECT_EQ(batches->currentRow(), 0);
    EXPECT_EQ(QFileInfo(child<QLineEdit>(dialog, "E_Arquivo")->text()).fileName(), QStringLiteral("CUSTODIA1.REM"));
}

TEST_F(CustodyWindows, RemittanceOfACompanyWithoutBatchesSaysSoAndCannotSend)
{
    // SetUp has already started company 1, so that session ends before company 3 is opened on the
    // same database.
    session->stop();
    start(3);
    RemittanceDialog dialog(*session);
    dialog.show();
    EXPECT_EQ(child<QTableWidget>(dialog, "DBGrid1")->rowCount(), 0);
    EXPECT_FALSE(child<QPushButton>(dialog, "B_Enviar")->isEnabled());
    EXPECT_TRUE(child<QLabel>(dialog, "L_Lotes")->text().contains(QStringLiteral("Nenhum lote")));
}

TEST_F(CustodyWindows, EnterSendsTheBatchAndTheBrowseButtonNeverTakesIt)
{
    RemittanceDialog dialog(*session);
    dialog.show();
    int choosers = 0;
    // The driver stands in for a user at a dialog run through the modal seam. It only counts, so a
    // count of 0 shows that Enter did not open the file chooser.
    ui::ModalDriverScope driver([&](QDialog&) { ++choosers; });
    const QString file = path(QStringLiteral("C1.REM"));
    child<QLineEdit>(dialog, "E_Arquivo")->setText(file);

    // Enter on the "..." button sends too: it is never the default.
    pressEnterIn(dialog, "B_Arquivo");
    EXPECT_EQ(choosers, 0);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_FALSE(sentAt(1).isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1);
    // The fragment stops before the plural ending, so it fixes the number of cheques and not the
    // whole wording.
    EXPECT_TRUE(prompts.messages().first().contains(QStringLiteral("3 cheque"))) << prompts.messages().first().toStdString();
    // The list shows the sending at once.
    EXPECT_FALSE(child<QTableWidget>(dialog, "DBGrid1")->item(0, 5)->text().isEmpty());
}

// Tab leaves the batch list: moving through its cells chose another batch
// (and renamed the file) before Enter sent it. The window says which batch
// the send button sends, and Alt+A reaches the file name.
TEST_F(CustodyWindows, TabLeavesTheBatchListAndTheWindowSaysWhichBatchIsSent)
{
    RemittanceDialog dialog(*session);
    dialog.show();
    // Qt reports a focus widget only while one of the application's windows is active, so the
    // checks on `focusWidget` below depend on this wait.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    auto* batches = child<QTableWidget>(dialog, "DBGrid1");
    auto* file = child<QLineEdit>(dialog, "E_Arquivo");
    auto* chosen = child<QLabel>(dialog, "L_LoteEscolhido");
    ASSERT_GE(batches->rowCount(), 2);
    batches->setFocus();
    const QString firstFile = file->text();
    EXPECT_TRUE(firstFile.endsWith(QStringLiteral("CUSTODIA1.REM"))) << firstFile.toStdString();
    EXPECT_TRUE(chosen->text().startsWith(QStringLiteral("Lote a enviar: 1 ("))) << chosen->text().toStdString();

    // A row has eight columns, so if Tab walked the cells, eight of them would move from row 0
    // into row 1. Each key goes to the widget that has the focus at that moment, which follows the
    // focus around the window.
    for (int i = 0; i < 8; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(batches->currentRow(), 0) << "Tab chose no other batch";
    EXPECT_EQ(file->text(), firstFile);

    // The loop may have left the focus anywhere, so it is put back before the single Tab is tried.
    batches->setFocus();
    QTest::keyClick(batches, Qt::Key_Tab);
    EXPECT_NE(QApplication::focusWidget(), batches) << "one Tab leaves the list";

    // The key is sent to the window and not to the field: Alt with a letter works as a shortcut of
    // the active window, wherever the focus is.
    QTest::keyClick(&dialog, Qt::Key_A, Qt::AltModifier);
    EXPECT_EQ(QApplication::focusWidget(), file);

    // A real change of batch must move the label and the file name together. Otherwise the window
    // would name one batch and offer the file of another.
    batches->selectRow(1);
    EXPECT_TRUE(chosen->text().startsWith(QStringLiteral("Lote a enviar: %1 (").arg(batches->item(1, 0)->text())))
        << chosen->text().toStdString();
    EXPECT_TRUE(file->text().endsWith(QStringLiteral("CUSTODIA%1.REM").arg(batches->item(1, 0)->text())));
}

TEST_F(CustodyWindows, ResendingASentBatchAsksFirstAndSaysWhenItWasSent)
{
    RemittanceDialog dialog(*session);
    dialog.show();
    auto* batches = child<QTableWidget>(dialog, "DBGrid1");
    // The row is looked up by batch number, so the test does not depend on the order of the list.
    batches->selectRow(rowOfBatch(*batches, QStringLiteral("2")));
    const QString file = path(QStringLiteral("C2.REM"));
    child<QLineEdit>(dialog, "E_Arquivo")->setText(file);
    const QString before = sentAt(2);

    // The file does not exist yet, so the one question shown is about the resending and not about
    // overwriting.
    prompts.answers = {ui::Answer::No};
    pressEnterIn(dialog);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("02/02/2024 09:05:07"))) << prompts.shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(file));
    EXPECT_EQ(sentAt(2), before);

    // The refusal wrote no file, so the second Enter starts from the same state and differs only
    // in the answer.
    prompts.answers = {ui::Answer::Yes};
    pressEnterIn(dialog);
    EXPECT_TRUE(QFile::exists(file));
    EXPECT_NE(sentAt(2), before);
}

TEST_F(CustodyWindows, WritingOverAnExistingFileAsksFirst)
{
    RemittanceDialog dialog(*session);
    dialog.show();
    const QString file = path(QStringLiteral("C1.REM"));
    // Known content, so that a refused overwrite can be told from one that wrote the file again.
    ASSERT_TRUE(writeFile(file, "guardado"));
    child<QLineEdit>(dialog, "E_Arquivo")->setText(file);

    prompts.answers = {ui::Answer::No};
    pressEnterIn(dialog);
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].kind, ui::ScriptedPrompts::Shown::Kind::Question);
    EXPECT_TRUE(prompts.shown[0].text.contains(file));
    QFile kept(file);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray("guardado"));
    // Closed before the next Enter, which writes to the same path.
    kept.close();
    EXPECT_TRUE(sentAt(1).isEmpty());

    prompts.answers = {ui::Answer::Yes};
    pressEnterIn(dialog);
    // Header, the batch's three cheques and trailer make five lines, each of 250 characters and a
    // two-byte line end: 1260 bytes. Had the text been added after the 8 bytes of "guardado", the
    // size would be 1268.
    EXPECT_EQ(QFileInfo(file).size(), 5 * 252);
    EXPECT_FALSE(sentAt(1).isEmpty());
}

TEST_F(CustodyWindows, ABlankPathIsRefusedBeforeTheModuleIsCalled)
{
    {
        RemittanceDialog dialog(*session);
        dialog.show();
        // Blanks alone count as no name, just as the empty text does in the return window below.
        child<QLineEdit>(dialog, "E_Arquivo")->setText(QStringLiteral("   "));
        pressEnterIn(dialog);
        EXPECT_TRUE(sentAt(1).isEmpty());
    }
    {
        ReturnImportDialog dialog(*session);
        dialog.show();
        child<QLineEdit>(dialog, "E_Arquivo")->setText(QString());
        pressEnterIn(dialog);
        // Checking refuses a missing name as importing does, which makes the third message.
        child<QPushButton>(dialog, "B_Conferir")->click();
    }
    // One warning each, the host's own; none from the module.
    ASSERT_EQ(prompts.messages().size(), 3) << prompts.messages().join(u'\n').toStdString();
    EXPECT_EQ(prompts.messages()[0], QStringLiteral("Informe o arquivo de remessa."));
    EXPECT_EQ(prompts.messages()[1], QStringLiteral("Informe o arquivo de retorno."));
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Warning);
    // The demo's own return is still the only one.
    EXPECT_EQ(returns(), 1);
}

TEST_F(CustodyWindows, TheFileChooserFiltersByKindAndRemembersTheFolder)
{
    const QString folder = path(QStringLiteral("banco"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString answer = QDir(folder).filePath(QStringLiteral("C1.RET"));
    // The chooser is asked for a file to open, so the file has to exist before it can be accepted.
    ASSERT_TRUE(writeFile(answer, demoReturn({itemField(1001)})));
    QStringList filters;
    ui::ModalDriverScope driver([&](QDialog& window) {
        auto* chooser = qobject_cast<QFileDialog*>(&window);
        ASSERT_NE(chooser, nullptr);
        filters = chooser->nameFilters();
        chooser->selectFile(answer);
        // QFileDialog declares accept as protected while QDialog has it public, so the call goes
        // through the QDialog reference and still reaches the override.
        window.accept(); // QFileDialog::accept, through the base
    });
    {
        ReturnImportDialog dialog(*session);
        dialog.show();
        child<QPushButton>(dialog, "B_Arquivo")->click();
        EXPECT_EQ(child<QLineEdit>(dialog, "E_Arquivo")->text(), answer);
    }
    // ASSERT, because the next lines index both entries.
    ASSERT_EQ(filters.size(), 2);
    EXPECT_TRUE(filters[0].startsWith(QStringLiteral("Retorno (*.RET"))) << filters[0].toStdString();
    EXPECT_TRUE(filters[1].endsWith(QStringLiteral("(*)")));
    // The next run starts there: the remittance is offered in that folder.
    EXPECT_EQ(host::lastCustodyFolder(), folder);
    // This dialog is never shown: the file name is already offered when the constructor returns.
    RemittanceDialog remittance(*session);
    EXPECT_EQ(child<QLineEdit>(remittance, "E_Arquivo")->text(), QDir(folder).filePath(QStringLiteral("CUSTODIA1.REM")));
}

TEST(CustodyFileNames, TheSuggestedRemittanceNameNeverPassesTwentyOneCharacters)
{
    // The prefix gives way as the number grows. "CUSTODIA", 9 digits and ".REM" make exactly 21
    // characters; a tenth digit would make 22, so the prefix becomes "CUST" and the name has 18.
    // The 17 digits of 1e16 would make 25 even with "CUST", so the number stands alone, again at
    // 21, and is written without an exponent.
    const struct {
        double batch;
        const char* name;
    } cases[] = {
        {1, "CUSTODIA1.REM"},
        {123456789, "CUSTODIA123456789.REM"},
        {1234567890, "CUST1234567890.REM"},
        {1e16, "10000000000000000.REM"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(host::suggestedRemittanceName(c.batch), QLatin1String(c.name));
        EXPECT_LE(host::suggestedRemittanceName(c.batch).size(), 21);
    }
}

// ---- Return window ---------------------------------------------------------------

TEST_F(CustodyWindows, ReturnOffersOnlyAccountsHoldingTheCompanysBatchesTheFirstSelected)
{
    const struct {
        int company;
        QStringList accounts;
    } cases[] = {
        // 55501 of company 1 holds no batch; 12345 of company 2 neither.
        {1, {QStringLiteral("12345-6 - Bradesco Movimento (Bradesco, agência 1234)")}},
        {2, {QStringLiteral("98765-01 - Bradesco Custódia Sul (Bradesco, agência 123)")}},
        {3, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.company);
        // Also needed in the first round, because SetUp has already started a session.
        session->stop();
        start(c.company);
        ReturnImportDialog dialog(*session);
        dialog.show();
        auto* accounts = child<QComboBox>(dialog, "CB_Conta");
        QStringList offered;
        for (int i = 0; i < accounts->count(); ++i)
            offered << accounts->itemText(i);
        EXPECT_EQ(offered, c.accounts);
        // An empty combo box has the index -1.
        EXPECT_EQ(accounts->currentIndex(), c.accounts.isEmpty() ? -1 : 0);
        EXPECT_EQ(child<QPushButton>(dialog, "B_Importar")->isEnabled(), !c.accounts.isEmpty());
        // `isVisibleTo` tells whether the label would show along with the dialog, so the result
        // does not depend on the dialog being on screen. The label stands in for the missing
        // accounts.
        EXPECT_EQ(child<QLabel>(dialog, "L_Contas")->isVisibleTo(&dialog), c.accounts.isEmpty());
    }
}

TEST_F(CustodyWindows, EnterImportsAndTheWindowShowsWhatWasRecordedWithTheFullPath)
{
    ASSERT_TRUE(writeFile(path(QStringLiteral("C1.RET")), demoReturn({itemField(1001), itemField(1003)})));
    // A name relative to the working folder is recorded as the full path.
    const QString previous = QDir::currentPath();
    // The working folder belongs to the whole process, so it is changed just for this import and
    // put back before the results are checked.
    ASSERT_TRUE(QDir::setCurrent(dir.path()));
    ReturnImportDialog dialog(*session);
    dialog.show();
    child<QLineEdit>(dialog, "E_Arquivo")->setText(QStringLiteral("C1.RET"));
    pressEnterIn(dialog);
    QDir::setCurrent(previous);

    const QString full = QFileInfo(path(QStringLiteral("C1.RET"))).absoluteFilePath();
    // The highest number is the return just recorded; the demo's own return has a lower one.
    EXPECT_EQ(session->connection()
                  .queryValue(QStringLiteral("select nome_arquivo from norva_fin.custodia_cheque_retorno "
                                             "where id_custodia_cheque_retorno = (select max(id_custodia_cheque_retorno) "
                                             "from norva_fin.custodia_cheque_retorno)"))
                  .toString(),
              full);
    // The demo's one item and the two just imported.
    EXPECT_EQ(returnItems(), 3);
    // A successful import opens no box: its outcome is told in the window.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.messages().join(u'\n').toStdString();

    QAbstractItemModel* result = child<QTableView>(dialog, "DBGridResultado")->model();
    ASSERT_EQ(result->rowCount(), 2);
    auto text = [result](int row, int column) { return result->index(row, column).data().toString(); };
    EXPECT_EQ((QStringList{text(0, 0), text(0, 1), text(0, 2), text(0, 3), text(0, 4)}),
              (QStringList{"2", "1001", "101", "1.234,56", "Gravada"}));
    EXPECT_EQ((QStringList{text(1, 0), text(1, 1), text(1, 2), text(1, 3)}), (QStringList{"3", "1003", "850303", "89,90"}));
    const QString title = child<QLabel>(dialog, "L_Resultado")->text();
    EXPECT_TRUE(title.contains(full)) << title.toStdString();
    // 1.234,56 and 89,90 make 1.324,46.
    EXPECT_TRUE(title.contains(QStringLiteral("2 cheques, total 1.324,46"))) << title.toStdString();
}

TEST_F(CustodyWindows, CheckReportsEveryRefusedLineAndStoresNothing)
{
    // Line 2: no such item; line 3: sound; line 4: company 2's item.
    const QString file = path(QStringLiteral("C1.RET"));
    // The sound line stands between two bad ones, which shows that the check goes on after a
    // refusal and judges the later lines too.
    ASSERT_TRUE(writeFile(file, demoReturn({itemField(99999), itemField(1002), itemField(1005)})));
    const int itemsBefore = returnItems();

    ReturnImportDialog dialog(*session);
    dialog.show();
    child<QLineEdit>(dialog, "E_Arquivo")->setText(file);
    child<QPushButton>(dialog, "B_Conferir")->click();

    QAbstractItemModel* result = child<QTableView>(dialog, "DBGridResultado")->model();
    ASSERT_EQ(result->rowCount(), 3);
    auto status = [result](int row) { return result->index(row, host::ReturnReportModel::StatusColumn).data().toString(); };
    EXPECT_EQ(status(0), QStringLiteral("Recusada: Item da custódia não encontrado: 99999"));
    EXPECT_EQ(status(1), QStringLiteral("Seria gravada"));
    // Item 1005 exists but belongs to another company. It is reported in the same words as an item
    // that does not exist.
    EXPECT_EQ(status(2), QStringLiteral("Recusada: Item da custódia não encontrado: 1005"));
    EXPECT_EQ(result->index(1, host::ReturnReportModel::ChequeColumn).data().toString(), QStringLiteral("202"));
    EXPECT_TRUE(child<QLabel>(dialog, "L_Resultado")->text().contains(QStringLiteral("2 linhas recusadas de 3")));
    // Nothing said in a box, nothing stored, no number spent.
    EXPECT_TRUE(prompts.shown.empty()) << prompts.messages().join(u'\n').toStdString();
    EXPECT_EQ(returns(), 1);
    EXPECT_EQ(returnItems(), itemsBefore);
    // Both sequences still give their first numbers.
    EXPECT_EQ(session->connection().nextValue(QStringLiteral("NORVA_FIN.SQ_CUSTODIA_CHEQUE_RETORNO")), 100);
    // Asking for a number uses it up, so each sequence is asked once, after the check. Had the
    // check drawn a number, the answer would be above 100.
    EXPECT_EQ(session->connection().nextValue(QStringLiteral("NORVA_FIN.SQ_CUSTODIA_RETORNO_ITEM")), 100);

    // The same file imports nothing either: the import stops at line 2.
    prompts.shown.clear();
    child<QPushButton>(dialog, "B_Importar")->click();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().first().endsWith(QStringLiteral("99999. Linha: 2")));
    // The three rows of the check are cleared, so they cannot be taken for the result of the
    // refused import.
    EXPECT_EQ(result->rowCount(), 0);
    EXPECT_EQ(returns(), 1);
}

// The module's message box belongs to the window the user works in:
// parented to it, titled with its caption, its text shown as plain text;
// also while a progress box of the work stands in front of it.
TEST_F(CustodyWindows, TheModulesMessageBoxIsParentedToAndTitledByTheWindow)
{
    // Real message boxes replace the fixture's scripted prompts here, because the parent, the
    // title and the text format exist only on a real box.
    ui::QtPrompts qt;
    ui::PromptsScope qtPrompts(qt);
    const QString file = path(QStringLiteral("C1.RET"));
    // The markup has 8 characters and gets 5 blanks before it, so it fills the 13 of the field and
    // the later positions do not shift. A box showing rich text would hide the tags.
    ASSERT_TRUE(writeFile(file, demoReturn({QByteArray("<b>1</b>").rightJustified(13, ' ')})));
    for (const bool progressInFront : {false, true}) {
        SCOPED_TRACE(progressInFront);
        ReturnImportDialog dialog(*session);
        // Shown with `show`, the dialog would not be modal by itself. This makes it an active
        // modal window, as it is when a user opens it with `exec`.
        dialog.setWindowModality(Qt::ApplicationModal);
        dialog.show();
        child<QLineEdit>(dialog, "E_Arquivo")->setText(file);
        QProgressDialog progress(QStringLiteral("Lendo"), QStringLiteral("Cancelar"), 0, 0, &dialog);
        // With the progress box on top, the active modal widget is that box and not the dialog. A
        // message parented to whatever is in front would get the wrong parent and title.
        if (progressInFront) {
            progress.setWindowModality(Qt::ApplicationModal);
            progress.show();
        }

        QWidget* parent = nullptr;
        QString title;
        QString text;
        Qt::TextFormat format = Qt::AutoText;
        QTimer poll;
        // A message box runs its own event loop inside the click below, so this function is
        // blocked while the box is open. The timer fires in that loop, notes what the box shows
        // and accepts it, which lets the click return.
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // Until the box is open the active modal widget is something else, the cast gives null
            // and the next tick tries again.
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            parent = box->parentWidget();
            title = box->windowTitle();
            text = box->text();
            format = box->textFormat();
            box->accept();
        });
        poll.start(10);
        child<QPushButton>(dialog, "B_Importar")->click();
        poll.stop();

        EXPECT_EQ(parent, &dialog);
        EXPECT_EQ(title, dialog.windowTitle());
        EXPECT_EQ(format, Qt::PlainText);
        EXPECT_TRUE(text.contains(QStringLiteral("<b>1</b>. Linha: 2"))) << text.toStdString();
    }
    EXPECT_EQ(returns(), 1);
}

// A refused import is said when the progress box is gone and the import's
// transaction has ended: the message never stands under a progress box nor
// waits while the database is locked.
TEST_F(CustodyWindows, ARefusedImportIsSaidAfterTheProgressBoxAndTheRollback)
{
    // What was true at the moment a message was given: its text, the progress boxes on screen, and
    // whether a write from outside the session went through.
    struct Seen {
        QString text;
        int progressBoxes;
        bool othersCanWrite;
    };
    std::vector<Seen> seen;
    test_support::WriteProbe probe(dir.filePath(QStringLiteral("db")));
    // Looks at the surroundings first and then hands the message to the scripted prompts, which
    // record it as usual. `watch` must be set before the first message, since calling an empty
    // std::function throws.
    class Watching : public ui::ScriptedPrompts {
    public:
        std::function<void(const QString&)> watch;
        void message(const QString& text, ui::MessageIcon icon) override
        {
            watch(text);
            ui::ScriptedPrompts::message(text, icon);
        }
    } watching;
    watching.watch = [&](const QString& text) {
        int boxes = 0;
        // Visible boxes alone are counted: one that still exists but is hidden covers nothing.
        for (QWidget* widget : QApplication::topLevelWidgets())
            boxes += qobject_cast<QProgressDialog*>(widget) && widget->isVisible() ? 1 : 0;
        seen.push_back({text, boxes, probe.tryWrite()});
    };
    ui::PromptsScope scope(watching);
    // Without a delay the progress box appears even for this short import. With the normal delay
    // it might never show, and the count of 0 below would prove nothing.
    host::ProgressDialog::setMinimumDuration(0);

    const int before = returns();
    const QString file = path(QStringLiteral("C1.RET"));
    ASSERT_TRUE(writeFile(file, demoReturn({itemField(1001), itemField(1003)})));
    ReturnImportDialog dialog(*session);
    dialog.show();
    child<QLineEdit>(dialog, "E_Arquivo")->setText(file);
    child<QPushButton>(dialog, "B_Importar")->click();
    // The first import has to succeed without a message; the second is refused because of it.
    ASSERT_TRUE(seen.empty()) << seen.front().text.toStdString();
    // The same file again: refused as already imported; then a bad item.
    child<QPushButton>(dialog, "B_Importar")->click();
    ASSERT_TRUE(writeFile(file, demoReturn({itemField(99999)})));
    child<QPushButton>(dialog, "B_Importar")->click();
    // The delay is a static setting and would carry over to later tests.
    host::ProgressDialog::setMinimumDuration(host::ProgressDialog::kMinimumDurationMs);

    // Two refusals, two messages. ASSERT, because the lines below index both.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_TRUE(seen[0].text.contains(QStringLiteral("importados anteriormente"))) << seen[0].text.toStdString();
    EXPECT_TRUE(seen[1].text.contains(QStringLiteral("99999"))) << seen[1].text.toStdString();
    for (const Seen& s : seen) {
        EXPECT_EQ(s.progressBoxes, 0) << s.text.toStdString();
        // A transaction still open at the time of the message would keep the probe from writing.
        EXPECT_TRUE(s.othersCanWrite) << s.text.toStdString();
    }
    // Of the three imports just the first was stored.
    EXPECT_EQ(returns(), before + 1);
}

TEST_F(CustodyWindows, TheLanguageSwitchesTheWindowsOwnCaptions)
{
    // The import button reads the same in Portuguese and Spanish, so the window title is what
    // tells those two apart.
    const struct {
        int language;
        const char* remittance;
        const char* importButton;
    } cases[] = {
        {1, "Remessa de Custódia de Cheques - Bradesco", "&Importar"},
        {2, "Remesa de Custodia de Cheques - Bradesco", "&Importar"},
        {3, "Cheque Custody Remittance - Bradesco", "&Import"},
    };
    for (const auto& c : cases) {
        // Set before the dialogs are built. Neither dialog is shown, so the captions must already
        // be in place when the constructors return.
        ui::setInterfaceLanguage(c.language);
        RemittanceDialog remittance(*session);
        ReturnImportDialog answer(*session);
        EXPECT_EQ(remittance.windowTitle(), QString::fromUtf8(c.remittance));
        EXPECT_EQ(child<QPushButton>(answer, "B_Importar")->text(), QString::fromUtf8(c.importButton));
    }
}

} // namespace
