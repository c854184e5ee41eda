#pragma once
// The tables of the data file and the standard data a new data file ships with.

#include <QString>
#include <span>

struct sqlite3;

// Every table, index and stored query. Throws std::runtime_error on failure.
void createSchema(sqlite3* db);

// Units, categories, storage types, nutrient names, store sections, states,
// the report catalogue, the settings rows and the standard keywords.
// Throws std::runtime_error on failure.
void insertStandardData(sqlite3* db);

// A new data file at `path` holding the schema and the standard data, written in
// one transaction to path + ".tmp" and then renamed. Refuses an existing file;
// on failure throws std::runtime_error and leaves no file behind.
void createFreshDataFile(const QString& path);

// One of the standard measuring units (Cups: cups per unit for "v", grams per
// unit for "w"; the empty type for "RECIPE").
struct StandardUnit {
    int id;
    const char* name;
    const char* type;
    double cups;
};
std::span<const StandardUnit> standardUnits();   // the 62 rows, in id order

// The preference rows of ZLInfo with the values the upgrades insert, in the
// order the upgrades add them (the version 2.0 rows first, then the 2.5 rows).
struct PreferenceRow {
    const char* name;
    const char* value;
};
std::span<const PreferenceRow> standardPreferences();
