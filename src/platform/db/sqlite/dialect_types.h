#pragma once

// What the rules know of an expression's type before the statement runs:
// a literal's, a column's (by its table's declared types, found through the
// query's FROM, the queries around it and an UPDATE's or DELETE's table),
// or a function's whose result type is fixed. Internal to the dialect.

#include "dialect_rules.h"

#include <map>

namespace norva::db::sqlite::rules {

// A table of a query's FROM and the name it goes by there.
struct Source {
    QString key;   // alias, or the table's name
    QString table; // as SQLite names it
};

// One operand: [first, end) and what it is.
struct Side {
    Range range{noToken, noToken};
    ColumnInfo::Type type = ColumnInfo::Type::Other;
    int length = 0;       // of a CHAR column
    bool literal = false; // a string written out
    bool valid() const { return range.first != noToken; }
};

class ExpressionTypes {
public:
    ExpressionTypes(const Tokens& t, const TableColumns& columns);

    const std::vector<std::size_t>& partner() const { return partner_; }
    const std::vector<QueryBlock>& blocks() const { return blocks_; }

    // What the primary [first, end) is.
    Side typed(Range r);
    // The primary that ends just before `op` / starts just after it, when
    // nothing joins it to more of an expression; an invalid side otherwise.
    Side leftOf(std::size_t op);
    Side rightOf(std::size_t op, std::size_t end);
    // The column a name chain at `first` stands for, or nullptr.
    const ColumnInfo* resolve(std::size_t first, const NameChain& chain);
    // The tables of block `k`'s FROM.
    const std::vector<Source>& sourcesOf(std::size_t k) const { return sources_[k]; }
    const std::vector<ColumnInfo>& columnsOf(const QString& table);

private:
    std::vector<Source> fromSources(std::size_t from, std::size_t end) const;
    std::vector<Source> dmlSources() const;
    const ColumnInfo* columnIn(const std::vector<Source>& sources, const QString& qualifier, const QString& name);

    const Tokens& t_;
    const TableColumns& columns_;
    const std::vector<std::size_t> partner_;
    const std::vector<QueryBlock> blocks_;
    std::vector<std::vector<Source>> sources_;
    std::vector<Source> dmlSources_;
    std::map<QString, std::vector<ColumnInfo>> cache_;
};

// + - * / ||.
bool isArithmeticOperator(const SqlToken& t);

} // namespace norva::db::sqlite::rules
