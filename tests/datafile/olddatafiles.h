#pragma once
// Data files in the shape of older releases, made from a fresh data file by
// taking back what each upgrade adds, and a description of a data file's
// schema to compare an upgraded file with a fresh one.

#include <QString>

class Connection;

// Each builds on the next newer shape: 2.5 <- 2.0 <- 1.3 <- unstamped.
void makeVersion25File(Connection& c);   // stamped "2.5 build 49"
void makeVersion20File(Connection& c);   // stamped "2.0 build 37"
void makeVersion13File(Connection& c);   // stamped "1.3 build 203"
void makeUnstampedFile(Connection& c);   // no ZLInfo

// Every table, column (type, collation, null rule, default, key, counter),
// index and view, one line each, sorted.
QString describeSchema(Connection& c);
// The same for a data file created fresh at `path`.
QString describeFreshSchema(const QString& path);
