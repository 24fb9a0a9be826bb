#pragma once

// The window class every module window derives from: a dialog that can be
// shown modally (through execModal) or not, with the hooks the suite's
// windows use. Handlers run guarded: what they throw goes to the
// application's exception handler, never into Qt's event loop.
//
// - Key preview: with it on, FormKeyPress sees every key typed into any
//   control of the window before the control does, and may swallow it.
// - Close query: every way of closing (close(), the system menu, Esc,
//   reject()) asks FormCloseQuery first; a descendant may refuse.
// - FormShow runs each time the window is shown.
// - retranslateUi puts every text of the window in the interface language:
//   a window calls it once it is built, and the form calls it again when
//   the language changes (interface_language.h).

#include <QDialog>

class QKeyEvent;

namespace norva::ui {

class Form : public QDialog {
    Q_OBJECT
public:
    explicit Form(QWidget* parent = nullptr);
    ~Form() override;

    bool keyPreview() const { return keyPreview_; }
    void setKeyPreview(bool on);

    // A fixed border keeps the client size; a sizeable one lets the user
    // resize the window.
    enum class Border { Fixed, Sizeable };
    Border border() const { return border_; }
    void setBorder(Border border);

    // Sizes the area inside the frame: fixed at that size with a fixed
    // border, otherwise only resized to it.
    void setClientSize(int width, int height);
    // Places the window in the middle of the screen it is on.
    void centreOnScreen();

    void reject() override;

protected:
    // A key typed into a control of this window; return true to swallow it.
    virtual bool FormKeyPress(QKeyEvent& event);
    // Whether the window may close now.
    virtual bool FormCloseQuery();
    virtual void FormShow();
    // Sets the window's texts (tr()); an override calls its base's first.
    virtual void retranslateUi();

    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool keyPreview_ = false;
    Border border_ = Border::Sizeable;
    bool centred_ = false;
};

} // namespace norva::ui
