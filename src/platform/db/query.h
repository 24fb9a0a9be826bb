#pragma once

// A dataset over one SQL statement on a named database: fields by name and
// position, parameters parsed from the text, a current record, the states
// browse, edit and insert, and optionally cached updates applied through an
// UpdateSql. The rows are read when the query opens and the statement goes
// back to the connection's cache, so nothing of the engine outlives a call.

#include "field.h"
#include "param.h"
#include "sql_lines.h"
#include "update_sql.h"

#include <QObject>
#include <QString>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace norva::db {

class Database;
class Statement;

class Query : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };
    using Event = std::function<void(Query&)>;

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
    int paramCount() const { return static_cast<int>(params_.size()); }
    Param& param(int index) { return params_.at(static_cast<size_t>(index)); }
    const Param& param(int index) const { return params_.at(static_cast<size_t>(index)); }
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

    int fieldCount() const { return static_cast<int>(fields_.size()); }
    Field& field(int index) { return *fields_.at(static_cast<size_t>(index)); }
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
    bool isEmpty() const { return visible_.empty(); }
    int recordCount() const { return static_cast<int>(visible_.size()); }
    // Position of the current record, 0-based; -1 when there is none.
    int recNo() const { return current_; }
    void setRecNo(int index);
    bool hasCurrentRecord() const { return current_ >= 0 || state_ == State::Insert; }

    // Value of a record in view, for grids; the edit buffer for the current
    // record while it is being edited.
    Value valueAt(int row, int column) const;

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
    // every changed record. The records stay pending until commitUpdates.
    void applyUpdates();
    // Marks every applied change as done: the cache is clean again.
    void commitUpdates();
    // Discards every cached change and any edit in progress.
    void cancelUpdates();
    bool updatesPending() const;
    UpdateStatus updateStatus() const;

    Event beforeOpen, afterOpen, beforeClose, afterClose;
    Event beforeInsert, onNewRecord, afterInsert;
    Event beforeEdit, afterEdit, beforePost, afterPost;
    Event beforeCancel, afterCancel, beforeDelete, afterDelete;
    Event beforeScroll, afterScroll;

signals:
    // Anything shown changed: opened, closed, moved, edited, posted.
    void changed();

private:
    friend class Field;
    struct Record;

    void sqlChanged();
    std::unique_ptr<Statement> prepareStatement();
    void bindParams(Statement& statement) const;
    void readFields(Statement& statement);
    void fetchRows(Statement& statement);
    void rebuildVisible();
    void fire(const Event& event);
    void checkActive() const;
    void checkBrowseMode();
    void checkModifiable() const;
    void scrollTo(int index);
    void startInsert(int position);
    struct BoundUpdate;
    std::unique_ptr<BoundUpdate> prepareUpdate(const QString& sql);
    void runUpdate(BoundUpdate& update, const Record& record);
    void runUpdate(const QString& sql, const Record& record);
    void writeImmediately(Record& record);
    void setFieldValue(int index, const Value& value);
    const Value& fieldValue(int index) const;
    const Value& fieldOldValue(int index) const;
    bool fieldBlobModified(int index) const;
    Record* currentRecord() const;

    QString databaseName_;
    SqlLines sql_;
    std::vector<Param> params_;
    std::vector<std::unique_ptr<Field>> fields_;
    // Records live in a pool (stable addresses, few allocations for a large
    // result); records_ holds them in dataset order, deleted ones included.
    std::deque<Record> pool_;
    std::vector<Record*> records_;
    std::vector<Record*> visible_;
    std::unique_ptr<Record> buffer_; // the record being edited or inserted
    Database* attachedTo_ = nullptr;
    UpdateSql* updateObject_ = nullptr;
    State state_ = State::Inactive;
    int current_ = -1;
    int insertPosition_ = 0;
    bool eof_ = true;
    bool bof_ = true;
    bool cachedUpdates_ = false;
    std::int64_t rowsAffected_ = 0;
    std::uint64_t nextSequence_ = 0;
};

} // namespace norva::db
