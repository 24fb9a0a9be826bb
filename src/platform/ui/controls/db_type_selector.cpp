/*
 * Keeps the combo's items and a parallel vector of stored values in step, so that an item's index
 * also finds its value. A user's pick is written to the field first, and the list is then
 * refreshed from the field. showField() matches the field against the values and reports a change
 * of item.
 */
#include "db_type_selector.h"

#include "db_input_guard.h"

#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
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
    // Qt makes the first item added to an empty combo current; the refresh puts the selection back
    // to what the field holds.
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
    // Runs even when write() returned false, so the list does not go on showing a pick the field
    // did not take.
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
    // Drawn as a read-only edit, as the code field beside it: a sunken
    // frame on the face colour of a field that is off, the text alone.
    QStylePainter painter(this);
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.rect = rect();
    frame.lineWidth = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &frame, this);
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken | QStyle::State_ReadOnly;
    frame.state &= ~(QStyle::State_HasFocus | QStyle::State_MouseOver);
    frame.palette.setColor(QPalette::Base, palette().color(QPalette::Button));
    painter.drawPrimitive(QStyle::PE_PanelLineEdit, frame);

    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect text = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.drawItemText(text, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(), currentText(),
                         QPalette::Text);
}

void DBTypeSelector::showField()
{
    int index = -1;
    // Stops at the first match: of two items with equal values the lower index is shown.
    for (int i = 0; i < typeCount() && index < 0; ++i) {
        if (holds(typeValue(i)))
            index = i;
    }
    if (currentIndex() != index)
        setCurrentIndex(index);
    // Compared with shown_, not currentIndex(), because a user's pick has already moved the combo:
    // going from item 0 to item 2 arrives here with currentIndex() at 2 and shown_ still 0, and
    // the signal must go out.
    if (index == shown_)
        return;
    // Stored before the signal, so a slot that causes another refresh does not set it off again.
    shown_ = index;
    emit valueChanged();
}

} // namespace norva::ui
