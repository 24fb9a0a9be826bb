#include "single_form5.h"

#include "platform/ui/window/captions.h"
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
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    setKeyPreview(true);

    B_Sair = ui::addToolButton(*ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"),
                               QStringLiteral("Fechar a tela"), QSize(65, 26), ui::Glyph::Close);
    ui::connectGuarded(B_Sair, &QToolButton::clicked, this, [this] { B_SairClick(); });

    PopupMenu3 = new QMenu(this);
    PopupMenu3->setObjectName(QStringLiteral("PopupMenu3"));
    Sair1 = ui::addMenuEntry(*PopupMenu3, *this, QStringLiteral("Sair1"), QStringLiteral("&Sair"),
                             QKeySequence(Qt::Key_Escape));
    ui::connectGuarded(Sair1, &QAction::triggered, this, [this] { Sair1Click(); });

    ui::CaptionTable captions;
    captions.add({QStringLiteral("B_Sair"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    captions.add({QStringLiteral("B_Sair"), QStringLiteral("Fechar a tela"), QStringLiteral("Cerrar la pantalla"),
                  QStringLiteral("Close the screen"), ui::CaptionProperty::Hint});
    captions.add({QStringLiteral("Sair1"), QStringLiteral("&Sair"), QStringLiteral("&Salir"), QStringLiteral("E&xit")});
    ui::attachCaptions(*this, std::move(captions));
}

void TF_Single_Form5::B_SairClick()
{
    close();
}

void TF_Single_Form5::Sair1Click()
{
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
