#pragma once
// Checks the body of an export file before anything is written: the form the
// export writes (an optional IngrList, then one RecipeList, each holding only
// its items), every element closed, no element repeated inside an
// ingredient, recipe or line, every column known to its table and of the
// column's type and of what its kind can be (a figure without a sign, a cost
// in range, an id in digits, a word only in a Yes/No element), every recipe
// with a title, servings and a cost, every ingredient with a name (more than
// blanks), every ingredient and recipe carrying a unique id,
// every line naming an ingredient, sub-recipe and unit that is in the file
// or on file, every line with the RECIPE unit naming its recipe, and no
// recipe using itself.

#include <QSet>
#include <QString>
#include <QStringView>

// The rows of this data file a line of the file may name by id: the
// standard ingredients and recipes it holds (a user row of the file is the
// other installation's, and comes with the file), and every unit.
struct RowsOnFile {
    QSet<qint64> standardIngredients, standardRecipes, units;

    enum class Kind { Ingredient, SubRecipe, Unit };
    // Whether a line's id of `kind` names a row that comes with the file
    // (`fileIngredients`, `fileRecipes`) or a row of this data file.
    bool names(Kind kind, qint64 id, const QSet<qint64>& fileIngredients, const QSet<qint64>& fileRecipes) const;
};
// Reads them from the data file. Throws DataError.
RowsOnFile rowsOnFile();

// Empty when the body can be imported, otherwise what is wrong with it.
QString checkImportBody(QStringView body, const RowsOnFile& onFile);
