#pragma once

// A check box over a flag of the current record: checked when the field holds
// the checked value (1 unless told otherwise), cleared for anything else,
// null included. A user's click writes the checked or unchecked value (0
// unless told otherwise) before `clicked` reaches the window's handlers.

#include "db_control.h"

#include <QCheckBox>

namespace norva::ui {

class DBCheckBox : public QCheckBox, public DataControl {
    Q_OBJECT
public:
    explicit DBCheckBox(QWidget* parent = nullptr);
    explicit DBCheckBox(const QString& text, QWidget* parent = nullptr);

    const db::Value& valueChecked() const { return checked_; }
    void setValueChecked(const db::Value& value);
    const db::Value& valueUnchecked() const { return unchecked_; }
    void setValueUnchecked(const db::Value& value);

protected:
    void showField() override;

private:
    void userClicked(bool checked);

    db::Value checked_ = 1;
    db::Value unchecked_ = 0;
};

} // namespace norva::ui
