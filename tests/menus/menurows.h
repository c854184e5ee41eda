/*
 * Test helpers that write customers, recipes, ingredients, menus and menu lines straight into the
 * data folder with SQL, and read a menu's rows back as joined text for comparison. Every write
 * goes through exec and scalar from DataFolderTest. Customers and menus get their ids from SQLite,
 * read with last_insert_rowid() right after their INSERT. Recipes and ingredients take the
 * caller's ids, so each test must pick ones not already in use. The PrintTo overloads make gtest
 * show Money and QStringList values readably when an expectation fails.
 */
#pragma once
// Customers, recipes and menus written with SQL on a data folder without
// windows, for the menu tests with windows and without.

#include "datafolder.h"
#include "data/moneyvalue.h"

#include <QDate>
#include <QStringList>

#include <ostream>

class MenuRowsTest : public DataFolderTest {
protected:
    qint64 addCustomer(const QString& first, const QString& last, bool deleted = false)
    {
        // A deleted customer is stored with Deleted -1 and a kept one with 0.
        exec(QStringLiteral("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES (?,?,?)"),
             {first, last, deleted ? -1 : 0});
        // Must run straight after the INSERT, before any other insert replaces the last row id.
        return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    // Only id and title are required; addRecipe({100002, "Glazed Carrots", 2}) gives category 2,
    // storage 2, cost 10 and 4 servings.
    struct Recipe {
        qint64 id;
        QString title;
        int category = 1;
        int storage = 2;
        double cost = 10;
        int servings = 4;
    };
    void addRecipe(const Recipe& r)
    {
        // Calories, TotalFat and Keywords are the same fixed values for every recipe.
        exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Calories, "
                            "TotalFat, Keywords) VALUES (?,?,?,?,?,?,300,10,';Dinner;')"),
             {r.id, r.title, r.category, r.storage, r.servings, r.cost});
    }
    void addIngredient(qint64 id, const QString& name, int section = 2)
    {
        exec(QStringLiteral("INSERT INTO Ingredients (IngredientID, Name, PluralName, Grouping) VALUES (?,?,?,?)"),
             {id, name, name, section});
    }
    // A non-zero subRecipe marks the line as a recipe used as an ingredient and stores UnitID 57
    // in place of 1; TextAmount is the amount with up to 15 significant digits, so 1.5 is stored
    // as "1.5".
    void addIngredientLine(qint64 recipe, qint64 ingredient, double amount, const QString& prep = QString(),
                           qint64 subRecipe = 0)
    {
        // The text is what a line counts; Amount follows it as every write keeps it.
        exec(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, "
                            "UnitID, Preparation, OrderID) VALUES (?,?,?,?,?,?,?,1)"),
             {recipe, ingredient, subRecipe, amount, QString::number(amount, 'g', 15), subRecipe ? 57 : 1, prep});
    }
    qint64 addMenu(qint64 customer, const QDate& date, const QString& note = QString())
    {
        // The date is stored as text at midnight, so 2026-12-24 becomes "2026-12-24 00:00:00"; the
        // sub-total, tax and total all start at 0.
        exec(QStringLiteral("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total) VALUES (?,?,?,0,0,0)"),
             {customer, date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"), note});
        return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    void addMenuLine(qint64 menu, qint64 recipe, int storage, int type = 1, double servings = 4, double cost = 10)
    {
        // Labels is always 1; Type 1 is what writeMenu stores for an entree line, as the stored
        // rows in menustore_test show.
        exec(QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                            "VALUES (?,?,?,?,?,1,?)"),
             {menu, recipe, type, storage, servings, cost});
    }
    // A menu's stored rows, each row's cells joined with `sep`.
    QStringList storedRows(const QString& sql, qint64 menu, QChar sep)
    {
        QStringList out;
        // The menu id is the only bound value, so `sql` needs exactly one placeholder, for the
        // MenuID.
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(), sql, {menu});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            // Each cell is turned into text, so a row holding 3 and 1 joined with '/' reads "3/1".
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.value(c).toString();
            out << cells.join(sep);
        }
        // Closed only after the whole result has been read into `out`.
        rs.close();
        return out;
    }
    int count(const QString& table, qint64 menu)
    {
        // The table name is put into the SQL as text and only the menu id is bound, so `table`
        // must be a table that has a MenuID column.
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE MenuID=?"), {menu}).toInt();
    }
};

// Readable amounts in failure messages.
inline void PrintTo(const Money& m, std::ostream* os)
{
    *os << m.amount();
}

// Readable lists in failure messages.
inline void PrintTo(const QStringList& list, std::ostream* os)
{
    *os << "{" << list.join(QStringLiteral(" ; ")).toStdString() << "}";
}
