#pragma once
// The selections the Print commands hand over. They are built by the program
// from record ids; anything else is refused before it reaches an SQL text or
// a record filter.

#include <QString>

// Ids in decimal joined by "," (blanks allowed around them). On success
// `ids` receives them rewritten as digits joined by ",".
bool readIdList(const QString& selection, QString* ids = nullptr);
// Empty, or "customerid=" and an id, terms joined by " or " (any letter case).
bool isCustomerFilter(const QString& selection);
