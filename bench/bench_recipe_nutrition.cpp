// Batch recipe nutrition on a large, recipe-heavy data file: the recalculation
// after changing an ingredient used by 5,000 recipes, beside the same work done
// by one set-based SQL statement per pass.
//
//   build/bench/bench_recipe_nutrition [recipes]     (default 20,000)

#include "data/amounts.h"
#include "data/globals.h"
#include "data/nutritionbatch.h"
#include "data/schema.h"
#include "data/vederid.h"
#include "largedatafile.h"

#include <QCoreApplication>
#include <QDir>
#include "besttime.h"
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <vector>

namespace {

// Ingredient ids run from kChanged to kChanged + kIngredients - 1, so the changed ingredient is
// the first row generated and every other ingredient lies above it.
constexpr int kIngredients = 5000;
// main raises this to at least kUsers, so recipes 1..kUsers, which are the ones that receive the
// changed ingredient, always exist.
int g_recipes = 20000;
// Regular lines per recipe: the fill loop stops when OrderID reaches 8, and a sub-recipe line may
// add a ninth, which the printed line count leaves out.
constexpr int kLinesPerRecipe = 8;
constexpr int kUsers = 5000;          // recipes that use the changed ingredient
constexpr int kSubRecipes = 200;      // of those, sub-recipes used by other recipes
// Random ingredient picks start at kChanged + 1, so this id appears only on the line each user
// recipe is given on purpose; main therefore counts exactly kUsers recipes that contain it.
constexpr qint32 kChanged = 100001;

// Any failed statement ends the process after printing SQLite's message, so a failed BEGIN or
// COMMIT stops the run before anything is timed on a half-built file.
void exec(sqlite3* db, const char* sql)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::fprintf(stderr, "%s\n", err);
        std::exit(1);
    }
}

// Everything is inserted inside one transaction, so the whole file commits once. Each prepared
// statement is reused for every row, with a reset after each step.
void generate(const QString& file)
{
    createFreshDataFile(file);
    sqlite3* db = nullptr;
    sqlite3_open(file.toUtf8().constData(), &db);
    exec(db, "BEGIN");
    // The fixed seed makes each run build the same file, so the two methods' timings compare
    // across runs.
    std::mt19937 rnd(42);
    // Each call builds a new distribution but draws from the shared engine, so the order of calls
    // below decides every value.
    auto uni = [&](double a, double b) { return std::uniform_real_distribution<double>(a, b)(rnd); };

    sqlite3_stmt* st = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, SatFat, "
        "Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, "
        "Cup_1, Small, Whole1GMet, Large, Grouping, ToUpload) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,23,0)",
        -1, &st, nullptr);
    for (int i = 0; i < kIngredients; ++i) {
        const int id = kChanged + i;
        const QByteArray name = QStringLiteral("Ingredient %1").arg(id).toUtf8();
        sqlite3_bind_int(st, 1, id);
        sqlite3_bind_text(st, 2, name.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(st, 3, name.constData(), -1, SQLITE_TRANSIENT);
        // Every 50th ingredient, the changed one (i = 0) among them, has a UnitQuantity of 0. The
        // set-based pass divides by 1 in that case.
        sqlite3_bind_double(st, 4, i % 50 == 0 ? 0 : 100);
        // Parameters 5..18 are the 14 nutrient columns, Calories through Alcohol, in the order the
        // INSERT names them.
        for (int n = 5; n <= 18; ++n)
            sqlite3_bind_double(st, n, uni(0, 50));
        // Some ingredients have no cup weight, stored as Null or as 0.
        const double cup = uni(100, 250);
        // Eleven takes precedence over thirteen. For example, i = 0 and i = 143 get Null, i = 13
        // gets 0, and i = 14 gets a weight.
        if (i % 11 == 0)
            sqlite3_bind_null(st, 19);
        else
            sqlite3_bind_double(st, 19, i % 13 == 0 ? 0 : cup);
        if (i % 7 == 0)
            sqlite3_bind_null(st, 20);
        else
            sqlite3_bind_double(st, 20, uni(20, 80));
        // Parameter 21 is Whole1GMet, the fallback of every case in the set-based grams
        // expression, so it is never Null or 0 here.
        sqlite3_bind_double(st, 21, uni(80, 150));
        sqlite3_bind_double(st, 22, uni(150, 250));
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    sqlite3_prepare_v2(db, "INSERT INTO Recipes (RecipeID, Title, Servings, Cost, ToUpload) VALUES (?,?,?,0,0)", -1, &st, nullptr);
    for (int r = 1; r <= g_recipes; ++r) {
        const QByteArray title = QStringLiteral("Recipe %1").arg(r).toUtf8();
        sqlite3_bind_int(st, 1, r);
        sqlite3_bind_text(st, 2, title.constData(), -1, SQLITE_TRANSIENT);
        // Servings runs from 1 to 8, so every recipe passes the set-based pass's Servings >= 1
        // filter and its division.
        sqlite3_bind_int(st, 3, 1 + r % 8);
        sqlite3_step(st);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);

    // Units: a volume unit, pieces, a weight unit, and no unit at all.
    const int units[] = {42, 54, 47, 46, 1, 0};
    sqlite3_prepare_v2(db,
        "INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, OrderID) "
        "VALUES (?,?,?,?,?,?,?)", -1, &st, nullptr);
    // Some lines have no amount, stored as Null or as 0 behind an empty text;
    // the others hold a kitchen fraction as typed and the number it reads.
    auto addLine = [&](int recipe, int ingredient, int subRecipe, double amount, int unit, int order) {
        sqlite3_bind_int(st, 1, recipe);
        sqlite3_bind_int(st, 2, ingredient);
        sqlite3_bind_int(st, 3, subRecipe);
        const QByteArray text = (recipe + order) % 29 == 0 || (recipe + order) % 17 == 0
            ? QByteArray() : formatFraction(amount).toUtf8();
        // The stored Amount is what readAmountText reads from the formatted fraction, not the raw
        // draw, so Amount agrees with TextAmount.
        if ((recipe + order) % 29 == 0)
            sqlite3_bind_null(st, 4);
        else
            sqlite3_bind_double(st, 4, readAmountText(QString::fromUtf8(text)).value_or(0));
        // The explicit length binds an empty array as an empty string rather than Null.
        sqlite3_bind_text(st, 5, text.constData(), int(text.size()), SQLITE_TRANSIENT);
        // A Null UnitID joins to no Units row. The grams CASE then sees u.Cups IS NULL and uses
        // Whole1GMet.
        if (unit)
            sqlite3_bind_int(st, 6, unit);
        else
            sqlite3_bind_null(st, 6);
        sqlite3_bind_int(st, 7, order);
        sqlite3_step(st);
        sqlite3_reset(st);
    };
    // Recipes 1..kUsers use the changed ingredient; the first kSubRecipes of them
    // are used as sub-recipes by recipes further on.
    for (int r = 1; r <= g_recipes; ++r) {
        int order = 0;
        if (r <= kUsers)
            addLine(r, kChanged, 0, uni(0.25, 3), units[r % 6], ++order);
        // The loop stops once OrderID reaches kLinesPerRecipe, whether or not a user line came
        // first.
        while (order < kLinesPerRecipe)
            addLine(r, kChanged + 1 + int(rnd() % (kIngredients - 1)), 0, uni(0.25, 3), units[rnd() % 6], ++order);
        // Every 40th recipe past kUsers (5040, 5080, ...) uses one of sub-recipes 1..kSubRecipes
        // through IngredientID 0 and unit 57.
        if (r > kUsers && r % 40 == 0)
            addLine(r, 0, 1 + int(rnd() % kSubRecipes), uni(0, 2), 57, ++order);
        // Users above kSubRecipes whose id divides by 25 (225, 250, ...) also use a sub-recipe.
        // Their totals read values that the first set-based pass rewrites.
        if (r > kSubRecipes && r <= kUsers && r % 25 == 0)
            addLine(r, 0, 1 + int(rnd() % kSubRecipes), uni(0, 2), 57, ++order);
    }
    sqlite3_finalize(st);
    exec(db, "COMMIT");
    sqlite3_close(db);
}

// One set-based statement per pass: the same rules as updateRecipeNutrition.
QString setBasedPass(const QString& recipesOfPass)
{
    // The order here must match decimals below; entry n names both the nutrient column and its
    // rounding.
    static const char* const cols[] = {"Calories", "TotalFat", "SatFat", "Cholesterol", "Carbo", "Fiber", "Sugars",
                                       "Sodium", "Protein", "VitaminA", "VitaminC", "Calcium", "Iron", "Alcohol"};
    static const int decimals[] = {0, 2, 2, 0, 2, 2, 2, 0, 2, 0, 0, 0, 0, 2};
    // Grams for one of the line's units. Medium and unitless lines use Whole1GMet. Small and large
    // use their own weight, with nullif turning 0 into Null so Whole1GMet fills in. A weight
    // unit's Cups is taken as the grams. Any other unit multiplies the cup weight by Cups; for
    // example, Cups 0.5 and Cup_1 240 give 120.
    const QString grams = QStringLiteral(
        "CASE WHEN u.UnitName = 'medium' COLLATE BINARY OR u.Cups IS NULL THEN i.Whole1GMet "
        "WHEN u.UnitName = 'small' COLLATE BINARY THEN coalesce(nullif(i.Small, 0), i.Whole1GMet) "
        "WHEN u.UnitName = 'large' COLLATE BINARY THEN coalesce(nullif(i.Large, 0), i.Whole1GMet) "
        "WHEN u.UnitType = 'w' COLLATE BINARY THEN u.Cups "
        "ELSE coalesce(nullif(i.Cup_1, 0), i.Whole1GMet) * u.Cups END");
    // A Null or 0 amount counts as 1.
    const QString amount = QStringLiteral("(CASE WHEN ifnull(l.Amount,0) = 0 THEN 1 ELSE l.Amount END)");
    QStringList lineTerms, subTerms, outer, names;
    for (int n = 0; n < 14; ++n) {
        const QString c = QLatin1String(cols[n]);
        // Arguments fill %1 = grams, %2 = column and %3 = amount. For example, amount 1.5, grams
        // 120, Calories 30 and UnitQuantity 100 give 1.5 * 120 * 30 / 100 = 54.
        lineTerms << QStringLiteral("%3 * ifnull(%1,0) * ifnull(i.%2,0) / "
                                    "(CASE WHEN ifnull(i.UnitQuantity,0) = 0 THEN 1 ELSE i.UnitQuantity END) AS %2")
                         .arg(grams, c, amount);
        // A sub-recipe line adds the sub-recipe's stored per-serving value times its servings
        // times the amount. For example, 20, 4 and 0.5 give 40.
        subTerms << QStringLiteral("ifnull(s.%1,0) * ifnull(s.Servings,0) * "
                                   "(CASE WHEN ifnull(l.Amount,0) = 0 THEN 1 ELSE l.Amount END)").arg(c);
        // Sums every term of the recipe and divides by the outer recipe's servings, rounding per
        // column. A recipe with no lines gets 0.
        outer << QStringLiteral("round(ifnull(sum(t.%1),0) / Recipes.Servings, %2)").arg(c).arg(decimals[n]);
        names << c;
    }
    // A row-value SET with one correlated subquery per recipe. Non-RECIPE lines inner-join
    // Ingredients, so lines with IngredientID 0 drop out there. RECIPE lines come in through the
    // UNION ALL arm. recipesOfPass is a subquery whose ? the caller binds.
    return QStringLiteral(
               "UPDATE Recipes SET (%1) = (SELECT %2 FROM ("
               "SELECT l.RecipeID, %3 FROM RecipeIngredients l JOIN Ingredients i ON i.IngredientID = l.IngredientID "
               "LEFT JOIN Units u ON u.UnitID = l.UnitID "
               "WHERE l.RecipeID = Recipes.RecipeID AND (u.UnitName IS NULL OR u.UnitName <> 'RECIPE' COLLATE BINARY) "
               "UNION ALL SELECT l.RecipeID, %4 FROM RecipeIngredients l JOIN Units u ON u.UnitID = l.UnitID "
               "AND u.UnitName = 'RECIPE' COLLATE BINARY JOIN Recipes s ON s.RecipeID = l.IngrRecipeID "
               "WHERE l.RecipeID = Recipes.RecipeID) t) "
               "WHERE Servings >= 1 AND RecipeID IN (%5)")
        .arg(names.join(','), outer.join(','), lineTerms.join(','), subTerms.join(','), recipesOfPass);
}

// The first pass rewrites the sub-recipes that contain the ingredient and are used on other
// recipes' lines. The second pass rewrites the recipes that contain the ingredient, and its
// sub-recipe terms read the values the first pass just stored. Both passes commit together.
void runSetBased()
{
    Connection& c = VederID().deVidur();
    Transaction tx(c);
    c.execute(setBasedPass(QStringLiteral(
        "SELECT R1.IngrRecipeID FROM RecipeIngredients AS R1 INNER JOIN RecipeIngredients AS R2 "
        "ON R1.IngrRecipeID = R2.RecipeID WHERE R1.IngrRecipeID > 0 AND R2.IngredientID = ?")), {kChanged});
    c.execute(setBasedPass(QStringLiteral("SELECT RecipeID FROM RecipeIngredients WHERE IngredientID = ?")), {kChanged});
    tx.commit();
}

// Covers only recipes 1..kUsers, the ones both methods recompute, and weights four columns so that
// a difference in any one of them moves the sum.
double checksum()
{
    return VederID().deVidur().scalar(QStringLiteral(
        "SELECT sum(Calories + TotalFat * 3 + Sodium * 7 + Alcohol * 11) FROM Recipes WHERE RecipeID <= ?"), {kUsers}).toDouble();
}

} // namespace

int main(int argc, char** argv)
{
    // The smallest recipe count is kUsers; a smaller argument is raised to it.
    g_recipes = std::max(kUsers, recipesArgument(argc, argv));
    QCoreApplication app(argc, argv);
    // The generated file lies in this folder, which serves as both the program path and the
    // working directory.
    QTemporaryDir dir;
    gsAppPath = dir.path();
    QDir::setCurrent(gsAppPath);
    QElapsedTimer t;
    t.start();
    generate(dir.filePath(QStringLiteral("VIDUR.mdb")));
    std::printf("generated %d recipes, %d ingredients, %d lines in %.0f ms\n", g_recipes, kIngredients,
                g_recipes * kLinesPerRecipe, t.nsecsElapsed() / 1e6);

    // The change that starts the batch.
    VederID().deVidur().execute(QStringLiteral("UPDATE Ingredients SET Calories = Calories + 10, TotalFat = 3 "
                                               "WHERE IngredientID = ?"), {kChanged});
    // By construction this is kUsers: each of recipes 1..kUsers holds exactly one line with the
    // changed ingredient.
    const int affected = VederID().deVidur().scalar(QStringLiteral(
        "SELECT count(DISTINCT RecipeID) FROM RecipeIngredients WHERE IngredientID = ?"), {kChanged}).toInt();

    const int runs = 3;
    // bestOf reruns the batch 3 times on the same ingredient values, so the stored results are
    // those of one recalculation.
    const double batch = bestOf(runs, [] { recomputeRecipesUsingIngredient(kChanged); });
    const double afterBatch = checksum();
    // Zeroes the four checksum columns of every recipe, so the set-based runs must rewrite each
    // one to reach the batch's checksum.
    VederID().deVidur().execute(QStringLiteral("UPDATE Recipes SET Calories = 0, TotalFat = 0, Sodium = 0, Alcohol = 0"));
    const double setBased = bestOf(runs, [] { runSetBased(); });
    const double afterSet = checksum();

    std::printf("recipes that contain the ingredient: %d (recomputed with those that use them)\n", affected);
    std::printf("batch recalculation (record sets, recipe by recipe): %9.1f ms\n", batch);
    std::printf("set-based SQL, one statement per pass:               %9.1f ms\n", setBased);
    std::printf("ratio batch / set-based: %.2f\n", batch / setBased);
    // The tolerance is relative, with a floor of 1e-6. For example, a checksum of 2,000,000 allows
    // a difference of 2.
    std::printf("same stored values: %s (checksums %.4f / %.4f)\n",
                std::abs(afterBatch - afterSet) < 1e-6 * std::max(1.0, std::abs(afterBatch)) ? "yes" : "NO",
                afterBatch, afterSet);
    // Runs before the temporary folder is removed at the end of main.
    resetVederID();
    return 0;
}
