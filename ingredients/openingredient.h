#pragma once
// Opens the ingredient editor on a record: the main window's ingredientDetail.

#include <QString>

class RecordSet;

// sCommand "new" or "edit" on lEditID, positioning rsNav (when given) on it
// for First/Previous/Next/Last; shows the editor without blocking. An editor
// already open only comes to the front, holding what it holds.
void openIngredientDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);
