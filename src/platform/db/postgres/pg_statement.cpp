/*
 * Runs one translated statement, or a block, over a connection and walks the fetched result. The
 * constructor lays out the parameter slots, bind() fills them, and the first next() executes;
 * later calls to next() only move a row index through the held result. Once the rows run out the
 * statement stays finished until reset(), which keeps the bound values for another run. Column
 * metadata comes from the held result or, before a run, from a server description.
 */
#include "pg_statement.h"

#include "platform/db/errors.h"

namespace norva::db::postgres {

// The slot count is read from the member, not the moved-from argument, so parameterNames_ must
// stay declared before parameters_.
PgStatement::PgStatement(PgConnection& connection, PgTranslation translation)
    : connection_(&connection), lifetime_(connection.lifetime()), arguments_(std::move(translation.arguments)),
      parameterNames_(std::move(translation.parameterNames)),
      parameters_(static_cast<std::size_t>(parameterNames_.size()))
{
    for (const QString& text : translation.statements)
        texts_.push_back(text.toUtf8());
    // These follow the named slots, as the translation's indexes expect: with two names, the first
    // bound text is slot 2.
    for (const QString& bound : translation.boundTexts)
        parameters_.push_back(pgParameter(Value(bound)));
}

const QStringList& PgStatement::parameterNames() const
{
    return parameterNames_;
}

// connection_ is a raw pointer, so this check has to come before it is used.
void PgStatement::checkLive() const
{
    if (lifetime_.expired())
        throw DatabaseError(QStringLiteral("The statement's connection is closed"));
}

void PgStatement::bind(int index, const Value& value)
{
    checkLive();
    // The limit is the number of names, not of slots, so a caller cannot overwrite the bound texts
    // behind them.
    if (index < 0 || index >= static_cast<int>(parameterNames_.size()))
        throw DatabaseError(QStringLiteral("Parameter index %1 out of range").arg(index));
    parameters_[static_cast<std::size_t>(index)] = pgParameter(value);
}

PgConnection::Call PgStatement::call(std::size_t s) const
{
    PgConnection::Call c;
    c.text = texts_[s];
    // With arguments {1, 0}, slot 1 goes out as $1 and slot 0 as $2. The value pointers refer to
    // the slots' own bytes, so no slot may be rebound while the call is in use.
    for (const int index : arguments_[s]) {
        const PgParameter& p = parameters_[static_cast<std::size_t>(index)];
        c.types.push_back(p.type);
        c.values.push_back(p.isNull ? nullptr : p.bytes.constData());
        c.lengths.push_back(static_cast<int>(p.bytes.size()));
        c.formats.push_back(p.binary ? 1 : 0);
    }
    return c;
}

void PgStatement::run()
{
    if (texts_.empty()) { // a block of NULL; only
        result_.reset();
        rowsAffected_ = 0;
        return;
    }
    if (texts_.size() == 1) {
        result_ = connection_->runPrepared(call(0));
    } else {
        std::vector<PgConnection::Call> calls;
        for (std::size_t s = 0; s < texts_.size(); ++s)
            calls.push_back(call(s));
        result_ = connection_->runBlock(calls);
    }
    // libpq gives an empty string for a command without a row count, which becomes 0 here.
    const char* affected = PQcmdTuples(result_.get());
    rowsAffected_ = affected && *affected ? std::atoll(affected) : 0;
}

bool PgStatement::next()
{
    checkLive();
    switch (state_) {
    case State::Ready:
        // If this throws, the state is still Ready, so another next() runs the statement again.
        run();
        row_ = 0;
        break;
    case State::OnRow:
        ++row_;
        break;
    case State::Done:
        return false;
    }
    // A command that returns no rows, or the null result of an empty block, ends here at once.
    if (PQresultStatus(result_.get()) != PGRES_TUPLES_OK || row_ >= PQntuples(result_.get())) {
        state_ = State::Done;
        return false;
    }
    state_ = State::OnRow;
    return true;
}

void PgStatement::reset()
{
    result_.reset();
    state_ = State::Ready;
    row_ = -1;
}

const PGresult* PgStatement::shape() const
{
    if (result_)
        return result_.get();
    if (texts_.empty())
        return nullptr;
    if (!description_) {
        checkLive();
        // A block is described by its last statement.
        description_ = connection_->describe(call(texts_.size() - 1));
    }
    return description_.get();
}

int PgStatement::columnCount() const
{
    return PQnfields(shape());
}

void PgStatement::checkColumn(int index) const
{
    if (index < 0 || index >= columnCount())
        throw DatabaseError(QStringLiteral("Column index %1 out of range").arg(index));
}

void PgStatement::checkRow() const
{
    if (state_ != State::OnRow)
        throw DatabaseError(QStringLiteral("No current row"));
}

QString PgStatement::columnName(int index) const
{
    checkColumn(index);
    // The server folds unquoted names to lower case; the suite reads them
    // as Oracle gives them, upper case. A name with an upper-case letter was
    // quoted on purpose and is kept.
    const QString name = QString::fromUtf8(PQfname(shape(), index));
    return name == name.toLower() ? name.toUpper() : name;
}

FieldType PgStatement::columnType(int index) const
{
    checkColumn(index);
    return pgFieldType(PQftype(shape(), index), PQfmod(shape(), index));
}

Value PgStatement::column(int index) const
{
    checkLive();
    checkColumn(index);
    checkRow();
    return pgValue(result_.get(), row_, index);
}

void PgStatement::readRow(Cell* cells, int count) const
{
    checkLive();
    checkRow();
    const int columns = columnCount();
    // Resizing happens before any cell is filled, since cells may point into these strings and
    // moving them would leave the pointers dangling.
    if (scratch_.size() < static_cast<std::size_t>(columns))
        scratch_.resize(static_cast<std::size_t>(columns));
    for (int i = 0; i < count; ++i) {
        if (i >= columns) {
            cells[i] = Cell{};
            continue;
        }
        pgCell(result_.get(), row_, i, &cells[i], &scratch_[static_cast<std::size_t>(i)], dates_);
    }
}

std::int64_t PgStatement::rowsAffected() const
{
    return rowsAffected_;
}

bool PgStatement::stale() const
{
    return lifetime_.expired();
}

} // namespace norva::db::postgres
