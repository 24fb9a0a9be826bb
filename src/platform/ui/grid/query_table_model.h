#pragma once

// The table model behind a DataGrid: one row per record of the query in
// view, one column per grid column. It holds the column settings (field,
// title, width, alignment, visibility) and answers them through headerData
// and data; views apply widths and visibility when columnSettingsChanged
// says so. It follows the query's notices one by one: rows inserted or
// removed, one row's data changed, and a reset only when the query opened,
// closed or dropped its cache. It reads through Query::valueAt, so a record
// being edited shows its edit buffer.

#include "grid_column.h"

#include "platform/db/record_notice.h"

#include <QAbstractTableModel>
#include <QPointer>

#include <vector>

namespace norva::db {
class Query;
}

namespace norva::ui {

class QueryTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // headerData roles beside the title (DisplayRole) and its alignment
    // (TextAlignmentRole): the column's width in pixels, whether it shows.
    enum Role { WidthRole = Qt::UserRole + 1, VisibleRole };

    explicit QueryTableModel(QObject* parent = nullptr);

    void setDataSet(db::Query* dataSet);
    db::Query* dataSet() const { return dataSet_.data(); }

    const std::vector<GridColumn>& columns() const { return columns_; }
    const GridColumn& column(int index) const { return columns_.at(static_cast<size_t>(index)); }
    void setColumns(std::vector<GridColumn> columns);
    int addColumn(const GridColumn& column);
    void setColumnVisible(int index, bool visible);
    void setColumnTitle(int index, const QString& title);

    // Whether rows are being inserted or removed right now: the view moves
    // its current index on its own meanwhile, and that move is no choice of
    // the user's.
    bool changingRows() const { return changingRows_; }
    void setColumnWidth(int index, int width);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

signals:
    // A column's width or visibility changed; -1: every column's.
    void columnSettingsChanged(int column);
    // A row was inserted or removed and changingRows() is false again.
    void rowsSettled();

private:
    void follow(const db::RecordNotice& notice);
    void reset();
    // Position of a grid column's field in the query; -1 when it has none.
    int fieldIndex(int column) const;
    void mapFields();

    QPointer<db::Query> dataSet_;
    QMetaObject::Connection notices_;
    std::vector<GridColumn> columns_;
    std::vector<int> fieldIndexes_;
    int rows_ = 0;
    bool changingRows_ = false;
};

} // namespace norva::ui
