#pragma once
// The standard ingredients and recipes the program's own data file ships with,
// so that a cook can start at once. Fresh files for tests and repairs stay
// without them (createFreshDataFile).

struct sqlite3;

// Inserts the standard ingredients (ids 1..), the standard recipes (ids 1..)
// and their ingredient lines, all below 100000, in one transaction (a
// savepoint, so it also nests in the caller's). Stored recipe nutrition is left
// at 0: run updateStandardCatalogueNutrition afterwards. Throws
// std::runtime_error on failure and leaves the file as it was.
void insertStandardCatalogue(sqlite3* db);

// Recomputes the stored per-serving nutrition of every standard recipe with
// updateRecipeNutrition, sub-recipes before the recipes that use them. Works on
// the data environment VederID's data file; failures are thrown as DataError.
void updateStandardCatalogueNutrition();

