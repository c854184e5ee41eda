#pragma once
// The columns of the recipe editor's ingredient-line grid; the last three
// are hidden and hold the line's ids.

namespace GridColumn {
enum : int { Amount = 0, Unit = 1, Name = 2, Prep = 3, IngredientId = 4, SubRecipeId = 5, UnitId = 6, Count = 7 };
}
