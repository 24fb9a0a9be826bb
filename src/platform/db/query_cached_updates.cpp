// Query: writing records through the update object, at once or from the
// cache. A modify or delete names its row by the values as loaded
// (:OLD_name); when it finds no row, or more than one, another user changed
// or deleted the row since it was read, and writing on would lose that
// user's work or this one's: the write fails instead. An apply of the
// cache is all or nothing.

#include "query.h"

#include "database.h"
#include "errors.h"

namespace norva::db {

namespace {

// In the ORA-20xxx form the error window translates to its first line.
DatabaseError lostUpdate(const char* statement, std::int64_t rows)
{
    return DatabaseError(QStringLiteral("ORA-20002: O registro foi alterado ou excluído por outro usuário.\n"
                                        "The %1 statement affected %2 rows instead of 1.")
                             .arg(QLatin1String(statement))
                             .arg(rows));
}

} // namespace

// An update statement prepared once for a whole apply, with the source of
// each parameter worked out once: the field of its name (the new value) or,
// for OLD_name, that field's value as loaded. A name matching no field binds
// null. An empty statement applies nothing.
struct Query::BoundUpdate {
    struct Source {
        int field = -1;
        bool old = false;
    };
    std::unique_ptr<Statement> statement;
    std::vector<Source> sources;
};

std::unique_ptr<Query::BoundUpdate> Query::prepareUpdate(const QString& sql)
{
    auto update = std::make_unique<BoundUpdate>();
    if (sql.trimmed().isEmpty())
        return update;
    update->statement = database().connection().prepare(sql);
    for (const QString& name : update->statement->parameterNames()) {
        BoundUpdate::Source source;
        if (Field* field = findField(name)) {
            source.field = field->index();
        } else if (name.startsWith(QLatin1String("OLD_"), Qt::CaseInsensitive)) {
            if (Field* old = findField(name.mid(4))) {
                source.field = old->index();
                source.old = true;
            }
        }
        update->sources.push_back(source);
    }
    return update;
}

std::int64_t Query::runUpdate(BoundUpdate& update, const EditedRecord& record)
{
    if (!update.statement)
        return -1;
    Statement& statement = *update.statement;
    statement.reset();
    for (std::size_t i = 0; i < update.sources.size(); ++i) {
        const BoundUpdate::Source& source = update.sources[i];
        Value value;
        if (source.field >= 0) {
            const auto index = static_cast<std::size_t>(source.field);
            value = source.old ? record.originalAt(index) : record.values[index];
        }
        statement.bind(static_cast<int>(i), value);
    }
    while (statement.next()) {
    }
    const std::int64_t rows = statement.rowsAffected();
    statement.reset();
    return rows;
}

namespace {

// A modify or delete that ran must have found exactly its row.
void checkOneRow(const char* statement, std::int64_t rows)
{
    if (rows >= 0 && rows != 1)
        throw lostUpdate(statement, rows);
}

} // namespace

void Query::writeImmediately(EditedRecord& record, bool inserting)
{
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    if (inserting) {
        runUpdate(*prepareUpdate(updateObject_->insertSql()), record);
    } else {
        checkOneRow("modify", runUpdate(*prepareUpdate(updateObject_->modifySql()), record));
    }
    record.markClean();
}

void Query::writeDelete(const EditedRecord& record)
{
    checkOneRow("delete", runUpdate(*prepareUpdate(updateObject_->deleteSql()), record));
}

void Query::applyUpdates()
{
    checkBrowseMode();
    if (!cachedUpdates_)
        throw DatabaseError(QStringLiteral("Cached updates are not enabled"));
    if (!store_.hasPending())
        return;
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("No update object to apply the cached updates of '%1'").arg(objectName()));

    // Nothing of a failed apply stays written; the cache is untouched, so
    // every change is still pending for a retry or a cancel.
    database().atomically([this] {
        std::unique_ptr<BoundUpdate> inserts, modifies, deletes; // prepared on first use
        store_.forEachPending([&](const EditedRecord& record) {
            switch (record.status) {
            case UpdateStatus::Inserted:
                if (!inserts)
                    inserts = prepareUpdate(updateObject_->insertSql());
                runUpdate(*inserts, record);
                break;
            case UpdateStatus::Modified:
                if (!modifies)
                    modifies = prepareUpdate(updateObject_->modifySql());
                checkOneRow("modify", runUpdate(*modifies, record));
                break;
            case UpdateStatus::Deleted:
                if (!deletes)
                    deletes = prepareUpdate(updateObject_->deleteSql());
                checkOneRow("delete", runUpdate(*deletes, record));
                break;
            case UpdateStatus::Unmodified:
                break;
            }
        });
    });
}

void Query::commitUpdates()
{
    if (!active())
        return;
    store_.commitPending();
}

void Query::cancelUpdates()
{
    if (!active())
        return;
    cancel();
    store_.cancelPending();
    eof_ = bof_ = isEmpty();
}

bool Query::updatesPending() const
{
    return active() && store_.hasPending();
}

Query::UpdateStatus Query::updateStatus() const
{
    if (state_ == State::Insert)
        return UpdateStatus::Inserted;
    const int row = store_.current();
    return row >= 0 ? store_.status(row) : UpdateStatus::Unmodified;
}

void Query::refreshCurrentRecord(const std::vector<Value>& values)
{
    checkActive();
    if (editing())
        throw DatabaseError(QStringLiteral("Cannot refresh a record of '%1' while it is being edited").arg(objectName()));
    const int row = store_.current();
    if (row < 0)
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    if (store_.status(row) == UpdateStatus::Inserted)
        throw DatabaseError(QStringLiteral("Cannot refresh a record of '%1' whose insert is still pending").arg(objectName()));
    if (values.size() != fields_.size())
        throw DatabaseError(QStringLiteral("Cannot refresh a record of '%1': %2 values for %3 fields")
                                .arg(objectName())
                                .arg(values.size())
                                .arg(fields_.size()));
    std::vector<Value> converted;
    converted.reserve(values.size());
    for (std::size_t i = 0; i < values.size(); ++i)
        converted.push_back(fields_[i].coerce(values[i]));
    store_.replaceRecord(row, std::move(converted));
}

} // namespace norva::db
