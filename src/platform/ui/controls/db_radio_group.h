#pragma once

// Radio options over one field of the current record, side by side or in a
// column. The option whose value the field holds is shown selected, none when
// no option matches; a user's click writes the option's value. A group may
// hold a single option: several such groups bound to one field each show
// their option selected exactly when the field holds its value.

#include "db_control.h"

#include <QFrame>

#include <vector>

class QBoxLayout;
class QRadioButton;

namespace norva::ui {

class DBRadioGroup : public QFrame, public DataControl {
    Q_OBJECT
public:
    explicit DBRadioGroup(QWidget* parent = nullptr);

    // Horizontal lays the options side by side, Vertical in a column.
    Qt::Orientation orientation() const;
    void setOrientation(Qt::Orientation orientation);

    // Adds an option; returns its index.
    int addOption(const QString& caption, const db::Value& value);
    int optionCount() const { return static_cast<int>(options_.size()); }
    QRadioButton* option(int index) const;
    const db::Value& optionValue(int index) const;

    // The option shown selected; -1 for none.
    int selectedIndex() const { return shown_; }

signals:
    // The user picked an option and its value is in the field.
    void clicked();
    // The option shown selected changed, by the user or by the dataset.
    void valueChanged();

protected:
    void showField() override;

private:
    struct Option {
        QRadioButton* button;
        db::Value value;
    };

    void userPicked(int index);

    QBoxLayout* layout_;
    std::vector<Option> options_;
    int shown_ = -1;
};

} // namespace norva::ui
