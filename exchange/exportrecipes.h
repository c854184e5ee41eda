#pragma once
// Recipe export: the selected recipes, the sub-recipes they use and the user
// ingredients they need, written to one export file with its digest.

#include "data/recipegraph.h"

#include <QList>
#include <QString>

// Exports the recipes of `ids` (sub-recipes are appended to it). Asks for the
// file through the recipe list's dialog. Returns False on every path.
bool doExportRecipes(QList<qint64>& ids);

// The ids as the text of an SQL "in (...)" list: numbers joined by ",".
QString joinIds(const QList<qint64>& ids);
// The user ingredients the lines of the recipes use, each once: the ones the
// file carries (standard ones travel as ids).
QString userIngredientsSql(const QList<qint64>& ids);
// Appends each recipe that a line of the given recipes uses as a sub-recipe,
// at every depth, each once; returns which recipe uses which.
SubRecipeGraph addIngredientRecipes(QList<qint64>& ids);
// Appends to `file` the IngrList element of the user ingredients the recipes
// use (nothing when there is none), in the file's code page; returns the
// IngredientIDs written.
QList<qint64> buildIngredientList(const QList<qint64>& ids, QByteArray& file);
// Appends to `file` the RecipeList element of the recipes with their lines
// (nothing when none of the ids names a recipe), with the progress window.
void buildRecipeList(const QList<qint64>& ids, QByteArray& file);
