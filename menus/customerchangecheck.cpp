/*
 * Checks a list of recipes against a customer's excluded ingredients and nutritional limits,
 * reading each recipe's row for its title and limit figures and walking its lines through
 * checkExclusions. A recipe is reported only when it has a hit, a broken limit, an unreadable
 * nutrient or an unread line.
 */
#include "menus/customerchangecheck.h"

#include "data/sqlrows.h"
#include "menus/exclusioncheck.h"

#include <QSet>
#include <QVariant>

QList<RecipeBreach> recipesBreaking(Connection& connection, const QList<qint64>& recipeIds,
                                    const QList<qint32>& excluded, const QList<NutritionalLimit>& limits)
{
    QList<RecipeBreach> breaches;
    // With nothing excluded and no limits nothing can break, so no recipe is read.
    if (excluded.isEmpty() && limits.isEmpty())
        return breaches;
    QSet<qint64> seen;
    for (const qint64 id : recipeIds) {
        // A recipe listed twice is checked once, in the place it first appears.
        if (seen.contains(id))
            continue;
        seen.insert(id);
        RecipeBreach breach;
        {
            // The recipe row's query is scoped to this block, so it is finished before
            // checkExclusions queries the same connection.
            SqlRows recipe(connection, QStringLiteral("SELECT * FROM Recipes WHERE RecipeID = ?"), {id});
            if (!recipe.next())
                continue;
            // Columns are found by name without regard to case, so the limit checks can ask for
            // any nutrient column; an unknown name gives a null QVariant.
            const auto column = [&recipe](const QString& name) {
                for (int c = 0; c < recipe.columnCount(); ++c)
                    if (recipe.columnName(c).compare(name, Qt::CaseInsensitive) == 0)
                        return recipe.value(c);
                return QVariant();
            };
            breach.title = column(QStringLiteral("Title")).toString();
            breach.warnings = limitWarnings(limits, column);
            breach.unreadable = unreadableNutrients(limits, column);
        }
        ExclusionCheck checked = checkExclusions(connection, static_cast<qint32>(id), excluded);
        breach.hits = checked.hits;
        breach.unreadLines = checked.unread;
        if (!breach.hits.isEmpty() || !breach.warnings.isEmpty() || !breach.unreadable.isEmpty()
            || !breach.unreadLines.isEmpty())
            breaches << breach;
    }
    return breaches;
}
