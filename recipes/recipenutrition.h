#pragma once
// Nutrition per serving of the lines that stand in the recipe editor's grid,
// before anything is saved. Follows the rules of the batch recalculation,
// with the editor's own differences (unit "medium" for a line without unit,
// amount 0 counted as 1, piece and cup weights of 0 falling back to the
// medium weight).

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
