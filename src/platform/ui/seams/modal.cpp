/*
 * Runs a dialog in Qt's modal loop or, when one is installed, under a driver kept in a static
 * slot. Nested driver scopes must end in reverse order, since each puts back what it found.
 */
#include "modal.h"

#include <QPointer>

namespace norva::ui {

namespace {

ModalDriver& driverSlot()
{
    static ModalDriver driver;
    return driver;
}

} // namespace

int execModal(QDialog& window)
{
    if (!driverSlot())
        return window.exec();
    // The driver may be replaced while it runs (nested windows): run a copy.
    ModalDriver driver = driverSlot();
    // Turns null if the driver deletes the dialog, whose reference must then stay untouched.
    QPointer<QDialog> guard(&window);
    window.setResult(QDialog::Rejected);
    window.show();
    driver(window);
    if (!guard)
        return QDialog::Rejected;
    if (window.isVisible())
        window.close();
    return window.result();
}

void setModalDriver(ModalDriver driver)
{
    driverSlot() = std::move(driver);
}

bool hasModalDriver()
{
    return static_cast<bool>(driverSlot());
}

ModalDriverScope::ModalDriverScope(ModalDriver driver)
    : previous_(std::move(driverSlot()))
{
    driverSlot() = std::move(driver);
}

ModalDriverScope::~ModalDriverScope()
{
    driverSlot() = std::move(previous_);
}

} // namespace norva::ui
