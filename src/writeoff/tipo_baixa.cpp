#include "tipo_baixa.h"

#include "tipo_baixa_detalhe.h"
#include "tipo_baixa_query.h"
#include "type_codes.h"

#include "platform/db/query.h"
#include "platform/ui/controls/data_source.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"

#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace norva::writeoff {

namespace {

// 200 pixels, or the width of the longest label in the grid's font: the
// labels are the type's whole name and none should end in "...".
int typeColumnWidth(const QWidget& grid)
{
    constexpr int kPadding = 12;
    int width = 200;
    for (const QString& label : typeLabels())
        width = std::max(width, grid.fontMetrics().horizontalAdvance(label) + kPadding);
    return width;
}

} // namespace

TF_Tipo_Baixa::TF_Tipo_Baixa(QWidget* parent)
    : framework::TF_EntryGrid2(parent)
{
    setObjectName(QStringLiteral("F_Tipo_Baixa"));
    // Wide enough for the three columns beside the grid's scroll bar.
    setClientSize(740, 400);

    Q_Tipo_Baixa = createTipoBaixaQuery(this);
    DS_Tipo_Baixa = new ui::DataSource(this, Q_Tipo_Baixa);
    DS_Tipo_Baixa->setObjectName(QStringLiteral("DS_Tipo_Baixa"));
    MainTable = Q_Tipo_Baixa;
    buildGrid();
    retranslateUi();
    B_Print->setEnabled(true);
    Imprime1->setEnabled(true);

    F_Tipo_Baixa_Detalhe = new TF_Tipo_Baixa_Detalhe(this, *DS_Tipo_Baixa);
}

TF_Tipo_Baixa::~TF_Tipo_Baixa()
{
    ui::runGuarded(this, [this] { FormDestroy(); });
}

void TF_Tipo_Baixa::buildGrid()
{
    DBGrid1 = new ui::DataGrid(ui::GridFlavour::DataGrid, clientArea());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    const Qt::Alignment centred = Qt::AlignHCenter | Qt::AlignVCenter;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    DBGrid1->setColumns({
        {QStringLiteral("CODIGO_TIPO_BAIXA"), QString(), 85, Qt::AlignRight | Qt::AlignVCenter, centred},
        {QStringLiteral("DESCRICAO"), QString(), 363, left, centred},
        {QStringLiteral("DESCRICAO_TIPO"), QString(), typeColumnWidth(*DBGrid1), left, centred},
    });
    DBGrid1->setReadOnly(true);
    DBGrid1->setDataSource(DS_Tipo_Baixa);
    clientLayout()->addWidget(DBGrid1);
    bindTitleClick(*DBGrid1);
    ui::connectGuarded(DBGrid1, &ui::DataGrid::rowDoubleClicked, this, [this] { DBGrid1DblClick(); });
}

void TF_Tipo_Baixa::retranslateUi()
{
    framework::TF_EntryGrid2::retranslateUi();
    setWindowTitle(tr("Tipos Baixa"));
    DBGrid1->setColumnTitles({tr("Tipo Baixa"), tr("Descrição"), tr("Tipo")});
}

void TF_Tipo_Baixa::FormDestroy()
{
    TF_EntryGrid2::FormDestroy();
    // The editor's controls are bound to DS_Tipo_Baixa: they go first.
    delete F_Tipo_Baixa_Detalhe;
    F_Tipo_Baixa_Detalhe = nullptr;
}

void TF_Tipo_Baixa::B_NovoClick()
{
    F_Tipo_Baixa_Detalhe->NovoRegistro(*Q_Tipo_Baixa);
    // Saved or abandoned, the list is read again; codes ascend, so a saved
    // type is the last row.
    Q_Tipo_Baixa->close();
    Q_Tipo_Baixa->open();
    Q_Tipo_Baixa->last();
}

// Altering or deleting needs a row; an empty list offers none.
bool TF_Tipo_Baixa::hasCurrentType() const
{
    return Q_Tipo_Baixa->active() && !Q_Tipo_Baixa->isEmpty();
}

void TF_Tipo_Baixa::B_AlteraClick()
{
    TF_EntryGrid2::B_AlteraClick();
    if (!hasCurrentType())
        return;
    F_Tipo_Baixa_Detalhe->AlteraRegistro(*Q_Tipo_Baixa);
}

void TF_Tipo_Baixa::DBGrid1DblClick()
{
    B_AlteraClick();
}

void TF_Tipo_Baixa::B_ExcluiClick()
{
    TF_EntryGrid2::B_ExcluiClick();
    if (!hasCurrentType())
        return;
    F_Tipo_Baixa_Detalhe->ExcluiRegistro(*Q_Tipo_Baixa);
}

void TF_Tipo_Baixa::B_PrintClick()
{
    Grid = DBGrid1;
    TF_EntryGrid2::B_PrintClick();
}

} // namespace norva::writeoff
