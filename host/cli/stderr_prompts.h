#pragma once

// Prompts for the command line: messages go to standard error, questions are
// answered No and input boxes cancelled, so a script never waits on a dialog.

#include "platform/ui/seams/prompts.h"

namespace norva::host {

class StderrPrompts : public ui::Prompts {
public:
    using ui::Prompts::question;
    void message(const QString& text, ui::MessageIcon icon) override;
    ui::Answer question(const QString& text, const QString& detail, bool withCancel) override;
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override;
};

} // namespace norva::host
