#include "db_check_box.h"

#include "db_input_guard.h"

namespace norva::ui {

DBCheckBox::DBCheckBox(QWidget* parent)
    : DBCheckBox(QString(), parent)
{
}

DBCheckBox::DBCheckBox(const QString& text, QWidget* parent)
    : QCheckBox(text, parent), DataControl(static_cast<QWidget&>(*this))
{
    new InputGuard(*this, [this] { return isReadOnly(); });
    // Connected first, so the value is in the field before any handler of
    // the window sees the click.
    connect(this, &QAbstractButton::clicked, this, &DBCheckBox::userClicked);
    refresh();
}

void DBCheckBox::setValueChecked(const db::Value& value)
{
    checked_ = value;
    refresh();
}

void DBCheckBox::setValueUnchecked(const db::Value& value)
{
    unchecked_ = value;
    refresh();
}

void DBCheckBox::userClicked(bool checked)
{
    write(checked ? checked_ : unchecked_);
    refresh();
}

void DBCheckBox::showField()
{
    setChecked(holds(checked_));
}

} // namespace norva::ui
