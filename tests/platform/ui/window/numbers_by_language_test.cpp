// Numbers as the user's language writes them: "," for Portuguese and
// Spanish, "." for English, in a grid cell and in an edit, and typed numbers
// read back the same way, with or without thousands separators; amounts
// (money) with two decimals and thousands separators. The language comes
// from the dispatcher, as the module sets it from the host's session.

#include "platform/db/database.h"
#include "platform/db/query.h"
#include "support/scratch_database.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/controls/db_edit.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/grid/grid_column.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/display_text.h"
#include "platform/ui/window/language_dispatcher.h"

#include <QApplication>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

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

// The other language's decimal separator is refused, as any character
// that cannot be part of a number is: it never reads as a decimal point,
// and a thousands separator that does not stand before three digits is no
// thousands separator.
TEST_F(NumbersByLanguageTest, TheOtherSeparatorIsNoDecimalPoint)
{
    struct Case {
        int language;
        const char* typed;
        double misread; // what the text would be with the other separator
    };
    const Case cases[] = {{1, "2.5", 2.5}, {2, "1,234.5", 1234.5}, {3, "2,5", 2.5}, {3, "1.234,5", 1234.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dispatcher.setActiveLanguage(c.language);
        query->cancel();
        query->first();
        errors.clear();
        type(QString::fromLatin1(c.typed));
        ASSERT_FALSE(errors.isEmpty());
        EXPECT_NE(query->fieldByName(QStringLiteral("VALOR")).value(), Value(c.misread));
    }
}

// Typed with thousands separators, a number reads as typed without them.
TEST_F(NumbersByLanguageTest, AnEditTakesThousandsSeparators)
{
    struct Case {
        int language;
        const char* typed;
        double stored;
    };
    const Case cases[] = {{1, "1.234,5", 1234.5}, {2, "-1.234.567", -1234567}, {3, "1,234.5", 1234.5},
                          {3, "1234.5", 1234.5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        dispatcher.setActiveLanguage(c.language);
        query->first();
        query->edit();
        errors.clear();
        type(QString::fromLatin1(c.typed));
        EXPECT_TRUE(errors.isEmpty()) << errors.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(query->fieldByName(QStringLiteral("VALOR")).value(), Value(c.stored));
        query->cancel();
    }
}

// A grid's money column: two decimals, thousands grouped.
TEST_F(NumbersByLanguageTest, AnAmountColumnGroupsThousands)
{
    ui::GridColumn amount{QStringLiteral("VALOR"), QStringLiteral("Valor"), 100};
    amount.amount = true;
    grid->setColumns({amount});
    const struct {
        int language;
        const char* shown[4]; // kValues as amounts
    } cases[] = {
        {1, {"0,00", "-1.234,50", "3,14", "1.234,00"}},
        {2, {"0,00", "-1.234,50", "3,14", "1.234,00"}},
        {3, {"0.00", "-1,234.50", "3.14", "1,234.00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.language);
        dispatcher.setActiveLanguage(c.language);
        for (int row = 0; row < 4; ++row)
            EXPECT_EQ(grid->model()->index(row, 0).data().toString(), QString::fromLatin1(c.shown[row])) << row;
    }
}

// How a language writes an amount and reads a typed number, worked by hand.
TEST(DisplayNumbers, AmountsAndTypedNumbersByLanguage)
{
    ui::LanguageDispatcher dispatcher;
    const struct {
        int language;
        double value;
        const char* amount;
    } amounts[] = {
        {1, 0, "0,00"},
        {1, 12, "12,00"},
        {1, 999.99, "999,99"},
        {1, 1000, "1.000,00"},
        {1, 1234.56, "1.234,56"},
        {1, -1234.5, "-1.234,50"},
        {1, 1234567.891, "1.234.567,89"},
        {1, 0.005, "0,01"},
        {1, -0.004, "0,00"},
        {2, 1234.56, "1.234,56"},
        {2, 100000, "100.000,00"},
        {3, 1234.56, "1,234.56"},
        {3, -1234567.5, "-1,234,567.50"},
        {3, 999.99, "999.99"},
    };
    for (const auto& c : amounts) {
        SCOPED_TRACE(c.amount);
        dispatcher.setActiveLanguage(c.language);
        EXPECT_EQ(ui::amountText(c.value), QString::fromLatin1(c.amount));
    }

    const struct {
        int language;
        const char* typed;
        std::optional<double> read;
        bool couldGrow; // more typing could still make a number of it
    } typed[] = {
        {1, "1.234,56", 1234.56, true},
        {1, "1234,56", 1234.56, true},
        {1, "1.234.567", 1234567, true},
        {1, "-1.234", -1234, true},
        {1, " 12 ", 12, true},
        {1, ",5", 0.5, true},
        {1, "1.23", std::nullopt, true},    // a group of two digits: not yet a number
        {1, "1.2345", std::nullopt, false}, // a group of four digits
        {1, "1234.567", std::nullopt, false},
        {1, "1,2,3", std::nullopt, false},
        {1, "1.234,5.6", std::nullopt, false},
        {1, "", std::nullopt, true},
        {1, "dez", std::nullopt, false},
        {2, "12.345,6", 12345.6, true},
        {3, "1,234.56", 1234.56, true},
        {3, "1234.56", 1234.56, true},
        {3, "1.234,56", std::nullopt, false},
        {3, "2,5", std::nullopt, true},
    };
    for (const auto& c : typed) {
        SCOPED_TRACE(c.typed);
        dispatcher.setActiveLanguage(c.language);
        const QString text = QString::fromLatin1(c.typed);
        EXPECT_EQ(ui::readDisplayNumber(text), c.read);
        EXPECT_EQ(ui::couldBecomeDisplayNumber(text), c.couldGrow);
    }
    dispatcher.setActiveLanguage(1);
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
