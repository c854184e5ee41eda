/*
 * Decides whether the data file may be written by opening it read-write and closing it at once,
 * keeping errno when the open fails. While a function set through setWriteAccessCheck is
 * non-empty, it answers in place of that test.
 */
#include "datafile/writeaccess.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

std::function<bool(const QString&, QString*)>& standIn()
{
    static std::function<bool(const QString&, QString*)> check;
    return check;
}

bool opens(const QByteArray& name, int flags, int* error)
{
    const int fd = ::open(name.constData(), flags | O_CLOEXEC);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    ::close(fd);
    return true;
}

} // namespace

bool mayWriteDataFile(const QString& path, QString* why)
{
    if (const auto& check = standIn())
        return check(path, why);
    const QByteArray name = QFile::encodeName(path);
    int error = 0;
    // Opening for writing changes nothing in the file, not even its time.
    if (opens(name, O_RDWR, &error))
        return true;
    // Only a refusal of permission or a read-only file system counts as not writable. Any other
    // failure, such as a missing file, answers true.
    if (error != EACCES && error != EPERM && error != EROFS)
        return true;
    int readError = 0;
    if (!opens(name, O_RDONLY, &readError))
        return true;
    if (why)
        *why = QString::fromLocal8Bit(std::strerror(error));
    return false;
}

void setWriteAccessCheck(std::function<bool(const QString& path, QString* why)> check)
{
    standIn() = std::move(check);
}
