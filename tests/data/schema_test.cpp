// The fresh data file: schema, dialect rules and standard data.

#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <set>
#include <stdexcept>

namespace {

// A fresh data file in a temporary folder, open on a plain connection.
class FreshDataFile : public ::testing::Test {
protected:
    // Each test gets a new file: createFreshDataFile builds it at the path, then a plain sqlite3
    // connection opens it with no program layer between.
    void SetUp() override
    {
        // A temporary folder that could not be made leaves no place for the file.
        ASSERT_TRUE(m_dir.isValid());
        m_path = m_dir.filePath("VIDUR.mdb");
        createFreshDataFile(m_path);
        ASSERT_EQ(sqlite3_open(m_path.toUtf8().constData(), &m_db), SQLITE_OK);
    }
    // QTemporaryDir removes the folder and the file when the fixture is destroyed.
    void TearDown() override { sqlite3_close(m_db); }

    // Runs a statement; returns the SQLite result code.
    int exec(const QString& sql)
    {
        // No callback is given, so rows are not read and the error text is dropped.
        return sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, nullptr);
    }

    // Every row of a query, each row's columns as variants.
    QList<QVariantList> rows(const QString& sql)
    {
        QList<QVariantList> out;
        sqlite3_stmt* st = nullptr;
        // A bad statement fails the test with the SQLite message but still returns. st stays null
        // then, so there are no rows.
        EXPECT_EQ(sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &st, nullptr), SQLITE_OK)
            << sqlite3_errmsg(m_db) << " in " << sql.toStdString();
        while (st && sqlite3_step(st) == SQLITE_ROW) {
            QVariantList row;
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                // Each value is read by its stored type, so tests see integers, reals, text and
                // Null as the file holds them; blobs come back as text.
                switch (sqlite3_column_type(st, c)) {
                case SQLITE_NULL: row << QVariant(); break;
                case SQLITE_INTEGER: row << QVariant(qlonglong(sqlite3_column_int64(st, c))); break;
                case SQLITE_FLOAT: row << QVariant(sqlite3_column_double(st, c)); break;
                default:
                    row << QVariant(QString::fromUtf8(
                        reinterpret_cast<const char*>(sqlite3_column_text(st, c))));
                }
            }
            out << row;
        }
        // finalize takes a null statement as a no-op, so this runs after a failed prepare too.
        sqlite3_finalize(st);
        return out;
    }

    // First column of the first row, or an invalid QVariant when there are no rows.
    QVariant scalar(const QString& sql)
    {
        const auto r = rows(sql);
        return r.isEmpty() ? QVariant() : r.first().value(0);
    }

    QStringList columns(const QString& table)
    {
        QStringList names;
        for (const auto& r : rows("PRAGMA table_info(" + table + ")"))
            names << r.value(1).toString();
        return names;
    }

    QTemporaryDir m_dir;
    QString m_path;
    sqlite3* m_db = nullptr;
};

TEST_F(FreshDataFile, HoldsTheStandardUnits)
{
    // 62 units numbered 1 to 64, with 17 and 50 left out.
    EXPECT_EQ(scalar("SELECT count(*) FROM Units").toInt(), 62);
    EXPECT_EQ(scalar("SELECT count(*) FROM Units WHERE UnitID IN (17, 50)").toInt(), 0);
    EXPECT_EQ(scalar("SELECT min(UnitID) || '-' || max(UnitID) FROM Units").toString(), "1-64");

    struct Case { int id; const char* name; const char* type; double cups; };
    const Case cases[] = {
        {1, "1 oz.", "w", 28.35},          {16, "10 3/4 oz. can(s)", "w", 304.76},
        {25, "14 1/2 oz. can(s)", "w", 411.07}, {42, "cup(s)", "v", 1},
        {46, "large", "v", 1},             {47, "medium", "v", 1},
        {54, "small", "v", 1},             {55, "tablespoon(s)", "v", 0.06},
        {56, "teaspoon(s)", "v", 0.02},    {57, "RECIPE", "", 0},
        {60, "liter(s)", "v", 4.21},       {61, "milliliter(s)", "v", 0.0042194},
        {62, "milligram(s)", "w", 0.001},  {64, "deciliter(s)", "v", 0.42},
    };
    // Each case reads the row by id and checks its name, its type (w, v, or empty text for RECIPE)
    // and its Cups figure.
    for (const Case& c : cases) {
        const auto r = rows(QString("SELECT UnitName, UnitType, Cups FROM Units WHERE UnitID=%1").arg(c.id));
        ASSERT_EQ(r.size(), 1) << c.id;
        EXPECT_EQ(r[0][0].toString(), c.name) << c.id;
        EXPECT_FALSE(r[0][1].isNull()) << c.id;   // "RECIPE" has the empty type, not Null
        EXPECT_EQ(r[0][1].toString(), c.type) << c.id;
        EXPECT_DOUBLE_EQ(r[0][2].toDouble(), c.cups) << c.id;
    }
    EXPECT_EQ(scalar("SELECT count(*) FROM Units WHERE UnitType NOT IN ('w','v','')").toInt(), 0);
    // standardUnits() holds one entry per table row, 62.
    EXPECT_EQ(standardUnits().size(), 62u);
}

TEST_F(FreshDataFile, TextComparisonIgnoresCase)
{
    // = on text matches whatever the case: 'recipe' finds RECIPE, id 57.
    EXPECT_EQ(scalar("SELECT UnitID FROM Units WHERE UnitName = 'recipe'").toInt(), 57);
    EXPECT_EQ(scalar("SELECT UnitID FROM Units WHERE UnitName = 'MEDIUM'").toInt(), 47);
    EXPECT_EQ(scalar("SELECT count(*) FROM Reports WHERE ReportName = 'menu listing'").toInt(), 1);
    // A recipe title inserted here shows the case rule also holds for = and IN on other tables.
    ASSERT_EQ(exec("INSERT INTO Recipes (RecipeID, Title, Cost) VALUES (100001, 'Beef Stew', 0)"),
              SQLITE_OK);
    EXPECT_EQ(scalar("SELECT RecipeID FROM Recipes WHERE Title = 'BEEF STEW'").toInt(), 100001);
    EXPECT_EQ(scalar("SELECT RecipeID FROM Recipes WHERE Title IN ('beef stew')").toInt(), 100001);
}

TEST_F(FreshDataFile, HoldsTheFixedCodeTables)
{
    // Whole code tables are compared row by row, ids and names. NutritionalParameters skips ids 10
    // to 13.
    EXPECT_EQ(rows("SELECT CategoryID, Name FROM Categories ORDER BY CategoryID"),
              (QList<QVariantList>{{1, "Entree"}, {2, "Side Dish"}, {3, "Soup"}, {4, "Salad"},
                                   {5, "Dessert"}, {6, "Accompaniment"}}));
    EXPECT_EQ(rows("SELECT StorageID, Name FROM StorageTypes ORDER BY StorageID"),
              (QList<QVariantList>{{1, "Freezer"}, {2, "Refrigerator"}, {3, "Fresh Serve"}}));
    EXPECT_EQ(rows("SELECT NutritionalParametersID, Name FROM NutritionalParameters "
                   "ORDER BY NutritionalParametersID"),
              (QList<QVariantList>{{1, "Calories"}, {2, "gram(s) of Fat"},
                                   {3, "gram(s) of Saturated Fat"},
                                   {4, "milligram(s) of Cholesterol"},
                                   {5, "gram(s) of Carbohydrates"}, {6, "gram(s) of Fiber"},
                                   {7, "gram(s) of Sugar"}, {8, "milligram(s) of Sodium"},
                                   {9, "grams(s) of Protein"}, {14, "gram(s) of Alcohol"}}));
}

TEST_F(FreshDataFile, HoldsFortyTwoStoreSectionsInOneOrder)
{
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections").toInt(), 42);
    EXPECT_EQ(scalar("SELECT min(StoreSectionID) || '-' || max(StoreSectionID) FROM StoreSections")
                  .toString(), "1-42");
    // Every section has a name and its own place on the shopping list.
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections WHERE ifnull(SectionName,'') = ''").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(DISTINCT SectionName) FROM StoreSections").toInt(), 42);
    EXPECT_EQ(scalar("SELECT count(DISTINCT SectionOrder) FROM StoreSections").toInt(), 42);
    EXPECT_EQ(scalar("SELECT SectionName FROM StoreSections WHERE StoreSectionID = 23").toString(), "Other");
    // A section added later is numbered after the standard ones.
    ASSERT_EQ(exec("INSERT INTO StoreSections (SectionName, SectionOrder) VALUES ('Pharmacy', 42)"),
              SQLITE_OK);
    // With ids 1 to 42 taken, the table gives the next one, 43.
    EXPECT_EQ(sqlite3_last_insert_rowid(m_db), 43);
}

TEST_F(FreshDataFile, HoldsStatesAndProvinces)
{
    const auto names = rows("SELECT StateName FROM States ORDER BY StateID");
    EXPECT_EQ(names.size(), 50 + 3 + 12);
    // Every name is a two-letter capital code, a space and a name in brackets.
    const QRegularExpression form("^[A-Z]{2} \\(.+\\)$");
    QSet<QString> codes;
    for (const auto& r : names) {
        const QString n = r[0].toString();
        EXPECT_TRUE(form.match(n).hasMatch()) << n.toStdString();
        // Codes are the first two letters; a set as large as the row list means no two rows share
        // a code.
        codes.insert(n.left(2));
    }
    EXPECT_EQ(codes.size(), names.size());
    // The rows the data-file repair looks for, spelt as it spells them.
    for (const char* n : {"DC (District of Columbia)", "PR (Puerto Rico)", "VI (Virgin Islands)",
                          "AB (Alberta)", "BC (British Colombia)", "NF (Newfoundland)",
                          "QE (Quebec)", "SK (Sakatchewan)", "YT (Yukon Territory)"})
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM States WHERE StateName = '%1'").arg(n)).toInt(), 1) << n;
    // A row added by name alone is numbered by the table.
    ASSERT_EQ(exec("INSERT INTO States (StateName) VALUES ('NU (Nunavut)')"), SQLITE_OK);
    // 65 rows are there, so the next id is 66.
    EXPECT_EQ(sqlite3_last_insert_rowid(m_db), 66);
}

TEST_F(FreshDataFile, HoldsTheFinalReportCatalogue)
{
    // 24 report numbers; the numbers in between, such as 1, 5 and 11, must be absent.
    const std::set<int> expected = {2, 3, 4, 6, 7, 8, 9, 10, 12, 14, 15, 16,
                                    17, 18, 19, 20, 22, 23, 24, 27, 28, 29, 30, 31};
    std::set<int> numbers;
    for (const auto& r : rows("SELECT ReportNumber FROM Reports"))
        numbers.insert(r[0].toInt());
    EXPECT_EQ(numbers, expected);
    EXPECT_EQ(scalar("SELECT count(*) FROM Reports WHERE ReportActiveYN <> -1").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM Reports WHERE ifnull(ReportDesc,'') = ''").toInt(), 0);

    struct Case { int number; int section; const char* name; };
    const Case cases[] = {
        {2, 2, "Menu Listing"}, {3, 2, "Menu Client Instructions"}, {4, 2, "Menu Nutrition"},
        {6, 4, "Recipe Detail"}, {7, 2, "Menu Labels"}, {8, 5, "Customer List"},
        {9, 5, "Customer Labels"}, {10, 2, nullptr},
        {12, 2, "Menu Listing (large fonts)"}, {14, 2, "Menu Export"}, {15, 4, "Recipe Export"},
        {16, 2, "Menu Listing (no notes)"}, {17, 2, "Menu Cost"}, {18, 4, "Scaled Recipe"},
        {19, 5, "Customer Detail"}, {20, 2, "Menu Billing"}, {22, 5, "Menu History"},
        {23, 5, "Recipe History"}, {24, 4, "Recipe Labels"}, {27, 4, "Costing Worksheet"},
        {28, 4, "Recipe Brief"}, {29, 2, "Shopping List"}, {30, 2, "Menu Nutrition Summary"},
        {31, 4, "Recipe List"},
    };
    for (const Case& c : cases) {
        const auto r = rows(QString("SELECT ReportSection, ReportName FROM Reports "
                                    "WHERE ReportNumber=%1").arg(c.number));
        ASSERT_EQ(r.size(), 1) << c.number;
        EXPECT_EQ(r[0][0].toInt(), c.section) << c.number;
        // Report 10's name is left unchecked; only its section is compared.
        if (c.name)
            EXPECT_EQ(r[0][1].toString(), c.name) << c.number;
    }
    EXPECT_EQ(scalar("SELECT ReportDesc FROM Reports WHERE ReportNumber=27").toString(),
              "Worksheet that helps determine the cost of a recipe based on its ingredients.");
    EXPECT_EQ(scalar("SELECT ReportDesc FROM Reports WHERE ReportNumber=9").toString(),
              "Mailing labels for selected customers. (use Avery 5160 or equivalent)");

    // A repeated upgrade insert of an existing number fails instead of doubling it.
    EXPECT_NE(exec("INSERT INTO Reports VALUES (30,2,\"Menu Nutrition Summary\",\"x\",-1)"), SQLITE_OK);
}

TEST_F(FreshDataFile, HoldsTheVersionStampAndPreferences)
{
    const QList<QVariantList> expected = {
        {"version", "2.6 build 50"},
        {"chefname", ""}, {"company", ""}, {"address1", ""}, {"address2", ""},
        {"address3", ""}, {"phone", ""}, {"email", ""}, {"webaddress", ""},
        {"MenuNutritionSummary", "TRUE"}, {"MenuNutritionExchange", ""},
        {"MenuNutritionDietPoints", ""}, {"ChefInfoStyle", "Top and Bottom"},
        {"ChefInfoFont", "Arial"}, {"ChefInfoSize", "Medium"},
        {"ShoppingShowRecipe", "TRUE"}, {"ShowLowRecipes", "TRUE"},
    };
    // Ordering by rowid checks that the rows were also stored in this order.
    EXPECT_EQ(rows("SELECT theName, theValue FROM ZLInfo ORDER BY rowid"), expected);
}

TEST_F(FreshDataFile, SettingsKeyRefusesADuplicate)
{
    EXPECT_NE(exec("insert into ZLInfo Values ('company','Other Co')"), SQLITE_OK);
    // theName refuses a duplicate even when only the case differs: VERSION clashes with version.
    EXPECT_NE(exec("insert into ZLInfo Values ('VERSION','1.0')"), SQLITE_OK);
    // The refused insert left company's value as it was.
    EXPECT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='company'").toString(), "");
    EXPECT_EQ(exec("insert into ZLInfo Values ('newkey','x')"), SQLITE_OK);
}

TEST_F(FreshDataFile, HoldsStandardKeywordsOnly)
{
    const int n = scalar("SELECT count(*) FROM Keywords").toInt();
    EXPECT_GE(n, 8);
    EXPECT_LE(n, 12);
    // The largest standard keyword id is at most 10000.
    EXPECT_LE(scalar("SELECT max(keywordID) FROM Keywords").toInt(), 10000);
    EXPECT_EQ(scalar("SELECT count(*) FROM Keywords WHERE ifnull(Keyword,'') = ''").toInt(), 0);
    // The data tables start with no rows.
    for (const char* t : {"Recipes", "Ingredients", "RecipeIngredients", "Customers", "Menus"})
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM %1").arg(t)).toInt(), 0) << t;
}

TEST_F(FreshDataFile, PositionalTablesKeepTheirColumnOrder)
{
    // Column order matters because inserts without a column list fill columns by position.
    EXPECT_EQ(columns("RecipeIngredients"),
              QStringList({"ID", "RecipeID", "IngredientID", "IngrRecipeID", "Amount",
                           "TextAmount", "UnitID", "Preparation", "OrderID"}));
    EXPECT_EQ(columns("Reports"), QStringList({"ReportNumber", "ReportSection", "ReportName",
                                               "ReportDesc", "ReportActiveYN"}));
    EXPECT_EQ(columns("ZLInfo"), QStringList({"theName", "theValue"}));

    // Inserts by position, as the recipe copy and the upgrades write them.
    ASSERT_EQ(exec("INSERT INTO RecipeIngredients SELECT NULL, 100002, 5, 0, 1.5, '1 1/2', 42, "
                   "'chopped', 1"), SQLITE_OK);
    EXPECT_EQ(rows("SELECT RecipeID, UnitID, Preparation, OrderID FROM RecipeIngredients"),
              (QList<QVariantList>{{100002, 42, "chopped", 1}}));
}

TEST_F(FreshDataFile, KeysAndDefaultsFollowTheOldEngine)
{
    // AutoNumber columns are assigned in insert order and never reused.
    ASSERT_EQ(exec("INSERT INTO Menus (CustomerID, \"Date\") VALUES (1, '2024-03-01 00:00:00')"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                   "VALUES (1, 7, 1, 1, 4, 2, 0)"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                   "VALUES (1, 8, 2, 1, 4, 2, 0)"), SQLITE_OK);
    // Sequence is given 1 and 2 in insert order.
    EXPECT_EQ(scalar("SELECT group_concat(Sequence) FROM RecipesToMenus").toString(), "1,2");
    ASSERT_EQ(exec("DELETE FROM RecipesToMenus WHERE Sequence = 2"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, Cost) VALUES (1, 9, 2, 0)"), SQLITE_OK);
    // With 2 deleted, the largest id left is 1, yet the new row takes 3.
    EXPECT_EQ(sqlite3_last_insert_rowid(m_db), 3);

    // Yes/No columns are never Null: a new row holds False.
    ASSERT_EQ(exec("INSERT INTO Customers (FirstName, LastName) VALUES ('Ann', 'Lee')"), SQLITE_OK);
    // Neither insert set Deleted or AddedForShopping, and both read 0.
    EXPECT_EQ(scalar("SELECT Deleted FROM Customers").toInt(), 0);
    EXPECT_EQ(scalar("SELECT AddedForShopping FROM Menus").toInt(), 0);

    // Required columns refuse Null.
    EXPECT_NE(exec("INSERT INTO MenuBilling (MenuID, ItemName) VALUES (1, 'Delivery')"), SQLITE_OK);
    EXPECT_NE(exec("INSERT INTO MenuShoppingItems (ItemName) VALUES ('Milk')"), SQLITE_OK);

    // Each named index appears once in sqlite_master.
    for (const char* index : {"MenuBillingMenuID", "MSIMenuID", "MSIStoreSectionID"})
        EXPECT_EQ(scalar(QString("SELECT count(*) FROM sqlite_master WHERE type='index' AND name='%1'")
                             .arg(index)).toInt(), 1) << index;
}

TEST_F(FreshDataFile, StagingTablesAndStoredQueriesExist)
{
    EXPECT_EQ(columns("rptMenu"), QStringList({"id", "MenuID", "EntreeID", "SideID"}));
    EXPECT_EQ(columns("rptMenuProduction").last(), "sequence");
    EXPECT_EQ(columns("rptRecipeScaleIngredients"),
              QStringList({"RecipeID", "TextAmount", "UnitName", "IngrName", "Prep", "Amount"}));
    EXPECT_EQ(columns("MenuLabels"),
              QStringList({"MenuID", "RecipeName1", "ClientInstructions1", "ServiceDate",
                           "RecipeName2", "ClientInstructions2", "servicedate2"}));
    // CustLabels is checked by width only: twelve columns.
    EXPECT_EQ(columns("CustLabels").size(), 12);

    // Recipe 1 served to customer 5 twice; recipe 2 never.
    ASSERT_EQ(exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, Servings, Cost) VALUES "
                   "(1, 'Chili', 1, 4, 10), (2, 'Slaw', 9, 3, 1)"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\") VALUES "
                   "(1, 5, '2024-01-05 00:00:00'), (2, 5, '2024-02-09 00:00:00'), "
                   "(3, 6, '2024-03-01 00:00:00')"), SQLITE_OK);
    ASSERT_EQ(exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, Cost) VALUES "
                   "(1, 1, 1, 0), (2, 1, 1, 0)"), SQLITE_OK);
    // One row per customer and recipe served, carrying the later of the two menu dates. Customer
    // 6's menu has no recipes, so it gives no row.
    EXPECT_EQ(rows("SELECT CustomerID, RecipeID, MaxOfDate FROM CustomerMenus"),
              (QList<QVariantList>{{5, 1, "2024-02-09 00:00:00"}}));
    // Cost/Serv is Cost over Servings: 10/4 = 2.5, and 1/3 rounded to 0.33. Recipe 2, never
    // served, gets the fixed ServiceDate shown.
    EXPECT_EQ(rows("SELECT RecipeID, Type, \"Cost/Serv\", ServiceDate FROM CustomerRecipeSearch "
                   "ORDER BY RecipeID"),
              (QList<QVariantList>{{1, "Entree", 2.5, "2024-02-09 00:00:00"},
                                   {2, QVariant(), 0.33, "1980-01-01 00:00:00"}}));
}

TEST(CreateFreshDataFile, RefusesAnExistingFileAndLeavesNoTemporaryFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("VIDUR.mdb");
    {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("user data");
    }
    // An existing file at the path is refused with runtime_error.
    EXPECT_THROW(createFreshDataFile(path), std::runtime_error);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The existing bytes are untouched, and no other file, a temporary one included, is left in
    // the folder.
    EXPECT_EQ(f.readAll(), QByteArray("user data"));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"VIDUR.mdb"}));
}

TEST(CreateFreshDataFile, FailureLeavesNoFileBehind)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // A folder that does not exist cannot take the file.
    const QString path = dir.filePath("missing/VIDUR.mdb");
    EXPECT_THROW(createFreshDataFile(path), std::runtime_error);
    // The failed run leaves neither the target nor its .tmp sibling.
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(path + ".tmp"));

    // A stale temporary file from an interrupted run does not get in the way.
    const QString path2 = dir.filePath("VIDUR.mdb");
    {
        QFile stale(path2 + ".tmp");
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
        stale.write("garbage");
    }
    // The leftover .tmp does not block creation, and only the data file remains afterwards.
    ASSERT_NO_THROW(createFreshDataFile(path2));
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"VIDUR.mdb"}));
}

} // namespace
