#pragma once
// What the ingredient windows need of the main window and the other modules:
// the window references, the record opener and the open-editor tests.

#include <QString>

class QMainWindow;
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

// The View menu's module commands; false when the module cannot be opened yet.
enum class Module { Customers, Menus, Recipes, Ingredients };
bool canViewModule(Module m);
void viewModule(Module m);

// The preferences window on a named page (its store locations, for the editor).
bool canShowPreferences();
void showPreferences(const QString& tab);

// Wires a module window's shared Edit, View and Help actions (found by their
// object names); commands that are not available yet stay disabled.
void wireSharedMenus(QMainWindow* window);
// On activation: View > Ingredients checked, Paste follows the clipboard.
void updateWindowMenus(QMainWindow* window);

} // namespace ingrlinks
