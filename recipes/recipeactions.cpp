/*
 * Carries out the recipe list's Copy and Delete directly on the SQLite data file. copyRecipe reads
 * the Recipes columns at run time, so the copy follows the table's layout. deleteRecipes removes
 * the dependent rows before the recipe rows. Both run inside a Transaction that is committed only
 * after every statement succeeded.
 */
#include "recipes/recipeactions.h"

#include "data/catalogueids.h"
#include "data/errors.h"
#include "data/nextid.h"
#include "data/vederid.h"

#include <sqlite3.h>

qint64 nextRecipeId()
{
    return nextFreeId(VederID().deVidur(), IdTable::Recipes);
}

namespace {

QStringList recipeColumns()
{
    QStringList cols;
    sqlite3_stmt* st = nullptr;
    sqlite3* db = VederID().deVidur().handle();
    if (sqlite3_prepare_v2(db, "PRAGMA table_info(Recipes)", -1, &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    while (sqlite3_step(st) == SQLITE_ROW)
        cols << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 1)));
    sqlite3_finalize(st);
    return cols;
}

} // namespace

qint64 copyRecipe(qint64 sourceId)
{
    Connection& c = VederID().deVidur();
    // Whoever uses the shared whole-table record sets next reads them afresh.
    for (const char* name : {"Recipes", "RecipeIngredientsTable"}) {
        RecordSet& rs = VederID().rs(QLatin1String(name));
        if (rs.isOpen())
            rs.close();
    }

    Transaction tx(c);
    const qint64 newId = nextRecipeId();
    QStringList target, source;
    for (const QString& col : recipeColumns()) {
        target << col;
        // The id column takes the new id ?1 and Title gets the prefix; every other column is
        // copied as it is. A NULL title becomes "Copy of ".
        if (col.compare(QLatin1String("RecipeID"), Qt::CaseInsensitive) == 0)
            source << QStringLiteral("?1");
        else if (col.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0)
            source << QStringLiteral("'Copy of ' || ifnull(Title,'')");
        else
            source << col;
    }
    // The column names come from the table itself, and both ids are bound as parameters.
    const int added = c.execute(QStringLiteral("INSERT INTO Recipes (%1) SELECT %2 FROM Recipes WHERE RecipeID = ?2")
                                    .arg(target.join(u','), source.join(u',')),
                                {newId, sourceId});
    // No copied row means sourceId is not on file. Throwing here leaves tx uncommitted, so nothing
    // is kept.
    if (added != 1)
        throw DataError(QStringLiteral("The recipe to copy was not found."));
    // Lines in their order; the ID column numbers them anew.
    c.execute(QStringLiteral("INSERT INTO RecipeIngredients "
                             "(RecipeID,IngredientID,IngrRecipeID,Amount,TextAmount,UnitID,Preparation,OrderID) "
                             "SELECT ?1,IngredientID,IngrRecipeID,Amount,TextAmount,UnitID,Preparation,OrderID "
                             "FROM RecipeIngredients WHERE RecipeID = ?2 ORDER BY OrderID, ID"),
              {newId, sourceId});
    tx.commit();
    return newId;
}

bool deleteRecipes(const QString& idList, QString* failure)
{
    // Dependent rows go first: menu links, favourites and lines are deleted before the Recipes
    // rows they refer to.
    static const char* const statements[][2] = {
        {"DELETE FROM RecipesToMenus WHERE RecipeID in (%1)", "Delete from RecipesToMenus was unsuccessful."},
        {"DELETE FROM FavoriteRecipes WHERE RecipeID in (%1)", "Delete from FavoriteRecipes was unsuccessful."},
        {"DELETE FROM RecipeIngredients WHERE RecipeID in (%1)", "Delete from RecipeIngredients was unsuccessful."},
        {"DELETE FROM Recipes WHERE RecipeID in (%1)", "Delete from Recipes was unsuccessful."},
    };
    Transaction tx(VederID().deVidur());
    RecordSet& upd = VederID().rsUpdateQuery();
    for (const auto& s : statements) {
        try {
            // idList goes into each IN clause as it is given, so "5,7" yields RecipeID in (5,7).
            DataEnvironment::runAdHoc(upd, QString::fromLatin1(s[0]).arg(idList));
        } catch (const DataError& e) {
            // Rolled back when tx goes: a recipe never loses its lines while
            // its row stays, nor its row while its menu lines stay.
            if (failure)
                *failure = meansFileInUse(e) ? failureMessage(QStringLiteral("No recipe was deleted."), e)
                                             : QString::fromLatin1(s[1]) + QLatin1Char('\r') + QStringLiteral("Error ")
                                                   + QString::number(e.code()) + QStringLiteral(": ") + e.message();
            return false;
        }
        // Once favourites are deleted, an open Favorites record set is closed so that its next
        // user reads it again.
        if (QLatin1String(s[0]).contains(QLatin1String("FavoriteRecipes"))) {
            RecordSet& fav = VederID().rs(QStringLiteral("Favorites"));
            if (fav.isOpen())
                fav.close();
        }
    }
    tx.commit();
    return true;
}
