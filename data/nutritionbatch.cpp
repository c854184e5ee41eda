#include "data/nutritionbatch.h"

#include "data/recipegraph.h"
#include "data/sqlrows.h"
#include "data/vederid.h"

#include <QHash>
#include <QVector>
#include <sqlite3.h>

namespace {

double num(const QVariant& v) { return nutritionNumber(v); }

// The batch's statements, prepared once for all its recipes: the recipe's
// lines (the UpdRecipeNutr text), a sub-recipe's stored values, the write.
class BatchStatements {
public:
    explicit BatchStatements(Connection& c) : m_conn(c), m_db(c.handle())
    {
        prepare(m_lines, VederID().command(QStringLiteral("UpdRecipeNutr")).shape.sql);
        QStringList names, sets;
        for (const NutrientColumn& n : kNutrients) {
            names << QLatin1String(n.name);
            sets << QLatin1String(n.name) + QStringLiteral(" = ?");
        }
        prepare(m_stored, QStringLiteral("SELECT Servings, %1 FROM Recipes WHERE RecipeID = ?").arg(names.join(u',')));
        m_update = QStringLiteral("UPDATE Recipes SET %1 WHERE RecipeID = ?").arg(sets.join(u','));
        // Columns by name as the record set finds them: the first of that name.
        auto column = [this](const char* name) {
            for (int i = 0; i < sqlite3_column_count(m_lines); ++i)
                if (QString::fromUtf8(sqlite3_column_name(m_lines, i)).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
                    return i;
            throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(QLatin1String(name)));
        };
        c_unit = column("Unit");
        c_ingredient = column("Ingredient");
        c_ingrRecipeId = column("IngrRecipeID");
        c_amount = column("Amount");
        c_unitQuantity = column("UnitQuantity");
        c_cup1 = column("Cup_1");
        c_small = column("Small");
        c_whole = column("Whole1GMet");
        c_large = column("Large");
        c_cups = column("Cups");
        c_unitType = column("UnitType");
        for (int n = 0; n < kNutrientCount; ++n)
            c_nutrients[n] = column(kNutrients[n].name);
    }
    ~BatchStatements()
    {
        sqlite3_finalize(m_lines);
        sqlite3_finalize(m_stored);
    }
    BatchStatements(const BatchStatements&) = delete;
    BatchStatements& operator=(const BatchStatements&) = delete;

    // The same calculation and the same stored values as updateRecipeNutrition.
    void recompute(qint32 recipeId, int servings)
    {
        NutrientTotals totals{};
        struct Pending { qint32 id; double amount; };
        QVector<Pending> subRecipes;
        sqlite3_reset(m_lines);
        sqlite3_bind_int64(m_lines, 1, recipeId);
        int rc;
        while ((rc = sqlite3_step(m_lines)) == SQLITE_ROW) {
            NutritionLine l;
            l.unit = columnValue(m_lines, c_unit);
            l.ingredient = columnValue(m_lines, c_ingredient);
            l.amount = columnValue(m_lines, c_amount);
            l.unitQuantity = columnValue(m_lines, c_unitQuantity);
            l.cup1 = columnValue(m_lines, c_cup1);
            l.small = columnValue(m_lines, c_small);
            l.whole1GMet = columnValue(m_lines, c_whole);
            l.large = columnValue(m_lines, c_large);
            l.cups = columnValue(m_lines, c_cups);
            l.unitType = columnValue(m_lines, c_unitType);
            for (int n = 0; n < kNutrientCount; ++n)
                l.nutrients[n] = columnValue(m_lines, c_nutrients[n]);
            if (isSubRecipeLine(l))
                subRecipes.push_back({qint32(num(columnValue(m_lines, c_ingrRecipeId))), num(l.amount)});
            else
                addIngredientLine(totals, l);
        }
        check(rc);
        sqlite3_reset(m_lines);

        // Sub-recipes as stored now: one recomputed earlier in the batch counts
        // with its new values.
        for (const Pending& p : subRecipes) {
            const StoredNutrition sub = stored(p.id);
            if (sub.found)
                addSubRecipe(totals, sub.perServing, sub.servings, p.amount);
        }

        // A recipe without servings has no per-serving value; leave it untouched.
        if (servings < 1)
            return;
        const NutrientTotals values = perServing(totals, servings);
        QVariantList params;
        for (double v : values)
            params << v;
        params << recipeId;
        m_conn.execute(m_update, params);
    }

    // What the recipes that use `recipeId` read of it.
    StoredNutrition stored(qint32 recipeId)
    {
        StoredNutrition out;
        sqlite3_reset(m_stored);
        sqlite3_bind_int64(m_stored, 1, recipeId);
        const int rc = sqlite3_step(m_stored);
        if (rc == SQLITE_ROW) {
            out.found = true;
            out.servings = num(columnValue(m_stored, 0));
            for (int n = 0; n < kNutrientCount; ++n)
                out.perServing[n] = num(columnValue(m_stored, n + 1));
        }
        sqlite3_reset(m_stored);
        check(rc);
        return out;
    }

private:
    void prepare(sqlite3_stmt*& st, const QString& sql)
    {
        const QByteArray text = sql.toUtf8();
        if (sqlite3_prepare_v2(m_db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
    }
    void check(int rc)
    {
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
    }

    Connection& m_conn;
    sqlite3* m_db;
    sqlite3_stmt* m_lines = nullptr;
    sqlite3_stmt* m_stored = nullptr;
    QString m_update;
    int c_unit, c_ingredient, c_ingrRecipeId, c_amount, c_unitQuantity, c_cup1, c_small, c_whole, c_large, c_cups,
        c_unitType;
    std::array<int, kNutrientCount> c_nutrients;
};

// A recipe to recompute, with its Servings.
struct Reached {
    qint32 id;
    int servings;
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
                                "SELECT Recipes.RecipeID, Recipes.Servings, l.IngrRecipeID FROM reached "
                                "JOIN Recipes ON Recipes.RecipeID = reached.id "
                                "LEFT JOIN RecipeIngredients l ON l.RecipeID = reached.id "
                                "AND l.IngrRecipeID IN (SELECT id FROM reached)")
                     .arg(seed),
                 params);
    SubRecipeGraph uses;
    QList<qint64> found;
    QHash<qint64, int> servings;
    while (rows.next()) {
        const qint64 id = rows.integer(0);
        if (!servings.contains(id)) {
            servings.insert(id, int(num(rows.value(1))));
            found << id;
        }
        if (!rows.isNull(2))
            uses[id] << rows.integer(2);
    }
    QList<Reached> order;
    order.reserve(found.size());
    for (qint64 id : subRecipesFirst(uses, found))
        order.push_back({qint32(id), servings.value(id)});
    return order;
}

void recompute(Connection& conn, BatchStatements& batch, const QList<Reached>& recipes,
               const NutritionProgress& progress)
{
    const int count = int(recipes.size());
    int position = 0;
    QList<qint32> ids;
    ids.reserve(count);
    for (const Reached& r : recipes) {
        if (progress)
            progress(++position, count);
        batch.recompute(r.id, r.servings);
        ids << r.id;
    }
    if (!ids.isEmpty())
        conn.whenCommitted([ids] { emit storedNutritionNews().rewritten(ids); });
}

} // namespace

StoredNutritionNews& storedNutritionNews()
{
    static StoredNutritionNews news;
    return news;
}

void recomputeRecipesUsingIngredient(qint32 ingredientId, const NutritionProgress& progress)
{
    Connection& conn = VederID().deVidur();
    Transaction tx(conn);
    BatchStatements batch(conn);
    recompute(conn, batch,
              recipesUpward(conn, QStringLiteral("SELECT RecipeID FROM RecipeIngredients WHERE IngredientID = ?"),
                            {ingredientId}),
              progress);
    tx.commit();
}

StoredNutrition storedNutrition(qint32 recipeId)
{
    BatchStatements batch(VederID().deVidur());
    return batch.stored(recipeId);
}

void recomputeSubRecipeUsers(qint32 recipeId, const StoredNutrition& before, const NutritionProgress& progress)
{
    Connection& conn = VederID().deVidur();
    BatchStatements batch(conn);
    if (batch.stored(recipeId) == before)
        return;
    QList<Reached> users = recipesUpward(conn, QStringLiteral("SELECT ?"), {recipeId});
    // The saved recipe holds what its save wrote; only those above it follow.
    users.removeIf([recipeId](const Reached& r) { return r.id == recipeId; });
    recompute(conn, batch, users, progress);
}
