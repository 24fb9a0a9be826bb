#pragma once

// Every window shown modally goes through execModal, so tests can install a
// driver that acts on the window while it is "shown" and then closes it,
// instead of blocking in a real modal loop.

#include <QDialog>

#include <functional>

namespace norva::ui {

// Acts on a window that is shown (not modal) and returns when done; the
// window is closed afterwards if the driver left it open.
using ModalDriver = std::function<void(QDialog& window)>;

// Shows the window modally and returns its result (QDialog::Accepted,
// Rejected or a done() code). With a driver installed, the driver runs
// instead of the modal loop.
int execModal(QDialog& window);

void setModalDriver(ModalDriver driver);
bool hasModalDriver();

// Installs a driver for one scope and puts the previous one back.
class ModalDriverScope {
public:
    explicit ModalDriverScope(ModalDriver driver);
    ~ModalDriverScope();
    ModalDriverScope(const ModalDriverScope&) = delete;
    ModalDriverScope& operator=(const ModalDriverScope&) = delete;

private:
    ModalDriver previous_;
};

} // namespace norva::ui
