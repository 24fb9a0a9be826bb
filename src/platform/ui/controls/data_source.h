#pragma once

// The link between a query and the controls bound to it. Controls read the
// current record through it and write into it; a source with auto-edit on
// puts its query into edit state when the user starts changing a value, one
// without it leaves its controls read-only until the query is edited by code.

#include "platform/db/query.h"

#include <QObject>
#include <QPointer>

namespace norva::ui {

class DataSource : public QObject {
    Q_OBJECT
public:
    explicit DataSource(QObject* owner = nullptr, db::Query* dataSet = nullptr);

    db::Query* dataSet() const { return dataSet_.data(); }
    void setDataSet(db::Query* dataSet);

    bool autoEdit() const { return autoEdit_; }
    void setAutoEdit(bool on) { autoEdit_ = on; }

    // The query is open and has a record to show.
    bool hasRecord() const;
    // Whether a bound control may take the user's input now: the query is
    // editing, or auto-edit is on and the query is open with a record.
    bool canModify() const;
    // Called by a control before it writes: enters edit state when allowed.
    // Returns whether the query is now editing or inserting.
    bool startEditing();

    // The field of that name in the dataset, or nothing.
    db::Field* field(const QString& fieldName) const;

signals:
    // The dataset changed what a control shows (opened, moved, edited, closed).
    void dataChanged();
    // Another dataset was attached.
    void dataSetChanged();

private:
    QPointer<db::Query> dataSet_;
    QMetaObject::Connection relay_;
    bool autoEdit_ = true;
};

} // namespace norva::ui
