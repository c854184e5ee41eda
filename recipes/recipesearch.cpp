/*
 * Builds the SQL fragments and list items that recipe searches share. The condition builders
 * return text ending in " And ", or nothing, so a caller can append them one after another before
 * its final condition. splitKeywords is the one splitter behind both hasKeyword and
 * keywordConditions, so a keyword that is tested and a keyword that is searched are always the
 * same entry.
 */
#include "recipes/recipesearch.h"

#include "data/connection.h"

QString likeContains(const QString& text)
{
    return sqlQuote(QLatin1Char('%') + text + QLatin1Char('%'));
}

QString storageCondition(const QString& item)
{
    // Items are compared exactly and case-sensitively. Each single storage maps to one StorageID
    // (1, 2 or 3). Each pair is an "or" in parentheses, so the trailing And joins to the whole
    // pair.
    if (item == QLatin1String("Freezer"))
        return QStringLiteral("Recipes.StorageID=1 And ");
    if (item == QLatin1String("Refrigerator"))
        return QStringLiteral("Recipes.StorageID=2 And ");
    if (item == QLatin1String("Fresh Serve"))
        return QStringLiteral("Recipes.StorageID=3 And ");
    if (item == QLatin1String("Freezer + Refrigerator"))
        return QStringLiteral("(Recipes.StorageID=1 or Recipes.StorageID=2) And ");
    if (item == QLatin1String("Freezer + Fresh Serve"))
        return QStringLiteral("(Recipes.StorageID=1 or Recipes.StorageID=3) And ");
    if (item == QLatin1String("Refrigerator + Fresh Serve"))
        return QStringLiteral("(Recipes.StorageID=2 or Recipes.StorageID=3) And ");
    return {};
}

// A text ending in a separator ("Chicken, ") names no empty keyword.
QStringList splitKeywords(const QString& categories)
{
    QStringList keywords;
    // The split is on ", " exactly, and entries stay untrimmed; only blank entries are dropped.
    // For example, "Chicken, , Rice" gives Chicken and Rice, while "Chicken,Rice" stays one entry.
    for (const QString& kw : categories.split(QStringLiteral(", ")))
        if (!kw.trimmed().isEmpty())
            keywords << kw;
    return keywords;
}

bool hasKeyword(const QString& categories, const QString& keyword)
{
    // An empty keyword is never found, even in an empty categories text.
    return !keyword.isEmpty() && splitKeywords(categories).contains(keyword, Qt::CaseSensitive);
}

QString keywordConditions(const QString& categories)
{
    QString out;
    for (const QString& kw : splitKeywords(categories)) {
        // The stored keywords each sit between semicolons, so ";kw;" matches
        // the whole keyword and never a longer one that starts with it.
        out += QStringLiteral("Recipes.keywords like ")
             + sqlQuote(QStringLiteral("%;") + kw + QStringLiteral(";%")) + QStringLiteral("  And ");
    }
    return out;
}

QString categoryAbbreviation(int categoryId)
{
    // The array is indexed by CategoryID minus 1 in the order of typeItems after "All", so 3 gives
    // "Soup".
    static const char* const abbr[] = {"Entr", "Side", "Soup", "Sald", "Dsrt", "Acmp"};
    if (categoryId < 1 || categoryId > 6)
        return {};
    return QLatin1String(abbr[categoryId - 1]);
}

QStringList storageItems()
{
    // Every item after "All" is one that storageCondition maps to a condition; "All" maps to none.
    return {QStringLiteral("All"), QStringLiteral("Freezer"), QStringLiteral("Refrigerator"),
            QStringLiteral("Fresh Serve"), QStringLiteral("Freezer + Refrigerator"),
            QStringLiteral("Freezer + Fresh Serve"), QStringLiteral("Refrigerator + Fresh Serve")};
}

QStringList typeItems()
{
    return {QStringLiteral("All"), QStringLiteral("Entree"), QStringLiteral("Side Dish"),
            QStringLiteral("Soup"), QStringLiteral("Salad"), QStringLiteral("Dessert"),
            QStringLiteral("Accompaniment")};
}
