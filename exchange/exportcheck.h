#pragma once
// The export's look at what it would write, before its file dialog: one read
// of the recipes with their lines and of the user ingredients they use finds
// both the values its own import would refuse and the characters its file
// cannot hold. It runs under the wait cursor, with a progress window once it
// has taken a second; the questions follow, the readable one first.

#include "data/recipegraph.h"
#include "exchange/exportreadable.h"
#include "exchange/unwritable.h"

#include <QHash>
#include <QList>
#include <QSet>

struct ExportCheck {
    UnreadableInExport unreadable;
    // What holds characters the file cannot hold, by id: recipes (with their
    // lines) in the order read, then user ingredients.
    QList<std::pair<qint64, UnwritableItem>> recipeChars, ingredientChars;
    QHash<qint64, QSet<qint64>> usedBy;   // user ingredient -> recipes of the export using it

    // Those of them the recipes of `ids` write: recipes first.
    QList<UnwritableItem> unwritable(const QList<qint64>& ids) const;
};

// Reads the recipes of `ids` (their lines with them) and the user
// ingredients they use, once; `uses` says which recipe uses which.
ExportCheck checkExport(const QList<qint64>& ids, const SubRecipeGraph& uses);

// Checks, then asks about what was found: on Yes to the values the import
// refuses keeps in `ids` the selected recipes not left out and what they use;
// then asks about the characters of what is still to be written. False when
// nothing is to be written (No to either question, or no recipe left).
bool confirmExport(QList<qint64>& ids, const QList<qint64>& selected, const SubRecipeGraph& uses);
