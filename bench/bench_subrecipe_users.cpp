// Nutrition that follows sub-recipes on a large data file: the batch of an
// ingredient's save for the staple that the most recipes contain (rolled back
// after each run, the rollback timed with it), beside a VACUUM INTO of the
// whole file as the measure of the machine; the save of the
// base recipe with the most users at every depth (its users recomputed above
// it, in the save's transaction, rolled back after each run), the same once
// every other base and one recipe in twenty use it, and the staple's batch
// again on that file.
//
//   build/bench/bench_subrecipe_users [recipes] [--data=FILE]
//
// recipes: the size of the generated file (default 100,000, a few minutes to
// generate). --data=FILE reuses FILE when it exists and otherwise keeps the
// generated file there.

#include "largedatafile.h"

#include "data/globals.h"
#include "data/nutritionbatch.h"
#include "data/vederid.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include "besttime.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// The recipes above `seed` at every depth, itself included.
int upward(const QString& seed, const QVariantList& params)
{
    return VederID().deVidur().scalar(QStringLiteral("WITH RECURSIVE reached(id) AS (%1 UNION SELECT l.RecipeID "
                                                     "FROM RecipeIngredients l JOIN reached ON l.IngrRecipeID = "
                                                     "reached.id) SELECT count(*) FROM reached")
                                          .arg(seed),
                                      params)
        .toInt();
}

} // namespace

int main(int argc, char** argv)
{
    const QString kept = takeOption(argc, argv, "data");
    const LargeDataSize size = LargeDataSize::forRecipes(recipesArgument(argc, argv, 100000));
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    if (!dir.isValid()) {
        std::fprintf(stderr, "no temporary folder\n");
        return 1;
    }
    gsAppPath = dir.path();
    QDir::setCurrent(gsAppPath);
    prepareLargeDataFile(dir.filePath(QStringLiteral("VIDUR.mdb")), size, kept);
    std::printf("%s\n", qPrintable(size.describe()));
    Connection& conn = VederID().deVidur();

    const qint32 base = conn.scalar(QStringLiteral("SELECT IngrRecipeID FROM RecipeIngredients WHERE IngrRecipeID > 0 "
                                                   "GROUP BY IngrRecipeID ORDER BY count(*) DESC LIMIT 1"))
                            .toInt();
    const qint32 staple = conn.scalar(QStringLiteral("SELECT IngredientID FROM RecipeIngredients WHERE IngredientID > 0 "
                                                     "GROUP BY IngredientID ORDER BY count(*) DESC LIMIT 1"))
                              .toInt();
    const int users = upward(QStringLiteral("SELECT ?"), {base}) - 1;
    const int batchRecipes = upward(QStringLiteral("SELECT RecipeID FROM RecipeIngredients WHERE IngredientID = ?"),
                                    {staple});
    const int direct = conn.scalar(QStringLiteral("SELECT count(DISTINCT RecipeID) FROM RecipeIngredients "
                                                  "WHERE IngredientID = ?"),
                                   {staple})
                           .toInt();

    const int runs = 3;
    {
        const QString copy = dir.filePath(QStringLiteral("vacuum.mdb"));
        const double vacuum = bestOf(1, [&] { conn.execute(QStringLiteral("VACUUM INTO ?"), {copy}); });
        QFile::remove(copy);
        const double ingredientSave = bestOf(runs, [&] {
            Transaction tx(conn);
            recomputeRecipesUsingIngredient(staple);
            // Left without commit: every run starts from the same file.
        });
        std::printf("ingredient save of %d, in %d recipes (%d with those above): batch in %9.1f ms; "
                    "VACUUM INTO of the file %9.1f ms (batch %.2f times)\n",
                    staple, direct, batchRecipes, ingredientSave, vacuum, ingredientSave / std::max(1.0, vacuum));
    }

    auto saveOf = [&](qint32 recipe) {
        return bestOf(runs, [&] {
            Transaction tx(conn);
            SubRecipeUsers users(recipe);
            conn.execute(QStringLiteral("UPDATE Recipes SET Calories = Calories + 10 WHERE RecipeID = ?"), {recipe});
            users.recompute();
            // Left without commit: every run starts from the same file.
        });
    };
    const double save = saveOf(base);
    std::printf("save of recipe %d: %d users at every depth recomputed in %9.1f ms (%.3f ms each)\n", base, users,
                save, save / std::max(1, users));

    // The worst a cook's file may hold: one stock that every other base and
    // one recipe in twenty use.
    {
        Transaction tx(conn);
        conn.execute(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, "
                                    "TextAmount, UnitID, OrderID) SELECT DISTINCT IngrRecipeID, 0, ?, 0.5, '1/2', 57, 99 "
                                    "FROM RecipeIngredients WHERE IngrRecipeID > 0 AND IngrRecipeID <> ?"),
                     {base, base});
        conn.execute(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, "
                                    "TextAmount, UnitID, OrderID) SELECT RecipeID, 0, ?, 1, '1', 57, 98 FROM Recipes "
                                    "WHERE RecipeID % 20 = 3 AND RecipeID <> ?"),
                     {base, base});
        tx.commit();
    }
    const int stockUsers = upward(QStringLiteral("SELECT ?"), {base}) - 1;
    const double stock = saveOf(base);
    std::printf("save of a stock used by every base and one recipe in twenty: %d users at every depth in %9.1f ms "
                "(%.3f ms each)\n",
                stockUsers, stock, stock / std::max(1, stockUsers));

    const double batch = bestOf(runs, [&] { recomputeRecipesUsingIngredient(staple); });
    std::printf("batch of ingredient %d: %d recipes contain it, %d with those above, in %9.1f ms (%.3f ms each)\n",
                staple, direct, batchRecipes, batch, batch / std::max(1, batchRecipes));
    resetVederID();
    return 0;
}
