#include "recipes/exportsavedialog.h"

#include "platform/dialogs.h"

namespace {
// Export and import start in the folder where the last one chose its file.
const QString kFolderKey = QStringLiteral("ExchangeFolder");
} // namespace

QString ExportSaveDialog::showSave(QWidget* owner)
{
    QString chosen = saveFileDialog(owner, dialogTitle, fileName.isEmpty() ? lastFolder(kFolderKey) : fileName, filter);
    // Only a file with the default extension is offered by the import's
    // dialog: another suffix ("pasta.v1.2") is part of the name.
    if (!chosen.isEmpty() && !chosen.endsWith(defaultExt, Qt::CaseInsensitive))
        chosen += defaultExt;
    if (!chosen.isEmpty()) {
        fileName = chosen;
        rememberFolder(kFolderKey, chosen);
    }
    return chosen;
}

QString ExportSaveDialog::showOpen(QWidget* owner)
{
    const QString chosen = openFileDialog(owner, dialogTitle, fileName.isEmpty() ? lastFolder(kFolderKey) : fileName, filter);
    if (!chosen.isEmpty()) {
        fileName = chosen;
        rememberFolder(kFolderKey, chosen);
    }
    return chosen;
}
