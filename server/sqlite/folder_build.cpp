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

namespace norva::server::sqlite {

namespace {

using db::DatabaseError;

// A reservation younger than this is left alone even when its lock is free:
// its creator may be between making the folder and locking it.
constexpr qint64 kAbandonedAfterSeconds = 10;

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

// A build is made under the reservation name, locked, and only then renamed
// to the build name: every folder under the build name is locked from its
// first moment, so a free lock there always means its builder is gone.
QString buildPrefix(const QString& target)
{
    return QLatin1Char('.') + QFileInfo(target).fileName() + QStringLiteral(".creating-");
}

QString reservationPrefix(const QString& target)
{
    return QLatin1Char('.') + QFileInfo(target).fileName() + QStringLiteral(".reserving-");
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

QStringList entriesBeside(const QDir& parent, const QString& prefix)
{
    return parent.entryList({prefix + QLatin1Char('*')},
                            QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot | QDir::NoSymLinks);
}

// Removes the folder when no process holds its lock; held while removing,
// so no other cleaner races this one.
void removeIfUnlocked(const QString& path)
{
    const int fd = openFolder(path);
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0)
        QDir(path).removeRecursively();
    ::close(fd);
}

} // namespace

FolderBuild::FolderBuild(const QString& target) : target_(target)
{
    const QString parent = QFileInfo(target).absolutePath();
    if (!QDir().mkpath(parent))
        throw DatabaseError(QStringLiteral("Não foi possível criar a pasta %1.").arg(parent));
    QByteArray pattern =
        QFile::encodeName(QDir(parent).filePath(reservationPrefix(target) + QStringLiteral("XXXXXX")));
    // mkdtemp makes the folder 0700.
    if (!::mkdtemp(pattern.data())) {
        const QString reason = systemError();
        throw DatabaseError(QStringLiteral("Não foi possível criar uma pasta temporária em %1: %2").arg(parent, reason));
    }
    const QString reserved = QFile::decodeName(pattern);
    const QString suffix = reserved.mid(reserved.lastIndexOf(u'-') + 1);
    path_ = QDir(parent).filePath(buildPrefix(target) + suffix);
    lockFd_ = openFolder(reserved);
    const bool locked = lockFd_ >= 0 && ::flock(lockFd_, LOCK_EX | LOCK_NB) == 0;
    // The lock stays with the folder (its inode) across the rename.
    if (!locked || ::rename(pattern.constData(), QFile::encodeName(path_).constData()) != 0) {
        const QString reason = systemError();
        if (lockFd_ >= 0)
            ::close(lockFd_);
        QDir(reserved).removeRecursively();
        throw DatabaseError(QStringLiteral("Não foi possível reservar a pasta temporária %1: %2").arg(reserved, reason));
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
    // A build with a free lock: its builder is gone, whatever the age.
    for (const QString& name : entriesBeside(parent, buildPrefix(target)))
        removeIfUnlocked(parent.filePath(name));
    // A reservation lives for an instant; one left is old and unlocked.
    const QDateTime oldEnough = QDateTime::currentDateTimeUtc().addSecs(-kAbandonedAfterSeconds);
    for (const QString& name : entriesBeside(parent, reservationPrefix(target))) {
        const QString path = parent.filePath(name);
        if (QFileInfo(path).lastModified().toUTC() <= oldEnough)
            removeIfUnlocked(path);
    }
}

} // namespace norva::server::sqlite
