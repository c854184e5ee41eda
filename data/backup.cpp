#include "data/backup.h"

#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/filecopy.h"
#include "platform/files.h"
#include "platform/msgbox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <sqlite3.h>

#include <cerrno>
#include <exception>

namespace {

const QString kCr = QStringLiteral("\r");
// A backup being written; never listed as a backup.
const QString kPartSuffix = QStringLiteral(".part");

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
    // SQLite words only ENOSPC as a full disk; the largest file allowed is one too.
    if ((rc & 0xff) == SQLITE_IOERR && out && sqlite3_system_errno(out) == EFBIG)
        rc = SQLITE_FULL;
    if (out && sqlite3_close(out) != SQLITE_OK && rc == SQLITE_OK)
        rc = SQLITE_ERROR;
    if (rc != SQLITE_OK && rc != SQLITE_DONE)
        throw DataError(msg, rc);
}

// A snapshot of the data file through SQLite, into the new file `temp`.
void snapshotInto(const QString& dataFile, const QString& temp)
{
    QFile reserve(temp);
    if (!reserve.open(QIODevice::WriteOnly | QIODevice::NewOnly))
        throw DataError(QStringLiteral("Cannot create %1: %2").arg(temp, reserve.errorString()));
    reserve.close();
    // The program's own connection gives the copy without waiting; while it
    // is inside a transaction a connection of our own reads the last
    // committed state instead.
    Connection& conn = VederID().deVidur();
    if (conn.isOpen() && !conn.inTransaction()) {
        copyDatabase(conn.handle(), temp);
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
            copyDatabase(src, temp);
        } catch (...) {
            sqlite3_close_v2(src);
            throw;
        }
        sqlite3_close_v2(src);
    }
    syncToDisk(temp);
}

// A copy of the file's bytes that failed, with the system's error number.
class FileCopyError : public std::runtime_error {
public:
    FileCopyError(const QString& text, int osError) : std::runtime_error(text.toStdString()), osError(osError) {}
    int osError;
};

// The copy is written under a temporary name beside its final name and put
// in place only once complete and on disk, so that a crash never leaves a
// partial file under a backup's name. `bytes` copies the file as it is.
void backupInto(const QString& dataFile, const QString& dest, bool bytes)
{
    const QString temp = dest + kPartSuffix;
    QFile::remove(temp + QStringLiteral("-journal"));
    if (QFileInfo::exists(temp) && !QFile::remove(temp))
        throw DataError(QStringLiteral("Cannot remove %1.").arg(QDir::toNativeSeparators(temp)));
    try {
        if (bytes) {
            int osError = 0;
            QString why;
            if (!copyFile(dataFile, temp, &osError, &why))
                throw FileCopyError(QStringLiteral("Cannot copy %1: %2").arg(dataFile, why), osError);
        } else {
            snapshotInto(dataFile, temp);
        }
        QString why;
        if (!renameNoReplace(temp, dest, &why))
            throw DataError(QStringLiteral("Cannot create %1: %2").arg(dest, why));
        syncToDisk(QFileInfo(dest).absolutePath());
    } catch (...) {
        QFile::remove(temp);
        QFile::remove(temp + QStringLiteral("-journal"));
        throw;
    }
}

// Partial backups, and with `stagedRestore` a restore's staged copy too.
void removePartialBackups(bool stagedRestore)
{
    const QDir folder(gsAppPath);
    QStringList patterns = {QStringLiteral("ZLBACKUP*") + kPartSuffix,
                            QStringLiteral("ZLBACKUP*") + kPartSuffix + QStringLiteral("-journal")};
    if (stagedRestore)
        patterns << QStringLiteral("VIDUR.mdb") + QLatin1String(kRestoreSuffix);
    for (const QString& name : folder.entryList(patterns, QDir::Files | QDir::Hidden))
        QFile::remove(folder.filePath(name));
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

bool doBackup(const QString& tag, bool silent, QString* created, QString* failure, BackupCopy copy)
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

    // A restore's staged copy waits for this very backup.
    removePartialBackups(false);

    // Names are compared without regard to case, as the folder matches them.
    int counter = 1;
    QString name = backupFileName(tag, counter);
    while (fileExistsNoCase(gsAppPath, name))
        name = backupFileName(tag, ++counter);
    const QString dest = QDir(gsAppPath).filePath(name);

    const QString context = QStringLiteral("Backup to ") + name + QStringLiteral(" failed:");
    QString words;
    try {
        try {
            backupInto(dataFile, dest, false);
        } catch (const DataError& err) {
            if (copy != BackupCopy::SnapshotOrBytes || !meansDamage(err.code(), err.detail()))
                throw;
            logFailure(QStringLiteral("SQLite cannot read the data file whole; ") + name
                           + QStringLiteral(" keeps its bytes as they are."),
                       err.detail());
            backupInto(dataFile, dest, true);
        }
    } catch (const FileCopyError& err) {
        words = fileFailureInWords(context, err.osError, QString::fromUtf8(err.what()));
    } catch (const std::exception& err) {
        words = failureInWords(context, err);
    }
    if (!words.isEmpty()) {
        if (failure)
            *failure = words;
        if (!silent)
            msgBox(QStringLiteral("The backup file could not be written.") + kCr + kCr + words,
                   vbExclamation | vbOKOnly, QStringLiteral("Zestrel Backup"));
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

void removeBackupLeftovers()
{
    removePartialBackups(true);
}

bool checkDataFileCopy(const QString& file, QString* stamp, QString* why, QString* detail)
{
    const auto refuse = [why](const QString& text) {
        if (why)
            *why = text;
        return false;
    };
    if (!QFileInfo(file).isFile())
        return refuse(QStringLiteral("The file is missing."));
    sqlite3* db = nullptr;
    // Read-only and without creating anything: the file is only looked at.
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    int rc = sqlite3_open_v2(uri.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    QStringList problems;
    QString version;
    bool stamped = false;
    if (rc == SQLITE_OK) {
        sqlite3_busy_timeout(db, 2000);
        sqlite3_stmt* st = nullptr;
        rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &st, nullptr);
        int step = SQLITE_DONE;
        while (rc == SQLITE_OK && (step = sqlite3_step(st)) == SQLITE_ROW)
            problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
        if (rc == SQLITE_OK && step != SQLITE_DONE)
            rc = step;
        sqlite3_finalize(st);
        st = nullptr;
        if (rc == SQLITE_OK && problems == QStringList{QStringLiteral("ok")}
            && sqlite3_prepare_v2(db, "SELECT theValue FROM ZLInfo WHERE theName = 'version'", -1, &st, nullptr)
                   == SQLITE_OK
            && sqlite3_step(st) == SQLITE_ROW && sqlite3_column_type(st, 0) != SQLITE_NULL) {
            version = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            stamped = true;
        }
        sqlite3_finalize(st);
    }
    if (detail)
        *detail = rc != SQLITE_OK ? QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))
                                  : problems.join(QStringLiteral("; "));
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK)
        return refuse(QStringLiteral("The file is not a Zestrel data file, or it is damaged."));
    if (problems != QStringList{QStringLiteral("ok")})
        return refuse(QStringLiteral("The file is damaged."));
    if (!stamped)
        return refuse(QStringLiteral("The file carries no version stamp; it is not a Zestrel data file."));
    if (stamp)
        *stamp = version;
    return true;
}
