#pragma once

// The table model behind a DataGrid: one row per record of the query in
// view, one column per grid column. It reads through Query::valueAt, so a
// record being edited shows its edit buffer.

#include "grid_column.h"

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
    explicit QueryTableModel(QObject* parent = nullptr);

    void setDataSet(db::Query* dataSet);
    db::Query* dataSet() const { return dataSet_.data(); }
    void setColumns(const std::vector<GridColumn>* columns);

    // Re-reads the dataset: a reset when the shape changed, otherwise a
    // repaint of every cell.
    void refresh();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    // Position of a grid column's field in the query; -1 when it has none.
    int fieldIndex(int column) const;
    void mapFields();

    QPointer<db::Query> dataSet_;
    const std::vector<GridColumn>* columns_ = nullptr;
    std::vector<int> fieldIndexes_;
    int rows_ = 0;
    int fieldCount_ = -1;
};

} // namespace norva::ui
