#pragma once

// The lines of a return as the return window lists them: what each cheque
// line was recorded as (or would be, for a check), or why it is refused.

#include "operations/custody_operations.h"

#include <QAbstractTableModel>

namespace norva::host {

class ReturnReportModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { LineColumn, ItemColumn, ChequeColumn, ValueColumn, StatusColumn, ColumnCount };

    explicit ReturnReportModel(QObject* parent = nullptr);

    // Shows a report; `checked` says the lines were only checked.
    void show(const ReturnReport& report, bool checked);
    void clear();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    std::vector<ReturnLine> lines_;
    bool checked_ = false;
};

} // namespace norva::host
