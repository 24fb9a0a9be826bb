#pragma once

// Modal windows driven by name in widget tests. An action queued for a
// window's name runs on its next modal showing; a window with no action
// waiting is only recorded, and the error window ("F_Erro") is recorded
// with the text of its "Memo1". Either way the modal seam closes what the
// action left open.

#include "platform/ui/seams/modal.h"

#include <QApplication>
#include <QDialog>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <map>
#include <vector>

namespace norva::test_support {

class WindowScript {
public:
    using Action = std::function<void(QDialog&)>;

    WindowScript() : driver_([this](QDialog& window) { drive(window); }) {}
    WindowScript(const WindowScript&) = delete;
    WindowScript& operator=(const WindowScript&) = delete;

    void onShow(const QString& window, Action action) { actions_[window].push_back(std::move(action)); }

    std::vector<QString> unattended;  // windows shown with no action waiting
    std::vector<QString> errorsShown; // the error window's texts
    // Runs as the error window is shown (a test probing the database then).
    std::function<void()> onErrorWindow;

private:
    void drive(QDialog& window)
    {
        if (window.objectName() == QLatin1String("F_Erro")) {
            if (onErrorWindow)
                onErrorWindow();
            auto* memo = window.findChild<QPlainTextEdit*>(QStringLiteral("Memo1"));
            errorsShown.push_back(memo ? memo->toPlainText() : QStringLiteral("?"));
            return;
        }
        auto waiting = actions_.find(window.objectName());
        if (waiting == actions_.end() || waiting->second.empty()) {
            unattended.push_back(window.objectName());
            return;
        }
        Action action = std::move(waiting->second.front());
        waiting->second.pop_front();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        action(window);
    }

    std::map<QString, std::deque<Action>> actions_;
    ui::ModalDriverScope driver_;
};

} // namespace norva::test_support
