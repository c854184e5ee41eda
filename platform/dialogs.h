#pragma once
// Common dialogs: open, save, font and print. Empty text / false = cancelled.

#include <QFont>
#include <QString>

class QWidget;
class QPrinter;

QString openFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                       const QString& filter);
// `filterIndex`, when given: the filter offered first (1-based), then the one picked.
QString saveFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                       const QString& filter, int* filterIndex = nullptr);
bool fontDialog(QWidget* parent, QFont& font, const QString& title = QString());
bool printDialog(QWidget* parent, QPrinter& printer);

// The folder a file dialog of one kind last chose a file in, kept in the
// settings under `key`; the user's documents folder before the first use.
QString lastFolder(const QString& key);
void rememberFolder(const QString& key, const QString& chosenFile);
