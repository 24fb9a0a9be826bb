#pragma once

// The suite's windows and pages name Windows fonts ("MS Sans Serif",
// "Tahoma", "Arial"). Here they map to the metric-compatible Liberation
// Sans where it is installed, so texts fit the widths the windows and
// pages were laid out for.

namespace norva::ui {

void installFontSubstitutions();

} // namespace norva::ui
