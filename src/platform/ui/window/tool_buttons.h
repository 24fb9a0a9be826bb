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

// A button of `size`, its caption and hint put on by setToolButtonText
// (from the window's retranslateUi).
QToolButton* addToolButton(QToolBar& bar, const QString& objectName, QSize size, Glyph glyph = Glyph::None);
// Sets the caption and hint of a button made by addToolButton: the button
// takes the room the caption needs, never less than the width it was made
// with, so a longer word of another language is never cut.
void setToolButtonText(QToolButton& button, const QString& caption, const QString& hint);
// A fixed-width gap between groups of buttons.
QWidget* addDivider(QToolBar& bar, const QString& objectName, int width);

// A context-menu entry, its caption put on by the window's retranslateUi;
// its short-cut also works anywhere in the window the
// menu belongs to (the window gets the action).
QAction* addMenuEntry(QMenu& menu, QWidget& window, const QString& objectName,
                      const QKeySequence& shortcut = {});
QAction* addMenuSeparator(QMenu& menu, const QString& objectName);

} // namespace norva::ui
