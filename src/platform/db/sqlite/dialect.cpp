/*
 * Turns Oracle SQL into statements for SQLite and cuts scripts into single statements.
 * translateSql tokenizes and normalizes its input, then chooses a route by the leading words:
 * session settings, roles and sequences are read by rules, while other statements and calls go
 * through a Translator. That class first collects facts about a statement, then emits its tokens
 * with names, literals and parameters rewritten, and passes them through a fixed chain of rules
 * before rendering. One Translator serves a whole block, so parameter numbers are shared while
 * per-statement state is reset. splitSqlScript works apart from this, on the script's own text.
 */
#include "dialect.h"

#include "platform/db/oracle/date_arithmetic.h"
#include "platform/db/oracle/date_format.h"
#include "dialect_rules.h"
#include "sqlite_numbers.h"

#include "platform/db/errors.h"
#include "platform/db/sql_tokens.h"

#include <QHash>
#include <QSet>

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

// ---------------------------------------------------------------------------
// Statements

// Oracle's q'[...]' (and nq'[...]') literal, which SQLite reads as '...'.
bool isAlternativeLiteral(const SqlToken& t)
{
    // The token text includes its prefix, so a literal that does not begin with a quote is one of
    // these forms. The N of N'...' is a separate word, dropped by emitWord.
    return t.is(Kind::String) && !t.text.startsWith(u'\'');
}

// Names Oracle allows for columns and tables that SQLite reserves: always
// quoted. TRANSACTION and RETURNING are keywords in some places, see
// Translator::isReservedName.
bool isAlwaysReserved(const QString& name)
{
    return name == u"LIMIT" || name == u"ISNULL" || name == u"NOTNULL" || name == u"NOTHING" || name == u"RAISE"
        || name == u"AUTOINCREMENT";
}

// The column name Oracle gives an expression: its text in upper case
// without blanks or comments, quoted identifiers as written.
QString oracleHeading(const Tokens& t, Range r)
{
    // nvl( a, 'x' ) + 1 becomes NVL(A,'X')+1: string literals are put in upper case too, and words
    // lose the blanks between them.
    QString heading;
    for (size_t i = r.first; i < r.second; ++i) {
        if (!isSignificant(t[i]))
            continue;
        heading += t[i].is(Kind::QuotedIdentifier) ? t[i].text : t[i].text.toUpper();
    }
    return heading;
}

// Whether an operand can end with this token. aliasFor uses it to tell "a b", where b is an alias,
// from "a + b", and isReservedName to recognise the keyword RETURNING. END counts because it
// closes a CASE.
bool endsExpression(const SqlToken& t)
{
    if (t.is(Kind::Number) || t.is(Kind::String) || t.is(Kind::Parameter) || t.is(Kind::QuotedIdentifier))
        return true;
    if (t.isSymbol(")") || t.isWord("END"))
        return true;
    return t.is(Kind::Identifier) && !rules::isKeyword(t);
}

// Translates the statements of one input. The constructor measures the whole token list once;
// statement() and call() then work on index ranges of it, each resetting the per-statement fields
// through startStatement. aliases_ and unqualified_ are keyed by indices into t_, so they can be
// looked up only while walking the source tokens, not the emitted ones.
class Translator {
public:
    Translator(const Tokens& tokens, const SchemaSet& schemas, const RoutinePredicate& isRoutine,
               const TableColumns& columns)
        : t_(tokens), schemas_(schemas), isRoutine_(isRoutine), columns_(columns),
          partner_(rules::matchBrackets(tokens)), blocks_(rules::queryBlocks(tokens, partner_)),
          depth_(tokens.size(), 0)
    {
        // An opening bracket and its partner both get the depth outside them: a ( b ) is 0 0 1 0.
        // A surplus ')' leaves the depth at 0. isReservedName compares these values to find words
        // at the statement's own level.
        int depth = 0;
        for (size_t i = 0; i < t_.size(); ++i) {
            const SqlToken& tok = t_[i];
            if (tok.isSymbol(")") && depth > 0)
                --depth;
            depth_[i] = depth;
            if (tok.isSymbol("("))
                ++depth;
            if (!tok.is(Kind::Parameter))
                continue;
            // :Id and :ID are one parameter. Its index follows the first appearance, and that
            // first spelling is the one kept in parameterNames_.
            const QString key = tok.parameterName().toUpper();
            if (parameterIndex_.contains(key))
                continue;
            parameterIndex_.insert(key, static_cast<int>(parameterNames_.size()));
            parameterNames_ << tok.parameterName();
        }
    }

    const QStringList& parameterNames() const { return parameterNames_; }

    // One SQL statement, [begin, end) holding no ';'.
    QString statement(size_t begin, size_t end)
    {
        // Unsupported forms are refused before any work is done. startStatement has to precede
        // emission, because emitRange and emitName look up what it collects.
        rules::refuseUnsupported(t_, begin, end);
        startStatement(begin, end);
        Tokens out;
        size_t i = begin;
        const size_t first = nextSignificant(t_, begin, end);
        const size_t stop = forUpdateClause(first, end);
        // emitDmlHead returns the first token it has not written, and emitRange goes on from
        // there. Tokens from `stop` on, the FOR UPDATE clause, are dropped.
        if (first < stop && (t_[first].isWord("DELETE") || t_[first].isWord("UPDATE")))
            i = emitDmlHead(begin, first, stop, out);
        emitRange(i, stop, out);
        return finish(out);
    }

    // A procedure call: a name, with or without an argument list, alone.
    bool isCall(size_t begin, size_t end) const
    {
        // Judges the shape alone; call() settles whether the name is a known routine. PKG.RUN(1) +
        // 2 fails because something follows the closing bracket.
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
    QString call(size_t begin, size_t end)
    {
        const size_t first = nextSignificant(t_, begin, end);
        const NameChain chain = readNameChain(t_, first, end);
        const QString name = chain.qualified();
        if (!isRoutine_(name))
            throwUnknownRoutine(name);
        startStatement(begin, end);
        // PKG.RUN(1) becomes SELECT "PKG.RUN"(1), and a bare PKG.RUN becomes SELECT "PKG.RUN"().
        // emitRoutine writes the name and any missing brackets, emitRange the arguments.
        Tokens out{wordToken(QStringLiteral("SELECT")), spaceToken()};
        emitRoutine(name, chain.end, end, out);
        emitRange(chain.end, end, out);
        return finish(out);
    }

private:
    // The rules that restructure what the names became.
    QString finish(const Tokens& emitted) const
    {
        // These two return nothing and come first, so they see the query before it is
        // restructured. Each rule after them takes the tokens the previous one left, so moving one
        // changes what the later ones meet. Rendering is last because the rules work on tokens,
        // not text.
        rules::checkGroups(emitted, columns_);
        rules::checkResultTypes(emitted, columns_);
        Tokens out = rules::checkSingleRowSubqueries(emitted);
        out = rules::rewriteConnectByLevel(out);
        out = rules::rewriteOuterJoins(out);
        out = rules::rewriteRownum(out);
        out = rules::rewriteOracleForms(out);
        out = rules::rewriteFetchFirst(out);
        out = rules::orderNullsAsOracle(out);
        out = rules::convertAssignments(out, columns_);
        out = rules::compareAsOracle(out, columns_);
        out = rules::rewriteExpressions(out);
        return rules::render(out);
    }

    // What one statement's emission needs to know before it starts.
    void startStatement(size_t begin, size_t end)
    {
        const size_t head = nextSignificant(t_, begin, end);
        // Kept for isReservedName, which has to tell the keywords TRANSACTION and RETURNING from
        // names. A range without a head leaves dml_ false and the depth 0.
        headIndex_ = head;
        dml_ = head < end && (t_[head].isWord("INSERT") || t_[head].isWord("UPDATE") || t_[head].isWord("DELETE"));
        headDepth_ = head < end ? depth_[head] : 0;
        // All of this belongs to a single statement. In a block, a stale entry in drawn_ would
        // make the next statement read a sequence back instead of drawing from it. Parameter
        // numbers are kept on purpose of the whole input.
        aliases_.clear();
        unqualified_.clear();
        drawn_.clear();
        sequencesDrawn_.clear();
        collectSelectAliases(begin, end);
        if (head < end && t_[head].isWord("UPDATE"))
            collectSetTargets(head, end);
        for (size_t i = begin; i < end; ++i) {
            // Only the start of a dotted name is read; a part behind a dot belongs to a chain
            // already seen. HR.SEQ.NEXTVAL records HR.SEQ.
            if (!isName(t_[i]) || (i > begin && t_[i - 1].isSymbol(".")))
                continue;
            const NameChain chain = readNameChain(t_, i, end);
            const NamePart& last = chain.parts.back();
            if (chain.parts.size() >= 2 && !last.quoted && last.name == u"NEXTVAL")
                sequencesDrawn_.insert(sequenceOf(chain));
        }
    }

    // The index of FOR UPDATE at the statement's own level (Oracle's row
    // locks, which a single-writer engine has no use for), or `end`.
    size_t forUpdateClause(size_t first, size_t end) const
    {
        if (first >= end)
            return end;
        // nextAtLevel steps over bracketed parts, so a FOR UPDATE inside brackets is not taken for
        // the statement's own.
        for (size_t i = first; i < end; i = rules::nextAtLevel(t_, partner_, i, end)) {
            if (t_[i].isWord("FOR")) {
                const size_t next = nextSignificant(t_, i + 1, end);
                if (next < end && t_[next].isWord("UPDATE"))
                    return i;
            }
        }
        return end;
    }

    // Oracle names an expression of a select list by its text; SQLite by
    // its own rendering ("SYSDATE()"). Every unaliased expression gets
    // Oracle's name as an alias; a plain column keeps SQLite's (its name).
    void collectSelectAliases(size_t begin, size_t end)
    {
        for (const rules::QueryBlock& b : blocks_) {
            if (b.select < begin || b.select >= end)
                continue;
            // The list starts after DISTINCT, or after SELECT without one. A leading ALL is
            // skipped, or it would become part of the first item's heading.
            size_t listBegin = (b.distinct != noToken ? b.distinct : b.select) + 1;
            if (const size_t all = nextSignificant(t_, listBegin, end); all < end && t_[all].isWord("ALL"))
                listBegin = all + 1;
            const size_t listEnd = std::min(b.from != noToken ? b.from : b.clauseEnd(b.select), end);
            for (const rules::Range& item : rules::commaSeparated(t_, partner_, listBegin, listEnd)) {
                const QString alias = aliasFor(item);
                // Keyed by the index just past the item, so that emitRange writes the alias once
                // the whole item is out.
                if (!alias.isEmpty())
                    aliases_.insert(item.second, alias);
            }
        }
    }

    QString aliasFor(rules::Range item) const
    {
        if (item.first >= item.second)
            return QString();
        const size_t last = item.second - 1;
        if (t_[last].isSymbol("*"))
            return QString();
        // An alias is a final name that follows AS or a finished operand, as in "a b" or "f(x) b".
        // In "t.b" a dot comes before it and in "a + b" an operator, so there the name is part of
        // the expression.
        const size_t before = previousSignificant(t_, last, item.first);
        if (before != noToken && (isName(t_[last]) && !rules::isKeyword(t_[last]))
            && (t_[before].isWord("AS") || (!t_[before].isSymbol(".") && endsExpression(t_[before]))))
            return QString(); // aliased already
        if (isName(t_[item.first])) {
            const NameChain chain = readNameChain(t_, item.first, item.second);
            // The whole item is one dotted name. Pseudo-columns are named explicitly, since
            // SYSDATE, for one, is emitted as SYSDATE(). A routine without arguments falls through
            // to the heading made from its text, and any other name is a column.
            if (chain.end == item.second) {
                const NamePart& tail = chain.parts.back();
                if (chain.parts.size() == 1 && !tail.quoted
                    && (tail.name == u"SYSDATE" || tail.name == u"USER" || tail.name == u"ROWNUM"))
                    return tail.name;
                if (chain.parts.size() >= 2 && !tail.quoted && (tail.name == u"NEXTVAL" || tail.name == u"CURRVAL"))
                    return tail.name;
                if (chain.parts.size() < 2 || !isRoutine_(chain.qualified()))
                    return QString(); // a column
            }
        }
        return oracleHeading(t_, item);
    }

    // UPDATE t a SET a.col = ...: SQLite takes the column alone.
    void collectSetTargets(size_t head, size_t end)
    {
        size_t set = noToken;
        size_t stop = end;
        for (size_t i = nextSignificant(t_, head + 1, end); i < end; i = rules::nextAtLevel(t_, partner_, i, end)) {
            // The first SET at the outer level opens the list, and WHERE or RETURNING closes it,
            // so that names in the condition keep their qualifier.
            if (set == noToken && t_[i].isWord("SET")) {
                set = i;
            } else if (set != noToken && (t_[i].isWord("WHERE") || t_[i].isWord("RETURNING"))) {
                stop = i;
                break;
            }
        }
        if (set == noToken)
            return;
        for (const rules::Range& a : rules::commaSeparated(t_, partner_, set + 1, stop)) {
            if (a.first >= a.second)
                continue;
            // (a.x, a.y) = (SELECT ...) has several targets, and each is marked. A plain
            // assignment is marked by its first token, the index emitName later looks up.
            if (t_[a.first].isSymbol("(") && partner_[a.first] != noToken) {
                for (const rules::Range& c : rules::commaSeparated(t_, partner_, a.first + 1, partner_[a.first]))
                    unqualified_.insert(c.first);
            } else {
                unqualified_.insert(a.first);
            }
        }
    }

    // "DELETE [FROM] table [alias]" and "UPDATE table [alias]": Oracle's
    // FROM is optional and its alias comes without AS; SQLite needs both.
    size_t emitDmlHead(size_t begin, size_t keyword, size_t end, Tokens& out)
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
                // "delete emp e" comes out as DELETE FROM EMP AS E. The blank before the table is
                // the source's own, copied by emitRange below.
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
        // The alias itself is left to emitRange, so that it is folded and quoted like any other
        // name.
        return alias;
    }

    static bool isAlias(const SqlToken& t)
    {
        if (t.is(Kind::QuotedIdentifier))
            return true;
        // Words that open the next clause are no alias. AS is excluded as well: where it is
        // already written, a second one must not be added.
        return t.is(Kind::Identifier) && !t.isWord("WHERE") && !t.isWord("SET") && !t.isWord("AS")
            && !t.isWord("RETURNING");
    }

    // Writes each source token in its SQLite form. emitWord and emitName may consume several
    // tokens and return the index after them, so `i` has to be taken from their result. Symbols,
    // blanks and other kinds are copied unchanged.
    void emitRange(size_t begin, size_t end, Tokens& out)
    {
        size_t i = begin;
        while (i < end) {
            if (const auto alias = aliases_.constFind(i); alias != aliases_.constEnd())
                emitAlias(*alias, out);
            const SqlToken& tok = t_[i];
            switch (tok.kind) {
            case Kind::String:
                out.push_back(literalToken(tok));
                ++i;
                break;
            case Kind::Parameter:
                out.push_back(makeToken(Kind::Parameter, parameterMarker(tok)));
                ++i;
                break;
            case Kind::Number:
                out.push_back(numberToken(tok));
                ++i;
                break;
            case Kind::Identifier:
                i = emitWord(i, end, out);
                break;
            case Kind::QuotedIdentifier:
                i = emitName(i, end, out);
                break;
            default:
                out.push_back(tok);
                ++i;
                break;
            }
        }
        // A select list can end exactly where the range does, as in SELECT 1+1. Its last alias
        // then has no following token to be written before.
        if (const auto alias = aliases_.constFind(end); alias != aliases_.constEnd())
            emitAlias(*alias, out);
    }

    static void emitAlias(const QString& alias, Tokens& out)
    {
        out.push_back(spaceToken());
        out.push_back(wordToken(QStringLiteral("AS")));
        out.push_back(spaceToken());
        out.push_back(makeToken(Kind::QuotedIdentifier, quoteName(alias)));
    }

    // A number written out, as SQLite reads it exactly: as written when it
    // is an integer of 64 bits or a decimal of up to 15 digits, the number
    // BLOB of sqlite_numbers.h otherwise (12345678901234567890, 0.1 written
    // with 20 digits). Out of Oracle's range it is ORA-01426.
    static SqlToken numberToken(const SqlToken& tok)
    {
        const std::optional<Decimal> value = Decimal::parse(tok.text.toStdString());
        if (!value)
            return tok;
        const bool integerText = !tok.text.contains(u'.') && !tok.text.contains(u'e') && !tok.text.contains(u'E');
        // 1e3 is written as 1000, while 42 keeps its text. A whole number in decimal or exponent
        // form with more than 15 digits fails this test and the next, and becomes a BLOB.
        if (value->toInt64() && (integerText || value->digits().size() <= 15))
            return integerText ? tok : makeToken(Kind::Number, QString::number(*value->toInt64()));
        // The text may stay only if its double converts back to the very same decimal, as 0.1
        // does.
        if (value->digits().size() <= 15 && Decimal::fromDouble(value->toDouble()) == *value)
            return tok;
        return makeToken(Kind::Number, QStringLiteral("X'%1'").arg(QString::fromLatin1(numberBlob(*value).toHex())));
    }

    // A literal as SQLite reads it: Oracle's '' is null, q'[...]' is '...'.
    static SqlToken literalToken(const SqlToken& tok)
    {
        const QString text = isAlternativeLiteral(tok) ? quoteLiteral(dequote(tok.text)) : tok.text;
        // Tested after the conversion, so an empty q'[]' becomes NULL just as '' does.
        return text == u"''" ? wordToken(QStringLiteral("NULL")) : makeToken(Kind::String, text);
    }

    // An unquoted word at `i`: a literal's prefix (DATE, TIMESTAMP, N), an
    // EXTRACT, or a name.
    size_t emitWord(size_t i, size_t end, Tokens& out)
    {
        const SqlToken& tok = t_[i];
        const size_t next = nextSignificant(t_, i + 1, end);
        if (next < end && t_[next].is(Kind::String)) {
            if (tok.isWord("DATE") || tok.isWord("TIMESTAMP")) {
                out.push_back(makeToken(Kind::String, quoteLiteral(dateLiteral(tok, t_[next]))));
                return next + 1;
            }
            // The N has to touch its literal. Returning i + 1 with nothing written drops it, and
            // emitRange handles the string next.
            if (tok.isWord("N") && next == i + 1) // N'...'
                return i + 1;
        }
        if (tok.isWord("EXTRACT") && next < end && t_[next].isSymbol("("))
            return emitExtract(i, next, end, out);
        return emitName(i, end, out);
    }

    // DATE 'yyyy-mm-dd' and TIMESTAMP 'yyyy-mm-dd hh24:mi:ss[.ff]', in the
    // engine's text form of a date.
    static QString dateLiteral(const SqlToken& keyword, const SqlToken& literal)
    {
        QString text = dequote(literal.text).trimmed();
        const bool timestamp = keyword.isWord("TIMESTAMP");
        if (timestamp) {
            // The format has no element for fractions of a second, so they are cut off: 10:20:30.5
            // becomes 10:20:30.
            const qsizetype dot = text.indexOf(u'.');
            if (dot >= 0)
                text.truncate(dot);
        }
        const QString format = timestamp ? QStringLiteral("YYYY-MM-DD HH24:MI:SS") : QStringLiteral("YYYY-MM-DD");
        // The fixed date supplies what the literal leaves out, so the result does not depend on
        // the day of translation: DATE '2024' gives January 1, 2024.
        const QDateTime date = parseOracleDate(text, format, QDate(2000, 1, 1));
        return civilText(date);
    }

    // EXTRACT(unit FROM d) as EXTRACT('unit', d).
    size_t emitExtract(size_t keyword, size_t open, size_t end, Tokens& out)
    {
        const size_t unit = nextSignificant(t_, open + 1, end);
        const size_t from = unit < end ? nextSignificant(t_, unit + 1, end) : end;
        if (unit >= end || from >= end || !t_[unit].is(Kind::Identifier) || !t_[from].isWord("FROM"))
            return emitName(keyword, end, out);
        const QString name = t_[unit].text.toUpper();
        static const QStringList units = {QStringLiteral("YEAR"), QStringLiteral("MONTH"), QStringLiteral("DAY"),
                                          QStringLiteral("HOUR"), QStringLiteral("MINUTE"), QStringLiteral("SECOND")};
        if (!units.contains(name))
            rules::throwUnsupported(QStringLiteral("EXTRACT(%1 FROM ...)").arg(name));
        out.push_back(wordToken(QStringLiteral("EXTRACT")));
        out.push_back(symbolToken("("));
        out.push_back(makeToken(Kind::String, quoteLiteral(name)));
        out.push_back(symbolToken(","));
        // Goes on after FROM, whose place the comma has taken. The date expression and the closing
        // bracket are left to emitRange.
        return from + 1;
    }

    QString parameterMarker(const SqlToken& tok) const
    {
        // The constructor has registered every parameter, so the lookup finds an index. Markers
        // count from 1, and a repeated name gets the same marker again.
        const int index = parameterIndex_.value(tok.parameterName().toUpper());
        return QStringLiteral("?%1").arg(index + 1);
    }

    // A part as SQLite must see it: folded, quoted when it holds # or $ or
    // is a word SQLite reserves where Oracle has a name (LIMIT, ...).
    SqlToken partToken(const NamePart& p, size_t at, bool alone) const
    {
        if (p.quoted)
            return makeToken(Kind::QuotedIdentifier, p.source);
        if (isPlainName(p.name) && !(isReservedName(p.name, at, alone)))
            return wordToken(p.name);
        return makeToken(Kind::QuotedIdentifier, quoteName(p.name));
    }

    // Whether the name `name` at `at` is a word SQLite reserves, used by
    // Oracle as a name here.
    bool isReservedName(const QString& name, size_t at, bool alone) const
    {
        if (isAlwaysReserved(name))
            return true;
        // `alone` is false for a part of a dotted name, where neither word can be a keyword, so
        // both are quoted.
        if (!alone)
            return name == u"TRANSACTION" || name == u"RETURNING";
        if (name == u"TRANSACTION") {
            // SET TRANSACTION ... at the head is the keyword.
            const size_t before = previousSignificant(t_, at);
            return !(before != noToken && before == headIndex_ && t_[before].isWord("SET"));
        }
        if (name == u"RETURNING") {
            // INSERT/UPDATE/DELETE ... RETURNING expr: the keyword follows
            // an expression at the statement's level and starts another.
            const size_t before = previousSignificant(t_, at);
            const size_t after = nextSignificant(t_, at + 1, t_.size());
            const bool keyword = dml_ && depth_[at] == headDepth_ && before != noToken && endsExpression(t_[before])
                && after < t_.size() && (isName(t_[after]) || t_[after].isSymbol("*") || t_[after].isSymbol("("));
            // In UPDATE t SET a = 1 RETURNING a, the 1 ends an expression and a name follows, so
            // the word is a keyword. In SELECT returning FROM t, dml_ is false, so it is a name
            // and gets quoted.
            return !keyword;
        }
        return false;
    }

    static QString sequenceOf(const NameChain& chain)
    {
        QStringList sequence;
        for (size_t k = 0; k + 1 < chain.parts.size(); ++k)
            sequence << chain.parts[k].name;
        return sequence.join(u'.');
    }

    // A dotted name starting at `i`; returns the index after it.
    size_t emitName(size_t i, size_t end, Tokens& out)
    {
        const NameChain chain = readNameChain(t_, i, end);
        const std::vector<NamePart>& parts = chain.parts;
        // Tried first, so an unquoted SYSDATE, USER or MINUS is never looked up as a name of the
        // schema. A quoted "SYSDATE" skips this and stays a name.
        if (parts.size() == 1 && !parts[0].quoted && emitPseudoColumn(parts[0].name, out))
            return chain.end;

        const NamePart& last = parts.back();
        if (parts.size() >= 2 && !last.quoted && (last.name == u"NEXTVAL" || last.name == u"CURRVAL")) {
            // Oracle draws one number per row however often a row names
            // NEXTVAL (and CURRVAL is that number): the first reference
            // draws it, the others read it back.
            const QString sequence = sequenceOf(chain);
            // VALUES (s.NEXTVAL, s.NEXTVAL) becomes NEXTVAL('S'), CURRVAL('S'). A sequence named
            // by CURRVAL alone is not in sequencesDrawn_ and is only read.
            const bool draw = sequencesDrawn_.contains(sequence) && !drawn_.contains(sequence);
            if (draw)
                drawn_.insert(sequence);
            out.push_back(wordToken(draw ? QStringLiteral("NEXTVAL") : QStringLiteral("CURRVAL")));
            out.push_back(symbolToken("("));
            out.push_back(makeToken(Kind::String, quoteLiteral(sequence)));
            out.push_back(symbolToken(")"));
            return chain.end;
        }

        if (unqualified_.contains(i)) {
            out.push_back(partToken(last, chain.end - 1, true));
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
            // Schema and table become one quoted identifier: HR.EMP.SAL is written "HR.EMP".SAL.
            out.push_back(makeToken(Kind::QuotedIdentifier, quoteName(parts[0].name + u'.' + parts[1].name)));
            for (size_t k = 2; k < parts.size(); ++k) {
                out.push_back(symbolToken("."));
                // Parts and dots are taken to alternate without blanks, which puts part k at 2 * k
                // tokens after the first. isReservedName needs that position.
                out.push_back(partToken(parts[k], i + 2 * k, false));
            }
            return chain.end;
        }
        for (size_t k = 0; k < parts.size(); ++k) {
            if (k > 0)
                out.push_back(symbolToken("."));
            out.push_back(partToken(parts[k], i + 2 * k, parts.size() == 1));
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
        // A third part goes beyond schema and table, so a bracket after it cannot open a table's
        // column list.
        if (chain.parts.size() >= 3)
            return true;
        const size_t before = previousSignificant(t_, first);
        if (before == noToken)
            return true;
        // ON stands for CREATE INDEX i ON t (...), EXISTS for CREATE TABLE IF NOT EXISTS t (...),
        // and VIEW for the column list of a view.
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
            // Without brackets SQLite would read the quoted name as a column, not as a call.
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
        }
    }

    // SYSDATE and USER become calls; ROWNUM stays a word for the ROWNUM
    // rule (rules::rewriteRownum), which knows where it stands.
    static bool emitPseudoColumn(const QString& name, Tokens& out)
    {
        if (name == u"SYSDATE" || name == u"USER") {
            out.push_back(wordToken(name));
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
            return true;
        }
        // Oracle's set operator passes through here as a lone unquoted word; SQLite spells it
        // EXCEPT.
        if (name == u"MINUS") {
            out.push_back(wordToken(QStringLiteral("EXCEPT")));
            return true;
        }
        return false;
    }

    const Tokens& t_;
    const SchemaSet& schemas_;
    const RoutinePredicate& isRoutine_;
    const TableColumns& columns_;
    // Must stay declared before blocks_: members are initialised in the order of declaration, and
    // blocks_ is built from partner_.
    const std::vector<size_t> partner_;
    const std::vector<rules::QueryBlock> blocks_;
    std::vector<int> depth_; // parentheses around each token
    QStringList parameterNames_;
    QHash<QString, int> parameterIndex_;

    // The statement being emitted.
    size_t headIndex_ = noToken;
    bool dml_ = false;
    int headDepth_ = 0;
    QHash<size_t, QString> aliases_; // emitted before the token at the key
    QSet<size_t> unqualified_;       // SET targets: the column alone
    QSet<QString> sequencesDrawn_;   // sequences whose NEXTVAL it names
    QSet<QString> drawn_;            // of those, the ones emitted as NEXTVAL
};

// ---------------------------------------------------------------------------
// Whole inputs

Translation translateBlock(const Tokens& t, size_t begin, Translator& translator)
{
    Translation result;
    result.kind = Translation::Kind::Block;
    // The same Translator handles every piece, so a parameter used in two statements of the block
    // has the same number in both.
    for (const Range& piece : rules::blockStatements(t, begin)) {
        result.statements << (translator.isCall(piece.first, piece.second)
                                  ? translator.call(piece.first, piece.second)
                                  : translator.statement(piece.first, piece.second));
    }
    return result;
}

// SET ROLE name [IDENTIFIED BY password] [, ...]: one call of SYS.SET_ROLE
// per role. The password never reaches a message.
Translation translateSetRole(const Tokens& t, size_t roleKeyword, const RoutinePredicate& isRoutine)
{
    Translation result;
    result.kind = Translation::Kind::Block;
    result.cacheable = false;
    for (const rules::RoleToSet& set : rules::readSetRole(t, roleKeyword)) {
        // The two-argument arg() fills both places in one pass, so a %2 inside a role name is not
        // replaced by the password.
        result.statements << QStringLiteral("SELECT \"SYS.SET_ROLE\"(%1, %2)")
                                 .arg(quoteLiteral(set.role),
                                      set.password ? quoteLiteral(*set.password) : QStringLiteral("NULL"));
    }
    if (!isRoutine(QStringLiteral("SYS.SET_ROLE")))
        throwUnknownRoutine(QStringLiteral("SYS.SET_ROLE"));
    return result;
}

} // namespace

Translation translateSql(const QString& sql, const SchemaSet& schemas, const RoutinePredicate& isRoutine,
                         const TableColumns& columns)
{
    Tokens source = tokenizeSql(sql);
    rules::checkNesting(source);
    const Tokens tokens = rules::normalized(source);
    source.clear();
    const size_t end = tokens.size();
    const size_t first = nextSignificant(tokens, 0, end);
    if (first >= end)
        throw DatabaseError(QStringLiteral("ORA-00900: invalid SQL statement"));

    Translator translator(tokens, schemas, isRoutine, columns);
    const SqlToken& head = tokens[first];
    const size_t second = nextSignificant(tokens, first + 1, end);
    Translation result;

    if (head.isWord("BEGIN")) {
        result = translateBlock(tokens, first, translator);
    } else if (head.isWord("DECLARE")) {
        throw DatabaseError(QStringLiteral("PLS-00103: blocks with DECLARE are not supported"));
    } else if (head.isWord("SET") && second < end && tokens[second].isWord("ROLE")) {
        result = translateSetRole(tokens, second, isRoutine);
    } else if (head.isWord("ALTER") && second < end && tokens[second].isWord("SESSION")) {
        const size_t set = nextSignificant(tokens, second + 1, end);
        if (set >= end || !tokens[set].isWord("SET"))
            throw DatabaseError(QStringLiteral("ORA-00922: missing or invalid option"));
        result.kind = Translation::Kind::Block;
        // Each setting becomes a SELECT of its own, so one ALTER SESSION can yield several
        // statements.
        for (const auto& [name, value] : rules::readAlterSession(tokens, set))
            result.statements << QStringLiteral("SELECT ORA_SET_NLS(%1, %2)").arg(quoteLiteral(name), quoteLiteral(value));
    } else if (head.isWord("CREATE") && second < end && tokens[second].isWord("SEQUENCE")) {
        // No SQL text is produced for this kind; the parsed definition travels in result.sequence.
        result.kind = Translation::Kind::CreateSequence;
        result.sequence = rules::readCreateSequence(tokens, second);
    } else if (head.isWord("CALL")) {
        const size_t stop = rules::singleStatementEnd(tokens);
        // The range starts after the word CALL. call() reads a name without checking for one, so
        // the shape has to be tested first.
        if (!translator.isCall(first + 1, stop))
            throw DatabaseError(QStringLiteral("ORA-06576: not a valid function or procedure name"));
        result.kind = Translation::Kind::Block;
        result.statements << translator.call(first + 1, stop);
    } else {
        result.statements << translator.statement(0, rules::singleStatementEnd(tokens));
    }
    result.parameterNames = translator.parameterNames();
    return result;
}

QStringList splitSqlScript(const QString& script)
{
    // Not normalized, because the token offsets are used to cut the pieces out of `script` itself.
    const Tokens tokens = tokenizeSql(script);
    QStringList statements;
    for (const Range& piece : rules::splitStatements(tokens, 0, tokens.size())) {
        size_t first = nextSignificant(tokens, piece.first, piece.second);
        // A SQL*Plus "/" line runs the block before it; here it is noise.
        if (first < piece.second && tokens[first].isSymbol("/"))
            first = nextSignificant(tokens, first + 1, piece.second);
        if (first >= piece.second)
            continue;
        const qsizetype from = tokens[first].offset;
        // A piece ends where the token at piece.second begins, and the last one runs to the end of
        // the script. Comments and blanks inside it are kept.
        const qsizetype to = piece.second < tokens.size() ? tokens[piece.second].offset : script.size();
        statements << script.mid(from, to - from);
    }
    return statements;
}

} // namespace norva::db::sqlite
