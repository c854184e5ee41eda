#include "recipes/recipenutrition.h"

#include "data/amounts.h"
#include "data/localenumber.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/vederid.h"

#include <limits>

namespace {

constexpr int kUnitMedium = 47;

double amountOf(const QString& text)
{
    try {
        return parseFraction(text);
    } catch (const std::exception&) {
        return 0;   // the amount editor only admits amount text; anything else counts as none
    }
}

// What cannot be read while the lines are counted.
struct Unreadable {
    std::array<bool, kNutrientCount> nutrient{};
    QStringList words;

    void note(int n, const QString& item, const QString& what, const QVariant& stored)
    {
        words << QStringLiteral("%1 of \"%2\" is stored as \"%3\", which is not a number.")
                     .arg(what, item, stored.toString());
        if (n < 0)
            nutrient.fill(true);
        else
            nutrient[n] = true;
    }
};

bool unreadable(const QVariant& v)
{
    return StoredNumber::of(v).isUnreadable();
}

bool zeroOrBlank(const QVariant& v)
{
    const StoredNumber s = StoredNumber::of(v);
    return s.isBlank() || (s.isNumber() && *s.number() == 0);
}

bool is(const QVariant& v, const char* text)
{
    return !v.isNull() && v.toString() == QLatin1String(text);
}

// The weight columns the grams-per-unit rule reads for this line, in the
// rule's own order (data/nutrition.cpp).
QStringList weightColumns(const NutritionLine& l)
{
    if (is(l.unit, "medium") || (l.cups.isNull() || !l.cups.isValid()))
        return {QStringLiteral("Whole1GMet")};
    if (is(l.unit, "small"))
        return zeroOrBlank(l.small) ? QStringList{QStringLiteral("Small"), QStringLiteral("Whole1GMet")}
                                    : QStringList{QStringLiteral("Small")};
    if (is(l.unit, "large"))
        return zeroOrBlank(l.large) ? QStringList{QStringLiteral("Large"), QStringLiteral("Whole1GMet")}
                                    : QStringList{QStringLiteral("Large")};
    if (is(l.unitType, "w"))
        return {QStringLiteral("Cups")};
    return zeroOrBlank(l.cup1) ? QStringList{QStringLiteral("Cup_1"), QStringLiteral("Cups"), QStringLiteral("Whole1GMet")}
                               : QStringList{QStringLiteral("Cup_1"), QStringLiteral("Cups")};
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

// Notes what of the line cannot be read: a weight spoils every nutrient, a
// nutrient only itself.
void checkIngredient(const RecordSet& rs, const NutritionLine& l, Unreadable& bad)
{
    const QString name = l.ingredient.toString();
    QStringList weights = weightColumns(l);
    weights.prepend(QStringLiteral("UnitQuantity"));
    for (const QString& column : std::as_const(weights)) {
        const QVariant v = column == QLatin1String("Cups") ? l.cups : rs.value(column);
        if (unreadable(v))
            bad.note(-1, name, column, v);
    }
    for (int n = 0; n < kNutrientCount; ++n)
        if (unreadable(l.nutrients[n]))
            bad.note(n, name, QLatin1String(kNutrients[n].name), l.nutrients[n]);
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

QStringList RecipeNutrition::texts() const
{
    const QVector<NutrientField>& fields = nutrientFields();
    QStringList out;
    for (int i = 0; i < kNutrientCount; ++i)
        out << (perServing[i] ? formatNumber(*perServing[i], fields[i].decimals) : QString());
    return out;
}

RecipeNutrition recipeNutrition(const QList<RecipeLine>& rows, int servings)
{
    NutrientTotals totals{};
    Unreadable bad;
    QVector<QPair<qint32, double>> subRecipes;
    const int divisor = servings == 0 ? std::numeric_limits<qint32>::max() : servings;

    DataEnvironment& env = VederID();
    for (const RecipeLine& line : rows) {
        if ((line.amountText.trimmed() + line.unitName.trimmed() + line.name.trimmed()).isEmpty())
            continue;
        if (line.usesRecipe()) {
            if (line.subRecipeId > 0)
                subRecipes.append({line.subRecipeId, amountOf(line.amountText)});
            continue;
        }
        const int unitId = line.unitId == 0 ? kUnitMedium : line.unitId;
        RecordSet& rs = env.rs(QStringLiteral("NutritionIngrLookup"));
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("NutritionIngrLookup"), {line.ingredientId, unitId});
        if (rs.eof())
            continue;
        const NutritionLine counted = lineOf(rs, amountOf(line.amountText));
        checkIngredient(rs, counted, bad);
        addIngredientLine(totals, counted);
    }

    // Whole batches of each sub-recipe, as stored per serving.
    QString columns = QStringLiteral("Title, Servings");
    for (int n = 0; n < kNutrientCount; ++n)
        columns += QStringLiteral(", ") + QLatin1String(kNutrients[n].name);
    for (const auto& [recipeId, batches] : subRecipes) {
        SqlRows row(env.deVidur(), QStringLiteral("SELECT %1 FROM Recipes WHERE RecipeID = ?").arg(columns), {recipeId});
        if (!row.next())
            continue;
        const QString title = row.text(0);
        const StoredNumber servingsStored = row.stored(1);
        if (servingsStored.isUnreadable())
            bad.note(-1, title, QStringLiteral("Servings"), servingsStored.stored());
        NutrientTotals perServing{};
        for (int n = 0; n < kNutrientCount; ++n) {
            const StoredNumber v = row.stored(2 + n);
            if (v.isUnreadable())
                bad.note(n, title, QLatin1String(kNutrients[n].name), v.stored());
            perServing[n] = v.orBlank(0).value_or(0);
        }
        addSubRecipe(totals, perServing, servingsStored.orBlank(0).value_or(0), batches);
    }

    const NutrientTotals values = perServing(totals, divisor);
    RecipeNutrition out;
    for (int i = 0; i < kNutrientCount; ++i)
        if (!bad.nutrient[i])
            out.perServing[i] = values[i];
    out.unreadable = bad.words;
    return out;
}
