#pragma once
// Seven nutrient columns of Recipes made double-precision numbers that allow
// Null (carbo, totalfat, satfat, sugars, protein, alcohol, fiber).

// Each failed column is logged and the next one tried; throws DataError
// afterwards when a column is not double-precision.
void doAlterRecipeNutrColumns();

// Whether all seven columns are double-precision already.
bool recipeNutrColumnsWidened();
