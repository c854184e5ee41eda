#pragma once
// Customers, recipes and menus written with SQL, and helpers to reach the
// menu windows' widgets by object name.

#include "testenv.h"
#include "data/moneyvalue.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QLineEdit>
#include <QPointer>
#include <QTreeWidget>

#include "listrows.h"
#include <QWidget>

class MenuTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        // Windows the test left open; deleting one may delete others it owns.
        QList<QPointer<QWidget>> open;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName().startsWith(QLatin1String("frm")))
                open << w;
        for (const QPointer<QWidget>& w : open)
            delete w.data();
        ProgramFolderTest::TearDown();
    }
    qint64 addCustomer(const QString& first, const QString& last, bool deleted = false)
    {
        exec(QStringLiteral("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES (?,?,?)"),
             {first, last, deleted ? -1 : 0});
        return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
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
        exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Calories, "
                            "TotalFat, Keywords) VALUES (?,?,?,?,?,?,300,10,';Dinner;')"),
             {r.id, r.title, r.category, r.storage, r.servings, r.cost});
    }
    void addIngredient(qint64 id, const QString& name, int section = 2)
    {
        exec(QStringLiteral("INSERT INTO Ingredients (IngredientID, Name, PluralName, Grouping) VALUES (?,?,?,?)"),
             {id, name, name, section});
    }
    void addIngredientLine(qint64 recipe, qint64 ingredient, double amount, const QString& prep = QString(),
                           qint64 subRecipe = 0)
    {
        exec(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, "
                            "UnitID, Preparation, OrderID) VALUES (?,?,?,?,'',?,?,1)"),
             {recipe, ingredient, subRecipe, amount, subRecipe ? 57 : 1, prep});
    }
    qint64 addMenu(qint64 customer, const QDate& date, const QString& note = QString())
    {
        exec(QStringLiteral("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total) VALUES (?,?,?,0,0,0)"),
             {customer, date.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00"), note});
        return scalar(QStringLiteral("SELECT last_insert_rowid()")).toLongLong();
    }
    void addMenuLine(qint64 menu, qint64 recipe, int storage, int type = 1, double servings = 4, double cost = 10)
    {
        exec(QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                            "VALUES (?,?,?,?,?,1,?)"),
             {menu, recipe, type, storage, servings, cost});
    }
    int count(const QString& table, qint64 menu)
    {
        return scalar(QStringLiteral("SELECT count(*) FROM ") + table + QStringLiteral(" WHERE MenuID=?"), {menu}).toInt();
    }
};

template <typename T = QWidget>
T* child(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

inline void click(QWidget* w, const char* name)
{
    if (auto* b = child<QAbstractButton>(w, name))
        b->click();
}

inline void trigger(QWidget* w, const char* name)
{
    if (auto* a = child<QAction>(w, name))
        a->trigger();
}


inline QTreeWidgetItem* rowWithText(QTreeWidget* lv, const QString& text, int column = 0)
{
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->text(column) == text)
            return lv->topLevelItem(i);
    return nullptr;
}

// Makes `text` the only selected row of `lv` (and its current row).
inline void selectRow(QAbstractItemView* lv, const QString& text, int column = 0)
{
    const int row = listRowOf(lv, text, column);
    ASSERT_GE(row, 0) << text.toStdString();
    selectListRow(lv, row, true);
}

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
