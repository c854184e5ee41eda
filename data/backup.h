#pragma once
// Dated backup copies of the data file in the program folder:
// ZLBACKUP-yyyymmdd-<tag><n>[-<revision>].MDB.

#include <QDate>
#include <QString>
#include <QStringList>

// The backup name for a tag and counter on a date; tag "A" carries the
// running program's revision.
QString backupFileName(const QString& tag, int counter, const QDate& date = QDate::currentDate());

// How a backup copies the data file.
enum class BackupCopy {
    Snapshot,          // a consistent snapshot through SQLite's online backup
    SnapshotOrBytes,   // the same, or the file's bytes as they are when SQLite
                       // finds it damaged, so that nothing of it is lost
};

// Makes one backup of the data file under the next free name for the tag
// (B user, A before the units rebuild, R before a restore). Asks first and
// reports the result unless silent; a missing data file shows error 202
// either way. The copy is written only to a name that did not exist, and is
// no more readable than the data file. Unless silent, the copy is checked
// whole (its progress shown) and kept only when whole: otherwise the data
// file is damaged, the log says so, and `damage` receives why, worded to
// follow "The data file is damaged: " (without `damage` a box says it).
// Returns true when the copy was written; `created` receives its full path.
// A failure is logged with the engine's text; `failure` receives what it
// means in words.
bool doBackup(const QString& tag, bool silent, QString* created = nullptr, QString* failure = nullptr,
              BackupCopy copy = BackupCopy::Snapshot, QString* damage = nullptr);

// The damage SQLite's integrity check found, worded to follow "The data file
// is damaged: ": an index that does not match its table, or pages.
QString integrityDamage(const QStringList& problems);

// The copy of the data file a restore puts in place, beside it.
inline constexpr char kRestoreSuffix[] = ".restoring";
// The staged copy for the data file `dataFile` (the file a link names).
inline QString restoreStagingFile(const QString& dataFile)
{
    return dataFile + QLatin1String(kRestoreSuffix);
}

// Removes what a backup or a restore cut short left in the program folder:
// partial backups under their temporary names and a staged restore copy.
// Only the copy of the program holding the folder's lock may call it.
void removeBackupLeftovers();

// Whether `file` can stand in for the data file: it opens as a data file,
// passes SQLite's integrity check and carries a version stamp, which goes to
// `stamp`. Otherwise `why` says what is wrong, and `detail` what SQLite
// found. The file is not changed.
bool checkDataFileCopy(const QString& file, QString* stamp, QString* why, QString* detail = nullptr);
