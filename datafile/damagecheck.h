#pragma once
// The look at the data file at start-up, before anything is written into it:
// a damaged file must reach the restore window as it is.

#include <QString>
#include <QStringList>

class Connection;

struct DataFileLook {
    // Why the file is damaged, worded to follow "The data file is damaged: ";
    // empty when it is whole.
    QString damage;
    // The tables and columns a file of this release lacks ("Table",
    // "Table.Column"); the damage then names the first.
    QStringList missing;
    // SQLite's own text when it could not read the file.
    QString engineText;
    // The file could not be read for a reason that is not damage (it is in
    // use, or may not be opened); engineText says which.
    bool unreadable = false;
    // ZLInfo is there; a file without it that is not damaged is older than
    // the version stamps.
    bool settingsTable = false;
};

// Opens the data file through `conn` and reads its schema, which rolls back
// a journal a killed write left; only then judges the file: empty, not
// SQLite's header, shorter than the page count its header records, refused
// by SQLite as corrupt or not a database, without ZLInfo while holding what
// later releases added, or, stamped with this release, without a table or
// column of it. Reads the header, the schema and the stamp only, so that the
// time it takes does not grow with the data. Leaves `conn` closed.
DataFileLook lookAtDataFile(Connection& conn);

// The log lines that name the damage `look` found, SQLite's text included.
QStringList damageLogLines(const DataFileLook& look);

// After the upgrade steps have run on an older file: a table or column of
// this release that the file still lacks is damage too, logged and worded
// as lookAtDataFile words it. Empty when nothing is missing.
QString damageAfterUpgrade(Connection& conn);
