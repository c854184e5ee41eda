#include "recipes/recipekeywords.h"

bool recipeKeywordsContain(const QString& keywordText, const QString& keyword)
{
    if (keyword.isEmpty())
        return false;
    return keywordText.contains(QLatin1Char(';') + keyword + QLatin1Char(';'));
}

QString recipeKeywordsText(const QStringList& keywords)
{
    if (keywords.isEmpty())
        return {};
    return QLatin1Char(';') + keywords.join(QLatin1Char(';')) + QLatin1Char(';');
}
