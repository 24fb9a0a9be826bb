#include "stderr_prompts.h"

#include "terminal_text.h"

#include <QTextStream>

namespace norva::host {

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

const char* label(ui::MessageIcon icon)
{
    switch (icon) {
    case ui::MessageIcon::Error:
        return "Erro: ";
    case ui::MessageIcon::Warning:
        return "Atenção: ";
    default:
        return "";
    }
}

} // namespace

void StderrPrompts::message(const QString& text, ui::MessageIcon icon)
{
    err() << label(icon) << printableText(text) << Qt::endl;
}

ui::Answer StderrPrompts::question(const QString& text, const QString& detail, bool withCancel)
{
    Q_UNUSED(withCancel);
    err() << printableText(text);
    if (!detail.isEmpty())
        err() << ' ' << printableText(detail);
    err() << " (respondido: Não)" << Qt::endl;
    return ui::Answer::No;
}

std::optional<QString> StderrPrompts::input(const QString& caption, const QString& prompt,
                                            const QString& defaultValue)
{
    Q_UNUSED(prompt);
    Q_UNUSED(defaultValue);
    err() << printableText(caption) << " (cancelado)" << Qt::endl;
    return std::nullopt;
}

} // namespace norva::host
