#include "data/nutrition.h"

#include "data/rounding.h"
#include "data/vederid.h"

#include <QVector>
#include <sqlite3.h>

const std::array<NutrientColumn, kNutrientCount> kNutrients = {{
    {"Calories", 0}, {"TotalFat", 2}, {"SatFat", 2}, {"Cholesterol", 0}, {"Carbo", 2},
    {"Fiber", 2},    {"Sugars", 2},   {"Sodium", 0}, {"Protein", 2},     {"VitaminA", 0},
    {"VitaminC", 0}, {"Calcium", 0},  {"Iron", 0},   {"Alcohol", 2},
}};

namespace {

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }
// Null counts as 0 so that a missing value never ends the calculation.
double num(const QVariant& v) { return isNull(v) ? 0.0 : v.toDouble(); }
// Unit names and types are compared exactly, letter case included.
bool is(const QVariant& v, const char* text) { return !isNull(v) && v.toString() == QLatin1String(text); }

} // namespace

double gramsPerUnit(const NutritionLine& l)
{
    if (is(l.unit, "medium") || isNull(l.cups))
        return num(l.whole1GMet);
    // An empty piece weight is stored as 0 or Null: either means "not known".
    if (is(l.unit, "small"))
        return num(num(l.small) == 0 ? l.whole1GMet : l.small);
    if (is(l.unit, "large"))
        return num(num(l.large) == 0 ? l.whole1GMet : l.large);
    if (is(l.unitType, "w"))
        return num(l.cups);
    return num(l.cup1) * num(l.cups);
}

void addIngredientLine(NutrientTotals& totals, const NutritionLine& l)
{
    // Without a serving size the nutrient values refer to nothing known.
    if (is(l.unit, "RECIPE") || isNull(l.ingredient) || isNull(l.unitQuantity))
        return;
    double base = num(l.unitQuantity);
    if (base == 0)
        base = 1;
    const double grams = num(l.amount) * gramsPerUnit(l);
    for (int n = 0; n < kNutrientCount; ++n)
        totals[n] += grams * num(l.nutrients[n]) / base;
}

void addSubRecipe(NutrientTotals& totals, const NutrientTotals& perServing, double servings,
                  double batches)
{
    if (batches == 0)
        batches = 1;
    for (int n = 0; n < kNutrientCount; ++n)
        totals[n] += perServing[n] * servings * batches;
}

NutrientTotals perServing(const NutrientTotals& totals, int servings)
{
    NutrientTotals out{};
    for (int n = 0; n < kNutrientCount; ++n)
        out[n] = roundHalfEven(totals[n] / servings, kNutrients[n].decimals);
    return out;
}

namespace {

struct LineColumns {
    int unit, ingredient, ingrRecipeId, amount, unitQuantity, cup1, small, whole, large, cups, unitType;
    std::array<int, kNutrientCount> nutrients;
};

LineColumns lineColumns(const RecordSet& rs)
{
    LineColumns c;
    c.unit = rs.fieldIndex(QStringLiteral("Unit"));
    c.ingredient = rs.fieldIndex(QStringLiteral("Ingredient"));
    c.ingrRecipeId = rs.fieldIndex(QStringLiteral("IngrRecipeID"));
    c.amount = rs.fieldIndex(QStringLiteral("Amount"));
    c.unitQuantity = rs.fieldIndex(QStringLiteral("UnitQuantity"));
    c.cup1 = rs.fieldIndex(QStringLiteral("Cup_1"));
    c.small = rs.fieldIndex(QStringLiteral("Small"));
    c.whole = rs.fieldIndex(QStringLiteral("Whole1GMet"));
    c.large = rs.fieldIndex(QStringLiteral("Large"));
    c.cups = rs.fieldIndex(QStringLiteral("Cups"));
    c.unitType = rs.fieldIndex(QStringLiteral("UnitType"));
    for (int n = 0; n < kNutrientCount; ++n)
        c.nutrients[n] = rs.fieldIndex(QLatin1String(kNutrients[n].name));
    return c;
}

NutritionLine readLine(const RecordSet& rs, const LineColumns& c)
{
    NutritionLine l;
    l.unit = rs.value(c.unit);
    l.ingredient = rs.value(c.ingredient);
    l.amount = rs.value(c.amount);
    l.unitQuantity = rs.value(c.unitQuantity);
    l.cup1 = rs.value(c.cup1);
    l.small = rs.value(c.small);
    l.whole1GMet = rs.value(c.whole);
    l.large = rs.value(c.large);
    l.cups = rs.value(c.cups);
    l.unitType = rs.value(c.unitType);
    for (int n = 0; n < kNutrientCount; ++n)
        l.nutrients[n] = rs.value(c.nutrients[n]);
    return l;
}

RecordSet& runRecipeDetail(qint32 recipeId)
{
    DataEnvironment& env = VederID();
    if (env.rs(QStringLiteral("RecipeDetail")).isOpen())
        env.rs(QStringLiteral("RecipeDetail")).close();
    return env.run(QStringLiteral("RecipeDetail"), {recipeId});
}

} // namespace

void updateRecipeNutrition(qint32 recipeId, int servings)
{
    DataEnvironment& env = VederID();
    RecordSet& lines = env.rs(QStringLiteral("UpdRecipeNutr"));
    if (lines.isOpen())
        lines.close();
    env.run(QStringLiteral("UpdRecipeNutr"), {recipeId});

    NutrientTotals totals{};
    struct Pending { qint32 id; double amount; };
    QVector<Pending> subRecipes;
    const LineColumns cols = lineColumns(lines);
    for (; !lines.eof(); lines.moveNext()) {
        NutritionLine l = readLine(lines, cols);
        if (is(l.unit, "RECIPE")) {
            subRecipes.push_back({qint32(num(lines.value(cols.ingrRecipeId))), num(l.amount)});
            continue;
        }
        addIngredientLine(totals, l);
    }

    for (const Pending& p : subRecipes) {
        RecordSet& sub = runRecipeDetail(p.id);
        if (!sub.eof()) {
            NutrientTotals stored{};
            for (int n = 0; n < kNutrientCount; ++n)
                stored[n] = num(sub.value(QLatin1String(kNutrients[n].name)));
            addSubRecipe(totals, stored, num(sub.value(QStringLiteral("Servings"))), p.amount);
        }
        sub.close();
    }

    RecordSet& recipe = runRecipeDetail(recipeId);
    // A recipe without servings has no per-serving value; leave it untouched.
    if (!recipe.eof() && servings >= 1) {
        const NutrientTotals values = perServing(totals, servings);
        for (int n = 0; n < kNutrientCount; ++n)
            recipe.setValue(QLatin1String(kNutrients[n].name), values[n]);
        try {
            recipe.update();
        } catch (...) {
            recipe.cancelUpdate();
            recipe.close();
            throw;
        }
    }
    recipe.close();
}

void updateRecipeNutrition(qint32 recipeId)
{
    QVariant servings = VederID().deVidur().scalar(
        QStringLiteral("SELECT Servings FROM Recipes WHERE RecipeID = ?"), {recipeId});
    if (!servings.isValid())
        return;
    updateRecipeNutrition(recipeId, int(num(servings)));
}

namespace {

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
            if (is(l.unit, "RECIPE"))
                subRecipes.push_back({qint32(num(columnValue(m_lines, c_ingrRecipeId))), num(l.amount)});
            else
                addIngredientLine(totals, l);
        }
        check(rc);
        sqlite3_reset(m_lines);

        // Sub-recipes as stored now: one recomputed earlier in the batch counts
        // with its new values.
        for (const Pending& p : subRecipes) {
            sqlite3_reset(m_stored);
            sqlite3_bind_int64(m_stored, 1, p.id);
            rc = sqlite3_step(m_stored);
            if (rc == SQLITE_ROW) {
                NutrientTotals stored{};
                for (int n = 0; n < kNutrientCount; ++n)
                    stored[n] = num(columnValue(m_stored, n + 1));
                addSubRecipe(totals, stored, num(columnValue(m_stored, 0)), p.amount);
            } else {
                check(rc);
            }
            sqlite3_reset(m_stored);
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

} // namespace

void recomputeRecipesUsingIngredient(qint32 ingredientId, NutritionProgress progress, void* context)
{
    static const char* const passes[2] = {
        "SELECT DISTINCT R1.IngrRecipeID as ReciID, Recipes.Servings as Serv"
        " FROM Recipes INNER JOIN (RecipeIngredients AS R1"
        " INNER JOIN RecipeIngredients as R2 ON R1.IngrRecipeID = R2.RecipeID)"
        " ON Recipes.RecipeID = R2.RecipeID"
        " WHERE (((R1.IngrRecipeID)>0) AND ((R2.IngredientID)= ? ))",
        "SELECT DISTINCT RecipeIngredients.RecipeID,Recipes.Servings"
        " FROM RecipeIngredients, Recipes WHERE IngredientID= ?"
        " AND RecipeIngredients.RecipeID=Recipes.RecipeID",
    };
    DataEnvironment& env = VederID();
    Transaction tx(env.deVidur());
    BatchStatements batch(env.deVidur());
    for (int pass = 0; pass < 2; ++pass) {
        RecordSet& rs = DataEnvironment::runAdHoc(env.rsSelectQuery(), QLatin1String(passes[pass]),
                                                  {ingredientId});
        const int count = rs.recordCount();
        int position = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++position;
            if (progress)
                progress(context, pass + 1, position, count);
            batch.recompute(qint32(num(rs.value(0))), int(num(rs.value(1))));
        }
        rs.close();
    }
    tx.commit();
}
