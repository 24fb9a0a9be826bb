#pragma once

// The command line both screen renderers share: a folder and a language;
// --help (or -h) says how to use the program,
// any other option is refused, and "--" lets a folder name start with "-".

#include <QString>
#include <QStringList>

namespace norva::screens {

struct ScreenCommand {
    enum class Action { Render, Help, Wrong };
    Action action = Action::Wrong;
    QStringList positional; // the arguments that are not options, in order
    QString error;          // why the command line is wrong; empty otherwise
    int language = 1;       // 1 Portuguese, 2 Spanish, 3 English
};

// Reads the arguments after the program's name: a folder and, optionally,
// the language ("pt", "es" or "en"; Portuguese when left out).
ScreenCommand readScreenCommand(const QStringList& arguments);

// Prints the usage for the command: on standard output for --help (exit
// status 0), with the error on standard error for a wrong command line
// (exit status 2). Returns the exit status.
int answerWithUsage(const ScreenCommand& command, const QString& usage);

// Writes the texts the windows show to FOLDER/texts.txt; false when it
// cannot.
bool writeTexts(const QString& folder, const QStringList& lines);

} // namespace norva::screens
