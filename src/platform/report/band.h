#pragma once

// A band of a report: a horizontal strip as wide as the page's printable
// width, holding the items printed together (the page header, the column
// titles, one record, the page footer). The band owns its items.

#include "item.h"

#include <QColor>
#include <QFont>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace norva::report {

class Report;

class Band {
public:
    enum class Type { PageHeader, ColumnHeader, Detail, PageFooter };

    Band(Report& report, Type type, const QString& objectName)
        : report_(&report), type_(type), objectName_(objectName) {}
    Band(const Band&) = delete;
    Band& operator=(const Band&) = delete;

    Report& report() const { return *report_; }
    Type type() const { return type_; }
    const QString& objectName() const { return objectName_; }

    int height() const { return height_; }
    void setHeight(int height) { height_ = height; }
    // The printable width of the report's page, in layout pixels.
    int width() const;

    const QColor& color() const { return color_; }
    void setColor(const QColor& color) { color_ = color; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }
    // A line drawn along the band's top edge, across the whole width.
    bool frameTop() const { return frameTop_; }
    void setFrameTop(bool on) { frameTop_ = on; }

    // A band without a font of its own prints in the report's font.
    QFont font() const;
    void setFont(const QFont& font) { font_ = font; }
    // The font an item of this band prints in.
    QFont fontOf(const Item& item) const { return item.font().value_or(font()); }

    // Adds an item built from the arguments; the band owns it.
    template <class T, class... Args>
    T& add(Args&&... args)
    {
        auto item = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *item;
        items_.push_back(std::move(item));
        return added;
    }
    // Removes and destroys an item of this band; nothing for a stranger.
    void remove(const Item* item);

    const std::vector<std::unique_ptr<Item>>& items() const { return items_; }
    // The item of that name, or nothing.
    Item* item(const QString& objectName) const;
    template <class T>
    T* itemAs(const QString& objectName) const
    {
        return dynamic_cast<T*>(item(objectName));
    }
    // The right edge of the right-most item; 0 for an empty band.
    int rightMostEdge() const;

    // Runs just before the band prints (for a page header: on each page).
    std::function<void(Band&)> beforePrint;

private:
    Report* report_;
    Type type_;
    QString objectName_;
    int height_ = 40;
    QColor color_ = Qt::white;
    bool enabled_ = true;
    bool frameTop_ = false;
    std::optional<QFont> font_;
    std::vector<std::unique_ptr<Item>> items_;
};

} // namespace norva::report
