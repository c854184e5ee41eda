#pragma once
// Staging of the recipe reports.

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

// Names in the run each line of the selected recipes whose ingredient,
// sub-recipe or unit id cannot be read ("Pot Roast, line 4"): the recipe
// reports print such a line in its place with that name or unit empty.
// A line whose id (not 0) names no row on file is named too ("Pot Roast,
// line 4: ingredient 12, no longer in the data file, printed empty").
void nameUnreadLines(const QString& selection);

// Names `record` in the run for each id of a line (not 0) whose row, read
// through a LEFT JOIN as `...OnFile`, is no longer on file.
void nameGoneReferences(const QString& record, const QVariant& ingredient, const QVariant& ingredientOnFile,
                        const QVariant& subRecipe, const QVariant& subRecipeOnFile, const QVariant& unit,
                        const QVariant& unitOnFile);
