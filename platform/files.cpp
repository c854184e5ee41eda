/*
 * Does file work on the disk: case-insensitive lookup of names in a folder, durable copies and
 * whole-file writes, renames that never replace, and reading or setting a file's mode and owner.
 * On Unix these call the system directly, so each failure keeps its errno and text; elsewhere Qt's
 * file classes stand in and owner and mode are left to the system. Error texts come back through
 * optional out-parameters written only on failure.
 */
#include "platform/files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <cerrno>
#include <cstring>
#include <vector>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

QString resolveFile(const QString& dir, const QString& name)
{
    // Example: dir "data" and name "a.txt" give "data/a.txt"; an empty dir leaves the name
    // relative to the current folder, which the listing below reads as ".".
    const QString prefix = dir.isEmpty() || dir.endsWith(QLatin1Char('/')) ? dir : dir + QLatin1Char('/');
    const QString given = prefix + name;
    // An exact match, or an empty name, is returned without listing the folder.
    if (name.isEmpty() || QFileInfo::exists(given))
        return given;
    // Sorted by name so that the same file wins every time when several differ only in case.
    const QStringList entries = QDir(dir.isEmpty() ? QStringLiteral(".") : dir)
                                    .entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                                   | QDir::NoDotAndDotDot,
                                               QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return prefix + entry;
    // With no entry matching, the name keeps the caller's spelling, so a file not yet there is
    // created as named.
    return given;
}

bool fileExistsNoCase(const QString& dir, const QString& name)
{
    // An empty name would resolve to the folder itself, so it is refused first.
    return !name.isEmpty() && QFileInfo::exists(resolveFile(dir, name));
}

void syncToDisk(const QString& path)
{
#ifdef Q_OS_UNIX
    // The file is opened read-only just to get a descriptor for fsync; a path that cannot be
    // opened is passed over without a word.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
#else
    Q_UNUSED(path);
#endif
}

bool renameNoReplace(const QString& source, const QString& target, QString* error)
{
#ifdef Q_OS_UNIX
    // A hard link fails when the name is taken; the source name then goes.
    const QByteArray from = QFile::encodeName(source);
    const QByteArray to = QFile::encodeName(target);
    // Linking to the new name and then unlinking the old one is the move; the link step fails with
    // EEXIST instead of replacing a file.
    if (::link(from.constData(), to.constData()) == 0) {
        ::unlink(from.constData());
        return true;
    }
    const int err = errno;
    // These errors mean the move cannot succeed (name taken, source missing, no rights, disk full
    // or read-only), so they are reported. Any other failure, such as a file system without hard
    // links, falls through to the check-then-rename below.
    if (err == EEXIST || err == ENOENT || err == EACCES || err == ENOSPC || err == EROFS) {
        if (error)
            *error = QString::fromLocal8Bit(std::strerror(err));
        return false;
    }
    // File systems without hard links: the name was checked free under the
    // program folder's lock.
#endif
    if (QFileInfo::exists(target)) {
        if (error)
            *error = QStringLiteral("%1 exists already.").arg(QDir::toNativeSeparators(target));
        return false;
    }
    QFile f(source);
    if (!f.rename(target)) {
        if (error)
            *error = f.errorString();
        return false;
    }
    return true;
}

bool copyFileOnDisk(const QString& source, const QString& target, int* osError, QString* error)
{
    const auto fail = [&](int err, const QString& text) {
        if (osError)
            *osError = err;
        if (error)
            *error = text;
        return false;
    };
#ifdef Q_OS_UNIX
    const auto failErrno = [&](int err) { return fail(err, QString::fromLocal8Bit(std::strerror(err))); };
    const QByteArray to = QFile::encodeName(target);
    // The target is opened with O_EXCL and mode 0600, so the copy fails with EEXIST rather than
    // write into an existing file. O_CLOEXEC keeps both descriptors out of child processes.
    const int in = ::open(QFile::encodeName(source).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return failErrno(errno);
    // Private until the caller gives it the rights it may have.
    const int out = ::open(to.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (out < 0) {
        const int err = errno;
        ::close(in);
        return failErrno(err);
    }
    // One block of 1 MiB is read at a time and written out in full, looping over short writes;
    // EINTR retries either call.
    std::vector<char> block(1 << 20);
    int err = 0;
    while (err == 0) {
        const ssize_t n = ::read(in, block.data(), block.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            // A read of 0 is the end of the file and ends the loop with no error.
            err = n < 0 ? errno : 0;
            break;
        }
        for (ssize_t done = 0; done < n && err == 0;) {
            const ssize_t w = ::write(out, block.data() + done, size_t(n - done));
            if (w >= 0)
                done += w;
            else if (errno != EINTR)
                err = errno;
        }
    }
    // fsync runs before close, so an I/O error or full disk found on flushing still fails the
    // copy; only the first error is kept.
    if (err == 0 && ::fsync(out) != 0)
        err = errno;
    if (::close(out) != 0 && err == 0)
        err = errno;
    ::close(in);
    // The partial target is removed only here, after this call created it through O_EXCL, so a
    // file that was already there is never deleted.
    if (err != 0) {
        ::unlink(to.constData());
        return failErrno(err);
    }
    return true;
#else
    QFile in(source);
    // Off Unix there is no system error number, so osError receives 0.
    if (!in.copy(target)) {
        QFile::remove(target);
        return fail(0, in.errorString());
    }
    syncToDisk(target);
    return true;
#endif
}

bool commitSaveFile(QSaveFile& file, QString* error)
{
    // The text is taken at the step that failed: closing the file clears it.
    const auto fail = [&](const QString& text) {
        if (error)
            *error = text;
        return false;
    };
    if (!file.flush())
        return fail(file.errorString());
#ifdef Q_OS_UNIX
    // handle() is the temporary file's descriptor; flushing it before commit means only data
    // already on the disk is renamed into place.
    if (::fsync(file.handle()) != 0)
        return fail(qt_error_string(errno));
#endif
    if (!file.commit())
        return fail(file.errorString());
    return true;
}

bool writeWholeFile(const QString& path, const QByteArray& bytes, QString* error)
{
    // Unbuffered, and written again after a short write: the system's reason
    // comes only with a write that writes nothing (Qt passes a short one on
    // without a word). The temporary file goes with `file` unless committed.
    QSaveFile file(path);
    const auto fail = [&] {
        if (error)
            *error = file.errorString();
        return false;
    };
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail();
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        // done advances only by what was written, so a short write goes round again for the rest,
        // and a write of nothing stops with the file's reason.
        if (n <= 0)
            return fail();
        done += n;
    }
    return commitSaveFile(file, error);
}

namespace {

bool failWith(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

#ifdef Q_OS_UNIX
bool failErrno(QString* error, int err)
{
    return failWith(error, QString::fromLocal8Bit(std::strerror(err)));
}
#endif

} // namespace

QString linkedFile(const QString& path)
{
    const QFileInfo info(path);
    // canonicalFilePath follows the whole chain of links and is empty when its end is missing. A
    // path that is not a link, even a missing one, comes back unchanged.
    return info.isSymLink() ? info.canonicalFilePath() : path;
}

bool readFileAccess(const QString& path, FileAccess* access, QString* error)
{
#ifdef Q_OS_UNIX
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return failErrno(error, errno);
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits of st_mode.
    if (access)
        *access = {unsigned(st.st_mode & 07777), unsigned(st.st_uid), unsigned(st.st_gid)};
    return true;
#else
    // Off Unix only existence is checked, and the access given back is all zero.
    if (!QFileInfo::exists(path))
        return failWith(error, QStringLiteral("The file is not there."));
    if (access)
        *access = FileAccess();
    return true;
#endif
}

bool createPrivateFile(const QString& path, QString* error)
{
#ifdef Q_OS_UNIX
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return failErrno(error, errno);
    ::close(fd);
    return true;
#else
    QFile file(path);
    // NewOnly fails when the file exists, as O_EXCL does on Unix; the file closes as it goes out
    // of scope.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        return failWith(error, file.errorString());
    return true;
#endif
}

bool changeOwnerOnDisk(const QString& path, int owner, int group, int* osError)
{
#ifdef Q_OS_UNIX
    // An id of -1 converted to uid_t or gid_t is the value chown takes to leave that id unchanged.
    if (::chown(QFile::encodeName(path).constData(), uid_t(owner), gid_t(group)) == 0)
        return true;
    if (osError)
        *osError = errno;
    return false;
#else
    Q_UNUSED(path);
    Q_UNUSED(owner);
    Q_UNUSED(group);
    Q_UNUSED(osError);
    // Off Unix ownership is not changed and the call reports success.
    return true;
#endif
}

