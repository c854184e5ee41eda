#pragma once
// The rows a recipe line's ids name. An id of 0 (or Null) names none by
// design; any other must name a row on file, or the line cannot be read.

struct LineReference {
    const char* column;   // RecipeIngredients column
    const char* name;     // as the messages name it: "ingredient 12"
    const char* onFile;   // one row when the id names one: one bound parameter
};

inline constexpr LineReference kLineReferences[] = {
    {"IngrRecipeID", "sub-recipe", "SELECT 1 FROM Recipes WHERE RecipeID = ?"},
    {"IngredientID", "ingredient", "SELECT 1 FROM Ingredients WHERE IngredientID = ?"},
    {"UnitID", "unit", "SELECT 1 FROM Units WHERE UnitID = ?"},
};
