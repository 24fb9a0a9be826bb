#pragma once

// What every data-bound control shares: the data source and field it is bound
// to, the refresh whenever the dataset changes, whether the user may change
// the value now, and the guarded write of a new value into the field. A
// control derives from its Qt widget first and from DataControl second, and
// puts the field's value on the widget in showField().

#include "data_source.h"

#include "platform/db/field.h"
#include "platform/db/value.h"

#include <QMetaObject>
#include <QPointer>
#include <QString>

class QWidget;

namespace norva::ui {

class DataControl {
public:
    virtual ~DataControl();
    DataControl(const DataControl&) = delete;
    DataControl& operator=(const DataControl&) = delete;

    DataSource* dataSource() const { return source_.data(); }
    void setDataSource(DataSource* source);
    const QString& dataField() const { return fieldName_; }
    void setDataField(const QString& name);

    // The bound field of the open dataset; nothing when there is no data
    // source, the query is closed or it has no field of that name.
    db::Field* field() const;

    // The control's own switch (a selector editable only on a new row, the
    // view-only mode), on top of what the data source allows.
    void setReadOnly(bool on);
    bool ownReadOnly() const { return readOnly_; }
    // Whether the user may not change the value now: the own switch is on,
    // there is no field, or the data source cannot modify (closed or empty
    // query, auto-edit off while the query browses).
    bool isReadOnly() const;

protected:
    explicit DataControl(QWidget& widget);

    // Puts the field's current value (null when there is none) on the widget.
    virtual void showField() = 0;
    // The own read-only switch was set; a control that must look read-only
    // (not only refuse input) changes its look here.
    virtual void readOnlyChanged(bool on) { (void)on; }

    // Shows the field now; skipped while the control writes, so a control is
    // never reset by the change notice of its own write.
    void refresh();
    // True while showField() runs: change signals of the widget during a
    // refresh do not come from the user.
    bool refreshing() const { return refreshing_; }

    // The field's value; null without a field or a record.
    db::Value value() const;
    // Whether the field holds `v`: equal values, or the same text, so an
    // option stored as "1" matches the number 1. Null holds only null.
    bool holds(const db::Value& v) const;
    // Whether the field would take `v`, converted to its type.
    bool accepts(const db::Value& v) const;

    // Puts the query into edit state as the data source allows (auto-edit),
    // failing as write() does. Returns whether it is editing.
    bool beginEdit();
    // Starts editing and writes `v` into the field. Whatever fails (a text
    // the field refuses, a query that cannot edit) goes to the exception
    // route, after the widget shows the field's value again. Returns whether
    // the value was written.
    bool write(const db::Value& v);
    // Refuses what the user typed as write() refuses a value: the widget
    // shows the field's value again and `message` goes to the exception route.
    void refuse(const QString& message);

private:
    // Both start editing; a value, when given, goes into the field.
    bool change(const db::Value* v);
    bool store(const db::Value* v);

    QWidget& widget_;
    QPointer<DataSource> source_;
    QString fieldName_;
    QMetaObject::Connection changed_;
    QMetaObject::Connection destroyed_;
    bool readOnly_ = false;
    bool writing_ = false;
    bool refreshing_ = false;
};

} // namespace norva::ui
