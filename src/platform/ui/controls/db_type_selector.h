#pragma once

// A drop-down list of types over one field of the current record: items
// (label, stored value) in a given order, the item whose value the field
// holds shown, none when no item matches. The user's choice writes the
// item's value.

#include "db_control.h"

#include <QComboBox>

#include <vector>

namespace norva::ui {

class DBTypeSelector : public QComboBox, public DataControl {
    Q_OBJECT
public:
    explicit DBTypeSelector(QWidget* parent = nullptr);

    void addType(const QString& label, const db::Value& value);
    void clearTypes();
    int typeCount() const { return static_cast<int>(values_.size()); }
    const db::Value& typeValue(int index) const;

    // The index of the item shown; -1 for none.
    int position() const { return currentIndex(); }

signals:
    // The user picked an item, the same one as before included; its value
    // is in the field.
    void clicked();
    // The item shown changed, picked by the user or because the dataset
    // moved to a row of another type.
    void valueChanged();

protected:
    void showField() override;
    // A selector switched read-only looks it: no drop-down arrow, the face
    // colour of a field that is off, and no place in the tab order.
    void paintEvent(QPaintEvent* event) override;
    void readOnlyChanged(bool on) override;

private:
    void userPicked(int index);

    std::vector<db::Value> values_;
    int shown_ = -1;
};

} // namespace norva::ui
