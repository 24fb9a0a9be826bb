#pragma once

// A dataset over one SQL statement on a named database: fields by name and
// position, parameters parsed from the text, a current record, the states
// browse, edit and insert, and optionally cached updates applied through an
// UpdateSql.
//
// The rows are read when the query opens, into a record store (values by
// column in the engine's types, decoded when a field is read). The prepared
// statement, reset, is kept while the text stays the same, with its column
// names, field types and the statement's parameter places, so opening again
// with new parameter values re-runs it without parsing anything; a query
// that goes leaves it to the next query of the same text (prepared_query.h).
// Query reaches the engine only through Connection and Statement.
//
// Changes are told two ways: notice() says precisely what changed (see
// record_notice.h; the grid maps it to Qt's model signals), changed() that
// anything shown changed (data-bound controls refresh).
//
// Events: each is a QueryEvent. A window binds its handler by name; a
// derived window replaces it by binding under the same name with replace(),
// and gets the base window's handler to call where it wants the base
// behaviour (query_event.h).
//
// Source files: query.cpp (set-up, text, parameters, fields, open, close),
// query_navigation.cpp, query_editing.cpp, query_cached_updates.cpp.

#include "field.h"
#include "name_index.h"
#include "param.h"
#include "prepared_query.h"
#include "query_event.h"
#include "record_notice.h"
#include "record_store.h"
#include "sql_lines.h"
#include "update_sql.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace norva::db {

class Connection;
class Database;
class Statement;

class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using UpdateStatus = db::UpdateStatus;
    using Event = QueryEvent;

    // The owner is the window the query belongs to; it also destroys it.
    Query(QObject* owner, const QString& databaseName);
    ~Query() override;

    QObject* owner() const { return parent(); }

    const QString& databaseName() const { return databaseName_; }
    void setDatabaseName(const QString& name);
    // The database of that name in the session; throws when there is none.
    Database& database() const;

    SqlLines& sql() { return sql_; }
    const SqlLines& sql() const { return sql_; }
    void setSql(const QString& text) { sql_.setText(text); }

    // Parameters, in order of first appearance in the text.
    int paramCount() const;
    Param& param(int index);
    const Param& param(int index) const;
    Param* findParam(const QString& name);
    // Throws DatabaseError when the text has no parameter of that name.
    Param& paramByName(const QString& name);

    void open();
    void close();
    // Runs a statement that returns no rows (DML, blocks).
    void execSql();
    std::int64_t rowsAffected() const { return rowsAffected_; }
    bool active() const { return state_ != State::Inactive; }
    State state() const { return state_; }
    bool editing() const { return state_ == State::Edit || state_ == State::Insert; }

    int fieldCount() const { return active() ? static_cast<int>(fields_.size()) : 0; }
    // Throws DatabaseError for a position out of range or a closed query.
    Field& field(int index)
    {
        if (index < 0 || index >= fieldCount())
            throwFieldIndex(index);
        return fields_[static_cast<std::size_t>(index)];
    }
    Field* findField(const QString& name);
    // Throws DatabaseError when the query has no field of that name.
    Field& fieldByName(const QString& name);

    // Navigation over the records in view (deleted ones are skipped).
    void first();
    void last();
    void next();
    void prior();
    void moveBy(int distance);
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    bool isEmpty() const { return store_.rowCount() == 0; }
    int recordCount() const { return store_.rowCount(); }
    // Position of the current record, 0-based; -1 when there is none.
    int recNo() const { return store_.current(); }
    void setRecNo(int index);
    // The current record's identity while the query stays open; nothing
    // when there is none. Inserting, deleting and cancelling the cache move
    // a record's position, never its bookmark.
    using Bookmark = RecordStore::RecordId;
    std::optional<Bookmark> bookmark() const;
    // Makes the bookmarked record current; false when it is not in view.
    bool gotoBookmark(Bookmark bookmark);
    bool hasCurrentRecord() const { return store_.current() >= 0 || state_ == State::Insert; }

    // Value of a record in view, for grids; the edit buffer for the current
    // record while it is being edited.
    Value valueAt(int row, int column) const;
    // The rows, for views and for measuring what an open holds.
    const RecordStore& records() const { return store_; }

    void append();
    void insert();
    void edit();
    void post();
    void cancel();
    void remove();

    bool cachedUpdates() const { return cachedUpdates_; }
    void setCachedUpdates(bool on);
    UpdateSql* updateObject() const { return updateObject_; }
    void setUpdateObject(UpdateSql* update) { updateObject_ = update; }
    // Posts a pending edit, then runs the update object's statement for
    // every changed record, all or nothing, as a unit of work of its
    // Database (Database::atomically): it joins the caller's transaction
    // or runs in one of its own. A
    // modify or delete must affect exactly one row, or the apply fails (the
    // row was changed or deleted by another user meanwhile). On failure
    // nothing is written and every change stays pending; on success the
    // records stay pending until commitUpdates.
    void applyUpdates();
    // Marks every applied change as done: the cache is clean again.
    void commitUpdates();
    // Discards every cached change and any edit in progress.
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;
    // Puts values read again from the database into the current record, as
    // shown and as loaded: the record counts as unchanged, and every other
    // record and pending change stays as it is. Browse state only; a
    // pending insert has no database row to come from and is refused. The
    // values are converted to the fields' types before anything changes,
    // so a failure leaves the record as it was. Fires no events.
    void refreshCurrentRecord(const std::vector<Value>& values);

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, onNewRecord, afterInsert;
    Event beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete;
    Event beforeScroll, afterScroll;

signals:
    // What changed, precisely.
    void notice(const norva::db::RecordNotice& notice);
    // Anything shown changed: opened, closed, moved, edited, posted.
    void changed();

protected:
    void connectNotify(const QMetaMethod& signal) override;

private:
    friend class Field;
    using Prepared = PreparedQuery;
    struct BoundUpdate;

    // Text and parameters.
    void sqlChanged();
    void syncParams(const QStringList* names) const;
    // The statement for the current text on `connection`, prepared again
    // only when the text, the connection or the engine's definitions changed.
    Prepared& prepared(Connection& connection);
    void bindParams(Prepared& prepared) const;
    // Gives the statement kept to the pool of prepared queries.
    void releasePrepared();
    // Runs the statement into the record store; false when its columns
    // are no longer the ones prepared.
    bool fetchRows(Prepared& prepared);
    void makeFields(const Prepared& prepared);

    // Notices and state.
    void notify(const RecordNotice& notice);
    void setState(State state);
    void fire(const Event& event);
    void checkActive() const;
    void checkBrowseMode();
    void checkModifiable() const;
    void scrollTo(int index);

    // Editing.
    void startInsert(int position);
    void setFieldValue(int index, const Value& value);
    const Value& fieldValue(int index) const;
    const Value& fieldOldValue(int index) const;
    bool fieldBlobModified(int index) const;
    // The fetched row the fields read now; -1 when they read an edited
    // record or the edit buffer.
    std::int64_t storedCurrentRow() const
    {
        if (editing() || store_.current() < 0)
            return -1;
        return store_.storedRow(store_.current());
    }
    [[noreturn]] static void throwFieldIndex(int index);

    // Writing.
    std::unique_ptr<BoundUpdate> prepareUpdate(const QString& sql);
    std::int64_t runUpdate(BoundUpdate& update, const EditedRecord& record);
    void writeImmediately(EditedRecord& record, bool inserting);
    void writeDelete(const EditedRecord& record);

    QString databaseName_;
    SqlLines sql_;
    mutable std::vector<Param> params_;
    mutable NameIndex paramIndex_;
    mutable bool paramsCurrent_ = true;
    std::unique_ptr<Prepared> prepared_;
    std::vector<int> paramSlots_; // the statement's parameters among params_; -1: none
    std::vector<Field> fields_;
    RecordStore store_;
    Database* attachedTo_ = nullptr;
    UpdateSql* updateObject_ = nullptr;
    State state_ = State::Inactive;
    bool eof_ = true;
    bool bof_ = true;
    bool cachedUpdates_ = false;
    std::int64_t rowsAffected_ = 0;
    // Set once anything connects to a signal, and kept: look-up queries
    // opened once a line emit nothing until someone listens.
    bool listened_ = false;
};

} // namespace norva::db
