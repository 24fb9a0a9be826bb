/*
 * Binds a widget to one field of a data source and carries values both ways. Changes in the
 * dataset reach showField() through refresh(); user input goes through change() and store(), which
 * start editing and set the field inside runGuarded. Two flags keep these paths apart: writing_
 * suppresses refreshes during a write, and refreshing_ marks widget changes made by code.
 */
#include "db_control.h"

#include "platform/ui/seams/exception_route.h"

#include "platform/db/errors.h"

#include <QScopedValueRollback>
#include <QWidget>

namespace norva::ui {

DataControl::DataControl(QWidget& widget)
    : widget_(widget)
{
}

DataControl::~DataControl()
{
    // The lambdas capture this object but have the widget as their context. When the widget is the
    // first base it outlives this part during destruction, so Qt alone would not drop the
    // connections in time.
    QObject::disconnect(changed_);
    QObject::disconnect(destroyed_);
}

void DataControl::setDataSource(DataSource* source)
{
    if (source_ == source)
        return;
    QObject::disconnect(changed_);
    QObject::disconnect(destroyed_);
    source_ = source;
    if (source) {
        changed_ = QObject::connect(source, &DataSource::dataChanged, &widget_, [this] { refresh(); });
        destroyed_ = QObject::connect(source, &QObject::destroyed, &widget_, [this] {
            source_ = nullptr;
            refresh();
        });
    }
    refresh();
}

void DataControl::setDataField(const QString& name)
{
    if (fieldName_ == name)
        return;
    fieldName_ = name;
    refresh();
}

db::Field* DataControl::field() const
{
    return source_ ? source_->field(fieldName_) : nullptr;
}

void DataControl::setReadOnly(bool on)
{
    const bool changed = on != readOnly_;
    readOnly_ = on;
    if (changed)
        readOnlyChanged(on);
    refresh();
}

bool DataControl::isReadOnly() const
{
    return readOnly_ || !source_ || !source_->canModify() || !field();
}

void DataControl::refresh()
{
    if (writing_)
        return;
    QScopedValueRollback<bool> busy(refreshing_, true);
    showField();
}

db::Value DataControl::value() const
{
    const db::Field* f = field();
    return f ? f->value() : db::Value();
}

bool DataControl::holds(const db::Value& v) const
{
    const db::Value current = value();
    // Settled before the comparisons, so a null can't match a value through its text.
    if (current.isNull() || v.isNull())
        return current.isNull() && v.isNull();
    return current == v || current.toString() == v.toString();
}

bool DataControl::accepts(const db::Value& v) const
{
    const db::Field* f = field();
    if (!f)
        return false;
    try {
        // The converted value is dropped; what counts is whether coerce throws.
        f->coerce(v);
        return true;
    } catch (const db::DatabaseError&) {
        return false;
    }
}

bool DataControl::beginEdit()
{
    return change(nullptr);
}

bool DataControl::write(const db::Value& v)
{
    return change(&v);
}

void DataControl::refuse(const QString& message)
{
    runGuarded(&widget_, [&] {
        refresh();
        throw db::DatabaseError(message);
    });
}

bool DataControl::change(const db::Value* v)
{
    if (isReadOnly()) {
        // The widget may already show what the user did, so the field's value is put back.
        refresh();
        return false;
    }
    // Stays false when store throws, because the assignment is then never reached.
    bool done = false;
    runGuarded(&widget_, [&] {
        try {
            // When a throw from here is caught, store has already restored writing_, so the
            // refresh in the handler is not skipped.
            done = store(v);
        } catch (...) {
            // The field's value goes back on the widget before the error is
            // shown, so a message box never stands over a refused text.
            refresh();
            throw;
        }
        if (!done)
            refresh();
    });
    return done;
}

bool DataControl::store(const db::Value* v)
{
    QScopedValueRollback<bool> quiet(writing_, true);
    if (!source_->startEditing())
        return false;
    if (!v)
        return true;
    db::Field* f = field();
    if (!f)
        return false;
    f->setValue(*v);
    return true;
}

} // namespace norva::ui
