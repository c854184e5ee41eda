/*
 * Rewrites the FROM and WHERE texts of a recipe or ingredient search so that a join filtered by
 * one name or title condition becomes a single-table search with an id IN subquery. Both public
 * functions pass fixed texts to semiJoin. It rewrites only when the FROM equals the expected join,
 * the LIKE term occurs exactly once, and no other part of the WHERE refers to the joined tables.
 */
#include "data/searchjoins.h"

#include <QRegularExpression>

namespace {

// `where` with its one `column like 'literal'` term replaced by `id IN
// (subquery)` whose WHERE is that term; unchanged when the term is not there
// exactly once or when the rest names a column of `joinedTables`.
SearchTexts semiJoin(const QString& from, const QString& where, const QString& joinedFrom, const QString& table,
                     const char* term, const QString& subquery, const char* joinedTables)
{
    const SearchTexts unchanged{from, where};
    // simplified() collapses runs of whitespace, so a FROM that differs only in spacing or case
    // still counts as the expected join.
    if (from.simplified().compare(joinedFrom, Qt::CaseInsensitive) != 0)
        return unchanged;
    // The literal pattern accepts doubled quotes, so Ingredients.Name like 'O''Brien%' matches as
    // one term.
    const QRegularExpression like(QLatin1String(term) + QStringLiteral(R"(\s+like\s+'(?:[^']|'')*')"),
                                  QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = like.match(where);
    // A second match starting after the first means the term appears twice, and the text is left
    // as it is.
    if (!m.hasMatch() || like.match(where, m.capturedEnd()).hasMatch())
        return unchanged;
    QString rest = where;
    rest.remove(m.capturedStart(), m.capturedLength());
    // Blanking the string literals keeps a quoted word such as 'Ingredients.x' from looking like a
    // column reference.
    static const QRegularExpression literals(QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*")"));
    rest.replace(literals, QStringLiteral("''"));
    if (rest.contains(QRegularExpression(QLatin1String(joinedTables), QRegularExpression::CaseInsensitiveOption)))
        return unchanged;
    QString limited = where;
    // The matched term itself fills %1, so the subquery filters on exactly the user's condition.
    limited.replace(m.capturedStart(), m.capturedLength(), subquery.arg(m.captured()));
    return {table + QLatin1Char(' '), limited};
}

} // namespace

SearchTexts recipeSearchPlan(const QString& from, const QString& where)
{
    // Other conditions on RecipeIngredients or Ingredients columns block the rewrite, because FROM
    // Recipes alone would not have those columns.
    return semiJoin(from, where,
                    QStringLiteral("((Recipes inner join RecipeIngredients on RecipeIngredients.RecipeID= Recipes.RecipeID) "
                                   "INNER JOIN Ingredients on RecipeIngredients.IngredientID=Ingredients.IngredientID AND RecipeIngredients.IngredientID <> 0)"),
                    QStringLiteral("Recipes"), R"(\bIngredients\.Name)",
                    QStringLiteral("Recipes.RecipeID IN (SELECT RecipeIngredients.RecipeID FROM Ingredients "
                                   "CROSS JOIN RecipeIngredients ON RecipeIngredients.IngredientID=Ingredients.IngredientID "
                                   "AND RecipeIngredients.IngredientID <> 0 WHERE %1)"),
                    R"(\b(RecipeIngredients|Ingredients)\.)");
}

SearchTexts ingredientSearchPlan(const QString& from, const QString& where)
{
    return semiJoin(from, where,
                    QStringLiteral("(Ingredients INNER JOIN RecipeIngredients on Ingredients.IngredientID = "
                                   "RecipeIngredients.IngredientID) INNER JOIN Recipes on "
                                   "RecipeIngredients.RecipeID=Recipes.RecipeID"),
                    QStringLiteral("Ingredients"), R"(\bRecipes\.Title)",
                    QStringLiteral("Ingredients.IngredientID IN (SELECT RecipeIngredients.IngredientID FROM Recipes "
                                   "CROSS JOIN RecipeIngredients ON RecipeIngredients.RecipeID=Recipes.RecipeID "
                                   "WHERE %1)"),
                    R"(\b(RecipeIngredients|Recipes)\.)");
}
