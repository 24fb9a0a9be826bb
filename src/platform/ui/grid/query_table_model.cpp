#include "query_table_model.h"

#include "platform/db/query.h"
#include "platform/ui/window/display_text.h"

namespace norva::ui {

QueryTableModel::QueryTableModel(QObject* parent)
    : QAbstractTableModel(parent)
{
}

void QueryTableModel::setDataSet(db::Query* dataSet)
{
    beginResetModel();
    dataSet_ = dataSet;
    mapFields();
    endResetModel();
}

void QueryTableModel::setColumns(const std::vector<GridColumn>* columns)
{
    beginResetModel();
    columns_ = columns;
    mapFields();
    endResetModel();
}

void QueryTableModel::mapFields()
{
    fieldIndexes_.clear();
    rows_ = dataSet_ && dataSet_->active() ? dataSet_->recordCount() : 0;
    fieldCount_ = dataSet_ && dataSet_->active() ? dataSet_->fieldCount() : -1;
    if (!columns_)
        return;
    for (const GridColumn& column : *columns_) {
        db::Field* field = dataSet_ && dataSet_->active() ? dataSet_->findField(column.fieldName) : nullptr;
        fieldIndexes_.push_back(field ? field->index() : -1);
    }
}

void QueryTableModel::refresh()
{
    // A re-opened query may hold other columns in other places: map again
    // and reset when anything of the shape moved.
    const std::vector<int> before = fieldIndexes_;
    const int rows = rows_;
    const int fields = fieldCount_;
    mapFields();
    if (rows != rows_ || fields != fieldCount_ || before != fieldIndexes_) {
        beginResetModel();
        endResetModel();
        return;
    }
    if (rows_ > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rows_ - 1, columnCount() - 1));
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : rows_;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    if (parent.isValid() || !columns_)
        return 0;
    return static_cast<int>(columns_->size());
}

int QueryTableModel::fieldIndex(int column) const
{
    if (column < 0 || column >= static_cast<int>(fieldIndexes_.size()))
        return -1;
    return fieldIndexes_[static_cast<size_t>(column)];
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || !dataSet_ || !dataSet_->active() || index.row() >= dataSet_->recordCount())
        return {};
    const GridColumn& column = columns_->at(static_cast<size_t>(index.column()));
    switch (role) {
    case Qt::DisplayRole: {
        const int field = fieldIndex(index.column());
        if (field < 0)
            return {};
        const db::Value value = dataSet_->valueAt(index.row(), field);
        if (value.isBlob())
            return QStringLiteral("(BLOB)");
        return displayText(value);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || !columns_ || section < 0 || section >= columnCount())
        return {};
    const GridColumn& column = columns_->at(static_cast<size_t>(section));
    if (role == Qt::DisplayRole)
        return column.title;
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(column.titleAlignment);
    return {};
}

} // namespace norva::ui
