#pragma once

// The common look of the suite's windows: a white tool-bar strip across the
// top (a spacer, the tool bar with the window's buttons, a line under
// them). Descendants put their content into clientArea().

#include "platform/ui/window/form.h"

class QFrame;
class QToolBar;
class QVBoxLayout;

namespace norva::framework {

class TF_Global_Form5 : public ui::Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QWidget* parent = nullptr);

    QWidget* Panel_ToolBar;
    QWidget* Panel_TopToolBar;
    QToolBar* ToolBar1;
    QFrame* Bevel_Panel;
    QWidget* Panel_Separator_1;

    // The area under the tool-bar strip.
    QWidget* clientArea() const { return clientArea_; }
    QVBoxLayout* clientLayout() const { return clientLayout_; }

    // Builds the strip on any window (the browse and detail forms carry
    // their own copy of it). Returns the strip; the members are set.
    struct ToolBarStrip {
        QWidget* Panel_ToolBar;
        QWidget* Panel_TopToolBar;
        QToolBar* ToolBar1;
        QFrame* Bevel_Panel;
    };
    static ToolBarStrip buildToolBarStrip(QWidget& window);

    // The frame every such window starts from: the suite's font ("MS Sans
    // Serif" 8 point), a layout without margins and the strip on top of it,
    // whose parts are handed back through the four members. The caller adds
    // its client area to the layout.
    static QVBoxLayout* buildFrame(ui::Form& window, QWidget*& panel, QWidget*& topPanel, QToolBar*& toolBar,
                                   QFrame*& bevel);

protected:
    void retranslateUi() override;

private:
    QWidget* clientArea_;
    QVBoxLayout* clientLayout_;
};

} // namespace norva::framework
