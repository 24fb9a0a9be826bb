/*
 * Answers the module's prompts without a person: text is written to standard error, then a fixed
 * reply returns at once. Text from the caller passes through printableText before it is printed.
 */
#include "stderr_prompts.h"

#include "terminal_text.h"

#include <QCoreApplication>
#include <QTextStream>

namespace norva::host {

namespace {

QTextStream& err()
{
    static QTextStream stream(stderr);
    return stream;
}

// The texts of the prompts as the terminal shows them.
struct Texts {
    Q_DECLARE_TR_FUNCTIONS(norva::host::StderrPrompts)
};

// The message with the word its icon says.
QString labelled(ui::MessageIcon icon, const QString& text)
{
    switch (icon) {
    case ui::MessageIcon::Error:
        return Texts::tr("Erro: %1").arg(text);
    case ui::MessageIcon::Warning:
        return Texts::tr("Atenção: %1").arg(text);
    default:
        return text;
    }
}

} // namespace

void StderrPrompts::message(const QString& text, ui::MessageIcon icon)
{
    // The label goes on after the text is made printable; icons other than error and warning add
    // none.
    err() << labelled(icon, printableText(text)) << Qt::endl;
}

ui::Answer StderrPrompts::question(const QString& text, const QString& detail, bool withCancel)
{
    Q_UNUSED(withCancel);
    const QString asked = detail.isEmpty() ? printableText(text) : printableText(text + u' ' + detail);
    err() << Texts::tr("%1 (respondido: Não)").arg(asked) << Qt::endl;
    // No is the reply even when Cancel is on offer.
    return ui::Answer::No;
}

std::optional<QString> StderrPrompts::input(const QString& caption, const QString& prompt,
                                            const QString& defaultValue)
{
    Q_UNUSED(prompt);
    Q_UNUSED(defaultValue);
    err() << Texts::tr("%1 (cancelado)").arg(printableText(caption)) << Qt::endl;
    // Means cancelled, which differs from an empty answer; the default value is not taken as
    // consent.
    return std::nullopt;
}

} // namespace norva::host
