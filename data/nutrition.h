#pragma once
// Recipe nutrition: the rules that turn ingredient lines into per-serving
// values, and the one recomputation of a recipe's stored nutrition, which the
// single recipe and the batches of data/nutritionbatch.h share. The recipe
// editor counts the lines on its screen with the same rules, so that the same
// saved lines store the same values whichever of them ran last.
//
// Every stored number is read through StoredNumber. A sum with a term that
// cannot be read (an amount, a weight, a nutrient or a sub-recipe's value
// stored as text) cannot be read either: it is never counted as 0 or as one
// unit, and the recomputation leaves that nutrient as stored. A line counts
// the one amount lineAmount reads (data/amounts.h); a line whose amount does
// not read, or whose ingredient, sub-recipe or unit id (not 0) names no row
// on file, is not counted at all, and the recipe keeps what it stores.

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

class Connection;
class StoredNumber;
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
// Per-serving values; nothing where the sum could not be read.
using NutrientValues = std::array<std::optional<double>, kNutrientCount>;

// A stored value a sum could not read, named as the cook knows it.
// A column in the words the windows use: "TotalFat" is "Total Fat".
QString columnWords(const QString& column);

struct UnreadValue {
    // Why it is not counted.
    enum class Kind {
        NotANumber,    // a value on file that is not a number
        NoServings,    // a recipe's Servings, blank or below 1 (held: what it is)
        Gone,          // an id (held) that names no row on file
        NotAnAmount,   // a line's amount that does not read (held: as stored)
        TooLarge,      // a per-serving figure that is not finite or longer than its box
        NoRecipe,      // a line with the unit RECIPE whose sub-recipe id is 0 or empty
    };
    QString table;    // Ingredients, Recipes, RecipeIngredients or Units
    QString name;     // "Salt", "Lemon Herb Chicken Breasts, line of Salt"
    QString column;   // "Sodium", "Amount"
    // What the value holds, where the words show it ("0" for Servings, "12"
    // for a gone id, "\"a handful\"" for an amount); empty otherwise.
    QString held = {};
    Kind kind = Kind::NotANumber;
    // "Salt: Sodium", "Salt: Total Fat": the column in the words the windows
    // use; "Marinara Sauce: Servings (0)"; "Spaghetti Marinara: sub-recipe 12
    // (no longer in the data file)"; "Spaghetti Marinara, line of Salt:
    // Amount 100000 (not an amount from 0 to 99,999)"; "Spaghetti Marinara:
    // Sodium (too large for its box)"; "Spaghetti Marinara: a RECIPE line
    // (names no recipe)".
    QString text() const;
    // Named among the values that could not be read or counted, rather than
    // among the servings that count nothing (every kind but NoServings).
    bool notANumber() const { return kind != Kind::NoServings; }
    bool operator==(const UnreadValue&) const = default;
};

// The recipe editor's nutrient boxes hold eight characters.
constexpr int kFigureBoxLength = 8;
// Whether a per-serving figure is finite and, rounded to `decimals` and
// written plain (no grouping, no trailing zeros), fits kFigureBoxLength: a
// figure that does not is never stored, nor counted where it is read.
bool fitsFigureBox(double value, int decimals);

// Why a recipe's stored Servings gives nothing to count per serving by: it is
// not a whole number, or it is blank or below 1. Nothing when it counts.
// `title` names the recipe.
std::optional<UnreadValue> servingsProblem(const QVariant& servings, const QString& title);

// Running sums of the 14 nutrients, with what each could not read.
struct NutrientSums {
    NutrientTotals totals{};
    // Empty for a sum that could be read; otherwise every value that made it
    // unreadable, once each.
    std::array<QList<UnreadValue>, kNutrientCount> unread;
    // The sums whose per-serving figure, at the last perServing(), was not
    // finite or too long for its box (kind TooLarge, no name): not stored.
    mutable std::array<std::optional<UnreadValue>, kNutrientCount> unfit;

    bool isReadable(int n) const { return unread[n].isEmpty() && !unfit[n]; }
    bool allReadable() const;
    void markUnread(int n, const UnreadValue& why);
    void markAllUnread(const UnreadValue& why);
    // Why each sum has no figure: unread and unfit together.
    std::array<QList<UnreadValue>, kNutrientCount> whyUnread() const;
    // Every value that could not be read, once each, in the order met.
    QList<UnreadValue> unreadValues() const;
};

// One ingredient line as the nutrition rules read it. Values are kept as
// stored (Null as a null QVariant, text as text) so the rules can tell a
// number, Null and a value that cannot be read apart.
struct NutritionLine {
    QVariant unit;          // Units.UnitName; "RECIPE" marks a sub-recipe line
    QVariant ingredient;    // Ingredients.Name; null when the line has no ingredient row
    QVariant amount;
    QVariant unitQuantity;
    QVariant cup1, small, whole1GMet, large;
    QVariant cups;          // grams per unit (weight units) or cups per unit
    QVariant unitType;      // "w" for weight units
    std::array<QVariant, kNutrientCount> nutrients;
    // How the line is named when its own amount cannot be read
    // ("Lemon Herb Chicken Breasts, line of Salt"); the ingredient's name
    // when empty.
    QString lineName;
};

// A sub-recipe line: its unit is exactly "RECIPE".
bool isSubRecipeLine(const NutritionLine& line);
// Grams of one unit of the line's ingredient, by the unit rules. A piece or
// cup weight of 0 or Null falls back to the medium weight Whole1GMet.
// Nothing when a weight the rule uses cannot be read; `why` then names it.
std::optional<double> gramsPerUnit(const NutritionLine& line, UnreadValue* why = nullptr);
// Adds an ordinary ingredient line to the sums (sub-recipe lines and lines
// without an ingredient or serving size add nothing). An amount of 0 or Null
// counts as one unit; a Null weight or nutrient counts as 0. An amount,
// serving size or weight that cannot be read makes every sum unreadable; a
// nutrient that cannot be read makes that one unreadable.
void addIngredientLine(NutrientSums& sums, const NutritionLine& line);

// What the recipes that use a recipe read of it: its Servings and its 14
// stored per-serving values, Null counting as 0, and why each cannot be read
// (its stored value is not a number or does not fit its box, or the work that
// reads it left it as stored because its own sum could not be read). `found`
// is false when the recipe has no row.
struct StoredNutrition {
    bool found = false;
    QString title;
    double servings = 0;
    // Why its servings count nothing (servingsProblem).
    std::optional<UnreadValue> servingsProblem;
    NutrientTotals perServing{};
    std::array<QList<UnreadValue>, kNutrientCount> unread;
    // What the users count: the title is not.
    bool operator==(const StoredNutrition& o) const;
};

// Adds `batches` batches of a sub-recipe (0 or Null count as 1). `batches`
// is the line's amount as stored (or as typed, as a number); `lineName`
// names the line when it cannot be read. A sub-recipe value that cannot be
// read makes that sum unreadable; servings that count nothing (blank, below
// 1, not a number) make every sum unreadable, never a part of a whole.
void addSubRecipe(NutrientSums& sums, const StoredNutrition& sub, const QVariant& batches,
                  const QString& lineName = QString());
// Per-serving value of each readable sum, rounded half to even to its
// decimals. A figure that is not finite or does not fit its box has none; it
// is recorded in sums.unfit, so the sums name it and that nutrient is kept as
// stored.
NutrientValues perServing(const NutrientSums& sums, int servings);

// What one piece of work (a batch, a save) could not read, and which
// nutrients of which recipes it therefore left as stored.
class UnreadNutrition {
public:
    // Records the recipe's sums that could not be read.
    void add(const QString& recipeTitle, const NutrientSums& sums);
    bool isEmpty() const { return m_kept.isEmpty(); }
    // Every value not read, once each, in the order met.
    const QList<UnreadValue>& values() const { return m_values; }
    // "Lemon Herb Chicken Breasts: Sodium, Calories", one per recipe.
    const QStringList& kept() const { return m_kept; }
    // What the save says, in words; `logWritten` tells whether the full
    // list could be put in ZLLog.txt (long lists are cut in the message).
    QString message(bool logWritten) const;
    // The lines for ZLLog.txt.
    QStringList logLines() const;
    // Writes them there; false when the log could not be written.
    bool writeToLog() const;

private:
    QList<UnreadValue> m_values;
    QStringList m_kept;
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
    // saved lines and the stored values of its sub-recipes, and writes the
    // 14 columns (nothing else); a nutrient whose sum cannot be read keeps
    // its stored value, byte for byte. `servings` is the recipe's own
    // Servings as the caller read it: nothing is written when the recipe
    // does not exist, or servings is blank or below 1, or cannot be read;
    // the sums then name the servings, and the recipes that use this one
    // later in the same work cannot count it either. Returns the sums, with
    // what could not be read. Database failures are thrown as DataError.
    NutrientSums recompute(qint32 recipeId, const QVariant& servings, const QString& title = QString());
    NutrientSums recompute(qint32 recipeId, int servings);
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
    // The sums of recipes this work left as stored, by recipe: the recipes
    // that use them cannot count those values either.
    QHash<qint32, std::array<QList<UnreadValue>, kNutrientCount>> m_leftAsStored;
};

// Recomputes one recipe's stored nutrition (NutritionStatements::recompute)
// and returns what it could not read.
UnreadNutrition updateRecipeNutrition(qint32 recipeId, int servings);
// The same, reading the recipe's Servings itself.
UnreadNutrition updateRecipeNutrition(qint32 recipeId);
