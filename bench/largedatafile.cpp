#include "largedatafile.h"

#include "data/schema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QLocale>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <random>
#include <sqlite3.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    throw std::runtime_error(what + ": " + (db ? sqlite3_errmsg(db) : "out of memory"));
}

void exec(sqlite3* db, const char* sql)
{
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        fail(db, sql);
}

// One prepared INSERT, bound column by column and stepped once per row.
class Insert {
public:
    Insert(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fail(db, sql);
    }
    ~Insert() { sqlite3_finalize(m_st); }
    Insert& i(qint64 v) { sqlite3_bind_int64(m_st, ++m_n, v); return *this; }
    Insert& d(double v) { sqlite3_bind_double(m_st, ++m_n, v); return *this; }
    Insert& t(const std::string& v)
    {
        sqlite3_bind_text(m_st, ++m_n, v.data(), int(v.size()), SQLITE_TRANSIENT);
        return *this;
    }
    Insert& null() { sqlite3_bind_null(m_st, ++m_n); return *this; }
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

} // namespace

LargeDataSize LargeDataSize::forRecipes(int recipes)
{
    LargeDataSize s;
    s.recipes = recipes;
    s.ingredients = std::max(1, recipes / 4);
    s.customers = std::max(2000, recipes / 20);
    s.menus = std::max(s.futureMenus + 1, recipes / 2);
    return s;
}

QString LargeDataSize::describe() const
{
    const QLocale c(QLocale::English);
    return QStringLiteral("%1 recipes, %2 ingredients, %3 ingredient lines, %4 customers, %5 menus")
        .arg(c.toString(recipes), c.toString(ingredients), c.toString(qint64(recipes) * linesPerRecipe),
             c.toString(customers), c.toString(menus));
}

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
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        sqlite3_close_v2(db);
        fail(nullptr, "open " + path.toStdString());
    }
    std::mt19937 rng(20240607);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng); };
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

    try {
        exec(db, "BEGIN IMMEDIATE");
        const std::vector<qint64> categories = ids(db, "SELECT CategoryID FROM Categories");
        const std::vector<qint64> storages = ids(db, "SELECT StorageID FROM StorageTypes");
        const std::vector<qint64> units = ids(db, "SELECT UnitID FROM Units");
        const std::vector<qint64> sections = ids(db, "SELECT StoreSectionID FROM StoreSections");
        const std::vector<qint64> states = ids(db, "SELECT StateID FROM States");
        auto any = [&](const std::vector<qint64>& v) { return v[pick(0, int(v.size()) - 1)]; };

        {
            Insert ins(db, "INSERT INTO Cities (CityID, CityName) VALUES (?,?)");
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
                std::string name = word() + " " + word() + " " + std::to_string(id);
                ins.i(id).t(name).t(name + "s").d(100);
                for (int k = 0; k < 14; ++k)
                    ins.d(real(0, 50));
                ins.d(real(50, 250)).d(real(5, 50)).d(real(1, 5)).d(real(50, 300)).i(any(sections))
                    .t("20240101").i(0).row();
            }
        }
        {
            std::string sql = "INSERT INTO Recipes (RecipeID, Title, Description, Directions, Source, Package, "
                              "ReheatingInstr, CategoryID, StorageID, ContainerID, Servings, Keywords, Cost, "
                              "Calories, TotalFat, SatFat, Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, "
                              "VitaminA, VitaminC, Calcium, Iron, Alcohol, ExMeats, ExStarches, ExVegetables, "
                              "ExFruits, ExNFMilk, ExFats, ExOtherCarbs, DietPoints, WhenUpdated, ToUpload) VALUES (?";
            for (int k = 1; k < 37; ++k)
                sql += ",?";
            sql += ")";
            Insert ins(db, sql.c_str());
            for (int id = 1; id <= size.recipes; ++id) {
                ins.i(id).t(word() + " " + word() + " " + word() + " " + std::to_string(id))
                    .t(sentence(12)).t(sentence(60)).t("Kitchen notebook").t("Tray")
                    .t(sentence(8)).i(any(categories)).i(any(storages)).i(pick(1, 5)).i(pick(1, 12))
                    .t(word() + ", " + word()).d(std::round(real(1, 60) * 100) / 100)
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
            for (int r = 1; r <= size.recipes; ++r)
                for (int k = 1; k <= size.linesPerRecipe; ++k) {
                    int a = pick(0, 7);
                    // One line in twenty names another recipe instead of an ingredient.
                    bool sub = pick(0, 19) == 0;
                    ins.i(r).i(sub ? 0 : pick(1, size.ingredients)).i(sub ? pick(1, size.recipes) : 0)
                        .d(kValues[a]).t(kAmounts[a]).i(any(units));
                    if (pick(0, 2) == 0)
                        ins.t("finely " + word());
                    else
                        ins.t("");
                    ins.i(k).row();
                }
        }
        {
            Insert ins(db, "INSERT INTO Customers (CustomerID, FirstName, LastName, MiddleInitial, Address, "
                           "CityID, StateID, Zip, HomePhone, WorkPhone, OtherPhone, MobilePhone, E_mail, Notes, "
                           "Deleted) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)");
            for (int id = 1; id <= size.customers; ++id)
                ins.i(id).t(word() + "a").t(word() + "son " + std::to_string(id)).t("Q")
                    .t(std::to_string(pick(1, 9999)) + " " + word() + " Street").i(pick(1, 100)).i(any(states))
                    .t(std::to_string(pick(10000, 99999))).t("555-0100").t("").t("").t("555-0199")
                    .t("cook" + std::to_string(id) + "@example.com").t(sentence(6)).i(0).row();
        }
        {
            Insert menu(db, "INSERT INTO Menus (MenuID, CustomerID, \"Date\", Note, SubTotal, Tax, Total, "
                            "BillingNotes, ShoppingNotes, AddedForShopping) VALUES (?,?,?,?,?,?,?,?,?,?)");
            Insert line(db, "INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                            "VALUES (?,?,?,?,?,?,?)");
            // Past menus spread over the last three years; the last few lie ahead.
            const QDate today = QDate::currentDate();
            const int past = size.menus - size.futureMenus;
            for (int id = 1; id <= size.menus; ++id) {
                QDate d = id <= past ? today.addDays(-1095 + (id * 1094) / std::max(1, past))
                                     : today.addDays(1 + (id - past) % 60);
                std::string date = d.toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toStdString();
                double sub = std::round(real(40, 300) * 100) / 100;
                menu.i(id).i(pick(1, size.customers)).t(date).t(sentence(4)).d(sub)
                    .d(std::round(sub * 7) / 100).d(sub + std::round(sub * 7) / 100).t("").t("").i(0).row();
                for (int k = 0; k < size.recipesPerMenu; ++k)
                    line.i(id).i(pick(1, size.recipes)).i(k == 0 ? 1 : 2).i(any(storages))
                        .d(pick(1, 8)).i(-1).d(std::round(real(2, 40) * 100) / 100).row();
            }
        }
        exec(db, "COMMIT");
    } catch (...) {
        sqlite3_close_v2(db);
        throw;
    }
    if (sqlite3_close(db) != SQLITE_OK)
        fail(db, "close");
}
