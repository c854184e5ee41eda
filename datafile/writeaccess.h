#pragma once
// Whether the program may write its data file, judged before start-up writes
// anything into it.

#include <QString>

#include <functional>

// What opening the file at `path` for writing tells: true when it may be
// written, or when it cannot be read either (that is named elsewhere);
// false when it can be read but not written, as SQLite would find when it
// quietly opens such a file for reading alone (its permissions, another
// owner, a read-only disk). `why`, when given, receives the system's text.
bool mayWriteDataFile(const QString& path, QString* why = nullptr);

// Stands in for the check: the super-user may write a read-only file, so a
// test cannot make one this way. An empty function puts the real check back.
void setWriteAccessCheck(std::function<bool(const QString& path, QString* why)> check);
