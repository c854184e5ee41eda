// The add checks without a window: the nutritional limits a recipe breaks,
// and the customer's excluded ingredients it holds, at any depth.

#include "menurows.h"
#include "menus/exclusioncheck.h"
#include "menus/limitcheck.h"

#include <QHash>
#include <QLocale>

namespace {

// With the C locale the value is rounded half to even, then compared and shown whole: 12.4 gives
// 12, 500.6 gives 501, 500.5 gives 500 (not above 500) and 501.5 gives 502. An "=" comparison, an
// unknown name and a null amount give no warning.
TEST(LimitCheck, LimitsFireOnWholeValuesHalvesToEven)
{
    const QLocale saved;
    // The C locale fixes "." as the decimal sign in the expected texts; the saved default is
    // restored at the end.
    QLocale::setDefault(QLocale::c());
    struct Case {
        NutritionalLimit limit;
        double value;   // the recipe's value of the limit's column
        const char* warning;
    };
    const Case cases[] = {
        {{"gram(s) of Fat", "<", 20}, 12.4, "Less than 20 gram(s) of Fat  (Recipe has 12)"},
        {{"gram(s) of Fat", "<", 20}, 20.4, nullptr},
        {{"Calories", ">", 500}, 500.6, "Greater than 500 Calories  (Recipe has 501)"},
        {{"Calories", ">", 500}, 500.5, nullptr},   // 500.5 is 500
        {{"Calories", ">", 500}, 501.5, "Greater than 500 Calories  (Recipe has 502)"},
        {{"grams(s) of Protein", ">", 12.5}, 13, "Greater than 12.5 grams(s) of Protein  (Recipe has 13)"},
        {{"grams(s) of Protein", ">", 12.5}, 12.4, nullptr},   // 12.5 counts as 12
        {{"milligram(s) of Sodium", "=", 10}, 50, nullptr},
        {{"Vitamin Q", ">", 0}, 50, nullptr},
        {{"Calories", ">", QVariant()}, 50, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.limit.name.toStdString() + " " + c.limit.comparison.toStdString());
        // The getter returns the case's value for any column, so only the limit decides which
        // column is meant.
        const QStringList warnings = limitWarnings({c.limit}, [&](const QString&) { return QVariant(c.value); });
        EXPECT_EQ(warnings, c.warning ? QStringList{QString::fromUtf8(c.warning)} : QStringList());
    }
    QLocale::setDefault(saved);
}

TEST(LimitCheck, EveryNutrientTestsItsColumnAndEveryFiringLimitIsListed)
{
    const QHash<QString, QString> columns = {
        {"Calories", "Calories"},          {"gram(s) of Fat", "TotalFat"},
        {"gram(s) of Saturated Fat", "SatFat"}, {"milligram(s) of Cholesterol", "Cholesterol"},
        {"gram(s) of Carbohydrates", "Carbo"}, {"gram(s) of Fiber", "Fiber"},
        {"gram(s) of Sugar", "Sugars"},     {"milligram(s) of Sodium", "Sodium"},
        {"grams(s) of Protein", "Protein"}, {"gram(s) of Alcohol", "Alcohol"},
    };
    QList<NutritionalLimit> limits;
    // QHash order is not fixed, so the asked and expected lists are both sorted below before they
    // are compared.
    for (auto it = columns.cbegin(); it != columns.cend(); ++it)
        limits.append({it.key(), ">", 10});
    QStringList asked;
    const QStringList warnings = limitWarnings(limits, [&](const QString& column) {
        asked << column;
        return QVariant(11);
    });
    // Every value of 11 is above 10, so each of the ten limits fires once.
    EXPECT_EQ(warnings.size(), 10);
    QStringList expected = columns.values();
    expected.sort();
    asked.sort();
    EXPECT_EQ(asked, expected);

    // The amount is shown in the user's signs.
    const QLocale saved;
    // In the German locale the limit's 65.5 is shown as "65,5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(limitWarnings({{"Calories", "<", 65.5}}, [](const QString&) { return QVariant(12); }),
              QStringList{"Less than 65,5 Calories  (Recipe has 12)"});
    QLocale::setDefault(saved);
}

// A nutrient stored as text (or bytes) by another program cannot be checked:
// it is named, never counted as 0; a blank one counts as 0.
TEST(LimitCheck, AValueThatIsNotANumberIsNamedNotCountedAsZero)
{
    // One value of each kind: text, bytes, null, a number and an empty string.
    const QHash<QString, QVariant> recipe = {
        {"Sodium", "900mg"},
        {"TotalFat", QByteArray("\x01\x02")},
        {"Calories", QVariant()},
        {"Protein", 13},
        {"Carbo", ""},
    };
    // A column missing from the map yields an invalid QVariant.
    const auto value = [&](const QString& column) { return recipe.value(column); };
    const QList<NutritionalLimit> limits = {
        {"milligram(s) of Sodium", "<", 600},   // 0 would fire
        {"gram(s) of Fat", ">", 10},
        {"milligram(s) of Sodium", ">", 600},
        {"Calories", "<", 100},
        {"grams(s) of Protein", ">", 12},
        {"gram(s) of Carbohydrates", ">", QVariant()},   // no amount: nothing to check
    };
    // Only Calories (null counted as 0, below 100) and Protein (13 above 12) fire; both Sodium
    // limits and Fat are skipped, and Carbohydrates has no amount.
    EXPECT_EQ(limitWarnings(limits, value),
              (QStringList{"Less than 100 Calories  (Recipe has 0)", "Greater than 12 grams(s) of Protein  (Recipe has 13)"}));
    // Sodium is named once although two limits test it, and each name is the nutrient's word, not
    // the whole limit text.
    EXPECT_EQ(unreadableNutrients(limits, value), (QStringList{"Sodium", "Fat"}));
    // A null value is not reported as unreadable.
    EXPECT_TRUE(unreadableNutrients({{"Calories", "<", 100}}, value).isEmpty());
    EXPECT_EQ(unreadableNutrientsWords({"Sodium"}), "its Sodium could not be read");
    EXPECT_EQ(unreadableNutrientsWords({"Sodium", "Fat"}), "its Sodium and Fat could not be read");
}

class ExclusionCheck : public MenuRowsTest {
protected:
    QStringList hits(qint64 recipe, const QList<qint32>& excluded)
    {
        // The recipe id is narrowed to qint32 for the check.
        return excludedIngredientHits(VederID().deVidur(), qint32(recipe), excluded);
    }
};

TEST_F(ExclusionCheck, OwnLinesOncePerLineAndSubRecipesOncePerPath)
{
    addIngredient(1, "Peanuts");
    addIngredient(2, "Salt");
    addRecipe({100001, "Satay Sauce"});
    addRecipe({100002, "Noodles"});
    addRecipe({100003, "Dinner"});
    addIngredientLine(100001, 1, 1, "crushed");
    addIngredientLine(100001, 1, 2);
    addIngredientLine(100001, 2, 1);
    addIngredientLine(100002, 0, 1, QString(), 100001);   // Noodles use the sauce
    addIngredientLine(100003, 0, 1, QString(), 100002);   // Dinner uses the noodles
    addIngredientLine(100003, 1, 1, "whole");

    // Own lines are listed once for each line, with the line's note in parentheses when it has
    // one.
    EXPECT_EQ(hits(100001, {1}), (QStringList{"Peanuts (crushed)", "Peanuts"}));
    // Through sub-recipes only the first matching line is listed for each path, named by the chain
    // of recipe titles.
    EXPECT_EQ(hits(100003, {1}), (QStringList{"Peanuts (crushed) in Noodles > Satay Sauce", "Peanuts (whole)"}));
    EXPECT_EQ(hits(100003, {2}), QStringList{"Salt in Noodles > Satay Sauce"});
    // An id that matches nothing, or an empty exclusion list, gives no hits.
    EXPECT_TRUE(hits(100003, {99}).isEmpty());
    EXPECT_TRUE(hits(100003, {}).isEmpty());
}

// Loop A uses B and B uses A; the walk stops when it comes back to A, so B's peanuts are reported
// once and the call returns.
TEST_F(ExclusionCheck, ASubRecipeLeadingBackEnds)
{
    addIngredient(1, "Peanuts");
    addRecipe({100001, "Loop A"});
    addRecipe({100002, "Loop B"});
    addIngredientLine(100001, 0, 1, QString(), 100002);
    addIngredientLine(100002, 0, 1, QString(), 100001);
    addIngredientLine(100002, 1, 1);
    EXPECT_EQ(hits(100001, {1}), QStringList{"Peanuts in Loop B"});
}

} // namespace
