#pragma once
// Shared set-up of the customer window tests: a few customers, cities,
// recipes and ingredients, and widget lookup.

#include "testenv.h"

#include "customers/frmCustDetail.h"
#include "customers/frmCustList.h"
#include "customers/opencustomer.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QPointer>
#include <QTreeWidget>

#include "listrows.h"
#include <QWidget>

class CustomerWindowTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        QList<QPointer<QWidget>> windows;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (!w->parentWidget())
                windows << w;
        for (const QPointer<QWidget>& w : windows)
            delete w.data();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ProgramFolderTest::TearDown();
    }

    int customer(const QString& first, const QString& last, const QString& phone = {}, int deleted = 0)
    {
        exec("INSERT INTO Customers (FirstName, LastName, HomePhone, Deleted) VALUES (?,?,?,?)",
             {first, last, phone.isNull() ? QVariant() : QVariant(phone), deleted});
        return scalar("SELECT last_insert_rowid()").toInt();
    }
    int city(const QString& name)
    {
        exec("INSERT INTO Cities (CityName) VALUES (?)", {name});
        return scalar("SELECT last_insert_rowid()").toInt();
    }
    void recipe(int id, const QString& title)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Cost) VALUES (?,?,1,0,0)", {id, title});
    }
    void ingredient(int id, const QString& name)
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity) VALUES (?,?,?,100)",
             {id, name, name + "s"});
    }
    int count(const QString& sql, const QVariantList& params = {}) { return scalar(sql, params).toInt(); }

    // Every row of `table` with each column quoted as stored, but the
    // columns in `skip` (a counter that a rewrite renews); sorted, so rows
    // written again in another order compare equal.
    QStringList dump(const QString& table, const QStringList& skip = {})
    {
        QStringList columns;
        const QString names = scalar("SELECT group_concat(name, ',') FROM pragma_table_info(?)", {table}).toString();
        for (const QString& c : names.split(QLatin1Char(',')))
            if (!skip.contains(c, Qt::CaseInsensitive))
                columns << QStringLiteral("quote(%1)").arg(c);
        QStringList out = scalar(QStringLiteral("SELECT group_concat(%1, char(10)) FROM %2")
                                     .arg(columns.join(QStringLiteral(" || '|' || ")), table))
                              .toString()
                              .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        out.sort();
        return out;
    }
    // The customer file's tables, whole.
    QStringList dumpCustomerFile()
    {
        QStringList out;
        for (const char* t : {"Customers", "Cities", "FavoriteRecipes", "ExcludeIngredients",
                              "NutritionalParametersToCustomers"})
            out << QString::fromLatin1(t) << dump(QString::fromLatin1(t));
        return out;
    }

    // The customer list as the main window's View command opens it.
    frmCustList* openList()
    {
        auto* w = new frmCustList;
        windowDirectory().fCustList = w;
        w->show();
        return w;
    }
    // The customer editor as the main window's customerDetail opens it.
    frmCustDetail* openDetail(const QString& command, qint32 id, RecordSet* nav = nullptr)
    {
        openCustomerDetail(command, id, nav);
        QCoreApplication::processEvents();
        return custDetailWindow();
    }

    static frmCustDetail* custDetailWindow() { return windowOf<frmCustDetail>(windowDirectory().fCustDetail); }

    template <typename T>
    static T* child(QWidget* w, const char* name)
    {
        T* c = w->findChild<T*>(QLatin1String(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static QStringList rows(QWidget* w, const char* list, int column = 0)
    {
        return rowTexts(child<QAbstractItemView>(w, list), column);
    }
    static void select(QWidget* w, const char* list, const QStringList& which)
    {
        auto* lv = child<QAbstractItemView>(w, list);
        lv->clearSelection();
        for (int i = 0; i < listCount(lv); ++i)
            if (which.contains(listText(lv, i)))
                selectListRow(lv, i);
    }
};

// Lets posted events and deferred deletes run.
inline void settle()
{
    for (int i = 0; i < 5; ++i)
        QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The editor over two cities and two customers, opened active as a user has it.
class CustEditorTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        boston = city("Boston");
        city("Bozeman");
        ann = customer("Ann", "Lee");
        bob = customer("Bob", "Bryant");
    }
    frmCustDetail* open(int id)
    {
        frmCustDetail* d = openDetail("edit", id);
        d->activateWindow();
        settle();
        return d;
    }
    int boston = 0, ann = 0, bob = 0;
};

