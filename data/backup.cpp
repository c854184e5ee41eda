#include "data/backup.h"

#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/files.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <sqlite3.h>

#include <exception>

namespace {

const QString kCr = QStringLiteral("\r");

// Copies the database `src` into the new, empty file `dest`.
void copyDatabase(sqlite3* src, const QString& dest)
{
    sqlite3* out = nullptr;
    int rc = sqlite3_open_v2(dest.toUtf8().constData(), &out, SQLITE_OPEN_READWRITE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* b = sqlite3_backup_init(out, "main", src, "main");
        if (b) {
            // A writer elsewhere may hold the file for a moment; wait up to ten seconds.
            int waits = 0;
            do {
                rc = sqlite3_backup_step(b, -1);
                if ((rc == SQLITE_BUSY || rc == SQLITE_LOCKED) && ++waits <= 200)
                    sqlite3_sleep(50);
                else if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
                    break;
            } while (rc == SQLITE_OK || rc == SQLITE_BUSY || rc == SQLITE_LOCKED);
            const int finish = sqlite3_backup_finish(b);
            if (rc == SQLITE_DONE)
                rc = finish;
        } else {
            rc = sqlite3_errcode(out);
        }
    }
    QString msg = out ? QString::fromUtf8(sqlite3_errmsg(out)) : QStringLiteral("out of memory");
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        msg = QStringLiteral("The data file is in use.");
    if (out && sqlite3_close(out) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_ERROR;
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DataError(msg, rc);
}

void backupInto(const QString& dataFile, const QString& dest)
{
    // Reserve the name first: an existing file is never overwritten.
    QFile reserve(dest);
    if (!reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DataError(QStringLiteral("Cannot create %1: %2").arg(dest, reserve.errorString()));
    reserve.close();
    try {
        // The program's own connection gives the copy without waiting; while it
        // is inside a transaction a connection of our own reads the last
        // committed state instead.
        Connection& conn = VederID().deVidur();
        if (conn.isOpen() && !conn.inTransaction()) {
            copyDatabase(conn.handle(), dest);
        } else {
            // Read-write, so that a journal left by a crash is rolled back
            // before the copy rather than failing it.
            sqlite3* src = nullptr;
            const int rc = sqlite3_open_v2(dataFile.toUtf8().constData(), &src, SQLITE_OPEN_READWRITE, nullptr);
            if (rc != SQLITE_OK) {
                const QString msg = src ? QString::fromUtf8(sqlite3_errmsg(src)) : QString();
                sqlite3_close_v2(src);
                throw DataError(QStringLiteral("Cannot read %1: %2").arg(dataFile, msg), rc);
            }
            try {
                copyDatabase(src, dest);
            } catch (...) {
                sqlite3_close_v2(src);
                throw;
            }
            sqlite3_close_v2(src);
        }
    } catch (...) {
        QFile::remove(dest);
        QFile::remove(dest + QStringLiteral("-journal"));
        throw;
    }
}

} // namespace

QString backupFileName(const QString& tag, int counter, const QDate& date)
{
    QString name = QStringLiteral("ZLBACKUP-") + date.toString(QStringLiteral("yyyyMMdd")) + QLatin1Char('-') + tag
                 + QString::number(counter);
    if (tag == QLatin1String("A"))
        name += QLatin1Char('-') + QString::number(kVersionRevision);
    return name + QStringLiteral(".MDB");
}

bool doBackup(const QString& tag, bool silent, QString* created)
{
    if (!silent) {
        const QString ask = QStringLiteral("The backup procedure will make a copy of your data file, ") + kCr
                          + QStringLiteral("and put the copy in your Zestrel folder so you can") + kCr
                          + QStringLiteral("burn the file to a CD or copy the file to a Zip Disk") + kCr
                          + QStringLiteral("or some other media.") + kCr + kCr
                          + QStringLiteral("Do you wish to continue with the backup procedure?");
        if (msgBox(ask, vbOKCancel, QStringLiteral("Backup Procedure")) != vbOK)
            return false;
    }

    QDir::setCurrent(gsAppPath);
    if (!fileExistsNoCase(gsAppPath, QStringLiteral("VIDUR.mdb"))) {
        showError(202);
        return false;
    }
    const QString dataFile = resolveFile(gsAppPath, QStringLiteral("VIDUR.mdb"));

    // Names are compared without regard to case, as the folder matches them.
    int counter = 1;
    QString name = backupFileName(tag, counter);
    while (fileExistsNoCase(gsAppPath, name))
        name = backupFileName(tag, ++counter);
    const QString dest = QDir(gsAppPath).filePath(name);

    try {
        backupInto(dataFile, dest);
    } catch (const std::exception& err) {
        const QString why = QString::fromUtf8(err.what());
        if (silent) {
            try {
                writeLog(QStringLiteral("Backup to ") + name + QStringLiteral(" failed: ") + why);
            } catch (const std::exception&) {
            }
        } else {
            msgBox(QStringLiteral("The backup file could not be written.") + kCr + kCr + why,
                   vbExclamation | vbOKOnly, QStringLiteral("Zestrel Backup"));
        }
        return false;
    }

    if (created)
        *created = dest;
    if (!silent)
        msgBox(QStringLiteral("Backup Procedure Complete.") + kCr + kCr
                   + QStringLiteral("The following backup file has been created:") + kCr + kCr
                   + QDir::toNativeSeparators(dest),
               vbInformation | vbOKOnly, QStringLiteral("Zestrel Backup"));
    return true;
}
