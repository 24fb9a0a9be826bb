/*
 * Builds report items in code: the add functions create an item in a band, place it and return a
 * reference for further settings, and moveItems later shifts finished items found by name.
 */
#include "layout.h"

namespace norva::report {

namespace {

constexpr int kTextHeight = 17;

} // namespace

Label& addLabel(Band& band, const QString& objectName, const QString& caption, int left, int top)
{
    Label& label = band.add<Label>(objectName, caption);
    label.setGeometry(left, top, 65, kTextHeight);
    label.setAutoSize(true);
    return label;
}

SysData& addSysData(Band& band, const QString& objectName, SysData::Data data, int left, int top, int width)
{
    SysData& item = band.add<SysData>(objectName, data);
    // The renderer draws auto-sized text at its own width, but places right-aligned or centred
    // text within this one.
    item.setGeometry(left, top, width, kTextHeight);
    item.setAutoSize(true);
    return item;
}

Shape& addLine(Band& band, const QString& objectName, int left, int top, int width, int height)
{
    Shape& line = band.add<Shape>(objectName);
    line.setGeometry(left, top, width, height);
    return line;
}

void moveItems(const Report& report, const QStringList& objectNames, int distance)
{
    for (const QString& name : objectNames) {
        // A name listed twice moves its item twice, and a negative distance moves it left.
        if (Item* item = report.findItem(name))
            item->setLeft(item->left() + distance);
    }
}

} // namespace norva::report
