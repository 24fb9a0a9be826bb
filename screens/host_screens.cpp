// norva-host-screens FOLDER [pt|es|en]: renders the host's own windows (its
// main window and its two custody windows) on a fresh demo database to
// FOLDER/*.png, offscreen, in the language given (Portuguese by default),
// and lists their texts in FOLDER/texts.txt. A program apart from norva-screens because the
// host reaches the module only through the library it loads, while
// norva-screens carries the module's code itself.

#include "windows/custody_dialogs.h"
#include "runtime/host_session.h"
#include "windows/main_window.h"
#include "screen_options.h"
#include "visible_texts.h"
#include "platform/ui/window/interface_language.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

#include <cstdio>

using namespace norva::host;
using norva::screens::answerWithUsage;
using norva::screens::readScreenCommand;
using norva::screens::ScreenCommand;

namespace {

const char kUsage[] =
    "Uso: norva-host-screens PASTA [pt|es|en]\n"
    "     norva-host-screens --help\n"
    "Grava em PASTA uma imagem PNG da janela principal do norva-host e de cada janela de custódia,\n"
    "sobre um banco de demonstração novo, no idioma dado (pt se omitido), e os textos de cada janela\n"
    "em PASTA/texts.txt.";

// Saves the window as FOLDER/NAME.png and adds its texts to `texts`.
bool grab(QWidget& window, const QString& folder, const QString& name, QStringList& texts)
{
    window.show();
    QApplication::processEvents();
    texts << norva::screens::visibleTexts(window, name);
    const QString path = QDir(folder).filePath(name + QStringLiteral(".png"));
    if (!window.grab().save(path)) {
        std::fprintf(stderr, "Não foi possível gravar %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// A bank's return for the demo account 12345 (agency 1234): two cheques
// of batch 1 and an item that is not the account's, to show a check.
QByteArray demoAnswer()
{
    auto record = [](std::initializer_list<std::pair<int, QByteArray>> fields) {
        QByteArray line(250, ' ');
        for (const auto& [from, text] : fields)
            line.replace(from - 1, text.size(), text);
        return line + "\r\n";
    };
    return record({{48, "1234"}, {56, "0000012345"}, {78, "COMPE"}})
        + record({{1, "2371234"}, {132, "0000000001001"}}) + record({{1, "2371234"}, {132, "0000000001002"}})
        + record({{1, "2371234"}, {132, "0000000001005"}}) + record({{1, QByteArray(47, '9')}});
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const ScreenCommand command = readScreenCommand(QCoreApplication::arguments().mid(1));
    if (command.action != ScreenCommand::Action::Render)
        return answerWithUsage(command, QString::fromUtf8(kUsage));
    const QStringList& arguments = command.positional;
    const QString folder = arguments.at(0);
    QTemporaryDir work;
    if (!QDir().mkpath(folder) || !work.isValid()) {
        std::fprintf(stderr, "Não foi possível criar a pasta %s\n", qPrintable(folder));
        return 1;
    }
    HostOptions options;
    options.database = norva::server::DatabaseAddress::folder(work.filePath(QStringLiteral("db")));
    options.language = command.language;
    norva::ui::setInterfaceLanguage(options.language);
    HostSession session(options);
    session.start();
    bool ok = true;
    QStringList texts;
    {
        MainWindow window(session);
        ok = grab(window, folder, QStringLiteral("norva-host"), texts) && ok;
    }
    {
        RemittanceDialog remittance(session);
        ok = grab(remittance, folder, QStringLiteral("F_RemessaCustodiaCheque"), texts) && ok;
    }
    {
        const QString answer = work.filePath(QStringLiteral("CUSTODIA1.RET"));
        QFile file(answer);
        ok = file.open(QIODevice::WriteOnly) && file.write(demoAnswer()) > 0 && ok;
        file.close();
        ReturnImportDialog returnWindow(session);
        returnWindow.findChild<QLineEdit*>(QStringLiteral("E_Arquivo"))->setText(answer);
        returnWindow.findChild<QPushButton*>(QStringLiteral("B_Conferir"))->click();
        ok = grab(returnWindow, folder, QStringLiteral("F_RetornoCustodiaChequeDetalhe"), texts) && ok;
    }
    session.stop();
    if (!norva::screens::writeTexts(folder, texts)) {
        std::fprintf(stderr, "Não foi possível gravar %s/texts.txt\n", qPrintable(folder));
        ok = false;
    }
    return ok ? 0 : 1;
}
