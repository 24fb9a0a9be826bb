#include "tool_buttons.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>

#include <algorithm>

namespace norva::ui {

namespace {

// The width a tool button was made with: the least it ever takes.
const char kMadeWidth[] = "norvaMadeWidth";

// A printer drawn by hand: the styles have no print icon.
QIcon printerIcon()
{
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(40, 40, 40));
    painter.setBrush(Qt::white);
    painter.drawRect(4, 1, 8, 5);
    painter.setBrush(QColor(150, 150, 160));
    painter.drawRect(1, 6, 14, 6);
    painter.setBrush(Qt::white);
    painter.drawRect(4, 10, 8, 5);
    return QIcon(pixmap);
}

QStyle::StandardPixmap standardPixmap(Glyph glyph)
{
    switch (glyph) {
    case Glyph::Close: return QStyle::SP_DialogCloseButton;
    case Glyph::New: return QStyle::SP_FileIcon;
    case Glyph::Alter: return QStyle::SP_FileDialogDetailedView;
    case Glyph::Delete: return QStyle::SP_TrashIcon;
    case Glyph::Filter: return QStyle::SP_FileDialogContentsView;
    case Glyph::Save: return QStyle::SP_DialogSaveButton;
    case Glyph::Cancel: return QStyle::SP_DialogCancelButton;
    case Glyph::Search: return QStyle::SP_FileDialogContentsView;
    case Glyph::Ok: return QStyle::SP_DialogOkButton;
    default: return QStyle::SP_CustomBase;
    }
}

// Room for the glyph, the caption (without its '&') and a small margin.
int neededWidth(const QToolButton& button)
{
    QString caption = button.text();
    caption.remove(QRegularExpression(QStringLiteral("&(?!&)")));
    const int glyph = button.icon().isNull() ? 0 : button.iconSize().width() + 4;
    return glyph + button.fontMetrics().horizontalAdvance(caption) + 10;
}

} // namespace

QIcon glyphIcon(Glyph glyph)
{
    if (glyph == Glyph::None)
        return {};
    if (glyph == Glyph::Print)
        return printerIcon();
    return QApplication::style()->standardIcon(standardPixmap(glyph));
}

QToolButton* addToolButton(QToolBar& bar, const QString& objectName, QSize size, Glyph glyph)
{
    auto* button = new QToolButton(&bar);
    button->setObjectName(objectName);
    button->setProperty(kMadeWidth, size.width());
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    // Every attribute set here, so the window's own font, set before or
    // after, cannot change the tool bar's caption font.
    QFont font(QStringLiteral("MS Sans Serif"), 8);
    font.setBold(true);
    button->setFont(font);
    QPalette palette = button->palette();
    palette.setColor(QPalette::ButtonText, QColor(0, 0, 128));
    button->setPalette(palette);
    if (glyph != Glyph::None) {
        // A 26-pixel button has no room for a glyph above its caption:
        // the glyph stands beside it.
        button->setIcon(glyphIcon(glyph));
        button->setIconSize(QSize(14, 14));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    } else {
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    button->setFixedSize(size);
    bar.addWidget(button);
    return button;
}

void setToolButtonText(QToolButton& button, const QString& caption, const QString& hint)
{
    button.setText(caption);
    button.setToolTip(hint);
    // The suite's sizes were made for its own narrow font and for
    // Portuguese: a caption that needs more room widens the button rather
    // than being cut. Widening, it takes the style's own size for the
    // caption, which Qt never elides: a narrower one may show "Vis…iza".
    const int madeWidth = button.property(kMadeWidth).toInt();
    const int needed = neededWidth(button);
    button.setFixedWidth(needed <= madeWidth ? madeWidth : std::max(needed, button.sizeHint().width()));
}

QWidget* addDivider(QToolBar& bar, const QString& objectName, int width)
{
    auto* divider = new QWidget(&bar);
    divider->setObjectName(objectName);
    divider->setFixedWidth(width);
    bar.addWidget(divider);
    return divider;
}

QAction* addMenuEntry(QMenu& menu, QWidget& window, const QString& objectName, const QKeySequence& shortcut)
{
    auto* action = new QAction(&menu);
    action->setObjectName(objectName);
    if (!shortcut.isEmpty()) {
        action->setShortcut(shortcut);
        action->setShortcutContext(Qt::WindowShortcut);
        window.addAction(action);
    }
    menu.addAction(action);
    return action;
}

QAction* addMenuSeparator(QMenu& menu, const QString& objectName)
{
    QAction* separator = menu.addSeparator();
    separator->setObjectName(objectName);
    return separator;
}

} // namespace norva::ui
