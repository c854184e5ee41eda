#include "data/backup.h"

#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/filecopy.h"
#include "platform/files.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressDialog>
#include <QUrl>
#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>

namespace {

const QString kCr = QStringLiteral("\r");

// Pages read so far, of how many.
using CheckProgress = std::function<void(qint64 done, qint64 total)>;

// The window that shows the check of a backup copy.
std::unique_ptr<QProgressDialog> checkProgressWindow()
{
    auto bar = std::make_unique<QProgressDialog>(QStringLiteral("Copying the data file..."), QString(), 0, 0,
                                                 QApplication::activeWindow());
    bar->setObjectName(QStringLiteral("dlgBackupCheck"));
    bar->setWindowTitle(QStringLiteral("Zestrel Backup"));
    bar->setWindowModality(Qt::ApplicationModal);
    bar->setCancelButton(nullptr);
    bar->setMinimumDuration(0);
    bar->setAutoReset(false);
    bar->setAutoClose(false);
    bar->setValue(0);
    return bar;
}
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
    // Private from the start: the data file may be.
    QString why;
    if (!createPrivateFile(temp, &why))
        throw DataError(QStringLiteral("Cannot create %1: %2").arg(temp, why));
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

// A copy that SQLite's integrity check found damaged: the data file is.
class DamagedCopy : public std::runtime_error {
public:
    DamagedCopy(const QString& damage, const QString& detail)
        : std::runtime_error(detail.toStdString()), damage(damage), detail(detail) {}
    QString damage;
    QString detail;
};

// SQLite's integrity check of the open `db` into `problems` ("ok" alone when
// whole); `progress`, when given, hears now and then how many pages have
// been read of how many. Returns SQLite's result code.
int integrityCheck(sqlite3* db, QStringList& problems, const CheckProgress& progress = {})
{
    struct Watch {
        sqlite3* db;
        const CheckProgress* progress;
        qint64 pages;
    } watch{db, &progress, 0};
    if (progress) {
        sqlite3_stmt* count = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA page_count", -1, &count, nullptr) == SQLITE_OK
            && sqlite3_step(count) == SQLITE_ROW)
            watch.pages = sqlite3_column_int64(count, 0);
        sqlite3_finalize(count);
        progress(0, watch.pages);
        // The pages read from the disk so far: each at least once.
        sqlite3_progress_handler(
            db, 20000,
            [](void* w) {
                auto* at = static_cast<Watch*>(w);
                int read = 0, highest = 0;
                sqlite3_db_status(at->db, SQLITE_DBSTATUS_CACHE_MISS, &read, &highest, 0);
                (*at->progress)(std::min<qint64>(read, at->pages), at->pages);
                return 0;
            },
            &watch);
    }
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA integrity_check(5)", -1, &st, nullptr);
    int step = SQLITE_DONE;
    while (rc == SQLITE_OK && (step = sqlite3_step(st)) == SQLITE_ROW)
        problems << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    if (rc == SQLITE_OK && step != SQLITE_DONE)
        rc = step;
    sqlite3_finalize(st);
    sqlite3_progress_handler(db, 0, nullptr, nullptr);
    if (progress)
        progress(watch.pages, watch.pages);
    return rc;
}

sqlite3* openReadOnly(const QString& file, int& rc)
{
    sqlite3* db = nullptr;
    // Read-only and without creating anything: the file is only looked at.
    const QString uri = QUrl::fromLocalFile(file).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=ro");
    rc = sqlite3_open_v2(uri.toUtf8().constData(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr);
    if (rc == SQLITE_OK)
        sqlite3_busy_timeout(db, 2000);
    return db;
}

// The copy `file` checked whole; throws DamagedCopy when it is not.
void checkCopy(const QString& file, const CheckProgress& progress)
{
    int rc = SQLITE_OK;
    sqlite3* db = openReadOnly(file, rc);
    QStringList problems;
    if (rc == SQLITE_OK)
        rc = integrityCheck(db, problems, progress);
    const QString engineText = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    sqlite3_close_v2(db);
    if (rc != SQLITE_OK) {
        if (meansDamage(rc, engineText))
            throw DamagedCopy(integrityDamage({engineText}), engineText);
        throw DataError(engineText, rc);
    }
    if (problems != QStringList{QStringLiteral("ok")})
        throw DamagedCopy(integrityDamage(problems), problems.join(QStringLiteral("; ")));
}

// The copy is written under a temporary name beside its final name and put
// in place only once complete and on disk, so that a crash never leaves a
// partial file under a backup's name. `bytes` copies the file as it is. The
// copy is no more readable than the data file of `access`; with `check` it
// is put in place only when it is whole.
void backupInto(const QString& dataFile, const QString& dest, bool bytes, const FileAccess& access,
                const CheckProgress* check = nullptr)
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
        if (!limitFileAccess(temp, access, &why))
            throw DataError(QStringLiteral("Cannot set who may read %1: %2").arg(temp, why));
        if (check)
            checkCopy(temp, *check);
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
    // A data file that is a link has its staged copy beside the file it names.
    if (stagedRestore) {
        const QString linked = linkedFile(resolveFile(gsAppPath, QStringLiteral("VIDUR.mdb")));
        if (!linked.isEmpty())
            QFile::remove(restoreStagingFile(linked));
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

QString integrityDamage(const QStringList& problems)
{
    for (const QString& problem : problems)
        if (problem.contains(QLatin1String("index"), Qt::CaseInsensitive))
            return QStringLiteral("an index of its tables does not match its table.");
    return QStringLiteral("some of its pages cannot be read.");
}

bool doBackup(const QString& tag, bool silent, QString* created, QString* failure, BackupCopy copy,
              QString* damage)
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
    // File > Backup keeps only a copy File > Restore would take: checked
    // whole, its progress shown.
    std::unique_ptr<QProgressDialog> shown;
    CheckProgress progress;
    if (!silent) {
        shown = checkProgressWindow();
        progress = [bar = shown.get()](qint64 done, qint64 total) {
            bar->setLabelText(QStringLiteral("Checking the backup copy..."));
            bar->setMaximum(int(std::min<qint64>(total, INT_MAX)));
            bar->setValue(int(std::min<qint64>(done, INT_MAX)));
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        };
    }
    try {
        FileAccess access;
        QString why;
        if (!readFileAccess(dataFile, &access, &why))
            throw FileCopyError(QStringLiteral("Cannot read who may use %1: %2").arg(dataFile, why), osErrorOfText(why));
        try {
            backupInto(dataFile, dest, false, access, shown ? &progress : nullptr);
        } catch (const DataError& err) {
            if (copy != BackupCopy::SnapshotOrBytes || !meansDamage(err.code(), err.detail()))
                throw;
            logFailure(QStringLiteral("SQLite cannot read the data file whole; ") + name
                           + QStringLiteral(" keeps its bytes as they are."),
                       err.detail());
            backupInto(dataFile, dest, true, access);
        }
    } catch (const DamagedCopy& err) {
        shown.reset();
        logFailure(QStringLiteral("The data file is damaged: ") + err.damage + QStringLiteral(" The backup ") + name
                       + QStringLiteral(" was not kept."),
                   err.detail);
        if (damage) {
            *damage = err.damage;
        } else {
            msgBox(QStringLiteral("The data file is damaged: ") + err.damage + kCr + kCr
                       + QStringLiteral("The backup was not kept."),
                   vbExclamation | vbOKOnly, QStringLiteral("Zestrel Backup"));
        }
        return false;
    } catch (const FileCopyError& err) {
        words = fileFailureInWords(context, err.osError, QString::fromUtf8(err.what()));
    } catch (const std::exception& err) {
        words = failureInWords(context, err);
    }
    shown.reset();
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
    int rc = SQLITE_OK;
    sqlite3* db = openReadOnly(file, rc);
    QStringList problems;
    QString version;
    bool stamped = false;
    if (rc == SQLITE_OK) {
        rc = integrityCheck(db, problems);
        sqlite3_stmt* st = nullptr;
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
