/*
 * Finds which excluded ingredients a recipe holds by walking its lines and sub-recipes with
 * SubRecipeWalk, using one query per recipe joined to Ingredients. The onLine handler turns each
 * line whose ingredient is excluded into a hit text and sets aside ingredient lines whose
 * ingredient row is gone. After the walk, the walk's unread lines, less those gone ones, become
 * the unread list. readExcludedIngredients and unreadLinesWords supply the input and the wording
 * around this check.
 */
#include "menus/exclusioncheck.h"

#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/subrecipewalk.h"

#include <QSet>

QStringList excludedIngredientHits(Connection& connection, qint32 recipeId, const QList<qint32>& excludedIds)
{
    return checkExclusions(connection, recipeId, excludedIds).hits;
}

ExclusionCheck checkExclusions(Connection& connection, qint32 recipeId, const QList<qint32>& excludedIds)
{
    ExclusionCheck checked;
    QStringList& hits = checked.hits;
    if (excludedIds.isEmpty())
        return checked;
    // A set gives a quick lookup for each line, and duplicate ids collapse into one.
    const QSet<qint32> excluded(excludedIds.cbegin(), excludedIds.cend());
    // Known is null when no Ingredients row joins: a sub-recipe line, an ingredient id of 0 (the
    // join skips it) or a deleted ingredient. Lines come in OrderID then ID order, which sets the
    // order of the hits.
    SubRecipeWalk walk(connection,
                       QStringLiteral("SELECT RecipeIngredients.IngredientID, Ingredients.IngredientID AS Known, Ingredients.Name, "
                                      "RecipeIngredients.Preparation, RecipeIngredients.IngrRecipeID, "
                                      "RecipeIngredients.Amount "
                                      "FROM RecipeIngredients LEFT JOIN Ingredients "
                                      "ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
                                      "AND RecipeIngredients.IngredientID <> 0 "
                                      "WHERE RecipeIngredients.RecipeID = ? "
                                      "ORDER BY RecipeIngredients.OrderID, RecipeIngredients.ID"),
                       SubRecipeWalk::kEveryDepth);
    // Nothing is scaled: an amount that cannot be read hides no ingredient.
    walk.amountsCount = false;
    QSet<QString> seen;   // ingredient and path of each hit through sub-recipes
    QSet<QString> goneIngredients;
    walk.onLine = [&](const WalkedRecipe& recipe, const WalkedLine& line) {
        const QVariant name = line.value(QStringLiteral("Name"));
        // A line that cannot be read is named by the walk, except an
        // ingredient line whose ingredient is gone: no ingredient on file
        // hides behind it, and a gone one cannot be excluded.
        if (line.unreadable()) {
            // A line counts as a gone ingredient when its sub-recipe id reads as 0 or empty, its
            // ingredient id is not 0 and no Ingredients row joined: IngrRecipeID 0, IngredientID
            // 57 and a null Known. Its words are set aside and removed from the unread list after
            // the walk.
            const StoredNumber sub = StoredNumber::whole(line.value(QStringLiteral("IngrRecipeID")));
            const std::optional<qint64> id = StoredNumber::whole(line.value(QStringLiteral("IngredientID"))).wholeNumber();
            if (!sub.isUnreadable() && sub.wholeNumber().value_or(0) == 0 && id.value_or(0) != 0
                && line.value(QStringLiteral("Known")).isNull())
                goneIngredients.insert(line.unreadWords());
            return;
        }
        const qint32 ingredient = static_cast<qint32>(
            StoredNumber::whole(line.value(QStringLiteral("IngredientID"))).wholeNumber().value_or(0));
        // A line without an ingredient row (a sub-recipe line) names none.
        if (line.value(QStringLiteral("Known")).isNull() || !excluded.contains(ingredient))
            return;
        // The path is the walk's list of sub-recipe titles, and it is empty for the recipe's own
        // lines.
        const QString path = recipe.path.join(QStringLiteral(" > "));
        QString hit = name.toString();
        const QString prep = line.value(QStringLiteral("Preparation")).toString();
        if (!prep.isEmpty())
            hit += QStringLiteral(" (") + prep + QLatin1Char(')');
        // Hits through sub-recipes are kept once per ingredient and path: the key "57 Curry >
        // Sauce" stops a second hit of ingredient 57 along that same path. The recipe's own lines
        // are not deduplicated.
        if (!path.isEmpty()) {
            const QString key = QString::number(ingredient) + QLatin1Char(' ') + path;
            if (seen.contains(key))
                return;
            seen.insert(key);
            hit += QStringLiteral(" in ") + path;
        }
        hits << hit;
    };
    walk.walk(recipeId, 0);
    // The gone-ingredient words are complete only after the walk, so the filter runs here.
    for (const QString& words : walk.unreadLines())
        if (!goneIngredients.contains(words))
            checked.unread << words;
    return checked;
}

QList<qint32> readExcludedIngredients(Connection& connection, qint32 customerId)
{
    QList<qint32> ids;
    SqlRows rows(connection, QStringLiteral("SELECT IngredientID FROM ExcludeIngredients WHERE CustomerID = ?"),
                 {customerId});
    while (rows.next())
        ids << static_cast<qint32>(rows.wholeNumber(0));
    return ids;
}

QString unreadLinesWords(const QStringList& lines)
{
    // One line takes the singular wording and any other count the plural; the lines are joined
    // with "; " inside the parentheses.
    return (lines.size() == 1 ? QStringLiteral("a line of it could not be read (")
                              : QStringLiteral("lines of it could not be read ("))
        + lines.join(QStringLiteral("; ")) + QLatin1Char(')');
}
