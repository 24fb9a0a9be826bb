#include "return_report_model.h"

#include "runtime/host_texts.h"

namespace norva::host {

ReturnReportModel::ReturnReportModel(QObject* parent) : QAbstractTableModel(parent) {}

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
        return refused ? QString() : amountText(line.value);
    case StatusColumn:
        if (refused)
            return hostText("Recusada: ", "Rechazada: ", "Refused: ") + line.refusal;
        return checked_ ? hostText("Seria gravada", "Se grabaría", "Would be recorded")
                        : hostText("Gravada", "Grabada", "Recorded");
    default:
        return {};
    }
}

QVariant ReturnReportModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return QAbstractTableModel::headerData(section, orientation, role);
    switch (section) {
    case LineColumn:
        return hostText("Linha", "Línea", "Line");
    case ItemColumn:
        return hostText("Item da custódia", "Ítem de custodia", "Custody item");
    case ChequeColumn:
        return hostText("Cheque", "Cheque", "Cheque");
    case ValueColumn:
        return hostText("Valor", "Valor", "Value");
    case StatusColumn:
        return hostText("Situação", "Situación", "Status");
    default:
        return {};
    }
}

} // namespace norva::host
