#pragma once

// A single-purpose window: the tool-bar strip with a "&Sair" button, a
// context menu whose one entry closes the window on Esc, and the Enter-key
// rule. Every way of closing goes through the window's close query, so a
// descendant can refuse.

#include "global_form5.h"

class QAction;
class QMenu;
class QToolButton;

namespace norva::framework {

class TF_Single_Form5 : public TF_Global_Form5 {
    Q_OBJECT
public:
    explicit TF_Single_Form5(QWidget* parent = nullptr);

    QToolButton* B_Sair;
    QMenu* PopupMenu3;
    QAction* Sair1;

    virtual void B_SairClick();
    virtual void Sair1Click();

protected:
    void retranslateUi() override;
    bool FormKeyPress(QKeyEvent& event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
};

} // namespace norva::framework
