// The host's main window and its texts: entries that cannot run say why,
// the company's name is shown as stored, the captions follow the language,
// and Qt's own dialogs speak it too.

#include "runtime/host_session.h"
#include "support/test_database.h"
#include "platform/ui/window/interface_language.h"
#include "windows/main_window.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace norva;

// Gives each test a database of its own and a started session on it, from which the tests build
// their windows.
class HostMainWindow : public ::testing::Test {
protected:
    // The database must exist before the options point to it and the session starts.
    void SetUp() override
    {
        host::HostOptions options;
        norva::test_support::createTestDatabase(dir.filePath(QStringLiteral("db")));
        options.database = norva::test_support::testDatabaseAt(dir.filePath(QStringLiteral("db")));
        session = std::make_unique<host::HostSession>(options);
        session->start();
    }
    // The interface language belongs to the whole process, so it goes back to 1, Portuguese, or
    // the next test would start in the language this one chose.
    void TearDown() override
    {
        session->stop();
        ui::setInterfaceLanguage(1);
    }

    // Lists the entries of the first menu only, marking disabled ones with " [off]" at the end.
    // Separators are left out, so the indexes used in the tests count real entries.
    QStringList menuEntries(host::MainWindow& window)
    {
        QStringList texts;
        const QList<QAction*> menus = window.menuBar()->actions();
        for (QAction* action : menus.first()->menu()->actions()) {
            if (!action->isSeparator())
                texts << action->text() + (action->isEnabled() ? QString() : QStringLiteral(" [off]"));
        }
        return texts;
    }

    // Declared before the session so that it is destroyed after it: the folder is removed only
    // once the session is gone.
    QTemporaryDir dir;
    std::unique_ptr<host::HostSession> session;
};

TEST_F(HostMainWindow, DisabledEntriesSayWhyAndTheLanguageSwitchesTheMenus)
{
    host::MainWindow portuguese(*session);
    const QStringList entries = menuEntries(portuguese);
    ASSERT_EQ(entries.size(), 5);
    EXPECT_EQ(entries[2], QStringLiteral("&Remessa de Custódia de Cheques"));
    // Only disabled entries are checked, so an entry that becomes available later does not break
    // the test.
    for (const QString& entry : entries) {
        if (entry.endsWith(QLatin1String("[off]"))) {
            EXPECT_TRUE(entry.contains(QStringLiteral("(não disponível nesta versão do módulo)"))) << entry.toStdString();
        }
    }
    EXPECT_EQ(portuguese.menuBar()->actions().first()->text(), QStringLiteral("&Financeiro"));

    // Without the module nothing of it can run, and each entry says so.
    host::HostSession withoutModule(host::HostOptions{});
    // This session has default options and is never started, and the window must still be built
    // from it.
    host::MainWindow unloaded(withoutModule);
    const QStringList off = menuEntries(unloaded);
    // Covers the first four entries; the fifth is left out of this rule.
    for (int entry = 0; entry < 4; ++entry) {
        EXPECT_TRUE(off[entry].endsWith(QLatin1String("[off]"))) << off[entry].toStdString();
        EXPECT_TRUE(off[entry].contains(QLatin1String(" ("))) << off[entry].toStdString();
    }
    // The reason comes before the mark because menuEntries() adds " [off]" to the finished
    // caption.
    EXPECT_TRUE(off[2].endsWith(QStringLiteral("(o módulo não foi carregado) [off]"))) << off[2].toStdString();

    // The window is built after the switch, so its captions are expected in the new language from
    // the start.
    ui::setInterfaceLanguage(3);
    host::MainWindow english(*session);
    EXPECT_EQ(english.menuBar()->actions().first()->text(), QStringLiteral("&Finance"));
    EXPECT_EQ(menuEntries(english)[3], QStringLiteral("Cheque Custody R&eturn"));
    EXPECT_EQ(english.windowTitle(), QStringLiteral("NORVA - Enterprise Systems"));
}

TEST_F(HostMainWindow, TheCompanyNameIsShownAsStored)
{
    const QString name = QStringLiteral("<b>Ação</b> & Filhos <i>Ltda</i>");
    // Changed before the window is built, so that the window reads the new name.
    session->connection().execute(QStringLiteral("update norva_fis.empresa set razao_social = :1 where codigo_empresa = 1"),
                                  {db::Value(name)});
    host::MainWindow window(*session);
    auto* company = window.findChild<QLabel*>(QStringLiteral("L_Empresa"));
    ASSERT_NE(company, nullptr);
    EXPECT_EQ(company->text(), QStringLiteral("1 - ") + name);
    // text() returns the same string whatever the format, so the comparison above would also pass
    // for a label that renders the tags. Only the format shows that they appear as typed.
    EXPECT_EQ(company->textFormat(), Qt::PlainText);
}

// Qt's standard texts come from the platform's translations, loaded with
// the session's language; English needs none.
TEST(HostQtTranslations, StandardDialogTextsFollowTheLanguage)
{
    // Language 1 comes again after 3 to show that the translation returns once English has been in
    // use.
    const struct {
        int language;
        const char* cancel;
    } cases[] = {
        {1, "Cancelar"},
        {2, "Cancelar"},
        {3, "Cancel"},
        {1, "Cancelar"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        ui::setInterfaceLanguage(c.language);
        // translate() gives back the source text when no translation is loaded, which is why
        // English yields "Cancel".
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"), QString::fromUtf8(c.cancel));
    }
    ui::setInterfaceLanguage(1);
}

} // namespace
