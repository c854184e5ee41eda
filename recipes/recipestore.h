#pragma once
// The recipe save's rules for its lines and its id, and the writes of the lines.

#include "recipes/recipeline.h"

#include <QList>

class Connection;

// The first line that uses the unit RECIPE but names no recipe, or nullptr.
const RecipeLine* firstRecipeLineWithoutRecipe(const QList<RecipeLine>& lines);

// The first line whose ingredient, or whose sub-recipe on a RECIPE line, is
// no longer on file (deleted since the line was written); nullptr when none.
const RecipeLine* firstLineWhoseItemIsGone(Connection& conn, const QList<RecipeLine>& lines);

// The id a new recipe is saved under: `wanted`, unless another recipe took it
// meanwhile; then the next user id.
qint32 freeRecipeId(Connection& conn, qint32 wanted);

// Replaces the recipe's lines by `lines`, in their order; a sub-recipe line
// stores the recipe it uses, any other line its ingredient. Run inside the
// save's transaction.
void writeRecipeLines(Connection& conn, qint32 recipeId, const QList<RecipeLine>& lines);
