#pragma once
// Checks the body of an export file before anything is written: every
// element closed, no element repeated inside an ingredient, recipe or line,
// every column known to its table and of the column's type, every ingredient
// and recipe carrying a unique id, and no recipe using itself.

#include <QString>
#include <QStringView>

// Empty when the body can be imported, otherwise what is wrong with it.
QString checkImportBody(QStringView body);
