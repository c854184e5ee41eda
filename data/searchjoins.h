#pragma once
// The searches that join the million ingredient lines: recipes by an
// ingredient's name, ingredients by a recipe's title. Run as the join is
// written, SQLite cannot tell that the name condition is the narrow one and
// walks every line; run as "id IN (the lines of the matching names)", it
// filters the names first and reads only their lines through the line indexes.
// The texts a window keeps stay as they are; only the statement run changes,
// and a DISTINCT select of the searched table's columns gives the same rows.

#include <QString>

struct SearchTexts {
    QString from;
    QString where;
};

// The recipe search's FROM and WHERE texts, with the ingredient join of the
// advanced search turned into a condition on Recipes; other texts unchanged.
SearchTexts recipeSearchPlan(const QString& from, const QString& where);
// The ingredient search's texts, with the recipe-title join turned into a
// condition on Ingredients; other texts unchanged.
SearchTexts ingredientSearchPlan(const QString& from, const QString& where);
