// Comparisons as Oracle makes them. SQLite compares a number with a text by
// storage class (every number is less than every text) or turns the number
// into text; Oracle turns the text into a number: 10 > '9' is true, a
// VARCHAR2 column holding '010' equals 10, and a row holding 'x' is
// ORA-01722. So where one side of =, <>, <, >, <=, >=, BETWEEN or IN is a
// number and the other a text, the text side goes through ORA_TO_NUM; a
// text compared with a DATE column is read as a date (ORA_AS_DATE); and a
// literal compared with a CHAR(n) column is padded with blanks to n, as
// Oracle compares blank-padded values.
//
// The type of a side is known from its form: a literal, a column of a
// table of the query (its declared type), or a function whose result type
// is fixed. A side of unknown type (a parameter, an expression) is left as
// it is, and so SQLite's own comparison.

#include "dialect_rules.h"

#include <QHash>

#include <algorithm>
#include <map>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;
using Partners = std::vector<std::size_t>;
using Type = ColumnInfo::Type;

bool isComparison(const SqlToken& t)
{
    return t.isSymbol("=") || t.isSymbol("<") || t.isSymbol(">") || t.isSymbol("<=") || t.isSymbol(">=")
        || t.isSymbol("<>") || t.isSymbol("!=") || t.isSymbol("^=");
}

Type functionType(const QString& name)
{
    static const QHash<QString, Type> types = [] {
        QHash<QString, Type> h;
        for (const char* n : {"COUNT", "SUM", "AVG", "LENGTH", "INSTR", "TO_NUMBER", "ABS", "MOD", "SIGN", "FLOOR",
                              "CEIL", "POWER", "REMAINDER", "REGEXP_COUNT", "REGEXP_INSTR", "ASCII", "MONTHS_BETWEEN",
                              "EXTRACT", "ORA_MUL", "ORA_DIV", "ORA_NEG", "ORA_TO_NUM", "ROW_NUMBER", "RANK",
                              "DENSE_RANK"})
            h.insert(QString::fromLatin1(n), Type::Number);
        for (const char* n : {"TO_CHAR", "SUBSTR", "UPPER", "LOWER", "TRIM", "LTRIM", "RTRIM", "LPAD", "RPAD",
                              "REPLACE", "INITCAP", "CHR", "CONCAT", "TRANSLATE", "REGEXP_SUBSTR", "REGEXP_REPLACE",
                              "ORA_CONCAT", "ORA_TRIM", "ORA_LISTAGG"})
            h.insert(QString::fromLatin1(n), Type::Text);
        for (const char* n : {"TO_DATE", "SYSDATE", "ADD_MONTHS", "LAST_DAY", "NEXT_DAY", "ORA_AS_DATE"})
            h.insert(QString::fromLatin1(n), Type::Date);
        return h;
    }();
    return types.value(name, Type::Other);
}

// A table of a query's FROM and the name it goes by there.
struct Source {
    QString key;   // alias, or the table's name
    QString table; // as SQLite names it
};

// One side of a comparison: [first, end) and what it is.
struct Side {
    Range range{noToken, noToken};
    Type type = Type::Other;
    int length = 0;        // of a CHAR column
    bool literal = false;  // a string written out
    bool valid() const { return range.first != noToken; }
};

class ComparisonRewriter {
public:
    ComparisonRewriter(const Tokens& t, const TableColumns& columns)
        : t_(t), columns_(columns), partner_(matchBrackets(t)), blocks_(queryBlocks(t, partner_))
    {
        for (const QueryBlock& b : blocks_)
            sources_.push_back(sourcesOf(b.from, b.from == noToken ? noToken : b.clauseEnd(b.from)));
        dmlSources_ = dmlSources();
    }

    Tokens run()
    {
        const std::size_t n = t_.size();
        for (std::size_t i = 0; i < n; ++i) {
            if (!isSignificant(t_[i]))
                continue;
            if (isComparison(t_[i]))
                compare(i);
            else if (t_[i].isWord("BETWEEN"))
                between(i);
            else if (t_[i].isWord("IN"))
                in(i);
        }
        if (edits_.empty())
            return t_;
        std::sort(edits_.begin(), edits_.end(),
                  [](const Edit& a, const Edit& b) { return a.range.first < b.range.first; });
        Tokens out;
        out.reserve(n + 4 * edits_.size());
        std::size_t at = 0;
        for (const Edit& e : edits_) {
            if (e.range.first < at)
                continue; // overlaps an edit already made
            append(out, t_, at, e.range.first);
            appendSql(out, e.before.toUtf8().constData());
            if (e.replacement.isEmpty())
                append(out, t_, e.range);
            else
                out.push_back(literal(e.replacement));
            appendSql(out, e.after.toUtf8().constData());
            at = e.range.second;
        }
        append(out, t_, at, n);
        return out;
    }

private:
    struct Edit {
        Range range;
        QString before;
        QString after;
        QString replacement; // a literal's new text; empty: the tokens kept
    };

    // ---- Sources and columns

    bool isKeywordAt(std::size_t i) const { return i < t_.size() && isKeyword(t_[i]); }

    // The tables of a FROM clause [from, end): after FROM, a comma or JOIN.
    std::vector<Source> sourcesOf(std::size_t from, std::size_t end) const
    {
        std::vector<Source> sources;
        if (from == noToken)
            return sources;
        bool expectTable = true;
        for (std::size_t i = nextSignificant(t_, from + 1, end); i < end; i = nextAtLevel(t_, partner_, i, end)) {
            if (t_[i].isSymbol(",") || t_[i].isWord("JOIN")) {
                expectTable = true;
                continue;
            }
            if (!expectTable || !isName(t_[i]) || isKeyword(t_[i]))
                continue;
            expectTable = false;
            const NameChain chain = readNameChain(t_, i, end);
            Source s;
            s.table = chain.qualified();
            s.key = s.table;
            std::size_t next = nextSignificant(t_, chain.end, end);
            if (next < end && t_[next].isWord("AS"))
                next = nextSignificant(t_, next + 1, end);
            if (next < end && isName(t_[next]) && !isKeyword(t_[next]))
                s.key = namePart(t_[next]).name;
            sources.push_back(s);
            i = chain.end - 1;
        }
        return sources;
    }

    // UPDATE t [a] ... and DELETE [FROM] t [a] ...: their one table.
    std::vector<Source> dmlSources() const
    {
        const std::size_t n = t_.size();
        const std::size_t head = nextSignificant(t_, 0, n);
        if (head >= n || !(t_[head].isWord("UPDATE") || t_[head].isWord("DELETE")))
            return {};
        std::size_t i = nextSignificant(t_, head + 1, n);
        if (i < n && t_[i].isWord("FROM"))
            i = nextSignificant(t_, i + 1, n);
        if (i >= n || !isName(t_[i]))
            return {};
        const NameChain chain = readNameChain(t_, i, n);
        Source s{chain.qualified(), chain.qualified()};
        std::size_t next = nextSignificant(t_, chain.end, n);
        if (next < n && t_[next].isWord("AS"))
            next = nextSignificant(t_, next + 1, n);
        if (next < n && isName(t_[next]) && !isKeyword(t_[next]))
            s.key = namePart(t_[next]).name;
        return {s};
    }

    const std::vector<ColumnInfo>& columnsOf(const QString& table)
    {
        auto found = cache_.find(table);
        if (found == cache_.end())
            found = cache_.emplace(table, columns_ ? columns_(table) : std::vector<ColumnInfo>{}).first;
        return found->second;
    }

    const ColumnInfo* columnIn(const std::vector<Source>& sources, const QString& qualifier, const QString& name)
    {
        const ColumnInfo* match = nullptr;
        for (const Source& s : sources) {
            if (!qualifier.isEmpty() && s.key.compare(qualifier, Qt::CaseInsensitive) != 0
                && s.table.compare(qualifier, Qt::CaseInsensitive) != 0)
                continue;
            for (const ColumnInfo& c : columnsOf(s.table)) {
                if (c.name.compare(name, Qt::CaseInsensitive) != 0)
                    continue;
                if (match)
                    return nullptr; // ambiguous: left alone
                match = &c;
            }
        }
        return match;
    }

    // The column a name at `i` stands for: the innermost query around it
    // first, then the ones around that.
    const ColumnInfo* resolve(std::size_t first, const NameChain& chain)
    {
        if (chain.parts.size() > 2)
            return nullptr;
        const QString qualifier = chain.parts.size() == 2 ? chain.parts[0].name : QString();
        const QString name = chain.parts.back().name;
        std::vector<std::size_t> owners;
        for (std::size_t k = 0; k < blocks_.size(); ++k) {
            if (blocks_[k].select < first && first < blocks_[k].end)
                owners.push_back(k);
        }
        std::sort(owners.begin(), owners.end(),
                  [&](std::size_t a, std::size_t b) { return blocks_[a].select > blocks_[b].select; });
        for (std::size_t k : owners) {
            if (const ColumnInfo* c = columnIn(sources_[k], qualifier, name))
                return c;
        }
        return columnIn(dmlSources_, qualifier, name);
    }

    // ---- Sides

    // What a primary [first, end) is.
    Side typed(Range r)
    {
        Side side;
        side.range = r;
        if (r.first >= r.second)
            return side;
        const SqlToken& tok = t_[r.first];
        if (r.second == r.first + 1) {
            if (tok.is(Kind::Number)) {
                side.type = Type::Number;
                return side;
            }
            if (tok.is(Kind::String)) {
                side.type = Type::Text;
                side.literal = true;
                return side;
            }
        }
        if (!isName(tok) || isKeyword(tok))
            return side;
        const NameChain chain = readNameChain(t_, r.first, r.second);
        const std::size_t open = nextSignificant(t_, chain.end, r.second);
        if (open < r.second && t_[open].isSymbol("(")) {
            if (chain.parts.size() == 1)
                side.type = functionType(chain.parts[0].name);
            return side;
        }
        if (chain.end != r.second)
            return side;
        if (const ColumnInfo* c = resolve(r.first, chain)) {
            side.type = c->isDate ? Type::Date : c->type;
            side.length = c->length;
        }
        return side;
    }

    // Tokens that end an operand at the side away from the comparison:
    // anything but an arithmetic operator.
    static bool isOperator(const SqlToken& t)
    {
        return t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("*") || t.isSymbol("/") || t.isSymbol("||");
    }

    // The primary that ends just before `op`, when nothing joins it to
    // more of an expression.
    Side leftOf(std::size_t op)
    {
        std::size_t last = previousSignificant(t_, op);
        if (last == noToken)
            return {};
        std::size_t first = last;
        if ((t_[last].isSymbol(")") || t_[last].isWord("END")) && partner_[last] != noToken && partner_[last] < last) {
            first = partner_[last];
            const std::size_t name = previousSignificant(t_, first);
            if (name != noToken && isName(t_[name]) && !isKeyword(t_[name]))
                first = nameChainStart(t_, name);
        } else if (isName(t_[last])) {
            first = nameChainStart(t_, last);
        }
        const std::size_t before = previousSignificant(t_, first);
        if (before != noToken && isOperator(t_[before]))
            return {};
        return typed({first, last + 1});
    }

    // The primary that starts just after `op`.
    Side rightOf(std::size_t op, std::size_t end)
    {
        const std::size_t first = nextSignificant(t_, op + 1, end);
        if (first >= end)
            return {};
        std::size_t after = first + 1;
        if ((t_[first].isSymbol("(") || t_[first].isWord("CASE")) && partner_[first] != noToken) {
            after = partner_[first] + 1;
        } else if (isName(t_[first])) {
            const NameChain chain = readNameChain(t_, first, end);
            after = chain.end;
            const std::size_t open = nextSignificant(t_, after, end);
            if (open < end && t_[open].isSymbol("(") && partner_[open] != noToken)
                after = partner_[open] + 1;
        }
        const std::size_t next = nextSignificant(t_, after, end);
        if (next < end && isOperator(t_[next]))
            return {};
        return typed({first, after});
    }

    // ---- Edits

    void wrap(const Side& s, const char* call)
    {
        edits_.push_back({s.range, QString::fromLatin1(call) + u'(', QStringLiteral(")"), QString()});
    }

    // `value` compared with `other`: what it must become.
    void convert(const Side& value, const Side& other)
    {
        if (!value.valid() || !other.valid())
            return;
        if (other.type == Type::Number && (value.type == Type::Text || value.type == Type::FixedText))
            return wrap(value, "ORA_TO_NUM");
        if (other.type == Type::Date && value.literal)
            return wrap(value, "ORA_AS_DATE");
        if (other.type == Type::FixedText && value.literal) {
            const QString text = dequote(t_[value.range.first].text);
            if (text.size() < other.length)
                edits_.push_back({value.range, QString(), QString(), text.leftJustified(other.length, u' ')});
        }
    }

    void compare(std::size_t op)
    {
        const Side left = leftOf(op);
        const Side right = rightOf(op, t_.size());
        convert(left, right);
        convert(right, left);
    }

    void between(std::size_t at)
    {
        const Side subject = leftOf(at);
        const std::size_t andAt = [&] {
            for (std::size_t i = nextSignificant(t_, at + 1, t_.size()); i < t_.size();
                 i = nextAtLevel(t_, partner_, i, t_.size())) {
                if (t_[i].isWord("AND"))
                    return i;
            }
            return noToken;
        }();
        if (andAt == noToken)
            return;
        const Side low = rightOf(at, andAt);
        const Side high = rightOf(andAt, t_.size());
        convert(low, subject);
        convert(high, subject);
        if (subject.type == Type::Text && (low.type == Type::Number || high.type == Type::Number))
            wrap(subject, "ORA_TO_NUM");
    }

    void in(std::size_t at)
    {
        const std::size_t open = nextSignificant(t_, at + 1, t_.size());
        if (open >= t_.size() || !t_[open].isSymbol("(") || partner_[open] == noToken)
            return;
        const std::size_t close = partner_[open];
        const std::size_t inside = nextSignificant(t_, open + 1, close);
        if (inside < close && t_[inside].isWord("SELECT"))
            return;
        const Side subject = leftOf(at);
        bool anyNumber = false;
        for (const Range& r : commaSeparated(t_, partner_, open + 1, close)) {
            const Side item = typed(r);
            convert(item, subject);
            anyNumber = anyNumber || item.type == Type::Number;
        }
        if (subject.type == Type::Text && anyNumber)
            wrap(subject, "ORA_TO_NUM");
    }

    const Tokens& t_;
    const TableColumns& columns_;
    const Partners partner_;
    const std::vector<QueryBlock> blocks_;
    std::vector<std::vector<Source>> sources_;
    std::vector<Source> dmlSources_;
    std::map<QString, std::vector<ColumnInfo>> cache_;
    std::vector<Edit> edits_;
};

} // namespace

Tokens compareAsOracle(const Tokens& t, const TableColumns& columns)
{
    const bool any = std::any_of(t.begin(), t.end(), [](const SqlToken& tok) {
        return isComparison(tok) || tok.isWord("BETWEEN") || tok.isWord("IN");
    });
    if (!any)
        return t;
    return ComparisonRewriter(t, columns).run();
}

} // namespace norva::db::sqlite::rules
