#include "data/nutrition.h"

#include "data/rounding.h"
#include "data/vederid.h"

#include <QVector>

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
    return num(l.cup1) * num(l.cups);
}

void addIngredientLine(NutrientTotals& totals, const NutritionLine& l)
{
    // Without a serving size the nutrient values refer to nothing known.
    if (isSubRecipeLine(l) || isNull(l.ingredient) || isNull(l.unitQuantity))
        return;
    double base = num(l.unitQuantity);
    if (base == 0)
        base = 1;
    const double grams = num(l.amount) * gramsPerUnit(l);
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

namespace {

struct LineColumns {
    int unit, ingredient, ingrRecipeId, amount, unitQuantity, cup1, small, whole, large, cups, unitType;
    std::array<int, kNutrientCount> nutrients;
};

LineColumns lineColumns(const RecordSet& rs)
{
    LineColumns c;
    c.unit = rs.fieldIndex(QStringLiteral("Unit"));
    c.ingredient = rs.fieldIndex(QStringLiteral("Ingredient"));
    c.ingrRecipeId = rs.fieldIndex(QStringLiteral("IngrRecipeID"));
    c.amount = rs.fieldIndex(QStringLiteral("Amount"));
    c.unitQuantity = rs.fieldIndex(QStringLiteral("UnitQuantity"));
    c.cup1 = rs.fieldIndex(QStringLiteral("Cup_1"));
    c.small = rs.fieldIndex(QStringLiteral("Small"));
    c.whole = rs.fieldIndex(QStringLiteral("Whole1GMet"));
    c.large = rs.fieldIndex(QStringLiteral("Large"));
    c.cups = rs.fieldIndex(QStringLiteral("Cups"));
    c.unitType = rs.fieldIndex(QStringLiteral("UnitType"));
    for (int n = 0; n < kNutrientCount; ++n)
        c.nutrients[n] = rs.fieldIndex(QLatin1String(kNutrients[n].name));
    return c;
}

NutritionLine readLine(const RecordSet& rs, const LineColumns& c)
{
    NutritionLine l;
    l.unit = rs.value(c.unit);
    l.ingredient = rs.value(c.ingredient);
    l.amount = rs.value(c.amount);
    l.unitQuantity = rs.value(c.unitQuantity);
    l.cup1 = rs.value(c.cup1);
    l.small = rs.value(c.small);
    l.whole1GMet = rs.value(c.whole);
    l.large = rs.value(c.large);
    l.cups = rs.value(c.cups);
    l.unitType = rs.value(c.unitType);
    for (int n = 0; n < kNutrientCount; ++n)
        l.nutrients[n] = rs.value(c.nutrients[n]);
    return l;
}

RecordSet& runRecipeDetail(qint32 recipeId)
{
    DataEnvironment& env = VederID();
    if (env.rs(QStringLiteral("RecipeDetail")).isOpen())
        env.rs(QStringLiteral("RecipeDetail")).close();
    return env.run(QStringLiteral("RecipeDetail"), {recipeId});
}

} // namespace

void updateRecipeNutrition(qint32 recipeId, int servings)
{
    DataEnvironment& env = VederID();
    RecordSet& lines = env.rs(QStringLiteral("UpdRecipeNutr"));
    if (lines.isOpen())
        lines.close();
    env.run(QStringLiteral("UpdRecipeNutr"), {recipeId});

    NutrientTotals totals{};
    struct Pending { qint32 id; double amount; };
    QVector<Pending> subRecipes;
    const LineColumns cols = lineColumns(lines);
    for (; !lines.eof(); lines.moveNext()) {
        NutritionLine l = readLine(lines, cols);
        if (isSubRecipeLine(l)) {
            subRecipes.push_back({qint32(num(lines.value(cols.ingrRecipeId))), num(l.amount)});
            continue;
        }
        addIngredientLine(totals, l);
    }

    for (const Pending& p : subRecipes) {
        RecordSet& sub = runRecipeDetail(p.id);
        if (!sub.eof()) {
            NutrientTotals stored{};
            for (int n = 0; n < kNutrientCount; ++n)
                stored[n] = num(sub.value(QLatin1String(kNutrients[n].name)));
            addSubRecipe(totals, stored, num(sub.value(QStringLiteral("Servings"))), p.amount);
        }
        sub.close();
    }

    RecordSet& recipe = runRecipeDetail(recipeId);
    // A recipe without servings has no per-serving value; leave it untouched.
    if (!recipe.eof() && servings >= 1) {
        const NutrientTotals values = perServing(totals, servings);
        for (int n = 0; n < kNutrientCount; ++n)
            recipe.setValue(QLatin1String(kNutrients[n].name), values[n]);
        try {
            recipe.update();
        } catch (...) {
            recipe.cancelUpdate();
            recipe.close();
            throw;
        }
    }
    recipe.close();
}

void updateRecipeNutrition(qint32 recipeId)
{
    QVariant servings = VederID().deVidur().scalar(
        QStringLiteral("SELECT Servings FROM Recipes WHERE RecipeID = ?"), {recipeId});
    if (!servings.isValid())
        return;
    updateRecipeNutrition(recipeId, int(num(servings)));
}
