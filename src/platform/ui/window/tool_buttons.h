#pragma once

// The tool-bar buttons and menu entries of the suite's windows: flat
// buttons with a bold navy caption and a small glyph, dividers of a given
// width, and context-menu entries with short-cuts that work while the
// window is active.

#include <QIcon>
#include <QKeySequence>
#include <QSize>
#include <QString>

class QAction;
class QMenu;
class QToolBar;
class QToolButton;
class QWidget;

namespace norva::ui {

enum class Glyph { None, Close, New, Alter, Delete, Filter, Print, Save, Cancel, Search, Ok };

QIcon glyphIcon(Glyph glyph);

QToolButton* addToolButton(QToolBar& bar, const QString& objectName, const QString& caption,
                           const QString& hint, QSize size, Glyph glyph = Glyph::None);
// Changes the caption of a button made by addToolButton: the button takes
// the room the new caption needs, never less than `minimumWidth`.
void setToolButtonCaption(QToolButton& button, const QString& caption, int minimumWidth);
// A fixed-width gap between groups of buttons.
QWidget* addDivider(QToolBar& bar, const QString& objectName, int width);

// A context-menu entry; its short-cut also works anywhere in the window the
// menu belongs to (the window gets the action).
QAction* addMenuEntry(QMenu& menu, QWidget& window, const QString& objectName, const QString& caption,
                      const QKeySequence& shortcut = {});
QAction* addMenuSeparator(QMenu& menu, const QString& objectName);

} // namespace norva::ui
