// norva-host: the suite's main program as far as this module needs one.

#include "cli/command_line.h"
#include "runtime/failure_text.h"
#include "runtime/host_session.h"
#include "runtime/host_texts.h"
#include "windows/main_window.h"
#include "operations/process_memory.h"

#include <QApplication>
#include <QDir>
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

// Says that the windows need a display, why there is none, and what works
// without one.
void sayDisplayNeeded(const char* reason)
{
    std::fprintf(stderr,
                 "norva-host: as janelas precisam de uma tela, e %s.\n"
                 "Sem tela funcionam os comandos init, info, remessa, retorno, tipos-baixa e sql; "
                 "norva-host --help mostra como usá-los.\n",
                 reason);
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
    sayDisplayNeeded("a tela indicada não pôde ser aberta");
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
    const CommandLine commandLine = CommandLine::parse(arguments(argc, argv));
    setHostLanguage(commandLine.options.language);
    // Commands are for scripts: they need no display.
    const bool windows = commandLine.command.isEmpty() && commandLine.error.isEmpty();
    if (!windows) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        useQuietRuntimeDir();
    } else if (!displayAvailable()) {
        sayDisplayNeeded("nenhuma foi encontrada (DISPLAY e WAYLAND_DISPLAY não estão definidas)");
        return 1;
    }
    const QtMessageHandler previousHandler = windows ? qInstallMessageHandler(displayFailureHandler) : nullptr;
    QApplication app(argc, argv);
    if (windows)
        qInstallMessageHandler(previousHandler);
    QApplication::setOrganizationName(QStringLiteral("norva"));
    QApplication::setApplicationName(QStringLiteral("norva-host"));
    if (!windows)
        return runCommand(commandLine);
    // Qt's own dialogs (the file chooser, the buttons of a message box) in
    // the session's language, not in English inside a Portuguese program.
    installQtTranslations(app);
    return runWindows(app, commandLine);
}
