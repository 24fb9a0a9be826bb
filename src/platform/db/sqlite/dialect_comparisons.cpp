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

#include "dialect_types.h"

#include <algorithm>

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

class ComparisonRewriter {
public:
    ComparisonRewriter(const Tokens& t, const TableColumns& columns) : t_(t), types_(t, columns), partner_(types_.partner()) {}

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

    Side leftOf(std::size_t op) { return types_.leftOf(op); }
    Side rightOf(std::size_t op, std::size_t end) { return types_.rightOf(op, end); }
    Side typed(Range r) { return types_.typed(r); }

    const Tokens& t_;
    ExpressionTypes types_;
    const Partners& partner_;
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
