// norva-host: the suite's main program as far as this module needs one.

#include "command_line.h"
#include "host_session.h"
#include "main_window.h"
#include "platform/db/errors.h"

#include <QApplication>
#include <QMessageBox>

using namespace norva::host;

namespace {

QStringList arguments(int argc, char** argv)
{
    QStringList list;
    for (int i = 0; i < argc; ++i)
        list << QString::fromLocal8Bit(argv[i]);
    return list;
}

int runWindows(QApplication& app, const CommandLine& commandLine)
{
    HostSession session(commandLine.options);
    try {
        session.start();
    } catch (const std::exception& e) {
        QMessageBox::critical(nullptr, QStringLiteral("NORVA"), QString::fromUtf8(e.what()));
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
    const CommandLine commandLine = CommandLine::parse(arguments(argc, argv));
    // Commands are for scripts: they need no display.
    if (!commandLine.command.isEmpty() || !commandLine.error.isEmpty())
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("norva-host"));
    if (!commandLine.command.isEmpty() || !commandLine.error.isEmpty())
        return runCommand(commandLine);
    return runWindows(app, commandLine);
}
