#include "platform/dialogs.h"
#include "platform/backend.h"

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
