#pragma once
// Shared pieces that other branches are building (data/backup.h and
// data/nutrition.h). This header goes once they are merged.

#include <QString>

bool doBackup(const QString& tag, bool silent, QString* created);
void updateRecipeNutrition(qint32 recipeId);
