/*
 * Feeds a table view from its own copy of a return report's lines, one row per line. show and
 * clear replace the rows inside a model reset, so attached views drop their old indexes. Cell
 * texts are not stored: data works them out on request from the line's refusal and the checked
 * flag.
 */
#include "return_report_model.h"

#include "platform/ui/window/display_text.h"

namespace norva::host {

ReturnReportModel::ReturnReportModel(QObject* parent) : QAbstractTableModel(parent) {}

// The flag changes inside the reset along with the lines, because it decides the status text of
// every line that is not refused.
void ReturnReportModel::show(const ReturnReport& report, bool checked)
{
    beginResetModel();
    lines_ = report.lines;
    checked_ = checked;
    endResetModel();
}

void ReturnReportModel::clear()
{
    beginResetModel();
    lines_.clear();
    endResetModel();
}

int ReturnReportModel::rowCount(const QModelIndex& parent) const
{
    // Cells have no children, so a valid parent has no rows.
    return parent.isValid() ? 0 : static_cast<int>(lines_.size());
}

int ReturnReportModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant ReturnReportModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const ReturnLine& line = lines_[static_cast<size_t>(index.row())];
    const bool refused = !line.refusal.isEmpty();
    if (role == Qt::TextAlignmentRole) {
        if (index.column() == StatusColumn)
            return QVariant::fromValue(Qt::AlignLeft | Qt::AlignVCenter);
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The tip repeats the status, so a long refusal can be read whole in a narrow column.
    if (role == Qt::ToolTipRole && index.column() == StatusColumn)
        return data(index, Qt::DisplayRole);
    if (role != Qt::DisplayRole)
        return {};
    switch (index.column()) {
    case LineColumn:
        return QString::number(line.line);
    case ItemColumn:
        return line.item;
    case ChequeColumn:
        return line.cheque;
    case ValueColumn:
        // A refused line shows a blank instead of an amount.
        return refused ? QString() : ui::amountText(line.value);
    case StatusColumn:
        if (refused)
            return tr("Recusada: %1").arg(line.refusal);
        return checked_ ? tr("Seria gravada") : tr("Gravada");
    default:
        return {};
    }
}

QVariant ReturnReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // The base class numbers the rows from 1; LineColumn shows the report's own line number
    // instead.
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case LineColumn:
        return tr("Linha");
    case ItemColumn:
        return tr("Item da custódia");
    case ChequeColumn:
        return tr("Cheque");
    case ValueColumn:
        return tr("Valor");
    case StatusColumn:
        return tr("Situação");
    default:
        return {};
    }
}

} // namespace norva::host
