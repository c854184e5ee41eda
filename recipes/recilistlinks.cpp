#include "recipes/recilistlinks.h"

// The recipe list stands alone until the main window is part of the program.

bool customerOrMenuModuleOpen() { return false; }
bool recipeEditorAvailable() { return false; }
void openRecipeDetail(const QString&, qint64, RecordSet*) {}
void recipeListClosed(frmReciList*) {}
void viewModule(const QString&) {}
bool recipeReportsAvailable() { return false; }
bool recipeExchangeAvailable() { return false; }
