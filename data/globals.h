#pragma once
// Program-wide variables: the program folder and the preferences loaded at start.

#include <QString>

extern QString gsAppPath;
extern QString gsHelpFile;

extern QString gsChefName, gsChefCompany, gsChefAddress1, gsChefAddress2, gsChefAddress3,
    gsChefPhone, gsChefEmail, gsChefWebAddress;
extern bool gbMenuNutritionSummary, gbMenuNutritionExchange, gbMenuNutritionDietPoints;
extern QString gsChefInfoStyle, gsChefInfoFont, gsChefInfoSize;
extern bool gbShoppingShowRecipe, gbShowLowRecipes;
extern int glMsgAnswer;

// Version of this release: major, minor, revision and the data-file stamp.
constexpr int kVersionMajor = 2;
constexpr int kVersionMinor = 6;
constexpr int kVersionRevision = 50;
QString versionStamp();   // "2.6 build 50"

// Resets every preference variable to its empty/False value.
void resetPreferenceVariables();
