#pragma once
// Nutrition per serving of the recipe the editor has open, from the lines it
// shows, before anything is saved. Each line is counted by the same rule as
// the recalculation of saved lines (data/nutrition.h); the editor differs
// only in what it counts: its own lines, unit "medium" for a line without
// unit, and its servings, 0 showing 0. A stored value that cannot be read (a
// Sodium stored as "900mg") is never counted as a number: the nutrients it
// would enter have no value, and the result says which item and nutrient.

#include "data/nutrition.h"
#include "recipes/recipeline.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>
#include <array>
#include <optional>

// The nutrient columns in the order the editor shows and stores them, with
// the decimals each per-serving value is rounded to.
struct NutrientField {
    const char* column;
    const char* field;
    int decimals;
};
const QVector<NutrientField>& nutrientFields();

// The table an UnreadValue names for a line whose id names no row on file.
inline constexpr char kGoneTable[] = "(gone)";

// Per-serving values in nutrientFields() order; none where a term of the sum
// could not be read.
struct RecipeNutrition {
    std::array<std::optional<double>, kNutrientCount> perServing{};
    // Each value that could not be read, naming the ingredient or sub-recipe
    // and the column ("bacon slice: Sodium").
    QStringList unreadable;
    // Each number that cannot be counted by: servings blank or below 1
    // ("Marinara Sauce: Servings (0)").
    QStringList uncounted;
    // Each line that names what is no longer on file
    // ("Line 1: ingredient 12", its UnreadValue's table kGoneTable).
    QStringList gone;
    // Each figure not finite or too long for its box ("Soup: Sodium (too
    // large for its box)").
    QStringList tooLarge;
    // Each line stored with the unit RECIPE and no recipe ("Line 3").
    QStringList noRecipe;
    // The calculation itself failed: no nutrient has a value.
    bool failed = false;

    // The texts the boxes show: the plain number, empty where none.
    QStringList texts() const;
    bool operator==(const RecipeNutrition&) const = default;
};

// The values the calculation could not read or count by, up to five of each,
// then how many more, in sentences; empty when it read them all.
QString unreadableValuesText(const RecipeNutrition& nutrition);
// Those sentences and what the editor does with the nutrients they enter:
// the note beside the nutrient boxes. `shownEmpty`: the boxes show the
// calculation (empty where it has no value), not the values on file.
QString unreadableNote(const RecipeNutrition& nutrition, bool shownEmpty = true);

// The nutrition of the rows (blank ones count nothing) for the servings;
// servings 0 gives 0 for every nutrient. Throws DataError.
RecipeNutrition recipeNutrition(const QList<RecipeLine>& rows, int servings);
// No nutrient counted, for `why` (the recipe's own servings as stored).
RecipeNutrition nothingCounted(const UnreadValue& why);
