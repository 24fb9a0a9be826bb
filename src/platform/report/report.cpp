/*
 * Works out the printable area of a page in layout pixels and looks up the bands and items of a
 * report. Sizes are computed from the current page size, orientation and margins on each call, so
 * nothing needs refreshing after a setter. Searches walk the bands in the order they were added.
 */
#include "report.h"

#include <cmath>

namespace norva::report {

int layoutPixels(double millimetres)
{
    // A small allowance keeps an exact 96-per-inch value from falling one
    // pixel short through rounding of the millimetres.
    return static_cast<int>(std::floor(millimetres * kLayoutDpi / 25.4 + 1e-9));
}

Report::Report()
    : font_(QStringLiteral("Arial"), 10)
{
}

Report::~Report() = default;

QPageLayout Report::pageLayout() const
{
    return QPageLayout(pageSize_, orientation_, margins_, QPageLayout::Millimeter);
}

int Report::bandWidth() const
{
    const QSizeF page = pageSize_.size(QPageSize::Millimeter);
    // QPageSize knows nothing of the orientation, so landscape swaps the sides. A4 portrait with
    // 10 mm margins leaves 190 mm, which is 718.1 and gives 718 pixels.
    const double width = isLandscape() ? page.height() : page.width();
    return layoutPixels(width - margins_.left() - margins_.right());
}

int Report::pageHeight() const
{
    const QSizeF page = pageSize_.size(QPageSize::Millimeter);
    const double height = isLandscape() ? page.width() : page.height();
    return layoutPixels(height - margins_.top() - margins_.bottom());
}

Band* Report::band(Band::Type type) const
{
    for (const auto& band : bands_) {
        if (band->type() == type)
            return band.get();
    }
    return nullptr;
}

Band* Report::findBand(const QString& objectName) const
{
    for (const auto& band : bands_) {
        if (band->objectName() == objectName)
            return band.get();
    }
    return nullptr;
}

Item* Report::findItem(const QString& objectName) const
{
    for (const auto& band : bands_) {
        if (Item* item = band->item(objectName))
            return item;
    }
    return nullptr;
}

Band& Report::addBand(Band::Type type, const QString& objectName)
{
    // Each band has its own allocation, so the returned reference stays valid when the vector
    // grows.
    bands_.push_back(std::make_unique<Band>(*this, type, objectName));
    return *bands_.back();
}

} // namespace norva::report
