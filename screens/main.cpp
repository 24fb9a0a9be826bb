// norva-screens FOLDER: renders the module's windows to FOLDER/*.png and a
// listing to FOLDER/listagem.pdf, offscreen.

#include "screens.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "Uso: norva-screens PASTA\n");
        return 2;
    }
    const QString folder = arguments.at(1);
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(folder));
        return 1;
    }
    const norva::screens::Rendered rendered = norva::screens::renderAll(folder);
    for (const QString& file : rendered.files)
        std::printf("%s\n", qPrintable(file));
    for (const QString& error : rendered.errors)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return rendered.errors.isEmpty() ? 0 : 1;
}
