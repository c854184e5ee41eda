/*
 * Works out a menu line's cost from its recipe's cost and servings, and adds line costs and bill
 * charges up into totals.
 */
#include "menus/menucosts.h"

#include "data/recordset.h"
#include "data/storednumber.h"
#include "data/vederid.h"

std::optional<Money> lineCost(const QVariant& recipeCost, const QVariant& recipeServings, double servings)
{
    const StoredNumber cost = StoredNumber::of(recipeCost);
    const StoredNumber made = StoredNumber::of(recipeServings);
    // A cost worked out from a value that cannot be read would be a guess.
    if (cost.isUnreadable())
        throw unreadableValue(QStringLiteral("Cost"));
    if (made.isUnreadable())
        throw unreadableValue(QStringLiteral("Servings"));
    // Zero recipe servings gives no cost rather than a division by zero. For example, a cost of
    // 12.00 for 4 servings on a 6-serving line is 12 × 6 / 4 = 18.00.
    if (cost.isBlank() || made.isBlank() || *made.number() == 0)
        return std::nullopt;
    return Money::roundedToCents(*cost.number() * servings / *made.number());
}

std::optional<Money> recipeLineCost(qint64 recipeId, double servings)
{
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                              QStringLiteral("SELECT Servings,Cost FROM Recipes where RecipeID=?"),
                                              {recipeId});
    std::optional<Money> cost;
    // When no recipe row matches, the cost stays empty.
    if (!rs.eof())
        cost = lineCost(rs.value(QStringLiteral("Cost")), rs.value(QStringLiteral("Servings")), servings);
    rs.close();
    return cost;
}

Money menuTotalCost(const QList<MenuLine>& lines)
{
    Money sum;
    for (const MenuLine& line : lines)
        sum += line.cost.value_or(Money());
    return sum;
}

BillingTotals billingTotals(const QList<BillingLine>& lines, Money tax)
{
    Money sum;
    for (const BillingLine& line : lines)
        sum += line.charge;
    // The total is the charges plus the tax, so with a zero tax both figures are equal.
    return {sum, sum + tax};
}
