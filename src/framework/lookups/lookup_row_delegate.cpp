/*
 * Adjusts the style option of a cell before it is painted: the base class fills it first, then the
 * colours and the check box are laid over that.
 */
#include "lookup_row_delegate.h"

namespace norva::framework {

LookupRowDelegate::LookupRowDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{
}

QColor LookupRowDelegate::textColour(const QModelIndex& index) const
{
    if (flagColumn_ < 0)
        return Qt::black;
    // The flag comes from the same row in another column. Text other than "1", an empty one
    // included, gives red.
    const QModelIndex flag = index.sibling(index.row(), flagColumn_);
    return flag.data(Qt::DisplayRole).toString() == QLatin1String("1") ? QColor(Qt::black) : QColor(Qt::red);
}

void LookupRowDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // The same colours whether the grid has the focus or not.
    option->palette.setColor(QPalette::Highlight, selectedBackground());
    option->palette.setColor(QPalette::HighlightedText, Qt::white);
    option->palette.setColor(QPalette::Text, textColour(index));
    if (index.column() != checkColumn_)
        return;
    option->features |= QStyleOptionViewItem::HasCheckIndicator;
    // The mark is read from the text the base class filled in, so that text is cleared only
    // afterwards.
    option->checkState = option->text == QLatin1String("1") ? Qt::Checked : Qt::Unchecked;
    option->text.clear();
}

} // namespace norva::framework
