#pragma once
// Shows the window that lists why a recipe delete was refused: the Title
// column of the rows the caller left open in rsSelectQuery.

#include <QList>
#include <QString>

class QWidget;

void showRecipeDeleteBlocking(QWidget* owner, const QString& caption, const QString& label,
                              const QString& header = QString());

// Opens in rsSelectQuery the titles of the recipes outside `ids` that use one
// of them as a sub-recipe, each once, by title: the recipes that block the
// delete of `ids`. A user inside the selection goes with it, so it blocks
// nothing. One query, whatever the number of ids. True when any row is found.
bool openOutsideRecipeUsers(const QList<qint64>& ids);

// An SQL expression giving an ISO date column in the user's short date form,
// without the time; empty for Null.
QString sqlShortDate(const QString& column);
