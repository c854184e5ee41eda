#pragma once
// The recipe save's rules for its lines and its id, and the writes of the lines.

#include "recipes/recipeline.h"

#include <QList>
#include <QVariantMap>

class Connection;

// The first line that uses the unit RECIPE but names no recipe, or nullptr.
const RecipeLine* firstRecipeLineWithoutRecipe(const QList<RecipeLine>& lines);

// The first line whose ingredient, or whose sub-recipe on a RECIPE line, is
// no longer on file (deleted since the line was written); nullptr when none.
const RecipeLine* firstLineWhoseItemIsGone(Connection& conn, const QList<RecipeLine>& lines);

// The ids of a line (its stored IngredientID, IngrRecipeID and UnitID, or
// those the cook set) that are not 0 and name no row on file, by column, each
// named as "ingredient 12".
QMap<QString, QString> goneReferences(Connection& conn, const RecipeLine& line);

// The id a new recipe is saved under, by the one next-free-id rule as the
// file stands at the save (whatever the editor showed before).
qint32 newRecipeId(Connection& conn);

// Replaces the recipe's lines by `lines`, in their order; a sub-recipe line
// stores the recipe it uses, any other line its ingredient. Run inside the
// save's transaction.
void writeRecipeLines(Connection& conn, qint32 recipeId, const QList<RecipeLine>& lines);

// The Recipes row a save writes: the columns as the save sets them, and as
// they were on file when the recipe was read (empty for a new recipe).
struct RecipeRow {
    qint32 id = 0;
    bool isNew = false;
    QVariantMap values;
    QVariantMap read;
};

bool recipeOnFile(Connection& conn, qint32 id);

// Inserts a new recipe's row whole (never under id 0 or below: throws
// DataError); updates an existing one in the columns
// that differ from what was read, so that what another program wrote to the
// others stays as it is. False, with nothing written, when the recipe is no
// longer on file: a recipe that is gone is never written again.
bool writeRecipeRow(Connection& conn, const RecipeRow& row);
