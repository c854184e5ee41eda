#include "recipes/recipenutrition.h"

#include "data/amounts.h"
#include "data/localenumber.h"
#include "data/nutrition.h"
#include "data/vederid.h"

#include <limits>

namespace {

constexpr int kUnitMedium = 47;

// Ids in hidden cells: empty text or "0" mean none.
int idOf(const QString& text)
{
    bool ok = false;
    const int v = text.trimmed().toInt(&ok);
    return ok ? v : 0;
}

double amountOf(const QString& text)
{
    try {
        return parseFraction(text);
    } catch (const std::exception&) {
        return 0;   // the amount editor only admits amount text; anything else counts as none
    }
}

// The looked-up ingredient and unit as the recalculation of saved lines
// reads them, so that both count a line by the same rule.
NutritionLine lineOf(const RecordSet& rs, double amount)
{
    NutritionLine l;
    l.unit = rs.value(QStringLiteral("UnitName"));
    l.ingredient = rs.value(QStringLiteral("Name"));
    l.amount = amount;
    l.unitQuantity = rs.value(QStringLiteral("UnitQuantity"));
    l.cup1 = rs.value(QStringLiteral("Cup_1"));
    l.small = rs.value(QStringLiteral("Small"));
    l.whole1GMet = rs.value(QStringLiteral("Whole1GMet"));
    l.large = rs.value(QStringLiteral("Large"));
    l.cups = rs.value(QStringLiteral("Cups"));
    l.unitType = rs.value(QStringLiteral("UnitType"));
    for (int n = 0; n < kNutrientCount; ++n)
        l.nutrients[n] = rs.value(QLatin1String(kNutrients[n].name));
    return l;
}

} // namespace

const QVector<NutrientField>& nutrientFields()
{
    static const QVector<NutrientField> fields = {
        {"Calories", "txtCalories", 0},   {"TotalFat", "txtTotalFat", 2}, {"SatFat", "txtSatFat", 2},
        {"Cholesterol", "txtCholesterol", 0}, {"Carbo", "txtCarbo", 2},   {"Fiber", "txtFiber", 2},
        {"Sugars", "txtSugars", 2},       {"Sodium", "txtSodium", 0},     {"Protein", "txtProtein", 2},
        {"VitaminA", "txtVitaminA", 0},   {"VitaminC", "txtVitaminC", 0}, {"Calcium", "txtCalcium", 0},
        {"Iron", "txtIron", 0},           {"Alcohol", "txtAlcohol", 2},
    };
    return fields;
}

QStringList recipeNutritionTexts(const QVector<GridNutritionLine>& lines, int servings)
{
    NutrientTotals totals{};
    QVector<QPair<int, double>> subRecipes;
    const int divisor = servings == 0 ? std::numeric_limits<qint32>::max() : servings;

    DataEnvironment& env = VederID();
    for (const GridNutritionLine& line : lines) {
        if ((line.amount.trimmed() + line.unit.trimmed() + line.ingredient.trimmed()).isEmpty())
            continue;
        if (line.unit == QLatin1String("RECIPE")) {
            if (!line.subRecipeId.isEmpty())
                subRecipes.append({idOf(line.subRecipeId), amountOf(line.amount)});
            continue;
        }
        int unitId = idOf(line.unitId);
        if (unitId == 0)
            unitId = kUnitMedium;
        RecordSet& rs = env.rs(QStringLiteral("NutritionIngrLookup"));
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("NutritionIngrLookup"), {idOf(line.ingredientId), unitId});
        if (!rs.eof())
            addIngredientLine(totals, lineOf(rs, amountOf(line.amount)));
    }

    NutritionStatements stored(env.deVidur());
    for (const auto& [recipeId, batches] : subRecipes) {
        const StoredNutrition sub = stored.stored(recipeId);
        if (sub.found)
            addSubRecipe(totals, sub.perServing, sub.servings, batches);
    }

    const NutrientTotals values = perServing(totals, divisor);
    const QVector<NutrientField>& fields = nutrientFields();
    QStringList texts;
    for (int i = 0; i < kNutrientCount; ++i)
        texts << formatNumber(values[i], fields[i].decimals);
    return texts;
}
