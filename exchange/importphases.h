#pragma once
// The insert phases of an import: user ingredients, then recipes each with
// its lines, under new ids. Each ingredient and each recipe with its lines
// is written whole or not at all (a savepoint of its own inside the caller's
// transaction); one that fails is reported, left out, and the import goes on.
// A failure of the data file itself stops the import at once (ImportStopped).
// A recipe is written after the sub-recipes of the file that it uses, and is
// left out with them when one of them was.

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringView>
#include <stdexcept>

class DataError;

// The data file could not be written: full, read-only, an I/O or corruption
// error, or the caller's transaction already undone by SQLite. Nothing more
// of the file can be written, and what was written is gone or must go.
class ImportStopped : public std::runtime_error {
public:
    // `reason`: what the failure means, in words (the engine's text is logged).
    explicit ImportStopped(const QString& reason) : std::runtime_error(reason.toStdString()) {}
    QString reason() const { return QString::fromStdString(what()); }
};

// True when the error is a failure of the data file itself (by its code), or
// when `checkTransaction` is set and the transaction is gone.
bool isDataFileFailure(const DataError& e, bool checkTransaction);

// Old id of the file -> the id in this data file: a new id, or the old one
// for a standard row (100000 or less) that this data file holds; kLeftOut
// when the row could not be written.
using IdMap = QHash<qint64, qint64>;
constexpr qint64 kLeftOut = -1;

// Rows written, and rows of the file left out because they failed.
struct ImportTally {
    int written = 0;
    int leftOut = 0;
};

// Adds the Ingredient elements of an IngrList's content.
IdMap importIngredientList(QStringView content, ImportTally& tally);
// Adds the Recipe elements of a RecipeList's content with their lines, the
// lines' references turned into the ids of this data file.
IdMap importRecipeList(QStringView content, const IdMap& ingredients, ImportTally& tally);

// Ids of rows with an id of 100000 or less that this data file holds.
QSet<qint64> heldStandardIds(const QString& table, const QString& idColumn);
