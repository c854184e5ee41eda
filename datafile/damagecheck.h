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
    // SQLite's own text and result code when it could not read the file.
    QString engineText;
    int engineCode = 0;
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

// The damage wording of a file SQLite cannot read some pages of.
QString pagesDamage();

// How much of the file the page check reads.
enum class PageCheck {
    Pages,   // SQLite's quick check: every page of every table and index
    Whole,   // its integrity check: the pages, and every index against its table
};

// The largest data file start-up checks whole: the check takes about 0.02 s
// a megabyte, far more than the quick check, and a chef's file is a few
// megabytes.
inline constexpr qint64 kWholeCheckMostBytes = 64LL * 1024 * 1024;

// Reads every page of the data file at `path` through SQLite's quick check
// (its tables, indexes and free pages, without comparing the indexes with
// their tables), or with `Whole` its integrity check, which also finds an
// index that does not match its table. A page that cannot be read, or an
// index that does not match, is damage; a file that cannot be read at all
// for another reason is `unreadable`. `path` must not be open elsewhere for
// writing.
DataFileLook checkDataFilePages(const QString& path, PageCheck check = PageCheck::Pages);

// The columns an older release's upgrade may have failed to add, which the
// program never reads or writes ("Table.Column"): a file without them is
// whole, and their absence is only logged.
bool unusedSchemaPart(const QString& part);

// The log lines that name the damage `look` found, SQLite's text included.
QStringList damageLogLines(const DataFileLook& look);

// After the upgrade steps have run on an older file: a table or column of
// this release that the file still lacks is damage too, logged and worded
// as lookAtDataFile words it. Empty when nothing is missing; a missing part
// the program does not use is logged only.
QString damageAfterUpgrade(Connection& conn);

// What a copy of a data file carrying `stamp` lacks, as start-up would find
// it ("Table", "Table.Column"): for this release's stamp (or another build
// of it) every table and column of this release; for an older release's,
// those that release had (what the upgrade steps from it add is not looked
// for). Parts the program does not use are left out. Throws DataError when
// the file cannot be read.
QStringList missingForRelease(Connection& conn, const QString& stamp);
