/*
 * Generates a large benchmark data file. createLargeDataFile starts from createFreshDataFile,
 * which supplies the schema and the lookup rows that ids() reads. It then opens the file with
 * SQLite and, inside one immediate transaction, fills cities, ingredients, recipes and recipe
 * lines, then customers with their favourites, exclusions and parameters, then menus with their
 * lines, billing rows and shopping items. Generated rows are numbered 1..n and stored under ids
 * that put the standard rows below kFirstUserId and the user's own rows from it. Insert wraps each
 * prepared statement, and all random choices come from one fixed-seed generator drawn in a fixed
 * order. prepareLargeDataFile, takeOption and recipesArgument handle the command line and reuse of
 * a kept copy.
 */
#include "largedatafile.h"

#include "data/schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// With a handle the message is SQLite's latest error for it; without one it is a fixed text.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

// No row callback and no error string are asked for, so any failure reports through fail() with
// the SQL itself as context.
void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

// One prepared INSERT, bound column by column and stepped once per row.
class Insert {
public:
    // A failed prepare throws from the constructor, so every Insert that exists holds a statement,
    // and the destructor does not run for the failed one.
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fail(db, sql);
    }
    ~Insert() { sqlite3_finalize(m_st); }
    // Each binder increments m_n before binding, so parameters fill as 1, 2, 3… in call order; a
    // caller must bind the values in the statement's column order.
    Insert& i(qint64 v) { sqlite3_bind_int64(m_st, ++m_n, v); return *this; }
    Insert& d(double v) { sqlite3_bind_double(m_st, ++m_n, v); return *this; }
    Insert& t(const std::string& v)
    {
        sqlite3_bind_text(m_st, ++m_n, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null() { sqlite3_bind_null(m_st, ++m_n); return *this; }
    // Any result but SQLITE_DONE, such as a constraint failure, throws. The reset and m_n = 0 let
    // the next row bind from parameter 1 again; old bindings stay until overwritten.
    void row()
    {
        if (sqlite3_step(m_st) != SQLITE_DONE)
            fail(m_db, "insert");
        sqlite3_reset(m_st);
        m_n = 0;
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
    int m_n = 0;
};

// Collects the first column of every row. The loop stops at the first result that is not a row, so
// an error partway is not told apart from the end. Callers pick an index in 0..size-1, which needs
// at least one row, hence the throw when there are none.
std::vector<qint64> ids(sqlite3* db, const char* sql)
{
    std::vector<qint64> out;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) != SQLITE_OK)
        fail(db, sql);
    while (sqlite3_step(st) == SQLITE_ROW)
        out.push_back(sqlite3_column_int64(st, 0));
    sqlite3_finalize(st);
    if (out.empty())
        throw std::runtime_error(std::string("no rows: ") + sql);
    return out;
}

const char* const kWords[] = {
    "Chicken", "Beef", "Lemon", "Garlic", "Roasted", "Braised", "Spicy", "Creamy", "Tomato", "Basil",
    "Mushroom", "Salmon", "Pork", "Ginger", "Honey", "Smoked", "Green", "Curry", "Apple", "Pepper",
    "Rice", "Bean", "Potato", "Onion", "Cheese", "Herb", "Orange", "Walnut", "Maple", "Spinach",
};
constexpr int kWordCount = int(sizeof(kWords) / sizeof(kWords[0]));

// Ingredients nearly every cook's recipes use: the first ingredient ids, each
// named in thousands of recipes.
const char* const kStaples[] = {
    "Salt", "Black Pepper", "Butter", "Olive Oil", "Garlic", "Onion", "Chicken Breast", "Chicken Stock",
    "All-Purpose Flour", "Sugar", "Eggs", "Milk", "Heavy Cream", "Lemon Juice", "Parsley", "Carrots",
    "Celery", "Chicken Thighs", "Tomatoes", "Parmesan Cheese", "Brown Sugar", "Vegetable Oil", "Honey",
    "Soy Sauce", "Thyme", "Bay Leaves", "Whole Chicken", "Ground Beef", "Rice", "Potatoes",
    "Crème Fraîche", "Jalapeño Peppers", "Cumin", "Paprika", "Basil", "Shallots", "Red Wine", "White Wine",
    "Baking Powder", "Vanilla Extract",
};
// Forty staples, which become ingredient numbers 1..40 when the file has that many ingredients.
constexpr int kStapleCount = int(sizeof(kStaples) / sizeof(kStaples[0]));

// Words of the directions: verbs, things and the ways a cook writes them.
const char* const kVerbs[] = {
    "Heat", "Stir", "Whisk", "Fold", "Simmer", "Roast", "Season", "Chop", "Slice", "Toss", "Bake",
    "Reduce", "Sear", "Drain", "Rest", "Cover", "Blend", "Knead", "Baste", "Strain", "Garnish", "Brush",
};
const char* const kThings[] = {
    "the chicken", "the onions", "the sauce", "the dough", "the butter", "the garlic", "the stock",
    "the vegetables", "the cream", "the crème fraîche", "the pan juices", "the rice", "the herbs",
    "the potatoes", "the beef", "the batter", "the jalapeño", "the lemon zest", "the mixture", "the glaze",
};
const char* const kManners[] = {
    "until golden", "over medium heat", "for 10 minutes", "until tender", "gently", "in a large skillet",
    "until the edges brown", "in a 350 degree oven", "with a wooden spoon", "until smooth",
    "for about 25 minutes", "on a low flame", "until reduced by half", "and set aside", "to taste",
};
// Deduces N from a reference to the array itself, so a pointer cannot be passed by mistake.
template <size_t N>
constexpr int countOf(const char* const (&)[N]) { return int(N); }

// Standard (shipped) rows have ids under 100,000, the user's own from
// 100,001: one recipe in a hundred and three ingredients in five are standard.
// After the standard recipes come the bases (stocks, sauces, doughs) other
// recipes use as sub-recipes; a base may use an earlier base, never a later
// one, so no chain of sub-recipes leads back to itself.
constexpr qint64 kFirstUserId = 100001;
// For 20,000 recipes: 200 standard recipes and 400 bases; the 5,000 ingredients matching that size
// give 3,000 standard ones. The max keeps at least one base for small sizes.
int standardRecipes(int recipes) { return recipes / 100; }
int baseRecipes(int recipes) { return std::max(1, recipes / 50); }
int standardIngredients(int ingredients) { return ingredients * 3 / 5; }

} // namespace

// Numbers up to the standard count keep their value as the id; later ones continue from
// kFirstUserId. With 20,000 recipes (200 standard), n = 200 gives 200, n = 201 gives 100,001 and n
// = 20,000 gives 119,800.
qint64 largeRecipeId(const LargeDataSize& size, int n)
{
    const int standard = standardRecipes(size.recipes);
    return n <= standard ? n : kFirstUserId + n - standard - 1;
}

// Fields not set here keep their defaults. Menus are at least futureMenus + 1, so at least one
// menu lies in the past. For 20,000 recipes this gives 5,000 ingredients, 2,000 customers and
// 10,000 menus.
LargeDataSize LargeDataSize::forRecipes(int recipes)
{
    LargeDataSize s;
    s.recipes = recipes;
    s.ingredients = std::max(1, recipes / 4);
    s.customers = std::max(2000, recipes / 20);
    s.menus = std::max(s.futureMenus + 1, recipes / 2);
    return s;
}

// The English locale adds group separators ("20,000"). The line count is computed in qint64
// because recipes times linesPerRecipe can exceed int.
QString LargeDataSize::describe() const
{
    const QLocale c(QLocale::English);
    return QStringLiteral("%1 recipes, %2 ingredients, %3 ingredient lines, %4 customers, %5 menus")
        .arg(c.toString(recipes), c.toString(ingredients), c.toString(qint64(recipes) * linesPerRecipe),
             c.toString(customers), c.toString(menus));
}

// Scanning starts at 1 to skip the program name. The first argument with the prefix is removed by
// shifting the later ones left and decrementing argc. The text after '=' is returned, which is
// empty for "--name=". When nothing matches the result is a null QString.
QString takeOption(int& argc, char** argv, const char* name)
{
    const QString prefix = QStringLiteral("--%1=").arg(QLatin1String(name));
    for (int i = 1; i < argc; ++i) {
        const QString a = QString::fromLocal8Bit(argv[i]);
        if (!a.startsWith(prefix))
            continue;
        for (int k = i; k + 1 < argc; ++k)
            argv[k] = argv[k + 1];
        --argc;
        return a.mid(prefix.size());
    }
    return {};
}

// The kept file is copied when it exists. Otherwise a new file is generated and copied to kept; a
// failure of that copy only prints a warning, while a failure to copy from kept throws. Only
// generation reports the elapsed time.
void prepareLargeDataFile(const QString& path, const LargeDataSize& size, const QString& kept)
{
    QElapsedTimer gen;
    gen.start();
    if (!kept.isEmpty() && QFile::exists(kept)) {
        if (!QFile::copy(kept, path))
            throw std::runtime_error("cannot copy " + kept.toStdString());
        std::printf("Copied %s (%.1f MB)\n", qPrintable(kept), double(QFile(path).size()) / (1024.0 * 1024.0));
        return;
    }
    createLargeDataFile(path, size);
    std::printf("Generated %s (%.1f MB) in %.1f s\n", qPrintable(path),
                double(QFile(path).size()) / (1024.0 * 1024.0), double(gen.elapsed()) / 1000.0);
    if (!kept.isEmpty() && !QFile::copy(path, kept))
        std::fprintf(stderr, "cannot keep the file at %s\n", qPrintable(kept));
}

// Takes the first argument that parses as a positive int and removes it the way takeOption does.
// For "prog --x=1 50000" it returns 50000 and leaves "prog --x=1". Zero, negatives and non-numbers
// stay in argv.
int recipesArgument(int& argc, char** argv, int fallback)
{
    for (int i = 1; i < argc; ++i) {
        bool ok = false;
        const int n = QString::fromLocal8Bit(argv[i]).toInt(&ok);
        if (ok && n > 0) {
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            return n;
        }
    }
    return fallback;
}

void createLargeDataFile(const QString& path, const LargeDataSize& size)
{
    createFreshDataFile(path);

    sqlite3* db = nullptr;
    // The file is opened without SQLITE_OPEN_CREATE, so it must already exist, which
    // createFreshDataFile ensures. A failed open can still allocate a handle, so the handle is
    // closed before throwing.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        fail(nullptr, "open " + path.toStdString());
    }
    // The fixed seed and the fixed order of draws repeat the same random choices for the same
    // size. Menu dates still follow today's date.
    std::mt19937 rng(20240607);
    // Both bounds are inclusive: pick(0, 1) returns 0 or 1.
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
    // 1..n, the low numbers far more often than the high ones (u^power).
    auto skewed = [&](int n, double power) {
        // With power 2 and n = 1,000, u = 0.5 gives 1 + 250 = 251, so half the draws land in the
        // first quarter. The value u stays below 1, so the result never exceeds n.
        return std::min(n, 1 + int(std::pow(real(0, 1), power) * n));
    };
    auto word = [&] { return std::string(kWords[pick(0, kWordCount - 1)]); };
    auto sentence = [&](int n) {
        std::string s;
        for (int k = 0; k < n; ++k) {
            if (k)
                s += ' ';
            s += word();
        }
        return s;
    };
    // A cook's sentence: "Simmer the sauce until smooth, then season the rice."
    auto step = [&] {
        std::string s = std::string(kVerbs[pick(0, countOf(kVerbs) - 1)]) + ' ' + kThings[pick(0, countOf(kThings) - 1)]
                        + ' ' + kManners[pick(0, countOf(kManners) - 1)];
        if (pick(0, 1)) {
            std::string v = kVerbs[pick(0, countOf(kVerbs) - 1)];
            // The second verb is lowercased because it follows ", then" in mid-sentence.
            v[0] = char(std::tolower(v[0]));
            s += ", then " + v + ' ' + kThings[pick(0, countOf(kThings) - 1)];
        }
        return s + '.';
    };
    // Several paragraphs of steps, about 1,000 characters on average.
    auto directions = [&] {
        // There are 2 to 6 paragraphs separated by a CRLF blank line, each holding 3 to 6 steps. A
        // space goes between steps but not at the start of the text or of a paragraph, which is
        // where d ends in '\n'.
        std::string d;
        for (int p = pick(2, 6); p > 0; --p) {
            if (!d.empty())
                d += "\r\n\r\n";
            for (int k = pick(3, 6); k > 0; --k)
                d += (d.empty() || d.back() == '\n' ? "" : " ") + step();
        }
        return d;
    };

    try {
        // IMMEDIATE takes the write lock at once. Every insert lands in this single transaction;
        // if anything throws, the connection closes with the transaction still open, and SQLite
        // rolls it back.
        exec(db, "BEGIN IMMEDIATE");
        const std::vector<qint64> categories = ids(db, "SELECT CategoryID FROM Categories");
        const std::vector<qint64> storages = ids(db, "SELECT StorageID FROM StorageTypes");
        // Unit 57 is kept out of ordinary lines; below, it is given only to the lines that use a
        // base recipe.
        const std::vector<qint64> units = ids(db, "SELECT UnitID FROM Units WHERE UnitID <> 57");
        const std::vector<qint64> sections = ids(db, "SELECT StoreSectionID FROM StoreSections");
        const std::vector<qint64> states = ids(db, "SELECT StateID FROM States");
        const std::vector<qint64> parameters = ids(db, "SELECT NutritionalParametersID FROM NutritionalParameters");
        auto any = [&](const std::vector<qint64>& v) { return v[pick(0, int(v.size()) - 1)]; };
        // The cap keeps staple numbers within the ingredient count, so kStaples is not read past
        // the ingredients that exist.
        const int staples = std::min(kStapleCount, size.ingredients);
        const int standard = standardRecipes(size.recipes);
        const int bases = baseRecipes(size.recipes);
        // Recipes and ingredients are generated by number (1..n), stored by id.
        const int standardIngr = std::max(staples, standardIngredients(size.ingredients));
        // With 5,000 ingredients (3,000 standard), number 3,000 keeps id 3,000 and number 3,001
        // becomes 100,001.
        auto ingredientId = [&](int n) -> qint64 { return n <= standardIngr ? n : kFirstUserId + n - standardIngr - 1; };
        auto recipeId = [&](int n) { return largeRecipeId(size, n); };
        // A base, or a recipe of the user's own (never a standard one).
        auto baseNumber = [&](int upTo) { return standard + pick(1, upTo); };
        // User recipes follow the bases; power 1.5 makes the first of them favourites.
        auto userRecipe = [&] { return standard + bases + skewed(size.recipes - standard - bases, 1.5); };
        // An ingredient of a recipe line: a staple three times in ten, else
        // one of the others, the first ones more often.
        auto lineIngredient = [&] {
            // The second condition covers files whose only ingredients are staples, where the
            // skewed range would be empty.
            if (pick(0, 9) < 3 || size.ingredients <= staples)
                return pick(1, staples);
            return staples + skewed(size.ingredients - staples, 2.0);
        };

        {
            Insert ins(db, "INSERT INTO Cities (CityID, CityName) VALUES (?,?)");
            // One hundred cities, matching the pick(1, 100) of the customers' CityID.
            for (int c = 1; c <= 100; ++c)
                ins.i(c).t(word() + "ville " + std::to_string(c)).row();
        }
        {
            Insert ins(db,
                       "INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, "
                       "SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, "
                       "Iron, Alcohol, Cup_1, Small, Whole1GMet, Large, Grouping, WhenUpdated, ToUpload) "
                       "VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            for (int id = 1; id <= size.ingredients; ++id) {
                // Staples keep their real names. Other ingredients get two words plus their
                // number, which makes each name distinct.
                std::string name = id <= staples ? std::string(kStaples[id - 1])
                                                 : word() + " " + word() + " " + std::to_string(id);
                ins.i(ingredientId(id)).t(name).t(name + "s").d(100);
                for (int k = 0; k < 14; ++k)
                    ins.d(real(0, 50));
                ins.d(real(50, 250)).d(real(5, 50)).d(real(1, 5)).d(real(50, 300)).i(any(sections))
                    .t("20240101").i(0).row();
            }
        }
        {
            // The column list has 37 names; the statement's placeholders are one plus the 36 added
            // below.
            std::string sql = "INSERT INTO Recipes (RecipeID, Title, Description, Directions, Source, Package, "
                              "ReheatingInstr, CategoryID, StorageID, ContainerID, Servings, Keywords, Cost, "
                              "Calories, TotalFat, SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, "
                              "VitaminA, VitaminC, Calcium, Iron, Alcohol, ExMeats, ExStarches, ExVegetables, "
                              "ExFruits, ExNFMilk, ExFats, ExOtherCarbs, DietPoints, WhenUpdated, ToUpload) VALUES (?";
            for (int k = 1; k < 37; ++k)
                sql += ",?";
            sql += ")";
            static const char* const kBases[] = {"Stock", "Sauce", "Dough", "Dressing", "Marinade", "Spice Rub"};
            static const char* const kSources[] = {"Kitchen notebook", "Grandmother's cards", "Client request",
                                                   "Cooking class", "Market flyer", ""};
            Insert ins(db, sql.c_str());
            for (int id = 1; id <= size.recipes; ++id) {
                // Titles are "Classic Dish n" for standard recipes, "Basic … Stock/Sauce/…" for
                // bases, with the kind set by id % 6, and three words for the user's own.
                std::string title = id <= standard       ? "Classic Dish " + std::to_string(id)
                                    : id <= standard + bases ? "Basic " + word() + " " + kBases[id % 6] + " " + std::to_string(id)
                                                             : word() + " " + word() + " " + word() + " " + std::to_string(id);
                ins.i(recipeId(id)).t(title).t(sentence(pick(6, 24))).t(directions()).t(kSources[pick(0, 5)]).t("Tray")
                    .t(pick(0, 2) ? sentence(8) : std::string()).i(any(categories)).i(any(storages)).i(pick(1, 5))
                    .i(pick(1, 12)).t(word() + ", " + word()).d(std::round(real(1, 60) * 100) / 100)
                    .d(id % 50 == 0 ? 0.0 : real(100, 900));
                for (int k = 0; k < 21; ++k)
                    ins.d(real(0, 40));
                ins.i(pick(0, 20)).t("20240101").i(0).row();
            }
        }
        {
            Insert ins(db, "INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, "
                           "TextAmount, UnitID, Preparation, OrderID) VALUES (?,?,?,?,?,?,?,?)");
            static const char* const kAmounts[] = {"1", "2", "1/2", "1 1/2", "3/4", "4", "1/4", "2 1/3"};
            static const double kValues[] = {1, 2, 0.5, 1.5, 0.75, 4, 0.25, 2 + 1.0 / 3};
            for (int r = 1; r <= size.recipes; ++r) {
                // 5 to 15 lines, ten on average.
                const int lines = size.linesPerRecipe - 5 + (r * 7) % 11;
                for (int k = 1; k <= std::max(1, lines); ++k) {
                    int a = pick(0, 7);
                    // One line in twenty is a batch of a base recipe (unit RECIPE).
                    const bool sub = r > standard + 1 && pick(0, 19) == 0;
                    if (sub) {
                        a = pick(0, 2);
                        // A base may use only earlier bases. With 200 standard recipes, r = 205
                        // draws from 201..204. A user's recipe may use any base.
                        const int base = baseNumber(r <= standard + bases ? r - standard - 1 : bases);
                        // Lines that use a base store ingredient 0 and the base's id in
                        // IngrRecipeID, and their amounts come only from the first three entries
                        // (1, 2, 1/2).
                        ins.i(recipeId(r)).i(0).i(recipeId(base)).d(kValues[a]).t(kAmounts[a]).i(57);
                    } else {
                        ins.i(recipeId(r)).i(ingredientId(lineIngredient())).i(0).d(kValues[a]).t(kAmounts[a])
                            .i(any(units));
                    }
                    // A preparation note goes on one line in three; the other lines get an empty
                    // string rather than NULL.
                    if (pick(0, 2) == 0)
                        ins.t("finely " + word());
                    else
                        ins.t("");
                    // OrderID numbers the lines from 1 within each recipe.
                    ins.i(k).row();
                }
            }
        }
        {
            Insert ins(db, "INSERT INTO Customers (CustomerID, FirstName, LastName, MiddleInitial, Address, "
                           "CityID, StateID, Zip, HomePhone, WorkPhone, OtherPhone, MobilePhone, E_mail, Notes, "
                           "Deleted) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            Insert fav(db, "INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?,?)");
            Insert excl(db, "INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?,?)");
            Insert param(db, "INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, "
                             "Comparison, Amount) VALUES (?,?,?,?)");
            for (int id = 1; id <= size.customers; ++id) {
                // One customer in 50 gets Deleted = -1.
                ins.i(id).t(word() + "a").t(word() + "son " + std::to_string(id)).t("Q")
                    .t(std::to_string(pick(1, 9999)) + " " + word() + " Street").i(pick(1, 100)).i(any(states))
                    .t(std::to_string(pick(10000, 99999))).t("555-0100").t("").t("").t("555-0199")
                    .t("cook" + std::to_string(id) + "@example.com").t(sentence(6)).i(id % 50 == 0 ? -1 : 0).row();
                // Each customer gets 0 to 10 favourites, drawn from the user's recipes; about half
                // of the 0 to 4 exclusions are staples.
                for (int k = pick(0, 10); k > 0; --k)
                    fav.i(id).i(recipeId(userRecipe())).row();
                for (int k = pick(0, 4); k > 0; --k)
                    excl.i(id).i(ingredientId(pick(0, 1) ? pick(1, staples) : pick(1, size.ingredients))).row();
                for (int k = pick(0, 2); k > 0; --k)
                    param.i(id).i(any(parameters)).t(pick(0, 1) ? "<" : ">").d(pick(1, 50) * 10).row();
            }
        }
        {
            Insert menu(db, "INSERT INTO Menus (MenuID, CustomerID, \"Date\", Note, SubTotal, Tax, Total, "
                            "BillingNotes, ShoppingNotes, AddedForShopping) VALUES (?,?,?,?,?,?,?,?,?,?)");
            Insert line(db, "INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                            "VALUES (?,?,?,?,?,?,?)");
            Insert bill(db, "INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?,?,?)");
            Insert item(db, "INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, Amount, Prep, include, "
                            "unit, usedInTitle, StoreSectionID) VALUES (?,?,?,?,?,?,?,?,?)");
            static const char* const kCharges[] = {"Service", "Groceries", "Travel", "Containers"};
            // Past menus spread over the last three years; the last few lie ahead.
            const QDate today = QDate::currentDate();
            const int past = size.menus - size.futureMenus;
            for (int id = 1; id <= size.menus; ++id) {
                // Past menus spread from about 1,095 days ago to yesterday. With 9,700 past menus,
                // id 4,850 gives 4,850 × 1,094 / 9,700 = 547, which is 548 days ago. Future menus
                // fall 1 to 60 days ahead.
                QDate d = id <= past ? today.addDays(-1095 + (id * 1094) / std::max(1, past))
                                     : today.addDays(1 + (id - past) % 60);
                std::string date = d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
                // Tax is 7% rounded to cents: a subtotal of 123.45 gives round(864.15) / 100 =
                // 8.64 and a total of 132.09.
                double sub = std::round(real(40, 300) * 100) / 100;
                // A few regular customers have hundreds of menus; most have a handful.
                menu.i(id).i(skewed(size.customers, 2.0)).t(date).t(sentence(4)).d(sub)
                    .d(std::round(sub * 7) / 100).d(sub + std::round(sub * 7) / 100).t(sentence(pick(0, 6)))
                    .t("").i(0).row();
                // 1 to 5 lines, three on average; popular recipes come back often.
                const int lines = size.recipesPerMenu - 2 + id % 5;
                for (int k = 0; k < lines; ++k)
                    line.i(id).i(recipeId(userRecipe())).i(k == 0 ? 1 : 2).i(any(storages))
                        .d(pick(1, 8)).i(-1).d(std::round(real(2, 40) * 100) / 100).row();
                for (int k = pick(1, 3); k > 0; --k)
                    bill.i(id).t(kCharges[pick(0, 3)]).d(std::round(real(5, 150) * 100) / 100).row();
                // One menu in ten keeps a shopping list of 20 to 40 items.
                if (id % 10 == 0)
                    for (int k = pick(20, 40); k > 0; --k) {
                        const int ingr = lineIngredient();
                        item.i(id).t(ingr <= staples ? kStaples[ingr - 1] : word() + " " + word())
                            .t("1 1/2").d(1.5).t(pick(0, 2) ? "" : "chopped").i(pick(0, 4) ? -1 : 0).t("cup")
                            .t(word() + " " + word()).i(any(sections)).row();
                    }
            }
        }
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    // Every Insert has been destroyed at the end of its block, so no prepared statement keeps the
    // close from succeeding.
    if (sqlite3_close(db) != SQLITE_OK)
        fail(db, "close");
}
