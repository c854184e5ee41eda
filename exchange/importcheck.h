#pragma once
// Checks the body of an export file before anything is written: every
// element closed, every column known to its table and of the column's type,
// every ingredient and recipe carrying a unique id.

#include <QString>

// Empty when the body can be imported, otherwise what is wrong with it.
QString checkImportBody(const QString& body);
