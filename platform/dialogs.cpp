/*
 * Thin wrappers hand the common dialogs to the platform backend. The folder pair keeps, per key
 * under the "Settings" group, the folder of the last file chosen.
 */
#include "platform/dialogs.h"
#include "platform/backend.h"
#include "platform/settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

QString openFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                       const QString& filter)
{
    return platform().openFile(parent, title, fileName, filter);
}

QString saveFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                       const QString& filter, int* filterIndex)
{
    return platform().saveFile(parent, title, fileName, filter, filterIndex);
}

bool fontDialog(QWidget* parent, QFont& font, const QString& title)
{
    return platform().font(parent, font, title);
}

bool printDialog(QWidget* parent, QPrinter& printer)
{
    return platform().print(parent, printer);
}

QString lastFolder(const QString& key)
{
    const QString folder = getSetting(QStringLiteral("Settings"), key);
    // A stored folder counts only while it still exists as a folder; one since removed or renamed
    // falls through to the defaults.
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        return folder;
    // The documents folder where the user has one, else the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return !documents.isEmpty() && QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

void rememberFolder(const QString& key, const QString& chosenFile)
{
    // A cancelled dialog gives an empty name and leaves the stored folder as it was; otherwise the
    // chosen file's absolute folder is saved.
    if (!chosenFile.isEmpty())
        saveSetting(QStringLiteral("Settings"), key, QFileInfo(chosenFile).absolutePath());
}
