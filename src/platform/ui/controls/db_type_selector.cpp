#include "db_type_selector.h"

#include "db_input_guard.h"

namespace norva::ui {

DBTypeSelector::DBTypeSelector(QWidget* parent)
    : QComboBox(parent), DataControl(static_cast<QWidget&>(*this))
{
    setEditable(false);
    new InputGuard(*this, [this] { return isReadOnly(); });
    connect(this, &QComboBox::activated, this, &DBTypeSelector::userPicked);
    refresh();
}

void DBTypeSelector::addType(const QString& label, const db::Value& value)
{
    values_.push_back(value);
    addItem(label);
    refresh();
}

void DBTypeSelector::clearTypes()
{
    values_.clear();
    clear();
    refresh();
}

const db::Value& DBTypeSelector::typeValue(int index) const
{
    return values_.at(static_cast<size_t>(index));
}

void DBTypeSelector::userPicked(int index)
{
    const bool written = index >= 0 && index < typeCount() && write(typeValue(index));
    refresh();
    if (written)
        emit clicked();
}

void DBTypeSelector::showField()
{
    int index = -1;
    for (int i = 0; i < typeCount() && index < 0; ++i) {
        if (holds(typeValue(i)))
            index = i;
    }
    if (currentIndex() != index)
        setCurrentIndex(index);
    if (index == shown_)
        return;
    shown_ = index;
    emit valueChanged();
}

} // namespace norva::ui
