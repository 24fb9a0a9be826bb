/*
 * Turns one statement in Oracle's dialect into the PostgreSQL statements that do its work, each
 * with a list of the parameters it binds. The text is cut into tokens once and its leading words
 * choose a path; a general statement, and each statement of a block, then goes through a fixed
 * chain of rewrites, where a pass reads the token list of the pass before and returns a new one.
 * The order of the passes is part of the design, because later ones rely on what earlier ones
 * wrote. Forms with no counterpart end in a DatabaseError carrying Oracle's message.
 */
#include "pg_dialect.h"

#include "platform/db/errors.h"
#include "platform/db/sql_tokenizer.h"
#include "platform/db/sql_tokens.h"
#include "platform/db/sqlite/dialect_rules.h"

#include <QSet>

#include <algorithm>

namespace norva::db::postgres {

namespace {

namespace rules = sqlite::rules;
using Kind = SqlToken::Kind;
using Tokens = SqlTokens;
using Partners = std::vector<std::size_t>;
using Range = rules::Range;

// Oracle's functions whose answers the server's namesakes do not give:
// called in norva_ora.
const QSet<QString>& libraryFunctions()
{
    // TokenWriter looks up an unqualified name followed by "(" here, in upper case, and writes it
    // in lower case behind norva_ora. A name added to the set therefore needs a function of that
    // lower-case name in the schema.
    static const QSet<QString> names = {
        QStringLiteral("TO_CHAR"),   QStringLiteral("TO_NUMBER"),      QStringLiteral("TO_DATE"),
        QStringLiteral("TRUNC"),     QStringLiteral("ROUND"),          QStringLiteral("ADD_MONTHS"),
        QStringLiteral("LAST_DAY"),  QStringLiteral("MONTHS_BETWEEN"), QStringLiteral("NEXT_DAY"),
        QStringLiteral("INSTR"),     QStringLiteral("SUBSTR"),         QStringLiteral("LPAD"),
        QStringLiteral("RPAD"),      QStringLiteral("TRANSLATE"),      QStringLiteral("REPLACE"),
        QStringLiteral("REGEXP_REPLACE"), QStringLiteral("REMAINDER"), QStringLiteral("AVG"),
    };
    return names;
}

// Oracle's column types in DDL, as the server names them.
QString serverType(const QString& upper)
{
    // Expects the word already in upper case. DATE is not in this table: both callers handle it
    // themselves, since it needs a precision, timestamp(0).
    if (upper == u"VARCHAR2" || upper == u"NVARCHAR2")
        return QStringLiteral("varchar");
    if (upper == u"NUMBER")
        return QStringLiteral("numeric");
    if (upper == u"CLOB" || upper == u"NCLOB" || upper == u"LONG")
        return QStringLiteral("text");
    if (upper == u"BLOB" || upper == u"RAW")
        return QStringLiteral("bytea");
    // An empty answer means the word is none of these types, and the callers then keep the word as
    // it was written.
    return {};
}

// True when a quoted name reads as Oracle stores an unquoted one: upper-case
// letters, digits, _, $ and #, starting with a letter.
bool isOracleFoldedName(const QString& name)
{
    // The empty name is refused first because front() needs at least one character.
    if (name.isEmpty() || !name.front().isLetter())
        return false;
    for (const QChar c : name) {
        // CLIENTES_1 passes. Clientes fails at its second letter, and such a name must keep its
        // quotes and its case, since folding it would name another object.
        if (c.isLetter() && !c.isUpper())
            return false;
        if (!c.isLetterOrNumber() && c != u'_' && c != u'$' && c != u'#')
            return false;
    }
    return true;
}

bool isArithmetic(const SqlToken& t)
{
    // Concatenation is not in this list, so a text literal beside || stays a text.
    return t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("*") || t.isSymbol("/");
}

std::size_t next(const Tokens& t, std::size_t i)
{
    // The callers compare the result with t.size() before they index with it; past the last
    // significant token there is nothing to read.
    return nextSignificant(t, i + 1, t.size());
}

std::size_t previous(const Tokens& t, std::size_t i)
{
    // The answer is noToken when nothing significant stands before `i`, so it has to be tested
    // before it is used as an index.
    return previousSignificant(t, i);
}

bool nextIs(const Tokens& t, std::size_t i, const char* symbol)
{
    const std::size_t n = next(t, i);
    return n < t.size() && t[n].isSymbol(symbol);
}

void appendText(Tokens& out, const QString& sql)
{
    // The fragment is tokenized instead of pushed as one piece, so that later passes can recognise
    // the words, brackets and commas in it. The AS and brackets of a CAST written by
    // typeCaseLiterals, for example, are found again by FormWriter.
    for (const SqlToken& token : tokenizeSql(sql))
        out.push_back(token);
}

// ---------------------------------------------------------------------------
// CASE written in the statement: a branch that is a text literal is a text,
// so a CASE mixing numbers and texts fails as Oracle's does (ORA-00932)
// instead of reading the text as a number.

Tokens typeCaseLiterals(const Tokens& t)
{
    Tokens out;
    out.reserve(t.size());
    // Only whether the stack is empty is read, so the pushed value has no meaning. An END with no
    // CASE open is ignored.
    std::vector<int> caseDepth; // nesting of CASE ... END around the token
    for (std::size_t i = 0; i < t.size(); ++i) {
        out.push_back(t[i]);
        if (t[i].isWord("CASE"))
            caseDepth.push_back(1);
        else if (t[i].isWord("END") && !caseDepth.empty())
            caseDepth.pop_back();
        if (caseDepth.empty() || !t[i].is(Kind::String))
            continue;
        const std::size_t before = previous(t, i);
        const std::size_t after = next(t, i);
        // The literal must be the whole branch: THEN or ELSE right before it and WHEN, ELSE or END
        // right after. CASE WHEN x = 1 THEN 'A' ELSE 0 END gets THEN CAST('A' AS text), while THEN
        // 'A' || y is left alone because || follows the literal.
        const bool branch = before != noToken && (t[before].isWord("THEN") || t[before].isWord("ELSE"));
        const bool whole = after < t.size() && (t[after].isWord("WHEN") || t[after].isWord("ELSE") || t[after].isWord("END"));
        if (!branch || !whole)
            continue;
        // The literal was already copied at the top of the loop, so it is taken back before it is
        // written again inside the CAST.
        out.pop_back();
        appendText(out, QStringLiteral("CAST("));
        out.push_back(t[i]);
        appendText(out, QStringLiteral(" AS text)"));
    }
    return out;
}

// ---------------------------------------------------------------------------
// Names, parameters, literals and function names, token by token

class TokenWriter {
public:
    // Keeps references to the tokens, the predicate and the parameter names and a pointer to the
    // argument list, so all of them must outlive the writer. One writer serves one statement: what
    // it learns here from the head, and the sequences it notes on the way, must not carry over to
    // the next.
    TokenWriter(const Tokens& t, const PgRoutinePredicate& isRoutine, const QStringList& parameterNames,
                std::vector<int>* arguments)
        : t_(t), isRoutine_(isRoutine), parameterNames_(parameterNames), arguments_(arguments)
    {
        const std::size_t head = nextSignificant(t_, 0, t_.size());
        ddl_ = head < t_.size() && (t_[head].isWord("CREATE") || t_[head].isWord("ALTER"));
        const std::size_t second = head < t_.size() ? next(t_, head) : t_.size();
        // The table name is read only when TABLE is the second word. In CREATE GLOBAL TEMPORARY
        // TABLE it is not, so table_ stays empty and VARCHAR2(n) columns become varchar(n) without
        // the named length check.
        const std::size_t name = second < t_.size() && t_[second].isWord("TABLE") ? next(t_, second) : t_.size();
        if (ddl_ && name < t_.size() && isName(t_[name]))
            table_ = readNameChain(t_, name, t_.size());
        // noToken matches no index, so for any other statement the test in write() never succeeds.
        deleteHead_ = head < t_.size() && t_[head].isWord("DELETE") ? head : noToken;
    }

    // `call`: the statement is a routine called alone, its name first.
    Tokens write(bool call)
    {
        Tokens out;
        out.reserve(t_.size() + 8);
        const std::size_t head = nextSignificant(t_, 0, t_.size());
        for (std::size_t i = 0; i < t_.size(); ++i) {
            const SqlToken& token = t_[i];
            if (call && i == head && isName(token)) {
                // writeRoutine and writeName return the index after what they consumed; the loop
                // adds one itself, hence the - 1. Only the routine's name is consumed here, and
                // its argument list passes through the loop like other tokens.
                i = writeRoutine(i, out) - 1;
                continue;
            }
            switch (token.kind) {
            case Kind::Parameter:
                out.push_back(makeToken(Kind::Parameter, QStringLiteral("$%1").arg(parameterNumber(token))));
                break;
            case Kind::QuotedIdentifier:
            case Kind::Identifier:
                // Later parts of a dotted name arrive here one at a time after writeName has
                // written the first. They are only folded, so a column called t.SYSDATE or t.DATE
                // is not mistaken for the keyword.
                if (i > 0 && previous(t_, i) != noToken && t_[previous(t_, i)].isSymbol(".")) {
                    out.push_back(foldedName(token));
                    break;
                }
                i = writeName(i, out) - 1;
                break;
            case Kind::String:
                writeLiteral(i, out);
                break;
            default:
                out.push_back(token);
                break;
            }
            // Oracle allows DELETE clientes WHERE ..., the server wants DELETE FROM clientes WHERE
            // .... The word goes in right behind DELETE, and the space that followed DELETE then
            // separates it from the table.
            if (i == deleteHead_) {
                const std::size_t after = next(t_, i);
                if (after < t_.size() && !t_[after].isWord("FROM"))
                    appendText(out, QStringLiteral(" FROM"));
            }
        }
        return out;
    }

private:
    // Numbers the parameters for this statement alone. Position k of arguments_ holds the index in
    // parameterNames_ of the parameter written as $k+1, and a repeated name reuses its number.
    // With the names (A, B), a statement mentioning :B, :A, :B is written with $1, $2, $1 and
    // leaves the list {1, 0}.
    int parameterNumber(const SqlToken& token)
    {
        const QString name = token.parameterName();
        int global = 0;
        for (int n = 0; n < parameterNames_.size(); ++n) {
            // Names are compared without regard to case, so :id and :ID are one parameter.
            if (parameterNames_[n].compare(name, Qt::CaseInsensitive) == 0) {
                global = n;
                break;
            }
        }
        for (std::size_t k = 0; k < arguments_->size(); ++k) {
            if ((*arguments_)[k] == global)
                return static_cast<int>(k) + 1;
        }
        arguments_->push_back(global);
        return static_cast<int>(arguments_->size());
    }

    // A name as the server must read it: a quoted name in Oracle's folded
    // form and an unquoted one with # (USER#, TYPE#), which the server's
    // names cannot hold unquoted, quoted in the server's lower case.
    static SqlToken foldedName(const SqlToken& token)
    {
        // Three cases: USER# becomes "user#"; the quoted "CLIENTES" becomes "clientes", the name
        // the server gives an unquoted CLIENTES; the quoted "Clientes" is kept. An unquoted name
        // without # needs no change, since the server folds it to lower case itself.
        if (token.is(Kind::Identifier) && token.text.contains(u'#'))
            return makeToken(Kind::QuotedIdentifier, quoteName(token.text.toLower()));
        if (!token.is(Kind::QuotedIdentifier))
            return token;
        const QString name = dequote(token.text);
        if (!isOracleFoldedName(name))
            return token;
        return makeToken(Kind::QuotedIdentifier, quoteName(name.toLower()));
    }

    void writeLiteral(std::size_t i, Tokens& out)
    {
        const SqlToken& token = t_[i];
        SqlToken literal = token;
        // Oracle treats the empty string as null, so it is written as NULL here. FormWriter runs
        // later and counts on this: a DECODE search of '' reaches it as the word NULL.
        if (token.text == u"''")
            literal = wordToken(QStringLiteral("NULL"));
        else if (token.text.front() != u'\'')
            literal = makeToken(Kind::String, quoteLiteral(dequote(token.text))); // q'[...]'
        // A text in arithmetic is read as a number, with the session's
        // decimal character, as Oracle converts it.
        const std::size_t before = previous(t_, i);
        const std::size_t after = next(t_, i);
        // The text of DATE '2024-01-31' + 1 stands beside a plus sign but belongs to the word
        // before it, so it must not be turned into a number.
        const bool typedLiteral = before != noToken
            && (t_[before].isWord("DATE") || t_[before].isWord("TIMESTAMP") || t_[before].isWord("INTERVAL"));
        const bool arithmetic = (before != noToken && isArithmetic(t_[before]))
            || (after < t_.size() && isArithmetic(t_[after]));
        // '10' * 2 becomes norva_ora.to_num('10') * 2. Testing the rewritten literal, not the
        // token, leaves out the empty text, which is NULL by now.
        if (arithmetic && !typedLiteral && literal.is(Kind::String)) {
            appendText(out, QStringLiteral("norva_ora.to_num("));
            out.push_back(literal);
            out.push_back(symbolToken(")"));
            return;
        }
        out.push_back(literal);
    }

    // SCHEMA.PACKAGE.ROUTINE as the server function SCHEMA.PACKAGE__ROUTINE,
    // with an empty argument list when it has none. Returns the index after
    // the name.
    std::size_t writeRoutine(std::size_t first, Tokens& out)
    {
        const NameChain chain = readNameChain(t_, first, t_.size());
        QStringList parts;
        // Unquoted parts are put in lower case and quoted ones kept as they are. The whole name
        // then goes out as one word: SYS.PKG.RUN becomes sys.pkg__run, and SYS.RUN, having no
        // package, becomes sys.run.
        for (const NamePart& part : chain.parts)
            parts << (part.quoted ? part.name : part.name.toLower());
        QString name;
        if (parts.size() >= 3)
            name = parts.mid(0, parts.size() - 2).join(u'.') + u'.' + parts[parts.size() - 2] + QStringLiteral("__")
                + parts.back();
        else
            name = parts.join(u'.');
        out.push_back(wordToken(name));
        const std::size_t after = nextSignificant(t_, chain.end, t_.size());
        // Oracle lets a routine without arguments be named without brackets; the server would read
        // the bare name as a column, so the empty list is added.
        if (after >= t_.size() || !t_[after].isSymbol("(")) {
            out.push_back(symbolToken("("));
            out.push_back(symbolToken(")"));
        }
        return chain.end;
    }

    // Whether the word at `i` names the column before it (an alias): it
    // follows a value, not an operator, a comma or a keyword.
    bool isAlias(std::size_t i) const
    {
        // Used for the bare word ROWID. In SELECT id ROWID it follows a name and labels that
        // column; after SELECT or a comma it is the row's address and must be rewritten.
        const std::size_t before = previous(t_, i);
        if (before == noToken)
            return false;
        const SqlToken& b = t_[before];
        if (b.isWord("AS"))
            return true;
        return b.isSymbol(")") || b.is(Kind::String) || b.is(Kind::Number)
               || ((b.is(Kind::Identifier) || b.is(Kind::QuotedIdentifier)) && !rules::isKeyword(b));
    }

    // A name at `first` (not after a dot); returns the index after what it
    // wrote.
    std::size_t writeName(std::size_t first, Tokens& out)
    {
        // Tries the dotted forms first and the single words after them. It returns chain.end when
        // the whole name was replaced, and first + 1 when only its first part was written; in the
        // second case write() goes on to copy the dots and the later parts.
        const NameChain chain = readNameChain(t_, first, t_.size());
        const std::size_t after = nextSignificant(t_, chain.end, t_.size());
        const bool called = after < t_.size() && t_[after].isSymbol("(");
        const NamePart& last = chain.parts.back();

        // A quoted "NEXTVAL" is an ordinary column name and is left to the code below. For
        // SEQ.NEXTVAL mentioned twice in one INSERT, the first mention becomes nextval('seq') and
        // the second currval('seq'), so both columns get the same number.
        if (chain.parts.size() >= 2 && !last.quoted && (last.name == u"NEXTVAL" || last.name == u"CURRVAL")) {
            QStringList parts;
            for (std::size_t k = 0; k + 1 < chain.parts.size(); ++k)
                parts << (chain.parts[k].quoted ? chain.parts[k].name : chain.parts[k].name.toLower());
            const QString sequence = parts.join(u'.');
            // One value per row: the row's later mentions read the same one.
            const bool again = last.name == u"CURRVAL" || drawn_.contains(sequence);
            drawn_.insert(sequence);
            out.push_back(wordToken(again ? QStringLiteral("currval") : QStringLiteral("nextval")));
            out.push_back(symbolToken("("));
            out.push_back(makeToken(Kind::String, quoteLiteral(sequence)));
            out.push_back(symbolToken(")"));
            return chain.end;
        }
        const QString qualified = chain.qualified();
        // The session's own rows live in a temporary table of the session.
        if (qualified == u"NORVA.NORVA_SESSION") {
            out.push_back(wordToken(QStringLiteral("pg_temp.norva_session")));
            return chain.end;
        }
        // Three parts followed by "(" can only be a routine in a package. Without the bracket,
        // SCHEMA.PACKAGE.ROUTINE looks just like SCHEMA.TABLE.COLUMN, so the predicate decides;
        // with an empty predicate the name is taken for a column.
        if (chain.parts.size() == 3 && (called || (isRoutine_ && isRoutine_(qualified))))
            return writeRoutine(first, out);
        // SCHEMA.ROUTINE without brackets looks like ALIAS.COLUMN, so it too needs the predicate.
        // With brackets it is already in the server's form and is copied part by part further
        // down.
        if (chain.parts.size() == 2 && !called && isRoutine_ && isRoutine_(qualified))
            return writeRoutine(first, out);
        // ctid is the server's own physical address of a row; E.ROWID becomes
        // norva_ora.rowid(e.ctid).
        if (chain.parts.size() == 2 && !last.quoted && last.name == u"ROWID" && !called) {
            appendText(out, QStringLiteral("norva_ora.rowid(%1.ctid)").arg(chain.parts[0].quoted
                                                                              ? quoteName(chain.parts[0].name)
                                                                              : chain.parts[0].name.toLower()));
            return chain.end;
        }
        // From here on a dotted or quoted name has no special meaning. Leaving now keeps quoted
        // words such as "DATE" away from the keyword tests below, which see only a single unquoted
        // word.
        if (chain.parts.size() > 1 || t_[first].is(Kind::QuotedIdentifier)) {
            out.push_back(foldedName(t_[first]));
            return first + 1;
        }

        const QString word = t_[first].text.toUpper();
        if (word == u"ROWID" && !called && !isAlias(first)) {
            // The row's address as text; the call's column is named ROWID.
            appendText(out, QStringLiteral("norva_ora.rowid(ctid)"));
            return first + 1;
        }
        if (word == u"SYSDATE" && !called) {
            appendText(out, QStringLiteral("norva_ora.sysdate()"));
            return first + 1;
        }
        if (word == u"MINUS") {
            out.push_back(wordToken(QStringLiteral("EXCEPT")));
            return first + 1;
        }
        // Oracle's DATE holds a time of day as well, so the literal becomes a TIMESTAMP. Only DATE
        // directly before a text is meant; as a column type or a CAST target it is handled
        // elsewhere.
        if (word == u"DATE" && after < t_.size() && t_[after].is(Kind::String)) {
            out.push_back(wordToken(QStringLiteral("TIMESTAMP")));
            return first + 1;
        }
        if (called && libraryFunctions().contains(word)) {
            out.push_back(wordToken(QStringLiteral("norva_ora.") + word.toLower()));
            return first + 1;
        }
        if (called && word == u"NVL") {
            out.push_back(wordToken(QStringLiteral("COALESCE")));
            return first + 1;
        }
        // Comes last so that the rules above also hold inside DDL: a column's DEFAULT SYSDATE is
        // still written as norva_ora.sysdate().
        if (ddl_)
            return writeDdlWord(first, word, out);
        out.push_back(foldedName(t_[first]));
        return first + 1;
    }

    // Oracle's types in CREATE and ALTER statements.
    std::size_t writeDdlWord(std::size_t i, const QString& word, Tokens& out)
    {
        if (word == u"VARCHAR2" || word == u"NVARCHAR2") {
            // The checked form is tried first. When the word is not a table column's type with a
            // width, noToken comes back, nothing has been written, and the plain varchar below is
            // used.
            if (const std::size_t after = writeCheckedText(i, out); after != noToken)
                return after;
        }
        const QString type = serverType(word);
        if (!type.isEmpty()) {
            out.push_back(wordToken(type));
            return i + 1;
        }
        // Whole seconds, the precision of Oracle's DATE, which the server's own date type would
        // cut to the day.
        if (word == u"DATE") {
            out.push_back(wordToken(QStringLiteral("timestamp(0)")));
            return i + 1;
        }
        // VARCHAR2(10 CHAR): the server counts characters anyway.
        const std::size_t before = previous(t_, i);
        if ((word == u"CHAR" || word == u"BYTE") && before != noToken && t_[before].is(Kind::Number)
            && nextIs(t_, i, ")")) {
            // The unit itself is not written, and the space already copied after the number is
            // removed, so VARCHAR2(10 CHAR) ends as varchar(10).
            while (!out.empty() && !isSignificant(out.back()))
                out.pop_back();
            return i + 1;
        }
        out.push_back(t_[i]);
        return i + 1;
    }

    // A VARCHAR2(n) column of a table as text whose length a check holds,
    // so a longer value fails naming the column and both lengths, as
    // Oracle's ORA-12899 does (the server's own length check names
    // neither). Returns the index after the type, or noToken when the
    // type is not a table column's.
    std::size_t writeCheckedText(std::size_t i, Tokens& out)
    {
        const std::size_t open = next(t_, i);
        const std::size_t width = open < t_.size() ? next(t_, open) : t_.size();
        const std::size_t column = previous(t_, i);
        // The shape must be exactly a name, the type, "(" and a number. All of it is tested before
        // anything is written, because after noToken the caller writes the type in another way.
        if (table_.parts.empty() || width >= t_.size() || !t_[open].isSymbol("(") || !t_[width].is(Kind::Number)
            || column == noToken || !isName(t_[column]))
            return noToken;
        // Steps over the optional unit, so (40), (40 CHAR) and (40 BYTE) end at the same closing
        // bracket.
        std::size_t close = next(t_, width);
        if (close < t_.size() && (t_[close].isWord("CHAR") || t_[close].isWord("BYTE")))
            close = next(t_, close);
        if (close >= t_.size() || !t_[close].isSymbol(")"))
            return noToken;
        QStringList owner;
        for (std::size_t k = 0; k + 1 < table_.parts.size(); ++k)
            owner << table_.parts[k].name;
        const QString tableName = table_.parts.back().name;
        const QString columnName = namePart(t_[column]).name;
        // In CREATE TABLE NORVA.CLIENTES (NOME VARCHAR2(40)) the column becomes NOME varchar CHECK
        // (norva_ora.fits(NOME, 40, 'NORVA', 'CLIENTES', 'NOME')). The first argument is the
        // column itself, the last three are texts for the message. Without a schema in the
        // statement the owner is an empty text.
        appendText(out, QStringLiteral("varchar CHECK (norva_ora.fits(%1, %2, %3, %4, %5))")
                            .arg(foldedName(t_[column]).text, t_[width].text, quoteLiteral(owner.join(u'.')),
                                 quoteLiteral(tableName), quoteLiteral(columnName)));
        return close + 1;
    }

    const Tokens& t_;
    const PgRoutinePredicate& isRoutine_;
    const QStringList& parameterNames_;
    std::vector<int>* arguments_;
    NameChain table_; // the table a CREATE or ALTER TABLE names
    bool ddl_ = false;
    std::size_t deleteHead_ = noToken;
    QSet<QString> drawn_; // sequences whose NEXTVAL was written
};

// ---------------------------------------------------------------------------
// Forms written differently on the server: DECODE, NVL2, LISTAGG,
// TRIM ... FROM, CAST to Oracle's types. Works on the server-bound tokens.

class FormWriter {
public:
    // The bracket partners are indexes into these same tokens, so the list must stay unchanged
    // while the writer lives.
    explicit FormWriter(const Tokens& t) : t_(t), partner_(rules::matchBrackets(t)) {}

    Tokens write()
    {
        Tokens out;
        out.reserve(t_.size());
        writeRange(0, t_.size(), out);
        return out;
    }

private:
    void writeRange(std::size_t begin, std::size_t end, Tokens& out)
    {
        // The form writers send their arguments back through this method, so a DECODE inside an
        // NVL2 inside a CAST is rewritten at each level. They return the index of the last token
        // they consumed, not the one after it as TokenWriter's helpers do, and the loop's own step
        // moves past it.
        for (std::size_t i = begin; i < end; ++i) {
            const SqlToken& token = t_[i];
            const std::size_t open = token.is(Kind::Identifier) ? nextSignificant(t_, i + 1, end) : end;
            const bool called = open < end && t_[open].isSymbol("(") && partner_[open] != noToken;
            // A name after a dot is a routine or column of something else, so PKG.DECODE(...) is
            // copied as it stands.
            const bool dotted = previous(t_, i) != noToken && t_[previous(t_, i)].isSymbol(".");
            if (!called || dotted) {
                out.push_back(token);
                continue;
            }
            if (token.isWord("DECODE")) {
                i = writeDecode(open, out);
            } else if (token.isWord("NVL2")) {
                i = writeNvl2(open, out);
            } else if (token.isWord("LISTAGG")) {
                i = writeListagg(open, out);
            } else if (const auto trim = token.isWord("TRIM") ? rules::readTrimFrom(t_, partner_, open) : std::nullopt) {
                // Reached only for a TRIM in the FROM form. A plain TRIM(x) yields no form and is
                // copied, with its argument still visited by the loop.
                i = writeTrim(*trim, open, out);
            } else if (token.isWord("CAST")) {
                i = writeCast(open, out);
            } else {
                out.push_back(token);
            }
        }
    }

    void writePiece(Range r, Tokens& out)
    {
        const Range piece = rules::trimmed(t_, r);
        writeRange(piece.first, piece.second, out);
    }

    std::vector<Range> arguments(std::size_t open) const
    {
        return rules::commaSeparated(t_, partner_, open + 1, partner_[open]);
    }

    bool isNullWord(Range r) const
    {
        // Also true for a search written as '', since TokenWriter has already turned it into NULL.
        const Range piece = rules::trimmed(t_, r);
        return piece.second == piece.first + 1 && t_[piece.first].isWord("NULL");
    }

    bool isLiteral(Range r) const
    {
        // One token exactly: -1 is a sign and a number, so it does not count, and the caller falls
        // back to the comparison that also works for nulls.
        const Range piece = rules::trimmed(t_, r);
        return piece.second == piece.first + 1
            && (t_[piece.first].is(Kind::String) || t_[piece.first].is(Kind::Number));
    }

    // DECODE(x, s1, r1, ..., [default]): a search of NULL matches a null x.
    std::size_t writeDecode(std::size_t open, Tokens& out)
    {
        // DECODE(s, 1, 'A', NULL, 'B', 'C') becomes CASE WHEN (s) = (1) THEN 'A' WHEN (s) IS NULL
        // THEN 'B' ELSE 'C' END. The first argument is written out again in each WHEN, and the
        // brackets keep an expression there whole.
        const std::vector<Range> args = arguments(open);
        if (args.size() < 3)
            throw DatabaseError(QStringLiteral("ORA-00938: not enough arguments for function"));
        appendText(out, QStringLiteral("CASE"));
        std::size_t k = 1;
        for (; k + 1 < args.size(); k += 2) {
            appendText(out, QStringLiteral(" WHEN ("));
            writePiece(args[0], out);
            if (isNullWord(args[k])) {
                appendText(out, QStringLiteral(") IS NULL"));
            } else {
                // DECODE counts two nulls as equal, which = does not, hence IS NOT DISTINCT FROM.
                // A literal is never null, so a plain = gives the same branch.
                appendText(out, isLiteral(args[k]) ? QStringLiteral(") = (") : QStringLiteral(") IS NOT DISTINCT FROM ("));
                writePiece(args[k], out);
                appendText(out, QStringLiteral(")"));
            }
            appendText(out, QStringLiteral(" THEN "));
            writePiece(args[k + 1], out);
        }
        // The loop takes the arguments in pairs, so one left over is the default. Without it no
        // ELSE is written and an unmatched value gives null, as in DECODE.
        if (k < args.size()) {
            appendText(out, QStringLiteral(" ELSE "));
            writePiece(args[k], out);
        }
        appendText(out, QStringLiteral(" END"));
        return partner_[open];
    }

    std::size_t writeNvl2(std::size_t open, Tokens& out)
    {
        const std::vector<Range> args = arguments(open);
        if (args.size() != 3)
            throw DatabaseError(QStringLiteral("ORA-00909: invalid number of arguments"));
        appendText(out, QStringLiteral("CASE WHEN ("));
        writePiece(args[0], out);
        appendText(out, QStringLiteral(") IS NOT NULL THEN "));
        writePiece(args[1], out);
        appendText(out, QStringLiteral(" ELSE "));
        writePiece(args[2], out);
        appendText(out, QStringLiteral(" END"));
        return partner_[open];
    }

    // LISTAGG(x [, d]) [WITHIN GROUP (ORDER BY ...)] as string_agg of the
    // values' Oracle texts.
    std::size_t writeListagg(std::size_t open, Tokens& out)
    {
        const std::vector<Range> args = arguments(open);
        appendText(out, QStringLiteral("string_agg(norva_ora.text_of("));
        writePiece(args[0], out);
        // A separator of '' arrives here as NULL, and a missing one is written as NULL; coalesce
        // makes both an empty text, so the values are joined with nothing between them.
        appendText(out, QStringLiteral("), coalesce("));
        if (args.size() > 1)
            writePiece(args[1], out);
        else
            appendText(out, QStringLiteral("NULL"));
        appendText(out, QStringLiteral(", '')"));
        const std::size_t close = partner_[open];
        const std::size_t within = next(t_, close);
        const std::size_t group = within < t_.size() ? next(t_, within) : t_.size();
        const std::size_t orderOpen = group < t_.size() ? next(t_, group) : t_.size();
        // WITHIN GROUP and its bracket must all be there. Otherwise the aggregate is closed
        // without an order and the tokens after it are left for the loop to copy.
        if (within >= t_.size() || !t_[within].isWord("WITHIN") || group >= t_.size() || !t_[group].isWord("GROUP")
            || orderOpen >= t_.size() || !t_[orderOpen].isSymbol("(") || partner_[orderOpen] == noToken) {
            appendText(out, QStringLiteral(")"));
            return close;
        }
        // The server takes the order inside the aggregate's own brackets: LISTAGG(x, ',') WITHIN
        // GROUP (ORDER BY y) becomes string_agg(norva_ora.text_of(x), coalesce(',', '') ORDER BY
        // y). Returning the second closing bracket keeps WITHIN GROUP from being copied as well.
        out.push_back(spaceToken());
        writeRange(orderOpen + 1, partner_[orderOpen], out);
        appendText(out, QStringLiteral(")"));
        return partner_[orderOpen];
    }

    // TRIM([LEADING|TRAILING|BOTH] [c] FROM s) as norva_ora.trim, which
    // refuses a set of more than one character.
    std::size_t writeTrim(const rules::TrimForm& form, std::size_t open, Tokens& out)
    {
        appendText(out, QStringLiteral("norva_ora.trim('%1', ").arg(form.mode));
        // An empty range means the statement named no character to trim; Oracle then trims blanks.
        if (form.set.first < form.set.second)
            writeRange(form.set.first, form.set.second, out);
        else
            appendText(out, QStringLiteral("' '"));
        appendText(out, QStringLiteral(", "));
        writePiece(form.source, out);
        appendText(out, QStringLiteral(")"));
        return partner_[open];
    }

    // CAST(x AS VARCHAR2(n)) refuses a longer text (norva_ora.cast_text);
    // NUMBER, DATE and the others become the server's types.
    std::size_t writeCast(std::size_t open, Tokens& out)
    {
        const std::size_t close = partner_[open];
        const std::size_t found = rules::findAtLevel(t_, partner_, open, "AS");
        const std::size_t as = found == noToken ? close : found;
        const std::size_t type = as < close ? nextSignificant(t_, as + 1, close) : close;
        // With no AS, or nothing behind it, the call is copied under its own name with its
        // contents still rewritten, and the server judges it.
        if (type >= close) {
            out.push_back(wordToken(QStringLiteral("CAST")));
            writeRange(open, close + 1, out);
            return close;
        }
        const QString name = t_[type].text.toUpper();
        const std::size_t typeOpen = nextSignificant(t_, type + 1, close);
        const bool sized = typeOpen < close && t_[typeOpen].isSymbol("(");
        // Only a type with a width needs the length test. CAST(x AS VARCHAR2) without one takes
        // the general path and becomes CAST(x AS varchar).
        if ((name == u"VARCHAR2" || name == u"VARCHAR" || name == u"NVARCHAR2" || name == u"CHAR") && sized) {
            const Range width = rules::trimmed(t_, {typeOpen + 1, partner_[typeOpen]});
            appendText(out, QStringLiteral("norva_ora.cast_text("));
            writePiece({open + 1, as}, out);
            appendText(out, QStringLiteral(", "));
            // Only the first token in the brackets is used, so a width of 10 CHAR is passed on as
            // 10.
            out.push_back(t_[width.first]);
            appendText(out, QStringLiteral(")"));
            return close;
        }
        appendText(out, QStringLiteral("CAST("));
        writePiece({open + 1, as}, out);
        appendText(out, QStringLiteral(" AS "));
        const QString mapped = serverType(name);
        if (name == u"DATE")
            appendText(out, QStringLiteral("timestamp(0)"));
        else if (!mapped.isEmpty())
            out.push_back(wordToken(mapped));
        else
            out.push_back(t_[type]);
        // Copies what follows the type's name, so NUMBER(10,2) keeps its precision as
        // numeric(10,2).
        writeRange(type + 1, close, out);
        appendText(out, QStringLiteral(")"));
        return close;
    }

    const Tokens& t_;
    const Partners partner_;
};

// ---------------------------------------------------------------------------
// A subquery in FROM without an alias gets one: the server requires it.

bool inFromClause(const Tokens& t, const Partners& partner, std::size_t comma)
{
    // Walks left from the comma, and the nearest clause word on the comma's own level decides.
    for (std::size_t i = previous(t, comma); i != noToken; i = previous(t, i)) {
        if (t[i].isSymbol(")")) {
            if (partner[i] == noToken)
                return false;
            // Jumps over a bracketed group, so a FROM inside a subquery to the left is not taken
            // for the comma's own.
            i = partner[i];
            continue;
        }
        // An opening bracket met here encloses the comma, so it separates a call's arguments or a
        // list of values.
        if (t[i].isSymbol("("))
            return false;
        if (t[i].isWord("FROM") || t[i].isWord("JOIN"))
            return true;
        if (t[i].isWord("SELECT") || t[i].isWord("WHERE") || t[i].isWord("GROUP") || t[i].isWord("ORDER")
            || t[i].isWord("SET") || t[i].isWord("VALUES") || t[i].isWord("ON") || t[i].isWord("HAVING"))
            return false;
    }
    return false;
}

// FROM a, b LEFT JOIN c ON a.x = c.x, as the outer-join rewrite writes
// Oracle's (+): the server binds JOIN tighter than the comma, so ON could
// not see a. With the commas of such a FROM written as CROSS JOIN, the
// tables join left to right, as the comma list meant.
Tokens crossJoinsBesideJoins(const Tokens& t)
{
    // One JOIN anywhere makes the pass rewrite the FROM commas of the whole statement, subqueries
    // included. That is harmless where no JOIN stands beside them, since a comma and CROSS JOIN
    // mean the same there.
    const bool joins = std::any_of(t.begin(), t.end(), [](const SqlToken& token) { return token.isWord("JOIN"); });
    if (!joins)
        return t;
    const Partners partner = rules::matchBrackets(t);
    Tokens out;
    out.reserve(t.size() + 8);
    for (std::size_t i = 0; i < t.size(); ++i) {
        // FROM a, b LEFT JOIN c ON a.x = c.x becomes FROM a CROSS JOIN b LEFT JOIN c ON a.x = c.x.
        // Commas of the select list meet SELECT first and stay commas.
        if (t[i].isSymbol(",") && inFromClause(t, partner, i)) {
            appendText(out, QStringLiteral(" CROSS JOIN "));
            continue;
        }
        out.push_back(t[i]);
    }
    return out;
}

Tokens aliasDerivedTables(const Tokens& t)
{
    const Partners partner = rules::matchBrackets(t);
    // The first loop marks the closing brackets that need a name and the second writes the names,
    // so the indexes and bracket partners stay valid while they are in use.
    std::vector<bool> needsAlias(t.size(), false);
    bool any = false;
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (!t[i].isSymbol("(") || partner[i] == noToken)
            continue;
        const std::size_t inner = next(t, i);
        if (inner >= t.size() || !(t[inner].isWord("SELECT") || t[inner].isWord("WITH")))
            continue;
        const std::size_t before = previous(t, i);
        if (before == noToken)
            continue;
        // A subquery elsewhere, as in WHERE id IN (SELECT ...), is not a table and must not get an
        // alias.
        const bool place = t[before].isWord("FROM") || t[before].isWord("JOIN")
            || (t[before].isSymbol(",") && inFromClause(t, partner, before));
        if (!place)
            continue;
        const std::size_t after = next(t, partner[i]);
        // A keyword after the bracket, such as WHERE or ORDER, starts the next clause and is no
        // alias.
        const bool named = after < t.size() && (t[after].isWord("AS") || t[after].is(Kind::QuotedIdentifier)
                                                || (t[after].is(Kind::Identifier) && !rules::isKeyword(t[after])));
        if (!named) {
            needsAlias[partner[i]] = true;
            any = true;
        }
    }
    if (!any)
        return t;
    Tokens out;
    out.reserve(t.size() + 8);
    int count = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        out.push_back(t[i]);
        if (needsAlias[i]) {
            out.push_back(spaceToken());
            // The count starts at 1 for each statement, so two unnamed subqueries become
            // norva_derived_1 and norva_derived_2 and cannot clash.
            out.push_back(wordToken(QStringLiteral("norva_derived_%1").arg(++count)));
        }
    }
    return out;
}

// ---------------------------------------------------------------------------
// Statements

// One statement of [begin, end) (no ';'), written for the server.
QString writeStatement(const Tokens& source, std::size_t begin, std::size_t end, const PgRoutinePredicate& isRoutine,
                       const QStringList& parameterNames, std::vector<int>* arguments, bool call = false)
{
    rules::refuseUnsupported(source, begin, end);
    // The statement is copied out so that its indexes start at 0; TokenWriter looks for the
    // statement's head from there, which for one in the middle of a block would otherwise be the
    // block's BEGIN.
    Tokens t(source.begin() + static_cast<std::ptrdiff_t>(begin), source.begin() + static_cast<std::ptrdiff_t>(end));
    // Literals are typed first, while they are still as written and before FormWriter adds CASE
    // expressions of its own. The comma pass follows the outer joins because it looks for the
    // JOINs they leave. FormWriter needs TokenWriter's NULL for ''. Aliases come last, so
    // subqueries written by the earlier passes are covered too.
    t = typeCaseLiterals(t);
    t = rules::rewriteConnectByLevel(t);
    t = rules::rewriteOuterJoins(t);
    t = crossJoinsBesideJoins(t);
    t = rules::rewriteRownum(t);
    t = TokenWriter(t, isRoutine, parameterNames, arguments).write(call);
    t = FormWriter(t).write();
    t = aliasDerivedTables(t);
    return rules::render(t).trimmed();
}

// A routine named alone, with or without an argument list.
bool isCall(const Tokens& t, std::size_t begin, std::size_t end)
{
    // PKG.RUN and PKG.RUN(1, 2) are calls. PKG.RUN(1) + 2 is not, because something follows the
    // closing bracket, and neither is a statement that opens with a keyword such as UPDATE.
    const std::size_t first = nextSignificant(t, begin, end);
    if (first >= end || !isName(t[first]) || rules::isKeyword(t[first]))
        return false;
    const NameChain chain = readNameChain(t, first, end);
    const std::size_t after = nextSignificant(t, chain.end, end);
    if (after >= end)
        return true;
    if (!t[after].isSymbol("("))
        return false;
    const std::size_t close = matchingClose(t, after, end);
    return close != noToken && nextSignificant(t, close + 1, end) >= end;
}

void addStatement(PgTranslation& out, const Tokens& t, std::size_t begin, std::size_t end,
                  const PgRoutinePredicate& isRoutine, bool call)
{
    // A fresh list for each statement, so its parameters start at $1 again. out.statements and
    // out.arguments run in parallel: entry i of one belongs to entry i of the other, and any path
    // that adds to one must add to the other.
    std::vector<int> arguments;
    QString text = writeStatement(t, begin, end, isRoutine, out.parameterNames, &arguments, call);
    // Routines are functions on the server, so a call is written as a SELECT of the function.
    if (call)
        text.prepend(QStringLiteral("SELECT "));
    out.statements << text;
    out.arguments.push_back(std::move(arguments));
}

// BEGIN s1; s2; ... END; as its statements, run as one unit.
void translateBlock(PgTranslation& out, const Tokens& t, std::size_t begin, const PgRoutinePredicate& isRoutine)
{
    // Each statement gets its own TokenWriter, so SEQ.NEXTVAL in two statements of a block draws
    // two numbers.
    for (const Range& piece : rules::blockStatements(t, begin))
        addStatement(out, t, piece.first, piece.second, isRoutine, isCall(t, piece.first, piece.second));
}

QString sequenceText(const sqlite::SequenceDefinition& s)
{
    // The name is put in lower case, as PgConnection::nextValue does with the name it is asked
    // for.
    return QStringLiteral("CREATE SEQUENCE %1 START WITH %2 INCREMENT BY %3 CACHE %4")
        .arg(s.name.toLower())
        .arg(s.start)
        .arg(s.increment)
        .arg(s.cache);
}

} // namespace

// The predicate may be empty; routines named without brackets are then not recognised. The result
// holds one or more statements for most texts, and a refused text throws before anything is
// returned.
PgTranslation translateForPostgres(const QString& sql, const PgRoutinePredicate& isRoutine)
{
    Tokens source = tokenizeSql(sql);
    // Done before the rewrites, because FormWriter calls itself for nested forms and its depth
    // follows the statement's.
    rules::checkNesting(source);
    const Tokens tokens = rules::normalized(source);
    source.clear();
    const std::size_t end = tokens.size();
    const std::size_t first = nextSignificant(tokens, 0, end);
    if (first >= end)
        throw DatabaseError(QStringLiteral("ORA-00900: invalid SQL statement"));

    PgTranslation out;
    // Has to be filled before a statement is added: TokenWriter looks parameters up in this list,
    // and the SET ROLE path numbers its passwords after it.
    out.parameterNames = parseSqlParameters(sql);
    const SqlToken& head = tokens[first];
    const std::size_t second = nextSignificant(tokens, first + 1, end);

    if (head.isWord("BEGIN")) {
        translateBlock(out, tokens, first, isRoutine);
    } else if (head.isWord("DECLARE")) {
        throw DatabaseError(QStringLiteral("PLS-00103: blocks with DECLARE are not supported"));
    } else if (head.isWord("ALTER") && second < end && tokens[second].isWord("SESSION")) {
        const std::size_t set = nextSignificant(tokens, second + 1, end);
        if (set >= end || !tokens[set].isWord("SET"))
            throw DatabaseError(QStringLiteral("ORA-00922: missing or invalid option"));
        // One SET may name several parameters, and each becomes a statement of its own with an
        // empty argument list. PgConnection::setNlsParameter writes its change as such an ALTER
        // SESSION text.
        for (const auto& [name, value] : rules::readAlterSession(tokens, set)) {
            if (!name.startsWith(u"NLS_"))
                rules::throwUnsupported(QStringLiteral("ALTER SESSION SET %1").arg(name));
            out.statements << QStringLiteral("SELECT norva_ora.set_nls(%1, %2)")
                                  .arg(quoteLiteral(name), quoteLiteral(value));
            out.arguments.emplace_back();
        }
    } else if (head.isWord("SET") && second < end && tokens[second].isWord("ROLE")) {
        // SYS.SET_ROLE checks and enables each role; the password goes as a
        // bound value, so it is in no statement text the server may log.
        for (const rules::RoleToSet& set : rules::readSetRole(tokens, second)) {
            if (!set.password) {
                out.statements << QStringLiteral("SELECT sys.set_role(%1, NULL)").arg(quoteLiteral(set.role));
                out.arguments.emplace_back();
                continue;
            }
            out.statements << QStringLiteral("SELECT sys.set_role(%1, $1::text)").arg(quoteLiteral(set.role));
            // The password's index continues after the named parameters and the texts bound so
            // far, so it must be computed before the password is appended. With no named
            // parameters, two roles with passwords get the lists {0} and {1}, each used as $1 in
            // its own statement.
            out.arguments.push_back({static_cast<int>(out.parameterNames.size() + out.boundTexts.size())});
            out.boundTexts << *set.password;
        }
    } else if (head.isWord("CREATE") && second < end && tokens[second].isWord("SEQUENCE")) {
        out.statements << sequenceText(rules::readCreateSequence(tokens, second));
        out.arguments.emplace_back();
    } else if (head.isWord("CALL")) {
        const std::size_t stop = rules::singleStatementEnd(tokens);
        if (!isCall(tokens, first + 1, stop))
            throw DatabaseError(QStringLiteral("ORA-06576: not a valid function or procedure name"));
        // Starts after the word CALL, which the SELECT put in front by addStatement replaces.
        addStatement(out, tokens, first + 1, stop, isRoutine, true);
    } else {
        addStatement(out, tokens, 0, rules::singleStatementEnd(tokens), isRoutine, false);
    }
    // Parameter numbers restart in each statement, so in the joined text of a block one $1 can
    // stand for different parameters; the entry in out.arguments tells which.
    out.text = out.statements.join(QStringLiteral("; "));
    return out;
}

} // namespace norva::db::postgres
