#pragma once
// Export and import choose their files through the recipe list's dialog
// cdExportSave, reached through the window directory's fReciList.

class ExportSaveDialog;
class QWidget;

// The open recipe list's dialog; a dialog with the same settings when no
// list is open (the commands are only started from the list).
ExportSaveDialog& exchangeFileDialog();
// The recipe list window, owner of the dialogs and messages; may be null.
QWidget* exchangeOwner();
