/*
 * Finds positions by name without regard to case. insert() stores an upper-case key, while the
 * hash and the comparison fold each character through folded(), so find() can take the name as
 * written. Both must fold alike, or equal names could hash apart.
 */
#include "name_index.h"

namespace norva::db {

namespace {

char16_t folded(QChar c)
{
    const char16_t u = c.unicode();
    // ASCII needs no Unicode tables: 'a' (97) becomes 'A' (65), and digits and '_' stay.
    if (u < 128)
        return u >= u'a' && u <= u'z' ? static_cast<char16_t>(u - u'a' + u'A') : u;
    return c.toCaseFolded().toUpper().unicode();
}

} // namespace

std::size_t NameIndex::FoldedHash::operator()(const QString& name) const
{
    // FNV-1a over the folded UTF-16 units.
    std::size_t hash = 14695981039346656037ull;
    for (const QChar c : name) {
        hash ^= folded(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

bool NameIndex::FoldedEqual::operator()(const QString& a, const QString& b) const
{
    // Folding goes unit by unit, so names of different lengths cannot match.
    if (a.size() != b.size())
        return false;
    // Names are mostly asked for as written in the index (upper case).
    if (a == b)
        return true;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (folded(a[i]) != folded(b[i]))
            return false;
    }
    return true;
}

void NameIndex::insert(const QString& name, int position)
{
    positions_.emplace(name.toUpper(), position);
}

int NameIndex::find(const QString& name) const
{
    const auto found = positions_.find(name);
    return found == positions_.end() ? -1 : found->second;
}

} // namespace norva::db
