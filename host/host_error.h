#pragma once

// Failures of the host itself, apart from database errors and the module's
// refusals: a wrong command line, a module that cannot be loaded or lacks an
// export. The command line exits 2 for the first kind and 1 for the other.

#include <QString>

#include <stdexcept>

namespace norva::host {

class HostError : public std::runtime_error {
public:
    explicit HostError(const QString& message) : std::runtime_error(message.toStdString()), message_(message) {}
    const QString& message() const { return message_; }

private:
    QString message_;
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
