#pragma once
// The data side of the recipe list's Copy and Delete.

#include <QString>

// The id a copied or new user recipe gets: the highest RecipeID + 1, and
// the first user id when it would be below the last standard id.
qint64 nextRecipeId();

// Copies a recipe with its lines in one transaction under nextRecipeId(); the
// copy's title is "Copy of " + the title. Returns the new id; throws DataError
// and leaves the file unchanged on failure.
qint64 copyRecipe(qint64 sourceId);

// Deletes the recipes of `idList` ("5,7") with their menu lines, favourites and
// ingredient lines in one transaction. On failure nothing is deleted and the
// message names the statement that failed and the error.
bool deleteRecipes(const QString& idList, QString* failure);
