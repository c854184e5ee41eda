#pragma once
// File names in the program folder, matched without regard to case.

#include <QString>

// The existing file in `dir` whose name equals `name` ignoring case, else
// dir/name as given.
QString resolveFile(const QString& dir, const QString& name);
bool fileExistsNoCase(const QString& dir, const QString& name);
