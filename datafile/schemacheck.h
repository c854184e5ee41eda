#pragma once
// The look at start-up for a data file that lost part of its tables: every
// table and column the program creates in a new data file must be there.

#include <QStringList>

class Connection;

// What the data file lacks of the program's own tables, in the order the
// program creates them: "Table" for a missing table, "Table.Column" for a
// missing column of a table that is there. Empty when nothing is missing.
// Names compare without regard to case, as SQLite's do. Throws DataError
// when the file cannot be read.
QStringList missingSchemaParts(Connection& connection);

// Opens `memory` as a new data file in memory with the program's own schema
// and nothing else. Throws DataError when the schema cannot be made.
void openProgramSchema(Connection& memory);
