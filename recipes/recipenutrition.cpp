/*
 * Works out per-serving nutrition from the editor's unsaved lines and turns what it could not read
 * into the note shown beside the nutrient boxes. recipeNutrition walks the rows and skips blank
 * ones. A line with an unread id or amount, a removed item, or the unit RECIPE without a recipe
 * marks every nutrient unread. Each ingredient is looked up and added with addIngredientLine,
 * while sub-recipe lines are queued and added from their stored values after the loop. nutritionOf
 * divides the sums and sorts each unread value into one list, which unreadableValuesText and
 * unreadableNote put into sentences.
 */
#include "recipes/recipenutrition.h"

#include "data/amounts.h"
#include "data/localenumber.h"
#include "data/vederid.h"
#include "recipes/recipestore.h"

#include <limits>

namespace {

// The unit id a line is looked up with when its unitId is 0.
constexpr int kUnitMedium = 47;

// How the words name a line that cannot be counted: by its row, and by its
// item when it has one ("Line 2, flour").
QString lineName(int row, const RecipeLine& line)
{
    const QString at = QStringLiteral("Line %1").arg(row);
    return line.name.isEmpty() ? at : at + QStringLiteral(", ") + line.name;
}

// The looked-up ingredient and unit as the recalculation of saved lines
// reads them, so that both count a line by the same rule.
NutritionLine lineOf(const RecordSet& rs, double amount)
{
    // Each column is read by name from the lookup's current record, and each nutrient by its
    // kNutrients name, so the record must carry all of them.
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

// Each unread value goes into exactly one list, tested in this order: NoRecipe, then a kGoneTable
// table, then TooLarge, then not a number, else uncounted. A gone value that is also not a number
// therefore lands in gone.
RecipeNutrition nutritionOf(const NutrientSums& sums, int divisor)
{
    RecipeNutrition out;
    out.perServing = perServing(sums, divisor);
    for (const UnreadValue& value : sums.unreadValues()) {
        if (value.kind == UnreadValue::Kind::NoRecipe) {
            out.noRecipe << value.name;
            continue;
        }
        (value.table == QLatin1String(kGoneTable)          ? out.gone
         : value.kind == UnreadValue::Kind::TooLarge        ? out.tooLarge
         : value.notANumber()                               ? out.unreadable
                                                            : out.uncounted)
            << value.text();
    }
    return out;
}

// Up to five values, then how many more.
QString named(const QStringList& values)
{
    // With 7 values this gives the first five joined by "; " followed by " and 2 more".
    constexpr int kShown = 5;
    QString out = values.mid(0, kShown).join(QStringLiteral("; "));
    if (values.size() > kShown)
        out += QStringLiteral(" and %1 more").arg(values.size() - kShown);
    return out;
}

} // namespace

// Built once on first call. texts() indexes it by nutrient number, so its order is the order of
// perServing.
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
    // A nutrient without a value gives an empty text, keeping each box in its place in the list.
    for (int i = 0; i < kNutrientCount; ++i)
        out << (perServing[i] ? formatNumber(*perServing[i], fields[i].decimals) : QString());
    return out;
}

RecipeNutrition recipeNutrition(const QList<RecipeLine>& rows, int servings)
{
    NutrientSums sums;
    QVector<QPair<qint32, double>> subRecipes;
    // Servings 0 divides by the largest qint32 instead of by zero, which leaves each per-serving
    // value close to 0.
    const int divisor = servings == 0 ? std::numeric_limits<qint32>::max() : servings;

    DataEnvironment& env = VederID();
    for (int r = 0; r < rows.size(); ++r) {
        const RecipeLine& line = rows[r];
        // A line counts as blank only when its amount, unit and name are all blank after trimming.
        if ((line.amountText.trimmed() + line.unitName.trimmed() + line.name.trimmed()).isEmpty())
            continue;
        // A line whose item, unit or amount cannot be read counts nothing,
        // not one unit of a guess: every nutrient it would enter has no value.
        // An id that names no row on file is asked afresh: another program
        // may have removed the item since the line was shown.
        const QStringList ids = line.unreadIds();
        const std::optional<double> amount = line.amount();
        // The data file is asked about removed items only when every id on the line could be read;
        // a removed item is reported before an unreadable amount.
        const QMap<QString, QString> gone = ids.isEmpty() ? goneReferences(env.deVidur(), line) : QMap<QString, QString>();
        if (!gone.isEmpty()) {
            sums.markAllUnread({QLatin1String(kGoneTable), lineName(r + 1, line), gone.first()});
            continue;
        }
        // The column named is the first unread id, or "TextAmount" when only the amount failed to
        // read.
        if (!ids.isEmpty() || !amount) {
            sums.markAllUnread({QStringLiteral("RecipeIngredients"), lineName(r + 1, line),
                                !ids.isEmpty() ? ids.first() : QStringLiteral("TextAmount")});
            continue;
        }
        // Stored as a RECIPE line without its recipe: which recipe it uses
        // is not said, so it counts nothing and leaves the nutrients unworked.
        if (line.storedWithoutRecipe) {
            sums.markAllUnread({QStringLiteral("RecipeIngredients"), lineName(r + 1, line), QStringLiteral("IngrRecipeID"),
                                {}, UnreadValue::Kind::NoRecipe});
            continue;
        }
        // Sub-recipe lines are counted after the loop; one with an id of 0 or less counts nothing
        // and marks nothing.
        if (line.usesRecipe()) {
            if (line.subRecipeId > 0)
                subRecipes.append({line.subRecipeId, *amount});
            continue;
        }
        const int unitId = line.unitId == 0 ? kUnitMedium : line.unitId;
        // The shared record set is closed before each run so that it reads this line's ingredient
        // and unit; no row found means the line adds nothing and marks nothing.
        RecordSet& rs = env.rs(QStringLiteral("NutritionIngrLookup"));
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("NutritionIngrLookup"), {line.ingredientId, unitId});
        if (!rs.eof())
            addIngredientLine(sums, lineOf(rs, *amount));
    }

    // Whole batches of each sub-recipe, as stored per serving.
    NutritionStatements stored(env.deVidur());
    // Each queued amount counts as that many whole batches of the sub-recipe's stored nutrition.
    for (const auto& [recipeId, batches] : subRecipes) {
        const StoredNutrition sub = stored.stored(recipeId);
        if (sub.found)
            addSubRecipe(sums, sub, batches, sub.title);
        else   // removed between the check above and now
            sums.markAllUnread({QLatin1String(kGoneTable), QStringLiteral("A line"),
                                QStringLiteral("sub-recipe %1").arg(recipeId)});
    }

    return nutritionOf(sums, divisor);
}

RecipeNutrition nothingCounted(const UnreadValue& why)
{
    // Nothing is summed, so a divisor of 1 only keeps the division defined.
    NutrientSums sums;
    sums.markAllUnread(why);
    return nutritionOf(sums, 1);
}

QString unreadableValuesText(const RecipeNutrition& nutrition)
{
    // A failed calculation gives this single sentence, whatever the lists hold.
    if (nutrition.failed)
        return QStringLiteral("The nutrition could not be worked out.");
    QStringList sentences;
    const QStringList& values = nutrition.unreadable;
    // The sentences follow a fixed order: unreadable, gone, no recipe, too large, uncounted, each
    // in the singular when its list has one entry.
    if (!values.isEmpty())
        sentences << (values.size() == 1 ? QStringLiteral("This value cannot be read as a number: ")
                                         : QStringLiteral("These values cannot be read as numbers: "))
                + named(values) + QLatin1Char('.');
    const QStringList& gone = nutrition.gone;
    if (!gone.isEmpty())
        sentences << (gone.size() == 1 ? QStringLiteral("This line names what is no longer in the data file: ")
                                       : QStringLiteral("These lines name what is no longer in the data file: "))
                + named(gone) + QLatin1Char('.');
    const QStringList& noRecipe = nutrition.noRecipe;
    if (!noRecipe.isEmpty())
        sentences << (noRecipe.size() == 1 ? QStringLiteral("This line uses the unit RECIPE but names no recipe: ")
                                           : QStringLiteral("These lines use the unit RECIPE but name no recipe: "))
                + named(noRecipe) + QLatin1Char('.');
    const QStringList& tooLarge = nutrition.tooLarge;
    if (!tooLarge.isEmpty())
        sentences << (tooLarge.size() == 1 ? QStringLiteral("This figure cannot be stored: ")
                                           : QStringLiteral("These figures cannot be stored: "))
                + named(tooLarge) + QLatin1Char('.');
    const QStringList& uncounted = nutrition.uncounted;
    if (!uncounted.isEmpty())
        sentences << (uncounted.size() == 1 ? QStringLiteral("This value gives no servings to count by (blank or below 1): ")
                                            : QStringLiteral("These values give no servings to count by (blank or below 1): "))
                + named(uncounted) + QLatin1Char('.');
    return sentences.join(QLatin1Char(' '));
}

QString unreadableNote(const RecipeNutrition& nutrition, bool shownEmpty)
{
    const QString values = unreadableValuesText(nutrition);
    if (values.isEmpty())
        return {};
    // The pronoun follows the total across all five lists: one value in total gives "it", two or
    // more give "they".
    const bool one =
        nutrition.unreadable.size() + nutrition.uncounted.size() + nutrition.gone.size() + nutrition.tooLarge.size()
            + nutrition.noRecipe.size()
        == 1;
    // One unreadable value with shownEmpty gives "…: bacon slice: Sodium. The nutrients it enters
    // are shown empty and left as stored."
    return values + (one ? QStringLiteral(" The nutrients it enters are ") : QStringLiteral(" The nutrients they enter are "))
        + (shownEmpty ? QStringLiteral("shown empty and left as stored.") : QStringLiteral("left as stored."));
}
