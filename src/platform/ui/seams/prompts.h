#pragma once

// Every message box, question and input box of the module goes through one
// seam, so tests answer from a script and never block on a dialog, and the
// host's command line can print messages instead of showing them.

#include <QString>
#include <QStringList>

#include <deque>
#include <optional>
#include <vector>

namespace norva::ui {

enum class MessageIcon { Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with one OK button.
    virtual void message(const QString& text, MessageIcon icon) = 0;
    // A question with Yes and No (and Cancel when asked for).
    virtual Answer question(const QString& text, bool withCancel) = 0;
    // An input box; nothing when the user cancels.
    virtual std::optional<QString> input(const QString& caption, const QString& prompt,
                                         const QString& defaultValue) = 0;
};

// The prompts in force: the installed ones, otherwise Qt's message boxes.
Prompts& prompts();
// Installs prompts (not owned); nullptr goes back to Qt's message boxes.
void setPrompts(Prompts* prompts);

// Shorthands for the module's messages.
inline void showMessage(const QString& text, MessageIcon icon) { prompts().message(text, icon); }

// Qt's message and input boxes.
class QtPrompts : public Prompts {
public:
    void message(const QString& text, MessageIcon icon) override;
    Answer question(const QString& text, bool withCancel) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;
};

// Records every prompt and answers from a script, for tests; an empty
// script answers questions No and cancels input boxes.
class ScriptedPrompts : public Prompts {
public:
    struct Shown {
        enum class Kind { Message, Question, Input };
        Kind kind;
        QString text;
        MessageIcon icon = MessageIcon::Information;
        QStringList buttons;
    };

    void message(const QString& text, MessageIcon icon) override;
    Answer question(const QString& text, bool withCancel) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::vector<Shown> shown;

    QStringList messages() const;
};

// Installs prompts for one scope and puts the previous ones back.
class PromptsScope {
public:
    explicit PromptsScope(Prompts& prompts);
    ~PromptsScope();
    PromptsScope(const PromptsScope&) = delete;
    PromptsScope& operator=(const PromptsScope&) = delete;

private:
    Prompts* previous_;
};

} // namespace norva::ui
