#include "popup_escape.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>

namespace norva::ui {

namespace {

class PopupEscape : public QObject {
public:
    using QObject::QObject;

protected:
    // Accepting the short-cut override tells Qt the focused widget wants the
    // key itself: no short-cut fires, and the key reaches the pop-up.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride && QApplication::activePopupWidget()) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Escape && key->modifiers() == Qt::NoModifier) {
                event->accept();
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

QPointer<PopupEscape> installed;

} // namespace

void keepEscapeForPopups()
{
    auto* app = QCoreApplication::instance();
    if (!app || installed)
        return;
    installed = new PopupEscape(app);
    app->installEventFilter(installed);
}

} // namespace norva::ui
