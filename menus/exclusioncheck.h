#pragma once
// Which of a customer's excluded ingredients a recipe holds, on its own lines
// or through its sub-recipes at any depth: the add check's question lists them.

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

// One text per hit, in line order: the ingredient's name, then " (" the
// preparation ")" when the line has one. An own line of the recipe is listed
// once per line; a hit through sub-recipes adds " in " and the sub-recipe
// titles from the outermost to the one that holds it, joined by " > ", once
// for each ingredient and path. A sub-recipe that leads back to a recipe
// being walked is not entered again. Database failures throw DataError.
QStringList excludedIngredientHits(Connection& connection, qint32 recipeId, const QList<qint32>& excludedIds);

// The hits, and the lines (at any depth) that could not be read, as the
// sub-recipe walk names them: an ingredient or sub-recipe that cannot be told
// may be an excluded one, so a recipe with such a line could not be checked.
struct ExclusionCheck {
    QStringList hits;
    QStringList unread;
};
// "a line of it could not be read (Satay, the line with ingredient "Peanuts")".
QString unreadLinesWords(const QStringList& lines);
ExclusionCheck checkExclusions(Connection& connection, qint32 recipeId, const QList<qint32>& excludedIds);

// The customer's excluded ingredients, read afresh. A row whose ingredient is
// not a number makes them unreadable: they cannot be checked. Throws DataError.
QList<qint32> readExcludedIngredients(Connection& connection, qint32 customerId);
