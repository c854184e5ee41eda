#pragma once
// The searches' LIKE: ignores letter case for every letter, with "%", "_" and ESCAPE.

struct sqlite3;

// Registers like(pattern, value) and like(pattern, value, escape) on `db`,
// in place of SQLite's own.
void registerCaseFoldingLike(sqlite3* db);
