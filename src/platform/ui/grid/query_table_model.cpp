/*
 * Presents a query's records as Qt model rows. mapFields() records the row count and each column's
 * field position, while data() reads the values from the query on demand. follow() then keeps the
 * count in step with the query's notices, changing it only inside the begin and end calls that
 * views rely on.
 */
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
    // Drops the former query's notices first; otherwise two queries would change the same row
    // count.
    disconnect(notices_);
    dataSet_ = dataSet;
    if (dataSet)
        notices_ = connect(dataSet, &db::Query::notice, this, &QueryTableModel::follow);
    reset();
}

void QueryTableModel::setColumns(std::vector<GridColumn> columns)
{
    beginResetModel();
    columns_ = std::move(columns);
    mapFields();
    endResetModel();
    // Sent after the reset has ended, when views have sections for the new columns to which widths
    // can be applied.
    emit columnSettingsChanged(-1);
}

int QueryTableModel::addColumn(const GridColumn& column)
{
    // The new column goes last, so the old size is its index: after three columns it gets 3.
    const int at = static_cast<int>(columns_.size());
    beginInsertColumns({}, at, at);
    columns_.push_back(column);
    mapFields();
    endInsertColumns();
    emit columnSettingsChanged(at);
    return at;
}

void QueryTableModel::setColumnVisible(int index, bool visible)
{
    // at() throws on an index out of range, before a signal goes out.
    columns_.at(static_cast<size_t>(index)).visible = visible;
    emit headerDataChanged(Qt::Horizontal, index, index);
    emit columnSettingsChanged(index);
}

void QueryTableModel::setColumnTitle(int index, const QString& title)
{
    columns_.at(static_cast<size_t>(index)).title = title;
    // Views read titles through headerData(), so this signal is enough; no width or visibility has
    // to be applied.
    emit headerDataChanged(Qt::Horizontal, index, index);
}

void QueryTableModel::setColumnWidth(int index, int width)
{
    columns_.at(static_cast<size_t>(index)).width = width;
    emit headerDataChanged(Qt::Horizontal, index, index);
    emit columnSettingsChanged(index);
}

void QueryTableModel::reset()
{
    beginResetModel();
    mapFields();
    endResetModel();
}

void QueryTableModel::mapFields()
{
    fieldIndexes_.clear();
    const bool open = dataSet_ && dataSet_->active();
    // Kept as a number because views need rowCount() to hold still between notices, even if the
    // query's own count has already moved on.
    rows_ = open ? dataSet_->recordCount() : 0;
    for (const GridColumn& column : columns_) {
        db::Field* field = open ? dataSet_->findField(column.fieldName) : nullptr;
        // The -1 holds the place of a column whose field was not found, keeping both vectors
        // aligned; data() shows such a cell empty.
        fieldIndexes_.push_back(field ? field->index() : -1);
    }
}

// Each notice becomes the matching model signal: a move or a state change
// shows nothing new, a keystroke repaints one row.
void QueryTableModel::follow(const db::RecordNotice& notice)
{
    using Kind = db::RecordNotice::Kind;
    switch (notice.kind) {
    case Kind::Opened:
    case Kind::Closed:
    case Kind::Reset:
        reset();
        return;
    case Kind::RecordChanged:
        // With no columns there is no last cell to end the range, and a row outside the count has
        // nothing to repaint.
        if (notice.row >= 0 && notice.row < rows_ && !columns_.empty())
            emit dataChanged(index(notice.row, 0), index(notice.row, columnCount() - 1));
        return;
    case Kind::RowInserted:
        // Stays set across both calls, as the view may move its current index in either. It is
        // cleared before rowsSettled, so listeners find the change finished.
        changingRows_ = true;
        beginInsertRows({}, notice.row, notice.row);
        ++rows_;
        endInsertRows();
        changingRows_ = false;
        emit rowsSettled();
        return;
    case Kind::RowRemoved:
        changingRows_ = true;
        beginRemoveRows({}, notice.row, notice.row);
        // The count changes between begin and end: removing row 2 of 5 leaves 4, and the later
        // rows move up by one.
        --rows_;
        endRemoveRows();
        changingRows_ = false;
        emit rowsSettled();
        return;
    case Kind::Moved:
    case Kind::StateChanged:
        return;
    }
}

int QueryTableModel::rowCount(const QModelIndex& parent) const
{
    // A table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : rows_;
}

int QueryTableModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(columns_.size());
}

int QueryTableModel::fieldIndex(int column) const
{
    if (column < 0 || column >= static_cast<int>(fieldIndexes_.size()))
        return -1;
    return fieldIndexes_[static_cast<size_t>(column)];
}

QVariant QueryTableModel::data(const QModelIndex& index, int role) const
{
    // The query's own count is checked as well, since it may hold fewer records than rows_ until
    // its notice has been handled.
    if (!index.isValid() || !dataSet_ || !dataSet_->active() || index.row() >= dataSet_->recordCount())
        return {};
    const GridColumn& column = columns_.at(static_cast<size_t>(index.column()));
    switch (role) {
    case Qt::DisplayRole: {
        const int field = fieldIndex(index.column());
        if (field < 0)
            return {};
        const db::Value value = dataSet_->valueAt(index.row(), field);
        if (value.isBlob())
            return QStringLiteral("(BLOB)");
        return column.amount ? amountText(value) : displayText(value);
    }
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment);
    default:
        return {};
    }
}

QVariant QueryTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return {};
    const GridColumn& column = columns_.at(static_cast<size_t>(section));
    switch (role) {
    case Qt::DisplayRole:
        return column.title;
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.titleAlignment);
    case WidthRole:
        return column.width;
    case VisibleRole:
        return column.visible;
    default:
        return {};
    }
}

} // namespace norva::ui
