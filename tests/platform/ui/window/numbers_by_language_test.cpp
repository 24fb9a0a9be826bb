// Numbers as the user's language writes them: "," for Portuguese and
// Spanish, "." for English, in a grid cell and in an edit, and typed numbers
// read back the same way. The language comes from the dispatcher, as the
// module sets it from the host's session.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/display_text.h"
#include "platform/ui/window/language_dispatcher.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace norva;
using norva::db::Value;

namespace {

// One row per value: zero, a negative value, many decimals, a whole number.
const double kValues[] = {0, -1234.5, 3.14159265, 1234};

struct Language {
    int code;
    const char* name;
    const char* shown[4]; // kValues as the language writes them
};

const Language kLanguages[] = {
    {1, "Portuguese", {"0", "-1234,5", "3,14159265", "1234"}},
    {2, "Spanish", {"0", "-1234,5", "3,14159265", "1234"}},
    {3, "English", {"0", "-1234.5", "3.14159265", "1234"}},
};

class NumbersByLanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        connection = norva::test_support::openScratchDatabase(dir.path(), QStringLiteral("NORVA"),
                                                         {QStringLiteral("NORVA_FIN")});
        connection->execute(QStringLiteral("CREATE TABLE NORVA_FIN.ITEM (ID NUMBER(10) PRIMARY KEY, "
                                           "VALOR NUMBER(15,8))"));
        int id = 0;
        for (double value : kValues)
            connection->execute(QStringLiteral("INSERT INTO NORVA_FIN.ITEM VALUES (:id, :valor)"),
                                {Value(++id), Value(value)});
        database = std::make_unique<db::Database>(QStringLiteral("Data_Base"));
        database->adoptHandle(connection->handle());
        query = new db::Query(&window, QStringLiteral("Data_Base"));
        query->setSql(QStringLiteral("select * from norva_fin.item order by id"));
        query->setCachedUpdates(true);
        query->open();
        source = new ui::DataSource(&window, query);
        grid = new ui::DataGrid(ui::GridFlavour::DataGrid, &window);
        grid->setColumns({{QStringLiteral("VALOR"), QStringLiteral("Valor"), 100}});
        grid->setDataSource(source);
        edit = new ui::DBEdit(&window);
        edit->setDataSource(source);
        edit->setDataField(QStringLiteral("VALOR"));
        ui::setExceptionHandler([this](QObject*, std::exception_ptr error) {
            errors << ui::exceptionMessage(error);
        });
    }

    void TearDown() override
    {
        ui::setExceptionHandler({});
        dispatcher.setActiveLanguage(1);
    }

    void type(const QString& text)
    {
        edit->selectAll();
        QTest::keyClicks(edit, text);
        QFocusEvent event(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit, &event);
    }

    QTemporaryDir dir;
    std::unique_ptr<db::Connection> connection;
    std::unique_ptr<db::Database> database;
    QWidget window;
    ui::LanguageDispatcher dispatcher;
    db::Query* query = nullptr;
    ui::DataSource* source = nullptr;
    ui::DataGrid* grid = nullptr;
    ui::DBEdit* edit = nullptr;
    QStringList errors;
};

TEST_F(NumbersByLanguageTest, GridAndEditShowAndReadTheLanguagesDecimalSeparator)
{
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.name);
        dispatcher.setActiveLanguage(language.code);
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            const QString shown = QString::fromLatin1(language.shown[row]);
            EXPECT_EQ(grid->model()->index(row, 0).data().toString(), shown);
            query->first();
            query->moveBy(row);
            EXPECT_EQ(edit->text(), shown);

            // What is shown, typed back over another value, is the same number.
            query->edit();
            query->fieldByName(QStringLiteral("VALOR")).setValue(Value(99));
            type(shown);
            EXPECT_EQ(query->fieldByName(QStringLiteral("VALOR")).value(), Value(kValues[row]));
            EXPECT_EQ(edit->text(), shown);
            query->cancel();
        }
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
    }
}

// The other language's separator is refused the moment it is typed, as any
// character that cannot be part of a number is: it never reads as a decimal
// point.
TEST_F(NumbersByLanguageTest, TheOtherSeparatorIsNoDecimalPoint)
{
    struct Case {
        int language;
        const char* typed;
        double misread; // what the text would be with the other separator
    };
    const Case cases[] = {{1, "2.5", 2.5}, {2, "1.234,5", 1.2345}, {3, "2,5", 2.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dispatcher.setActiveLanguage(c.language);
        query->cancel();
        query->first();
        errors.clear();
        type(QString::fromLatin1(c.typed));
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_TRUE(errors[0].contains(QLatin1String("not a valid number"))) << errors[0].toStdString();
        EXPECT_NE(query->fieldByName(QStringLiteral("VALOR")).value(), Value(c.misread));
    }
}

// Texts for SQL and files keep the data layer's own form.
TEST_F(NumbersByLanguageTest, TheDataLayersTextIsNotTouched)
{
    dispatcher.setActiveLanguage(1);
    EXPECT_EQ(ui::displayText(Value(-1234.5)), QStringLiteral("-1234,5"));
    EXPECT_EQ(Value(-1234.5).toString(), QStringLiteral("-1234.5"));
    EXPECT_EQ(ui::displayText(Value(QStringLiteral("1.5"))), QStringLiteral("1.5")); // a text stays a text
}

} // namespace
