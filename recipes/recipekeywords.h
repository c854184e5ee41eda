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

// The keywords a keyword text names, in its order.
QStringList recipeKeywordNames(const QString& keywordText);

// The keyword text the editor holds: the keywords ticked in its list, and
// those of `current` that are no longer listed and that the recipe had
// stored (`stored`), as deleting a category changes no recipe. One ticked
// since the recipe was stored and then deleted goes as it leaves the list.
// In the list's order, alphabetical whatever the case.
QString recipeKeywordsText(const QStringList& ticked, const QStringList& listed, const QString& current,
                           const QString& stored);
