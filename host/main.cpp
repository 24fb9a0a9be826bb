// norva-host: the suite's main program as far as this module needs one.

#include "command_line.h"
#include "failure_text.h"
#include "host_session.h"
#include "main_window.h"
#include "process_memory.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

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
    // Commands are for scripts: they need no display.
    if (!commandLine.command.isEmpty() || !commandLine.error.isEmpty()) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        useQuietRuntimeDir();
    }
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norva-host"));
    if (!commandLine.command.isEmpty() || !commandLine.error.isEmpty())
        return runCommand(commandLine);
    return runWindows(app, commandLine);
}
