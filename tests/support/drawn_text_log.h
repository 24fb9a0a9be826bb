#pragma once

// Records every line of text the report renderer draws while it lives, so
// a test checks what a page shows, and where, instead of reading a PDF's
// text layer (which still holds a word its box cut off).

#include "platform/report/renderer.h"

#include <QStringList>

#include <vector>

namespace norva::test_support {

class DrawnTextLog {
public:
    DrawnTextLog() : watch_([this](const report::DrawnText& drawn) { lines.push_back(drawn); }) {}

    // The lines of an item, in the order drawn.
    std::vector<report::DrawnText> of(const QString& item) const
    {
        std::vector<report::DrawnText> found;
        for (const report::DrawnText& drawn : lines) {
            if (drawn.item == item)
                found.push_back(drawn);
        }
        return found;
    }

    std::vector<report::DrawnText> lines;

private:
    report::DrawnTextWatch watch_;
};

// The characters of the lines, joined as drawn.
inline QString joined(const std::vector<report::DrawnText>& lines)
{
    QString text;
    for (const report::DrawnText& drawn : lines)
        text += drawn.text;
    return text;
}

// Whether the line's characters stand within its box and within the
// band's width (the page's right margin), to a hundredth of a pixel.
inline bool standsInside(const report::DrawnText& drawn, int bandWidth)
{
    constexpr double slack = 0.01;
    return drawn.line.left() >= drawn.box.left() - slack && drawn.line.right() <= drawn.box.right() + slack
           && drawn.box.left() >= -slack && drawn.box.right() <= bandWidth + slack;
}

} // namespace norva::test_support
