#pragma once
// What the ingredient windows need of the main window and the other modules:
// the window references, the record opener and the open-editor tests.

#include <QString>

class RecordSet;
class frmIngrList;
class frmIngrDetail;

namespace ingrlinks {

// The main window's fIngrList and fIngrDetail.
frmIngrList* ingrListWindow();
void setIngrListWindow(frmIngrList* w);
frmIngrDetail* ingrDetailWindow();
void setIngrDetailWindow(frmIngrDetail* w);

// Opens the ingredient editor for "new" or "edit" on `id`, positioning `rsNav`
// (when given) on it for First/Previous/Next/Last; shows it without blocking.
void openIngredientDetail(const QString& command, qint32 id, RecordSet* rsNav);

// The customer editor or the recipe editor is open (their deletes must wait).
bool customerOrRecipeEditorOpen();
// Closes the customer editor's record set so its next opening reads afresh.
void closeCustomerDetailRecordSet();

} // namespace ingrlinks
