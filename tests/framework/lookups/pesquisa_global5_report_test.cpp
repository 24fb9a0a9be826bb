// TF_PesquisaGlobal5Report driven offscreen: multi-select with its check
// column and selection buttons, the active/inactive boxes, the automatic
// return of a single row, LimpaParametros on every way out, the grid's
// places and colours.

#include "lookup_fixture.h"

#include "framework/lookups/lookup_row_delegate.h"
#include "framework/lookups/pesquisa_global5_report.h"
#include "framework/lookups/word_search_panel.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace norva;
using framework::TF_PesquisaGlobal5Report;
using framework::TParametrosPesquisa;

namespace {

// SEL first, then the data; banks from 341 on are inactive.
const QString kMarkedBanks = QStringLiteral(
    "SELECT 0 SEL, CODIGO_BANCO, NOME, CASE WHEN CODIGO_BANCO < 300 THEN 1 ELSE 0 END ATIVO "
    "FROM NORVA_FIN.BANCO ORDER BY CODIGO_BANCO");

// Compares field by field. A field added to TParametrosPesquisa must be added here too, or
// LimpaParametros would pass without looking at it.
bool sameParameters(const TParametrosPesquisa& a, const TParametrosPesquisa& b)
{
    return a.Sql == b.Sql && a.ResultField == b.ResultField && a.DefaultField == b.DefaultField
           && a.DefaultOperator == b.DefaultOperator && a.nomeCampoAtivo == b.nomeCampoAtivo && a.Style == b.Style
           && a.utilizaMultiplasSelecao == b.utilizaMultiplasSelecao;
}

// Shortens access to the shared multi-select lookup and reads its query by row. The dialog is one
// object for the whole session, so a test that opens it twice meets what the first use left in its
// controls.
class PesquisaGlobal5Report : public test_support::LookupFixture {
protected:
    TF_PesquisaGlobal5Report& dialog() { return *module::F_PesquisaGlobal5Report; }
    framework::WordSearchPanel& panel() { return *dialog().searchPanel; }
    db::Query& query() { return *dialog().query; }
    ui::DataGrid& grid() { return *dialog().grid; }

    // Sets three fields and leaves the others as they are. Open puts the defaults back when it
    // ends, so this must be called again before each Open.
    void multiSelect(const QString& sql = kMarkedBanks)
    {
        TParametrosPesquisa& p = dialog().parametrosPesquisa;
        p.Sql = sql;
        // Field 1 is CODIGO_BANCO, the first column after SEL. In LimpaParametros, where the
        // statement has no SEL, field 2 is NOME, so the first data column counts as 1 in both
        // modes.
        p.ResultField = 1;
        p.utilizaMultiplasSelecao = true;
    }

    // The bank codes in the present row order. It reads column 1, so it fits only statements that
    // have SEL first and the code second.
    QStringList codes()
    {
        QStringList out;
        for (int row = 0; row < query().recordCount(); ++row)
            out << query().valueAt(row, 1).toString();
        return out;
    }

    // The SEL value of each row in the same order as codes(), "1" for ticked and "0" for not, so
    // the two lists can be matched by position.
    QStringList marks()
    {
        QStringList out;
        for (int row = 0; row < query().recordCount(); ++row)
            out << query().valueAt(row, 0).toString();
        return out;
    }
};

TEST_F(PesquisaGlobal5Report, TickedValuesComeBackInDatasetOrder)
{
    QStringList columns;
    QString selected;
    bool barShown = false;
    bool situationShown = false;
    // Starts as a non-empty text, so that the check for an empty title cannot pass unless the
    // title was really read.
    QString checkTitle = QStringLiteral("?");
    multiSelect();
    onShow([&](QDialog&) {
        for (int i = 0; i < panel().columnList->count(); ++i)
            columns << panel().columnList->itemText(i);
        selected = panel().columnList->currentText();
        barShown = dialog().selectionBar->isVisible();
        situationShown = dialog().situationPanel->isVisible();
        checkTitle = grid().model()->headerData(0, Qt::Horizontal).toString();
        EXPECT_EQ(codes(), (QStringList{"1", "104", "237"})) << "only the active ones at first";
        // The third row is ticked before the first. The result is still 1 and then 237, so it
        // follows the rows and not the order of the clicks.
        clickCell(grid(), 2, 0);
        clickCell(grid(), 0, 0);
        QTest::mouseClick(dialog().okButton, Qt::LeftButton);
    });
    const std::optional<QStringList> result = dialog().Open();

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, (QStringList{"1", "237"}));
    EXPECT_EQ(columns, (QStringList{"CODIGO_BANCO", "NOME"})) << "neither SEL nor the flag is offered";
    EXPECT_EQ(selected, QStringLiteral("NOME"));
    EXPECT_TRUE(barShown);
    EXPECT_TRUE(situationShown);
    EXPECT_TRUE(checkTitle.isEmpty());
}

TEST_F(PesquisaGlobal5Report, NothingTickedGivesAnEmptyList)
{
    multiSelect();
    onShow([&](QDialog&) { QTest::mouseClick(dialog().okButton, Qt::LeftButton); });
    const std::optional<QStringList> result = dialog().Open();
    // A list without entries is still a value: the user confirmed with nothing ticked. Cancelling
    // gives no value at all, and callers can tell the two apart.
    ASSERT_TRUE(result.has_value());
    EXPECT_TRUE(result->isEmpty());
}

TEST_F(PesquisaGlobal5Report, ASingleRowReturnsAtOnceTickedOrNot)
{
    multiSelect(QStringLiteral("SELECT 0 SEL, CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO WHERE CODIGO_BANCO = 237"));
    // This action must never run. The statement finds one row, so Open returns before any window
    // is shown, although SEL is 0 in that row.
    onShow([&](QDialog&) { ADD_FAILURE() << "the dialog was shown"; });
    const std::optional<QStringList> result = dialog().Open();

    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(*result, QStringList{"237"});
    EXPECT_EQ(shown, 0);
}

TEST_F(PesquisaGlobal5Report, BothSituationsUntickedRefuseToSearch)
{
    QStringList afterRefusal;
    QStringList inactiveOnly;
    QString inactiveLine;
    QStringList both;
    multiSelect();
    onShow([&](QDialog&) {
        // The dialog opens with active ticked and inactive not, so this click leaves both boxes
        // empty. The search is refused with a message and the rows stay.
        QTest::mouseClick(dialog().activeBox, Qt::LeftButton);
        afterRefusal = codes();
        // With only inactive ticked the filter asks for flag 0, which gives 341 and 748. The next
        // click ticks active as well, and all five banks come back.
        QTest::mouseClick(dialog().inactiveBox, Qt::LeftButton);
        inactiveOnly = codes();
        inactiveLine = query().sql().lines().last();
        QTest::mouseClick(dialog().activeBox, Qt::LeftButton);
        both = codes();
    });
    dialog().Open();

    // Exactly one message for three clicks: only the state with both boxes empty is refused.
    ASSERT_EQ(prompts.shown.size(), 1u);
    EXPECT_EQ(prompts.shown[0].text, QStringLiteral("Informe uma das situações, \"Ativo\" ou \"Inativo\" !"));
    EXPECT_EQ(prompts.shown[0].icon, ui::MessageIcon::Information);
    EXPECT_EQ(afterRefusal, (QStringList{"1", "104", "237"})) << "the list stays as it was";
    EXPECT_EQ(inactiveOnly, (QStringList{"341", "748"}));
    EXPECT_EQ(inactiveLine, QStringLiteral(" AND \"ATIVO\" = 0 "));
    EXPECT_EQ(both, (QStringList{"1", "104", "237", "341", "748"}));
}

// Where a user may leave the focus besides the list and the search box.
struct ChoiceCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits or underscores.
    const char* name;
    // A function and not a widget, because the table is filled before the module has started and
    // no dialog exists yet. The test calls it once the dialog is shown.
    QWidget* (*choice)(TF_PesquisaGlobal5Report&);
};

// The return type is spelled out in each entry because the members point to different widget
// classes. A lambda without captures then converts to the plain function pointer of ChoiceCase.
const ChoiceCase kChoices[] = {
    {"ColumnList", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.searchPanel->columnList; }},
    {"OperatorList", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.searchPanel->operatorList; }},
    {"UpperCase", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.searchPanel->upperCaseOption; }},
    {"LowerCase", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.searchPanel->lowerCaseOption; }},
    {"Identical", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.searchPanel->identicalOption; }},
    {"Ativos", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.activeBox; }},
    {"Inativos", [](TF_PesquisaGlobal5Report& d) -> QWidget* { return d.inactiveBox; }},
};

// Joins the dialog helpers with the parameter. Each entry of kChoices runs as a test of its own on
// a freshly started module.
class EnterOnAReportChoice : public PesquisaGlobal5Report, public ::testing::WithParamInterface<ChoiceCase> {};

// Enter there confirms with the rows ticked so far; it neither searches
// (which would untick them) nor changes the box it stands on.
TEST_P(EnterOnAReportChoice, ConfirmsWithTheTickedRows)
{
    QString before;
    QString after;
    // The starting values of visible and the two box flags are the opposite of what is expected,
    // so the test fails if the action never runs.
    bool visible = true;
    bool active = false;
    bool inactive = true;
    multiSelect();
    onShow([&](QDialog& window) {
        clickCell(grid(), 1, 0); // 104
        QWidget* choice = GetParam().choice(dialog());
        // The control gets the focus first, as it would from a user, so that Enter is handled with
        // the focus standing on it.
        choice->setFocus();
        before = query().sql().text();
        QTest::keyClick(choice, Qt::Key_Return);
        after = query().sql().text();
        visible = window.isVisible();
        active = dialog().activeBox->isChecked();
        inactive = dialog().inactiveBox->isChecked();
    });
    const std::optional<QStringList> result = dialog().Open();

    EXPECT_FALSE(visible);
    EXPECT_EQ(after, before) << "no search ran";
    EXPECT_TRUE(active);
    EXPECT_FALSE(inactive);
    // Comparing the optional itself also covers a cancelled dialog, since an empty optional equals
    // no list. The tick on 104 would be lost if Enter had searched.
    EXPECT_EQ(result, QStringList{"104"});
}

INSTANTIATE_TEST_SUITE_P(EveryChoice, EnterOnAReportChoice, ::testing::ValuesIn(kChoices),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal5Report, LocalizarIsEnabledOnlyWhileTheSearchBoxHoldsText)
{
    std::vector<bool> enabled;
    multiSelect();
    onShow([&](QDialog&) {
        QPushButton* button = panel().searchButton;
        enabled.push_back(button->isEnabled());
        QTest::keyClicks(panel().searchEdit, QStringLiteral("c"));
        enabled.push_back(button->isEnabled());
        QTest::keyClick(panel().searchEdit, Qt::Key_Backspace);
        enabled.push_back(button->isEnabled());
        // The letter is typed but not searched for, so it is still in the box when the dialog
        // closes. The second Open must find it there and start with the button enabled.
        QTest::keyClicks(panel().searchEdit, QStringLiteral("a"));
    });
    dialog().Open();
    // The first Open has reset the parameters, so the statement has to be given again.
    multiSelect();
    onShow([&](QDialog&) { enabled.push_back(panel().searchButton->isEnabled()); });
    dialog().Open();

    EXPECT_EQ(enabled, (std::vector<bool>{false, true, false, true})) << "empty, typed, erased; kept for the next use";
}

// Ticking or unticking a box searches, and a search that finds one row
// closes the dialog with that row, ticked or not; the marks of the rows
// that were there before do not count.
TEST_F(PesquisaGlobal5Report, ABoxThatLeavesOneRowClosesTheDialogWithIt)
{
    QStringList bothBoxes;
    bool visible = true;
    // Only 748 is inactive.
    multiSelect(QStringLiteral("SELECT 0 SEL, CODIGO_BANCO, NOME, CASE WHEN CODIGO_BANCO < 700 THEN 1 ELSE 0 END ATIVO "
                               "FROM NORVA_FIN.BANCO ORDER BY CODIGO_BANCO"));
    onShow([&](QDialog& window) {
        clickCell(grid(), 0, 0); // 1
        // Adding the inactive rows is a search too, but it finds five rows, so the dialog stays
        // open for the next steps.
        QTest::mouseClick(dialog().inactiveBox, Qt::LeftButton);
        bothBoxes = codes();
        clickCell(grid(), 1, 0); // 104
        // Unticking active leaves only 748. The dialog closes during this click, and the result is
        // neither 1 nor 104, although both were ticked along the way.
        QTest::mouseClick(dialog().activeBox, Qt::LeftButton);
        visible = window.isVisible();
    });
    const std::optional<QStringList> result = dialog().Open();

    EXPECT_EQ(bothBoxes, (QStringList{"1", "104", "237", "341", "748"}));
    EXPECT_FALSE(visible);
    EXPECT_EQ(result, QStringList{"748"});
}

TEST_F(PesquisaGlobal5Report, ASearchThatFindsOneRowClosesTheDialogWithIt)
{
    bool visible = true;
    multiSelect();
    onShow([&](QDialog& window) {
        clickCell(grid(), 0, 0); // 1
        panel().searchEdit->setFocus();
        QTest::keyClicks(panel().searchEdit, QStringLiteral("brad"));
        // The text matches 237 alone, so this key both searches and ends the dialog. The tick on
        // bank 1 plays no part in the result. TF_PesquisaGlobal2 differs here: it keeps its window
        // open on a single hit.
        QTest::keyClick(panel().searchEdit, Qt::Key_Return);
        visible = window.isVisible();
    });
    const std::optional<QStringList> result = dialog().Open();

    EXPECT_FALSE(visible);
    EXPECT_EQ(result, QStringList{"237"});
}

TEST_F(PesquisaGlobal5Report, SelectionButtonsKeepTheCurrentRow)
{
    std::vector<QStringList> steps;
    std::vector<int> currents;
    multiSelect();
    onShow([&](QDialog&) {
        // A click outside the check column makes the row current without ticking it. Row 1 is
        // therefore current when all rows are marked, and recNo() must still be 1 afterwards.
        clickCell(grid(), 1, 1);
        QTest::mouseClick(dialog().selectAllButton, Qt::LeftButton);
        steps.push_back(marks());
        currents.push_back(query().recNo());
        QTest::mouseClick(dialog().clearAllButton, Qt::LeftButton);
        steps.push_back(marks());
        // Ticks bank 1 so that the inversion has a mixed state to work on: 1, 0, 0 becomes 0, 1,
        // 1. The click after it makes row 1 current again.
        clickCell(grid(), 0, 0);
        clickCell(grid(), 1, 1);
        QTest::mouseClick(dialog().invertButton, Qt::LeftButton);
        steps.push_back(marks());
        currents.push_back(query().recNo());
        QTest::mouseClick(dialog().okButton, Qt::LeftButton);
    });
    const std::optional<QStringList> result = dialog().Open();

    EXPECT_EQ(steps, (std::vector<QStringList>{{"1", "1", "1"}, {"0", "0", "0"}, {"0", "1", "1"}}));
    EXPECT_EQ(currents, (std::vector<int>{1, 1}));
    EXPECT_EQ(result, (QStringList{"104", "237"}));
}

TEST_F(PesquisaGlobal5Report, DoubleClickTicksTheRowAndConfirms)
{
    multiSelect();
    onShow([&](QDialog&) {
        clickCell(grid(), 0, 0);
        // Column 2 is the name and not the check column, so the tick on 237 comes from the double
        // click itself. The earlier tick on bank 1 is kept.
        clickCell(grid(), 2, 2, true);
    });
    EXPECT_EQ(dialog().Open(), (QStringList{"1", "237"}));
}

TEST_F(PesquisaGlobal5Report, MarksLiveOnlyInTheCacheAndEverySearchStartsAgain)
{
    QStringList afterSearch;
    multiSelect();
    onShow([&](QDialog&) {
        clickCell(grid(), 0, 0);
        panel().searchEdit->setFocus();
        // The text has to leave more than one row. With a single hit the dialog would close before
        // the marks could be read.
        panel().searchEdit->setText(QStringLiteral("b"));
        QTest::keyClick(panel().searchEdit, Qt::Key_Return);
        afterSearch = marks();
    });
    dialog().Open();

    // The statement selects a literal 0 as SEL, so running it again brings every row back
    // unticked. The tick on bank 1 is gone, although that row is found again.
    EXPECT_EQ(afterSearch, (QStringList{"0", "0"})) << "Banco do Brasil and Bradesco, unticked again";
    EXPECT_EQ(session.host.count(QStringLiteral("select count(*) from norva_fin.banco")), 5);
}

TEST_F(PesquisaGlobal5Report, TitleClicksSortAndKeepTheMarks)
{
    QStringList ascending;
    QStringList ascendingMarks;
    QStringList descending;
    multiSelect();
    onShow([&](QDialog&) {
        // The mark must travel with its row: 237 stands at index 2 now and at index 1 once sorted
        // by name, where the marks read 0, 1, 0.
        clickCell(grid(), 2, 0); // 237 Bradesco
        clickTitle(grid(), 2);   // NOME
        ascending = codes();
        ascendingMarks = marks();
        // The second click on the same title turns the order round. In TF_PesquisaGlobal2 it would
        // sort upwards again.
        clickTitle(grid(), 2);
        descending = codes();
        QTest::mouseClick(dialog().okButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog().Open(), QStringList{"237"});
    EXPECT_EQ(ascending, (QStringList{"1", "237", "104"}));
    EXPECT_EQ(ascendingMarks, (QStringList{"0", "1", "0"}));
    EXPECT_EQ(descending, (QStringList{"104", "237", "1"}));
}

// One way out of the dialog. confirm chooses the button to press and list tells whether Open
// should return a value. They are separate because a failing statement gives no list even where
// confirm is set.
struct ExitCase {
    const char* name;
    const char* sql;
    bool confirm;
    bool list;
};

// Runs the same checks for each ExitCase, so that no way out can leave parameters behind for the
// next user of the shared dialog.
class LimpaParametros : public PesquisaGlobal5Report, public ::testing::WithParamInterface<ExitCase> {};

TEST_P(LimpaParametros, PutsTheDefaultsBackOnEveryWayOut)
{
    const ExitCase& c = GetParam();
    TParametrosPesquisa& p = dialog().parametrosPesquisa;
    p.Sql = QString::fromUtf8(c.sql);
    p.ResultField = 2;
    p.DefaultField = 1;
    p.DefaultOperator = 1;
    p.Style = framework::pgSingle;
    onShow([&](QDialog&) {
        QTest::mouseClick(c.confirm ? dialog().okButton : dialog().cancelButton, Qt::LeftButton);
    });
    const std::optional<QStringList> result = dialog().Open();

    EXPECT_EQ(result.has_value(), c.list);
    if (c.list) {
        // Nothing is selected by the test, so OK returns the row that is current on opening, the
        // first one. ResultField 2 makes it the name and not the code.
        EXPECT_EQ(*result, QStringList{"Banco do Brasil"});
    }
    EXPECT_TRUE(sameParameters(dialog().parametrosPesquisa, TParametrosPesquisa()));
    EXPECT_TRUE(prompts.shown.empty()) << "a failing Sql shows nothing";
    // The fixture records the error window here even while an action is waiting, so an empty list
    // shows that the failing statement did not raise it.
    EXPECT_TRUE(nested.empty());
    // The query must be closed as well, whichever way the dialog was left.
    EXPECT_FALSE(query().active());
}

INSTANTIATE_TEST_SUITE_P(
    Exits, LimpaParametros,
    ::testing::Values(ExitCase{"Confirm", "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO ORDER BY 1", true, true},
                      ExitCase{"Cancel", "SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO ORDER BY 1", false, false},
                      ExitCase{"FailingSql", "SELECT NADA FROM NORVA_FIN.NAO_EXISTE", true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Twelve columns in single-select mode: the first nine take the places, the
// rest are simply not shown.
TEST_F(PesquisaGlobal5Report, MoreColumnsThanPlacesShowTheFirstOnes)
{
    std::vector<QString> fields;
    std::vector<bool> visible;
    QStringList searchable;
    TParametrosPesquisa& p = dialog().parametrosPesquisa;
    p.Sql = QStringLiteral("SELECT CODIGO_TIPO_BAIXA, DESCRICAO, TIPO, IMPRIME_CHEQUE_AVULSO, "
                           "UTILIZA_PERMISSAO_USUARIO, UTILIZA_RESTRICAO_CONTA, PERMITE_ALTERAR_CONTA, "
                           "PERMITE_ALTERAR_HISTORICO, PAGAR, RECEBER, CALCULAR_JURO, DEPOSITO_CHEQUE "
                           "FROM NORVA_FIN.TIPO_BAIXA");
    onShow([&](QDialog&) {
        // The grid has eleven columns however many fields the statement returns: the check column
        // at 0, the nine data places at 1 to 9, and one more at 10 that stays hidden here.
        for (int column = 0; column < grid().columnCount(); ++column) {
            fields.push_back(grid().column(column).fieldName);
            visible.push_back(!grid().isColumnHidden(column));
        }
        for (int i = 0; i < panel().columnList->count(); ++i)
            searchable << panel().columnList->itemText(i);
    });
    dialog().Open();

    // Stops the test if the count differs, because the checks below index up to 10.
    ASSERT_EQ(fields.size(), 11u);
    EXPECT_FALSE(visible[0]) << "no check column in single-select mode";
    EXPECT_EQ(fields[1], QStringLiteral("CODIGO_TIPO_BAIXA"));
    // PAGAR is the ninth field selected, so it takes the last data place. RECEBER and the two
    // after it get none.
    EXPECT_EQ(fields[9], QStringLiteral("PAGAR"));
    for (int column = 1; column <= 9; ++column)
        EXPECT_TRUE(visible[static_cast<size_t>(column)]) << column;
    EXPECT_FALSE(visible[10]);
    // The column list is not bound to the places in the grid: all twelve fields can be searched,
    // also the three that are not shown.
    EXPECT_EQ(searchable.size(), 12);
    EXPECT_TRUE(prompts.shown.empty());
    EXPECT_TRUE(nested.empty());
}

// The flag column takes no data place, wherever it stands in the statement.
TEST_F(PesquisaGlobal5Report, TheFlagColumnIsNeverShownAndInactiveRowsAreRed)
{
    std::vector<QString> shownFields;
    std::vector<QColor> colours;
    QRgb selectedPixel = 0;
    TParametrosPesquisa& p = dialog().parametrosPesquisa;
    p.Sql = QStringLiteral("SELECT CODIGO_BANCO, CASE WHEN CODIGO_BANCO < 300 THEN 1 ELSE 0 END SITUACAO_ATIVO, NOME "
                           "FROM NORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
    // The flag has another name here and must be given. The statements of the multi-select tests
    // call it ATIVO and get their boxes without setting this field.
    p.nomeCampoAtivo = QStringLiteral("SITUACAO_ATIVO");
    p.DefaultField = 2;
    onShow([&](QDialog&) {
        for (int column = 0; column < grid().columnCount(); ++column) {
            if (!grid().isColumnHidden(column))
                shownFields.push_back(grid().column(column).fieldName);
        }
        // Brings in 341 and 748. Without them there would be no inactive row to colour, nor a row
        // 3 to click.
        QTest::mouseClick(dialog().inactiveBox, Qt::LeftButton);
        auto* delegate = qobject_cast<framework::LookupRowDelegate*>(grid().itemDelegate());
        for (int row = 0; row < grid().model()->rowCount(); ++row)
            colours.push_back(delegate->textColour(grid().model()->index(row, 1)));
        // Row 3 is 341, an inactive one, so the selected background is checked on a row whose text
        // is red when not selected.
        clickCell(grid(), 3, 1);
        const QRect cell = grid().visualRect(grid().model()->index(3, 2));
        // Takes a point 8 pixels inside the right edge of the name cell at mid height, so that it
        // falls on background and not on letters. visualRect gives viewport coordinates, so the
        // viewport is what must be grabbed, and they match image pixels at a device pixel ratio of
        // 1.
        selectedPixel = grid().viewport()->grab().toImage().pixel(cell.right() - 8, cell.center().y());
    });
    dialog().Open();

    EXPECT_EQ(shownFields, (std::vector<QString>{"CODIGO_BANCO", "NOME"}));
    EXPECT_EQ(colours, (std::vector<QColor>{Qt::black, Qt::black, Qt::black, Qt::red, Qt::red}));
    EXPECT_EQ(QColor(selectedPixel), framework::LookupRowDelegate::selectedBackground());
}

TEST_F(PesquisaGlobal5Report, WithoutAFlagColumnThereIsNoPanelAndNoRed)
{
    // Starts as true, so the check for a hidden panel cannot pass unless the action has run.
    bool situationShown = true;
    QColor colour;
    dialog().parametrosPesquisa.Sql = QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO");
    onShow([&](QDialog&) {
        situationShown = dialog().situationPanel->isVisible();
        auto* delegate = qobject_cast<framework::LookupRowDelegate*>(grid().itemDelegate());
        // Reads the fifth row. The statement has no ORDER BY, so which bank stands there is not
        // fixed, and it does not matter: without a flag no row counts as inactive.
        colour = delegate->textColour(grid().model()->index(4, 1));
    });
    dialog().Open();
    EXPECT_FALSE(situationShown);
    EXPECT_EQ(colour, QColor(Qt::black));
}

} // namespace
