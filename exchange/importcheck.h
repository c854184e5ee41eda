#pragma once
// Checks the body of an export file before anything is written: the form the
// export writes (an optional IngrList, then one RecipeList, each holding only
// its items), every element closed, no element repeated inside an
// ingredient, recipe or line, every column known to its table and of the
// column's type, every recipe with servings, every ingredient and recipe
// carrying a unique id, and no recipe using itself.

#include <QString>
#include <QStringView>

// Empty when the body can be imported, otherwise what is wrong with it.
QString checkImportBody(QStringView body);
