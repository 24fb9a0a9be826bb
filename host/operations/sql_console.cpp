#include "sql_console.h"

#include "runtime/host_error.h"
#include "runtime/host_session.h"
#include "cli/terminal_interrupt.h"
#include "cli/terminal_text.h"
#include "platform/db/database.h"
#include "platform/db/errors.h"
#include "platform/db/query.h"
#include "platform/db/session.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tokens.h"

#include <QFile>
#include <QCoreApplication>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <new>
#include <optional>
#include <vector>

#include <unistd.h>

namespace norva::host {

namespace {

// The console's texts, in one context for the translator.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(norva::host::SqlConsole)
};

// The statement's tokens; none for a text whose literal or comment is
// still open.
std::vector<db::SqlToken> tokensOf(const QString& statement)
{
    try {
        return db::tokenizeSql(statement);
    } catch (const db::DatabaseError&) {
        return {};
    }
}

// The first word of the statement, comments and blanks skipped, upper
// case. Empty for a text whose literal or comment is still open.
QString firstWord(const QString& statement)
{
    const std::vector<db::SqlToken> tokens = tokensOf(statement);
    const std::size_t first = db::nextSignificant(tokens, 0, tokens.size());
    if (first >= tokens.size())
        return QString();
    return tokens[first].text.toUpper();
}

// Whether the text still goes on: a literal or comment is open.
bool isUnfinished(const QString& text)
{
    try {
        db::tokenizeSql(text);
        return false;
    } catch (const db::DatabaseError&) {
        return true;
    }
}

bool isBlock(const QString& statement)
{
    const QString word = firstWord(statement);
    return word == QLatin1String("BEGIN") || word == QLatin1String("DECLARE");
}

// The verb of a WITH statement: the first of SELECT, INSERT, UPDATE,
// DELETE, REPLACE or VALUES outside the brackets of its named queries
// (WITH X AS (SELECT ...) DELETE ... writes). Empty when there is none.
QString verbAfterWith(const QString& statement)
{
    int depth = 0;
    for (const db::SqlToken& token : tokensOf(statement)) {
        if (token.kind == db::SqlToken::Kind::Symbol) {
            depth += token.text == u'(' ? 1 : token.text == u')' ? -1 : 0;
            continue;
        }
        if (depth != 0 || token.kind != db::SqlToken::Kind::Identifier)
            continue;
        const QString word = token.text.toUpper();
        for (const char* verb : {"SELECT", "INSERT", "UPDATE", "DELETE", "REPLACE", "VALUES"}) {
            if (word == QLatin1String(verb))
                return word;
        }
    }
    return QString();
}

bool returnsRows(const QString& statement)
{
    const QString word = firstWord(statement);
    if (word == QLatin1String("WITH")) {
        const QString verb = verbAfterWith(statement);
        return verb == QLatin1String("SELECT") || verb == QLatin1String("VALUES");
    }
    return word == QLatin1String("SELECT");
}

// Memory the process holds (resident), in bytes; 0 when unknown.
qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    if (fields.size() < 2)
        return 0;
    return fields[1].toLongLong() * ::sysconf(_SC_PAGESIZE);
}

// Why a run was stopped before its end.
enum class StopReason { None, Interrupt, Timeout, Memory };

// Watches a run for the three limits: Ctrl+C, the deadline and the memory
// ceiling. The engine asks it while a statement runs; the console between
// statements. The memory is read at most every 50 ms.
class RunLimits {
public:
    explicit RunLimits(const SqlConsoleOptions& options)
        : start_(Clock::now()), startMemory_(residentBytes()), options_(options)
    {
        interrupt_.arm();
    }

    // True, remembering why, when the run must stop.
    bool exceeded()
    {
        if (reason_ != StopReason::None)
            return true;
        const auto now = Clock::now();
        if (TerminalInterrupt::requested())
            reason_ = StopReason::Interrupt;
        else if (options_.timeoutSeconds > 0 && now - start_ >= std::chrono::seconds(options_.timeoutSeconds))
            reason_ = StopReason::Timeout;
        else if (now - lastMemoryCheck_ >= std::chrono::milliseconds(50)) {
            lastMemoryCheck_ = now;
            if (options_.memoryLimitMb > 0 && residentBytes() - startMemory_ > limitBytes())
                reason_ = StopReason::Memory;
        }
        return reason_ != StopReason::None;
    }

    // The engine ran out of its share of memory.
    void outOfMemory()
    {
        if (reason_ == StopReason::None)
            reason_ = StopReason::Memory;
    }

    StopReason reason() const { return reason_; }
    qint64 limitBytes() const { return options_.memoryLimitMb * 1024 * 1024; }

    // What the user is told, the run having been rolled back.
    QString message() const
    {
        switch (reason_) {
        case StopReason::Interrupt:
            return Texts::tr("Execução interrompida pelo usuário (Ctrl+C); nada foi gravado.");
        case StopReason::Timeout:
            return Texts::tr("O comando passou do tempo limite de %1 s (--timeout) e foi interrompido; nada foi "
                            "gravado.")
                .arg(options_.timeoutSeconds);
        case StopReason::Memory:
            return Texts::tr("O comando passou do limite de memória de %1 MB (--memoria) e foi interrompido; nada "
                            "foi gravado. Restrinja o comando (menos linhas) ou aumente o limite.")
                .arg(options_.memoryLimitMb);
        case StopReason::None:
            break;
        }
        return QString();
    }

private:
    using Clock = std::chrono::steady_clock;
    Clock::time_point start_;
    Clock::time_point lastMemoryCheck_{};
    qint64 startMemory_;
    SqlConsoleOptions options_;
    StopReason reason_ = StopReason::None;
    TerminalInterrupt interrupt_;
};

// The limits on the session's engine for the run, taken off on every way out.
class EngineLimits {
public:
    EngineLimits(db::Connection& connection, RunLimits& limits) : connection_(connection)
    {
        connection_.setInterruptCheck([&limits] { return limits.exceeded(); });
        connection_.setMemoryLimit(limits.limitBytes());
    }
    ~EngineLimits()
    {
        connection_.setInterruptCheck({});
        connection_.setMemoryLimit(0);
    }
    EngineLimits(const EngineLimits&) = delete;
    EngineLimits& operator=(const EngineLimits&) = delete;

private:
    db::Connection& connection_;
};

struct Result {
    QStringList names;
    std::vector<bool> numeric;
    std::vector<QStringList> rows;
};

// A column is shown as numbers when its type says so, or when every value
// it holds is one (an expression's column may carry no declared type).
Result readResult(db::Query& query)
{
    Result result;
    std::vector<bool> onlyNumbers(static_cast<size_t>(query.fieldCount()), query.recordCount() > 0);
    for (int row = 0; row < query.recordCount(); ++row) {
        QStringList values;
        for (int column = 0; column < query.fieldCount(); ++column) {
            const db::Value value = query.valueAt(row, column);
            if (!value.isNull() && !value.isNumber())
                onlyNumbers[static_cast<size_t>(column)] = false;
            // Data may hold control characters (ESC, NUL): shown, never acted on.
            values << printableText(value.toString());
        }
        result.rows.push_back(values);
    }
    for (int column = 0; column < query.fieldCount(); ++column) {
        result.names << query.field(column).fieldName();
        result.numeric.push_back(query.field(column).isNumeric() || onlyNumbers[static_cast<size_t>(column)]);
    }
    return result;
}

void printCsv(const Result& result, QTextStream& out)
{
    QStringList header;
    for (const QString& name : result.names)
        header << csvField(name);
    out << header.join(u',') << '\n';
    for (const QStringList& row : result.rows) {
        QStringList fields;
        for (const QString& value : row)
            fields << csvField(value);
        out << fields.join(u',') << '\n';
    }
}

// Columns as wide as their widest text; numbers to the right. A value's
// line breaks are shown as spaces so every row stays one line.
void printTable(const Result& result, QTextStream& out)
{
    const qsizetype count = result.names.size();
    std::vector<qsizetype> widths(static_cast<size_t>(count));
    for (qsizetype c = 0; c < count; ++c) {
        widths[static_cast<size_t>(c)] = result.names[c].size();
        for (const QStringList& row : result.rows)
            widths[static_cast<size_t>(c)] = std::max(widths[static_cast<size_t>(c)], row[c].size());
    }
    auto line = [&](const QStringList& cells, bool header) {
        QStringList padded;
        for (qsizetype c = 0; c < count; ++c) {
            QString cell = cells[c];
            cell.replace(u'\r', u' ').replace(u'\n', u' ');
            const int width = static_cast<int>(widths[static_cast<size_t>(c)]);
            const bool right = !header && result.numeric[static_cast<size_t>(c)];
            padded << (right ? cell.rightJustified(width) : cell.leftJustified(width));
        }
        QString text = padded.join(QLatin1String(" | "));
        while (text.endsWith(u' '))
            text.chop(1);
        out << text << '\n';
    };
    line(result.names, true);
    QStringList rule;
    for (qsizetype width : widths)
        rule << QString(width, u'-');
    out << rule.join(QLatin1String("-+-")) << '\n';
    for (const QStringList& row : result.rows)
        line(row, false);
    out << Texts::tr("(%n linha(s))", nullptr,
                                       static_cast<int>(result.rows.size()))
        << '\n';
}

void runStatement(const QString& statement, const SqlConsoleOptions& options, QTextStream& out)
{
    db::Query query(nullptr, QString::fromLatin1(HostSession::kDatabaseName));
    query.setSql(statement);
    if (!returnsRows(statement)) {
        query.execSql();
        if (!options.csv)
            out << Texts::tr("Comando executado.") << '\n';
        return;
    }
    query.open();
    const Result result = readResult(query);
    if (options.csv)
        printCsv(result, out);
    else
        printTable(result, out);
}

} // namespace

QStringList splitConsoleInput(const QString& text)
{
    QStringList statements;
    QStringList pending;
    auto finish = [&](bool dropSemicolon) {
        QString statement = pending.join(u'\n').trimmed();
        pending.clear();
        if (dropSemicolon && statement.endsWith(u';'))
            statement.chop(1);
        if (!statement.trimmed().isEmpty())
            statements << statement.trimmed();
    };
    for (const QString& line : text.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (trimmed == QLatin1String("/")) {
            finish(false);
            continue;
        }
        pending << QString(line).remove(u'\r');
        if (!trimmed.endsWith(u';'))
            continue;
        const QString text = pending.join(u'\n');
        if (!isBlock(text) && !isUnfinished(text))
            finish(true);
    }
    const QString rest = pending.join(u'\n');
    finish(!isBlock(rest));
    return statements;
}

QString csvField(const QString& text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QLatin1String("\""), QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

void runSqlConsole(HostSession& session, const QStringList& statements, const SqlConsoleOptions& options,
                   QTextStream& out)
{
    db::Database& database = session.database();
    const bool onlyReads = std::all_of(statements.begin(), statements.end(), returnsRows);
    RunLimits limits(options);
    const EngineLimits engineLimits(database.connection(), limits);
    // Reads take no write lock: an import or another writer goes on meanwhile.
    if (onlyReads)
        database.startReadTransaction();
    else
        database.startTransaction();
    try {
        for (const QString& statement : statements) {
            if (limits.exceeded())
                throw HostError(limits.message());
            runStatement(statement, options, out);
        }
    } catch (const db::DatabaseError& e) {
        database.rollback();
        out.flush();
        if (e.message().contains(QLatin1String("out of memory")))
            limits.outOfMemory();
        if (limits.reason() != StopReason::None)
            throw HostError(limits.message(), e.message());
        throw;
    } catch (const std::bad_alloc&) {
        database.rollback();
        out.flush();
        limits.outOfMemory();
        throw HostError(limits.message(), QStringLiteral("std::bad_alloc"));
    } catch (...) {
        database.rollback();
        out.flush();
        throw;
    }
    // A run that only read has nothing to commit; one that wrote after all
    // (a routine called from a SELECT) keeps what it wrote, as any run does.
    if (options.rollback)
        database.rollback();
    else
        database.commit();
    out.flush();
}

} // namespace norva::host
