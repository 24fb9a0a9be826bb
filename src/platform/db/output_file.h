#pragma once

// A file the program hands to the user (a bank file, a PDF), written so
// that it is either whole or not there: the bytes go to a hidden file
// beside the target, and only commit() moves it into place, once every
// write, the sync and the close have succeeded. A full disk, a failure or a
// kill before that leaves no file, no temporary one, and an older file of
// that name as it was. Every failure throws std::runtime_error with the
// user's words (file_error_text.h), never the system's bare text.

#include <QByteArray>
#include <QString>

namespace norva::db {

class OutputFile {
public:
    // Starts the file for `path`.
    explicit OutputFile(const QString& path);
    // Removes the hidden file unless committed.
    ~OutputFile();
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    void write(const char* data, qsizetype size);
    void write(const QByteArray& bytes) { write(bytes.constData(), bytes.size()); }

    // Writes what is buffered, syncs, closes and renames the file into place.
    void commit();

private:
    [[noreturn]] void fail(int errorNumber) const;
    void flush();
    long writeSome(const char* data, qsizetype size);

    QString path_;
    QByteArray temporary_;
    QByteArray buffer_;
    int fd_ = -1;
    qint64 written_ = 0;
    bool committed_ = false;
};

// Makes a rename in `folder` durable (its entry synced); a folder that
// cannot be opened is left as it is.
void syncFolder(const QString& folder);

// For tests: every write of an output file fails with errno `error` once
// `afterBytes` bytes have been written (a full disk without filling one).
// An error of 0 removes the fault.
void setOutputFaultForTests(int error, qint64 afterBytes);

} // namespace norva::db
