#pragma once

// Every message box, question and input box of the module goes through one
// seam, so tests answer from a script and never block on a dialog, and the
// host's command line can print messages instead of showing them.

#include <QString>
#include <QStringList>

#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

class QMessageBox;
class QWidget;

namespace norva::ui {

enum class MessageIcon { Information, Warning, Error, Question };
enum class Answer { Ok, Yes, No, Cancel };

class Prompts {
public:
    virtual ~Prompts() = default;

    // A message with one OK button.
    virtual void message(const QString& text, MessageIcon icon) = 0;
    // A question with Yes and No (and Cancel when asked for). The detail,
    // when there is one, says what the question is about (the record a
    // delete would remove) under the question itself.
    virtual Answer question(const QString& text, const QString& detail, bool withCancel) = 0;
    Answer question(const QString& text, bool withCancel) { return question(text, QString(), withCancel); }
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

// Qt's message and input boxes. Their standard buttons carry Qt's own
// texts, translated for the interface language (qt_translation.h).
class QtPrompts : public Prompts {
public:
    using Prompts::question;
    void message(const QString& text, MessageIcon icon) override;
    Answer question(const QString& text, const QString& detail, bool withCancel) override;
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
        QString detail; // a question's detail
    };

    using Prompts::question;
    void message(const QString& text, MessageIcon icon) override;
    Answer question(const QString& text, const QString& detail, bool withCancel) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;

    std::deque<Answer> answers;
    std::deque<std::optional<QString>> inputs;
    std::vector<Shown> shown;

    QStringList messages() const;
};

// Holds back every message while work that must not wait for the user runs
// (a progress box is up, a write transaction is open) and shows them, in
// order, through the prompts it was made over once the work is over.
// Questions and input boxes cannot wait: they go through at once.
class DeferredPrompts : public Prompts {
public:
    explicit DeferredPrompts(Prompts& next) : next_(next) {}

    using Prompts::question;
    void message(const QString& text, MessageIcon icon) override;
    Answer question(const QString& text, const QString& detail, bool withCancel) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;

    // Shows what was held back, and forgets it.
    void replay();
    bool empty() const { return held_.empty(); }

private:
    Prompts& next_;
    std::vector<std::pair<QString, MessageIcon>> held_;
};

// The box QtPrompts shows for a question, not yet shown: for tests of what
// the user reads on it.
std::unique_ptr<QMessageBox> makeQuestionBox(const QString& text, const QString& detail, bool withCancel,
                                             QWidget* parent = nullptr);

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
