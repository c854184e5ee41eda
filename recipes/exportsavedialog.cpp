#include "recipes/exportsavedialog.h"

#include "platform/dialogs.h"

QString ExportSaveDialog::showSave(QWidget* owner)
{
    const QString chosen = saveFileDialog(owner, dialogTitle, fileName, filter);
    if (!chosen.isEmpty())
        fileName = chosen;
    return chosen;
}

QString ExportSaveDialog::showOpen(QWidget* owner)
{
    const QString chosen = openFileDialog(owner, dialogTitle, fileName, filter);
    if (!chosen.isEmpty())
        fileName = chosen;
    return chosen;
}
