#include "recipes/recipenutrition.h"

#include "data/amounts.h"
#include "data/money.h"
#include "data/vederid.h"

#include <array>
#include <limits>

namespace {

constexpr int kUnitMedium = 47;
constexpr int kNutrients = 14;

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

// A stored value that is Null counts as 0 rather than stopping the calculation.
double num(const RecordSet& rs, const char* column)
{
    return rs.value(QLatin1String(column)).toDouble();
}

bool isNull(const RecordSet& rs, const char* column)
{
    const QVariant v = rs.value(QLatin1String(column));
    return !v.isValid() || v.isNull();
}

double gramsPerUnit(const RecordSet& rs)
{
    const QString unit = rs.value(QStringLiteral("UnitName")).toString();
    const double medium = num(rs, "Whole1GMet");
    if (unit == QLatin1String("medium") || isNull(rs, "Cups"))
        return medium;
    if (unit == QLatin1String("small"))
        return num(rs, "Small") != 0 ? num(rs, "Small") : medium;
    if (unit == QLatin1String("large"))
        return num(rs, "Large") != 0 ? num(rs, "Large") : medium;
    if (rs.value(QStringLiteral("UnitType")).toString() != QLatin1String("w")) {
        const double cup = num(rs, "Cup_1");
        return (cup != 0 ? cup : medium) * num(rs, "Cups");
    }
    return num(rs, "Cups");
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
    const QVector<NutrientField>& fields = nutrientFields();
    std::array<double, kNutrients> totals{};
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
        double amount = amountOf(line.amount);
        if (amount == 0)
            amount = 1;
        RecordSet& rs = env.rs(QStringLiteral("NutritionIngrLookup"));
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("NutritionIngrLookup"), {idOf(line.ingredientId), unitId});
        // Without a serving size the nutrient values refer to nothing known.
        if (rs.eof() || rs.value(QStringLiteral("UnitQuantity")).isNull())
            continue;
        double serving = num(rs, "UnitQuantity");
        if (serving == 0)
            serving = 1;
        const double grams = gramsPerUnit(rs);
        for (int i = 0; i < kNutrients; ++i)
            totals[i] += num(rs, fields[i].column) / serving * grams * amount;
    }

    for (const auto& [recipeId, lineAmount] : subRecipes) {
        RecordSet& rs = env.rs(QStringLiteral("RecipeDetail"));
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("RecipeDetail"), {recipeId});
        if (!rs.eof()) {
            const double batches = lineAmount == 0 ? 1 : lineAmount;
            const double subServings = num(rs, "Servings");
            for (int i = 0; i < kNutrients; ++i)
                totals[i] += num(rs, fields[i].column) * (subServings * batches);
        }
        rs.close();
    }

    QStringList texts;
    for (int i = 0; i < kNutrients; ++i)
        texts << formatNumber(totals[i] / divisor, fields[i].decimals);
    return texts;
}
