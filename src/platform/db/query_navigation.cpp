// Query: moving over the records in view, and reading the current one.

#include "query.h"

#include "errors.h"

#include <algorithm>

namespace norva::db {

namespace {
// Query::fieldValue and fieldOldValue return references, so the null they hand out when there is
// no record has to outlive the call.
const Value kNull;
}

void Query::checkActive() const
{
    if (!active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

// The moving methods below call this first, so a pending edit or insert is posted before the row
// changes. If post() throws, the move does not happen. post() also clears both end flags and may
// change the current row, so callers set flags and read positions after it.
void Query::checkBrowseMode()
{
    checkActive();
    if (editing())
        post();
}

// Staying on the same row fires no scroll events; callers have set their end flags by then.
void Query::scrollTo(int index)
{
    if (index == store_.current())
        return;
    fire(beforeScroll);
    store_.setCurrent(index);
    fire(afterScroll);
}

void Query::first()
{
    checkBrowseMode();
    // The flags are set before scrollTo() so that scroll handlers already see them. An empty
    // dataset ends with both true.
    bof_ = true;
    eof_ = isEmpty();
    if (!isEmpty())
        scrollTo(0);
}

void Query::last()
{
    checkBrowseMode();
    bof_ = isEmpty();
    eof_ = true;
    if (!isEmpty())
        scrollTo(recordCount() - 1);
}

void Query::next()
{
    checkBrowseMode();
    // Stepping past the last row raises eof_ without moving: with 3 rows and current 2, 3 >= 3. An
    // empty dataset (current -1, count 0) ends here too.
    if (store_.current() + 1 >= recordCount()) {
        eof_ = true;
        return;
    }
    bof_ = false;
    eof_ = false;
    scrollTo(store_.current() + 1);
}

void Query::prior()
{
    checkBrowseMode();
    if (store_.current() <= 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    eof_ = false;
    scrollTo(store_.current() - 1);
}

void Query::moveBy(int distance)
{
    checkBrowseMode();
    if (isEmpty())
        return;
    const int current = store_.current();
    const int last = recordCount() - 1;
    const int target = std::clamp(current + distance, 0, last);
    // The flags tell that the move was cut short, not that it reached an end. With 10 rows and
    // current 7, a distance of 5 asks for 12, lands on 9 and sets eof_; a distance of 2 lands on 9
    // with eof_ false.
    bof_ = distance < 0 && current + distance < 0;
    eof_ = distance > 0 && current + distance > last;
    scrollTo(target);
}

void Query::setRecNo(int index)
{
    checkBrowseMode();
    if (index < 0 || index >= recordCount())
        throw DatabaseError(QStringLiteral("Record %1 out of range").arg(index));
    bof_ = false;
    eof_ = false;
    scrollTo(index);
}

// The bookmark is the record's id, not its position, so it still finds the record after inserts
// and deletes above it.
std::optional<Query::Bookmark> Query::bookmark() const
{
    const int row = store_.current();
    if (!active() || row < 0 || row >= recordCount())
        return std::nullopt;
    return store_.idOf(row);
}

bool Query::gotoBookmark(Bookmark bookmark)
{
    checkBrowseMode();
    // Looked up after the post above, which may have shifted rows. A record no longer in view
    // leaves the position as it is.
    const int row = store_.rowOf(bookmark);
    if (row < 0)
        return false;
    bof_ = false;
    eof_ = false;
    scrollTo(row);
    return true;
}

Value Query::valueAt(int row, int column) const
{
    if (row < 0 || row >= recordCount() || column < 0 || column >= store_.columnCount())
        throw DatabaseError(QStringLiteral("Record %1, column %2 out of range").arg(row).arg(column));
    // Only an edit buffer stands for a row in view. While inserting, the buffer has no row yet, so
    // the current row still reads from the store.
    if (state_ == State::Edit && row == store_.current() && store_.buffer())
        return store_.buffer()->values[static_cast<std::size_t>(column)];
    return store_.value(row, column);
}

const Value& Query::fieldValue(int index) const
{
    if (editing()) {
        const EditedRecord* buffer = store_.buffer();
        return buffer ? buffer->values.at(static_cast<std::size_t>(index)) : kNull;
    }
    const int row = store_.current();
    if (row < 0)
        return kNull;
    if (const Value* edited = store_.editedValue(row, index))
        return *edited;
    const Field& field = fields_.at(static_cast<std::size_t>(index));
    // A decoded value is kept per field and reused while the store's version is unchanged. Moving
    // the current row raises the version too, so one row's value is not served for another.
    if (field.cacheVersion_ != store_.version()) {
        field.cache_ = store_.value(row, index);
        field.cacheVersion_ = store_.version();
    }
    return field.cache_;
}

const Value& Query::fieldOldValue(int index) const
{
    if (editing()) {
        const EditedRecord* buffer = store_.buffer();
        return buffer ? buffer->originalAt(static_cast<std::size_t>(index)) : kNull;
    }
    const int row = store_.current();
    if (row < 0)
        return kNull;
    // editedOldValue() dereferences the overlay entry unchecked, so its presence is tested first.
    if (store_.editedValue(row, index))
        return store_.editedOldValue(row, index);
    return fieldValue(index);
}

bool Query::fieldBlobModified(int index) const
{
    if (editing()) {
        const EditedRecord* buffer = store_.buffer();
        return buffer && buffer->blobModifiedAt(static_cast<std::size_t>(index));
    }
    const int row = store_.current();
    return row >= 0 && store_.blobModified(row, index);
}

} // namespace norva::db
