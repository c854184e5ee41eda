#pragma once
// Shows the window that lists why a recipe delete was refused: the Title
// column of the rows the caller left open in rsSelectQuery.

#include <QString>

class QWidget;

void showRecipeDeleteBlocking(QWidget* owner, const QString& caption, const QString& label,
                              const QString& header = QString());

// An SQL expression giving an ISO date column in the user's short date form,
// without the time; empty for Null.
QString sqlShortDate(const QString& column);
