#pragma once
// Recipe nutrition: the rules that turn ingredient lines into per-serving
// values, and the recomputation of one recipe's stored nutrition. The batches
// that recompute many recipes are in data/nutritionbatch.h.

#include <QString>
#include <QVariant>
#include <array>

// The 14 nutrient columns, in the order they are written, with the decimals
// of the stored per-serving value.
struct NutrientColumn {
    const char* name;
    int decimals;
};
constexpr int kNutrientCount = 14;
extern const std::array<NutrientColumn, kNutrientCount> kNutrients;

using NutrientTotals = std::array<double, kNutrientCount>;

// One ingredient line as the nutrition rules read it. Null values are kept as
// invalid/null QVariants so the rules can tell Null from 0.
struct NutritionLine {
    QVariant unit;          // Units.UnitName; "RECIPE" marks a sub-recipe line
    QVariant ingredient;    // Ingredients.Name; null when the line has no ingredient row
    QVariant amount;
    QVariant unitQuantity;
    QVariant cup1, small, whole1GMet, large;
    QVariant cups;          // grams per unit (weight units) or cups per unit
    QVariant unitType;      // "w" for weight units
    std::array<QVariant, kNutrientCount> nutrients;
};

// A stored number as the rules count it: Null is 0.
double nutritionNumber(const QVariant& v);
// A sub-recipe line: its unit is exactly "RECIPE".
bool isSubRecipeLine(const NutritionLine& line);
// Grams of one unit of the line's ingredient, by the unit rules.
double gramsPerUnit(const NutritionLine& line);
// Adds an ordinary ingredient line to the totals (sub-recipe lines and lines
// without an ingredient or serving size add nothing). A Null value counts as 0.
void addIngredientLine(NutrientTotals& totals, const NutritionLine& line);
// Adds `batches` batches of a sub-recipe stored per serving (0 counts as 1).
void addSubRecipe(NutrientTotals& totals, const NutrientTotals& perServing, double servings,
                  double batches);
// Per-serving value of each nutrient, rounded half to even to its decimals.
NutrientTotals perServing(const NutrientTotals& totals, int servings);

// Recomputes the stored per-serving nutrition of one recipe from its saved
// lines and the stored values of its sub-recipes, and writes the 14 columns
// (nothing else) in one row update. `servings` is the recipe's own Servings as
// the caller read it. Nothing is written when the recipe does not exist or
// servings is below 1. Database failures are thrown as DataError.
void updateRecipeNutrition(qint32 recipeId, int servings);
// The same, reading the recipe's Servings itself.
void updateRecipeNutrition(qint32 recipeId);
