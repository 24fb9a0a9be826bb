#pragma once

// Failures of the host itself, apart from database errors and the module's
// refusals: a wrong command line, a module that cannot be loaded or lacks an
// export. The command line exits 2 for the first kind and 1 for the other.

#include <QString>

#include <stdexcept>

namespace norva::host {

class HostError : public std::runtime_error {
public:
    // `detail` is the technical text behind the message (an engine's own
    // words), shown apart from it; empty when the message says it all.
    explicit HostError(const QString& message, const QString& detail = QString())
        : std::runtime_error(message.toStdString()), message_(message), detail_(detail)
    {
    }
    const QString& message() const { return message_; }
    const QString& detail() const { return detail_; }

private:
    QString message_;
    QString detail_;
};

// The command line is wrong: an unknown option, a missing or malformed value.
class UsageError : public HostError {
public:
    using HostError::HostError;
};

// The module library cannot be loaded or does not export what it must.
class ModuleLoadError : public HostError {
public:
    using HostError::HostError;
};

} // namespace norva::host
