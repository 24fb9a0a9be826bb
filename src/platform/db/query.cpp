/*
 * Runs one SQL text and holds its rows as a dataset. Changing the text closes the query and gives
 * up its statement; open() then finds or prepares one, binds the parameters, copies every row into
 * the record store and builds the fields from it. Parameters are matched to the text lazily, so
 * each accessor brings them up to date first. The statement survives close(), which lets the next
 * open() run it again with new values.
 */
#include "query.h"

#include "database.h"
#include "errors.h"
#include "session.h"
#include "sql_tokenizer.h"

#include <algorithm>

namespace norva::db {

namespace {

// Resets a statement on every path out of a run, so no read transaction
// outlives the call.
class ResetOnExit {
public:
    explicit ResetOnExit(Statement& statement) : statement_(statement) {}
    ~ResetOnExit() { statement_.reset(); }
    ResetOnExit(const ResetOnExit&) = delete;
    ResetOnExit& operator=(const ResetOnExit&) = delete;

private:
    Statement& statement_;
};

} // namespace

// ---- Set-up ----------------------------------------------------------------------

Query::Query(QObject* owner, const QString& databaseName)
    : QObject(owner), databaseName_(databaseName), sql_([this] { sqlChanged(); })
{
    store_.setSink([this](const RecordNotice& n) { notify(n); });
}

Query::~Query()
{
    // No events from a query that is going away.
    if (attachedTo_)
        attachedTo_->detach(this);
    releasePrepared();
}

void Query::releasePrepared()
{
    // The slots describe the parameters of the statement given away, so they go with it.
    preparedQueryPool::give(std::move(prepared_));
    paramSlots_.clear();
}

void Query::setDatabaseName(const QString& name)
{
    // Closing comes first, so the close events still see the old database name and the statement.
    close();
    releasePrepared();
    databaseName_ = name;
}

Database& Query::database() const
{
    return Session::instance().database(databaseName_);
}

void Query::setCachedUpdates(bool on)
{
    if (active())
        throw DatabaseError(QStringLiteral("Cannot change cached updates of an open dataset"));
    cachedUpdates_ = on;
}

// ---- Text and parameters -----------------------------------------------------------

void Query::sqlChanged()
{
    close();
    releasePrepared();
    paramsCurrent_ = false;
    // Parameters with values are matched by name at once, as the text may
    // change again before anyone asks; without any there is nothing to
    // keep, and the names come from the statement when it is prepared.
    if (!params_.empty())
        syncParams(nullptr);
}

// Rebuilds the parameter list from `names`, or from the parsed text when null, and does nothing
// while the list is current. Values carry over by name without regard to case: going from :A, :B
// to :b, :C keeps the value of B, drops A and starts C without one. References and pointers to
// parameters obtained earlier do not survive a rebuild.
void Query::syncParams(const QStringList* names) const
{
    if (paramsCurrent_)
        return;
    QStringList parsed;
    if (!names) {
        try {
            parsed = parseSqlParameters(sql_.text());
        } catch (const DatabaseError&) {
            // A text still being written line by line; open() reports it.
        }
        names = &parsed;
    }
    std::vector<Param> old;
    old.swap(params_);
    paramIndex_.clear();
    params_.reserve(static_cast<std::size_t>(names->size()));
    for (const QString& name : *names) {
        auto kept = std::find_if(old.begin(), old.end(), [&](const Param& p) {
            return p.name().compare(name, Qt::CaseInsensitive) == 0;
        });
        paramIndex_.insert(name, static_cast<int>(params_.size()));
        params_.push_back(kept != old.end() ? *kept : Param(name));
    }
    paramsCurrent_ = true;
}

int Query::paramCount() const
{
    syncParams(nullptr);
    return static_cast<int>(params_.size());
}

Param& Query::param(int index)
{
    syncParams(nullptr);
    // A bad index throws std::out_of_range from at(), not DatabaseError; a negative one turns into
    // a huge position and fails the same way.
    return params_.at(static_cast<std::size_t>(index));
}

const Param& Query::param(int index) const
{
    syncParams(nullptr);
    return params_.at(static_cast<std::size_t>(index));
}

Param* Query::findParam(const QString& name)
{
    syncParams(nullptr);
    const int index = paramIndex_.find(name);
    return index < 0 ? nullptr : &params_[static_cast<std::size_t>(index)];
}

Param& Query::paramByName(const QString& name)
{
    Param* param = findParam(name);
    if (!param)
        throw DatabaseError(QStringLiteral("Parameter '%1' not found").arg(name));
    return *param;
}

// ---- Fields ---------------------------------------------------------------------------

void Query::throwFieldIndex(int index)
{
    throw DatabaseError(QStringLiteral("Field index %1 out of range").arg(index));
}

Field* Query::findField(const QString& name)
{
    if (!active() || !prepared_)
        return nullptr;
    // The index maps a name to its column position, which is also its place in fields_, as
    // makeFields() adds the fields in column order.
    const int index = prepared_->fieldIndex.find(name);
    return index < 0 ? nullptr : &fields_[static_cast<std::size_t>(index)];
}

Field& Query::fieldByName(const QString& name)
{
    Field* field = findField(name);
    if (!field)
        throw DatabaseError(QStringLiteral("Field '%1' not found").arg(name));
    return *field;
}

// Must run after the rows are fetched, as seenType() draws on the values loaded into the store.
void Query::makeFields(const Prepared& prepared)
{
    fields_.clear();
    fields_.reserve(prepared.names.size());
    for (std::size_t i = 0; i < prepared.names.size(); ++i) {
        // Expressions carry no declared type: the first value that is not
        // null tells it, and a column of nulls reads as text.
        FieldType type = prepared.types[i];
        if (type == FieldType::Unknown) {
            type = store_.seenType(static_cast<int>(i));
            if (type == FieldType::Unknown)
                type = FieldType::String;
        }
        fields_.emplace_back(*this, static_cast<int>(i), prepared.names[i], type);
    }
}

// ---- Statements --------------------------------------------------------------------------

Query::Prepared& Query::prepared(Connection& connection)
{
    // The text needs no check here, because sqlChanged() has already released the statement of any
    // earlier text.
    if (prepared_ && prepared_->connectionSerial == connection.serial() && !prepared_->statement->stale())
        return *prepared_;
    prepared_.reset();
    const QString& text = sql_.text();
    std::unique_ptr<Prepared> fresh = preparedQueryPool::take(connection, text);
    if (!fresh)
        fresh = Prepared::prepare(connection, text);
    const QStringList& names = fresh->statement->parameterNames();
    // If the text changed while no parameters were held, the list is built here from the
    // statement's own names, which saves a parse.
    syncParams(&names);
    paramSlots_.clear();
    for (const QString& name : names)
        paramSlots_.push_back(paramIndex_.find(name));
    prepared_ = std::move(fresh);
    return *prepared_;
}

void Query::bindParams(Prepared& prepared) const
{
    const QStringList& names = prepared.statement->parameterNames();
    // Parameter i of the statement reads params_[paramSlots_[i]]: with slots {1, 0} the first
    // takes params_[1] and the second params_[0]. A slot of -1 is refused like a parameter without
    // a value.
    for (std::size_t i = 0; i < paramSlots_.size(); ++i) {
        const int slot = paramSlots_[i];
        const Param* param = slot < 0 ? nullptr : &params_[static_cast<std::size_t>(slot)];
        if (!param || !param->isBound())
            throw DatabaseError(QStringLiteral("No value for parameter '%1'").arg(names[static_cast<qsizetype>(i)]));
        prepared.statement->bind(static_cast<int>(i), param->boundValue());
    }
}

bool Query::fetchRows(Prepared& prepared)
{
    Statement& statement = *prepared.statement;
    const int columns = static_cast<int>(prepared.names.size());
    if (columns == 0)
        throw DatabaseError(QStringLiteral("Error creating cursor handle: the statement returns no rows"));
    // Declared before binding, so a missing parameter value also leaves the statement reset.
    const ResetOnExit reset(statement);
    bindParams(prepared);
    store_.reset(columns);
    try {
        while (statement.next())
            store_.appendRow(statement);
    } catch (...) {
        // Rows read before the failure are dropped, so a failed open leaves no partial result
        // behind.
        store_.reset(0);
        throw;
    }
    // The engine prepares a statement again when the schema changed since;
    // its columns may have changed with it.
    if (statement.columnCount() != columns) {
        store_.reset(0);
        return false;
    }
    return true;
}

// Does nothing on an open query. The state turns to Browse only after the rows and fields are
// complete, so a failure before that leaves the query inactive.
void Query::open()
{
    if (active())
        return;
    // Fired before the statement is looked up, so a handler can still change the text or the
    // parameter values for this run.
    fire(beforeOpen);
    Database& db = database();
    Prepared* p = &prepared(db.connection());
    if (!fetchRows(*p)) {
        // Statements of this text prepared before the change are out of date.
        prepared_.reset();
        // With the pooled copies gone, the call below has to prepare the text anew. This is tried
        // once; a second mismatch is an error.
        preparedQueryPool::forget(db.connection(), sql_.text());
        p = &prepared(db.connection());
        if (!fetchRows(*p))
            throw DatabaseError(QStringLiteral("The columns of the statement changed while it ran"));
    }
    makeFields(*p);
    state_ = State::Browse;
    bof_ = true;
    // An empty result is at both ends at once; with rows, only bof_ starts true.
    eof_ = store_.rowCount() == 0;
    db.attach(this);
    attachedTo_ = &db;
    store_.finishLoading();
    fire(afterOpen);
    if (!isEmpty())
        fire(afterScroll);
}

// Fields are destroyed here, so references to them end with the close, while prepared_ stays for
// the next open().
void Query::close()
{
    if (!active())
        return;
    fire(beforeClose);
    // Set before the teardown, so active() is already false when afterClose runs and a close()
    // from that handler returns at once.
    state_ = State::Inactive;
    bof_ = eof_ = true;
    fields_.clear();
    if (attachedTo_) {
        attachedTo_->detach(this);
        attachedTo_ = nullptr;
    }
    store_.close();
    fire(afterClose);
}

// Leaves the records and the state alone. On an exception rowsAffected_ keeps the count of the
// previous run.
void Query::execSql()
{
    Prepared& p = prepared(database().connection());
    Statement& statement = *p.statement;
    const ResetOnExit reset(statement);
    bindParams(p);
    // Stepping to the end completes the statement; any rows it yields are discarded. The count is
    // read before the guard resets the statement.
    while (statement.next()) {
    }
    rowsAffected_ = statement.rowsAffected();
}

// ---- Notices and state ----------------------------------------------------------------------

void Query::notify(const RecordNotice& n)
{
    if (!listened_)
        return;
    // The precise notice goes first, so a listener to both signals has handled it by the time
    // changed() arrives.
    emit notice(n);
    emit changed();
}

void Query::connectNotify(const QMetaMethod&)
{
    listened_ = true;
}

// Announces a change of state only when there is one. open() and close() assign state_ directly
// and do not pass through here.
void Query::setState(State state)
{
    if (state_ == state)
        return;
    state_ = state;
    store_.notify({RecordNotice::Kind::StateChanged, store_.current()});
}

void Query::fire(const Event& event)
{
    event(*this);
}

} // namespace norva::db
