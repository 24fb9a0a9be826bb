// TF_PesquisaGlobal2 driven offscreen: its operator list, no automatic pick,
// Enter in the search area, and title clicks that always sort ascending.

#include "lookup_fixture.h"

#include "framework/lookups/pesquisa_global2.h"
#include "framework/lookups/word_search_panel.h"
#include "platform/db/query.h"
#include "platform/ui/grid/data_grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace norva;
using framework::TF_PesquisaGlobal2;

namespace {

// The accessors follow the module reference afresh on each call, so they are valid only while the
// session of the base fixture is running.
class PesquisaGlobal2 : public test_support::LookupFixture {
protected:
    TF_PesquisaGlobal2& dialog() { return *module::F_PesquisaGlobal2; }
    framework::WordSearchPanel& panel() { return *dialog().searchPanel; }
    db::Query& query() { return *dialog().query; }

    static inline const QString kBanks =
        QStringLiteral("SELECT ROWID, CODIGO_BANCO, NOME FROM NORVA_FIN.BANCO ORDER BY CODIGO_BANCO");
};

TEST_F(PesquisaGlobal2, OffersEveryColumnAndStartsItsOperatorsWithContendo)
{
    QStringList columns;
    QString op;
    bool rowIdShown = false;
    bool buttonEnabled = false;
    QWidget* focus = nullptr;
    // The action runs inside Open, while the window is up. It copies what it sees into locals, and
    // the checks follow once Open has returned.
    onShow([&](QDialog& window) {
        for (int i = 0; i < panel().columnList->count(); ++i)
            columns << panel().columnList->itemText(i);
        op = panel().operatorList->currentText();
        rowIdShown = !dialog().grid->isColumnHidden(0);
        buttonEnabled = panel().searchButton->isEnabled();
        focus = window.focusWidget();
    });
    dialog().Open(kBanks, 2, 3, 1, framework::pgWordSearch);

    EXPECT_EQ(columns, (QStringList{"ROWID", "CODIGO_BANCO", "NOME"}));
    EXPECT_EQ(op, QStringLiteral("Contendo"));
    EXPECT_TRUE(rowIdShown);
    EXPECT_TRUE(buttonEnabled) << "\"&Pesquisar\" is enabled with an empty search box";
    EXPECT_EQ(panel().searchButton->text(), QStringLiteral("&Pesquisar"));
    EXPECT_EQ(focus, panel().searchEdit);
}

TEST_F(PesquisaGlobal2, OneRowFoundIsNotPickedAndEnterMovesToTheList)
{
    bool visible = false;
    int rows = -1;
    QWidget* focus = nullptr;
    onShow([&](QDialog& window) {
        // Only the name of bank 237 contains this text. The capitals differ, so the match also
        // shows that case is ignored.
        panel().searchEdit->setText(QStringLiteral("brad"));
        QTest::keyClick(panel().searchEdit, Qt::Key_Return);
        // These three are read between the two Enter keys: the search has run and found its single
        // row, yet the window must still be open with the focus moved to the grid.
        visible = window.isVisible();
        rows = query().recordCount();
        focus = window.focusWidget();
        // This second Enter, now on the grid, is what confirms the row and makes Open return 237.
        QTest::keyClick(dialog().grid, Qt::Key_Return);
    });
    const db::Value result = dialog().Open(kBanks, 2, 3, 1, framework::pgWordSearch);

    EXPECT_EQ(rows, 1);
    EXPECT_TRUE(visible);
    EXPECT_EQ(focus, dialog().grid);
    EXPECT_EQ(result, db::Value(237));
}

TEST_F(PesquisaGlobal2, EveryTitleClickSortsAscending)
{
    std::vector<QStringList> tails;
    std::vector<QString> seconds;
    onShow([&](QDialog&) {
        for (int click = 0; click < 3; ++click) {
            test_support::LookupFixture::clickTitle(*dialog().grid, 2);
            // mid(3) drops the first three lines of the statement and keeps the rest, from the
            // WHERE marker on. A descending click would show up in the last of them.
            tails.push_back(query().sql().lines().mid(3));
            // The second row tells the directions apart. Of the five banks, 237 comes second by
            // name going up and would come fourth going down.
            seconds.push_back(query().valueAt(1, 2).toString());
        }
    });
    dialog().Open(kBanks, 2, 3, 1, framework::pgWordSearch);

    ASSERT_EQ(tails.size(), 3u);
    for (size_t click = 0; click < tails.size(); ++click) {
        EXPECT_EQ(tails[click], (QStringList{"/* Clausula WHERE */", "/* Clausula ORDER BY */", "ORDER BY \"NOME\""}))
            << "click " << click + 1;
        EXPECT_EQ(seconds[click], QStringLiteral("Bradesco")) << "click " << click + 1;
    }
}

TEST_F(PesquisaGlobal2, F3SearchesAndEscapeCancels)
{
    int rows = -1;
    onShow([&](QDialog&) {
        panel().columnList->setCurrentText(QStringLiteral("NOME"));
        panel().searchEdit->setText(QStringLiteral("banco"));
        // The key goes to the grid and not to the search box, so F3 has to work from the list as
        // well. One of the two names found has the word at its end, so a match on the beginning
        // alone would give one row.
        QTest::keyClick(dialog().grid, Qt::Key_F3);
        rows = query().recordCount();
        QTest::keyClick(dialog().grid, Qt::Key_Escape);
    });
    // Two rows were found and one could have been returned, but Escape must give a null value all
    // the same.
    EXPECT_TRUE(dialog().Open(kBanks, 2, 3, 1, framework::pgWordSearch).isNull());
    EXPECT_EQ(rows, 2) << "BANCO DO BRASIL, ITAÚ UNIBANCO";
}

} // namespace
