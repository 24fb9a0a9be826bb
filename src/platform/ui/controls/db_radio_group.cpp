/*
 * Shows a field as a row or column of radio buttons, each standing for one value. A click writes
 * the option's value, then showField() sets the marks from what the field holds, so a refused
 * click falls back to the old selection.
 */
#include "db_radio_group.h"

#include "db_input_guard.h"

#include <QBoxLayout>
#include <QRadioButton>

namespace norva::ui {

DBRadioGroup::DBRadioGroup(QWidget* parent)
    : QFrame(parent), DataControl(static_cast<QWidget&>(*this)), layout_(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    refresh();
}

Qt::Orientation DBRadioGroup::orientation() const
{
    return layout_->direction() == QBoxLayout::LeftToRight ? Qt::Horizontal : Qt::Vertical;
}

void DBRadioGroup::setOrientation(Qt::Orientation orientation)
{
    layout_->setDirection(orientation == Qt::Horizontal ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
}

int DBRadioGroup::addOption(const QString& caption, const db::Value& value)
{
    const int index = optionCount();
    auto* button = new QRadioButton(caption, this);
    // The group decides which option is selected; Qt's exclusivity would
    // not let it show none.
    button->setAutoExclusive(false);
    new InputGuard(*button, [this] { return isReadOnly(); });
    // addOption appends, so the captured index keeps pointing at this option.
    connect(button, &QAbstractButton::clicked, this, [this, index] { userPicked(index); });
    layout_->addWidget(button);
    options_.push_back({button, value});
    refresh();
    return index;
}

QRadioButton* DBRadioGroup::option(int index) const
{
    return options_.at(static_cast<size_t>(index)).button;
}

const db::Value& DBRadioGroup::optionValue(int index) const
{
    return options_.at(static_cast<size_t>(index)).value;
}

void DBRadioGroup::userPicked(int index)
{
    const bool written = write(optionValue(index));
    // Also puts back the mark of a click on the option already selected.
    refresh();
    // The refresh above may already have emitted valueChanged, which therefore comes before
    // clicked.
    if (written)
        emit clicked();
}

void DBRadioGroup::showField()
{
    int selected = -1;
    for (int i = 0; i < optionCount(); ++i) {
        // The first match wins: with options 0, 1 and 1 and a field of 1, index 1 is marked and
        // index 2 is not.
        const bool on = selected < 0 && holds(optionValue(i));
        if (on)
            selected = i;
        option(i)->setChecked(on);
    }
    // The signal follows the selected index, -1 for no match, so moving between records with the
    // same option emits nothing.
    if (selected == shown_)
        return;
    shown_ = selected;
    emit valueChanged();
}

} // namespace norva::ui
