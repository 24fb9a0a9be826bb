#include "query.h"

#include "database.h"
#include "errors.h"
#include "session.h"
#include "sql_tokenizer.h"

#include <algorithm>

namespace norva::db {

// A record as fetched keeps one copy of its values: `original` (the values
// as loaded, what :OLD_ parameters see) and `blobModified` stay empty until
// the record is first edited, which keeps a large result cheap to read.
struct Query::Record {
    std::vector<Value> values;
    std::vector<Value> original;
    std::vector<char> blobModified;
    UpdateStatus status = UpdateStatus::Unmodified;

    const Value& originalAt(size_t index) const { return original.empty() ? values[index] : original[index]; }
    bool blobModifiedAt(size_t index) const { return !blobModified.empty() && blobModified[index] != 0; }
    // Back to "as loaded": the values are the original again.
    void markClean()
    {
        original.clear();
        blobModified.clear();
    }
};

namespace {

bool blankText(const Value& value)
{
    return value.isText() && value.text().trimmed().isEmpty();
}

} // namespace

// ---- Field ----------------------------------------------------------------

const Value& Field::value() const
{
    return query_->fieldValue(index_);
}

void Field::setValue(const Value& value)
{
    query_->setFieldValue(index_, value);
}

const Value& Field::oldValue() const
{
    return query_->fieldOldValue(index_);
}

bool Field::blobModified() const
{
    return query_->fieldBlobModified(index_);
}

Value Field::coerce(const Value& value) const
{
    if (value.isNull())
        return value;
    switch (type_) {
    case FieldType::String:
    case FieldType::Memo:
        return value.isText() ? value : Value(value.toString());
    case FieldType::SmallInt:
    case FieldType::Integer:
    case FieldType::Word:
    case FieldType::LargeInt:
    case FieldType::Boolean:
    case FieldType::Float:
    case FieldType::Currency:
    case FieldType::BCD: {
        if (value.isNumber())
            return value;
        if (blankText(value))
            return Value();
        const double number = value.toDouble();
        if (static_cast<double>(static_cast<std::int64_t>(number)) == number)
            return Value(static_cast<std::int64_t>(number));
        return Value(number);
    }
    case FieldType::Date:
    case FieldType::Time:
    case FieldType::DateTime:
        if (blankText(value))
            return Value();
        return Value(value.toDateTime());
    case FieldType::Blob:
        return value.isBlob() ? value : Value::blob(value.toBytes());
    case FieldType::Unknown:
        break;
    }
    return value;
}

// ---- Query: set-up -------------------------------------------------------

Query::Query(QObject* owner, const QString& databaseName)
    : QObject(owner), databaseName_(databaseName), sql_([this] { sqlChanged(); })
{
}

Query::~Query()
{
    // No events from a query that is going away.
    if (attachedTo_)
        attachedTo_->detach(this);
}

void Query::setDatabaseName(const QString& name)
{
    close();
    databaseName_ = name;
}

Database& Query::database() const
{
    return Session::instance().database(databaseName_);
}

void Query::sqlChanged()
{
    close();
    std::vector<Param> old;
    old.swap(params_);
    QStringList names;
    try {
        names = parseSqlParameters(sql_.text());
    } catch (const DatabaseError&) {
        // A text still being written line by line; open() reports it.
        return;
    }
    for (const QString& name : names) {
        auto kept = std::find_if(old.begin(), old.end(), [&](const Param& p) {
            return p.name().compare(name, Qt::CaseInsensitive) == 0;
        });
        params_.push_back(kept != old.end() ? *kept : Param(name));
    }
}

Param* Query::findParam(const QString& name)
{
    for (Param& param : params_) {
        if (param.name().compare(name, Qt::CaseInsensitive) == 0)
            return &param;
    }
    return nullptr;
}

Param& Query::paramByName(const QString& name)
{
    Param* param = findParam(name);
    if (!param)
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *param;
}

Field* Query::findField(const QString& name)
{
    for (auto& field : fields_) {
        if (field->fieldName().compare(name, Qt::CaseInsensitive) == 0)
            return field.get();
    }
    return nullptr;
}

Field& Query::fieldByName(const QString& name)
{
    Field* field = findField(name);
    if (!field)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *field;
}

void Query::setCachedUpdates(bool on)
{
    if (active())
        throw DatabaseError(QStringLiteral("Cannot change cached updates of an open dataset"));
    cachedUpdates_ = on;
}

// ---- Query: running statements --------------------------------------------

std::unique_ptr<Statement> Query::prepareStatement()
{
    return database().connection().prepare(sql_.text());
}

void Query::bindParams(Statement& statement) const
{
    const QStringList& names = statement.parameterNames();
    for (int i = 0; i < names.size(); ++i) {
        const Param* param = const_cast<Query*>(this)->findParam(names[i]);
        if (!param || !param->isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(names[i]));
        statement.bind(i, param->boundValue());
    }
}

void Query::readFields(Statement& statement)
{
    fields_.clear();
    QStringList used;
    for (int i = 0; i < statement.columnCount(); ++i) {
        QString name = statement.columnName(i);
        // A name seen before gets a suffix, as two columns of one name would
        // otherwise hide each other.
        const QString base = name;
        for (int n = 1; used.contains(name, Qt::CaseInsensitive); ++n)
            name = base + QLatin1Char('_') + QString::number(n);
        used.append(name);
        fields_.push_back(std::make_unique<Field>(*this, i, name, statement.columnType(i)));
    }
}

void Query::fetchRows(Statement& statement)
{
    const int columns = fieldCount();
    while (statement.next()) {
        Record& record = pool_.emplace_back();
        record.values.reserve(static_cast<size_t>(columns));
        for (int i = 0; i < columns; ++i)
            record.values.push_back(statement.column(i));
        records_.push_back(&record);
    }
    // Expressions carry no declared type: the first value that is not null
    // tells it, and a column of nulls reads as text.
    for (auto& field : fields_) {
        if (field->dataType() != FieldType::Unknown)
            continue;
        FieldType type = FieldType::String;
        for (const auto& record : records_) {
            const Value& v = record->values[static_cast<size_t>(field->index())];
            if (!v.isNull()) {
                type = fieldTypeOf(v);
                break;
            }
        }
        field->setType(type);
    }
}

void Query::open()
{
    if (active())
        return;
    fire(beforeOpen);
    Database& db = database();
    auto statement = prepareStatement();
    if (statement->columnCount() == 0)
        throw DatabaseError(QStringLiteral("Error creating cursor handle: the statement returns no rows"));
    bindParams(*statement);
    try {
        readFields(*statement);
        fetchRows(*statement);
    } catch (...) {
        records_.clear();
        pool_.clear();
        fields_.clear();
        throw;
    }
    statement.reset();
    rebuildVisible();
    state_ = State::Browse;
    current_ = visible_.empty() ? -1 : 0;
    bof_ = true;
    eof_ = visible_.empty();
    db.attach(this);
    attachedTo_ = &db;
    fire(afterOpen);
    if (!visible_.empty())
        fire(afterScroll);
    emit changed();
}

void Query::close()
{
    if (!active())
        return;
    fire(beforeClose);
    buffer_.reset();
    visible_.clear();
    records_.clear();
    pool_.clear();
    fields_.clear();
    state_ = State::Inactive;
    current_ = -1;
    bof_ = eof_ = true;
    if (attachedTo_) {
        attachedTo_->detach(this);
        attachedTo_ = nullptr;
    }
    fire(afterClose);
    emit changed();
}

void Query::execSql()
{
    auto statement = prepareStatement();
    bindParams(*statement);
    while (statement->next()) {
    }
    rowsAffected_ = statement->rowsAffected();
}

// ---- Query: navigation -----------------------------------------------------

void Query::fire(const Event& event)
{
    if (event)
        event(*this);
}

void Query::checkActive() const
{
    if (!active())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on a closed dataset"));
}

void Query::checkBrowseMode()
{
    checkActive();
    if (editing())
        post();
}

void Query::rebuildVisible()
{
    visible_.clear();
    visible_.reserve(records_.size());
    for (Record* record : records_) {
        if (record->status != UpdateStatus::Deleted)
            visible_.push_back(record);
    }
}

Query::Record* Query::currentRecord() const
{
    if (current_ < 0 || current_ >= static_cast<int>(visible_.size()))
        return nullptr;
    return visible_[static_cast<size_t>(current_)];
}

void Query::scrollTo(int index)
{
    if (index == current_)
        return;
    fire(beforeScroll);
    current_ = index;
    fire(afterScroll);
    emit changed();
}

void Query::first()
{
    checkBrowseMode();
    bof_ = true;
    eof_ = visible_.empty();
    if (!visible_.empty())
        scrollTo(0);
}

void Query::last()
{
    checkBrowseMode();
    bof_ = visible_.empty();
    eof_ = true;
    if (!visible_.empty())
        scrollTo(static_cast<int>(visible_.size()) - 1);
}

void Query::next()
{
    checkBrowseMode();
    if (current_ + 1 >= static_cast<int>(visible_.size())) {
        eof_ = true;
        return;
    }
    bof_ = false;
    eof_ = false;
    scrollTo(current_ + 1);
}

void Query::prior()
{
    checkBrowseMode();
    if (current_ <= 0) {
        bof_ = true;
        return;
    }
    bof_ = false;
    eof_ = false;
    scrollTo(current_ - 1);
}

void Query::moveBy(int distance)
{
    checkBrowseMode();
    if (visible_.empty())
        return;
    const int last = static_cast<int>(visible_.size()) - 1;
    const int target = std::clamp(current_ + distance, 0, last);
    bof_ = distance < 0 && current_ + distance < 0;
    eof_ = distance > 0 && current_ + distance > last;
    scrollTo(target);
}

void Query::setRecNo(int index)
{
    checkBrowseMode();
    if (index < 0 || index >= static_cast<int>(visible_.size()))
        throw DatabaseError(QStringLiteral("Record %1 out of range").arg(index));
    bof_ = false;
    eof_ = false;
    scrollTo(index);
}

Value Query::valueAt(int row, int column) const
{
    if (state_ == State::Edit && row == current_ && buffer_)
        return buffer_->values.at(static_cast<size_t>(column));
    return visible_.at(static_cast<size_t>(row))->values.at(static_cast<size_t>(column));
}

// ---- Query: field access ----------------------------------------------------

namespace {
const Value kNull;
}

const Value& Query::fieldValue(int index) const
{
    const Record* record = editing() ? buffer_.get() : currentRecord();
    if (!record)
        return kNull;
    return record->values.at(static_cast<size_t>(index));
}

const Value& Query::fieldOldValue(int index) const
{
    const Record* record = editing() ? buffer_.get() : currentRecord();
    if (!record)
        return kNull;
    return record->originalAt(static_cast<size_t>(index));
}

bool Query::fieldBlobModified(int index) const
{
    const Record* record = editing() ? buffer_.get() : currentRecord();
    return record && record->blobModifiedAt(static_cast<size_t>(index));
}

void Query::setFieldValue(int index, const Value& value)
{
    if (!editing())
        throw DatabaseError(QStringLiteral("Dataset not in edit or insert mode"));
    Field& field = *fields_.at(static_cast<size_t>(index));
    buffer_->values.at(static_cast<size_t>(index)) = field.coerce(value);
    if (field.isBlob())
        buffer_->blobModified.at(static_cast<size_t>(index)) = 1;
    emit changed();
}

// ---- Query: editing ----------------------------------------------------------

void Query::checkModifiable() const
{
    if (!cachedUpdates_ && !updateObject_)
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
}

void Query::append()
{
    checkBrowseMode();
    checkModifiable();
    startInsert(static_cast<int>(visible_.size()));
}

void Query::insert()
{
    checkBrowseMode();
    checkModifiable();
    startInsert(current_ < 0 ? 0 : current_);
}

void Query::startInsert(int position)
{
    fire(beforeInsert);
    fire(beforeScroll);
    const size_t columns = fields_.size();
    buffer_ = std::make_unique<Record>();
    buffer_->values.assign(columns, Value());
    buffer_->original.assign(columns, Value());
    buffer_->blobModified.assign(columns, 0);
    buffer_->status = UpdateStatus::Inserted;
    insertPosition_ = position;
    state_ = State::Insert;
    try {
        fire(onNewRecord);
        fire(afterInsert);
    } catch (...) {
        // A row whose defaults failed is not left half made.
        buffer_.reset();
        state_ = State::Browse;
        emit changed();
        throw;
    }
    fire(afterScroll);
    emit changed();
}

void Query::edit()
{
    checkActive();
    if (editing())
        return;
    if (visible_.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkModifiable();
    fire(beforeEdit);
    const Record& current = *currentRecord();
    buffer_ = std::make_unique<Record>(current);
    if (buffer_->original.empty())
        buffer_->original = current.values;
    buffer_->blobModified.resize(current.values.size(), 0);
    state_ = State::Edit;
    fire(afterEdit);
    emit changed();
}

void Query::post()
{
    if (!editing())
        return;
    fire(beforePost);
    if (!cachedUpdates_)
        writeImmediately(*buffer_);
    if (state_ == State::Insert) {
        const int position = std::clamp(insertPosition_, 0, static_cast<int>(visible_.size()));
        auto where = records_.end();
        if (position < static_cast<int>(visible_.size())) {
            Record* before = visible_[static_cast<size_t>(position)];
            where = std::find(records_.begin(), records_.end(), before);
        }
        Record& inserted = pool_.emplace_back(std::move(*buffer_));
        buffer_.reset();
        records_.insert(where, &inserted);
        // The new record stands at `position` among the records in view; no
        // need to walk them all again (appending thousands stays linear).
        visible_.insert(visible_.begin() + position, &inserted);
        current_ = position;
    } else {
        Record* record = currentRecord();
        const UpdateStatus status = record->status;
        *record = std::move(*buffer_);
        buffer_.reset();
        if (cachedUpdates_ && status == UpdateStatus::Unmodified)
            record->status = UpdateStatus::Modified;
        else
            record->status = status;
        if (!cachedUpdates_)
            record->status = UpdateStatus::Unmodified;
    }
    state_ = State::Browse;
    eof_ = false;
    bof_ = false;
    fire(afterPost);
    emit changed();
}

void Query::cancel()
{
    if (!editing())
        return;
    fire(beforeCancel);
    buffer_.reset();
    state_ = State::Browse;
    fire(afterCancel);
    emit changed();
}

void Query::remove()
{
    checkActive();
    if (state_ == State::Insert) {
        cancel();
        return;
    }
    cancel();
    if (visible_.empty())
        throw DatabaseError(QStringLiteral("Cannot perform this operation on an empty dataset"));
    checkModifiable();
    fire(beforeDelete);
    fire(beforeScroll);
    Record* record = currentRecord();
    if (!cachedUpdates_) {
        runUpdate(updateObject_->deleteSql(), *record);
        record->status = UpdateStatus::Deleted;
    }
    if (record->status == UpdateStatus::Inserted || !cachedUpdates_) {
        records_.erase(std::find(records_.begin(), records_.end(), record));
    } else {
        record->status = UpdateStatus::Deleted;
    }
    rebuildVisible();
    current_ = std::min(current_, static_cast<int>(visible_.size()) - 1);
    eof_ = visible_.empty();
    bof_ = visible_.empty();
    fire(afterDelete);
    fire(afterScroll);
    emit changed();
}

// ---- Query: cached updates ----------------------------------------------------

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

void Query::runUpdate(BoundUpdate& update, const Record& record)
{
    if (!update.statement)
        return;
    update.statement->reset();
    for (size_t i = 0; i < update.sources.size(); ++i) {
        const BoundUpdate::Source& source = update.sources[i];
        Value value;
        if (source.field >= 0) {
            const auto index = static_cast<size_t>(source.field);
            value = source.old ? record.originalAt(index) : record.values[index];
        }
        update.statement->bind(static_cast<int>(i), value);
    }
    while (update.statement->next()) {
    }
}

void Query::runUpdate(const QString& sql, const Record& record)
{
    runUpdate(*prepareUpdate(sql), record);
}

void Query::writeImmediately(Record& record)
{
    if (!updateObject_)
        throw DatabaseError(QStringLiteral("Cannot modify a read-only dataset"));
    const bool inserting = state_ == State::Insert;
    runUpdate(inserting ? updateObject_->insertSql() : updateObject_->modifySql(), record);
    record.markClean();
}

void Query::applyUpdates()
{
    checkBrowseMode();
    if (!cachedUpdates_)
        throw DatabaseError(QStringLiteral("Cached updates are not enabled"));
    if (!updateObject_ && updatesPending())
        throw DatabaseError(QStringLiteral("No update object to apply the cached updates of '%1'").arg(objectName()));
    std::unique_ptr<BoundUpdate> inserts, modifies, deletes; // prepared on first use
    for (Record* record : records_) {
        switch (record->status) {
        case UpdateStatus::Inserted:
            if (!inserts)
                inserts = prepareUpdate(updateObject_->insertSql());
            runUpdate(*inserts, *record);
            break;
        case UpdateStatus::Modified:
            if (!modifies)
                modifies = prepareUpdate(updateObject_->modifySql());
            runUpdate(*modifies, *record);
            break;
        case UpdateStatus::Deleted:
            if (!deletes)
                deletes = prepareUpdate(updateObject_->deleteSql());
            runUpdate(*deletes, *record);
            break;
        case UpdateStatus::Unmodified:
            break;
        }
    }
}

void Query::commitUpdates()
{
    if (!active())
        return;
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const auto& r) { return r->status == UpdateStatus::Deleted; }),
                   records_.end());
    for (auto& record : records_) {
        record->status = UpdateStatus::Unmodified;
        record->markClean();
    }
    rebuildVisible();
    emit changed();
}

void Query::cancelUpdates()
{
    if (!active())
        return;
    cancel();
    records_.erase(std::remove_if(records_.begin(), records_.end(),
                                  [](const auto& r) { return r->status == UpdateStatus::Inserted; }),
                   records_.end());
    for (auto& record : records_) {
        if (!record->original.empty())
            record->values = record->original;
        record->status = UpdateStatus::Unmodified;
        record->markClean();
    }
    rebuildVisible();
    if (visible_.empty()) {
        current_ = -1;
    } else {
        current_ = std::clamp(current_, 0, static_cast<int>(visible_.size()) - 1);
    }
    eof_ = bof_ = visible_.empty();
    emit changed();
}

bool Query::updatesPending() const
{
    return std::any_of(records_.begin(), records_.end(),
                       [](const auto& r) { return r->status != UpdateStatus::Unmodified; });
}

Query::UpdateStatus Query::updateStatus() const
{
    if (state_ == State::Insert)
        return UpdateStatus::Inserted;
    const Record* record = currentRecord();
    return record ? record->status : UpdateStatus::Unmodified;
}

} // namespace norva::db
