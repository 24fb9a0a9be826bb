// TF_PesquisaGlobal5 driven offscreen on the demo database: the predicate
// of every operator, the letter-case modes, the automatic pick and where
// the focus ends, ROWID, title clicks and the statement's marker lines.

#include "lookup_fixture.h"

#include "framework/lookups/lookup_statement.h"
#include "framework/lookups/pesquisa_global2.h"
#include "framework/lookups/pesquisa_global5.h"
#include "framework/lookups/pesquisa_global5_report.h"
#include "framework/lookups/word_search_panel.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"

#include <QLabel>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace norva;
using framework::TF_PesquisaGlobal5;

namespace {

// One row of the predicate table. The texts are plain char pointers that the test reads as UTF-8,
// because some hold accented letters. The name becomes part of the test's name, so it has to be
// unique in the table and made of letters and digits only.
struct PredicateCase {
    const char* name;
    const char* operador;
    const char* valor;
    const char* expected;
};

// The fixture and the method under test share a name. The test body calls the method through the
// dialog pointers, so the class name does not get in the way.
class Predicado : public test_support::LookupFixture, public ::testing::WithParamInterface<PredicateCase> {};

// The three dialogs that write their own condition share one predicate.
TEST_P(Predicado, WritesTheOperatorAndALiteral)
{
    const PredicateCase& c = GetParam();
    const QString operador = QString::fromUtf8(c.operador);
    const QString valor = QString::fromUtf8(c.valor);
    const QString expected = QString::fromUtf8(c.expected);
    // The comparison is exact, down to the blank that ends each predicate. A change in one
    // dialog's version of the method fails here even when the other two still agree.
    EXPECT_EQ(module::F_PesquisaGlobal5->Predicado(operador, valor), expected);
    EXPECT_EQ(module::F_PesquisaGlobal2->Predicado(operador, valor), expected);
    EXPECT_EQ(module::F_PesquisaGlobal5Report->Predicado(operador, valor), expected);
}

// The value is trimmed first, tabs and line breaks included, then its apostrophes are doubled, and
// only then do the percent signs and the enclosing quotes go on. With Finalizado, "x' " becomes
// x', then x'', then '%x'''. Letter case and accents pass through unchanged at this level. An
// empty value still gives a complete predicate, LIKE '%%'.
INSTANTIATE_TEST_SUITE_P(
    EveryOperator, Predicado,
    ::testing::Values(PredicateCase{"Contendo", "Contendo", "  D'Ávila \t", "LIKE '%D''Ávila%' "},
                      PredicateCase{"ContendoEmpty", "Contendo", "", "LIKE '%%' "},
                      PredicateCase{"Iniciado", "Iniciado", "\r\n O'Brien", "LIKE 'O''Brien%' "},
                      PredicateCase{"Finalizado", "Finalizado", "x' ", "LIKE '%x''' "},
                      PredicateCase{"Equal", "=", " 237 ", "= '237' "},
                      PredicateCase{"Less", "<", " B'", "< 'B''' "},
                      PredicateCase{"LessOrEqual", "<=", "b c", "<= 'b c' "},
                      PredicateCase{"Greater", ">", "'", "> '''' "},
                      PredicateCase{"GreaterOrEqual", ">=", "  10", ">= '10' "},
                      PredicateCase{"Different", "<>", "it's ", "<> 'it''s' "}),
    [](const auto& info) { return std::string(info.param.name); });

class PesquisaGlobal5 : public test_support::LookupFixture {
protected:
    TF_PesquisaGlobal5& dialog() { return *module::F_PesquisaGlobal5; }
    framework::WordSearchPanel& panel() { return *dialog().searchPanel; }
    db::Query& query() { return *dialog().query; }

    // Types the text and presses Enter in the search box.
    void searchByEnter(const QString& text)
    {
        // The focus is set explicitly because the tests on this helper look at where it ends up.
        // setText replaces what was in the box, so a word kept from an earlier use does not mix
        // with the new one.
        panel().searchEdit->setFocus();
        panel().searchEdit->setText(text);
        QTest::keyClick(panel().searchEdit, Qt::Key_Return);
    }

    // Gives the line that follows the WHERE marker. Before any search that line is the ORDER BY
    // marker, since the condition has no placeholder of its own. It can be called after Open has
    // returned: the query is closed by then but keeps its statement text.
    QString conditionLine()
    {
        const QStringList& lines = query().sql().lines();
        // The caller's own statement stands above the marker lines, so the last match is the
        // dialog's marker even if the caller's text holds the same words.
        const int where = framework::lastLineContaining(lines, framework::kWhereMarker);
        // A null string comes back when the marker is absent or is the final line, so a failed
        // layout shows up as a mismatch and not as a read past the end.
        return where >= 0 && where + 1 < lines.size() ? lines.at(where + 1) : QString();
    }

    QStringList columnNames()
    {
        QStringList names;
        for (int i = 0; i < panel().columnList->count(); ++i)
            names << panel().columnList->itemText(i);
        return names;
    }

    // It has no ORDER BY, so the row order a test relies on has to come from the last argument of
    // Open. By code the second bank is 104 and the third is 237.
    static inline const QString kBanks = QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO");
};

// A quotation mark inside the order column's name is doubled, so the name
// cannot break the statement.
TEST_F(PesquisaGlobal5, OpenWritesTheLayoutAndTheQuotedOrderField)
{
    // The escaped literal reads "NO""ME" in SQL, which names the column NO"ME. Open gets the bare
    // name with blanks around it, and the ORDER BY line must show it trimmed and quoted again.
    const QString sql = QStringLiteral("SELECT CODIGO_BANCO, NOME \"NO\"\"ME\" FROM NORVA_FIN.BANCO");
    QStringList lines;
    QString second;
    // onShow registers what runs while the dialog is on screen, and Open returns only after the
    // dialog has closed. Rows must therefore be read inside the callback.
    onShow([&](QDialog&) {
        lines = query().sql().lines();
        // valueAt counts rows and columns from zero, so this is the NOME of the second row. The
        // field positions given to Open count from one.
        second = query().valueAt(1, 1).toString();
    });
    dialog().Open(sql, 1, 2, 3, framework::pgWordSearch, QStringLiteral(" NO\"ME "));

    EXPECT_EQ(lines, (QStringList{"SELECT * FROM (", sql, ")", "/* Clausula WHERE */", "/* Clausula ORDER BY */",
                                  "ORDER BY \"NO\"\"ME\""}));
    // By code the second row would be bank 104, so Bradesco here shows that the order line took
    // effect and was not merely written.
    EXPECT_EQ(second, QStringLiteral("Bradesco")) << "ordered by name";
    EXPECT_FALSE(query().active()) << "the query is closed at the end of Open";
}

TEST_F(PesquisaGlobal5, EmptyContendoSearchSkipsRowsWhoseColumnIsNull)
{
    int rows = -1;
    onShow([&](QDialog& window) {
        EXPECT_EQ(panel().columnList->currentText(), QStringLiteral("DIGITO"));
        EXPECT_EQ(panel().operatorList->currentText(), QStringLiteral("Contendo"));
        // Opening applies no condition, so all five agencies are listed, those without a digit
        // included. The later drop to three comes from the search alone.
        EXPECT_EQ(query().recordCount(), 5);
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        rows = query().recordCount();
        EXPECT_TRUE(window.isVisible()) << "three rows: no automatic pick";
    });
    // The 2 makes DIGITO the column chosen at the start and the 3 makes Contendo the operator, as
    // the callback checks. The 1 is the column whose value Open returns.
    dialog().Open(QStringLiteral("SELECT SEQUENCIAL_AGENCIA, DIGITO, NOME FROM NORVA_FIN.AGENCIA"), 1, 2, 3,
                  framework::pgWordSearch, QString());

    // LIKE '%%' matches any text, the empty pattern included, but a comparison with NULL is never
    // true. Searching with an empty box is therefore not the same as showing every row: five
    // agencies become three.
    EXPECT_EQ(rows, 3) << "agencies 4 and 5 have no digit";
    // TRANSLATE pairs the two lists position by position, 26 capitals on each side, so a letter
    // added to one list needs its partner at the same place in the other.
    EXPECT_EQ(conditionLine(), QStringLiteral("WHERE TRANSLATE(Upper(\"DIGITO\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') LIKE '%%' "));
}

TEST_F(PesquisaGlobal5, ApostropheInTheSearchTextFindsItsRow)
{
    // Other tests in this suite count five banks, so they depend on this sixth row not outliving
    // the test.
    execute(QStringLiteral("insert into norva_fin.banco (codigo_banco, nome) values (999, 'Banco D''Ávila')"));
    onShow([&](QDialog&) {
        // Idêntico leaves the column bare and the word as typed, so the expected condition shows
        // the doubled apostrophe and the kept Á without the TRANSLATE call around the column.
        panel().identicalOption->setChecked(true);
        searchByEnter(QStringLiteral(" D'Ávila "));
    });
    const db::Value picked = dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QString());

    // The callback never confirms anything. The value can only come from the automatic pick, which
    // closes the dialog when a search finds exactly one row.
    EXPECT_EQ(picked, db::Value(999)) << "one row found and picked";
    EXPECT_EQ(conditionLine(), QStringLiteral("WHERE \"NOME\" LIKE '%D''Ávila%' "));
    EXPECT_TRUE(prompts.shown.empty());
}

// option is the object name of a letter-case button, which the test uses to find it, so renaming
// the button in the dialog means changing the table too.
struct CaseModeCase {
    const char* name;
    const char* option;
    const char* typed;
    const char* condition;
    int rows;
};

// The base class is already a test fixture, so only the parameter interface is added.
// TestWithParam would bring in a second copy of the Test base.
class LetterCaseModes : public PesquisaGlobal5, public ::testing::WithParamInterface<CaseModeCase> {};

// The modes that ignore letter case ignore accents too, in the column and
// in the search word, so "compensaç" meets "COMPENSAÇÃO" and "Compensação";
// Idêntico compares as typed.
TEST_P(LetterCaseModes, CaseFreeModesIgnoreAccentsIdenticalIsExact)
{
    const CaseModeCase& c = GetParam();
    int rows = -1;
    onShow([&](QDialog&) {
        // findChild gives null for an unknown object name, and the call on it would crash the run
        // instead of failing one case.
        dialog().findChild<QRadioButton*>(QLatin1String(c.option))->setChecked(true);
        panel().operatorList->setCurrentText(QStringLiteral("Contendo"));
        panel().searchEdit->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        rows = query().recordCount();
    });
    dialog().Open(QStringLiteral("SELECT CODIGO_TIPO_BAIXA, DESCRICAO FROM NORVA_FIN.TIPO_BAIXA"), 1, 2, 3,
                  framework::pgWordSearch, QString());

    EXPECT_EQ(conditionLine(), QString::fromUtf8(c.condition));
    EXPECT_EQ(rows, c.rows);
}

// For "compensaç" in capitals mode the word becomes COMPENSAÇ and then COMPENSAC, while the column
// value COMPENSAÇÃO becomes COMPENSACAO, so the two meet. The small-letter lists have 27 letters
// each because they also carry ÿ. The last two rows belong together: under Idêntico the word with
// Ç finds two rows and the same word with C finds none.
INSTANTIATE_TEST_SUITE_P(
    Modes, LetterCaseModes,
    ::testing::Values(
        CaseModeCase{"UpperWithAnAccentedSmallLetter", "upperCaseOption", "compensaç",
                     "WHERE TRANSLATE(Upper(\"DESCRICAO\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') LIKE '%COMPENSAC%' ", 2},
        CaseModeCase{"UpperWithoutAccents", "upperCaseOption", "compensacao",
                     "WHERE TRANSLATE(Upper(\"DESCRICAO\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') LIKE '%COMPENSACAO%' ", 2},
        CaseModeCase{"LowerWithAnAccentedCapital", "lowerCaseOption", "COMPENSAÇ",
                     "WHERE TRANSLATE(Lower(\"DESCRICAO\"), 'àáâãäåçèéêëìíîïñòóôõöùúûüýÿ', 'aaaaaaceeeeiiiinooooouuuuyy') LIKE '%compensac%' ", 2},
        CaseModeCase{"IdenticalAsTyped", "identicalOption", "COMPENSAÇ",
                     "WHERE \"DESCRICAO\" LIKE '%COMPENSAÇ%' ", 2},
        CaseModeCase{"IdenticalKeepsAccents", "identicalOption", "COMPENSAC",
                     "WHERE \"DESCRICAO\" LIKE '%COMPENSAC%' ", 0}),
    [](const auto& info) { return std::string(info.param.name); });

struct PickCase {
    const char* name;
    const char* typed;
    bool picked;      // the dialog closed with the row
    bool focusOnList; // otherwise still in the search box
    int rows;
};

class AutomaticPick : public PesquisaGlobal5, public ::testing::WithParamInterface<PickCase> {};

// The callback only records what it sees, and the checks come after Open. With one row found the
// search has already hidden the dialog by the time the callback goes on, but Open has not
// returned, so the query is still open and its row count can be read.
TEST_P(AutomaticPick, ByTheNumberOfRowsFound)
{
    const PickCase& c = GetParam();
    bool visible = false;
    QWidget* focus = nullptr;
    int current = -1;
    int rows = -1;
    bool emptyNoteShown = false;
    onShow([&](QDialog& window) {
        searchByEnter(QString::fromUtf8(c.typed));
        visible = window.isVisible();
        focus = window.focusWidget();
        rows = query().recordCount();
        // recNo counts from zero, and the -1 it starts from cannot be taken for a real row.
        current = query().recNo();
        emptyNoteShown = window.findChild<QLabel*>(QStringLiteral("emptyNote"))->isVisible();
    });
    // The operator argument is 1 here, not the 3 that gives Contendo. Under Contendo the word "b"
    // would also find Itaú Unibanco, making three rows where the table expects two.
    const db::Value result = dialog().Open(kBanks, 2, 2, 1, framework::pgWordSearch, QStringLiteral("CODIGO_BANCO"));

    EXPECT_EQ(rows, c.rows);
    EXPECT_EQ(visible, !c.picked);
    // After a pick the dialog is gone, so focus, note and current row have nothing left to say,
    // and the checks stop at the returned value.
    if (c.picked) {
        EXPECT_EQ(result, db::Value(QStringLiteral("Bradesco")));
        return;
    }
    EXPECT_TRUE(result.isNull()) << "the driver closed the dialog: cancelled";
    // The grid and the search box are different widget classes, and the conditional operator needs
    // the cast to give both branches one pointer type.
    EXPECT_EQ(focus, c.focusOnList ? static_cast<QWidget*>(dialog().grid) : panel().searchEdit);
    EXPECT_EQ(emptyNoteShown, rows == 0) << "an empty result is said in the dialog";
    // An empty result has no first row, so the current row is checked only when something was
    // found.
    if (rows > 0) {
        EXPECT_EQ(current, 0) << "the first row is current";
    }
}

// "brad" finds Bradesco alone and closes the dialog. "b" finds Banco do Brasil and Bradesco, so
// the user has to choose.
INSTANTIATE_TEST_SUITE_P(Rows, AutomaticPick,
                         ::testing::Values(PickCase{"None", "xyz", false, false, 0},
                                           PickCase{"One", "brad", true, false, 1},
                                           PickCase{"Two", "b", false, false, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

// Nothing found: the dialog says so and keeps the search word selected in
// the search box, so the next word typed replaces it and Enter finds it.
TEST_F(PesquisaGlobal5, ANextWordReplacesOneThatFoundNothing)
{
    QString note;
    QString selected;
    onShow([&](QDialog& window) {
        searchByEnter(QStringLiteral("xyz"));
        auto* emptyNote = window.findChild<QLabel*>(QStringLiteral("emptyNote"));
        // The text counts only while the label is visible; a hidden note gives an empty string and
        // fails the check on the message.
        note = emptyNote->isVisible() ? emptyNote->text() : QString();
        selected = panel().searchEdit->selectedText();
        // The keys go to whatever widget has the focus, not to the search box by name, so the test
        // also proves that the focus stayed there. Typing over the selection turns "xyz" into
        // "itau"; without the selection the box would hold both words and Enter would find
        // nothing.
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("itau"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    const db::Value result = dialog().Open(kBanks, 2, 2, 3, framework::pgWordSearch, QStringLiteral("CODIGO_BANCO"));

    EXPECT_EQ(note, QStringLiteral("Nenhum registro encontrado."));
    EXPECT_EQ(selected, QStringLiteral("xyz"));
    EXPECT_EQ(result, db::Value(QStringLiteral("Itaú Unibanco"))) << "itau meets Itaú";
}

// The search panel's choices a user may leave the focus on.
struct ChoiceCase {
    const char* name;
    // A function and not a widget pointer, because the table is built when the program starts,
    // before a test has a panel to point into.
    QWidget* (*choice)(framework::WordSearchPanel&);
};

// Each lambda captures nothing, so it converts to the plain function pointer. The written return
// type is needed because the members have different widget classes.
const ChoiceCase kChoices[] = {
    {"ColumnList", [](framework::WordSearchPanel& p) -> QWidget* { return p.columnList; }},
    {"OperatorList", [](framework::WordSearchPanel& p) -> QWidget* { return p.operatorList; }},
    {"UpperCase", [](framework::WordSearchPanel& p) -> QWidget* { return p.upperCaseOption; }},
    {"LowerCase", [](framework::WordSearchPanel& p) -> QWidget* { return p.lowerCaseOption; }},
    {"Identical", [](framework::WordSearchPanel& p) -> QWidget* { return p.identicalOption; }},
};

class EnterOnASearchChoice : public PesquisaGlobal5, public ::testing::WithParamInterface<ChoiceCase> {};

// Enter on a drop-down list or a letter-case button confirms the current
// row, as in the list; it runs no search.
TEST_P(EnterOnASearchChoice, ConfirmsTheCurrentRow)
{
    QString before;
    QString after;
    bool visible = true;
    onShow([&](QDialog& window) {
        clickCell(*dialog().grid, 2, 0);
        // A word that no bank holds. If Enter did run a search, the statement would change and the
        // empty result would leave the dialog open, so both checks below would notice.
        panel().searchEdit->setText(QStringLiteral("nada assim"));
        QWidget* choice = GetParam().choice(panel());
        choice->setFocus();
        before = query().sql().text();
        QTest::keyClick(choice, Qt::Key_Return);
        after = query().sql().text();
        visible = window.isVisible();
    });
    const db::Value result = dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QStringLiteral("CODIGO_BANCO"));

    EXPECT_FALSE(visible);
    EXPECT_EQ(after, before) << "no search ran";
    EXPECT_EQ(result, db::Value(237)) << "the third bank by code was current";
}

INSTANTIATE_TEST_SUITE_P(SearchPanel, EnterOnASearchChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

// "&Localizar" waits for a search text, also when the text stays from the
// previous use; Enter and F3 search with an empty box all the same.
TEST_F(PesquisaGlobal5, LocalizarIsEnabledOnlyWhileTheSearchBoxHoldsText)
{
    // Collects the button's state at five moments over two uses of the dialog, in the order the
    // final comparison lists them.
    std::vector<bool> enabled;
    int rowsByF3 = -1;
    onShow([&](QDialog&) {
        QPushButton* button = panel().searchButton;
        enabled.push_back(button->isEnabled());
        QTest::keyClicks(panel().searchEdit, QStringLiteral("b"));
        enabled.push_back(button->isEnabled());
        QTest::keyClick(panel().searchEdit, Qt::Key_Backspace);
        enabled.push_back(button->isEnabled());
        // F3 is pressed with the box just emptied and the button disabled. Every bank has a name,
        // so all five rows match, and with more than one row the dialog stays open for the next
        // step.
        QTest::keyClick(panel().searchEdit, Qt::Key_F3);
        rowsByF3 = query().recordCount();
        // This "i" is left in the box on purpose: it is the text the second use must find there,
        // with the button enabled before anything is typed.
        QTest::keyClicks(panel().searchEdit, QStringLiteral("i"));
    });
    dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QString());
    onShow([&](QDialog&) {
        enabled.push_back(panel().searchButton->isEnabled());
        panel().searchEdit->clear();
        enabled.push_back(panel().searchButton->isEnabled());
    });
    dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QString());

    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true, false}))
        << "empty, typed, erased; kept from the first use, cleared";
    EXPECT_EQ(rowsByF3, 5) << "F3 searched with the empty box";
}

TEST_F(PesquisaGlobal5, DefaultFieldCountsRowIdButNeverOffersIt)
{
    QStringList names;
    QString selected;
    bool rowIdShown = true;
    onShow([&](QDialog&) {
        names = columnNames();
        selected = panel().columnList->currentText();
        rowIdShown = !dialog().grid->isColumnHidden(0);
    });
    // Position 2 is counted over the statement's columns with ROWID as the first, which gives
    // NOME. Counted over the offered names it would give CODIGO_BANCO.
    dialog().Open(QStringLiteral("SELECT ROWID, NOME, CODIGO_BANCO FROM NORVA_FIN.BANCO"), 2, 2, 3,
                  framework::pgWordSearch, QString());

    EXPECT_EQ(names, (QStringList{"NOME", "CODIGO_BANCO"}));
    EXPECT_EQ(selected, QStringLiteral("NOME"));
    EXPECT_FALSE(rowIdShown);
}

TEST_F(PesquisaGlobal5, DefaultFieldOnRowIdChoosesNothingAndTheSearchAsksForAColumn)
{
    // The question mark separates a callback that never ran from a list that really has no choice.
    QString selected = QStringLiteral("?");
    QString lineBefore;
    onShow([&](QDialog&) {
        selected = panel().columnList->currentText();
        lineBefore = query().sql().text();
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        // The missing column is noticed before the statement is touched, so the list keeps its
        // rows and the user gets only the prompt.
        EXPECT_EQ(query().sql().text(), lineBefore) << "nothing sent to the server";
    });
    dialog().Open(QStringLiteral("SELECT ROWID, NOME FROM NORVA_FIN.BANCO"), 2, 1, 3, framework::pgWordSearch,
                  QString());

    EXPECT_TRUE(selected.isEmpty());
    EXPECT_EQ(prompts.messages(), QStringList{"Selecione um campo disponível!"});
    EXPECT_TRUE(nested.empty()) << "no error reached the error window";
}

TEST_F(PesquisaGlobal5, EveryTitleClickSortsAscendingAndKeepsTheCondition)
{
    std::vector<QStringList> tails;
    std::vector<QString> secondNames;
    onShow([&](QDialog&) {
        panel().operatorList->setCurrentText(QStringLiteral("Contendo"));
        panel().searchEdit->setText(QStringLiteral("A"));
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        for (int click = 0; click < 3; ++click) {
            clickTitle(*dialog().grid, 1);
            const QStringList& lines = query().sql().lines();
            // The first three lines are the opening bracket line, the caller's statement and the
            // closing bracket. What remains is the part the dialog rewrites, and it has to be
            // identical after every click, with no second condition or order line piling up.
            tails.push_back(lines.mid(3));
            secondNames.push_back(query().valueAt(1, 1).toString());
        }
    });
    dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QStringLiteral("CODIGO_BANCO"));

    const QStringList expected{"/* Clausula WHERE */", "WHERE TRANSLATE(Upper(\"NOME\"), 'ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÑÒÓÔÕÖÙÚÛÜÝ', 'AAAAAACEEEEIIIINOOOOOUUUUY') LIKE '%A%' ", "/* Clausula ORDER BY */",
                               "ORDER BY \"NOME\""};
    for (size_t click = 0; click < tails.size(); ++click) {
        EXPECT_EQ(tails[click], expected) << "click " << click + 1;
        EXPECT_EQ(secondNames[click], QStringLiteral("Bradesco")) << "click " << click + 1 << ": by name, not code";
    }
}

TEST_F(PesquisaGlobal5, SingleStyleHidesTheSearchAndF3DoesNothing)
{
    bool panelShown = true;
    QWidget* focus = nullptr;
    QString before;
    onShow([&](QDialog& window) {
        panelShown = panel().isVisible();
        focus = window.focusWidget();
        before = query().sql().text();
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        EXPECT_EQ(query().sql().text(), before);
        EXPECT_FALSE(dialog().searchCommandEnabled());
        dialog().grid->setFocus();
        // With the rows ordered by code, one step down from the first row is bank 104. A result of
        // 104 shows that the list had a current row as soon as the dialog opened.
        QTest::keyClick(dialog().grid, Qt::Key_Down);
        QTest::keyClick(dialog().grid, Qt::Key_Return);
    });
    const db::Value result = dialog().Open(kBanks, 1, 2, 3, framework::pgSingle, QStringLiteral("CODIGO_BANCO"));

    EXPECT_FALSE(panelShown);
    EXPECT_EQ(focus, dialog().grid);
    EXPECT_EQ(result, db::Value(104)) << "Enter in the list confirms the current row";
}

TEST_F(PesquisaGlobal5, EscapeAndCancelGiveNull)
{
    for (bool byEscape : {true, false}) {
        onShow([&](QDialog&) {
            if (byEscape)
                QTest::keyClick(dialog().grid, Qt::Key_Escape);
            else
                QTest::mouseClick(dialog().cancelButton, Qt::LeftButton);
            EXPECT_FALSE(dialog().isVisible());
        });
        EXPECT_TRUE(dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QString()).isNull());
        // The expected count is 1 in both rounds, so it has to start again with each onShow and
        // not add up over the loop.
        EXPECT_EQ(shown, 1);
    }
}

TEST_F(PesquisaGlobal5, DoubleClickConfirmsTheRowAndOutOfRangeResultIsNull)
{
    // The same double click is made with a result position that exists and with one past the last
    // column. The second still confirms and closes the dialog, so the caller gets null without an
    // error.
    for (int resultField : {2, 3}) {
        onShow([&](QDialog&) { clickCell(*dialog().grid, 2, 1, true); });
        const db::Value result = dialog().Open(kBanks, resultField, 2, 3, framework::pgWordSearch,
                                               QStringLiteral("CODIGO_BANCO"));
        if (resultField == 2) {
            EXPECT_EQ(result, db::Value(QStringLiteral("Bradesco")));
        } else {
            EXPECT_TRUE(result.isNull()) << "the statement has two columns";
        }
    }
}

TEST_F(PesquisaGlobal5, LetterCaseAndSearchTextStayFromOneUseToTheNext)
{
    onShow([&](QDialog&) {
        panel().lowerCaseOption->setChecked(true);
        panel().searchEdit->setText(QStringLiteral("ita"));
    });
    dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QString());
    bool lower = false;
    QString text;
    bool textSelected = false;
    onShow([&](QDialog&) {
        lower = panel().lowerCaseOption->isChecked();
        text = panel().searchEdit->text();
        // Comparing the selection with the whole text shows that typing at once would replace the
        // kept word.
        textSelected = panel().searchEdit->selectedText() == text;
    });
    dialog().Open(kBanks, 1, 2, 3, framework::pgWordSearch, QString());

    EXPECT_TRUE(lower);
    EXPECT_EQ(text, QStringLiteral("ita"));
    EXPECT_TRUE(textSelected) << "on show the search box holds its text selected";
}

TEST_F(PesquisaGlobal5, ARejectedStatementReachesTheErrorHandler)
{
    // No callback is registered because the dialog must not get as far as being shown. The error
    // leaves Open as an exception, and the query must be left closed.
    EXPECT_THROW(dialog().Open(QStringLiteral("SELECT NADA FROM NORVA_FIN.NAO_EXISTE"), 1, 2, 3,
                               framework::pgWordSearch, QString()),
                 db::DatabaseError);
    EXPECT_EQ(shown, 0);
    EXPECT_FALSE(query().active());
}

} // namespace
