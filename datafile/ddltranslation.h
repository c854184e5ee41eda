#pragma once
// The data-definition statements of the old data-file engine, carried out on
// SQLite. The upgrades keep their statements in the old engine's words; this
// turns them into what SQLite can do:
//   - Counter columns become INTEGER PRIMARY KEY AUTOINCREMENT, Memo and Text
//     without a size long text, yesno an integer holding -1 or 0;
//   - ADD COLUMN puts the column where this release's layout has it, and
//     ALTER COLUMN, DROP CONSTRAINT, added key columns and NOT NULL columns
//     added to a filled table rebuild the table, keeping its other columns,
//     rows, indexes and counter;
//   - CREATE TABLE / INDEX, DROP TABLE and DROP INDEX run as they are.
// Failures are thrown as DataError, in SQLite's wording where SQLite has one.

#include <QString>
#include <QStringList>

class Connection;

// Runs one statement of the old engine (a trailing ";" is allowed).
void runOldDdl(Connection& conn, const QString& statement);

// Whether the data file holds what the statement makes, whoever made it: an
// added column (in any form), or a key the table already has on other
// columns; an altered column of the new type; a created table or index; a
// dropped table, index or key gone. False for any other statement.
bool oldDdlInEffect(Connection& conn, const QString& statement);

// A stored query of the old engine as a view. Parameters have no place in a
// view: the caller filters the view's rows instead.
void createStoredQuery(Connection& conn, const QString& name, const QString& selectSql);

// Column names of a table (or view) as the data file holds them, in order.
QStringList tableColumns(Connection& conn, const QString& table);
bool hasColumn(Connection& conn, const QString& table, const QString& column);
