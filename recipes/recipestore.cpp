#include "recipes/recipestore.h"

#include "data/amounts.h"
#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/nextid.h"

#include <stdexcept>

namespace {

// The amount a text stands for; 0 when it stands for none.
double amountOf(const QString& text)
{
    try {
        return parseFraction(text);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

const RecipeLine* firstRecipeLineWithoutRecipe(const QList<RecipeLine>& lines)
{
    for (const RecipeLine& line : lines)
        if (line.usesRecipe() && line.subRecipeId <= 0)
            return &line;
    return nullptr;
}

const RecipeLine* firstLineWhoseItemIsGone(Connection& conn, const QList<RecipeLine>& lines)
{
    for (const RecipeLine& line : lines) {
        const bool sub = line.usesRecipe();
        const qint32 id = sub ? line.subRecipeId : line.ingredientId;
        if (id <= 0)
            continue;
        const QString sql = sub ? QStringLiteral("SELECT count(*) FROM Recipes WHERE RecipeID = ?")
                                : QStringLiteral("SELECT count(*) FROM Ingredients WHERE IngredientID = ?");
        if (conn.scalar(sql, {id}).toInt() == 0)
            return &line;
    }
    return nullptr;
}

qint32 freeRecipeId(Connection& conn, qint32 wanted)
{
    if (conn.scalar(QStringLiteral("SELECT count(*) FROM Recipes WHERE RecipeID = ?"), {wanted}).toInt() == 0)
        return wanted;
    return qint32(nextFreeId(conn, IdTable::Recipes));
}

void writeRecipeLines(Connection& conn, qint32 recipeId, const QList<RecipeLine>& lines)
{
    conn.execute(QStringLiteral("DELETE FROM RecipeIngredients WHERE RecipeID = ?"), {recipeId});
    for (const RecipeLine& line : lines) {
        const bool sub = line.usesRecipe();
        conn.execute(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, "
                                    "TextAmount, UnitID, Preparation, OrderID) VALUES (?,?,?,?,?,?,?,?)"),
                     {recipeId, sub ? 0 : line.ingredientId, sub ? line.subRecipeId : 0, amountOf(line.amountText),
                      line.amountText, line.unitId, line.preparation, line.order});
    }
}
