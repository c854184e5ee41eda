#pragma once
// Common dialogs: open, save, font and print. Empty text / false = cancelled.

#include <QFont>
#include <QString>

class QWidget;
class QPrinter;

QString openFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                       const QString& filter);
QString saveFileDialog(QWidget* parent, const QString& title, const QString& fileName,
                       const QString& filter);
bool fontDialog(QWidget* parent, QFont& font, const QString& title = QString());
bool printDialog(QWidget* parent, QPrinter& printer);
