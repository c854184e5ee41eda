/*
 * Reshapes a current data file into the layouts of older releases and renders any schema as text
 * that can be compared. The builders chain: makeUnstampedFile calls makeVersion13File, which calls
 * makeVersion20File, which calls makeVersion25File, so each starts from the next newer layout and
 * then drops or rebuilds tables, columns, report rows and settings on the same Connection. Each
 * stamped builder writes its build text into ZLInfo last; the unstamped file drops ZLInfo.
 * describe lists tables, views and indexes as sorted lower-case lines, taken from a Connection or
 * from a freshly created file.
 */
#include "olddatafiles.h"

#include "data/connection.h"
#include "data/schema.h"

#include <QStringList>
#include <sqlite3.h>
#include <stdexcept>

namespace {

void run(Connection& c, const char* sql)
{
    c.execute(QString::fromUtf8(sql));
}

void stamp(Connection& c, const char* version)
{
    // The version lives in the ZLInfo row named 'version'; with that row gone the UPDATE changes
    // nothing, which is why makeVersion13File keeps it when clearing the other settings.
    c.execute(QStringLiteral("UPDATE ZLInfo SET theValue=? WHERE theName='version'"), {QString::fromUtf8(version)});
}

// Rewrites a table's declaration in place (the rows stay as stored).
void rewriteDeclaration(Connection& c, const char* table, const QStringList& from, const QStringList& to)
{
    // writable_schema lets the stored CREATE text be edited; each from[i] is swapped for to[i] by
    // plain substring replacement, so to needs an entry for every entry of from.
    run(c, "PRAGMA writable_schema=ON");
    for (int i = 0; i < from.size(); ++i)
        c.execute(QStringLiteral("UPDATE sqlite_master SET sql=replace(sql, ?, ?) WHERE type='table' AND name=?"),
                  {from[i], to[i], QString::fromUtf8(table)});
    run(c, "PRAGMA writable_schema=OFF");
    // SQLite reads declarations when a connection opens, so closing and reopening makes the edited
    // types take hold for later statements.
    c.close();
    c.open();
}

// Runs a query on the raw handle and returns each row as its columns joined by '|', with SQL NULL
// written as the word NULL; a statement that fails to prepare throws std::runtime_error carrying
// SQLite's message.
QStringList rows(sqlite3* db, const QString& sql)
{
    QStringList out;
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), -1, &st, nullptr) != SQLITE_OK)
        throw std::runtime_error(sqlite3_errmsg(db));
    while (sqlite3_step(st) == SQLITE_ROW) {
        QStringList cols;
        for (int i = 0; i < sqlite3_column_count(st); ++i)
            cols << (sqlite3_column_type(st, i) == SQLITE_NULL
                         ? QStringLiteral("NULL")
                         : QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, i))));
        out << cols.join(QLatin1Char('|'));
    }
    sqlite3_finalize(st);
    return out;
}

QString describe(sqlite3* db)
{
    QStringList lines;
    // Names starting sqlite_ are SQLite's own objects, including the indexes it makes for keys, so
    // only objects the schema declares are described.
    for (const QString& t : rows(db, QStringLiteral("SELECT type || '|' || name || '|' || tbl_name FROM sqlite_master "
                                                  "WHERE name NOT LIKE 'sqlite_%'"))) {
        const QStringList parts = t.split(QLatin1Char('|'));
        const QString& type = parts[0];
        const QString& name = parts[1];
        if (type == QLatin1String("index")) {
            QStringList cols;
            for (const QString& r : rows(db, QStringLiteral("SELECT name FROM pragma_index_info('%1') ORDER BY seqno").arg(name)))
                cols << r;
            lines << QStringLiteral("index %1 on %2(%3)").arg(name, parts[2], cols.join(QLatin1Char(','))).toLower();
            continue;
        }
        int position = 0;
        for (const QString& r : rows(db, QStringLiteral("SELECT name, type, \"notnull\", dflt_value, pk FROM "
                                                      "pragma_table_info('%1')").arg(name))) {
            const QStringList col = r.split(QLatin1Char('|'));
            // The position is padded to width 2, so column 2 prints as "# 2" and sorts before
            // "#10", since a space sorts before a digit.
            QString line = QStringLiteral("%1 %2 #%3 %4 %5").arg(type, name).arg(++position, 2).arg(col[0], col[1].toUpper());
            // Only tables get collation, NOT NULL, default, key position and AUTOINCREMENT from
            // sqlite3_table_column_metadata; views list just name and type, and a missing
            // collation prints as ?.
            if (type == QLatin1String("table")) {
                const char* collation = nullptr;
                int autoinc = 0;
                const QByteArray tn = name.toUtf8(), cn = col[0].toUtf8();
                sqlite3_table_column_metadata(db, "main", tn.constData(), cn.constData(), nullptr, &collation,
                                              nullptr, nullptr, &autoinc);
                line += QStringLiteral(" collate=%1 notnull=%2 default=%3 pk=%4 autoinc=%5")
                            .arg(QString::fromUtf8(collation ? collation : "?").toUpper(), col[2], col[3], col[4])
                            .arg(autoinc);
            }
            lines << line.toLower();
        }
    }
    // Lowering and sorting make the text independent of name case and of the order sqlite_master
    // returns rows, so two files compare with one string equality.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

} // namespace

void makeVersion25File(Connection& c)
{
    // Reaching 2.5 takes just one dropped column and two removed report rows before the stamp.
    run(c, "ALTER TABLE rptMenuProduction DROP COLUMN sequence");
    run(c, "DELETE FROM Reports WHERE ReportNumber IN (30, 31)");
    stamp(c, "2.5 build 49");
}

void makeVersion20File(Connection& c)
{
    makeVersion25File(c);
    // The customer link tables had no key column of their own.
    run(c, "DROP TABLE FavoriteRecipes");
    run(c, "CREATE TABLE FavoriteRecipes (CustomerID INTEGER, RecipeID INTEGER)");
    run(c, "CREATE INDEX FavoriteRecipesCustomerID ON FavoriteRecipes(CustomerID)");
    run(c, "DROP TABLE ExcludeIngredients");
    run(c, "CREATE TABLE ExcludeIngredients (CustomerID INTEGER, IngredientID INTEGER, "
           "PRIMARY KEY (CustomerID, IngredientID))");
    run(c, "CREATE INDEX ExcludeIngredientsCustomerID ON ExcludeIngredients(CustomerID)");
    run(c, "DROP TABLE NutritionalParametersToCustomers");
    run(c, "CREATE TABLE NutritionalParametersToCustomers (CustomerID INTEGER, NutritionalParametersID INTEGER, "
           "Comparison VARCHAR(1) COLLATE NOCASE, Amount REAL)");
    run(c, "CREATE INDEX NPToCustomersCustomerID ON NutritionalParametersToCustomers(CustomerID)");
    // Nutrient names of 2.0, fourteen of them.
    run(c, "DELETE FROM NutritionalParameters");
    for (int id = 1; id <= 14; ++id)
        c.execute(QStringLiteral("INSERT INTO NutritionalParameters VALUES (?, ?)"), {id, QStringLiteral("old %1").arg(id)});

    run(c, "ALTER TABLE rptRecipeScaleIngredients DROP COLUMN Amount");
    run(c, "DROP TABLE rptMenu");
    run(c, "CREATE TABLE rptMenu (MenuID INTEGER, EntreeNutr TEXT COLLATE NOCASE, SideNutr TEXT COLLATE NOCASE)");
    run(c, "DROP TABLE rptMenuProduction");
    run(c, "CREATE TABLE rptProdH (MenuID INTEGER, RecipeID INTEGER)");
    run(c, "CREATE TABLE rptProdD (MenuID INTEGER, IngrName VARCHAR(100))");
    run(c, "ALTER TABLE MenuLabels DROP COLUMN servicedate2");

    // Shopping lists apart from menus, and the meal plans.
    run(c, "ALTER TABLE Menus DROP COLUMN ShoppingNotes");
    // Menus lose their shopping notes and MenuShoppingItems; shopping lists get tables of their
    // own with AUTOINCREMENT keys, linked to menus through MenusToShoppingList.
    run(c, "DROP TABLE MenuShoppingItems");
    run(c, "CREATE TABLE ShoppingLists (ShoppingListID INTEGER PRIMARY KEY AUTOINCREMENT, note TEXT COLLATE NOCASE)");
    run(c, "CREATE TABLE ShoppingIngredients (ID INTEGER PRIMARY KEY AUTOINCREMENT, ShoppingListID INTEGER, "
           "IngredientID INTEGER, NonIngredient VARCHAR(128), TextAmount VARCHAR(32), Amount REAL, "
           "Prep VARCHAR(255), Include INTEGER NOT NULL DEFAULT 0, unit VARCHAR(128), StoreSectionID INTEGER)");
    run(c, "CREATE TABLE MenusToShoppingList (ShoppingListID INTEGER, MenuID INTEGER)");
    run(c, "CREATE TABLE MenuToMealPlan (MenuID INTEGER, MealPlanID INTEGER)");
    run(c, "CREATE TABLE RecipesToMealPlan (RecipeID INTEGER, MealPlanID INTEGER)");

    run(c, "DELETE FROM Reports WHERE ReportNumber IN (28, 29)");
    // Report rows 1, 5, 13, 21, 25 and 26 come back with 2.0 titles and the description 'old'.
    run(c, "INSERT INTO Reports VALUES (1, 1, 'Shopping List', 'old', -1)");
    run(c, "INSERT INTO Reports VALUES (5, 1, 'Shopping List by Recipe', 'old', -1)");
    run(c, "INSERT INTO Reports VALUES (13, 2, 'Recipe Labels (large fonts)', 'old', -1)");
    run(c, "INSERT INTO Reports VALUES (21, 2, 'Recipe Labels (company name)', 'old', -1)");
    run(c, "INSERT INTO Reports VALUES (25, 4, 'Recipe Labels (large fonts)', 'old', -1)");
    run(c, "INSERT INTO Reports VALUES (26, 4, 'Recipe Labels (company name)', 'old', -1)");
    run(c, "UPDATE Reports SET ReportDesc='old' WHERE ReportNumber IN (7, 8, 9, 15, 27)");
    run(c, "DELETE FROM ZLInfo WHERE theName IN ('ShoppingShowRecipe', 'ShowLowRecipes')");
    stamp(c, "2.0 build 37");
}

void makeVersion13File(Connection& c)
{
    makeVersion20File(c);
    // SQLite refuses to drop a column a view reads, so both views go before the Recipes and Menus
    // columns below.
    run(c, "DROP VIEW CustomerRecipeSearch");
    run(c, "DROP VIEW CustomerMenus");
    for (const char* col : {"Cost", "ExMeats", "ExStarches", "ExVegetables", "ExFruits", "ExNFMilk", "ExFats",
                            "ExOtherCarbs", "DietPoints"})
        c.execute(QStringLiteral("ALTER TABLE Recipes DROP COLUMN %1").arg(QLatin1String(col)));
    run(c, "ALTER TABLE RecipesToMenus DROP COLUMN Cost");
    for (const char* col : {"SubTotal", "Tax", "Total", "BillingNotes"})
        c.execute(QStringLiteral("ALTER TABLE Menus DROP COLUMN %1").arg(QLatin1String(col)));
    run(c, "DROP TABLE MenuBilling");
    run(c, "DROP TABLE rptRecipeScaleIngredients");
    run(c, "DROP TABLE rptMenu");
    // rptMenu is rebuilt once more, now with VARCHAR(255) columns in place of the TEXT ones
    // makeVersion20File gave it.
    run(c, "CREATE TABLE rptMenu (MenuID INTEGER, EntreeNutr VARCHAR(255) COLLATE NOCASE, "
           "SideNutr VARCHAR(255) COLLATE NOCASE)");
    run(c, "DELETE FROM Reports WHERE ReportNumber BETWEEN 17 AND 27");
    run(c, "UPDATE Reports SET ReportDesc='old' WHERE ReportNumber IN (1, 4, 9)");
    // Every setting but the version row goes; that row must stay so the stamp below has something
    // to update.
    run(c, "DELETE FROM ZLInfo WHERE theName <> 'version'");
    stamp(c, "1.3 build 203");
}

void makeUnstampedFile(Connection& c)
{
    makeVersion13File(c);
    // Without ZLInfo the file carries no version at all, and the 1.3 stamp written just before
    // goes with the table.
    run(c, "DROP TABLE ZLInfo");
    run(c, "DELETE FROM Reports WHERE ReportNumber BETWEEN 12 AND 16");
    run(c, "DELETE FROM States WHERE StateName LIKE 'DC %' OR StateName LIKE 'PR %' OR StateName LIKE 'VI %' "
           "OR StateID > 53");
    // Units of the old form: no type, and names of their own.
    run(c, "ALTER TABLE Units DROP COLUMN UnitType");
    run(c, "UPDATE Units SET UnitName = 'old ' || UnitName, Cups = 9");
    run(c, "DELETE FROM Units WHERE UnitID = 61");
    run(c, "INSERT INTO Units VALUES (17, 'seventeen', 3)");
    // Seven nutrients were whole numbers.
    QStringList from, to;
    // The pattern keeps two leading spaces, so "  Carbo REAL" matches only where the CREATE text
    // lays the column out that way; where it differs, replace finds nothing and the declaration is
    // left as it was.
    for (const char* col : {"TotalFat", "SatFat", "Carbo", "Fiber", "Sugars", "Protein", "Alcohol"}) {
        from << QStringLiteral("  %1 REAL").arg(QLatin1String(col));
        to << QStringLiteral("  %1 INTEGER").arg(QLatin1String(col));
    }
    // Only the declared type becomes INTEGER; values already stored keep their real storage until
    // something rewrites them.
    rewriteDeclaration(c, "Recipes", from, to);
}

QString describeSchema(Connection& c)
{
    return describe(c.handle());
}

QString describeFreshSchema(const QString& path)
{
    createFreshDataFile(path);
    sqlite3* db = nullptr;
    // A raw handle is opened on the new file so describe reads it without a Connection, and it is
    // closed once the text is built.
    sqlite3_open(path.toUtf8().constData(), &db);
    const QString d = describe(db);
    sqlite3_close(db);
    return d;
}
