#include "datafile/recipenutrientcolumns.h"

#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/upgradeframe.h"

void doAlterRecipeNutrColumns()
{
    for (const char* column : {"carbo", "totalfat", "satfat", "sugars", "protein", "alcohol", "fiber"}) {
        try {
            runOldDdl(VederID().deVidur(),
                      QStringLiteral("alter table recipes alter column %1 double NULL").arg(QLatin1String(column)));
        } catch (...) {
            logQuietly(QStringLiteral("Recipe Modification"), QStringLiteral("Could not modify recipe database."));
        }
    }
}
