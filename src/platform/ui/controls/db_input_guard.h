#pragma once

// Keeps the user's clicks, wheel turns and value keys away from a widget that
// has no read-only state of its own (check boxes, radio buttons, combo boxes)
// while `blocked` says so. Tab, Enter and Esc still pass, so the focus moves
// and the window's own keys work; code can still change the widget.

#include <QObject>

#include <functional>

class QWidget;

namespace norva::ui {

class InputGuard : public QObject {
    Q_OBJECT
public:
    // Watches `widget` and is owned by it.
    InputGuard(QWidget& widget, std::function<bool()> blocked);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    std::function<bool()> blocked_;
};

} // namespace norva::ui
