/*
 * Resolves what a band takes from its report, its width and fallback font, and searches the items
 * it owns.
 */
#include "band.h"

#include "report.h"

#include <algorithm>

namespace norva::report {

int Band::width() const
{
    return report_->bandWidth();
}

QFont Band::font() const
{
    return font_.value_or(report_->font());
}

void Band::remove(const Item* item)
{
    // The pointer is only compared, never followed, so null or another band's item matches
    // nothing.
    const auto found = std::find_if(items_.begin(), items_.end(),
                                    [item](const std::unique_ptr<Item>& own) { return own.get() == item; });
    if (found != items_.end())
        items_.erase(found);
}

Item* Band::item(const QString& objectName) const
{
    // With duplicate names the item added first wins.
    for (const auto& item : items_) {
        if (item->objectName() == objectName)
            return item.get();
    }
    return nullptr;
}

int Band::rightMostEdge() const
{
    int edge = 0;
    for (const auto& item : items_)
        edge = std::max(edge, item->right());
    return edge;
}

} // namespace norva::report
