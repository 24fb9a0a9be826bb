/*
 * Collects bytes in a buffer, passes them through flush() and writeSome() to a temporary file, and
 * renames that file on commit(). System errors on this path end in fail(), which throws. The fault
 * variables are shared by all OutputFile objects, so a fault set for a test lasts until it is
 * reset.
 */
#include "output_file.h"

#include "file_error_text.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <stdexcept>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norva::db {

namespace {

constexpr qsizetype kFlushSize = 64 * 1024;

// The test seam: writes fail with faultErrno once faultAfter bytes are out.
int faultErrno = 0;
qint64 faultAfter = 0;

} // namespace

OutputFile::OutputFile(const QString& path) : path_(path)
{
    const QFileInfo info(path);
    // Caught here because a rename onto a folder would fail only after all the writing.
    if (info.isDir())
        fail(EISDIR);
    // The same folder keeps the rename within one file system. mkostemp writes the chosen name
    // over the X's, so temporary_ then holds the real one.
    temporary_ =
        QFile::encodeName(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
    fd_ = ::mkostemp(temporary_.data(), O_CLOEXEC);
    if (fd_ < 0)
        fail(errno);
    // As a new file of the user's would be; mkostemp makes it 0600.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd_, 0666 & ~mask);
    buffer_.reserve(kFlushSize);
}

OutputFile::~OutputFile()
{
    if (fd_ >= 0)
        ::close(fd_);
    if (!committed_ && !temporary_.isEmpty())
        ::unlink(temporary_.constData());
}

void OutputFile::write(const char* data, qsizetype size)
{
    buffer_.append(data, size);
    if (buffer_.size() >= kFlushSize)
        flush();
}

void OutputFile::commit()
{
    flush();
    if (::fsync(fd_) != 0)
        fail(errno);
    // fd_ is given up before the close, so the destructor does not close it a second time if this
    // fails.
    const int fd = std::exchange(fd_, -1);
    if (::close(fd) != 0)
        fail(errno);
    if (::rename(temporary_.constData(), QFile::encodeName(path_).constData()) != 0)
        fail(errno);
    committed_ = true;
    syncFolder(QFileInfo(path_).absolutePath());
}

void OutputFile::fail(int errorNumber) const
{
    throw std::runtime_error(fileWriteFailure(path_, errorNumber).toStdString());
}

void OutputFile::flush()
{
    const char* data = buffer_.constData();
    qsizetype left = buffer_.size();
    while (left > 0) {
        const long n = writeSome(data, left);
        if (n < 0 && errno == EINTR)
            continue;
        // A write of zero bytes sets no errno and would repeat forever, so it counts as a full
        // disk.
        if (n <= 0)
            fail(n < 0 ? errno : ENOSPC);
        data += n;
        left -= n;
    }
    buffer_.clear();
}

long OutputFile::writeSome(const char* data, qsizetype size)
{
    // A write that would cross the limit is refused whole: with faultAfter 100 and 60 written, 50
    // more bytes fail.
    if (faultErrno != 0 && written_ + size > faultAfter) {
        errno = faultErrno;
        return -1;
    }
    const ssize_t n = ::write(fd_, data, static_cast<std::size_t>(size));
    if (n > 0)
        written_ += n;
    return n;
}

void syncFolder(const QString& folder)
{
    const int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

void setOutputFaultForTests(int error, qint64 afterBytes)
{
    faultErrno = error;
    faultAfter = afterBytes;
}

} // namespace norva::db
