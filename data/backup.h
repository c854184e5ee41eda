#pragma once
// Dated backup copies of the data file in the program folder:
// ZLBACKUP-yyyymmdd-<tag><n>[-<revision>].MDB.

#include <QDate>
#include <QString>

// The backup name for a tag and counter on a date; tag "A" carries the
// running program's revision.
QString backupFileName(const QString& tag, int counter, const QDate& date = QDate::currentDate());

// Makes one backup of the data file under the next free name for the tag
// (B user, A before the units rebuild, R before a restore). Asks first and
// reports the result unless silent; a missing data file shows error 202
// either way. The copy is a consistent snapshot taken through SQLite's
// online backup, written only to a name that did not exist. Returns true
// when the copy was written; `created` receives its full path.
bool doBackup(const QString& tag, bool silent, QString* created = nullptr);
