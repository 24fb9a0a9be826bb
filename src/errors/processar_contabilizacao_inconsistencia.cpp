/*
 * Lists the stored accounting inconsistencies in a grid and prints the same records as a report on
 * the default printer. One query feeds both, the grid through DS_Inconsistencia and the report
 * directly. The constructor creates the query, button, grid and report, then has retranslateUi put
 * the captions on them, FormCreate prepare the company and period texts, and finally opens the
 * query. When printing starts, RelatorioBeforePrint copies those two texts into the page header.
 * Grid and report take their captions from kColumns, so the column order must be the same in both.
 */
#include "processar_contabilizacao_inconsistencia.h"

#include "platform/db/query.h"
#include "platform/report/layout.h"
#include "platform/report/output.h"
#include "platform/report/report.h"
#include "platform/report/system_printer.h"
#include "platform/ui/grid/data_grid.h"
#include "platform/ui/seams/exception_route.h"
#include "platform/ui/seams/prompts.h"
#include "platform/ui/window/tool_buttons.h"
#include "session/database_name.h"
#include "session/database_routines.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace norva::errors {

namespace {

using report::addLabel;
using report::addSysData;
using report::Band;

QFont arial(int points, bool bold = false)
{
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// A rule across the whole band.
report::Shape& addRule(Band& band, const QString& name, int top)
{
    return report::addLine(band, name, 0, top, band.width());
}

// Column positions shared by the captions and the data, left to right.
struct ReportColumn {
    const char* caption; // marked for translation
    const char* field;
    int left;
    int width;
};

// Each column starts 5 units after the previous one ends: the first covers 0 to 55 and the second
// starts at 60. The last ends at 395 + 323 = 718, so widening one column means moving those to its
// right. The captions are only marked for translation here; columnCaption looks them up at run
// time, so they follow the interface language.
constexpr ReportColumn kColumns[] = {
    {QT_TRANSLATE_NOOP("norva::errors::TF_ProcessarContabilizacaoInconsistencia", "Empresa"), "CODIGO_EMPRESA", 0,
     55},
    {QT_TRANSLATE_NOOP("norva::errors::TF_ProcessarContabilizacaoInconsistencia", "Data"), "DATA", 60, 75},
    {QT_TRANSLATE_NOOP("norva::errors::TF_ProcessarContabilizacaoInconsistencia", "Chave"), "CHAVE", 140, 90},
    {QT_TRANSLATE_NOOP("norva::errors::TF_ProcessarContabilizacaoInconsistencia", "Espécie"), "ESPECIE", 235, 60},
    {QT_TRANSLATE_NOOP("norva::errors::TF_ProcessarContabilizacaoInconsistencia", "Documento"), "DOCUMENTO", 300,
     90},
    {QT_TRANSLATE_NOOP("norva::errors::TF_ProcessarContabilizacaoInconsistencia", "Descrição"), "DESCRICAO_ERRO",
     395, 323},
};

// A column caption of the grid and the report.
QString columnCaption(const ReportColumn& column)
{
    // The context must be spelled exactly as in the markers of kColumns; with another one the
    // lookup finds no translation and returns the source text.
    return QCoreApplication::translate("norva::errors::TF_ProcessarContabilizacaoInconsistencia", column.caption);
}

} // namespace

TF_ProcessarContabilizacaoInconsistencia::TF_ProcessarContabilizacaoInconsistencia(QWidget* parent)
    : framework::TF_Single_Form5(parent)
{
    setObjectName(QStringLiteral("F_ProcessarContabilizacaoInconsistencia"));
    setClientSize(760, 420);

    Q_Inconsistencia = new db::Query(this, session::kDatabaseName);
    Q_Inconsistencia->setObjectName(QStringLiteral("Q_Inconsistencia"));
    // DESCRICAO holds the first 250 characters of DESCRICAO_ERRO and is what the grid shows, while
    // the report prints the whole field. A 300-character description therefore loses its last 50
    // characters on screen but not in the report's data.
    Q_Inconsistencia->setSql(QStringLiteral(
        "SELECT I.*, SUBSTR(I.DESCRICAO_ERRO, 1, 250) DESCRICAO\r\n"
        "FROM NORVA_FIS.INCONSISTENCIA_CONTABILIZACAO I\r\n"
        "ORDER BY I.DATA, I.ESPECIE"));
    DS_Inconsistencia = new ui::DataSource(this, Q_Inconsistencia);
    DS_Inconsistencia->setObjectName(QStringLiteral("DS_Inconsistencia"));
    DS_Inconsistencia->setAutoEdit(false);

    B_Imprime = ui::addToolButton(*ToolBar1, QStringLiteral("B_Imprime"), QSize(70, 26), ui::Glyph::Print);
    ui::connectGuarded(B_Imprime, &QToolButton::clicked, this, [this] { B_ImprimeClick(); });

    buildGrid();
    buildReport();

    // Must follow buildGrid and buildReport, since it writes to the button, the grid and the
    // report without checking that they exist.
    retranslateUi();

    ui::runGuarded(this, [this] { FormCreate(); });
    Q_Inconsistencia->open();
}

// Defined here and not in the header, where report::Report is only declared: deleting the report
// through its unique_ptr needs the complete type.
TF_ProcessarContabilizacaoInconsistencia::~TF_ProcessarContabilizacaoInconsistencia() = default;

void TF_ProcessarContabilizacaoInconsistencia::retranslateUi()
{
    framework::TF_Single_Form5::retranslateUi();
    setWindowTitle(tr("Inconsistências Contábeis"));
    ui::setToolButtonText(*B_Imprime, tr("&Imprime"), tr("Imprimir o relatório"));
    // Titles are matched to the grid columns by position, not by field name. A column added to or
    // moved in kColumns needs the same change in buildGrid, or the captions shift onto the wrong
    // data.
    QStringList titles;
    for (const ReportColumn& column : kColumns)
        titles << columnCaption(column);
    cxGrid1->setColumnTitles(titles);
    //: The footer under the grid: the text, then ",0" where the count goes.
    cxGrid1->setFooterCountFormat(tr("Total:,0"));
    captionReport();
}

void TF_ProcessarContabilizacaoInconsistencia::buildGrid()
{
    cxGrid1 = new ui::DataGrid(ui::GridFlavour::TableView, clientArea());
    cxGrid1->setObjectName(QStringLiteral("cxGrid1"));
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    // Titled by retranslateUi, in the order of the report's columns.
    cxGrid1->setColumns({
        {QStringLiteral("CODIGO_EMPRESA"), QString(), 60, Qt::AlignRight | Qt::AlignVCenter, left},
        {QStringLiteral("DATA"), QString(), 80, left, left},
        {QStringLiteral("CHAVE"), QString(), 100, left, left},
        {QStringLiteral("ESPECIE"), QString(), 70, left, left},
        {QStringLiteral("DOCUMENTO"), QString(), 100, left, left},
        {QStringLiteral("DESCRICAO"), QString(), 320, left, left},
    });
    cxGrid1->horizontalHeader()->setStretchLastSection(true);
    cxGrid1->setDataSource(DS_Inconsistencia);
    clientLayout()->addWidget(cxGrid1);
}

// Lays out the header, detail and footer bands with empty labels. The item names are the link to
// captionReport and RelatorioBeforePrint, which find the labels by name; a name changed only here
// leaves its label blank with no error.
void TF_ProcessarContabilizacaoInconsistencia::buildReport()
{
    Relatorio = std::make_unique<report::Report>();
    Relatorio->setDataSet(Q_Inconsistencia);
    Relatorio->setFont(arial(9));
    Relatorio->beforePrint = [this](report::Report&) { RelatorioBeforePrint(); };

    Band& header = Relatorio->addBand(Band::Type::PageHeader, QStringLiteral("HeaderBand1"));
    // The height holds everything placed below: the column captions start at 84, between the rules
    // at 80 and 102, which leaves 2 units under the last rule. Moving a rule or adding a line
    // means raising it.
    header.setHeight(104);
    auto& title = addLabel(header, QStringLiteral("LabelTitulo"), QString(), 318, 4);
    title.setFont(arial(14, true));
    title.setHeight(26);
    title.setAlignment(Qt::AlignRight);
    title.setAlignToBand(true);
    addRule(header, QStringLiteral("LinhaTitulo"), 34);
    addLabel(header, QStringLiteral("LabelEmpresa"), QString(), 0, 42).setFont(arial(9, true));
    addLabel(header, QStringLiteral("LabelEmpresaContabil"), QString(), 64, 42);
    addLabel(header, QStringLiteral("LabelPeriodo"), QString(), 0, 60).setFont(arial(9, true));
    addLabel(header, QStringLiteral("LabelPeriodoContabil"), QString(), 64, 60);
    addRule(header, QStringLiteral("LinhaColunas1"), 80);
    for (const ReportColumn& column : kColumns) {
        // The name is built from the field, as in Titulo_CHAVE, and captionReport builds it the
        // same way to find the label again.
        addLabel(header, QStringLiteral("Titulo_") + QLatin1String(column.field), QString(), column.left, 84)
            .setFont(arial(9, true));
    }
    addRule(header, QStringLiteral("LinhaColunas2"), 102);

    Band& detail = Relatorio->addBand(Band::Type::Detail, QStringLiteral("DetailBand1"));
    detail.setHeight(18);
    for (const ReportColumn& column : kColumns) {
        auto& text = detail.add<report::DataText>(QStringLiteral("Campo_") + QLatin1String(column.field));
        text.setGeometry(column.left, 1, column.width, 16);
        text.setDataField(QLatin1String(column.field));
        // True for the description alone, whose full text is printed here and can be much longer
        // than the column is wide.
        text.setStretch(QLatin1String(column.field) == QLatin1String("DESCRICAO_ERRO"));
    }

    Band& footer = Relatorio->addBand(Band::Type::PageFooter, QStringLiteral("FooterBand1"));
    footer.setHeight(26);
    addRule(footer, QStringLiteral("LinhaRodape"), 2);
    addLabel(footer, QStringLiteral("LabelSistema"), QString(), 0, 6);
    addLabel(footer, QStringLiteral("LabelEmissao"), QString(), 430, 6);
    addSysData(footer, QStringLiteral("SysDataEmissao"), report::SysData::Data::DateTime, 488, 6, 130);
    addLabel(footer, QStringLiteral("LabelPagina"), QString(), 640, 6);
    // 678 + 40 gives 718, the same right edge as the last column of kColumns.
    auto& page = addSysData(footer, QStringLiteral("SysDataPagina"), report::SysData::Data::PageNumber, 678, 6, 40);
    page.setAlignToBand(true);
    page.setAlignment(Qt::AlignRight);
}

void TF_ProcessarContabilizacaoInconsistencia::captionReport()
{
    // The cast gives null for a null pointer or an item that is not a Label, and the caption is
    // then skipped without a sign.
    const auto caption = [this](const QString& item, const QString& text) {
        if (auto* label = dynamic_cast<report::Label*>(Relatorio->findItem(item)))
            label->setCaption(text);
    };
    // LabelEmpresaContabil and LabelPeriodoContabil are left out of this list because they carry
    // data, not fixed text; RelatorioBeforePrint fills them.
    caption(QStringLiteral("LabelTitulo"), tr("Relação Inconsistências Contabilização"));
    caption(QStringLiteral("LabelEmpresa"), tr("Empresa:"));
    caption(QStringLiteral("LabelPeriodo"), tr("Período:"));
    for (const ReportColumn& column : kColumns)
        caption(QStringLiteral("Titulo_") + QLatin1String(column.field), columnCaption(column));
    caption(QStringLiteral("LabelSistema"), tr("NORVA - Sistemas Corporativos"));
    caption(QStringLiteral("LabelEmissao"), tr("Emissão:"));
    caption(QStringLiteral("LabelPagina"), tr("Pag.:"));
}

// Runs once, during construction, so the company and period stay as they were when the window was
// created, however often the report is printed.
void TF_ProcessarContabilizacaoInconsistencia::FormCreate()
{
    sEmpresaContabil = session::NomeEmpresa(session::EmpresaAtual().toDouble());
    const QString start = db::formatDateTime(QDateTime(session::DataHoraServidor().date(), QTime(0, 0)));
    const QString end = db::formatDateTime(QDateTime(session::DataHoraServidor().date(), QTime(0, 0)));
    sPeriodoContabil = tr("%1 a %2").arg(start, end);
}

void TF_ProcessarContabilizacaoInconsistencia::B_ImprimeClick()
{
    // Not a database error: say it as it is, not through the translation.
    const report::PrintResult result = report::printOnDefaultPrinter(*Relatorio);
    if (!result.ok())
        ui::showMessage(result.error, ui::MessageIcon::Error);
}

// Called through the report's beforePrint hook, so the labels take the current values of the two
// members at each print.
void TF_ProcessarContabilizacaoInconsistencia::RelatorioBeforePrint()
{
    if (auto* label = dynamic_cast<report::Label*>(Relatorio->findItem(QStringLiteral("LabelEmpresaContabil"))))
        label->setCaption(sEmpresaContabil);
    if (auto* label = dynamic_cast<report::Label*>(Relatorio->findItem(QStringLiteral("LabelPeriodoContabil"))))
        label->setCaption(sPeriodoContabil);
}

} // namespace norva::errors
