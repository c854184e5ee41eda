#pragma once
// Recipe import: reads an export file, checks its digest and structure,
// shows the duplicates, asks for confirmation and adds the file's
// ingredients, recipes and lines under new ids in one transaction, each
// ingredient and each recipe with its lines whole or not at all.

#include <QString>
#include <QStringView>

// True when the import ran through to its report (the recipe list then
// repeats its last search); False when it stopped or failed.
bool doImportRecipes();

// True when `code` is the digest of a file `length` characters long.
bool checkExportCode(const QString& code, qint64 length);
// Shows the ingredients and recipes of the body that already exist and asks
// for confirmation; True when the import may go on.
bool checkImportDuplicates(QStringView body);
