#include "output.h"

#include <QFileInfo>
#include <QPdfWriter>
#include <QPrinter>

namespace norva::report {

namespace {

QString documentName(const Report& report)
{
    return report.title().isEmpty() ? QStringLiteral("Relatório") : report.title();
}

} // namespace

QString pdfFileName(const QString& path)
{
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

PrintResult exportPdf(Report& report, const QString& path)
{
    QPdfWriter writer(path);
    writer.setTitle(documentName(report));
    writer.setCreator(QStringLiteral("NORVA - Sistemas Corporativos"));
    PrintResult result = render(report, writer);
    if (!result.ok())
        result.error = QStringLiteral("Não foi possível gravar o arquivo \"%1\".")
                           .arg(QFileInfo(path).absoluteFilePath());
    return result;
}

PrintResult print(Report& report, QPrinter& printer)
{
    printer.setDocName(documentName(report));
    printer.setPaperSource(report.outputBin() == Report::OutputBin::First ? QPrinter::OnlyOne : QPrinter::Auto);
    return render(report, printer);
}

} // namespace norva::report
