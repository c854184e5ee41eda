#pragma once
// The WHERE text of a customer search from the name and phone boxes.

#include <QString>

// "WHERE (firstname like '%n%' or lastname like '%n%') AND homephone like '%p%'",
// or "" when both texts are empty. The typed texts become single-quoted
// literals with quotes doubled; "%" and "_" in them stay wildcards.
QString customerSearchWhere(const QString& name, const QString& phone);
