#include "data/nutritionbatch.h"

#include "data/recipegraph.h"
#include "data/sqlrows.h"
#include "data/vederid.h"

#include <QHash>

namespace {

// A recipe to recompute, with its Servings as stored and its title.
struct Reached {
    qint32 id;
    QVariant servings;
    QString title;
};

// The recipes that `seed` (an SQL text giving recipe ids, with `params`)
// names, and every recipe above them through sub-recipe lines, each after
// every one of them it uses. One query reads them all with the lines that tie
// them together: a recipe used by thousands must not cost a query per user.
QList<Reached> recipesUpward(Connection& conn, const QString& seed, const QVariantList& params)
{
    SqlRows rows(conn,
                 QStringLiteral("WITH RECURSIVE reached(id) AS (%1 UNION SELECT l.RecipeID FROM RecipeIngredients l "
                                "JOIN reached ON l.IngrRecipeID = reached.id) "
                                "SELECT Recipes.RecipeID, Recipes.Servings, l.IngrRecipeID, Recipes.Title FROM reached "
                                "JOIN Recipes ON Recipes.RecipeID = reached.id "
                                "LEFT JOIN RecipeIngredients l ON l.RecipeID = reached.id "
                                "AND l.IngrRecipeID IN (SELECT id FROM reached)")
                     .arg(seed),
                 params);
    SubRecipeGraph uses;
    QList<qint64> found;
    QHash<qint64, Reached> reached;
    while (rows.next()) {
        const qint64 id = rows.integer(0);   // the rowid key
        if (!reached.contains(id)) {
            reached.insert(id, {qint32(id), rows.value(1), rows.text(3)});
            found << id;
        }
        if (const auto used = rows.storedWhole(2).wholeNumber())
            uses[id] << *used;
    }
    QList<Reached> order;
    order.reserve(found.size());
    for (qint64 id : subRecipesFirst(uses, found))
        order.push_back(reached.value(id));
    return order;
}

UnreadNutrition recompute(Connection& conn, NutritionStatements& statements, const QList<Reached>& recipes,
                          const NutritionProgress& progress)
{
    UnreadNutrition unread;
    const int count = int(recipes.size());
    int position = 0;
    QList<qint32> ids;
    ids.reserve(count);
    for (const Reached& r : recipes) {
        if (progress)
            progress(++position, count);
        unread.add(r.title, statements.recompute(r.id, r.servings, r.title));
        ids << r.id;
    }
    if (!ids.isEmpty())
        conn.whenCommitted([ids] { emit storedNutritionNews().rewritten(ids); });
    return unread;
}

// Every recipe above `recipeId`, when what they read of it differs from `before`.
UnreadNutrition recomputeUsers(Connection& conn, NutritionStatements& statements, qint32 recipeId,
                               const StoredNutrition& before, const NutritionProgress& progress)
{
    if (statements.stored(recipeId) == before)
        return {};
    QList<Reached> users = recipesUpward(conn, QStringLiteral("SELECT ?"), {recipeId});
    // The saved recipe holds what its save wrote; only those above it follow.
    users.removeIf([recipeId](const Reached& r) { return r.id == recipeId; });
    return recompute(conn, statements, users, progress);
}

} // namespace

StoredNutritionNews& storedNutritionNews()
{
    static StoredNutritionNews news;
    return news;
}

UnreadNutrition recomputeRecipesUsingIngredient(qint32 ingredientId, const NutritionProgress& progress)
{
    Connection& conn = VederID().deVidur();
    Transaction tx(conn);
    NutritionStatements statements(conn);
    const UnreadNutrition unread = recompute(
        conn, statements,
        recipesUpward(conn, QStringLiteral("SELECT RecipeID FROM RecipeIngredients WHERE IngredientID = ?"),
                      {ingredientId}),
        progress);
    tx.commit();
    return unread;
}

SubRecipeUsers::SubRecipeUsers(qint32 recipeId)
    : m_recipeId(recipeId), m_statements(VederID().deVidur()), m_before(m_statements.stored(recipeId))
{
}

UnreadNutrition SubRecipeUsers::recompute(const NutritionProgress& progress)
{
    return recomputeUsers(VederID().deVidur(), m_statements, m_recipeId, m_before, progress);
}
