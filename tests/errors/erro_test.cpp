// The error window as the application's exception handler: errors raised in
// window events, the database's translation, the copy command, and the
// online-accounting path with its review window and report.

#include "errors/erro.h"
#include "errors/processar_contabilizacao_inconsistencia.h"
#include "framework/forms/single_form5.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/report/system_printer.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "session/database_name.h"
#include "session/datamodule_library.h"
#include "support/module_session.h"
#include "support/pdf_reader.h"
#include "support/refusal_trigger.h"

#include <QApplication>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace norva;

namespace {

// What the user saw of each window shown modally.
struct Shown {
    // The object name, compared in the tests with literals such as "F_Erro"; it tells the two
    // kinds of window apart.
    QString window;
    QString text; // Memo1 of the error window, the grid's footer of the review
};

// Members are built in declaration order, so the session exists before the driver and is destroyed
// after it. The driver's callback keeps nothing but `this`, which lets it be declared ahead of
// `shown` and `onReview` as long as no window is shown modally while the fixture is being built.
class ErrorWindowTest : public ::testing::Test {
protected:
    ErrorWindowTest()
        : driver([this](QDialog& window) { record(window); })
    {
    }

    // The driver calls this with a window shown modally. The text is copied at that moment because
    // F_Erro is one shared object whose memo the next error overwrites. A window of neither type
    // adds no entry, so the sizes the tests check count error windows and reviews alone.
    void record(QDialog& window)
    {
        if (auto* errorWindow = dynamic_cast<errors::TF_Erro*>(&window)) {
            shown.push_back({window.objectName(), errorWindow->Memo1->toPlainText()});
            return;
        }
        // The entry is stored before `onReview` runs, so an error window raised while the review
        // is being worked on lands after it in `shown`. The hook is optional and has to be tested
        // first: calling an empty std::function throws std::bad_function_call.
        if (auto* review = dynamic_cast<errors::TF_ProcessarContabilizacaoInconsistencia*>(&window)) {
            shown.push_back({window.objectName(), review->cxGrid1->footerText()});
            if (onReview)
                onReview(*review);
        }
    }

    // Raises the work's exception from the click of a tool button of a
    // real window, the way a user's action does.
    void raiseInWindowEvent(std::function<void()> work)
    {
        // QTest::mouseClick delivers the click synchronously, so the work has run and its windows
        // have been recorded when this function returns. That is why the tests can check `shown`
        // on the next line, and why the work may capture a test's locals by reference. Qt does not
        // support exceptions passing through its event dispatch, hence the guarded connection
        // instead of a plain connect.
        framework::TF_Single_Form5 form;
        ui::connectGuarded(form.B_Sair, &QToolButton::clicked, &form, work);
        form.show();
        QTest::mouseClick(form.B_Sair, Qt::LeftButton);
    }

    // Relies on the demo data already holding company 1: the insert then breaks the unique key and
    // execSql throws. With a free code it would succeed and no window would appear.
    void failOnDuplicateCompany()
    {
        db::Query insert(nullptr, session::kDatabaseName);
        insert.setSql(QStringLiteral("insert into norva_fis.empresa (codigo_empresa, razao_social) values (1, 'X')"));
        insert.execSql();
    }

    // The name is pasted into the SQL because a bound parameter cannot stand for a table. Callers
    // pass a literal with its schema, such as norva_fis.inconsistencia_pendente.
    int count(const QString& table) { return session.host.count(QStringLiteral("select count(*) from ") + table); }

    test_support::ModuleSession session;
    ui::ModalDriverScope driver;
    std::vector<Shown> shown;
    std::function<void(errors::TF_ProcessarContabilizacaoInconsistencia&)> onReview;
};

TEST_F(ErrorWindowTest, DatabaseErrorInAWindowEventShowsTheDatabasesTranslation)
{
    raiseInWindowEvent([this] { failOnDuplicateCompany(); });

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].window, QStringLiteral("F_Erro"));
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Registro duplicado:"))) << shown[0].text.toStdString();
    EXPECT_FALSE(shown[0].text.contains(QStringLiteral("UNIQUE constraint"))) << "the raw text is never shown";
    // The raw message survives beside the translated one. Case is ignored so that the check does
    // not depend on the capitals the database layer uses.
    EXPECT_TRUE(module::F_Erro->sMensagemTecnica.contains(QStringLiteral("unique constraint"), Qt::CaseInsensitive))
        << module::F_Erro->sMensagemTecnica.toStdString();
}

TEST_F(ErrorWindowTest, SecondErrorReplacesTheTextAndTheTechnicalMessage)
{
    raiseInWindowEvent([this] { failOnDuplicateCompany(); });
    // The ORA-20001 prefix is cut from what the user reads but kept in the technical message:
    // "ORA-20001: Empresa 99 não cadastrada." is shown as "Empresa 99 não cadastrada.".
    raiseInWindowEvent([] { throw db::DatabaseError(QStringLiteral("ORA-20001: Empresa 99 não cadastrada.")); });

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].text, QStringLiteral("Empresa 99 não cadastrada."));
    // Read again after the window has closed: the text must outlive the showing, since the copy
    // command works from it later.
    EXPECT_EQ(module::F_Erro->Memo1->toPlainText(), QStringLiteral("Empresa 99 não cadastrada."));
    EXPECT_EQ(module::F_Erro->sMensagemTecnica, QStringLiteral("ORA-20001: Empresa 99 não cadastrada."));
}

TEST_F(ErrorWindowTest, SilentAbortShowsNothing)
{
    // Abort ends the work without a report. Code that has already told the user what is wrong
    // throws it, so a window here would be a second message for the same refusal.
    raiseInWindowEvent([] { throw db::Abort(); });
    EXPECT_TRUE(shown.empty());
}

TEST_F(ErrorWindowTest, CopyCommandPutsTheExactLinesOnTheClipboard)
{
    // The bare line feed inside the message is deliberate: the technical part has to reach the
    // clipboard as it was raised, while the headings and the end of the block use CR LF.
    raiseInWindowEvent([] { throw db::DatabaseError(QStringLiteral("ORA-20001: Linha um\nlinha dois")); });

    module::F_Erro->Copiarinformaestcnicas1->trigger();

    const QString shownText = module::F_Erro->Memo1->toPlainText();
    // The expected clipboard is built from the memo's own text, so an empty memo would match
    // itself; this stops the test first.
    ASSERT_FALSE(shownText.isEmpty());
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\n") + shownText + QStringLiteral("\r\n\r\n")
                  + QStringLiteral("****** Mensagem Técnica ******\r\n")
                  + QStringLiteral("ORA-20001: Linha um\nlinha dois\r\n"));
}

TEST_F(ErrorWindowTest, UntranslatableMessageIsShownRawWithAWord)
{
    // The database the translation runs on is gone.
    session::TDataModule_Library& library = *module::DataModule_Library;
    library.Database1->close();

    // Called directly, without a window event: make_exception_ptr wraps the error without throwing
    // it. The call returns once the driver has dealt with the modal window, so the checks can
    // follow at once.
    module::F_Erro->Translate(nullptr, std::make_exception_ptr(db::DatabaseError(QStringLiteral("disk I/O error"))));

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("Não foi possível traduzir a mensagem de erro.")));
    EXPECT_TRUE(shown[0].text.endsWith(QStringLiteral("disk I/O error")));
    EXPECT_EQ(module::F_Erro->sMensagemTecnica, QStringLiteral("disk I/O error"));

    module::F_Erro->Copiarinformaestcnicas1->trigger();
    // The shown text has two lines, the notice and the original message. Both end in CR LF on the
    // clipboard, then a blank line separates them from the technical part.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("****** Mensagem Exibida ******\r\n"
                             "Não foi possível traduzir a mensagem de erro. Mensagem original:\r\n"
                             "disk I/O error\r\n\r\n"
                             "****** Mensagem Técnica ******\r\n"
                             "disk I/O error\r\n"))
        << "every line of the shown text ends in CR LF";
}

TEST_F(ErrorWindowTest, OkAndEnterCloseTheErrorWindow)
{
    // The same window object is shown twice, once per way of closing, so closing must leave it
    // usable for the next showing.
    errors::TF_Erro& errorWindow = *module::F_Erro;
    for (bool byEnter : {false, true}) {
        ui::ModalDriverScope press([&](QDialog& window) {
            // Return is sent to the memo and not to the window, because the memo is where the key
            // arrives while the user is reading the text.
            if (byEnter)
                QTest::keyClick(errorWindow.Memo1, Qt::Key_Return);
            else
                QTest::mouseClick(errorWindow.SpeedButton1, Qt::LeftButton);
            // Checked inside the handler, straight after the click or key, so it is that input
            // which closed the window and not the end of the driver's turn.
            EXPECT_FALSE(window.isVisible());
        });
        EXPECT_EQ(ui::execModal(errorWindow), QDialog::Accepted) << (byEnter ? "Enter" : "OK");
    }
}

// The accounting path, by where the word stands and how it is written.
struct AccountingCase {
    // Becomes the end of the generated test name, so it has to be unique and made of letters,
    // digits and underscores.
    const char* name;
    const char* message; // nullptr: the real check of the online accounting
    // True expects the review window and emptied tables; false expects the ordinary error window
    // with the pending rows untouched.
    bool review;
};

class AccountingPath : public ErrorWindowTest, public ::testing::WithParamInterface<AccountingCase> {};

TEST_P(AccountingPath, CtbOnlineTakesTheReviewAndEmptiesTheTable)
{
    const int pending = count(QStringLiteral("norva_fis.inconsistencia_pendente"));
    // Without pending rows no review opens at all, and the case would say nothing about the review
    // path.
    ASSERT_GT(pending, 0);
    raiseInWindowEvent([] {
        db::Query work(nullptr, session::kDatabaseName);
        // GetParam is static, which lets this lambda read the case without capturing the fixture.
        if (GetParam().message) {
            throw db::DatabaseError(QString::fromUtf8(GetParam().message));
        }
        work.setSql(QStringLiteral("BEGIN NORVA_FIS.PKG_CONTABILIZACAO.VALIDA; END;"));
        work.execSql();
    });

    ASSERT_EQ(shown.size(), 1u);
    // The lower-case message carries the same ORA-20100 code as the others and still gets the
    // ordinary window, so it is the word in capitals that selects the review, not the code.
    if (!GetParam().review) {
        EXPECT_EQ(shown[0].window, QStringLiteral("F_Erro"));
        EXPECT_EQ(count(QStringLiteral("norva_fis.inconsistencia_pendente")), pending);
        return;
    }
    EXPECT_EQ(shown[0].window, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    // The footer counts the listed rows with no space after the colon: two pending rows read
    // "Total:2".
    EXPECT_EQ(shown[0].text, QStringLiteral("Total:") + QString::number(pending));
    EXPECT_EQ(count(QStringLiteral("norva_fis.inconsistencia_contabilizacao")), 0);
    EXPECT_EQ(count(QStringLiteral("norva_fis.inconsistencia_pendente")), 0);
    EXPECT_FALSE(module::F_Erro->isVisible());
}

INSTANTIATE_TEST_SUITE_P(
    Messages, AccountingPath,
    ::testing::Values(AccountingCase{"RaisedByTheAccounting", nullptr, true},
                      AccountingCase{"WordInTheMiddle", "Falha ao gravar: ORA-20100: lote CTB_ONLINE pendente", true},
                      AccountingCase{"LowerCaseIsAnOrdinaryError", "ORA-20100: ctb_online - pendente", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ErrorWindowTest, AccountingErrorWithNothingToReviewShowsNothing)
{
    // With no rows left the message still takes the accounting path, which then ends without a
    // review and without falling back to the error window.
    session.host.connection->execute(QStringLiteral("delete from norva_fis.inconsistencia_pendente"));
    raiseInWindowEvent([] { throw db::DatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE - nada")); });
    EXPECT_TRUE(shown.empty());
}

// The tool bar's caption font on every tool button, also on the review's
// print button, and the error window's close entry named as the key reads.
TEST_F(ErrorWindowTest, ToolButtonsAndShortCutsReadAsTheToolBarShowsThem)
{
    errors::TF_ProcessarContabilizacaoInconsistencia review;
    review.show();
    for (QToolButton* button : {review.B_Sair, review.B_Imprime}) {
        SCOPED_TRACE(button->objectName().toStdString());
        // QFontInfo reports the font really in use after matching, not the one requested. Inside
        // the loop this local hides the fixture's vector of the same name.
        const QFontInfo shown(button->font());
        EXPECT_EQ(shown.pointSize(), 8);
        EXPECT_TRUE(shown.bold());
        EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(0, 0, 128));
    }
    EXPECT_EQ(module::F_Erro->Fechar1->shortcut().toString(QKeySequence::NativeText), QStringLiteral("Enter"));
}

// A trigger that refuses a statement on `table`, as a database failure would.
void refuseOn(test_support::ModuleSession& session, const char* when, const char* table, const char* message)
{
    test_support::refuseStatements(*session.host.connection, when, table, message);
}

// The save failed and its inconsistencies could not be written: the user
// still learns that the save failed, from the original message.
TEST_F(ErrorWindowTest, AccountingErrorWhoseReviewCannotBeWrittenShowsTheOriginalMessage)
{
    // The path writes this table before it opens the review, so refusing the insert leaves a
    // single window, F_Erro. The technical message must be the original ORA-20100 text and not the
    // trigger's ORA-20901.
    refuseOn(session, "INSERT", "NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO", "ORA-20901: revisão indisponível");
    const QString original = QStringLiteral("ORA-20100: CTB_ONLINE - lote pendente");
    raiseInWindowEvent([&] { throw db::DatabaseError(original); });

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].window, QStringLiteral("F_Erro"));
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("lote pendente"))) << shown[0].text.toStdString();
    EXPECT_EQ(module::F_Erro->sMensagemTecnica, original);
}

// Emptying the review table failed after the review: the failure is shown
// in the error window, not only logged, and the pending rows stay.
TEST_F(ErrorWindowTest, AFailureToEmptyTheReviewIsShown)
{
    const int pending = count(QStringLiteral("norva_fis.inconsistencia_pendente"));
    ASSERT_GT(pending, 0);
    // The refusal hits the clean-up that follows the review, so the order of the two windows
    // matters: the review first, then the error.
    refuseOn(session, "DELETE", "NORVA_FIS.INCONSISTENCIA_PENDENTE", "ORA-20902: limpeza recusada");
    raiseInWindowEvent([] { throw db::DatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE - lote pendente")); });

    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].window, QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    EXPECT_EQ(shown[1].window, QStringLiteral("F_Erro"));
    EXPECT_TRUE(shown[1].text.contains(QStringLiteral("limpeza recusada"))) << shown[1].text.toStdString();
    EXPECT_TRUE(module::F_Erro->sMensagemTecnica.contains(QStringLiteral("ORA-20902")));
    EXPECT_EQ(count(QStringLiteral("norva_fis.inconsistencia_pendente")), pending);
}

TEST_F(ErrorWindowTest, ReviewListsTheRowsAndPrintsItsReport)
{
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("inconsistencias.pdf"));
    // The factory builds a new printer on request and directs it to a PDF in the temporary
    // directory, whose text is read back before the directory goes out of scope.
    report::PrinterFactoryScope printer([&] {
        auto pdfPrinter = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pdfPrinter->setOutputFormat(QPrinter::PdfFormat);
        pdfPrinter->setOutputFileName(pdf);
        return pdfPrinter;
    });
    QStringList titles;
    // The grid and the print button are used from this hook because it runs while the review is
    // open with its rows loaded.
    onReview = [&](errors::TF_ProcessarContabilizacaoInconsistencia& review) {
        for (const ui::GridColumn& column : review.cxGrid1->columns())
            titles << column.title;
        EXPECT_EQ(review.windowTitle(), QStringLiteral("Inconsistências Contábeis"));
        QTest::mouseClick(review.B_Imprime, Qt::LeftButton);
    };
    raiseInWindowEvent([] { throw db::DatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE - 2 inconsistências")); });

    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(titles, (QStringList{"Empresa", "Data", "Chave", "Espécie", "Documento", "Descrição"}));
    const QString text = test_support::pdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("Relação Inconsistências Contabilização"))) << text.toStdString();
    // Only the ASCII letters of the company's name are put in capitals.
    EXPECT_TRUE(text.contains(QStringLiteral("NORVA COMéRCIO DE INSUMOS LTDA"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Lançamento sem contrapartida")));
    EXPECT_TRUE(text.contains(QStringLiteral("permanece aberto."))) << "the long description stretches, not cut";
    const QString today = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    // The report's period runs from today to today, in the form 05/03/2024 a 05/03/2024.
    EXPECT_TRUE(text.contains(today + QStringLiteral(" a ") + today));
    EXPECT_TRUE(text.contains(QStringLiteral("Pag.:")));
    EXPECT_TRUE(text.contains(QStringLiteral("Emissão:")));
}

TEST_F(ErrorWindowTest, PrintingWithoutAPrinterSaysSo)
{
    // A null pointer from the factory stands for a machine with no printer. The complaint must go
    // through the prompts, leaving the review as the one entry in `shown`.
    report::PrinterFactoryScope noPrinter([] { return std::unique_ptr<QPrinter>(); });
    ui::ScriptedPrompts prompts;
    ui::PromptsScope scope(prompts);
    onReview = [](errors::TF_ProcessarContabilizacaoInconsistencia& review) {
        QTest::mouseClick(review.B_Imprime, Qt::LeftButton);
    };
    raiseInWindowEvent([] { throw db::DatabaseError(QStringLiteral("ORA-20100: CTB_ONLINE - 2 inconsistências")); });

    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(prompts.shown[0].text.contains(QStringLiteral("impressora")));
    EXPECT_EQ(shown.size(), 1u) << "no error window over the review";
}

} // namespace
