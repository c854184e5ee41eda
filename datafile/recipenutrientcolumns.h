#pragma once
// Seven nutrient columns of Recipes made double-precision numbers that allow
// Null (carbo, totalfat, satfat, sugars, protein, alcohol, fiber).

void doAlterRecipeNutrColumns();
