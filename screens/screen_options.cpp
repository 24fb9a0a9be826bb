/*
 * Reads the screen programs' command line, answers it when there is nothing to render, and writes
 * the texts file. readScreenCommand chooses Render only once every argument has passed;
 * answerWithUsage turns the other results into a stream and an exit code.
 */
#include "screen_options.h"

#include <QDir>
#include <QSaveFile>

#include <cstdio>

namespace norva::screens {

ScreenCommand readScreenCommand(const QStringList& arguments)
{
    ScreenCommand command;
    bool optionsEnded = false;
    for (const QString& argument : arguments) {
        // A lone "-" counts as positional, and so does everything after "--": "-- -x" names the
        // folder "-x".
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
    // Returns without an error text, so the user sees just the usage, with exit code 2.
    if (command.positional.isEmpty() || command.positional.size() > 2)
        return command;
    if (command.positional.size() == 2) {
        const QStringList languages{QStringLiteral("pt"), QStringLiteral("es"), QStringLiteral("en")};
        const QString& language = command.positional.at(1);
        if (!languages.contains(language)) {
            command.error = QStringLiteral("Idioma desconhecido: %1").arg(language);
            return command;
        }
        // Language numbers start at 1: pt is 1, es 2 and en 3.
        command.language = static_cast<int>(languages.indexOf(language)) + 1;
    }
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

bool writeTexts(const QString& folder, const QStringList& lines)
{
    // QSaveFile replaces the target only on commit, so a failure keeps an earlier texts.txt. A
    // failed write also makes commit return false, which covers the unchecked write.
    QSaveFile file(QDir(folder).filePath(QStringLiteral("texts.txt")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(lines.join(QLatin1Char('\n')).toUtf8() + "\n");
    return file.commit();
}

} // namespace norva::screens
