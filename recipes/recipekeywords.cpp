/*
 * Reads and builds the semicolon-bounded keyword text. A keyword counts only as a whole between
 * two semicolons, and the editor's text joins the ticked keywords with stored ones the list no
 * longer offers.
 */
#include "recipes/recipekeywords.h"

#include <algorithm>

bool recipeKeywordsContain(const QString& keywordText, const QString& keyword)
{
    // An empty keyword is never named.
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

QStringList recipeKeywordNames(const QString& keywordText)
{
    return keywordText.split(QLatin1Char(';'), Qt::SkipEmptyParts);
}

QString recipeKeywordsText(const QStringList& ticked, const QStringList& listed, const QString& current,
                           const QString& stored)
{
    QStringList names = ticked;
    // Example: with nothing ticked, current ";Old;Soup;", listed {Soup} and stored ";Old;", Old is
    // kept and Soup drops, giving ";Old;".
    for (const QString& name : recipeKeywordNames(current))
        if (!listed.contains(name) && !names.contains(name) && recipeKeywordsContain(stored, name))
            names << name;
    std::stable_sort(names.begin(), names.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return recipeKeywordsText(names);
}
