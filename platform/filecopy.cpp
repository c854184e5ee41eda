/*
 * Routes copying and change of owner through the platform backend, and builds on them two ways of
 * setting who may use a rewritten file. One copies an owner, group and mode outright; the other
 * narrows a private file's mode to what a model file allows. Both read the file's current access
 * first, so a missing file fails before anything changes. Off Unix neither changes anything and
 * only checks that the file is there.
 */
#include "platform/filecopy.h"

#include "platform/backend.h"

#include <QFile>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

bool copyFile(const QString& source, const QString& target, int* osError, QString* error)
{
    return platform().copyFile(source, target, osError, error);
}

bool changeOwner(const QString& path, int owner, int group, int* osError)
{
    return platform().changeOwner(path, owner, group, osError);
}

namespace {

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

#ifdef Q_OS_UNIX
bool setMode(const QString& path, unsigned mode, QString* error)
{
    if (::chmod(QFile::encodeName(path).constData(), mode_t(mode)) != 0)
        return failWith(error, QString::fromLocal8Bit(std::strerror(errno)));
    return true;
}
#endif

} // namespace

bool giveFileAccess(const QString& path, const FileAccess& access, QString* error)
{
#ifdef Q_OS_UNIX
    FileAccess now;
    if (!readFileAccess(path, &now, error))
        return false;
    // The owner is changed only when owner or group differs, so an ordinary user whose file
    // already matches is not refused.
    if (now.owner != access.owner || now.group != access.group) {
        int err = 0;
        if (!changeOwner(path, int(access.owner), int(access.group), &err))
            return failWith(error, QString::fromLocal8Bit(std::strerror(err)));
    }
    // After the owner: a change of owner may clear some of the bits.
    return setMode(path, access.mode, error);
#else
    Q_UNUSED(access);
    return readFileAccess(path, nullptr, error);
#endif
}

bool limitFileAccess(const QString& path, const FileAccess& access, QString* error)
{
#ifdef Q_OS_UNIX
    FileAccess now;
    if (!readFileAccess(path, &now, error))
        return false;
    // The owner is the one who made the file; the others keep at most what
    // they may do with the model.
    unsigned mode = 0600 | (access.mode & 0066);
    // Example: a model of 0644 gives 0600 | 0044 = 0644, and one of 0660 gives 0660. The group
    // keeps its bits only if the file can take the model's group, and a refused change of group
    // just removes them.
    if ((mode & 0060) != 0 && now.group != access.group
        && !changeOwner(path, -1, int(access.group)))
        mode &= ~0070u;
    return setMode(path, mode, error);
#else
    Q_UNUSED(access);
    return readFileAccess(path, nullptr, error);
#endif
}
