/*
 * Sends a rendered report to a PDF file or to a printer; both ways go through render and give back
 * its PrintResult. For a PDF, the bytes flow from the writer through a small device into an output
 * file, which is committed only after the writer is gone, no write has failed and at least one
 * page exists. Other ways out leave the file uncommitted.
 */
#include "output.h"

#include "platform/db/output_file.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QIODevice>
#include <QPdfWriter>
#include <QPrinter>

#include <stdexcept>

namespace norva::report {

namespace {

QString documentName(const Report& report)
{
    return report.title().isEmpty() ? QCoreApplication::translate("norva::report::Output", "Relatório")
                                    : report.title();
}

// Hands the PDF writer's bytes to an output file. The writer does not look
// at what a write returns, so the first failure is kept here and every
// later byte refused.
class OutputDevice : public QIODevice {
public:
    explicit OutputDevice(db::OutputFile& file) : file_(file) { open(QIODevice::WriteOnly); }

    const QString& failure() const { return failure_; }

protected:
    qint64 readData(char*, qint64) override { return -1; }

    qint64 writeData(const char* data, qint64 size) override
    {
        if (!failure_.isEmpty())
            return -1;
        // The exception stops here instead of unwinding through Qt's writer; exportPdf picks the
        // message up from failure() afterwards.
        try {
            file_.write(data, size);
            return size;
        } catch (const std::runtime_error& e) {
            failure_ = QString::fromUtf8(e.what());
            return -1;
        }
    }

private:
    db::OutputFile& file_;
    QString failure_;
};

} // namespace

QString pdfFileName(const QString& path)
{
    // What follows the last dot counts as the extension: "lista" becomes "lista.pdf", while
    // "lista.txt" is kept.
    return QFileInfo(path).suffix().isEmpty() ? path + QStringLiteral(".pdf") : path;
}

PrintResult exportPdf(Report& report, const QString& path)
{
    PrintResult result;
    try {
        db::OutputFile file(path);
        OutputDevice device(file);
        {
            // The inner block ends the writer before the device's failure is read, so that bytes
            // written while it closes are counted too.
            QPdfWriter writer(&device);
            writer.setTitle(documentName(report));
            writer.setCreator(QStringLiteral("NORVA - Sistemas Corporativos"));
            result = render(report, writer);
        }
        // Checked before the render result because it holds the cause of the failed write, where
        // render could only say that printing did not finish.
        if (!device.failure().isEmpty()) {
            result.error = device.failure();
            return result;
        }
        if (!result.ok()) {
            result.error = QCoreApplication::translate("norva::report::Output",
                                                       "Não foi possível gravar o arquivo \"%1\".")
                               .arg(QFileInfo(path).absoluteFilePath());
            return result;
        }
        // Nothing to print: no file at all.
        if (result.pages > 0)
            file.commit();
    } catch (const std::runtime_error& e) {
        result.error = QString::fromUtf8(e.what());
    }
    return result;
}

PrintResult print(Report& report, QPrinter& printer)
{
    // The name and the paper source are set before render begins painting, since that is when the
    // print job starts.
    printer.setDocName(documentName(report));
    printer.setPaperSource(report.outputBin() == Report::OutputBin::First ? QPrinter::OnlyOne : QPrinter::Auto);
    return render(report, printer);
}

} // namespace norva::report
