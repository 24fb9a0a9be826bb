#include "folder_build.h"

#include "platform/db/errors.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace norva::server {

namespace {

using db::DatabaseError;

// A build younger than this is left alone even when its lock is free: its
// creator may be between making the folder and locking it.
constexpr qint64 kAbandonedAfterSeconds = 10;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

QString buildPrefix(const QString& target)
{
    return QLatin1Char('.') + QFileInfo(target).fileName() + QStringLiteral(".creating-");
}

int openFolder(const QString& path)
{
    return ::open(QFile::encodeName(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

// Writes a folder's entries to disk, so a rename or the files made in it
// survive a power cut.
void syncFolder(const QString& path)
{
    const int fd = openFolder(path);
    if (fd < 0)
        return;
    ::fsync(fd);
    ::close(fd);
}

} // namespace

FolderBuild::FolderBuild(const QString& target) : target_(target)
{
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        throw DatabaseError(QStringLiteral("Não foi possível criar a pasta %1.").arg(parent));
    QByteArray pattern = QFile::encodeName(QDir(parent).filePath(buildPrefix(target) + QStringLiteral("XXXXXX")));
    // mkdtemp makes the folder 0700.
    if (!::mkdtemp(pattern.data())) {
        const QString reason = systemError();
        throw DatabaseError(QStringLiteral("Não foi possível criar uma pasta temporária em %1: %2").arg(parent, reason));
    }
    path_ = QFile::decodeName(pattern);
    lockFd_ = openFolder(path_);
    if (lockFd_ < 0 || ::flock(lockFd_, LOCK_EX | LOCK_NB) != 0) {
        const QString reason = systemError();
        if (lockFd_ >= 0)
            ::close(lockFd_);
        QDir(path_).removeRecursively();
        throw DatabaseError(QStringLiteral("Não foi possível reservar a pasta temporária %1: %2").arg(path_, reason));
    }
}

FolderBuild::~FolderBuild()
{
    if (!moved_)
        QDir(path_).removeRecursively();
    ::close(lockFd_); // releases the lock
}

bool FolderBuild::moveIntoPlace()
{
    ::fsync(lockFd_);
    const QByteArray from = QFile::encodeName(path_);
    const QByteArray to = QFile::encodeName(target_);
    // Replaces a missing target or an empty folder; fails on any other.
    if (::rename(from.constData(), to.constData()) != 0) {
        if (errno == ENOTEMPTY || errno == EEXIST)
            return false;
        const QString reason = systemError();
        throw DatabaseError(QStringLiteral("Não foi possível mover o banco de dados novo para %1: %2").arg(target_, reason));
    }
    moved_ = true;
    syncFolder(QFileInfo(target_).absolutePath());
    return true;
}

void removeAbandonedBuilds(const QString& target)
{
    const QDir parent(QFileInfo(target).absolutePath());
    const QStringList builds = parent.entryList({buildPrefix(target) + QLatin1Char('*')},
                                                QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
    const QDateTime oldEnough = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
    for (const QString& name : builds) {
        const QString path = parent.filePath(name);
        if (QFileInfo(path).lastModified().toUTC() > oldEnough)
            continue;
        const int fd = openFolder(path);
        if (fd < 0)
            continue;
        // Free lock: its creator is gone. Held while removing, so no other
        // cleaner races this one.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
            QDir(path).removeRecursively();
        ::close(fd);
    }
}

} // namespace norva::server
