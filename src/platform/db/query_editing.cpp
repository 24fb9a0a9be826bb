// Query: the edit, insert and delete of records. With cached updates the
// changes stay in the record store until applied; without, each post or
// delete runs the update object's statement at once.

#include "query.h"

#include "errors.h"

namespace norva::db {

void Query::checkModifiable() const
{
    if (!cachedUpdates_ && !updateObject_)
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void Query::setFieldValue(int index, const Value& value)
{
    if (!editing() || !store_.buffer())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    const Field& field = fields_.at(static_cast<std::size_t>(index));
    store_.setBufferValue(index, field.coerce(value), field.isBlob(), state_ == State::Insert);
}

void Query::append()
{
    checkBrowseMode();
    checkModifiable();
    startInsert(recordCount());
}

void Query::insert()
{
    checkBrowseMode();
    checkModifiable();
    startInsert(store_.current() < 0 ? 0 : store_.current());
}

void Query::startInsert(int position)
{
    fire(beforeInsert);
    fire(beforeScroll);
    store_.startInsert(position);
    setState(State::Insert);
    try {
        fire(onNewRecord);
        fire(afterInsert);
    } catch (...) {
        // A row whose defaults failed is not left half made.
        state_ = State::Browse;
        store_.dropBuffer();
        store_.notify({RecordNotice::Kind::StateChanged, store_.current()});
        throw;
    }
    fire(afterScroll);
}

void Query::edit()
{
    checkActive();
    if (editing())
        return;
    if (isEmpty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkModifiable();
    fire(beforeEdit);
    store_.startEdit();
    setState(State::Edit);
    fire(afterEdit);
}

void Query::post()
{
    if (!editing())
        return;
    fire(beforePost);
    const bool inserting = state_ == State::Insert;
    if (!cachedUpdates_)
        writeImmediately(*store_.buffer(), inserting);
    // The state is browse before the store tells of the new values, so
    // whoever reads the fields then reads the stored record.
    state_ = State::Browse;
    if (inserting) {
        store_.postInsert(cachedUpdates_ ? UpdateStatus::Inserted : UpdateStatus::Unmodified);
    } else {
        const UpdateStatus status = store_.status(store_.current());
        if (!cachedUpdates_)
            store_.postEdit(UpdateStatus::Unmodified);
        else
            store_.postEdit(status == UpdateStatus::Unmodified ? UpdateStatus::Modified : status);
    }
    store_.notify({RecordNotice::Kind::StateChanged, store_.current()});
    eof_ = false;
    bof_ = false;
    fire(afterPost);
}

void Query::cancel()
{
    if (!editing())
        return;
    fire(beforeCancel);
    const bool wasEditing = state_ == State::Edit;
    state_ = State::Browse;
    store_.dropBuffer();
    if (wasEditing)
        store_.notify({RecordNotice::Kind::RecordChanged, store_.current()});
    store_.notify({RecordNotice::Kind::StateChanged, store_.current()});
    fire(afterCancel);
}

void Query::remove()
{
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (isEmpty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkModifiable();
    fire(beforeDelete);
    fire(beforeScroll);
    if (!cachedUpdates_) {
        writeDelete(store_.record(store_.current()));
        store_.removeCurrent(false);
    } else {
        // An inserted record that was never applied just goes.
        store_.removeCurrent(store_.status(store_.current()) != UpdateStatus::Inserted);
    }
    eof_ = isEmpty();
    bof_ = isEmpty();
    fire(afterDelete);
    fire(afterScroll);
}

} // namespace norva::db
