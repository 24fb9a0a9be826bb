#include "dialect.h"

#include "platform/db/errors.h"
#include "platform/db/sql_tokens.h"

#include <QHash>

#include <utility>
#include <vector>

namespace norva::db::sqlite {

namespace {

using Kind = SqlToken::Kind;
using Tokens = SqlTokens;
using Range = std::pair<size_t, size_t>; // [first, last)

// An upper-case name SQLite reads as written: letters, digits and _.
bool isPlainName(const QString& name)
{
    if (name.isEmpty() || name.front().isDigit())
        return false;
    for (QChar c : name) {
        const bool ok = (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
        if (!ok)
            return false;
    }
    return true;
}

[[noreturn]] void throwUnknownRoutine(const QString& name)
{
    throw DatabaseError(QStringLiteral("PLS-00201: identifier '%1' must be declared").arg(name));
}

// A part as SQLite must see it: folded, quoted when it holds # or $.
SqlToken partToken(const NamePart& p)
{
    if (p.quoted)
        return makeToken(Kind::QuotedIdentifier, p.source);
    if (isPlainName(p.name))
        return wordToken(p.name);
    return makeToken(Kind::QuotedIdentifier, quoteName(p.name));
}

// ---------------------------------------------------------------------------
// Oracle concatenation: 'a' || NULL is 'a', and a result of '' is null.
// Each chain x || y || z becomes NULLIF(COALESCE(x,'')||COALESCE(y,'')||
// COALESCE(z,''),''). An operand is a literal, a parameter, a dotted name,
// a call, a parenthesized expression or a CASE ... END; a chain whose
// operands do not fit that is left as SQLite reads it.

bool isReservedWord(const SqlToken& t)
{
    static const char* const words[] = {
        "SELECT", "FROM", "WHERE", "AND", "OR", "NOT", "IN", "IS", "LIKE", "BETWEEN", "EXISTS",
        "THEN", "ELSE", "WHEN", "ON", "BY", "AS", "VALUES", "SET", "DISTINCT", "ALL", "UNION",
        "EXCEPT", "INTERSECT", "HAVING", "CASE", "END", "ESCAPE", "INTO", "JOIN", "ORDER", "GROUP",
    };
    if (t.kind != Kind::Identifier)
        return false;
    for (const char* w : words) {
        if (t.isWord(w))
            return true;
    }
    return false;
}

bool isOperandName(const SqlToken& t)
{
    return isName(t) && !isReservedWord(t);
}

// First token of the call whose argument list opens at `open`: the
// function's name, also of a window call f(...) OVER (...).
size_t callStart(const Tokens& t, size_t open)
{
    const size_t before = previousSignificant(t, open);
    if (before == noToken)
        return open;
    if (t[before].isWord("OVER")) {
        const size_t close = previousSignificant(t, before);
        if (close == noToken || !t[close].isSymbol(")"))
            return open;
        const size_t innerOpen = matchingOpen(t, close);
        return innerOpen == noToken ? open : callStart(t, innerOpen);
    }
    if (isOperandName(t[before]))
        return nameChainStart(t, before);
    return open;
}

// First token of the operand that ends at `last`, or noToken.
size_t operandStart(const Tokens& t, size_t last)
{
    const SqlToken& tok = t[last];
    if (tok.isSymbol(")")) {
        const size_t open = matchingOpen(t, last);
        return open == noToken ? noToken : callStart(t, open);
    }
    if (tok.isWord("END"))
        return matchingCase(t, last);
    if (isOperandName(tok))
        return nameChainStart(t, last);
    if (tok.is(Kind::String) || tok.is(Kind::Number) || tok.is(Kind::Parameter))
        return last;
    return noToken;
}

// Index after the operand that begins at `first`, or noToken.
size_t operandEnd(const Tokens& t, size_t first)
{
    const size_t end = t.size();
    const SqlToken& tok = t[first];
    if (tok.isSymbol("(")) {
        const size_t close = matchingClose(t, first, end);
        return close == noToken ? noToken : close + 1;
    }
    if (tok.isWord("CASE")) {
        const size_t close = matchingEnd(t, first);
        return close == noToken ? noToken : close + 1;
    }
    if (tok.is(Kind::String) || tok.is(Kind::Number) || tok.is(Kind::Parameter))
        return first + 1;
    if (!isOperandName(tok))
        return noToken;

    size_t last = readNameChain(t, first, end).end - 1;
    size_t open = nextSignificant(t, last + 1, end);
    if (open >= end || !t[open].isSymbol("("))
        return last + 1;
    last = matchingClose(t, open, end);
    if (last == noToken)
        return noToken;
    const size_t over = nextSignificant(t, last + 1, end);
    if (over >= end || !t[over].isWord("OVER"))
        return last + 1;
    open = nextSignificant(t, over + 1, end);
    if (open >= end || !t[open].isSymbol("("))
        return noToken;
    last = matchingClose(t, open, end);
    return last == noToken ? noToken : last + 1;
}

void rewriteConcatenation(Tokens& t);

Tokens coalesced(const Tokens& t, Range operand, bool rewriteInside)
{
    Tokens inner(t.begin() + static_cast<std::ptrdiff_t>(operand.first),
                 t.begin() + static_cast<std::ptrdiff_t>(operand.second));
    if (rewriteInside)
        rewriteConcatenation(inner);
    Tokens out{wordToken(QStringLiteral("COALESCE")), symbolToken("(")};
    out.insert(out.end(), inner.begin(), inner.end());
    out.push_back(symbolToken(","));
    out.push_back(makeToken(Kind::String, QStringLiteral("''")));
    out.push_back(symbolToken(")"));
    return out;
}

// The operands of the chain whose first '||' is at `bar`; empty when an
// operand does not fit.
std::vector<Range> concatenationOperands(const Tokens& t, size_t bar)
{
    const size_t last = previousSignificant(t, bar);
    const size_t start = last == noToken ? noToken : operandStart(t, last);
    if (start == noToken)
        return {};
    std::vector<Range> operands{{start, last + 1}};
    for (;;) {
        const size_t first = nextSignificant(t, bar + 1, t.size());
        const size_t end = first < t.size() ? operandEnd(t, first) : noToken;
        if (end == noToken)
            return {};
        operands.push_back({first, end});
        const size_t next = nextSignificant(t, end, t.size());
        if (next >= t.size() || !t[next].isSymbol("||"))
            return operands;
        bar = next;
    }
}

void rewriteConcatenation(Tokens& t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isSymbol("||"))
            continue;
        const std::vector<Range> operands = concatenationOperands(t, i);
        if (operands.empty())
            continue;
        // Operands before the first '||' were rewritten already.
        Tokens replacement{wordToken(QStringLiteral("NULLIF")), symbolToken("(")};
        for (size_t k = 0; k < operands.size(); ++k) {
            if (k > 0)
                replacement.push_back(symbolToken("||"));
            const Tokens part = coalesced(t, operands[k], k > 0);
            replacement.insert(replacement.end(), part.begin(), part.end());
        }
        replacement.push_back(symbolToken(","));
        replacement.push_back(makeToken(Kind::String, QStringLiteral("''")));
        replacement.push_back(symbolToken(")"));

        const auto first = t.begin() + static_cast<std::ptrdiff_t>(operands.front().first);
        const auto last = t.begin() + static_cast<std::ptrdiff_t>(operands.back().second);
        const size_t start = operands.front().first;
        t.erase(first, last);
        t.insert(t.begin() + static_cast<std::ptrdiff_t>(start), replacement.begin(), replacement.end());
        i = start + replacement.size() - 1;
    }
}

// ---------------------------------------------------------------------------
// Statements

// Splits [begin, end) at the ';' outside parentheses and BEGIN/CASE ... END.
std::vector<Range> splitStatements(const Tokens& t, size_t begin, size_t end)
{
    std::vector<Range> pieces;
    int parens = 0;
    int blocks = 0;
    size_t start = begin;
    for (size_t i = begin; i < end; ++i) {
        const SqlToken& tok = t[i];
        if (tok.isSymbol("("))
            ++parens;
        else if (tok.isSymbol(")"))
            --parens;
        else if (tok.isWord("BEGIN") || tok.isWord("CASE"))
            ++blocks;
        else if (tok.isWord("END"))
            --blocks;
        else if (tok.isSymbol(";") && parens == 0 && blocks == 0) {
            pieces.push_back({start, i});
            start = i + 1;
        }
    }
    pieces.push_back({start, end});
    return pieces;
}

class Translator {
public:
    Translator(const Tokens& tokens, const SchemaSet& schemas, const RoutinePredicate& isRoutine)
        : t_(tokens), schemas_(schemas), isRoutine_(isRoutine)
    {
        for (const SqlToken& tok : t_) {
            if (!tok.is(Kind::Parameter))
                continue;
            const QString key = tok.parameterName().toUpper();
            if (parameterIndex_.contains(key))
                continue;
            parameterIndex_.insert(key, static_cast<int>(parameterNames_.size()));
            parameterNames_ << tok.parameterName();
        }
    }

    const QStringList& parameterNames() const { return parameterNames_; }

    // One SQL statement, [begin, end) holding no ';'.
    QString statement(size_t begin, size_t end) const
    {
        Tokens out;
        size_t i = begin;
        const size_t first = nextSignificant(t_, begin, end);
        if (first < end && (t_[first].isWord("DELETE") || t_[first].isWord("UPDATE")))
            i = emitDmlHead(begin, first, end, out);
        emitRange(i, end, out);
        rewriteConcatenation(out);
        return renderTokens(out);
    }

    // A procedure call: a name, with or without an argument list, alone.
    bool isCall(size_t begin, size_t end) const
    {
        const size_t first = nextSignificant(t_, begin, end);
        if (first >= end || !isName(t_[first]))
            return false;
        const NameChain chain = readNameChain(t_, first, end);
        const size_t next = nextSignificant(t_, chain.end, end);
        if (next >= end)
            return true;
        if (!t_[next].isSymbol("("))
            return false;
        const size_t close = matchingClose(t_, next, end);
        return close != noToken && nextSignificant(t_, close + 1, end) >= end;
    }

    // A procedure call as the SELECT that runs it.
    QString call(size_t begin, size_t end) const
    {
        const size_t first = nextSignificant(t_, begin, end);
        const NameChain chain = readNameChain(t_, first, end);
        const QString name = chain.qualified();
        if (!isRoutine_(name))
            throwUnknownRoutine(name);
        Tokens out{wordToken(QStringLiteral("SELECT")), spaceToken()};
        emitRoutine(name, chain.end, end, out);
        emitRange(chain.end, end, out);
        rewriteConcatenation(out);
        return renderTokens(out);
    }

private:
    // "DELETE [FROM] table [alias]" and "UPDATE table [alias]": Oracle's
    // FROM is optional and its alias comes without AS; SQLite needs both.
    size_t emitDmlHead(size_t begin, size_t keyword, size_t end, Tokens& out) const
    {
        emitRange(begin, keyword, out);
        out.push_back(wordToken(t_[keyword].text.toUpper()));
        size_t i = keyword + 1;
        if (t_[keyword].isWord("DELETE")) {
            const size_t from = nextSignificant(t_, i, end);
            if (from < end && t_[from].isWord("FROM")) {
                emitRange(i, from + 1, out);
                i = from + 1;
            } else {
                out.push_back(spaceToken());
                out.push_back(wordToken(QStringLiteral("FROM")));
            }
        }
        const size_t table = nextSignificant(t_, i, end);
        if (table >= end || !isName(t_[table]))
            return i;
        emitRange(i, table, out);
        const size_t afterTable = emitName(table, end, out);
        const size_t alias = nextSignificant(t_, afterTable, end);
        if (alias >= end || !isAlias(t_[alias]))
            return afterTable;
        emitRange(afterTable, alias, out);
        out.push_back(wordToken(QStringLiteral("AS")));
        out.push_back(spaceToken());
        return alias;
    }

    static bool isAlias(const SqlToken& t)
    {
        if (t.is(Kind::QuotedIdentifier))
            return true;
        return t.is(Kind::Identifier) && !t.isWord("WHERE") && !t.isWord("SET") && !t.isWord("AS")
            && !t.isWord("RETURNING");
    }

    void emitRange(size_t begin, size_t end, Tokens& out) const
    {
        size_t i = begin;
        while (i < end) {
            const SqlToken& tok = t_[i];
            switch (tok.kind) {
            case Kind::String:
                // Oracle: the empty literal is null.
                out.push_back(tok.text == u"''" ? wordToken(QStringLiteral("NULL")) : tok);
                ++i;
                break;
            case Kind::Parameter:
                out.push_back(makeToken(Kind::Parameter, parameterMarker(tok)));
                ++i;
                break;
            case Kind::Identifier:
            case Kind::QuotedIdentifier:
                i = emitName(i, end, out);
                break;
            default:
                out.push_back(tok);
                ++i;
                break;
            }
        }
    }

    QString parameterMarker(const SqlToken& tok) const
    {
        const int index = parameterIndex_.value(tok.parameterName().toUpper());
        return QStringLiteral("?%1").arg(index + 1);
    }

    // A dotted name starting at `i`; returns the index after it.
    size_t emitName(size_t i, size_t end, Tokens& out) const
    {
        const NameChain chain = readNameChain(t_, i, end);
        const std::vector<NamePart>& parts = chain.parts;
        if (parts.size() == 1 && !parts[0].quoted && emitPseudoColumn(parts[0].name, out))
            return chain.end;

        const NamePart& last = parts.back();
        if (parts.size() >= 2 && !last.quoted && (last.name == u"NEXTVAL" || last.name == u"CURRVAL")) {
            QStringList sequence;
            for (size_t k = 0; k + 1 < parts.size(); ++k)
                sequence << parts[k].name;
            out.push_back(wordToken(last.name));
            out.push_back(symbolToken("("));
            out.push_back(makeToken(Kind::String, quoteLiteral(sequence.join(u'.'))));
            out.push_back(symbolToken(")"));
            return chain.end;
        }

        const QString qualified = chain.qualified();
        if (parts.size() >= 2 && isRoutine_(qualified)) {
            emitRoutine(qualified, chain.end, end, out);
            return chain.end;
        }
        if (parts.size() >= 2 && schemas_.contains(parts[0].name)) {
            if (looksLikeCall(i, chain, end))
                throwUnknownRoutine(qualified);
            out.push_back(makeToken(Kind::QuotedIdentifier, quoteName(parts[0].name + u'.' + parts[1].name)));
            for (size_t k = 2; k < parts.size(); ++k) {
                out.push_back(symbolToken("."));
                out.push_back(partToken(parts[k]));
            }
            return chain.end;
        }
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k > 0)
                out.push_back(symbolToken("."));
            out.push_back(partToken(parts[k]));
        }
        return chain.end;
    }

    // A schema-qualified name followed by '(' that is not a routine: a call
    // of something undefined, unless the name is a table whose column list
    // follows (INSERT INTO t (...), CREATE TABLE t (...), REFERENCES t (...)).
    bool looksLikeCall(size_t first, const NameChain& chain, size_t end) const
    {
        const size_t next = nextSignificant(t_, chain.end, end);
        if (next >= end || !t_[next].isSymbol("("))
            return false;
        if (chain.parts.size() >= 3)
            return true;
        const size_t before = previousSignificant(t_, first);
        if (before == noToken)
            return true;
        static const char* const tableContext[] = {"INTO", "TABLE", "REFERENCES", "ON", "VIEW", "EXISTS"};
        for (const char* w : tableContext) {
            if (t_[before].isWord(w))
                return false;
        }
        return true;
    }

    // The routine's SQL function, with "()" when no argument list follows.
    void emitRoutine(const QString& name, size_t next, size_t end, Tokens& out) const
    {
        out.push_back(makeToken(Kind::QuotedIdentifier, quoteName(name)));
        const size_t open = nextSignificant(t_, next, end);
        if (open >= end || !t_[open].isSymbol("(")) {
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
        }
    }

    static bool emitPseudoColumn(const QString& name, Tokens& out)
    {
        if (name == u"SYSDATE" || name == u"USER") {
            out.push_back(wordToken(name));
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
            return true;
        }
        if (name == u"ROWNUM") {
            // ROW_NUMBER() OVER ()
            out.push_back(wordToken(QStringLiteral("ROW_NUMBER")));
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
            out.push_back(spaceToken());
            out.push_back(wordToken(QStringLiteral("OVER")));
            out.push_back(spaceToken());
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
            return true;
        }
        if (name == u"MINUS") {
            out.push_back(wordToken(QStringLiteral("EXCEPT")));
            return true;
        }
        return false;
    }

    const Tokens& t_;
    const SchemaSet& schemas_;
    const RoutinePredicate& isRoutine_;
    QStringList parameterNames_;
    QHash<QString, int> parameterIndex_;
};

// ---------------------------------------------------------------------------
// Whole inputs

// Index of the ';' that ends a single statement, or end. Anything
// significant after it is a second statement, which Oracle refuses too.
size_t singleStatementEnd(const Tokens& t)
{
    for (size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isSymbol(";"))
            continue;
        if (nextSignificant(t, i + 1, t.size()) < t.size())
            throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
        return i;
    }
    return t.size();
}

Translation translateBlock(const Tokens& t, size_t begin, const Translator& translator)
{
    size_t last = previousSignificant(t, t.size());
    if (last != noToken && t[last].isSymbol(";"))
        last = previousSignificant(t, last);
    if (last == noToken || last <= begin || !t[last].isWord("END"))
        throw DatabaseError(QStringLiteral("PLS-00103: Encountered the end of input: a block ends with END;"));

    Translation result;
    result.kind = Translation::Kind::Block;
    for (const Range& piece : splitStatements(t, begin + 1, last)) {
        const size_t first = nextSignificant(t, piece.first, piece.second);
        if (first >= piece.second)
            continue;
        const SqlToken& head = t[first];
        if (head.isWord("NULL") && nextSignificant(t, first + 1, piece.second) >= piece.second)
            continue;
        if (head.isWord("BEGIN") || head.isWord("DECLARE"))
            throw DatabaseError(QStringLiteral("PLS-00103: nested blocks are not supported"));
        if (head.isWord("COMMIT") || head.isWord("ROLLBACK") || head.isWord("SAVEPOINT"))
            throw DatabaseError(QStringLiteral("PLS-00103: %1 is not supported inside a block")
                                    .arg(head.text.toUpper()));
        result.statements << (translator.isCall(piece.first, piece.second)
                                  ? translator.call(piece.first, piece.second)
                                  : translator.statement(piece.first, piece.second));
    }
    return result;
}

QString secretText(const SqlToken& t)
{
    if (t.is(Kind::QuotedIdentifier) || t.is(Kind::String))
        return dequote(t.text);
    return t.text;
}

// SET ROLE name [IDENTIFIED BY password] [, ...]: one call of SYS.SET_ROLE
// per role. The password never reaches a message.
Translation translateSetRole(const Tokens& t, size_t roleKeyword, const RoutinePredicate& isRoutine)
{
    const size_t end = singleStatementEnd(t);
    Translation result;
    result.kind = Translation::Kind::Block;
    result.cacheable = false;
    size_t i = nextSignificant(t, roleKeyword + 1, end);
    for (;;) {
        if (i >= end || !isName(t[i]))
            throw DatabaseError(QStringLiteral("ORA-01937: missing or invalid role name"));
        const QString role = namePart(t[i]).name;
        QString password = QStringLiteral("NULL");
        i = nextSignificant(t, i + 1, end);
        if (i < end && t[i].isWord("IDENTIFIED")) {
            const size_t by = nextSignificant(t, i + 1, end);
            const size_t secret = by < end ? nextSignificant(t, by + 1, end) : end;
            const bool valid = by < end && t[by].isWord("BY") && secret < end
                && (isName(t[secret]) || t[secret].is(Kind::String) || t[secret].is(Kind::Number));
            if (!valid)
                throw DatabaseError(QStringLiteral("ORA-01979: missing or invalid password for role '%1'").arg(role));
            password = quoteLiteral(secretText(t[secret]));
            i = nextSignificant(t, secret + 1, end);
        }
        result.statements << QStringLiteral("SELECT \"SYS.SET_ROLE\"(%1, %2)").arg(quoteLiteral(role), password);
        if (i >= end)
            break;
        if (!t[i].isSymbol(","))
            throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
        i = nextSignificant(t, i + 1, end);
    }
    if (!isRoutine(QStringLiteral("SYS.SET_ROLE")))
        throwUnknownRoutine(QStringLiteral("SYS.SET_ROLE"));
    return result;
}

// An optionally signed integer at `i`; `i` moves past it.
std::int64_t readInteger(const Tokens& t, size_t& i, size_t end)
{
    bool negative = false;
    if (i < end && (t[i].isSymbol("-") || t[i].isSymbol("+"))) {
        negative = t[i].isSymbol("-");
        i = nextSignificant(t, i + 1, end);
    }
    bool ok = false;
    const std::int64_t value = i < end && t[i].is(Kind::Number) ? t[i].text.toLongLong(&ok) : 0;
    if (!ok)
        throw DatabaseError(QStringLiteral("ORA-01722: invalid number"));
    i = nextSignificant(t, i + 1, end);
    return negative ? -value : value;
}

// The keyword pair at `i` (START WITH, INCREMENT BY); `i` moves past it.
bool takeWords(const Tokens& t, size_t& i, size_t end, const char* first, const char* second)
{
    if (i >= end || !t[i].isWord(first))
        return false;
    const size_t next = nextSignificant(t, i + 1, end);
    if (next >= end || !t[next].isWord(second))
        throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
    i = nextSignificant(t, next + 1, end);
    return true;
}

// CREATE SEQUENCE name [START WITH n] [INCREMENT BY n] [CACHE n | NOCACHE]
// and the options that change nothing here (MINVALUE, CYCLE, ORDER, ...).
Translation translateCreateSequence(const Tokens& t, size_t sequenceKeyword)
{
    const size_t end = singleStatementEnd(t);
    size_t i = nextSignificant(t, sequenceKeyword + 1, end);
    if (i >= end || !isName(t[i]))
        throw DatabaseError(QStringLiteral("ORA-02277: invalid sequence name"));
    const NameChain chain = readNameChain(t, i, end);
    Translation result;
    result.kind = Translation::Kind::CreateSequence;
    result.sequence.name = chain.qualified();
    i = nextSignificant(t, chain.end, end);
    while (i < end) {
        if (takeWords(t, i, end, "START", "WITH")) {
            result.sequence.start = readInteger(t, i, end);
        } else if (takeWords(t, i, end, "INCREMENT", "BY")) {
            result.sequence.increment = readInteger(t, i, end);
        } else if (t[i].isWord("CACHE")) {
            i = nextSignificant(t, i + 1, end);
            result.sequence.cache = static_cast<int>(readInteger(t, i, end));
        } else if (t[i].isWord("MINVALUE") || t[i].isWord("MAXVALUE")) {
            i = nextSignificant(t, i + 1, end);
            readInteger(t, i, end);
        } else if (t[i].isWord("NOCACHE") || t[i].isWord("NOMINVALUE") || t[i].isWord("NOMAXVALUE")
                   || t[i].isWord("CYCLE") || t[i].isWord("NOCYCLE") || t[i].isWord("ORDER")
                   || t[i].isWord("NOORDER")) {
            if (t[i].isWord("NOCACHE"))
                result.sequence.cache = 1;
            i = nextSignificant(t, i + 1, end);
        } else {
            throw DatabaseError(QStringLiteral("ORA-00933: SQL command not properly ended"));
        }
    }
    if (result.sequence.increment == 0)
        throw DatabaseError(QStringLiteral("ORA-04002: INCREMENT must be a non-zero integer"));
    if (result.sequence.cache < 1)
        throw DatabaseError(QStringLiteral("ORA-04010: the number of values to CACHE must be greater than 1"));
    return result;
}

} // namespace

Translation translateSql(const QString& sql, const SchemaSet& schemas, const RoutinePredicate& isRoutine)
{
    const Tokens tokens = tokenizeSql(sql);
    const size_t end = tokens.size();
    const size_t first = nextSignificant(tokens, 0, end);
    if (first >= end)
        throw DatabaseError(QStringLiteral("ORA-00900: invalid SQL statement"));

    const Translator translator(tokens, schemas, isRoutine);
    const SqlToken& head = tokens[first];
    const size_t second = nextSignificant(tokens, first + 1, end);
    Translation result;

    if (head.isWord("BEGIN")) {
        result = translateBlock(tokens, first, translator);
    } else if (head.isWord("DECLARE")) {
        throw DatabaseError(QStringLiteral("PLS-00103: blocks with DECLARE are not supported"));
    } else if (head.isWord("SET") && second < end && tokens[second].isWord("ROLE")) {
        result = translateSetRole(tokens, second, isRoutine);
    } else if (head.isWord("CREATE") && second < end && tokens[second].isWord("SEQUENCE")) {
        result = translateCreateSequence(tokens, second);
    } else if (head.isWord("CALL")) {
        const size_t stop = singleStatementEnd(tokens);
        if (!translator.isCall(first + 1, stop))
            throw DatabaseError(QStringLiteral("ORA-06576: not a valid function or procedure name"));
        result.kind = Translation::Kind::Block;
        result.statements << translator.call(first + 1, stop);
    } else {
        result.statements << translator.statement(0, singleStatementEnd(tokens));
    }
    result.parameterNames = translator.parameterNames();
    return result;
}

QStringList splitSqlScript(const QString& script)
{
    const Tokens tokens = tokenizeSql(script);
    QStringList statements;
    for (const Range& piece : splitStatements(tokens, 0, tokens.size())) {
        size_t first = nextSignificant(tokens, piece.first, piece.second);
        // A SQL*Plus "/" line runs the block before it; here it is noise.
        if (first < piece.second && tokens[first].isSymbol("/"))
            first = nextSignificant(tokens, first + 1, piece.second);
        if (first >= piece.second)
            continue;
        const qsizetype from = tokens[first].offset;
        const qsizetype to = piece.second < tokens.size() ? tokens[piece.second].offset : script.size();
        statements << script.mid(from, to - from);
    }
    return statements;
}

} // namespace norva::db::sqlite
