#pragma once
// Nutrition per serving of the lines that stand in the recipe editor's grid,
// before anything is saved. Each line is counted by the same rule as the
// recalculation of saved lines (data/nutrition.h); the editor differs only in
// what it counts: the grid's rows, unit "medium" for a line without unit, and
// the servings on screen, 0 showing 0.

#include <QString>
#include <QStringList>
#include <QVector>

// One grid row as the calculation reads it: the visible Amount, Units and
// Ingredient cells and the hidden ingredient, sub-recipe and unit ids.
struct GridNutritionLine {
    QString amount, unit, ingredient;
    QString ingredientId, subRecipeId, unitId;
};

// The nutrient columns in the order the editor shows and stores them, with
// the decimals each per-serving value is rounded to.
struct NutrientField {
    const char* column;
    const char* field;
    int decimals;
};
const QVector<NutrientField>& nutrientFields();

// The 14 per-serving texts, in nutrientFields() order. Servings 0 gives 0
// for every nutrient.
QStringList recipeNutritionTexts(const QVector<GridNutritionLine>& lines, int servings);
