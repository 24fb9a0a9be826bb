#pragma once

// The two exceptions of the data layer. DatabaseError carries the engine's own
// text; Abort is the silent abort that every handler passes over.

#include <QString>

#include <exception>
#include <string>

// The destructors are defined in the platform library so the type
// information lives there once: the host catches what the module throws.

namespace norva::db {

class DatabaseError : public std::exception {
public:
    // The text is copied, never shared: a literal of the module thrown to
    // the host would otherwise point into a library the host may unload.
    explicit DatabaseError(const QString& message)
        : message_(message.constData(), message.size()), utf8_(message.toStdString()) {}
    ~DatabaseError() override;

    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// Ends the user's operation without showing anything: a validation has shown
// its own message already.
class Abort : public std::exception {
public:
    ~Abort() override;
    const char* what() const noexcept override { return "Operation aborted"; }
};

// A lock still held by another session after the whole wait, said in the
// users' words instead of the engine's ("database is locked", "lock
// timeout"), the same for every engine.
DatabaseError lockedError(int waitedMs);

} // namespace norva::db
