// norva-screens FOLDER [pt|es|en]: renders the module's windows to
// FOLDER/*.png and a listing to FOLDER/listagem.pdf, offscreen, in the
// language given, and lists their texts in FOLDER/texts.txt.

#include "screen_options.h"
#include "screens.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

namespace {

const char kUsage[] =
    "Uso: norva-screens PASTA [pt|es|en]\n"
    "     norva-screens --help\n"
    "Grava em PASTA uma imagem PNG de cada janela do módulo, sobre um banco de demonstração novo,\n"
    "no idioma dado (pt se omitido), uma listagem dos tipos de baixa em PASTA/listagem.pdf\n"
    "e os textos de cada janela em PASTA/texts.txt.";

} // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform plugin on construction. A platform
    // the caller has already set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const norva::screens::ScreenCommand command =
        norva::screens::readScreenCommand(QCoreApplication::arguments().mid(1));
    if (command.action != norva::screens::ScreenCommand::Action::Render)
        return norva::screens::answerWithUsage(command, QString::fromUtf8(kUsage));
    // Render is returned only with one or two positional arguments, so the first one exists.
    const QString folder = command.positional.at(0);
    // mkpath also succeeds when the folder is already there, so a run can be repeated into it.
    if (!QDir().mkpath(folder)) {
        std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(folder));
        return 1;
    }
    // Errors are gathered, not fatal: the texts are still written and the finished files still
    // listed. Files go to stdout and errors to stderr, and a single error makes the exit code 1.
    norva::screens::Rendered rendered = norva::screens::renderAll(folder, command.language);
    if (!norva::screens::writeTexts(folder, rendered.texts))
        rendered.errors << QStringLiteral("Não foi possível gravar %1/texts.txt").arg(folder);
    for (const QString& file : rendered.files)
        std::printf("%s\n", qPrintable(file));
    for (const QString& error : rendered.errors)
        std::fprintf(stderr, "%s\n", qPrintable(error));
    return rendered.errors.isEmpty() ? 0 : 1;
}
