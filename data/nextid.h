#pragma once
// The id a new recipe or ingredient takes, by one rule for every save, copy
// and import: above every id in use, and above the standard range, so that
// the record is a user's (exported, deletable) from the start.

#include <QtGlobal>

class Connection;

enum class IdTable { Recipes, Ingredients };

// The next id after `highest` (0 when the table is empty).
qint64 nextUserId(qint64 highest);

// The next id of the table as it is now.
qint64 nextFreeId(Connection& conn, IdTable table);
