#pragma once

// A multi-line text of a field of the current record. Enter starts a new
// line; the text goes into the field as the user types.

#include "db_control.h"

#include <QPlainTextEdit>

namespace norva::ui {

class DBMemo : public QPlainTextEdit, public DataControl {
    Q_OBJECT
public:
    explicit DBMemo(QWidget* parent = nullptr);

    // The data control's read-only switch and state; QPlainTextEdit's own
    // read-only flag follows them.
    using DataControl::isReadOnly;
    using DataControl::setReadOnly;

protected:
    void showField() override;

private:
    void userEdited();
};

} // namespace norva::ui
