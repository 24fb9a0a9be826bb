#pragma once

// The records of an open query. Rows as fetched stay by column in the
// engine's types (StoredColumn) and are decoded only when read; a row that
// is edited, inserted or deleted gets an entry in an overlay that holds its
// values as Values, with the values as loaded beside them. The store also
// keeps the order of the records (inserted ones where they were inserted,
// deleted ones kept until the cache is committed), the current row and the
// edit buffer, and tells precisely what changed through a notice sink.
//
// Rows are positions among the records in view (deleted ones left out);
// a record keeps an id for its life: fetched rows 0..n-1, inserted ones
// after them. Order and view are identities until the first insert or
// delete, so a large result that is only read costs nothing per row here.

#include "connection.h"
#include "field_type.h"
#include "record_notice.h"
#include "stored_column.h"
#include "value.h"

#include <cstdint>
#include <functional>
#include <unordered_map>
#include <memory>
#include <vector>

namespace norva::db {

enum class UpdateStatus { Unmodified, Modified, Inserted, Deleted };

// The values of a record that left the stored columns: edited, inserted or
// deleted, and the edit buffer.
struct EditedRecord {
    std::vector<Value> values;
    std::vector<Value> original;    // the values as loaded; empty: the same as `values`
    std::vector<char> blobModified; // empty: no blob was set
    UpdateStatus status = UpdateStatus::Unmodified;

    const Value& originalAt(std::size_t index) const { return original.empty() ? values[index] : original[index]; }
    bool blobModifiedAt(std::size_t index) const { return !blobModified.empty() && blobModified[index] != 0; }
    // Back to "as loaded": the values are the original again.
    void markClean()
    {
        original.clear();
        blobModified.clear();
    }
};

class RecordStore {
public:
    using Sink = std::function<void(const RecordNotice&)>;
    // A record's identity for the life of the rows: fetched rows 0..n-1,
    // inserted ones after them.
    using RecordId = std::uint32_t;

    RecordStore() = default;
    RecordStore(const RecordStore&) = delete;
    RecordStore& operator=(const RecordStore&) = delete;

    // Where the notices go.
    void setSink(Sink sink) { sink_ = std::move(sink); }
    void notify(const RecordNotice& notice);
    // Changes whenever anything readable changed or the current row moved:
    // a reader that caches a decoded value compares it.
    std::uint64_t version() const { return version_; }

    // ---- Loading
    // Empties the store for rows of `columns` columns; no notice.
    void reset(int columns);
    // Copies the statement's current row.
    void appendRow(const Statement& statement);
    // The rows are in: the first one is current. Notice Opened.
    void finishLoading();
    // Notice Closed; everything is dropped.
    void close();

    int columnCount() const { return static_cast<int>(columns_.size()); }
    int rowCount() const;
    // The type the first value of a column that is not null reads as;
    // Unknown for a column of nulls.
    FieldType seenType(int column) const;
    // Memory held by the rows, in bytes (stored columns and overlay).
    std::size_t memoryUsed() const;

    // ---- Reading a row in view
    Value value(int row, int column) const;
    // The value of an edited or inserted record; null for a stored one.
    const Value* editedValue(int row, int column) const;
    // The value as loaded of a record that editedValue() finds.
    const Value& editedOldValue(int row, int column) const;
    Cell::Kind storedKind(int row, int column) const;
    const StoredColumn& storedColumn(int column) const { return columns_[static_cast<std::size_t>(column)]; }
    // The fetched row behind a row in view; -1 when the row is edited or
    // inserted (read it through value()).
    std::int64_t storedRow(int row) const
    {
        const RecordId id = idAt(row);
        return overlay_.empty() || !editedEntryOf(id) ? static_cast<std::int64_t>(id) : -1;
    }
    Value oldValue(int row, int column) const;
    bool blobModified(int row, int column) const;
    UpdateStatus status(int row) const;

    // ---- Record identities
    RecordId idOf(int row) const { return idAt(row); }
    // The row in view of a record; -1 when it is not in view.
    int rowOf(RecordId id) const;

    // ---- The current row; -1 for none
    int current() const { return current_; }
    // Notice Moved when it moves.
    void setCurrent(int row);

    // ---- The edit buffer
    const EditedRecord* buffer() const { return buffer_.get(); }
    EditedRecord* buffer() { return buffer_.get(); }
    // A copy of a record in view, edited or as stored.
    EditedRecord record(int row) const;
    // A copy of the current record.
    void startEdit();
    // An empty record to be inserted at `position` (a row in view).
    void startInsert(int position);
    // Notice RecordChanged for the row being edited (-1 while inserting).
    void setBufferValue(int column, const Value& value, bool blob, bool inserting);
    // Keeps the buffer as the current record, or inserts it at its place
    // and makes it current. `status` is what the record is now.
    void postEdit(UpdateStatus status);
    void postInsert(UpdateStatus status);
    void dropBuffer();

    // ---- Removing
    // The current record leaves the view: kept as deleted until the cache
    // is committed, or dropped (an inserted record, or a write without cache).
    void removeCurrent(bool keepAsDeleted);

    // ---- Cached updates
    bool hasPending() const;
    // Every record with a pending change, in dataset order, deleted ones
    // included; the record's values through `values`.
    void forEachPending(const std::function<void(const EditedRecord&)>& visit) const;
    // The pending changes are in the database: deleted records go, every
    // record is clean. No row in view changes.
    void commitPending();
    // Every change is dropped: inserted records go, deleted ones come back,
    // values are as loaded. Notice Reset.
    void cancelPending();
    // The record at `row` holds `values` as shown and as loaded, with no
    // change pending. Notice RecordChanged.
    void replaceRecord(int row, std::vector<Value> values);

private:
    RecordId idAt(int row) const { return shaped_ ? visible_[static_cast<std::size_t>(row)] : static_cast<RecordId>(row); }
    const EditedRecord* edited(RecordId id) const { return overlay_.empty() ? nullptr : editedEntryOf(id); }
    const EditedRecord* editedEntryOf(RecordId id) const;
    EditedRecord& editedEntry(RecordId id);
    EditedRecord decoded(RecordId id) const;
    // Order and view stop being identities.
    void shape();
    void rebuildVisible();
    void changed() { ++version_; }

    Sink sink_;
    std::uint64_t version_ = 0;
    std::vector<StoredColumn> columns_;
    std::vector<Cell> row_; // the row being appended, as the statement hands it over
    RecordId storedRows_ = 0;
    RecordId nextInsertedId_ = 0;
    std::unordered_map<RecordId, EditedRecord> overlay_; // node-based: references stay valid
    bool shaped_ = false;
    std::vector<RecordId> order_;   // dataset order, deleted records included
    std::vector<RecordId> visible_; // records in view
    int current_ = -1;
    std::unique_ptr<EditedRecord> buffer_;
    int insertPosition_ = 0;
};

} // namespace norva::db
