#pragma once

// The two backgrounds the windows give an input area: the normal window
// colour of an edit or grid, or the face colour of a button, which marks a
// field or list that is off.

class QWidget;

namespace norva::ui {

enum class Background { Window, ButtonFace };

// Paints the widget's input area (QPalette::Base) in that colour, for every
// colour group; children without a palette of their own follow.
void setBackground(QWidget& widget, Background background);

// ButtonFace when the widget's input area has the button colour, Window
// otherwise.
Background backgroundOf(const QWidget& widget);

} // namespace norva::ui
