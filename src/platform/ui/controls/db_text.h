#pragma once

// Read-only text of a field of the current record, as the data layer writes
// it; empty when there is no record.

#include "db_control.h"

#include <QLabel>

namespace norva::ui {

class DBText : public QLabel, public DataControl {
    Q_OBJECT
public:
    explicit DBText(QWidget* parent = nullptr);

protected:
    void showField() override;
};

} // namespace norva::ui
