#pragma once

// The lookups that wrap the caller's SELECT and search it through a word
// search panel (TF_PesquisaGlobal2, 5 and 5Report): their query, the panel
// above the body, the predicate of a search and the keys the three share.
// TF_PesquisaGlobal2 searches with "&Pesquisar"; 5 and 5Report find with
// "&Localizar", a button that waits for a search text (Enter and F3 do not).

#include "lookup_dialog.h"

#include "platform/db/value.h"

#include <QStringList>

#include <initializer_list>

namespace norva::framework {

class WordSearchPanel;

class WordSearchLookup : public LookupDialog {
    Q_OBJECT
public:
    db::Query* query;
    WordSearchPanel* searchPanel;

    QString Predicado(const QString& operador, const QString& valor) const;

    // The search button, F3 and Enter in the search box.
    virtual void search() = 0;

protected:
    enum class SearchButton { Pesquisar, Localizar };

    WordSearchLookup(QWidget* parent, const QString& objectName, int clientWidth, int clientHeight,
                     const QStringList& operators, SearchButton button);

    // Opens the caller's statement in the lookup layout, ordered by
    // `orderField` when given, and shows every column (ROWID hidden when
    // asked).
    void openStatement(const QString& sql, const QString& orderField, bool hideRowId);
    // Writes the panel's condition into the statement and opens it.
    void openWithCondition();
    // Shows the dialog; the column at 1-based `resultField` of the row
    // confirmed, null on cancel or when that row or column does not exist.
    db::Value confirmedValue(int resultField);
    // Orders the statement by the column (index into the grid's columns),
    // ascending.
    void reorder(int column);

    // The keys: F3 searches when `searchable`; Enter searches from the
    // search box (and from the panel's choices when `choicesSearch`),
    // confirms from the list, from the choices otherwise and from
    // `confirming`, and presses a focused button. Whether the key was used.
    bool searchKey(QKeyEvent& event, bool searchable, bool choicesSearch,
                   std::initializer_list<const QWidget*> confirming = {});

    void retranslateUi() override;

private:
    SearchButton button_;
};

} // namespace norva::framework
