// norva-host: the suite's main program as far as this module needs one.

#include "cli/command_line.h"
#include "runtime/failure_text.h"
#include "runtime/host_session.h"
#include "windows/main_window.h"
#include "operations/process_memory.h"
#include "platform/ui/window/interface_language.h"

#include <QApplication>
#include <QDir>
#include <QTranslator>
#include <QFile>
#include <QMessageBox>

#include <cstdio>
#include <cstdlib>

#include <unistd.h>

using namespace norva::host;

namespace {

QStringList arguments(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

// Qt wants a private runtime folder even offscreen and warns when the
// environment names none; give it one of our own.
void useQuietRuntimeDir()
{
    if (qEnvironmentVariableIsSet("XDG_RUNTIME_DIR"))
        return;
    const QString dir = QDir::temp().absoluteFilePath(QStringLiteral("norva-runtime-%1").arg(getuid()));
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", dir.toLocal8Bit());
}

// Said before the application object exists, so through a translator of
// their own: the application's are not installed yet.
const char kDisplayNeeded[] = QT_TRANSLATE_NOOP("norva::host::Main",
                                                "norva-host: as janelas precisam de uma tela, e %1.\n"
                                                "Sem tela funcionam os comandos init, info, remessa, retorno, "
                                                "tipos-baixa e sql; norva-host --help mostra como usá-los.");
const char kNoDisplaySet[] = QT_TRANSLATE_NOOP("norva::host::Main",
                                               "nenhuma foi encontrada (DISPLAY e WAYLAND_DISPLAY não estão "
                                               "definidas)");
const char kDisplayFailed[] = QT_TRANSLATE_NOOP("norva::host::Main", "a tela indicada não pôde ser aberta");

// The message that the windows need a display, why there is none and what
// works without one, in the language asked for.
QString displayNeededText(int language, const char* reason)
{
    const std::unique_ptr<QTranslator> translator = norva::ui::loadTranslator(language);
    return norva::ui::translatedWith(translator.get(), "norva::host::Main", kDisplayNeeded)
        .arg(norva::ui::translatedWith(translator.get(), "norva::host::Main", reason));
}

// Written by the handler that sees Qt fail to reach the display: ready
// before QApplication starts.
QByteArray& displayFailureText()
{
    static QByteArray text;
    return text;
}

void sayDisplayNeeded(const QString& text)
{
    std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

// Qt platforms that draw without a display server.
bool needsNoDisplay(const QByteArray& platform)
{
    static const char* const platforms[] = {"offscreen", "minimal", "minimalegl", "vnc",
                                            "linuxfb",   "eglfs",   "vkkhrdisplay"};
    for (const char* name : platforms) {
        if (platform == name)
            return true;
    }
    return false;
}

// True when Qt can open windows: QT_QPA_PLATFORM names a platform that
// needs no display server, or the one it needs (X11: DISPLAY, Wayland:
// WAYLAND_DISPLAY) is set.
bool displayAvailable()
{
    const bool x11 = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool wayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    const QByteArray requested = qgetenv("QT_QPA_PLATFORM");
    if (requested.isEmpty())
        return x11 || wayland;
    // "wayland;xcb" tries each in turn; "offscreen:fontengine=..." has options.
    for (const QByteArray& candidate : requested.split(';')) {
        const QByteArray platform = candidate.split(':').first().trimmed();
        if (needsNoDisplay(platform) || (platform == "xcb" && x11) || (platform.startsWith("wayland") && wayland))
            return true;
    }
    return false;
}

// While the windows' QApplication starts: Qt ends the process with a fatal
// message (and a core dump) when it cannot reach the display; say why
// plainly and exit instead.
void displayFailureHandler(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    std::fputs(message.toLocal8Bit().constData(), stderr);
    std::fputc('\n', stderr);
    if (type != QtFatalMsg)
        return;
    std::fprintf(stderr, "%s\n", displayFailureText().constData());
    std::_Exit(1);
}

int runWindows(QApplication& app, const CommandLine& commandLine)
{
    HostSession session(commandLine.options);
    try {
        session.start();
    } catch (...) {
        QMessageBox::critical(nullptr, QStringLiteral("NORVA"), currentFailureText());
        return 1;
    }
    int status = 0;
    {
        MainWindow window(session);
        window.show();
        status = app.exec();
    }
    session.stop();
    return status;
}

} // namespace

int main(int argc, char** argv)
{
    norva::host::keepFreedMemoryForDatasets();
    const QStringList args = arguments(argc, argv);
    CommandLine commandLine = CommandLine::parse(args);
    const int language = commandLine.options.language;
    // Commands are for scripts: they need no display.
    const bool windows = commandLine.command.isEmpty() && commandLine.error.isEmpty();
    if (!windows) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        useQuietRuntimeDir();
    } else if (!displayAvailable()) {
        sayDisplayNeeded(displayNeededText(language, kNoDisplaySet));
        return 1;
    }
    if (windows)
        displayFailureText() = displayNeededText(language, kDisplayFailed).toLocal8Bit();
    const QtMessageHandler previousHandler = windows ? qInstallMessageHandler(displayFailureHandler) : nullptr;
    QApplication app(argc, argv);
    if (windows)
        qInstallMessageHandler(previousHandler);
    QApplication::setOrganizationName(QStringLiteral("norva"));
    QApplication::setApplicationName(QStringLiteral("norva-host"));
    // Every text in the session's language, Qt's own dialogs (the file
    // chooser, the buttons of a message box) included; the command line is
    // read again so that what it says of itself is in that language too.
    norva::ui::setInterfaceLanguage(language);
    commandLine = CommandLine::parse(args);
    if (!windows)
        return runCommand(commandLine);
    return runWindows(app, commandLine);
}
