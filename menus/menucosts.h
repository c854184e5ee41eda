#pragma once
// What a menu costs and what its bill comes to.

#include "menus/menutypes.h"

#include <QList>
#include <QVariant>
#include <optional>

// A line's cost: the recipe's cost, made for its own servings, scaled to the
// line's servings and rounded to cents; none when the recipe has no cost or
// no servings. A cost or servings that cannot be read throws DataError.
std::optional<Money> lineCost(const QVariant& recipeCost, const QVariant& recipeServings, double servings);
// The same for the recipe on file; none when there is no such recipe.
std::optional<Money> recipeLineCost(qint64 recipeId, double servings);

// The sum of the lines' costs; a line without a cost adds nothing.
Money menuTotalCost(const QList<MenuLine>& lines);

struct BillingTotals {
    Money subTotal;   // the charges
    Money total;      // the charges and the tax
};
// The tax counts as given, not rounded first.
BillingTotals billingTotals(const QList<BillingLine>& lines, Money tax);
