#pragma once

// Whether other users can write while this process shows something: a
// second session of the same database tries a write (that changes nothing)
// with a short wait, at the moments a test chooses — each message,
// question and window shown. A process that keeps its write transaction
// open while it waits for the user makes the probe fail.

#include "platform/db/errors.h"
#include "support/test_database.h"

#include "platform/db/connection.h"
#include "platform/ui/seams/prompts.h"

#include <QString>

#include <memory>
#include <vector>

namespace norva::test_support {

class WriteProbe {
public:
    // `place` as given to the database under test (test_database.h).
    explicit WriteProbe(const QString& place)
        : other_(openTestDatabase(place, QStringLiteral("NORVA")))
    {
        other_->setLockWait(100);
    }

    // One try; recorded.
    bool tryWrite()
    {
        bool written = true;
        try {
            other_->execute(QStringLiteral("UPDATE NORVA.CONFIG_NORVA SET UTILIZA_COOPERADO = UTILIZA_COOPERADO"));
        } catch (const db::DatabaseError&) {
            written = false;
        }
        tries.push_back(written);
        return written;
    }

    std::vector<bool> tries;

private:
    std::unique_ptr<db::Connection> other_;
};

// Prompts that probe the database each time something is shown, then pass
// it on (to the test's scripted prompts).
class ProbingPrompts : public ui::Prompts {
public:
    ProbingPrompts(WriteProbe& probe, ui::Prompts& next) : probe_(probe), next_(next) {}

    using ui::Prompts::question;
    void message(const QString& text, ui::MessageIcon icon) override
    {
        probe_.tryWrite();
        next_.message(text, icon);
    }
    ui::Answer question(const QString& text, const QString& detail, bool withCancel) override
    {
        probe_.tryWrite();
        return next_.question(text, detail, withCancel);
    }
    std::optional<QString> input(const QString& caption, const QString& prompt,
                                 const QString& defaultValue) override
    {
        probe_.tryWrite();
        return next_.input(caption, prompt, defaultValue);
    }

private:
    WriteProbe& probe_;
    ui::Prompts& next_;
};

// Probes at every prompt for as long as it lives.
struct ProbingScope {
    ProbingScope(WriteProbe& probe, ui::Prompts& next) : prompts(probe, next), scope(prompts) {}
    ProbingPrompts prompts;
    ui::PromptsScope scope;
};

} // namespace norva::test_support
