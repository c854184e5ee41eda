/*
 * Defines the program-wide variables that globals.h declares, starting empty, False or 0, with the
 * version text built from the version constants and a reset that returns the preference variables
 * to those values.
 */
#include "data/globals.h"

QString gsAppPath;
QString gsHelpFile;
QString gsChefName, gsChefCompany, gsChefAddress1, gsChefAddress2, gsChefAddress3, gsChefPhone,
    gsChefEmail, gsChefWebAddress;
bool gbMenuNutritionSummary = false, gbMenuNutritionExchange = false,
     gbMenuNutritionDietPoints = false;
QString gsChefInfoStyle, gsChefInfoFont, gsChefInfoSize;
bool gbShoppingShowRecipe = false, gbShowLowRecipes = false;
int glMsgAnswer = 0;

QString versionStamp()
{
    return QStringLiteral("%1.%2 build %3").arg(kVersionMajor).arg(kVersionMinor).arg(kVersionRevision);
}

void resetPreferenceVariables()
{
    // Only the chef details, chef info style texts and the menu and shopping flags are reset;
    // gsAppPath, gsHelpFile and glMsgAnswer keep their values.
    for (QString* s : {&gsChefName, &gsChefCompany, &gsChefAddress1, &gsChefAddress2,
                       &gsChefAddress3, &gsChefPhone, &gsChefEmail, &gsChefWebAddress,
                       &gsChefInfoStyle, &gsChefInfoFont, &gsChefInfoSize})
        s->clear();
    for (bool* b : {&gbMenuNutritionSummary, &gbMenuNutritionExchange, &gbMenuNutritionDietPoints,
                    &gbShoppingShowRecipe, &gbShowLowRecipes})
        *b = false;
}
