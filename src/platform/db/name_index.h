#pragma once

// Names found without regard to case, as Oracle folds unquoted names: the
// index is built once (when a query's fields or parameters are known) and
// a look-up folds the wanted name while hashing it, so no upper-case copy
// is made per call.

#include <QString>

#include <unordered_map>

namespace norva::db {

class NameIndex {
public:
    void clear() { positions_.clear(); }
    // The first position of a name wins; a later insert of it is ignored.
    void insert(const QString& name, int position);
    bool contains(const QString& name) const { return find(name) >= 0; }
    // The position of `name`; -1 when there is none.
    int find(const QString& name) const;

private:
    struct FoldedHash {
        std::size_t operator()(const QString& name) const;
    };
    struct FoldedEqual {
        bool operator()(const QString& a, const QString& b) const;
    };
    std::unordered_map<QString, int, FoldedHash, FoldedEqual> positions_;
};

} // namespace norva::db
