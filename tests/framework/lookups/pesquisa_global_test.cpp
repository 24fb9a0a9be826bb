// TF_PesquisaGlobal driven offscreen: the :WordSearch parameter by search
// mode, the keys that work only from the list, GetResults, and the title
// click that alternates ascending and descending.

#include "lookup_fixture.h"

#include "framework/lookups/ordena_grid_por_titulo.h"
#include "framework/lookups/pesquisa_global.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

using namespace norva;
using framework::TF_PesquisaGlobal;

namespace {

class PesquisaGlobal : public test_support::LookupFixture {
protected:
    TF_PesquisaGlobal& dialog() { return *module::F_PesquisaGlobal; }
    db::Query& query() { return *dialog().Query; }

    // The caller's side: its statement, the column returned, the search.
    void prepare(const QString& sql, int resultField, bool wordSearch)
    {
        // The query is closed before its text is replaced, so no rows of the previous statement
        // remain open beside the new one.
        query().close();
        query().sql().clear();
        query().sql().setText(sql);
        dialog().ResultField = resultField;
        dialog().WordSearch = wordSearch;
    }

    // Only the column is put in capitals by the statement; the pattern has to arrive in capitals
    // already, or nothing would match. Accents are not removed here, unlike in TF_PesquisaGlobal5.
    static inline const QString kBanks = QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO\r\n"
                                                        "WHERE UPPER(NOME) LIKE :WordSearch\r\n"
                                                        "ORDER BY CODIGO_BANCO");
};

struct ModeCase {
    const char* name;
    const char* option;
    const char* typed;
    const char* pattern;
    int rows;
};

class SearchModes : public PesquisaGlobal, public ::testing::WithParamInterface<ModeCase> {};

// The pattern is read twice. On show it is "%%", so the list opens with every named bank, and
// after Enter it holds the typed text with the percent signs of the chosen mode.
TEST_P(SearchModes, FillWordSearchFromTheCapitalisedTrimmedText)
{
    const ModeCase& c = GetParam();
    QString onShowPattern;
    QString pattern;
    int rows = -1;
    QWidget* focus = nullptr;
    prepare(kBanks, 2, true);
    onShow([&](QDialog& window) {
        onShowPattern = query().paramByName(QStringLiteral("WordSearch")).asString();
        dialog().findChild<QRadioButton*>(QLatin1String(c.option))->setChecked(true);
        dialog().searchEdit->setText(QString::fromUtf8(c.typed));
        QTest::keyClick(dialog().searchEdit, Qt::Key_Return);
        pattern = query().paramByName(QStringLiteral("WordSearch")).asString();
        rows = query().recordCount();
        focus = window.focusWidget();
    });
    dialog().Open();

    EXPECT_EQ(onShowPattern, QStringLiteral("%%"));
    EXPECT_EQ(pattern, QString::fromUtf8(c.pattern));
    // The Start case finds Bradesco alone, and the dialog still stays open with the focus on the
    // list.
    EXPECT_EQ(rows, c.rows) << "no automatic pick";
    EXPECT_EQ(focus, dialog().grid);
}

// The text is trimmed and put in capitals before the percent signs go on. " banco " becomes
// %BANCO% and finds Banco do Brasil and Itaú Unibanco; "o " becomes %O and finds Bradesco and Itaú
// Unibanco. Without the trim the last pattern would end in a blank and miss both.
INSTANTIATE_TEST_SUITE_P(Modes, SearchModes,
                         ::testing::Values(ModeCase{"Contents", "containsOption", " banco ", "%BANCO%", 2},
                                           ModeCase{"Start", "startsOption", "brad", "BRAD%", 1},
                                           ModeCase{"End", "endsOption", "o ", "%O", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PesquisaGlobal, ConfirmKeepsEveryColumnForGetResults)
{
    // Relies on a dialog that has confirmed nothing yet, so this check has to stay ahead of the
    // first Open.
    EXPECT_TRUE(dialog().GetResults(1).isNull()) << "before any pick";
    prepare(kBanks, 2, true);
    onShow([&](QDialog&) {
        clickCell(*dialog().grid, 2, 0);
        QTest::mouseClick(dialog().okButton, Qt::LeftButton);
    });
    EXPECT_EQ(dialog().Open(), db::Value(QStringLiteral("Bradesco")));
    // GetResults counts columns from one and answers from the kept row, not from the query, which
    // is closed by now. Position 0 and position 3 fall outside the two columns and give null.
    EXPECT_EQ(dialog().GetResults(1), db::Value(237));
    EXPECT_EQ(dialog().GetResults(2), db::Value(QStringLiteral("Bradesco")));
    EXPECT_TRUE(dialog().GetResults(0).isNull());
    EXPECT_TRUE(dialog().GetResults(3).isNull());
    EXPECT_FALSE(query().active());

    // A cancel keeps the previous pick.
    prepare(kBanks, 1, true);
    onShow([&](QDialog&) { QTest::mouseClick(dialog().cancelButton, Qt::LeftButton); });
    EXPECT_TRUE(dialog().Open().isNull());
    // Open gave null for the cancelled use while GetResults still gives 237. A caller has to look
    // at what Open returned before it reads the other columns.
    EXPECT_EQ(dialog().GetResults(1), db::Value(237));
}

// F3 searches from the list only; Esc cancels from the list and from the
// search box, and from nowhere else.
TEST_F(PesquisaGlobal, F3WorksFromTheListEscapeFromTheListAndTheSearchBox)
{
    bool visibleAfterEscapeOnAnOption = false;
    QString patternAfterF3;
    int rowsAfterF3 = -1;
    prepare(kBanks, 1, true);
    onShow([&](QDialog& window) {
        dialog().searchEdit->setText(QStringLiteral("ita"));
        // The box already holds "ita", so a search from here would change the pattern to %ITA%. It
        // stays at "%%", the value set on show.
        QTest::keyClick(dialog().searchEdit, Qt::Key_F3);
        patternAfterF3 = query().paramByName(QStringLiteral("WordSearch")).asString();
        dialog().containsOption->setFocus();
        // The key goes to a search mode button, and the window must still be there afterwards for
        // the steps on the list to mean anything.
        QTest::keyClick(dialog().containsOption, Qt::Key_Escape);
        visibleAfterEscapeOnAnOption = window.isVisible();
        dialog().grid->setFocus();
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        rowsAfterF3 = query().recordCount();
        QTest::keyClick(dialog().grid, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible());
    });
    EXPECT_TRUE(dialog().Open().isNull());
    EXPECT_TRUE(visibleAfterEscapeOnAnOption);
    EXPECT_EQ(patternAfterF3, QStringLiteral("%%")) << "F3 outside the list did not search";
    EXPECT_EQ(rowsAfterF3, 1) << "%ITA%: Itaú Unibanco";

    // Opens again without prepare: the statement, the result column and the word search flag are
    // still those of the first use.
    onShow([&](QDialog& window) {
        dialog().searchEdit->setFocus();
        QTest::keyClick(dialog().searchEdit, Qt::Key_Escape);
        EXPECT_FALSE(window.isVisible()) << "Esc in the search box closes the lookup";
    });
    EXPECT_TRUE(dialog().Open().isNull());
}

TEST_F(PesquisaGlobal, WithoutWordSearchThePanelIsHiddenAndTheSearchBoxEmptied)
{
    bool panelShown = true;
    QString text = QStringLiteral("?");
    prepare(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO ORDER BY 1"), 1, false);
    // Old text is placed in the box before Open, so the empty text read later shows that opening
    // cleared it.
    dialog().searchEdit->setText(QStringLiteral("velho"));
    onShow([&](QDialog&) {
        panelShown = dialog().searchPanel->isVisible();
        text = dialog().searchEdit->text();
        // The last argument makes it a double click, which confirms. Row 1 counts from zero, and
        // with ORDER BY 1 sorting by code it is bank 104.
        clickCell(*dialog().grid, 1, 1, true);
    });
    EXPECT_EQ(dialog().Open(), db::Value(104));
    EXPECT_FALSE(panelShown);
    EXPECT_TRUE(text.isEmpty());
}

TEST_F(PesquisaGlobal, AStatementWithoutTheParameterFailsThroughTheErrorWindow)
{
    // Word search is asked for, but the statement has no :WordSearch to fill. The failure is
    // handled inside and shown in the F_Erro window, so Open returns normally, whereas
    // TF_PesquisaGlobal5 lets a rejected statement's error out of Open.
    prepare(QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO"), 1, true);
    onShow([&](QDialog&) {});
    dialog().Open();
    EXPECT_EQ(nested, std::vector<QString>{"F_Erro"});
}

// The order line names its direction, so the clicks alternate.
TEST_F(PesquisaGlobal, TitleClicksAlternateAscendingAndDescending)
{
    std::vector<QString> texts;
    std::vector<QString> firsts;
    prepare(kBanks, 1, true);
    onShow([&](QDialog&) {
        dialog().searchEdit->setText(QStringLiteral("a"));
        QTest::keyClick(dialog().searchEdit, Qt::Key_Return);
        for (int click = 0; click < 3; ++click) {
            clickTitle(*dialog().grid, 1);
            texts.push_back(query().sql().text());
            firsts.push_back(query().valueAt(0, 1).toString());
        }
        // The clicks rewrite the whole statement text, which could lose the parameter's value. The
        // pattern of the last search must survive, or the sorted list would show other rows than
        // before the click.
        EXPECT_EQ(query().paramByName(QStringLiteral("WordSearch")).asString(), QStringLiteral("%A%"))
            << "the parameter keeps its value";
    });
    dialog().Open();

    // The blank before "where" stays in the text before it at every click.
    auto expected = [](int blanks, const char* direction) {
        return QStringLiteral("SELECT CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO\r\n") + QString(blanks, u' ')
               + QStringLiteral("where UPPER(NOME) LIKE :WordSearch order by \"NOME\"") + QLatin1String(direction)
               + QStringLiteral("\r\n");
    };
    // Stops the test if a click was not recorded, because the next lines index the list directly.
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[0], expected(1, " ASC /* ORDER ASC */"));
    EXPECT_EQ(texts[1], expected(2, " DESC /* ORDER DESC */"));
    EXPECT_EQ(texts[2], expected(3, " ASC /* ORDER ASC */"));
    // Among the names with an A, Banco do Brasil comes first going up and Itaú Unibanco going
    // down, so the rows prove the direction and not only the text.
    EXPECT_EQ(firsts, (std::vector<QString>{"Banco do Brasil", "Itaú Unibanco", "Banco do Brasil"}));
}

TEST_F(PesquisaGlobal, ARejectedOrderPutsTheStatementBackWithErroNoFiltro)
{
    // The "where" inside the literal splits the statement in the wrong place.
    const QString sql = QStringLiteral("SELECT CODIGO_BANCO, NOME, 'somewhere' LUGAR FROM NORVA_FIN.BANCO "
                                       "WHERE :WordSearch IS NOT NULL");
    QString after;
    int rows = -1;
    prepare(sql, 1, true);
    onShow([&](QDialog&) {
        clickTitle(*dialog().grid, 1);
        after = query().sql().text();
        // The count is taken only from an open query. The -1 would mean that the old statement was
        // put back but not opened.
        rows = query().active() ? query().recordCount() : -1;
    });
    dialog().Open();

    EXPECT_EQ(prompts.messages(), QStringList{"Erro no filtro!"});
    EXPECT_EQ(prompts.shown.at(0).icon, ui::MessageIcon::Error);
    // The text of the query ends every line with a line break, so the restored statement has one
    // more than the literal given to prepare.
    EXPECT_EQ(after, sql + QStringLiteral("\r\n"));
    // The condition is true only while the parameter has a value. Five rows therefore show that
    // the pattern was put back along with the statement; a null parameter would give none.
    EXPECT_EQ(rows, 5) << "opened again on the old statement";
    EXPECT_TRUE(nested.empty()) << "ended silently";
}

struct SplitCase {
    const char* name;
    const char* statement;
    const char* field;
    const char* expected;
};

// orderedByTitle works on strings alone, so this suite needs neither the dialog nor the database.
class TitleOrderText : public ::testing::TestWithParam<SplitCase> {};

// How the statement is cut and put together again, including the column
// already being the order and a quotation mark inside the name.
TEST_P(TitleOrderText, CutsAtWhereAndOrderBy)
{
    EXPECT_EQ(framework::orderedByTitle(QString::fromUtf8(GetParam().statement), QString::fromUtf8(GetParam().field)),
              QString::fromUtf8(GetParam().expected));
}

// The text before the cut keeps its line break, and the new parts start with a blank and small
// letters. In WhereOnly the blanks around the condition are trimmed, so "WHERE  A = 1 " returns as
// "where A = 1". In AlreadyThatColumn the order is just the quoted name with no direction, and it
// is dropped with no new order written. An order that carries a direction marker alternates
// instead, as the title click test shows.
INSTANTIATE_TEST_SUITE_P(
    Statements, TitleOrderText,
    ::testing::Values(
        SplitCase{"NeitherWhereNorOrder", "SELECT * FROM T\r\n", "NOME",
                  "SELECT * FROM T\r\n order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{"OrderOnly", "SELECT * FROM T\r\nORDER BY CODIGO\r\n", "NOME",
                  "SELECT * FROM T\r\n order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{"WhereOnly", "SELECT * FROM T\r\nWHERE  A = 1 \r\n", "NOME",
                  "SELECT * FROM T\r\n where A = 1 order by \"NOME\" ASC /* ORDER ASC */"},
        SplitCase{"AlreadyThatColumn", "SELECT * FROM T WHERE A = 1 ORDER BY \"NOME\"\r\n", "NOME",
                  "SELECT * FROM T  where A = 1"},
        SplitCase{"QuoteInName", "SELECT * FROM T\r\n", "A\"B",
                  "SELECT * FROM T\r\n order by \"A\"\"B\" ASC /* ORDER ASC */"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
