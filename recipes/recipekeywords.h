#pragma once
// A recipe's keyword text: the chosen keywords, each followed by ";", the
// whole preceded by ";" (";Beef;Quick;"), or empty when none is chosen.

#include <QString>
#include <QStringList>

// Whether the keyword text names this keyword as a whole, between two
// semicolons: ";Apple Pie;" names Apple Pie but not Pie.
bool recipeKeywordsContain(const QString& keywordText, const QString& keyword);

// The keyword text of the keywords in the given order.
QString recipeKeywordsText(const QStringList& keywords);
