#include "data/nextid.h"

#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/storednumber.h"

#include <algorithm>

qint64 nextUserId(qint64 highest)
{
    return std::max(highest + 1, kFirstUserId);
}

qint64 nextFreeId(Connection& conn, IdTable table)
{
    // Both ids are the tables' integer keys: MAX sees numbers only.
    const QString sql = table == IdTable::Recipes ? QStringLiteral("SELECT max(RecipeID) FROM Recipes")
                                                  : QStringLiteral("SELECT max(IngredientID) FROM Ingredients");
    const StoredNumber highest = StoredNumber::whole(conn.scalar(sql));
    // Blank: the table is empty.
    return nextUserId(highest.isBlank() ? 0 : highest.requiredWhole(QStringLiteral("the highest id")));
}
