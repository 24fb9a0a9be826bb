#include "screen_options.h"

#include <cstdio>

namespace norva::screens {

ScreenCommand readScreenCommand(const QStringList& arguments, int minimum, int maximum)
{
    ScreenCommand command;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        const bool option = !optionsEnded && argument.size() > 1 && argument.startsWith(QLatin1Char('-'));
        if (!option) {
            command.positional << argument;
            continue;
        }
        if (argument == QLatin1String("--")) {
            optionsEnded = true;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            command.action = ScreenCommand::Action::Help;
            return command;
        } else {
            command.error = QStringLiteral("Opção desconhecida: %1").arg(argument);
            return command;
        }
    }
    if (command.positional.size() < minimum || command.positional.size() > maximum)
        return command;
    command.action = ScreenCommand::Action::Render;
    return command;
}

int answerWithUsage(const ScreenCommand& command, const QString& usage)
{
    if (command.action == ScreenCommand::Action::Help) {
        std::fprintf(stdout, "%s\n", qPrintable(usage));
        return 0;
    }
    if (!command.error.isEmpty())
        std::fprintf(stderr, "%s\n", qPrintable(command.error));
    std::fprintf(stderr, "%s\n", qPrintable(usage));
    return 2;
}

} // namespace norva::screens
