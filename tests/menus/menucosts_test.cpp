// Line costs, the menu's total and the bill's totals, without a window.

#include "menufixture.h"
#include "menus/menucosts.h"

namespace {

TEST(MenuCosts, CostsRoundHalvesToEvenCentsTaxCountsAsTypedChargesMayBeNegative)
{
    // 12.50 for 4 servings, made for 1: 3.125 is 3.12, not 3.13.
    EXPECT_EQ(lineCost(12.5, 4, 1), Money(3.12));
    EXPECT_EQ(lineCost(12.5, 4, 3), Money(9.38));   // 9.375
    EXPECT_EQ(lineCost(12.5, 4, 1)->text(), "$3.12");

    // 1.005 of tax is added as typed: rounded first it would give $1.00.
    const BillingTotals taxed = billingTotals({{"Service", Money(1)}}, Money(0.005));
    EXPECT_EQ(taxed.subTotal.text(), "$1.00");
    EXPECT_EQ(taxed.total.amount(), 1.005);
    EXPECT_EQ(taxed.total.text(), "$1.01");

    // A discount is a negative charge.
    const BillingTotals discounted =
        billingTotals({{"Dinner", Money(120)}, {"Discount", Money(-20.5)}, {"", Money()}}, Money(-1));
    EXPECT_EQ(discounted.subTotal.text(), "$99.50");
    EXPECT_EQ(discounted.total.text(), "$98.50");
    EXPECT_EQ(Money(-20.5).text(), "-$20.50");
}

TEST(MenuCosts, ALineWithoutCostOrServingsHasNoCostAndAddsNothing)
{
    EXPECT_FALSE(lineCost(QVariant(), 4, 2));
    EXPECT_FALSE(lineCost(10, QVariant(), 2));
    EXPECT_FALSE(lineCost(10, 0, 2));
    EXPECT_EQ(lineCost(10, 4, 0), Money(0));

    MenuLine costed, uncosted;
    costed.cost = Money(2.5);
    EXPECT_EQ(menuTotalCost({costed, uncosted, costed}), Money(5));
    EXPECT_EQ(menuTotalCost({}), Money(0));
}

TEST(MenuCosts, MoneyTextsReadBack)
{
    struct Case {
        const char* text;
        bool number;
        double amount;
    };
    const Case cases[] = {{"$1,234.50", true, 1234.5}, {"-$2.00", true, -2}, {" 3.5 ", true, 3.5},
                          {"abc", false, 0},          {"", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        Money m(99);
        EXPECT_EQ(Money::readText(QString::fromUtf8(c.text), &m), c.number);
        EXPECT_EQ(m.amount(), c.amount);
        EXPECT_EQ(Money::fromText(QString::fromUtf8(c.text)).amount(), c.amount);
    }
}

class RecipeLineCost : public MenuTest {};

TEST_F(RecipeLineCost, ReadsTheRecipeOnFile)
{
    addRecipe({100001, "Roast Chicken", 1, 3, 12.5, 4});
    EXPECT_EQ(recipeLineCost(100001, 1), Money(3.12));
    EXPECT_FALSE(recipeLineCost(999999, 1));
}

} // namespace
