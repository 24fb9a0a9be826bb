/*
 * Keeps fetched rows in columns and lays changed records over them by id, so a read looks in the
 * overlay first and decodes the stored cell otherwise. Loading runs reset(), then appendRow() per
 * row, then finishLoading(). An edit or insert fills the buffer, which postEdit() or postInsert()
 * moves into the overlay; commitPending() or cancelPending() later settles what is pending there.
 * Changes raise the version before the notice goes out, so a listener that reads back does not get
 * a stale cached value.
 */
#include "record_store.h"

#include <algorithm>
#include <numeric>

namespace norva::db {

void RecordStore::notify(const RecordNotice& notice)
{
    if (sink_)
        sink_(notice);
}

// ---- Loading -----------------------------------------------------------------

void RecordStore::reset(int columns)
{
    // A query opened again and again keeps its columns' first blocks.
    if (columns_.size() == static_cast<std::size_t>(columns)) {
        for (StoredColumn& column : columns_)
            column.clear();
    } else {
        columns_.clear();
        columns_.resize(static_cast<std::size_t>(columns));
    }
    // One scratch cell per column, reused by appendRow() for each row.
    row_.assign(static_cast<std::size_t>(columns), Cell());
    storedRows_ = 0;
    nextInsertedId_ = 0;
    overlay_.clear();
    shaped_ = false;
    order_.clear();
    visible_.clear();
    current_ = -1;
    buffer_.reset();
    insertPosition_ = 0;
    // The version counts on across openings instead of restarting, so values cached from the
    // previous rows cannot match by accident.
    changed();
}

// Needs reset() first, with the statement's column count. No version or notice is raised per row;
// finishLoading() does both once.
void RecordStore::appendRow(const Statement& statement)
{
    statement.readRow(row_.data(), static_cast<int>(row_.size()));
    for (std::size_t c = 0; c < columns_.size(); ++c)
        columns_[c].append(row_[c]);
    ++storedRows_;
}

void RecordStore::finishLoading()
{
    // Inserted ids start right after the fetched ones: 5 fetched rows have ids 0 to 4, and the
    // first insert gets 5.
    nextInsertedId_ = storedRows_;
    current_ = rowCount() > 0 ? 0 : -1;
    changed();
    notify({RecordNotice::Kind::Opened});
}

void RecordStore::close()
{
    // The columns stay, emptied, for the next open of the same statement.
    reset(columnCount());
    notify({RecordNotice::Kind::Closed});
}

// Until the first insert or delete the view vector is not filled, so the count comes from the
// fetched rows.
int RecordStore::rowCount() const
{
    return shaped_ ? static_cast<int>(visible_.size()) : static_cast<int>(storedRows_);
}

FieldType RecordStore::seenType(int column) const
{
    switch (columns_[static_cast<std::size_t>(column)].firstKind()) {
    case Cell::Kind::Integer:
        return FieldType::Integer;
    case Cell::Kind::Real:
        return FieldType::Float;
    case Cell::Kind::Date:
        return FieldType::DateTime;
    case Cell::Kind::Text:
        return FieldType::String;
    case Cell::Kind::Blob:
        return FieldType::Blob;
    case Cell::Kind::Decimal:
        return FieldType::BCD;
    case Cell::Kind::Null:
        // A column with nulls alone, or without rows, leaves the type open.
        break;
    }
    return FieldType::Unknown;
}

// An estimate: each overlay entry is counted as if it held both value lists and the blob flags, so
// 4 columns add 8 Values and 4 bytes. Heap memory owned by a Value, the edit buffer and the
// scratch row are left out.
std::size_t RecordStore::memoryUsed() const
{
    std::size_t total = columns_.capacity() * sizeof(StoredColumn);
    for (const StoredColumn& column : columns_)
        total += column.memoryUsed();
    // A hash node holds the record, its key, a link and the hash; a bucket a pointer.
    const std::size_t perEdited = sizeof(EditedRecord) + sizeof(RecordId) + 3 * sizeof(void*)
        + columns_.size() * (2 * sizeof(Value) + 1);
    total += overlay_.size() * perEdited;
    total += (order_.capacity() + visible_.capacity()) * sizeof(RecordId);
    return total;
}

// ---- Reading -------------------------------------------------------------------

const EditedRecord* RecordStore::editedEntryOf(RecordId id) const
{
    const auto found = overlay_.find(id);
    return found == overlay_.end() ? nullptr : &found->second;
}

// Decodes the stored row on first use. An id without an entry must therefore be a fetched one;
// inserted ids get their entry in postInsert().
EditedRecord& RecordStore::editedEntry(RecordId id)
{
    const auto found = overlay_.find(id);
    if (found != overlay_.end())
        return found->second;
    return overlay_.emplace(id, decoded(id)).first->second;
}

// `original` stays empty, which reads as "same as the values", so an untouched record does not
// hold them twice.
EditedRecord RecordStore::decoded(RecordId id) const
{
    EditedRecord record;
    record.values.reserve(columns_.size());
    for (const StoredColumn& column : columns_)
        record.values.push_back(column.value(id));
    return record;
}

Value RecordStore::value(int row, int column) const
{
    const RecordId id = idAt(row);
    // The overlay must be asked first: an inserted record has no cells in the columns, and an
    // edited one has outdated cells there.
    if (const EditedRecord* record = edited(id))
        return record->values[static_cast<std::size_t>(column)];
    return columns_[static_cast<std::size_t>(column)].value(id);
}

const Value* RecordStore::editedValue(int row, int column) const
{
    const EditedRecord* record = edited(idAt(row));
    return record ? &record->values[static_cast<std::size_t>(column)] : nullptr;
}

// Precondition: editedValue() found the record, as there is no null check here.
const Value& RecordStore::editedOldValue(int row, int column) const
{
    return edited(idAt(row))->originalAt(static_cast<std::size_t>(column));
}

EditedRecord RecordStore::record(int row) const
{
    const RecordId id = idAt(row);
    const EditedRecord* record = edited(id);
    return record ? *record : decoded(id);
}

// Ignores the overlay, so an edited row still reports the kind of the fetched cell.
Cell::Kind RecordStore::storedKind(int row, int column) const
{
    return columns_[static_cast<std::size_t>(column)].kind(idAt(row));
}

Value RecordStore::oldValue(int row, int column) const
{
    const RecordId id = idAt(row);
    if (const EditedRecord* record = edited(id))
        return record->originalAt(static_cast<std::size_t>(column));
    return columns_[static_cast<std::size_t>(column)].value(id);
}

bool RecordStore::blobModified(int row, int column) const
{
    const EditedRecord* record = edited(idAt(row));
    return record && record->blobModifiedAt(static_cast<std::size_t>(column));
}

UpdateStatus RecordStore::status(int row) const
{
    const EditedRecord* record = edited(idAt(row));
    return record ? record->status : UpdateStatus::Unmodified;
}

// ---- Current row and edit buffer --------------------------------------------------

int RecordStore::rowOf(RecordId id) const
{
    // While order and view are identities, id and row are the same number; afterwards this is a
    // linear search of the view.
    if (!shaped_)
        return id < storedRows_ ? static_cast<int>(id) : -1;
    const auto found = std::find(visible_.begin(), visible_.end(), id);
    return found == visible_.end() ? -1 : static_cast<int>(found - visible_.begin());
}

// The row is not range-checked here; the caller passes a valid one.
void RecordStore::setCurrent(int row)
{
    if (row == current_)
        return;
    const int previous = current_;
    current_ = row;
    changed();
    notify({RecordNotice::Kind::Moved, row, previous});
}

// Needs a current row; Query::edit() refuses an empty dataset before calling.
void RecordStore::startEdit()
{
    const RecordId id = idAt(current_);
    const EditedRecord* record = edited(id);
    buffer_ = std::make_unique<EditedRecord>(record ? *record : decoded(id));
    // A record with a pending change brings its original along, so the old value stays the loaded
    // one over several cached edits: loaded 10, posted 20, edited to 30, it is still 10. With no
    // original, the present values are what was loaded.
    if (buffer_->original.empty())
        buffer_->original = buffer_->values;
    // resize() keeps blob flags from an earlier pending edit and adds zeros only where there were
    // none.
    buffer_->blobModified.resize(columns_.size(), 0);
    changed();
}

// Neither the view nor the current row changes yet; the position is kept for postInsert(), and
// dropBuffer() abandons the record without a trace in the rows.
void RecordStore::startInsert(int position)
{
    buffer_ = std::make_unique<EditedRecord>();
    buffer_->values.assign(columns_.size(), Value());
    buffer_->original.assign(columns_.size(), Value());
    buffer_->blobModified.assign(columns_.size(), 0);
    buffer_->status = UpdateStatus::Inserted;
    insertPosition_ = position;
    changed();
}

// The buffer must exist. The checked at() throws on a bad column before anything has changed.
void RecordStore::setBufferValue(int column, const Value& value, bool blob, bool inserting)
{
    const auto index = static_cast<std::size_t>(column);
    buffer_->values.at(index) = value;
    if (blob)
        buffer_->blobModified.at(index) = 1;
    changed();
    notify({RecordNotice::Kind::RecordChanged, inserting ? -1 : current_});
}

void RecordStore::postEdit(UpdateStatus status)
{
    EditedRecord& record = editedEntry(idAt(current_));
    record = std::move(*buffer_);
    // Set after the move, which also copies the status the buffer was started with.
    record.status = status;
    // Dropped before the notice, so a listener reads the record from the overlay.
    buffer_.reset();
    changed();
    notify({RecordNotice::Kind::RecordChanged, current_});
}

void RecordStore::postInsert(UpdateStatus status)
{
    // From here on ids and rows can differ: the new id comes after the fetched ones while its row
    // may be anywhere.
    shape();
    const int position = std::clamp(insertPosition_, 0, rowCount());
    const RecordId id = nextInsertedId_++;
    EditedRecord& record = overlay_[id];
    record = std::move(*buffer_);
    record.status = status;
    buffer_.reset();
    auto where = order_.end();
    // Deleted records are in the order but not in the view, so the place is found through the
    // record now at that row. With order 0, 1, 2 and 1 deleted, the view is 0, 2; inserting id 3
    // at row 1 gives order 0, 1, 3, 2 and view 0, 3, 2. At the end of the view the record goes to
    // the end of the order.
    if (position < rowCount())
        where = std::find(order_.begin(), order_.end(), visible_[static_cast<std::size_t>(position)]);
    order_.insert(where, id);
    // The new record stands at `position` among the records in view; no
    // need to walk them all again (appending thousands stays linear).
    visible_.insert(visible_.begin() + position, id);
    changed();
    notify({RecordNotice::Kind::RowInserted, position});
    // RowInserted went out with the old current row; Moved follows if the number differs.
    const int previous = current_;
    current_ = position;
    if (previous != position)
        notify({RecordNotice::Kind::Moved, position, previous});
}

void RecordStore::dropBuffer()
{
    buffer_.reset();
    changed();
}

void RecordStore::removeCurrent(bool keepAsDeleted)
{
    const int row = current_;
    const RecordId id = idAt(row);
    shape();
    // A kept record stays in the order with its values, so forEachPending() can report it and
    // cancelPending() can bring it back. A dropped one leaves both order and overlay.
    if (keepAsDeleted) {
        editedEntry(id).status = UpdateStatus::Deleted;
    } else {
        order_.erase(std::find(order_.begin(), order_.end(), id));
        overlay_.erase(id);
    }
    visible_.erase(visible_.begin() + row);
    // The following record takes over the row number. Removing row 2 of 3 moves current to 1;
    // removing the sole row gives -1.
    current_ = std::min(current_, rowCount() - 1);
    changed();
    notify({RecordNotice::Kind::RowRemoved, row});
    // Moved is sent only when the last row went; otherwise the number stays although another
    // record now stands there, which RowRemoved tells.
    if (current_ != row)
        notify({RecordNotice::Kind::Moved, current_, row});
}

// ---- Cached updates ------------------------------------------------------------------

void RecordStore::shape()
{
    // Runs once per loading: filling the vectors again would lose inserted and deleted records.
    if (shaped_)
        return;
    order_.resize(storedRows_);
    std::iota(order_.begin(), order_.end(), RecordId{0});
    visible_ = order_;
    shaped_ = true;
}

void RecordStore::rebuildVisible()
{
    visible_.clear();
    visible_.reserve(order_.size());
    for (RecordId id : order_) {
        const EditedRecord* record = edited(id);
        if (!record || record->status != UpdateStatus::Deleted)
            visible_.push_back(id);
    }
}

// Entries can be Unmodified, after a commit for instance, so a non-empty overlay does not prove a
// pending change.
bool RecordStore::hasPending() const
{
    return std::any_of(overlay_.begin(), overlay_.end(),
                       [](const auto& entry) { return entry.second.status != UpdateStatus::Unmodified; });
}

// `visit` must not insert or remove records, as the loops walk the store's own containers.
void RecordStore::forEachPending(const std::function<void(const EditedRecord&)>& visit) const
{
    if (!shaped_) {
        // Dataset order is the order of the ids.
        std::vector<RecordId> pending;
        // The hash map has no useful order, so the ids are collected and sorted to restore it.
        // Without an insert or delete, only edited rows are found here.
        for (const auto& [id, record] : overlay_) {
            if (record.status != UpdateStatus::Unmodified)
                pending.push_back(id);
        }
        std::sort(pending.begin(), pending.end());
        for (RecordId id : pending)
            visit(overlay_.at(id));
        return;
    }
    for (RecordId id : order_) {
        const EditedRecord* record = edited(id);
        if (record && record->status != UpdateStatus::Unmodified)
            visit(*record);
    }
}

void RecordStore::commitPending()
{
    // The order is cleaned while the overlay still holds the statuses. Were the entries erased
    // first, deleted ids would look like plain stored rows and return at the next
    // rebuildVisible().
    if (shaped_) {
        order_.erase(std::remove_if(order_.begin(), order_.end(),
                                    [this](RecordId id) {
                                        const EditedRecord* record = edited(id);
                                        return record && record->status == UpdateStatus::Deleted;
                                    }),
                     order_.end());
    }
    for (auto it = overlay_.begin(); it != overlay_.end();) {
        if (it->second.status == UpdateStatus::Deleted) {
            it = overlay_.erase(it);
            continue;
        }
        it->second.status = UpdateStatus::Unmodified;
        // The posted values become the loaded ones. The entry itself stays, since the columns
        // still hold the cells as fetched.
        it->second.markClean();
        ++it;
    }
    changed();
}

void RecordStore::cancelPending()
{
    // The current record stays current when it is still there: inserted
    // records going and deleted ones coming back move its position.
    const bool hadCurrent = current_ >= 0 && current_ < rowCount();
    // Taken by id before order and view change.
    const RecordId currentId = hadCurrent ? idAt(current_) : RecordId{0};
    const auto inserted = [this](RecordId id) {
        const EditedRecord* record = edited(id);
        return record && record->status == UpdateStatus::Inserted;
    };
    // As in commitPending(), this must come before the overlay loses the entries that mark a
    // record as inserted.
    if (shaped_)
        order_.erase(std::remove_if(order_.begin(), order_.end(), inserted), order_.end());
    for (auto it = overlay_.begin(); it != overlay_.end();) {
        if (it->second.status == UpdateStatus::Inserted) {
            it = overlay_.erase(it);
            continue;
        }
        EditedRecord& record = it->second;
        // An empty original means the values are as loaded already, as for a record deleted
        // without an edit; copying it would wipe them.
        if (!record.original.empty())
            record.values = record.original;
        record.status = UpdateStatus::Unmodified;
        record.markClean();
        ++it;
    }
    if (shaped_)
        rebuildVisible();
    const int kept = hadCurrent ? rowOf(currentId) : -1;
    // With rows 0 to 2 fetched and an inserted id 3 current at row 3, the id is gone and 3 is
    // clamped to 2. With id 0 deleted and id 2 current at row 1, it is found again at row 2. The
    // empty case is split off because clamp needs a valid range.
    current_ = kept >= 0 ? kept : (rowCount() == 0 ? -1 : std::clamp(current_, 0, rowCount() - 1));
    changed();
    notify({RecordNotice::Kind::Reset});
}

// `values` must hold one entry per column, as readers index it by column. The new values live in
// the overlay; the stored columns are not rewritten.
void RecordStore::replaceRecord(int row, std::vector<Value> values)
{
    EditedRecord& record = editedEntry(idAt(row));
    record.values = std::move(values);
    record.status = UpdateStatus::Unmodified;
    record.markClean();
    changed();
    notify({RecordNotice::Kind::RecordChanged, row});
}

} // namespace norva::db
