/*
 * Sends messages, questions and input requests to the installed Prompts object, or to a static Qt
 * implementation when there is none. The Qt variant opens boxes over the window in front; the
 * scripted one records each prompt and uses up queued replies; the deferred one holds messages
 * until replay and forwards the rest at once. The installed pointer is a shared global that owns
 * nothing, so an object must outlive its installation.
 */
#include "prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace norva::ui {

namespace {

Prompts* installed = nullptr;

QMessageBox::Icon qtIcon(MessageIcon icon)
{
    switch (icon) {
    case MessageIcon::Warning:
        return QMessageBox::Warning;
    case MessageIcon::Error:
        return QMessageBox::Critical;
    case MessageIcon::Question:
        return QMessageBox::Question;
    case MessageIcon::Information:
        break;
    }
    return QMessageBox::Information;
}

// A box belongs to the window the user works in: parented to it (so it is
// centred on it and stays above it) and titled with its caption.
// A progress box in front is not such a window: the box goes to the window
// that started the work.
QWidget* dialogParent()
{
    // A modal window blocks the windows beneath it, so it comes before the merely active one.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = QApplication::activeWindow();
    // window() climbs from the parent widget to its top-level window, and the loop repeats in case
    // that is a progress box too. A progress box without a parent is kept.
    while (qobject_cast<QProgressDialog*>(front) && front->parentWidget())
        front = front->parentWidget()->window();
    return front;
}

QString dialogTitle(const QWidget* parent)
{
    if (parent && !parent->windowTitle().isEmpty())
        return parent->windowTitle();
    return QApplication::applicationDisplayName();
}

// Texts are shown as they are: a message quoting "<b>" from a file or a
// name is not markup.
void setUpBox(QMessageBox& box)
{
    box.setTextFormat(Qt::PlainText);
}

} // namespace

Prompts& prompts()
{
    static QtPrompts qtPrompts;
    return installed ? *installed : qtPrompts;
}

void setPrompts(Prompts* prompts)
{
    installed = prompts;
}

void QtPrompts::message(const QString& text, MessageIcon icon)
{
    QWidget* parent = dialogParent();
    QMessageBox box(qtIcon(icon), dialogTitle(parent), text, QMessageBox::Ok, parent);
    setUpBox(box);
    box.exec();
}

std::unique_ptr<QMessageBox> makeQuestionBox(const QString& text, const QString& detail, bool withCancel,
                                             QWidget* parent)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    auto box = std::make_unique<QMessageBox>(QMessageBox::Question, dialogTitle(parent), text, buttons, parent);
    setUpBox(*box);
    if (!detail.isEmpty())
        box->setInformativeText(detail);
    return box;
}

Answer QtPrompts::question(const QString& text, const QString& detail, bool withCancel)
{
    const std::unique_ptr<QMessageBox> box = makeQuestionBox(text, detail, withCancel, dialogParent());
    // Esc or the close button picks Cancel when the box has it; with just Yes and No, Qt takes No
    // as the escape button.
    switch (box->exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

std::optional<QString> QtPrompts::input(const QString& caption, const QString& prompt, const QString& defaultValue)
{
    bool ok = false;
    const QString text = QInputDialog::getText(dialogParent(), caption, prompt, QLineEdit::Normal, defaultValue, &ok);
    // The flag tells an accepted empty text, returned as an empty string, from a cancelled box.
    if (!ok)
        return std::nullopt;
    return text;
}

void ScriptedPrompts::message(const QString& text, MessageIcon icon)
{
    shown.push_back({Shown::Kind::Message, text, icon, {QStringLiteral("OK")}, {}});
}

Answer ScriptedPrompts::question(const QString& text, const QString& detail, bool withCancel)
{
    QStringList buttons{QStringLiteral("Yes"), QStringLiteral("No")};
    if (withCancel)
        buttons << QStringLiteral("Cancel");
    shown.push_back({Shown::Kind::Question, text, MessageIcon::Question, buttons, detail});
    // Answers go front to back: with Yes and No queued, the first question gets Yes, the second
    // No, and a third finds the queue empty and gets No.
    if (answers.empty())
        return Answer::No;
    const Answer answer = answers.front();
    answers.pop_front();
    return answer;
}

std::optional<QString> ScriptedPrompts::input(const QString& caption, const QString& prompt,
                                              const QString& defaultValue)
{
    Q_UNUSED(prompt);
    Q_UNUSED(defaultValue);
    shown.push_back(
        {Shown::Kind::Input, caption, MessageIcon::Question, {QStringLiteral("OK"), QStringLiteral("Cancel")}, {}});
    if (inputs.empty())
        return std::nullopt;
    // A queued nullopt scripts a cancel and still uses up its place. With "7" and nullopt queued,
    // the first call returns "7" and the second nullopt.
    const bool cancelled = !inputs.front().has_value();
    const QString text = inputs.front().value_or(QString());
    inputs.pop_front();
    if (cancelled)
        return std::nullopt;
    return text;
}

QStringList ScriptedPrompts::messages() const
{
    QStringList texts;
    for (const Shown& s : shown) {
        if (s.kind == Shown::Kind::Message)
            texts << s.text;
    }
    return texts;
}

void DeferredPrompts::message(const QString& text, MessageIcon icon)
{
    held_.emplace_back(text, icon);
}

Answer DeferredPrompts::question(const QString& text, const QString& detail, bool withCancel)
{
    return next_.question(text, detail, withCancel);
}

std::optional<QString> DeferredPrompts::input(const QString& caption, const QString& prompt,
                                              const QString& defaultValue)
{
    return next_.input(caption, prompt, defaultValue);
}

void DeferredPrompts::replay()
{
    // Taken first: a message shown may start work that defers again.
    const auto held = std::move(held_);
    // A moved-from vector has an unspecified state, so it is emptied before a message can be
    // queued again. Messages held during the loop wait for the next replay.
    held_.clear();
    for (const auto& [text, icon] : held)
        next_.message(text, icon);
}

// The previous pointer may be null, in which case the destructor goes back to Qt's boxes. Nested
// scopes must end in reverse order.
PromptsScope::PromptsScope(Prompts& prompts) : previous_(installed)
{
    installed = &prompts;
}

PromptsScope::~PromptsScope()
{
    installed = previous_;
}

} // namespace norva::ui
