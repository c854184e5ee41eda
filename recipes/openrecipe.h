#pragma once
// Opens the recipe editor on a record: the main window's RecipeDetail.

#include <QString>

#include <vector>

class RecordSet;

// sCommand "new" or "edit" on lEditID, positioning rsNav (when given) on it
// for First/Previous/Next/Last; shows the editor without blocking. False,
// with no editor, when the recipe is no longer on file (said in words). An
// editor already open only comes to the front, holding what it holds.
bool openRecipeDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);

// As "edit" with a list's own result for First/Previous/Next/Last, in the
// order they walk it.
bool openRecipeDetailOver(const QString& sCommand, qint32 lEditID, std::vector<qint64> navIds);

// The words for a recipe another program removed, wherever the editor meets it.
void tellRecipeGone();
