#pragma once
// Values the export would write that its own import refuses (text in a
// number column, an amount text the amount rule cannot read, a value no
// editor takes, a line naming a row that is gone): the recipes
// that hold them, use an ingredient that holds one, or use such a recipe as
// a sub-recipe are left out, or nothing is written.

#include "data/recipegraph.h"

#include <QList>
#include <QSet>
#include <QString>

struct UnreadableValue {
    QString owner;    // "Recipe "Soup"", "Ingredient "Kale"", with a line's mark
    QString column;
    QString text;
};

struct UnreadableInExport {
    QList<UnreadableValue> values;
    QSet<qint64> leftOut;   // recipe ids of the export that cannot travel
};

// The question that names the values (five, then how many more).
QString unreadableQuestion(const UnreadableInExport& found);

// Asks when any value was found (exportcheck.h finds them); on Yes keeps in
// `ids` the selected recipes not left out and the sub-recipes they use.
// False when nothing is to be written (No, or no recipe left).
bool askUnreadable(const UnreadableInExport& found, QList<qint64>& ids, const QList<qint64>& selected,
                   const SubRecipeGraph& uses);
