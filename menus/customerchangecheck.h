#pragma once
// A menu moved to another customer: which of its recipes hold that customer's
// excluded ingredients (at any sub-recipe depth), break their nutritional
// limits or cannot be checked against them, each named as the add checks
// name it.

#include "menus/limitcheck.h"

#include <QList>
#include <QString>
#include <QStringList>

class Connection;

struct RecipeBreach {
    QString title;
    QStringList hits;       // excluded ingredients, as excludedIngredientHits names them
    QStringList warnings;     // broken limits, as limitWarnings words them
    QStringList unreadable;   // limited nutrients it holds as no number, as unreadableNutrients names them
    QStringList unreadLines;  // its lines (at any depth) that could not be read, as checkExclusions names them
};

// Each recipe that breaks the exclusions or limits, or holds a limited
// nutrient or (where the customer excludes ingredients) a line that cannot
// be read, once, in the order of `recipeIds`; a recipe
// no longer on file is passed over. Throws DataError.
QList<RecipeBreach> recipesBreaking(Connection& connection, const QList<qint64>& recipeIds,
                                    const QList<qint32>& excluded, const QList<NutritionalLimit>& limits);
