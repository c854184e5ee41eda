/*
 * Widens seven nutrient columns of Recipes, one old-engine ALTER COLUMN statement each, run
 * through the DDL translation. The same statement text is both run and checked with
 * oldDdlInEffect, so the change and the test for it name the same target type.
 */
#include "datafile/recipenutrientcolumns.h"

#include "data/errors.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/upgradeframe.h"

namespace {

const char* const kColumns[] = {"carbo", "totalfat", "satfat", "sugars", "protein", "alcohol", "fiber"};

QString alterStatement(const char* column)
{
    return QStringLiteral("alter table recipes alter column %1 double NULL").arg(QLatin1String(column));
}

} // namespace

bool recipeNutrColumnsWidened()
{
    Connection& conn = VederID().deVidur();
    for (const char* column : kColumns)
        if (!oldDdlInEffect(conn, alterStatement(column)))
            return false;
    return true;
}

void doAlterRecipeNutrColumns()
{
    Connection& conn = VederID().deVidur();
    QStringList narrow;
    for (const char* column : kColumns) {
        const QString sql = alterStatement(column);
        try {
            runOldDdl(conn, sql);
        } catch (...) {
            logQuietly(QStringLiteral("Recipe Modification"), QStringLiteral("Could not modify recipe database."));
            // A failed statement counts against the column only when the column is still not of
            // the new type afterwards, so a column already widened passes.
            if (!oldDdlInEffect(conn, sql))
                narrow << QLatin1String(column);
        }
    }
    if (!narrow.isEmpty())
        throw DataError(QStringLiteral("Recipe columns not changed: %1").arg(narrow.join(QStringLiteral(", "))));
}
