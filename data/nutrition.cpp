#include "data/nutrition.h"

#include "data/rounding.h"
#include "data/vederid.h"

#include <QStringList>
#include <QVector>
#include <sqlite3.h>

const std::array<NutrientColumn, kNutrientCount> kNutrients = {{
    {"Calories", 0}, {"TotalFat", 2}, {"SatFat", 2}, {"Cholesterol", 0}, {"Carbo", 2},
    {"Fiber", 2},    {"Sugars", 2},   {"Sodium", 0}, {"Protein", 2},     {"VitaminA", 0},
    {"VitaminC", 0}, {"Calcium", 0},  {"Iron", 0},   {"Alcohol", 2},
}};

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
double num(const QVariant& v) { return nutritionNumber(v); }
// Unit names and types are compared exactly, letter case included.
bool is(const QVariant& v, const char* text) { return !isNull(v) && v.toString() == QLatin1String(text); }

} // namespace

double nutritionNumber(const QVariant& v)
{
    // Null counts as 0 so that a missing value never ends the calculation.
    return isNull(v) ? 0.0 : v.toDouble();
}

bool isSubRecipeLine(const NutritionLine& line)
{
    return is(line.unit, "RECIPE");
}

double gramsPerUnit(const NutritionLine& l)
{
    if (is(l.unit, "medium") || isNull(l.cups))
        return num(l.whole1GMet);
    // An empty piece weight is stored as 0 or Null: either means "not known".
    if (is(l.unit, "small"))
        return num(num(l.small) == 0 ? l.whole1GMet : l.small);
    if (is(l.unit, "large"))
        return num(num(l.large) == 0 ? l.whole1GMet : l.large);
    if (is(l.unitType, "w"))
        return num(l.cups);
    // Without a cup weight a volume or count unit is measured in medium pieces.
    return num(num(l.cup1) == 0 ? l.whole1GMet : l.cup1) * num(l.cups);
}

void addIngredientLine(NutrientTotals& totals, const NutritionLine& l)
{
    // Without a serving size the nutrient values refer to nothing known.
    if (isSubRecipeLine(l) || isNull(l.ingredient) || isNull(l.unitQuantity))
        return;
    double base = num(l.unitQuantity);
    if (base == 0)
        base = 1;
    // A line without an amount stands for one unit, as the cook saw it counted.
    double amount = num(l.amount);
    if (amount == 0)
        amount = 1;
    const double grams = amount * gramsPerUnit(l);
    for (int n = 0; n < kNutrientCount; ++n)
        totals[n] += grams * num(l.nutrients[n]) / base;
}

void addSubRecipe(NutrientTotals& totals, const NutrientTotals& perServing, double servings,
                  double batches)
{
    if (batches == 0)
        batches = 1;
    for (int n = 0; n < kNutrientCount; ++n)
        totals[n] += perServing[n] * servings * batches;
}

NutrientTotals perServing(const NutrientTotals& totals, int servings)
{
    NutrientTotals out{};
    for (int n = 0; n < kNutrientCount; ++n)
        out[n] = roundHalfEven(totals[n] / servings, kNutrients[n].decimals);
    return out;
}

NutritionStatements::NutritionStatements(Connection& conn) : m_conn(conn) {}

NutritionStatements::~NutritionStatements()
{
    sqlite3_finalize(m_lines);
    sqlite3_finalize(m_stored);
    sqlite3_finalize(m_update);
}

void NutritionStatements::prepare(sqlite3_stmt*& st, const QString& sql)
{
    sqlite3* db = m_conn.handle();
    sqlite3_finalize(st);
    st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

// Ready for the next use; a failed step is thrown with the engine's words.
void NutritionStatements::finish(sqlite3_stmt* st, int rc)
{
    if (rc == SQLITE_ROW || rc == SQLITE_DONE) {
        sqlite3_reset(st);
        return;
    }
    sqlite3* db = m_conn.handle();
    const DataError failure(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
    sqlite3_reset(st);
    throw failure;
}

// A recipe's lines as the rules read them (the rows of the UpdRecipeNutr
// command, with only the columns the rules use), and the write of its values.
void NutritionStatements::prepareLines()
{
    QStringList nutrients, sets;
    for (const NutrientColumn& n : kNutrients) {
        nutrients << QStringLiteral("i.") + QLatin1String(n.name);
        sets << QLatin1String(n.name) + QStringLiteral(" = ?");
    }
    prepare(m_lines, QStringLiteral("SELECT u.UnitName, i.Name, l.IngrRecipeID, l.Amount, i.UnitQuantity, i.Cup_1, "
                                    "i.Small, i.Whole1GMet, i.Large, u.Cups, u.UnitType, %1 "
                                    "FROM RecipeIngredients l "
                                    "LEFT JOIN Ingredients i ON i.IngredientID = l.IngredientID "
                                    "LEFT JOIN Units u ON u.UnitID = l.UnitID WHERE l.RecipeID = ?")
                         .arg(nutrients.join(u',')));
    prepare(m_update, QStringLiteral("UPDATE Recipes SET %1 WHERE RecipeID = ?").arg(sets.join(u',')));
}

void NutritionStatements::recompute(qint32 recipeId, int servings)
{
    if (!m_update)
        prepareLines();
    NutrientTotals totals{};
    struct Pending { qint32 id; double amount; };
    QVector<Pending> subRecipes;
    sqlite3_reset(m_lines);
    sqlite3_bind_int64(m_lines, 1, recipeId);
    int rc;
    while ((rc = sqlite3_step(m_lines)) == SQLITE_ROW) {
        NutritionLine l;
        l.unit = columnValue(m_lines, 0);
        l.ingredient = columnValue(m_lines, 1);
        l.amount = columnValue(m_lines, 3);
        l.unitQuantity = columnValue(m_lines, 4);
        l.cup1 = columnValue(m_lines, 5);
        l.small = columnValue(m_lines, 6);
        l.whole1GMet = columnValue(m_lines, 7);
        l.large = columnValue(m_lines, 8);
        l.cups = columnValue(m_lines, 9);
        l.unitType = columnValue(m_lines, 10);
        for (int n = 0; n < kNutrientCount; ++n)
            l.nutrients[n] = columnValue(m_lines, 11 + n);
        if (isSubRecipeLine(l))
            subRecipes.push_back({qint32(num(columnValue(m_lines, 2))), num(l.amount)});
        else
            addIngredientLine(totals, l);
    }
    finish(m_lines, rc);

    // Sub-recipes as stored now: one recomputed earlier in the same work
    // counts with its new values.
    for (const Pending& p : subRecipes) {
        const StoredNutrition sub = stored(p.id);
        if (sub.found)
            addSubRecipe(totals, sub.perServing, sub.servings, p.amount);
    }

    // A recipe without servings has no per-serving value; leave it untouched.
    if (servings < 1)
        return;
    const NutrientTotals values = perServing(totals, servings);
    for (int n = 0; n < kNutrientCount; ++n)
        sqlite3_bind_double(m_update, n + 1, values[n]);
    sqlite3_bind_int64(m_update, kNutrientCount + 1, recipeId);
    finish(m_update, sqlite3_step(m_update));
}

StoredNutrition NutritionStatements::stored(qint32 recipeId)
{
    if (!m_stored) {
        QStringList names;
        for (const NutrientColumn& n : kNutrients)
            names << QLatin1String(n.name);
        prepare(m_stored, QStringLiteral("SELECT Servings, %1 FROM Recipes WHERE RecipeID = ?").arg(names.join(u',')));
    }
    StoredNutrition out;
    sqlite3_reset(m_stored);
    sqlite3_bind_int64(m_stored, 1, recipeId);
    const int rc = sqlite3_step(m_stored);
    if (rc == SQLITE_ROW) {
        out.found = true;
        out.servings = num(columnValue(m_stored, 0));
        for (int n = 0; n < kNutrientCount; ++n)
            out.perServing[n] = num(columnValue(m_stored, n + 1));
    }
    finish(m_stored, rc);
    return out;
}

void updateRecipeNutrition(qint32 recipeId, int servings)
{
    NutritionStatements(VederID().deVidur()).recompute(recipeId, servings);
}

void updateRecipeNutrition(qint32 recipeId)
{
    QVariant servings = VederID().deVidur().scalar(
        QStringLiteral("SELECT Servings FROM Recipes WHERE RecipeID = ?"), {recipeId});
    if (!servings.isValid())
        return;
    updateRecipeNutrition(recipeId, int(num(servings)));
}
