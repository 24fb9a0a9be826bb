// The write-off type windows reached as the suite reaches them: through the
// host's own session, with the real module loaded by dlopen, offscreen. The
// windows are the module's; the test knows them only as a user does, by
// their names and their controls' names, and drives them through the
// modal and prompts seams. What they write is read back by a second
// connection, which sees only what was committed.

#include "runtime/host_session.h"
#include "support/test_database.h"
#include "windows/main_window.h"

#include "platform/db/query.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/modal.h"
#include "platform/ui/seams/prompts.h"
#include "server/database_server.h"
#include "support/window_script.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QGroupBox>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

using namespace norva;

// Windows are driven through test_support::WindowScript (onShow,
// unattended, errorsShown).
class WriteOffWindows : public ::testing::Test, protected test_support::WindowScript {
protected:

    void SetUp() override
    {
        host::HostOptions options;
        norva::test_support::createTestDatabase(dir.filePath(QStringLiteral("db")));
        options.database = norva::test_support::testDatabaseAt(dir.filePath(QStringLiteral("db")));
        session = std::make_unique<host::HostSession>(options);
        session->start();
    }
    void TearDown() override { session->stop(); }


    // A control of this window by its name, not one of a window it owns.
    template <typename T>
    static T* control(QWidget& window, const char* name)
    {
        for (T* found : window.findChildren<T*>(QLatin1String(name))) {
            if (found->window() == &window)
                return found;
        }
        ADD_FAILURE() << "no control " << name << " in " << window.objectName().toStdString();
        return nullptr;
    }

    // The list the export opened, modeless.
    QWidget* openList()
    {
        session->showWriteOffTypes(nullptr, false);
        QWidget* list = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("F_Tipo_Baixa") && window->isVisible())
                list = window;
        }
        EXPECT_NE(list, nullptr);
        return list;
    }

    static db::Query& rows(QWidget& window, const char* grid) { return *control<ui::DataGrid>(window, grid)->dataSet(); }

    static QStringList column(db::Query& query, const char* name)
    {
        QStringList values;
        for (query.first(); !query.eof(); query.next())
            values << query.fieldByName(QString::fromUtf8(name)).asString();
        return values;
    }

    // Puts the cursor of a list on the row whose field holds the value.
    static bool moveTo(db::Query& query, const char* field, const QString& value)
    {
        for (query.first(); !query.eof(); query.next()) {
            if (query.fieldByName(QString::fromUtf8(field)).asString() == value)
                return true;
        }
        return false;
    }

    // In the picker (F_PesquisaGlobal): the row whose first column shows
    // the value, confirmed with OK.
    void pickNext(const QString& value)
    {
        onShow(QStringLiteral("F_PesquisaGlobal"), [value](QDialog& picker) {
            db::Query& offered = rows(picker, "grid");
            offered.first();
            while (!offered.eof() && offered.field(0).asString() != value)
                offered.next();
            ASSERT_FALSE(offered.eof()) << "the picker does not offer " << value.toStdString();
            QTest::mouseClick(control<QPushButton>(picker, "okButton"), Qt::LeftButton);
        });
    }

    static void typeInto(QWidget& window, const char* edit, const QString& text)
    {
        auto* field = control<ui::DBEdit>(window, edit);
        field->setFocus();
        field->selectAll();
        QTest::keyClicks(field, text);
    }

    static void click(QWidget& window, const char* button) { control<QAbstractButton>(window, button)->click(); }

    static void showTab(QWidget& editor, const char* page)
    {
        auto* tabs = control<QTabWidget>(editor, "PageControl1");
        tabs->setCurrentWidget(control<QWidget>(editor, page));
    }

    // What another session sees.
    int committed(const QString& sql)
    {
        const auto other = norva::test_support::openTestDatabase(dir.filePath(QStringLiteral("db")), QStringLiteral("NORVA"));
        return other->queryValue(sql).toInt();
    }
    int dependents(int code, const char* table)
    {
        return committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.%1 WHERE CODIGO_TIPO_BAIXA = %2")
                             .arg(QLatin1String(table))
                             .arg(code));
    }

    QTemporaryDir dir;
    std::unique_ptr<host::HostSession> session;
    ui::ScriptedPrompts prompts;
    ui::PromptsScope promptsScope{prompts};
};

const char* const kDependentTables[] = {"TIPO_BAIXA_USUARIO", "TIPO_BAIXA_CONTA_CORRENTE", "TIPO_BAIXA_CONTA_DEFAULT",
                                        "TIPO_BAIXA_ESPECIE_COBRANCA"};

// A type created with a user, an account, a default account and a species;
// reopened with all four listed; refused deletion while the four remain
// (the database's keys never cascade, and nothing is lost); the four
// removed through their lists, then the type deleted.
TEST_F(WriteOffWindows, ATypeIsCreatedWithItsListsReopenedAndDeleted)
{
    QWidget* list = openList();
    ASSERT_NE(list, nullptr);
    db::Query& types = rows(*list, "DBGrid1");
    const int typesBefore = types.recordCount();

    int code = 0;
    onShow(QStringLiteral("F_Tipo_Baixa_Detalhe"), [&](QDialog& editor) {
        code = control<ui::DBEdit>(editor, "codeEdit")->text().toInt();
        typeInto(editor, "descriptionEdit", QStringLiteral("BAIXA PELO HOST"));

        showTab(editor, "TabSheet2");
        click(editor, "DBCheckBox2");
        pickNext(QStringLiteral("JOSE"));
        click(editor, "b_adiciona");

        showTab(editor, "TabSheet3");
        click(editor, "DBCheckBox3");
        pickNext(QStringLiteral("12345"));
        click(editor, "b_adiciona1");
        onShow(QStringLiteral("F_Tipo_Baixa_Detalhe_Conta_Default"), [](QDialog& defaults) {
            typeInto(defaults, "DBEdit1", QStringLiteral("1"));
            typeInto(defaults, "DBEdit9", QStringLiteral("12345"));
            typeInto(defaults, "DBEdit12", QStringLiteral("1"));
            click(defaults, "B_Grava");
        });
        click(editor, "SpeedButton1");

        showTab(editor, "TabSheet4");
        pickNext(QStringLiteral("2"));
        click(editor, "SpeedButton3");

        click(editor, "B_Grava");
    });
    click(*list, "B_Novo");
    ASSERT_GT(code, 0);
    EXPECT_TRUE(unattended.empty()) << unattended.front().toStdString();
    EXPECT_TRUE(errorsShown.empty()) << errorsShown.front().toStdString();
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().join(u'\n').toStdString();

    const QString ofType = QStringLiteral(" WHERE CODIGO_TIPO_BAIXA = %1").arg(code);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA") + ofType
                        + QStringLiteral(" AND DESCRICAO = 'BAIXA PELO HOST' AND TIPO = 'C' "
                                         "AND UTILIZA_PERMISSAO_USUARIO = 1 AND UTILIZA_RESTRICAO_CONTA = 1")),
              1);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_USUARIO") + ofType
                        + QStringLiteral(" AND USUARIO = 'JOSE'")),
              1);
    // Account 12345 of company 1; another company has its own 12345.
    const QString account = QStringLiteral("(SELECT SEQUENCIAL_CONTA_CORRENTE FROM NORVA_FIN.CONTA_CORRENTE "
                                           "WHERE NUMERO_CONTA = 12345 AND CODIGO_EMPRESA = 1)");
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_CONTA_CORRENTE") + ofType
                        + QStringLiteral(" AND SEQUENCIAL_CONTA_CORRENTE = ") + account),
              1);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_CONTA_DEFAULT") + ofType
                        + QStringLiteral(" AND CODIGO_EMPRESA = 1 AND CODIGO_HISTORICO_BANCARIO = 1 "
                                         "AND SEQUENCIAL_CONTA_CORRENTE = ")
                        + account),
              1);
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA_ESPECIE_COBRANCA") + ofType
                        + QStringLiteral(" AND ID_ESPECIE_COBRANCA = 2")),
              1);
    // The list read again, standing on the new type.
    EXPECT_EQ(types.recordCount(), typesBefore + 1);
    EXPECT_EQ(types.fieldByName(QStringLiteral("CODIGO_TIPO_BAIXA")).asInteger(), code);

    // Reopened: the four lists show what was added.
    QStringList users, accounts, defaultCompanies, species;
    onShow(QStringLiteral("F_Tipo_Baixa_Detalhe"), [&](QDialog& editor) {
        EXPECT_EQ(control<ui::DBEdit>(editor, "descriptionEdit")->text(), QStringLiteral("BAIXA PELO HOST"));
        users = column(rows(editor, "usersGrid"), "USUARIO");
        accounts = column(rows(editor, "accountsGrid"), "NUMERO_CONTA");
        defaultCompanies = column(rows(editor, "defaultAccountsGrid"), "CODIGO_EMPRESA");
        species = column(rows(editor, "speciesGrid"), "Código");
        click(editor, "B_Sair");
    });
    click(*list, "B_Altera");
    EXPECT_EQ(users, QStringList{QStringLiteral("JOSE")});
    EXPECT_EQ(accounts, QStringList{QStringLiteral("12345")});
    EXPECT_EQ(defaultCompanies, QStringList{QStringLiteral("1")});
    EXPECT_EQ(species, QStringList{QStringLiteral("2")});

    // Deleting while the type still has dependent rows: the database
    // refuses, the user is told, and nothing is gone.
    ASSERT_TRUE(moveTo(types, "CODIGO_TIPO_BAIXA", QString::number(code)));
    prompts.answers = {ui::Answer::Yes};
    click(*list, "B_Exclui");
    ASSERT_EQ(errorsShown.size(), 1u) << "the refusal reaches the error window";
    EXPECT_TRUE(errorsShown[0].contains(QStringLiteral("há registros que dependem dele"))) << errorsShown[0].toStdString();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA") + ofType), 1);
    for (const char* table : kDependentTables)
        EXPECT_EQ(dependents(code, table), 1) << table;

    // The four rows removed through their lists, each after its question.
    ASSERT_TRUE(moveTo(types, "CODIGO_TIPO_BAIXA", QString::number(code)));
    prompts.shown.clear();
    prompts.answers = {ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes, ui::Answer::Yes};
    onShow(QStringLiteral("F_Tipo_Baixa_Detalhe"), [&](QDialog& editor) {
        showTab(editor, "TabSheet2");
        click(editor, "b_exclui");
        showTab(editor, "TabSheet3");
        click(editor, "b_exclui1");
        click(editor, "SpeedButton2");
        showTab(editor, "TabSheet4");
        click(editor, "SpeedButton4");
        click(editor, "B_Sair");
    });
    click(*list, "B_Altera");
    EXPECT_EQ(prompts.shown.size(), 4u);
    EXPECT_TRUE(prompts.answers.empty());
    for (const char* table : kDependentTables)
        EXPECT_EQ(dependents(code, table), 0) << table;

    // Now the type goes, from the database and from the list.
    ASSERT_TRUE(moveTo(types, "CODIGO_TIPO_BAIXA", QString::number(code)));
    prompts.shown.clear();
    prompts.answers = {ui::Answer::Yes};
    click(*list, "B_Exclui");
    EXPECT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(errorsShown.size(), 1u) << errorsShown.back().toStdString();
    EXPECT_EQ(committed(QStringLiteral("SELECT COUNT(*) FROM NORVA_FIN.TIPO_BAIXA") + ofType), 0);
    EXPECT_FALSE(column(types, "CODIGO_TIPO_BAIXA").contains(QString::number(code)));
    EXPECT_EQ(types.recordCount(), typesBefore);
}

// The host's two entries open the module's list, modal and modeless; a
// failure of the export is told in a message, the program goes on.
// The failure is made by dropping the embedded engine's DUAL table.
TEST_F(WriteOffWindows, EmbeddedMainWindowsEntriesOpenTheListModalAndModeless)
{
    host::MainWindow window(*session);
    QMenu* menu = window.menuBar()->actions().first()->menu();
    QAction* modal = nullptr;
    QAction* modeless = nullptr;
    for (QAction* action : menu->actions()) {
        if (action->text() == QStringLiteral("&Tipos de Baixa"))
            modal = action;
        if (action->text() == QStringLiteral("Tipos de Baixa (&janela livre)"))
            modeless = action;
    }
    ASSERT_NE(modal, nullptr);
    ASSERT_NE(modeless, nullptr);
    EXPECT_TRUE(modal->isEnabled());
    EXPECT_TRUE(modeless->isEnabled());

    int rowsShown = -1;
    onShow(QStringLiteral("F_Tipo_Baixa"), [&](QDialog& list) { rowsShown = rows(list, "DBGrid1").recordCount(); });
    modal->trigger();
    EXPECT_EQ(rowsShown, 12) << "shown modally, the demo types listed";

    modeless->trigger();
    int visible = 0;
    for (QWidget* top : QApplication::topLevelWidgets())
        visible += top->objectName() == QLatin1String("F_Tipo_Baixa") && top->isVisible();
    EXPECT_EQ(visible, 1) << "the modeless list stays open after the call";
    EXPECT_TRUE(unattended.empty());
    EXPECT_TRUE(prompts.messages().isEmpty());

    // The server's clock cannot be read: the export throws, the host says so.
    session->connection().execute(QStringLiteral("DROP TABLE DUAL"));
    modal->trigger();
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(prompts.shown[0].text.contains(QLatin1String("DUAL"))) << prompts.shown[0].text.toStdString();
    EXPECT_TRUE(unattended.empty()) << "the list was never shown";
}

} // namespace
