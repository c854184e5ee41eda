#pragma once
// Recipe nutrition: the rules that turn ingredient lines into per-serving
// values, and the one recomputation of a recipe's stored nutrition, which the
// single recipe and the batches of data/nutritionbatch.h share. The recipe
// editor counts the lines on its screen with the same rules, so that the same
// saved lines store the same values whichever of them ran last.

#include <QString>
#include <QVariant>
#include <array>

class Connection;
struct sqlite3_stmt;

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
// Grams of one unit of the line's ingredient, by the unit rules. A piece or
// cup weight of 0 or Null falls back to the medium weight Whole1GMet.
double gramsPerUnit(const NutritionLine& line);
// Adds an ordinary ingredient line to the totals (sub-recipe lines and lines
// without an ingredient or serving size add nothing). An amount of 0 or Null
// counts as one unit; any other Null value counts as 0.
void addIngredientLine(NutrientTotals& totals, const NutritionLine& line);
// Adds `batches` batches of a sub-recipe stored per serving (0 counts as 1).
void addSubRecipe(NutrientTotals& totals, const NutrientTotals& perServing, double servings,
                  double batches);
// Per-serving value of each nutrient, rounded half to even to its decimals.
NutrientTotals perServing(const NutrientTotals& totals, int servings);

// What the recipes that use a recipe read of it: its Servings and its 14
// stored per-serving values, Null counting as 0. `found` is false when the
// recipe has no row.
struct StoredNutrition {
    bool found = false;
    double servings = 0;
    NutrientTotals perServing{};
    bool operator==(const StoredNutrition&) const = default;
};

// The recomputation of stored nutrition, its statements prepared on first
// use and kept for every recipe one piece of work recomputes.
class NutritionStatements {
public:
    explicit NutritionStatements(Connection& conn);
    ~NutritionStatements();
    NutritionStatements(const NutritionStatements&) = delete;
    NutritionStatements& operator=(const NutritionStatements&) = delete;

    // Recomputes the stored per-serving nutrition of one recipe from its
    // saved lines and the stored values of its sub-recipes, and writes the 14
    // columns (nothing else). `servings` is the recipe's own Servings as the
    // caller read it. Nothing is written when the recipe does not exist or
    // servings is below 1. Database failures are thrown as DataError.
    void recompute(qint32 recipeId, int servings);
    // What the recipes that use `recipeId` read of it.
    StoredNutrition stored(qint32 recipeId);

private:
    void prepare(sqlite3_stmt*& st, const QString& sql);
    void prepareLines();
    void finish(sqlite3_stmt* st, int rc);

    Connection& m_conn;
    sqlite3_stmt* m_lines = nullptr;
    sqlite3_stmt* m_stored = nullptr;
    sqlite3_stmt* m_update = nullptr;
};

// Recomputes one recipe's stored nutrition (NutritionStatements::recompute).
void updateRecipeNutrition(qint32 recipeId, int servings);
// The same, reading the recipe's Servings itself.
void updateRecipeNutrition(qint32 recipeId);
