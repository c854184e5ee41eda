#pragma once
// Staging of the scaled recipe report.

#include <QString>

// Asks for the servings and refills rptRecipeScaleIngredients with the lines
// of the selected recipes (RecipeIDs joined by ",") scaled to them. Returns
// the servings, 1 to 9999, or -1 when cancelled or not acceptable (then no
// table is touched).
int prepareScaledRecipe(const QString& selection);

// A count typed in a box: the number rounded half to even to a 16-bit whole
// number; empty text, text that is not a number and values outside the
// 16-bit range count as 0.
int readCount(const QString& text);
