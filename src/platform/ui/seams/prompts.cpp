#include "prompts.h"

#include <QApplication>
#include <QInputDialog>
#include <QMessageBox>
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

QWidget* dialogParent()
{
    return QApplication::activeWindow();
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
    QMessageBox box(qtIcon(icon), QApplication::applicationDisplayName(), text, QMessageBox::Ok, dialogParent());
    box.exec();
}

Answer QtPrompts::question(const QString& text, bool withCancel)
{
    QMessageBox::StandardButtons buttons = QMessageBox::Yes | QMessageBox::No;
    if (withCancel)
        buttons |= QMessageBox::Cancel;
    QMessageBox box(QMessageBox::Question, QApplication::applicationDisplayName(), text, buttons, dialogParent());
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Sim"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&Não"));
    if (withCancel)
        box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancelar"));
    switch (box.exec()) {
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
    if (!ok)
        return std::nullopt;
    return text;
}

void ScriptedPrompts::message(const QString& text, MessageIcon icon)
{
    shown.push_back({Shown::Kind::Message, text, icon, {QStringLiteral("OK")}});
}

Answer ScriptedPrompts::question(const QString& text, bool withCancel)
{
    QStringList buttons{QStringLiteral("Yes"), QStringLiteral("No")};
    if (withCancel)
        buttons << QStringLiteral("Cancel");
    shown.push_back({Shown::Kind::Question, text, MessageIcon::Question, buttons});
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
    shown.push_back({Shown::Kind::Input, caption, MessageIcon::Question, {QStringLiteral("OK"), QStringLiteral("Cancel")}});
    if (inputs.empty())
        return std::nullopt;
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

PromptsScope::PromptsScope(Prompts& prompts) : previous_(installed)
{
    installed = &prompts;
}

PromptsScope::~PromptsScope()
{
    installed = previous_;
}

} // namespace norva::ui
