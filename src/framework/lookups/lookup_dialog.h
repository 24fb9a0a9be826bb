#pragma once

// The frame the four lookup dialogs share: a window titled "Pesquisa " with
// key preview, the search controls each dialog puts on top, and under them
// the body every lookup has: a data source over the dialog's query that
// never starts editing by itself, the grid of results, the note that says
// nothing was found (shown while the query is open and empty), and "&OK"
// and "&Cancela", which close the dialog. A click on a column title and a
// double click on a row run the dialog's handlers, guarded (errors reach
// the module's error handler).

#include "platform/ui/window/form.h"

class QLabel;
class QLayout;
class QPushButton;

namespace norva::db {
class Query;
}
namespace norva::ui {
class DataGrid;
class DataSource;
}

namespace norva::framework {

class LookupDialog : public ui::Form {
    Q_OBJECT
public:
    ui::DataSource* dataSource = nullptr;
    ui::DataGrid* grid = nullptr;
    QLabel* emptyNote = nullptr;
    QPushButton* okButton = nullptr;
    QPushButton* cancelButton = nullptr;

protected:
    LookupDialog(QWidget* parent, const QString& objectName, int clientWidth, int clientHeight);

    // Makes the body over `query` and lays the dialog out: the search area,
    // the optional row under it, the grid and the row of OK and Cancel.
    void setUpBody(db::Query& query, QWidget* searchArea, QLayout* extraRow = nullptr);

    // A click on a column title (index into the grid's columns).
    virtual void titleClicked(int column) = 0;
    // A double click on a row: confirms it.
    virtual void rowDoubleClicked();

    void retranslateUi() override;
};

} // namespace norva::framework
