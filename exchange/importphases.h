#pragma once
// The insert phases of an import: user ingredients, recipes and recipe lines
// under new ids. The maps carry the renumbering from phase to phase:
// "Ingr" + old IngredientID -> new id; "Rec" + old RecipeID -> stored id, or
// -1 when the recipe was not stored. Failures are thrown as DataError; the
// caller runs the phases in one transaction.

#include <QHash>
#include <QString>

using IdMap = QHash<QString, qint64>;

// Adds the Ingredient elements of an IngrList's content.
IdMap importIngredientList(const QString& content);
// Adds the Recipe elements of a RecipeList's content. A standard recipe
// (id 100000 or less) that the data file already holds is not stored.
IdMap importRecipeList(const QString& content);
// Adds the lines of the stored recipes with their references renumbered.
// Returns the number of lines left out because they name an ingredient or
// sub-recipe that the file does not carry.
int importRecipeIngredients(const QString& content, const IdMap& recipes, const IdMap& ingredients);
