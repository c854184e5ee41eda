#pragma once
// Numbers the data file gives a meaning: the id ranges of standard and user
// rows, and standard rows the program looks for by id.

#include <QtGlobal>

// Recipes and ingredients of the standard catalogue have ids at or below
// this; they cannot be deleted or overwritten.
constexpr qint64 kLastStandardId = 100000;
// The first id of a recipe or ingredient the user adds.
constexpr qint64 kFirstUserId = 100001;

// The unit "RECIPE": a line with it uses another recipe, counted in batches.
constexpr int kRecipeUnitId = 57;
constexpr char kRecipeUnitName[] = "RECIPE";
// A line with the unit RECIPE whose sub-recipe id is 0 (or none) names no
// recipe: no save writes one, and nothing it could count stands behind it.
constexpr bool namesNoRecipe(qint64 unitId, qint64 subRecipeId)
{
    return unitId == kRecipeUnitId && subRecipeId <= 0;
}
// The store section "Other", where an ingredient without a section is bought.
constexpr int kDefaultStoreSection = 23;
