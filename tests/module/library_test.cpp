// The real module library, loaded with dlopen as the host loads it.

#include "norva/financeiro.h"
#include "platform/db/errors.h"
#include "platform/ui/seams/exception_route.h"
#include "support/demo_database.h"

#include <QApplication>
#include <QProcess>
#include <QWidget>

#include <dlfcn.h>
#include <gtest/gtest.h>

using namespace norva;

namespace {

// The host's side of one load: QApplication first, then the library.
class LoadedModule : public ::testing::Test {
protected:
    void SetUp() override
    {
        // RTLD_NOW resolves the library's undefined functions during the load, so a missing one
        // fails here with the dlerror text and not at a later call. RTLD_LOCAL keeps its symbols
        // out of the global scope; the tests reach them through dlsym.
        handle = dlopen(NORVA_MODULE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(handle, nullptr) << dlerror();
        dbSync = reinterpret_cast<DBSync_fn>(dlsym(handle, "DBSync"));
        libExit = reinterpret_cast<LibExit_fn>(dlsym(handle, "LibExit"));
        writeOffTypes = reinterpret_cast<ex_tipo_baixa_fn>(dlsym(handle, "ex_tipo_baixa"));
        ASSERT_TRUE(dbSync && libExit && writeOffTypes);
    }

    void TearDown() override
    {
        // The handle is null after a failed load, and also when a test has unloaded the library
        // itself, which keeps it from being closed twice.
        if (handle)
            dlclose(handle);
    }

    QObject* shared(const char* name) { return qApp->findChild<QObject*>(QLatin1String(name)); }
    // Windows belong to the module's hidden main window, not to qApp.
    QWidget* window(const char* name)
    {
        // Hidden widgets are searched too, so a null result means the window does not exist, not
        // merely that it is out of sight.
        for (QWidget* widget : QApplication::allWidgets()) {
            if (widget->objectName() == QLatin1String(name))
                return widget;
        }
        return nullptr;
    }

    void* handle = nullptr;
    DBSync_fn dbSync = nullptr;
    LibExit_fn libExit = nullptr;
    ex_tipo_baixa_fn writeOffTypes = nullptr;
};

TEST_F(LoadedModule, LoadsWithoutAnyDatabaseAndCreatesTheDataModule)
{
    ASSERT_NE(shared("DataModule_Library"), nullptr);
    EXPECT_NE(shared("Database1"), nullptr);
    EXPECT_NE(window("F_Erro"), nullptr) << "the error window exists from start-up";
    libExit();
    EXPECT_EQ(window("F_Erro"), nullptr);
}

TEST_F(LoadedModule, AttachesTwiceAndTearsDown)
{
    test_support::DemoDatabase host;
    host.handshake(QStringLiteral("*BDE*LANGUAGE"), db::Value(QStringLiteral("2")), 1);
    dbSync(nullptr, host.connection->handle(), nullptr);
    EXPECT_EQ(host.count(QStringLiteral("select count(*) from norva.norva_session where name like '*BDE*%'")), 0);
    EXPECT_TRUE(ui::hasExceptionHandler());
    // A second attach on the same handle, with no LibExit between, must pass without throwing.
    dbSync(nullptr, host.connection->handle(), nullptr);

    libExit();
    EXPECT_EQ(shared("DataModule_Library"), nullptr);
    EXPECT_FALSE(ui::hasExceptionHandler());
    // The connection is the host's: the module's teardown must leave its handle live.
    EXPECT_TRUE(db::Connection::isLive(host.connection->handle()));
}

TEST_F(LoadedModule, AnInvalidHandleFailsTowardsTheHost)
{
    // A non-null pointer that belongs to no connection, so a mere null check would not reject it.
    int forged = 0;
    EXPECT_THROW(dbSync(nullptr, &forged, nullptr), db::DatabaseError);
    EXPECT_TRUE(ui::hasExceptionHandler());
    libExit();
}

TEST_F(LoadedModule, WriteOffTypesNeedTheSessionAndFailTowardsTheHost)
{
    // No DBSync came before this call, so there is no session to work on.
    EXPECT_THROW(writeOffTypes(nullptr, false), db::DatabaseError);
    EXPECT_EQ(window("F_Tipo_Baixa"), nullptr) << "the window goes with the failure";
    libExit();
}

TEST_F(LoadedModule, ModelessWriteOffTypesStayUntilTheLibraryIsUnloaded)
{
    test_support::DemoDatabase host;
    dbSync(nullptr, host.connection->handle(), nullptr);
    writeOffTypes(nullptr, false);
    QWidget* list = window("F_Tipo_Baixa");
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(list->isVisible());
    libExit();
    EXPECT_NE(window("F_Tipo_Baixa"), nullptr);
    // Unloading here, while the host's connection still exists, shows that the window outlives
    // LibExit but not the library. The list pointer dangles afterwards, hence the new search by
    // name.
    dlclose(handle);
    handle = nullptr;
    EXPECT_EQ(window("F_Tipo_Baixa"), nullptr);
}

TEST(ModuleLibrary, ExportsExactlyTheFiveFunctions)
{
    QProcess nm;
    nm.start(QStringLiteral("nm"), {QStringLiteral("-D"), QStringLiteral("--defined-only"),
                                    QString::fromLatin1(NORVA_MODULE_PATH)});
    ASSERT_TRUE(nm.waitForFinished(30000));
    QStringList symbols;
    for (const QString& line : QString::fromLatin1(nm.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts)) {
        const QStringList parts = line.split(u' ', Qt::SkipEmptyParts);
        // A line such as "0000000000001139 T DBSync" splits into address, type and name. T marks a
        // global function; another letter, such as W for a weak symbol, fails the test.
        if (parts.size() == 3 && parts[1] == QLatin1String("T"))
            symbols << parts[2];
        else if (parts.size() == 3)
            ADD_FAILURE() << "unexpected exported symbol: " << line.toStdString();
    }
    // Sorting compares character codes, so the capitals of DBSync and LibExit come before the
    // names in ex_.
    symbols.sort();
    EXPECT_EQ(symbols, (QStringList{"DBSync", "LibExit", "ex_remessa_custodia_cheque_bradesco",
                                    "ex_retorno_custodia_cheque_bradesco", "ex_tipo_baixa"}));
}

} // namespace
