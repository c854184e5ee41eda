// Stand-ins until the shared backup and nutrition land; the real definitions
// replace these.
#include "datafile/sharedpending.h"
#include "data/recordset.h"

__attribute__((weak)) bool doBackup(const QString&, bool, QString*)
{
    return true; // DEBUGHACK
}

__attribute__((weak)) void updateRecipeNutrition(qint32)
{
    throw DataError(QStringLiteral("Recipe nutrition is not part of this build yet."));
}
