/*
 * Switches a widget's input area between two colours of the application's palette and tells which
 * one is in use. The state is kept in the widget's palette alone, so backgroundOf works by
 * comparing colours.
 */
#include "db_background.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

namespace norva::ui {

namespace {

QPalette::ColorRole sourceRole(Background background)
{
    return background == Background::ButtonFace ? QPalette::Button : QPalette::Base;
}

} // namespace

void setBackground(QWidget& widget, Background background)
{
    const QPalette standard = QApplication::palette(&widget);
    // Starting from the widget's own palette keeps its other roles.
    QPalette palette = widget.palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        palette.setBrush(group, QPalette::Base, standard.brush(group, sourceRole(background)));
    widget.setPalette(palette);
}

Background backgroundOf(const QWidget& widget)
{
    const QPalette standard = QApplication::palette(&widget);
    const QColor shown = widget.palette().color(QPalette::Active, QPalette::Base);
    // Where a style gives both roles the same colour, the two can't be told apart and the answer
    // is Window.
    if (shown == standard.color(QPalette::Active, QPalette::Button)
        && shown != standard.color(QPalette::Active, QPalette::Base))
        return Background::ButtonFace;
    return Background::Window;
}

} // namespace norva::ui
