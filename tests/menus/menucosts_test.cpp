// Line costs, the menu's total and the bill's totals, without a window.

#include "menurows.h"
#include "menus/menucosts.h"
#include "numbercases.h"

namespace {

TEST(MenuCosts, CostsRoundHalvesToEvenCentsTaxCountsAsTypedChargesMayBeNegative)
{
    const QLocale saved;
    QLocale::setDefault(QLocale::c());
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
    QLocale::setDefault(saved);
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

// Money reads back by the one number rule, in every locale.
TEST(MenuCosts, MoneyTextsReadBackInTheUsersLocale)
{
    const QLocale saved;
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            Money m(99);
            EXPECT_EQ(Money::readText(QString::fromUtf8(t.text), &m), l.expected(t).has_value());
            EXPECT_EQ(m.amount(), l.expected(t).value_or(0));
        }
        // What the money text shows reads back as the amount.
        EXPECT_EQ(Money::fromText(Money(-1234.5).text()), Money(-1234.5));
    }
    QLocale::setDefault(saved);
}

class RecipeLineCost : public MenuRowsTest {};

TEST_F(RecipeLineCost, ReadsTheRecipeOnFile)
{
    addRecipe({100001, "Roast Chicken", 1, 3, 12.5, 4});
    EXPECT_EQ(recipeLineCost(100001, 1), Money(3.12));
    EXPECT_FALSE(recipeLineCost(999999, 1));
}

} // namespace
