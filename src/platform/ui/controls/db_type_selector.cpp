#include "db_type_selector.h"

#include "db_input_guard.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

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

void DBTypeSelector::readOnlyChanged(bool on)
{
    setFocusPolicy(on ? Qt::NoFocus : Qt::WheelFocus);
    update();
}

void DBTypeSelector::paintEvent(QPaintEvent* event)
{
    if (!ownReadOnly()) {
        QComboBox::paintEvent(event);
        return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    option.subControls &= ~QStyle::SC_ComboBoxArrow;
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_HasFocus | QStyle::State_Sunken);
    // Drawn as a read-only edit: the face colour of a field that is off,
    // the text as it is.
    option.editable = true;
    const QColor face = palette().color(QPalette::Button);
    option.palette.setColor(QPalette::Base, face);
    option.palette.setColor(QPalette::Button, face);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.editable = false;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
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
