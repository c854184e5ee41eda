#pragma once
// Pieces of the recipe searches that the recipe list, the advanced search and
// the menu planner's finder build alike, and the keyword matching they share.

#include <QString>
#include <QStringList>

// A LIKE pattern "%text%" as a single-quoted literal: quotes are doubled, and
// "%" and "_" typed by the user still act as wildcards.
QString likeContains(const QString& text);

// The storage condition of a storage list item ("Freezer + Fresh Serve"...),
// ending in " And "; empty for "All" or an unknown item.
QString storageCondition(const QString& item);

// The keywords of a categories box: the entries between ", ".
QStringList splitKeywords(const QString& categories);
// True when `keyword` is one whole entry of the categories text (case counts).
bool hasKeyword(const QString& categories, const QString& keyword);
// One condition per keyword, each matching a whole keyword of Recipes.Keywords
// (stored as ";kw1;kw2;"), each followed by "  And ".
QString keywordConditions(const QString& categories);

// The list abbreviation of a CategoryID ("Entr", "Side"...); empty when unknown.
QString categoryAbbreviation(int categoryId);

// The storage and type list items, in list order.
QStringList storageItems();
QStringList typeItems();   // item index = CategoryID, 0 = "All"
