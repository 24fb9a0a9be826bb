#pragma once

// A new database folder is built in a hidden folder beside its final place
// (".NAME.creating-XXXXXX", readable by its owner only) and moved into place
// with one rename. Other processes see either no database or a whole one;
// of two creators racing, one rename wins and the other's build is thrown
// away, so nothing ever deletes what another process made. A creation that
// fails or is killed leaves nothing in the final place. The builder holds
// an exclusive flock on its build folder from the folder's first moment (it
// is locked under a reservation name, ".NAME.reserving-XXXXXX", and then
// renamed): a build whose lock is free was abandoned by a process that died,
// and the next command on that folder removes it, whatever its age.

#include <QString>

namespace norva::server::sqlite {

class FolderBuild {
public:
    // Makes the build folder beside `target` (an absolute path) and locks
    // it. Throws DatabaseError.
    explicit FolderBuild(const QString& target);
    // Removes the build folder unless it was moved into place.
    ~FolderBuild();
    FolderBuild(const FolderBuild&) = delete;
    FolderBuild& operator=(const FolderBuild&) = delete;

    const QString& path() const { return path_; }

    // Moves the finished build to `target`, durably. True when it was moved:
    // `target` was missing or an empty folder. False when `target` holds
    // something (a database another process moved in first); the build is
    // then left to the destructor. Throws DatabaseError on other failures.
    bool moveIntoPlace();

private:
    QString target_;
    QString path_;
    int lockFd_ = -1;
    bool moved_ = false;
};

// Removes the builds beside `target` that no living process holds.
void removeAbandonedBuilds(const QString& target);

} // namespace norva::server::sqlite
