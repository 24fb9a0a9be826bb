/*
 * Works out the type of the operand beside an operator without running the statement. leftOf and
 * rightOf find how far the operand reaches and hand that range to typed, which knows literals,
 * looks calls up by name and sends column names to resolve. resolve searches the tables collected
 * by the constructor, from the innermost query outwards, and reads their columns through a cache
 * kept for the life of the object. What cannot be settled comes back as Other or as an invalid
 * side, not as an error.
 */
#include "dialect_types.h"

#include <QHash>

#include <algorithm>

namespace norva::db::sqlite::rules {

namespace {

using Kind = SqlToken::Kind;
using Type = ColumnInfo::Type;

// The table is built once, on the first call. Its keys are upper case and the lookup is
// case-sensitive, so the name must arrive in upper case. A function whose result follows its
// arguments, such as NVL, has no entry and gives Other.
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

} // namespace

// Concatenation counts as well: leftOf and rightOf use this to see whether an operand is only part
// of a longer expression, whatever its type.
bool isArithmeticOperator(const SqlToken& t)
{
    return t.isSymbol("+") || t.isSymbol("-") || t.isSymbol("*") || t.isSymbol("/") || t.isSymbol("||");
}

// Both arguments are kept by reference and must outlive the object. partner_ has to be declared
// before blocks_ in the class, because members are built in that order and queryBlocks reads it.
ExpressionTypes::ExpressionTypes(const Tokens& t, const TableColumns& columns)
    : t_(t), columns_(columns), partner_(matchBrackets(t)), blocks_(queryBlocks(t, partner_))
{
    // sources_[k] belongs to blocks_[k]. A block without FROM still adds an empty list, or the
    // later indexes would drift apart.
    for (const QueryBlock& b : blocks_)
        sources_.push_back(fromSources(b.from, b.from == noToken ? noToken : b.clauseEnd(b.from)));
    dmlSources_ = dmlSources();
}

// The tables of a FROM clause [from, end): after FROM, a comma or JOIN.
std::vector<Source> ExpressionTypes::fromSources(std::size_t from, std::size_t end) const
{
    std::vector<Source> sources;
    if (from == noToken)
        return sources;
    // Set at the start and by each comma or JOIN, cleared once a table is read. Names in between,
    // such as an alias or the columns of an ON condition, are passed over.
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
        // The table's own name serves as the key until an alias replaces it: in FROM emp e JOIN
        // dept, the first source goes by e and the second by dept.
        s.key = s.table;
        std::size_t next = nextSignificant(t_, chain.end, end);
        if (next < end && t_[next].isWord("AS"))
            next = nextSignificant(t_, next + 1, end);
        if (next < end && isName(t_[next]) && !isKeyword(t_[next]))
            s.key = namePart(t_[next]).name;
        sources.push_back(s);
        // Steps to the last token of the name, so that the next step leaves it. An alias is then
        // met again, but expectTable is already false.
        i = chain.end - 1;
    }
    return sources;
}

// UPDATE t [a] ... and DELETE [FROM] t [a] ...: their one table.
std::vector<Source> ExpressionTypes::dmlSources() const
{
    const std::size_t n = t_.size();
    const std::size_t head = nextSignificant(t_, 0, n);
    // Other statements have no table of this kind, and their names resolve through query blocks
    // alone.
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
    // The keyword test keeps the word that starts the next clause from being read as an alias.
    if (next < n && isName(t_[next]) && !isKeyword(t_[next]))
        s.key = namePart(t_[next]).name;
    return {s};
}

// Pointers handed out by columnIn and resolve lead into these lists. They stay good while more
// tables are added because std::map does not move its entries; a container that does would leave
// them dangling.
const std::vector<ColumnInfo>& ExpressionTypes::columnsOf(const QString& table)
{
    auto found = cache_.find(table);
    // An empty answer is stored too, so a table without known columns is asked for only once.
    if (found == cache_.end())
        found = cache_.emplace(table, columns_ ? columns_(table) : std::vector<ColumnInfo>{}).first;
    return found->second;
}

const ColumnInfo* ExpressionTypes::columnIn(const std::vector<Source>& sources, const QString& qualifier,
                                        const QString& name)
{
    const ColumnInfo* match = nullptr;
    for (const Source& s : sources) {
        // A qualifier may be the alias or the table's name. In FROM emp a, emp b, the name emp.id
        // fits both sources and so counts as ambiguous.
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
const ColumnInfo* ExpressionTypes::resolve(std::size_t first, const NameChain& chain)
{
    // At most a qualifier and a column are understood; a name with a schema in front stays
    // unresolved.
    if (chain.parts.size() > 2)
        return nullptr;
    const QString qualifier = chain.parts.size() == 2 ? chain.parts[0].name : QString();
    const QString name = chain.parts.back().name;
    std::vector<std::size_t> owners;
    for (std::size_t k = 0; k < blocks_.size(); ++k) {
        if (blocks_[k].select < first && first < blocks_[k].end)
            owners.push_back(k);
    }
    // Blocks that hold the same position are nested, so the one whose SELECT comes later is the
    // inner one.
    std::sort(owners.begin(), owners.end(),
              [&](std::size_t a, std::size_t b) { return blocks_[a].select > blocks_[b].select; });
    for (std::size_t k : owners) {
        if (const ColumnInfo* c = columnIn(sources_[k], qualifier, name))
            return c;
    }
    // The table of an UPDATE or DELETE encloses its subqueries, so it comes last.
    return columnIn(dmlSources_, qualifier, name);
}

// What a primary [first, end) is.
Side ExpressionTypes::typed(Range r)
{
    // An unknown operand keeps its range and the type Other, so valid() is still true for it.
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
        // Only a plain name is looked up. A qualified call such as pkg.count(x) could be a user's
        // own function and stays Other.
        if (chain.parts.size() == 1)
            side.type = functionType(chain.parts[0].name);
        return side;
    }
    // More tokens after the name mean that this is not a lone column.
    if (chain.end != r.second)
        return side;
    if (const ColumnInfo* c = resolve(r.first, chain)) {
        // The isDate mark wins over the type recorded for the column.
        side.type = c->isDate ? Type::Date : c->type;
        side.length = c->length;
    }
    return side;
}

// The primary that ends just before `op`, when nothing joins it to
// more of an expression.
Side ExpressionTypes::leftOf(std::size_t op)
{
    std::size_t last = previousSignificant(t_, op);
    if (last == noToken)
        return {};
    std::size_t first = last;
    // Goes back from a closing bracket or END to its opening partner, then takes in a function's
    // name: for SUBSTR(a, 1) = the range starts at SUBSTR. A keyword before the bracket stays out.
    if ((t_[last].isSymbol(")") || t_[last].isWord("END")) && partner_[last] != noToken && partner_[last] < last) {
        first = partner_[last];
        const std::size_t name = previousSignificant(t_, first);
        if (name != noToken && isName(t_[name]) && !isKeyword(t_[name]))
            first = nameChainStart(t_, name);
    } else if (isName(t_[last])) {
        first = nameChainStart(t_, last);
    }
    const std::size_t before = previousSignificant(t_, first);
    // In a + b = c the operand left of '=' would be b alone, whose type says nothing certain about
    // the sum, so an invalid side is returned.
    if (before != noToken && isArithmeticOperator(t_[before]))
        return {};
    return typed({first, last + 1});
}

// The primary that starts just after `op`.
Side ExpressionTypes::rightOf(std::size_t op, std::size_t end)
{
    const std::size_t first = nextSignificant(t_, op + 1, end);
    if (first >= end)
        return {};
    // A literal takes one token. Brackets and CASE run to their partner, and a name runs to the
    // end of its chain or of its argument list.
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
    // In d = TO_DATE(s) + 1 the call is followed by '+', so it is not offered as the whole right
    // side.
    if (next < end && isArithmeticOperator(t_[next]))
        return {};
    return typed({first, after});
}


} // namespace norva::db::sqlite::rules
