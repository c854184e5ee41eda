#pragma once
// The columns of the planner's lists, as their rows hold them.

// The menu-line lists (the lines, the overview, another menu's lines).
namespace LineColumn {
enum : int { Title = 0, Servings = 1, Labels = 2, Cost = 3, RecipeId = 4 };
}

// The shopping list; the last three are hidden.
namespace ShoppingColumn {
enum : int { Item = 0, AmountText = 1, Unit = 2, Prep = 3, UsedIn = 4, Amount = 5, SectionId = 6, SortKey = 7 };
}
