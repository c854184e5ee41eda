#pragma once
// The recipe list's file dialog for export and import files: settings kept
// between uses, the folder last used kept across restarts, shown through the
// platform's common dialogs.

#include <QString>

class QWidget;

class ExportSaveDialog {
public:
    QString fileName;
    QString dialogTitle = QStringLiteral("Save Export As...");
    QString defaultExt = QStringLiteral(".zle");
    QString filter = QStringLiteral("Zestrel Export (*.zle)|*.zle");

    // Each returns the chosen file (also kept in fileName), or "" when
    // cancelled; a file to save always ends in defaultExt.
    QString showSave(QWidget* owner);
    QString showOpen(QWidget* owner);
};
