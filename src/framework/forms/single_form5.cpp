/*
 * Adds a close button and a context menu with an Escape entry to the base window, and makes it
 * sizeable. The menu entry goes through the button, whose click handler closes the window.
 * Handlers are connected through the guarded route.
 */
#include "single_form5.h"

#include "platform/ui/window/enter_key.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/window/tool_buttons.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

namespace norva::framework {

TF_Single_Form5::TF_Single_Form5(QWidget* parent)
    : TF_Global_Form5(parent)
{
    setObjectName(QStringLiteral("F_Single_Form5"));
    setBorder(Border::Sizeable);
    // With the customize hint only the listed title-bar parts are asked for, so there is no
    // maximize button.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    B_Sair = ui::addToolButton(*ToolBar1, QStringLiteral("B_Sair"), QSize(65, 26), ui::Glyph::Close);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = ui::addMenuEntry(*PopupMenu3, *this, QStringLiteral("Sair1"), QKeySequence(Qt::Key_Escape));
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    // The base constructor ran only its own version; this call sets the texts of the button and
    // entry, which exist only now.
    retranslateUi();
}

void TF_Single_Form5::retranslateUi()
{
    TF_Global_Form5::retranslateUi();
    ui::setToolButtonText(*B_Sair, tr("&Sair"), tr("Fechar a tela"));
    Sair1->setText(tr("&Sair"));
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
    // Clicking a disabled button does nothing in Qt, so disabling B_Sair also stops this entry and
    // its Escape key from closing the window.
    B_Sair->click();
}

bool TF_Single_Form5::FormKeyPress(QKeyEvent& event)
{
    return ui::applyEnterRule(*this, event);
}

void TF_Single_Form5::contextMenuEvent(QContextMenuEvent* event)
{
    PopupMenu3->popup(event->globalPos());
}

} // namespace norva::framework
