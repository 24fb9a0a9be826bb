// TF_FiltroGlobal driven offscreen on the demo database: the statements it
// composes, the pieces of its buttons with their values quoted by column
// type, the test statement the database judges on "&OK", and cancel.

#include "lookup_fixture.h"

#include "framework/lookups/comma_text.h"
#include "framework/lookups/filtro_global.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "session/database_name.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>

#include <functional>
#include <memory>

using namespace norva;
using framework::TF_FiltroGlobal;

namespace {

// The trailing line break is part of the text under test: the composed statement embeds the query
// as it stands, so expected results read this constant, break included, between "SELECT * FROM ( "
// and ") X".
const QString kBanks = QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO\r\n");
// Serves the tests that need a date column, since DATA is written as TO_DATE(...) where a number
// goes in bare and a text in apostrophes.
const QString kCheques = QStringLiteral("SELECT SEQUENCIAL_CHEQUE_PRE, VALOR, DATA FROM NORVA_FIN.CHEQUE_PRE\r\n");

// Holds one browse query and one builder per use. Both pointers are empty until prepare() runs, so
// a test calls it before touching filter, then registers its clicks with onShow(), then calls
// Filtro(). With false as second argument, Filtro() shows the window and the registered clicks run
// before it returns, which is why tests copy widget state into locals inside the handler and check
// it afterwards.
class FiltroGlobal : public test_support::LookupFixture {
protected:
    // The browse list's query and a fresh builder, as the browse form
    // makes them for one use.
    void prepare(const QString& sql, const std::function<void(db::Query&)>& beforeOpen = {})
    {
        list = std::make_unique<db::Query>(nullptr, session::kDatabaseName);
        list->setSql(sql);
        // The hook runs after the SQL is set and before the query opens, the only point where a
        // statement with parameters such as :MINIMO can be given its types and values in time for
        // open().
        if (beforeOpen)
            beforeOpen(*list);
        list->open();
        filter = std::make_unique<TF_FiltroGlobal>();
        // Taken from the query rather than from the sql argument, so the builder wraps the text as
        // the query holds it.
        filter->SQL_MAINTABLE = list->sql().text();
    }

    // Makes the named column current, as the comparison, pattern and period buttons expect. A
    // failed ASSERT leaves only this helper, not the calling test: the handler goes on with
    // whatever selection there was.
    void selectColumn(const QString& name)
    {
        const QList<QListWidgetItem*> found = filter->ListFieldWhere->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        filter->ListFieldWhere->setCurrentItem(found.first());
    }

    // Presses a criterion button, answering its input boxes in turn.
    void press(QToolButton* button, QStringList answers = {})
    {
        // Answers are queued before the click because the button's handler opens its input boxes
        // while the click is being processed. They are appended in the order given, so the period
        // button takes the first as its start and the second as its end.
        for (const QString& answer : answers)
            prompts.inputs.push_back(answer);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // Rows the statement finds.
    int rowsOf(const QString& statement)
    {
        // A separate query keeps the browse list's own text and position out of the count. It
        // binds no parameters, so it suits only statements without any.
        db::Query check(nullptr, session::kDatabaseName);
        check.setSql(statement);
        check.open();
        return check.recordCount();
    }

    // Declared before filter so that, members being destroyed in reverse order, the builder goes
    // first and the query it was run on afterwards.
    std::unique_ptr<db::Query> list;
    std::unique_ptr<TF_FiltroGlobal> filter;
};

// With no criterion, no extra condition and no order, the result is the bare wrapper and has no
// where clause. The statement tried on the database is a different text: it adds "where 1 = 0", so
// the engine checks the syntax and the names without returning a row, while the result itself
// still finds all five banks.
TEST_F(FiltroGlobal, EmptyOkGivesTheWrappedStatementAndATestThatFindsNothing)
{
    prepare(kBanks);
    onShow([&](QDialog&) { QTest::mouseClick(filter->B_OK, Qt::LeftButton); });
    const QString result = filter->Filtro(*list, false);

    EXPECT_EQ(result, QStringLiteral("SELECT * FROM ( ") + kBanks + QStringLiteral(") X"));
    EXPECT_EQ(filter->ResultCommand, result);
    EXPECT_TRUE(filter->Query1->sql().text().endsWith(QStringLiteral(") X where 1 = 0\r\n")));
    EXPECT_EQ(rowsOf(result), 5);
    EXPECT_EQ(filter->ParametersCount, 0);
}

// One combination of typed criterion and caller's condition. The name becomes the test's suffix,
// so it must be unique in the suite and hold only letters, digits and underscores.
struct ConditionCase {
    const char* name;
    const char* criterion;
    const char* extra;
    const char* where; // what follows ") X"
    int rows;
};

// WithParamInterface adds only the parameter. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
class Conditions : public FiltroGlobal, public ::testing::WithParamInterface<ConditionCase> {};

// Each part present gets its own parentheses, joined by AND, so an OR inside one cannot reach into
// the other. With both parts, "CODIGO_BANCO > 100" leaves 104, 237, 341 and 748, and the extra
// condition drops Sicredi, giving 3 rows.
TEST_P(Conditions, CombineTheCriterionAndTheExtraCondition)
{
    const ConditionCase& c = GetParam();
    prepare(kBanks);
    filter->MemoWhere->setPlainText(QString::fromUtf8(c.criterion));
    filter->CONDICAO_EXTRA = QString::fromUtf8(c.extra);
    onShow([&](QDialog&) { QTest::mouseClick(filter->B_OK, Qt::LeftButton); });
    const QString result = filter->Filtro(*list, false);

    EXPECT_EQ(result, QStringLiteral("SELECT * FROM ( ") + kBanks + QStringLiteral(") X") + QString::fromUtf8(c.where));
    EXPECT_EQ(rowsOf(result), c.rows);
}

// The blank cases fix two rules: a criterion of only spaces and line breaks counts as none, so no
// empty "()" appears, while a real criterion keeps its outer blanks, as in "( CODIGO_BANCO = 1 )".
INSTANTIATE_TEST_SUITE_P(
    Both, Conditions,
    ::testing::Values(ConditionCase{"CriterionAndExtra", "CODIGO_BANCO > 100", "NOME <> 'Sicredi'",
                                    " where (CODIGO_BANCO > 100) AND (NOME <> 'Sicredi')", 3},
                      ConditionCase{"ExtraOnly", "  \r\n ", "CODIGO_BANCO < 300", " where (CODIGO_BANCO < 300)", 3},
                      ConditionCase{"CriterionOnly", " CODIGO_BANCO = 1 ", "", " where ( CODIGO_BANCO = 1 )", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Adding a column takes it out of the available list, so row 0 is CODIGO_BANCO the first time and
// NOME the second, and the count ends at 0. The descending box applies to what is added while it
// is checked: CODIGO_BANCO, added earlier, stays ascending.
TEST_F(FiltroGlobal, SortPageBuildsTheOrderWithTheMarker)
{
    QStringList available;
    prepare(kBanks);
    onShow([&](QDialog&) {
        filter->ListFieldOrder->setCurrentRow(0); // CODIGO_BANCO
        QTest::mouseClick(filter->addOrderButton, Qt::LeftButton);
        filter->ckDesc->setChecked(true);
        filter->ListFieldOrder->setCurrentRow(0); // NOME
        QTest::mouseClick(filter->addOrderButton, Qt::LeftButton);
        available << QString::number(filter->ListFieldOrder->count());
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
    });
    const QString result = filter->Filtro(*list, false);

    EXPECT_EQ(available, QStringList{"0"});
    EXPECT_TRUE(result.endsWith(QStringLiteral(") X/* Clausula ORDER BY */ order by CODIGO_BANCO,\"NOME\" desc")))
        << result.toStdString();
    // The stored form differs from the SQL: here the quotes surround the whole entry "NOME desc"
    // because it contains a blank, whereas in the statement they surround the column name alone.
    EXPECT_EQ(filter->orderCommaText(), QStringLiteral("CODIGO_BANCO,\"NOME desc\""));
    EXPECT_EQ(rowsOf(result), 5);
}

// A restored entry must hide its column from the available list even though it carries " desc".
// The first pass therefore sees only CODIGO_BANCO; after the removal the second sees CODIGO_BANCO
// and NOME, with the suffix stripped. Both passes append to one list, hence the three expected
// names.
TEST_F(FiltroGlobal, TheOrderOfThePreviousUseComesBackAndRemovingADescendingEntryFreesTheBareName)
{
    QStringList available;
    prepare(kBanks);
    filter->setOrderCommaText(QStringLiteral("\"NOME desc\""));
    onShow([&](QDialog&) {
        for (int i = 0; i < filter->ListFieldOrder->count(); ++i)
            available << filter->ListFieldOrder->item(i)->text();
        filter->ListFieldOrderSelect->setCurrentRow(0);
        QTest::mouseClick(filter->removeOrderButton, Qt::LeftButton);
        for (int i = 0; i < filter->ListFieldOrder->count(); ++i)
            available << filter->ListFieldOrder->item(i)->text();
    });
    filter->Filtro(*list, false);

    EXPECT_EQ(available, (QStringList{"CODIGO_BANCO", "CODIGO_BANCO", "NOME"}));
    EXPECT_EQ(filter->ListFieldOrderSelect->count(), 0);
}

// The criterion box starts empty in these cases, so piece is the whole criterion, leading blank
// included.
struct PieceCase {
    const char* name;
    const char* column;
    const char* button;
    const char* typed;
    const char* piece;
    int rows;
};

class Pieces : public FiltroGlobal, public ::testing::WithParamInterface<PieceCase> {};

// Values go in by the column's type; quotation marks inside are doubled.
TEST_P(Pieces, QuoteTheValueByTheColumnsType)
{
    const PieceCase& c = GetParam();
    // Adds a sixth bank whose name holds both an apostrophe and an accented letter. The row counts
    // of the cases include it: code >= 341 finds 341, 748 and 999, so 3.
    execute(QStringLiteral("insert into norva_fin.banco (codigo_banco, nome) values (999, 'D''ÁVILA')"));
    prepare(QString::fromUtf8(c.column) == QLatin1String("DATA") ? kCheques : kBanks);
    QString criterion;
    onShow([&](QDialog&) {
        selectColumn(QString::fromUtf8(c.column));
        press(filter->findChild<QToolButton*>(QLatin1String(c.button)), {QString::fromUtf8(c.typed)});
        // Read before OK is pressed, so it shows what the button wrote. The row count further down
        // then shows that the database understands the same text.
        criterion = filter->MemoWhere->toPlainText();
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
    });
    const QString result = filter->Filtro(*list, false);

    EXPECT_EQ(criterion, QString::fromUtf8(c.piece));
    EXPECT_TRUE(prompts.messages().isEmpty());
    EXPECT_EQ(rowsOf(result), c.rows);
}

// Comparisons keep the value as typed, accents and case included. Patterns trim it, put it in
// upper case and always quote it, even for a number: " 4 " becomes '%4%' and finds 104, 341 and
// 748. The column side is upper-cased and stripped of accents to match. Dates are read day first
// and padded, so 5/3/2024 becomes 05/03/2024.
INSTANTIATE_TEST_SUITE_P(
    Types, Pieces,
    ::testing::Values(
        PieceCase{"EqualNumberUnquoted", "CODIGO_BANCO", "SpeedButton3", "237", " \"CODIGO_BANCO\" = 237", 1},
        PieceCase{"ContendoNumberQuoted", "CODIGO_BANCO", "SpeedButton11", " 4 ", " TRANSLATE(Upper(\"CODIGO_BANCO\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') like '%4%'", 3},
        PieceCase{"EqualTextQuotedAsTyped", "NOME", "SpeedButton3", "D'ÁVILA", " \"NOME\" = 'D''ÁVILA'", 1},
        PieceCase{"IniciadoTextWithApostrophe", "NOME", "SpeedButton7", "D'", " TRANSLATE(Upper(\"NOME\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') like 'D''%'", 1},
        PieceCase{"FinalizadoText", "NOME", "SpeedButton10", "co", " TRANSLATE(Upper(\"NOME\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') like '%CO'", 2},
        PieceCase{"GreaterOrEqual", "CODIGO_BANCO", "SpeedButton15", "341", " \"CODIGO_BANCO\" >= 341", 3},
        PieceCase{"DifferentDate", "DATA", "SpeedButton6", "5/3/2024",
                  " \"DATA\" <> TO_DATE('05/03/2024', 'DD-MM-YYYY')", 4},
        PieceCase{"EqualDate", "DATA", "SpeedButton3", "5/3/2024",
                  " \"DATA\" = TO_DATE('05/03/2024', 'DD-MM-YYYY')", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Every comparison, pattern and connective button: the caption the user
// reads on it and the piece it appends after what the criterion holds.
struct ButtonCase {
    // The button's object name, used to find it in the window and also as the test's suffix.
    const char* button;
    const char* caption;
    const char* column; // selected before the press; empty for none
    const char* typed;  // the answer to its input box; nullptr for none
    const char* piece;
};

class CriterionButtons : public FiltroGlobal, public ::testing::WithParamInterface<ButtonCase> {};

// The box starts with a criterion so that a button which replaced the text, instead of adding to
// it, would fail. The handler does not press OK, since a piece such as " AND " leaves the
// criterion incomplete and the database would reject it.
TEST_P(CriterionButtons, AppendTheirPieceAfterTheCriterion)
{
    const ButtonCase& c = GetParam();
    const QString before = QStringLiteral("NOME IS NOT NULL");
    QString caption;
    QString criterion;
    prepare(kBanks);
    filter->MemoWhere->setPlainText(before);
    onShow([&](QDialog&) {
        // Tests the first character, so "no column" has to be an empty string here; a null pointer
        // would be dereferenced. For typed it is the reverse: null means no input box, and an
        // empty string would be queued as an answer.
        if (*c.column)
            selectColumn(QString::fromUtf8(c.column));
        auto* button = filter->findChild<QToolButton*>(QLatin1String(c.button));
        // Inside the handler a failed ASSERT returns from the lambda only; caption and criterion
        // then stay empty and the checks after Filtro() fail as well.
        ASSERT_NE(button, nullptr);
        caption = button->text();
        press(button, c.typed ? QStringList{QString::fromUtf8(c.typed)} : QStringList{});
        criterion = filter->MemoWhere->toPlainText();
    });
    filter->Filtro(*list, false);

    EXPECT_EQ(caption, QString::fromUtf8(c.caption));
    EXPECT_EQ(criterion, before + QString::fromUtf8(c.piece));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

// Each piece brings its own blanks: comparisons and patterns only a leading one, connectives and
// parentheses one on both sides. That is what lets pieces be pressed in any order without running
// into each other.
INSTANTIATE_TEST_SUITE_P(
    EveryButton, CriterionButtons,
    ::testing::Values(ButtonCase{"SpeedButton3", "=", "CODIGO_BANCO", "341", " \"CODIGO_BANCO\" = 341"},
                      ButtonCase{"SpeedButton6", "<>", "CODIGO_BANCO", "341", " \"CODIGO_BANCO\" <> 341"},
                      ButtonCase{"SpeedButton14", "<", "CODIGO_BANCO", "341", " \"CODIGO_BANCO\" < 341"},
                      ButtonCase{"SpeedButton16", ">", "CODIGO_BANCO", "341", " \"CODIGO_BANCO\" > 341"},
                      ButtonCase{"SpeedButton13", "<=", "CODIGO_BANCO", "341", " \"CODIGO_BANCO\" <= 341"},
                      ButtonCase{"SpeedButton15", ">=", "CODIGO_BANCO", "341", " \"CODIGO_BANCO\" >= 341"},
                      ButtonCase{"SpeedButton7", "Iniciado por", "NOME", "B", " TRANSLATE(Upper(\"NOME\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') like 'B%'"},
                      ButtonCase{"SpeedButton11", "Contendo", "NOME", "ca", " TRANSLATE(Upper(\"NOME\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') like '%CA%'"},
                      ButtonCase{"SpeedButton10", "Finalizado por", "NOME", "co", " TRANSLATE(Upper(\"NOME\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') like '%CO'"},
                      ButtonCase{"SpeedButton9", "E", "", nullptr, " AND "},
                      ButtonCase{"SpeedButton8", "OU", "", nullptr, " OR "},
                      ButtonCase{"SpeedButton4", "(", "", nullptr, " ( "},
                      ButtonCase{"SpeedButton5", ")", "", nullptr, " ) "}),
    [](const auto& info) { return std::string(info.param.button); });

// What each comparison and pattern finds among the five demo banks (1,
// 104, 237, 341 and 748), so an operator that reads the wrong way round
// shows in the rows as well as in the text.
struct FoundCase {
    const char* button;
    const char* column;
    const char* typed;
    // The codes found, in ascending order and separated by single blanks.
    const char* codes;
};

class ButtonsFind : public FiltroGlobal, public ::testing::WithParamInterface<FoundCase> {};

TEST_P(ButtonsFind, TheRowsTheirCaptionSays)
{
    const FoundCase& c = GetParam();
    prepare(kBanks);
    onShow([&](QDialog&) {
        selectColumn(QString::fromUtf8(c.column));
        press(filter->findChild<QToolButton*>(QLatin1String(c.button)), {QString::fromUtf8(c.typed)});
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
    });
    const QString result = filter->Filtro(*list, false);

    db::Query found(nullptr, session::kDatabaseName);
    // An order can simply be appended because no sort column was chosen, so the result ends with
    // its where clause. The sort makes the joined codes comparable with the expected text.
    found.setSql(result + QStringLiteral(" order by codigo_banco"));
    found.open();
    QStringList codes;
    for (found.first(); !found.eof(); found.next())
        codes << found.fieldByName(QStringLiteral("CODIGO_BANCO")).asString();
    EXPECT_EQ(codes.join(u' '), QString::fromUtf8(c.codes));
}

// The value 341 is itself a bank, which separates the strict operators from the inclusive ones:
// "<" gives 1 104 237 and "<=" adds 341. Swapped operands would show too, as "<" would then return
// 748.
INSTANTIATE_TEST_SUITE_P(EveryButton, ButtonsFind,
                         ::testing::Values(FoundCase{"SpeedButton3", "CODIGO_BANCO", "341", "341"},
                                           FoundCase{"SpeedButton6", "CODIGO_BANCO", "341", "1 104 237 748"},
                                           FoundCase{"SpeedButton14", "CODIGO_BANCO", "341", "1 104 237"},
                                           FoundCase{"SpeedButton16", "CODIGO_BANCO", "341", "748"},
                                           FoundCase{"SpeedButton13", "CODIGO_BANCO", "341", "1 104 237 341"},
                                           FoundCase{"SpeedButton15", "CODIGO_BANCO", "341", "341 748"},
                                           FoundCase{"SpeedButton7", "NOME", "B", "1 237"},
                                           FoundCase{"SpeedButton11", "NOME", "ca", "104"},
                                           FoundCase{"SpeedButton10", "NOME", "co", "237 341"}),
                         [](const auto& info) { return std::string(info.param.button); });

// "(", "=", "OU", "=", ")", "E", "<>" pressed in turn: (1 or 748) and not 1.
TEST_F(FiltroGlobal, ConnectivesAndParenthesesGroupAsTheirCaptionsSay)
{
    QString criterion;
    prepare(kBanks);
    onShow([&](QDialog&) {
        // Selected once for all three comparisons: pressing buttons leaves the current column as
        // it was.
        selectColumn(QStringLiteral("CODIGO_BANCO"));
        press(filter->SpeedButton4);
        press(filter->SpeedButton3, {QStringLiteral("1")});
        press(filter->SpeedButton8);
        press(filter->SpeedButton3, {QStringLiteral("748")});
        press(filter->SpeedButton5);
        press(filter->SpeedButton9);
        press(filter->SpeedButton6, {QStringLiteral("1")});
        criterion = filter->MemoWhere->toPlainText();
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
    });
    const QString result = filter->Filtro(*list, false);

    // The doubled blanks are exact: " ( " ends in a blank and the comparison that follows begins
    // with one.
    EXPECT_EQ(criterion, QStringLiteral(" (  \"CODIGO_BANCO\" = 1 OR  \"CODIGO_BANCO\" = 748 )  AND  \"CODIGO_BANCO\" <> 1"));
    db::Query found(nullptr, session::kDatabaseName);
    found.setSql(result);
    found.open();
    ASSERT_EQ(found.recordCount(), 1);
    EXPECT_EQ(found.fieldByName(QStringLiteral("CODIGO_BANCO")).asInteger(), 748);
}

// The connective is pressed before any column is selected, as it needs none. The period then takes
// two answers and writes one BETWEEN, which includes both ends; the short "10/3/24" comes out as
// 10/03/2024.
TEST_F(FiltroGlobal, PeriodOnADateColumnAndConnectives)
{
    QString criterion;
    QString result;
    prepare(kCheques);
    filter->MemoWhere->setPlainText(QStringLiteral("VALOR > 100"));
    onShow([&](QDialog&) {
        press(filter->SpeedButton9);
        selectColumn(QStringLiteral("DATA"));
        press(filter->SpeedButton12, {QStringLiteral("01/03/2024"), QStringLiteral("10/3/24")});
        criterion = filter->MemoWhere->toPlainText();
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
    });
    result = filter->Filtro(*list, false);

    EXPECT_EQ(criterion, QStringLiteral("VALOR > 100 AND  \"DATA\" BETWEEN TO_DATE('01/03/2024', 'DD-MM-YYYY') AND "
                                        "TO_DATE('10/03/2024', 'DD-MM-YYYY')"));
    EXPECT_EQ(rowsOf(result), 2) << "cheques 1 and 2; cheque 3 is under 100";
}

TEST_F(FiltroGlobal, AnInvalidDateIsRefusedAndNothingIsAppended)
{
    // A placeholder the handler must overwrite. Had it started empty, the later check for an empty
    // criterion would pass even if the handler had not run.
    QString criterion = QStringLiteral("?");
    prepare(kCheques);
    onShow([&](QDialog&) {
        selectColumn(QStringLiteral("DATA"));
        // Well formed, but February has no 31st day, so the refusal rests on the calendar and not
        // just on the pattern of digits and slashes.
        press(filter->SpeedButton3, {QStringLiteral("31/02/2024")});
        criterion = filter->MemoWhere->toPlainText();
    });
    filter->Filtro(*list, false);

    EXPECT_TRUE(criterion.isEmpty());
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().at(0), QStringLiteral("Data Inválida!\nEstilo válido : DD/MM/AAAA"));
    // The refusal is a plain message box; no further window, such as the F_Erro seen in the test
    // without a column, is opened for it.
    EXPECT_TRUE(nested.empty());
}

// Fixes the order of events for comparisons: the input box comes first and the missing column is
// reported only after the answer, so the queued value is used up. The period and pattern buttons
// check the column before asking.
TEST_F(FiltroGlobal, AComparisonWithoutAColumnAsksForTheValueFirst)
{
    prepare(kBanks);
    onShow([&](QDialog&) { press(filter->SpeedButton3, {QStringLiteral("1")}); });
    filter->Filtro(*list, false);

    ASSERT_EQ(prompts.shown.size(), 2u);
    EXPECT_EQ(prompts.shown[0].kind, ui::ScriptedPrompts::Shown::Kind::Input);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Valor igual a"));
    EXPECT_EQ(prompts.shown[1].text, QStringLiteral("Selecione um campo disponível!"));
    EXPECT_EQ(prompts.shown[1].icon, ui::MessageIcon::Error);
}

// No answers are queued, because neither button may get as far as an input box. The two presses
// fail by different routes: one shows a message box, the other ends in the F_Erro window, so
// prompts records one entry and nested the other.
TEST_F(FiltroGlobal, PeriodAndPatternWithoutAColumnAskNothing)
{
    QString criterion = QStringLiteral("?");
    prepare(kBanks);
    onShow([&](QDialog&) {
        press(filter->SpeedButton12);
        press(filter->SpeedButton11);
        criterion = filter->MemoWhere->toPlainText();
    });
    filter->Filtro(*list, false);

    EXPECT_TRUE(criterion.isEmpty());
    EXPECT_EQ(prompts.messages(), QStringList{"Selecione um campo disponível!"});
    EXPECT_EQ(prompts.shown.size(), 1u) << "no input box";
    EXPECT_EQ(nested, std::vector<QString>{"F_Erro"}) << "\"Nenhum campo foi selecionado !\" went to the handler";
}

// Cancel gives back the query's own text, without the "SELECT * FROM (" wrapper and without the
// criterion. The criterion edited before cancelling is not rolled back: on the next use, clearing
// and restoring brings back "= 2", not the "= 1" set before the first showing.
TEST_F(FiltroGlobal, CancelReturnsTheQueryTextUnchanged)
{
    prepare(kBanks);
    filter->MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = 1"));
    onShow([&](QDialog&) {
        filter->MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = 2"));
        QTest::mouseClick(filter->cancelButton, Qt::LeftButton);
    });
    EXPECT_EQ(filter->Filtro(*list, false), list->sql().text());

    // "&Limpar" and "&Restaurar" of the next use.
    onShow([&](QDialog&) {
        QTest::mouseClick(filter->SpeedButton1, Qt::LeftButton);
        EXPECT_TRUE(filter->MemoWhere->toPlainText().isEmpty());
        QTest::mouseClick(filter->SpeedButton2, Qt::LeftButton);
    });
    filter->Filtro(*list, false);
    EXPECT_EQ(filter->MemoWhere->toPlainText(), QStringLiteral("CODIGO_BANCO = 2"));
}

// The handler presses OK twice. The first trial fails and must leave the window up with the text
// editable; the second, with a valid criterion, is accepted and supplies the result.
TEST_F(FiltroGlobal, ACriterionTheDatabaseRejectsKeepsTheWindowOpen)
{
    bool openAfterError = false;
    prepare(kBanks);
    filter->MemoWhere->setPlainText(QStringLiteral("NAO_EXISTE = 1"));
    onShow([&](QDialog& window) {
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
        // Read between the two presses, since after the second one the window is expected to be
        // closed.
        openAfterError = window.isVisible();
        filter->MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = 1"));
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
    });
    const QString result = filter->Filtro(*list, false);

    EXPECT_TRUE(openAfterError);
    ASSERT_EQ(prompts.shown.size(), 1u);
    const QString message = prompts.shown[0].text;
    EXPECT_TRUE(message.startsWith(
        QStringLiteral("Erro no filtro!\nVerifique se o CRITÉRIO DE SELEÇÃO não possui erros.\n")));
    EXPECT_TRUE(message.contains(QStringLiteral("NAO_EXISTE"))) << "the database's own text";
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Error);
    EXPECT_TRUE(result.endsWith(QStringLiteral(" where (CODIGO_BANCO = 1)")));
}

// A criterion is SQL text from the user: what the console refuses (files,
// the engine's internals, the transaction) the builder's trial refuses too,
// the window stays open and nothing is made outside the database.
// The internals are the embedded engine's own functions.
TEST_F(FiltroGlobal, EmbeddedCriteriaReachingFilesOrTheEnginesInternalsAreRefusedAsInTheConsole)
{
    // Path of a file that two of the criteria name. It lies in the test's own directory and must
    // still be absent after every case.
    const QString outside = session.host.dir.filePath(QStringLiteral("fora.db"));
    const struct {
        QString criterion;
        const char* said; // the refusal's reason; null for any refusal
    } cases[] = {
        {QStringLiteral("fts3_tokenizer('simple') IS NOT NULL"), "fts3_tokenizer reaches the engine's internals"},
        {QStringLiteral("load_extension('/tmp/x') = 1"), "load_extension reaches the engine's internals"},
        {QStringLiteral("readfile('/etc/passwd') IS NOT NULL"), nullptr},
        // A criterion that closes the statement to start another is refused
        // before any of it runs.
        {QStringLiteral("1 = 1) X; ATTACH DATABASE '%1' AS FORA; SELECT * FROM (SELECT 1 FROM DUAL").arg(outside),
         nullptr},
        {QStringLiteral("1 = 1) X; VACUUM INTO '%1'; SELECT * FROM (SELECT 1 FROM DUAL").arg(outside), nullptr},
        {QStringLiteral("1 = 1) X; PRAGMA writable_schema = ON; SELECT * FROM (SELECT 1 FROM DUAL"), nullptr},
        {QStringLiteral("1 = 1) X; COMMIT; SELECT * FROM (SELECT 1 FROM DUAL"), nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.criterion.toStdString());
        // The prompts outlive each pass of the loop, so they are emptied here; otherwise the check
        // for exactly one message would fail from the second case on.
        prompts.shown.clear();
        bool openAfterError = false;
        prepare(kBanks);
        filter->MemoWhere->setPlainText(c.criterion);
        onShow([&](QDialog& window) {
            QTest::mouseClick(filter->B_OK, Qt::LeftButton);
            openAfterError = window.isVisible();
            // A valid criterion and a second OK end the use normally, so each case also shows that
            // a refusal leaves the builder working.
            filter->MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = 1"));
            QTest::mouseClick(filter->B_OK, Qt::LeftButton);
        });
        filter->Filtro(*list, false);
        EXPECT_TRUE(openAfterError);
        ASSERT_EQ(prompts.shown.size(), 1u);
        EXPECT_TRUE(prompts.shown[0].text.startsWith(QStringLiteral("Erro no filtro!")));
        if (c.said) {
            EXPECT_TRUE(prompts.shown[0].text.contains(QString::fromUtf8(c.said)))
                << prompts.shown[0].text.toStdString();
        }
        EXPECT_FALSE(QFileInfo::exists(outside));
    }
}

TEST_F(FiltroGlobal, TheCallersParametersGoIntoTheTestStatement)
{
    // The wrapped query still contains :MINIMO, so the trial can run only if the builder carries
    // the caller's parameter over. The window closing at once, with no message, shows that it did.
    prepare(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO > :MINIMO\r\n"),
            [](db::Query& query) {
                query.paramByName(QStringLiteral("MINIMO")).setDataType(db::FieldType::Integer);
                query.paramByName(QStringLiteral("MINIMO")).setValue(db::Value(200));
            });
    filter->MemoWhere->setPlainText(QStringLiteral("NOME <> 'Sicredi'"));
    onShow([&](QDialog& window) {
        QTest::mouseClick(filter->B_OK, Qt::LeftButton);
        EXPECT_FALSE(window.isVisible());
    });
    const QString result = filter->Filtro(*list, false);

    EXPECT_TRUE(prompts.shown.empty());
    // Stops the test before element 0 is read when nothing was copied. The builder keeps name,
    // type and value of each parameter, the type as a plain int.
    ASSERT_EQ(filter->ParametersCount, 1);
    EXPECT_EQ(filter->ParametersValues[0].value, db::Value(200));
    EXPECT_EQ(filter->ParametersValues[0].name, QStringLiteral("MINIMO"));
    EXPECT_EQ(filter->ParametersValues[0].dataType, static_cast<int>(db::FieldType::Integer));
    // Only the ending is compared. rowsOf() could not run this statement, as it would leave
    // :MINIMO without a value.
    EXPECT_TRUE(result.endsWith(QStringLiteral(" where (NOME <> 'Sicredi')")));
}

// With true, Filtro() composes and tries the statement without a window, so the show handler
// exists only to fail the test. There is then no window to keep open for a correction: a rejected
// criterion gives one message and db::Abort, and the caller receives no statement.
TEST_F(FiltroGlobal, HiddenRunChecksWithoutShowing)
{
    prepare(kBanks);
    filter->MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = 237"));
    filter->CONDICAO_EXTRA = QStringLiteral("NOME IS NOT NULL");
    onShow([&](QDialog&) { ADD_FAILURE() << "shown"; });
    const QString result = filter->Filtro(*list, true);
    EXPECT_EQ(rowsOf(result), 1);

    filter->MemoWhere->setPlainText(QStringLiteral("CODIGO_BANCO = "));
    EXPECT_THROW(filter->Filtro(*list, true), db::Abort);
    EXPECT_EQ(prompts.shown.size(), 1u);
}

// Needs no fixture, since both functions work on text alone. An entry is quoted if it holds a
// blank, a comma or a quotation mark, or is empty; inner marks are doubled, so X"Y becomes "X""Y".
// Without the quotes around the empty entry it could not be told from no entry.
TEST(CommaText, RoundTripsEntriesWithBlanksQuotesAndCommas)
{
    const QStringList entries{"CODIGO", "NOME desc", "A,B", "X\"Y", ""};
    const QString text = framework::toCommaText(entries);
    EXPECT_EQ(text, QStringLiteral("CODIGO,\"NOME desc\",\"A,B\",\"X\"\"Y\",\"\""));
    EXPECT_EQ(framework::fromCommaText(text), entries);
    // Outside quotes a blank separates entries just as a comma does, and the blank after a comma
    // adds no empty entry: "A B, C" gives three. This is why "NOME desc" has to be quoted to stay
    // whole.
    EXPECT_EQ(framework::fromCommaText(QStringLiteral("A B, C")), (QStringList{"A", "B", "C"}));
}

} // namespace
