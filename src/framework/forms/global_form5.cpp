/*
 * Lays out a fixed-height white strip whose three children are placed by hand, and puts it first
 * in a vertical layout without margins. buildToolBarStrip makes the strip on any widget;
 * buildFrame adds the font and the layout and hands the parts back through its reference
 * parameters. The constructor runs buildFrame on itself first, because the separator needs the
 * finished tool bar and the client area needs the layout. The widgets are created with a Qt
 * parent, which deletes them.
 */
#include "global_form5.h"

#include <QFont>
#include <QFrame>
#include <QResizeEvent>
#include <QToolBar>
#include <QVBoxLayout>

namespace norva::framework {

namespace {

// The parts overlap by one pixel row: the tool bar covers rows 5 to 34, while the line starts at
// 37 - 3 = 34 and ends at row 36. The line is created after the tool bar, so it is painted on top
// in row 34.
constexpr int kStripHeight = 37;
constexpr int kSpacerHeight = 5;
constexpr int kToolBarHeight = 30;
constexpr int kBevelHeight = 3;

// The strip lays its three parts out by position, as the suite's windows
// do: the tool bar at top 5 and the line along the bottom.
class Strip : public QWidget {
public:
    explicit Strip(QWidget* parent) : QWidget(parent) {}

    // All three must be set before the strip is first shown, since resizeEvent uses them
    // unchecked. Qt holds back the resize event of a hidden widget until it is shown, so fixing
    // the height before the children exist does no harm.
    QWidget* spacer = nullptr;
    QToolBar* toolBar = nullptr;
    QFrame* bevel = nullptr;

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        const int width = event->size().width();
        spacer->setGeometry(0, 0, width, kSpacerHeight);
        toolBar->setGeometry(0, kSpacerHeight, width, kToolBarHeight);
        bevel->setGeometry(0, kStripHeight - kBevelHeight, width, kBevelHeight);
    }
};

QWidget* whitePanel(QWidget* parent, const QString& name)
{
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    // A plain child widget doesn't paint its palette's window colour by itself; without this the
    // white set below would not show.
    panel->setAutoFillBackground(true);
    QPalette palette = panel->palette();
    palette.setColor(QPalette::Window, Qt::white);
    panel->setPalette(palette);
    return panel;
}

} // namespace

TF_Global_Form5::ToolBarStrip TF_Global_Form5::buildToolBarStrip(QWidget& window)
{
    auto* strip = new Strip(&window);
    strip->setObjectName(QStringLiteral("Panel_ToolBar"));
    strip->setAutoFillBackground(true);
    QPalette palette = strip->palette();
    palette.setColor(QPalette::Window, Qt::white);
    strip->setPalette(palette);
    strip->setFixedHeight(kStripHeight);

    strip->spacer = whitePanel(strip, QStringLiteral("Panel_TopToolBar"));

    strip->toolBar = new QToolBar(strip);
    strip->toolBar->setObjectName(QStringLiteral("ToolBar1"));
    strip->toolBar->setMovable(false);
    strip->toolBar->setFloatable(false);
    strip->toolBar->setContentsMargins(0, 0, 0, 0);
    strip->toolBar->setStyleSheet(QStringLiteral(
        "QToolBar#ToolBar1 { background: white; border: 0px; spacing: 0px; padding: 0px; }"));

    strip->bevel = new QFrame(strip);
    strip->bevel->setObjectName(QStringLiteral("Bevel_Panel"));
    strip->bevel->setFrameShape(QFrame::HLine);
    strip->bevel->setFrameShadow(QFrame::Sunken);

    // Plain aggregate initialisation: the order must follow the member order of ToolBarStrip,
    // where two neighbours share the type QWidget* and a swap would still compile.
    return {strip, strip->spacer, strip->toolBar, strip->bevel};
}

QVBoxLayout* TF_Global_Form5::buildFrame(ui::Form& window, QWidget*& panel, QWidget*& topPanel, QToolBar*& toolBar,
                                         QFrame*& bevel)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSize(8);
    window.setFont(font);

    // Giving the window as parent installs the layout on it. Qt accepts one layout per widget, so
    // this must run once for a window that has none yet.
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const ToolBarStrip strip = buildToolBarStrip(window);
    panel = strip.Panel_ToolBar;
    topPanel = strip.Panel_TopToolBar;
    toolBar = strip.ToolBar1;
    bevel = strip.Bevel_Panel;
    layout->addWidget(panel);
    return layout;
}

TF_Global_Form5::TF_Global_Form5(QWidget* parent)
    : ui::Form(parent)
{
    setObjectName(QStringLiteral("F_Global_Form5"));
    setBorder(Border::Fixed);
    setClientSize(398, 210);
    auto* layout = buildFrame(*this, Panel_ToolBar, Panel_TopToolBar, ToolBar1, Bevel_Panel);

    Panel_Separator_1 = whitePanel(ToolBar1, QStringLiteral("Panel_Separator_1"));
    Panel_Separator_1->setFixedSize(1, 26);
    ToolBar1->addWidget(Panel_Separator_1);

    clientArea_ = new QWidget(this);
    clientArea_->setObjectName(QStringLiteral("ClientArea"));
    clientLayout_ = new QVBoxLayout(clientArea_);
    clientLayout_->setContentsMargins(0, 0, 0, 0);
    // The stretch of 1 gives the client area all height the fixed strip leaves: at the starting
    // height of 210, that is 210 - 37 = 173.
    layout->addWidget(clientArea_, 1);
    // Called from a constructor, this runs this class's version and not an override; a derived
    // class has to call its own once its controls exist.
    retranslateUi();
}

void TF_Global_Form5::retranslateUi()
{
    setWindowTitle(tr("<Inserir um Título>"));
}

} // namespace norva::framework
