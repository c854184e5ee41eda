/*
 * Test fixture for the menu planner window, built on MenuTest: SetUp adds one customer and four
 * recipes, and the helpers open a frmMenu either on a stored menu or as a new one, then reach its
 * child widgets by object name. newMenu answers the new-menu dialog through a scripted modal
 * handler, so that handler has to be in place before prepare runs. results makes the planner fill
 * its finder list before returning it, and addFromResults and clickLine drive the finder and the
 * menu lines much as a user would. storedLines reads RecipesToMenus straight from the database so
 * tests can compare what a save wrote.
 */
#pragma once
// Opens the menu planner on a menu, or on a new one through the new-menu dialog.

#include "menufixture.h"
#include "menus/frmMenu.h"
#include "menus/servicedatebox.h"

#include <QDateEdit>
#include <QTabWidget>
#include <QTreeView>

class PlannerTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        // The customer's id is kept in ann so tests can create menus for this customer and check
        // the stored CustomerID.
        ann = addCustomer(QStringLiteral("Ann"), QStringLiteral("Smith"));
        addRecipe({100001, QStringLiteral("Roast Chicken"), 1, 3, 10, 4});
        addRecipe({100002, QStringLiteral("Glazed Carrots"), 2, 3, 3, 4});
        addRecipe({100003, QStringLiteral("Beef Stew"), 1, 1, 20, 6});
        addRecipe({100004, QStringLiteral("Green Salad"), 4, 2, 8, 4});
    }
    frmMenu* openMenu(qint64 id)
    {
        auto* w = new frmMenu;
        w->prepare(QStringLiteral("edit"), static_cast<qint32>(id), nullptr);
        w->show();
        return w;
    }
    // A new menu for the first customer on `date` (tomorrow by default).
    frmMenu* newMenu(QDate date = QDate())
    {
        if (!date.isValid())
            date = QDate::currentDate().addDays(1);
        // The handler is keyed by the dialog's object name and is registered before prepare, so it
        // answers the dialog that prepare brings up by setting the date and pressing OK.
        ui->modalHandlers[QStringLiteral("frmMenuNew")] = [date](QWidget* dlg) {
            child<ServiceDateBox>(dlg, "DTPicker1")->setDate(date);
            click(dlg, "cmdOK");
        };
        auto* w = new frmMenu;
        w->prepare(QStringLiteral("new"), 0, nullptr);
        // If the dialog ended without a menu, the window is returned unshown so the caller can
        // check cancelled().
        if (!w->cancelled())
            w->show();
        return w;
    }
    static QTreeWidget* lines(QWidget* w) { return w->findChild<QTreeWidget*>(QStringLiteral("ListView1")); }
    // The finder's results, listed as when the user first looks at them.
    static QTreeView* results(QWidget* w)
    {
        // Only a frmMenu is asked to fill its results first; any other widget is searched as it
        // is.
        if (auto* planner = qobject_cast<frmMenu*>(w))
            planner->ensureRecipeResults();
        return w->findChild<QTreeView*>(QStringLiteral("lvRecipes"));
    }
    static QTreeWidget* shopping(QWidget* w) { return w->findChild<QTreeWidget*>(QStringLiteral("lvShopping")); }
    // Adds recipes by title from the finder's full list.
    static void addFromResults(QWidget* w, const QStringList& titles)
    {
        QTreeView* lv = results(w);
        // Clearing first leaves exactly the given titles selected; a title not in the list fails
        // the test and returns before cmdAddRecipe is clicked.
        lv->clearSelection();
        for (const QString& t : titles) {
            const int row = listRowOf(lv, t);
            ASSERT_GE(row, 0) << t.toStdString();
            selectListRow(lv, row);
        }
        click(w, "cmdAddRecipe");
    }
    // Clicks a row of the menu lines.
    static void clickLine(QWidget* w, const QString& text)
    {
        QTreeWidgetItem* item = rowWithText(lines(w), text);
        ASSERT_NE(item, nullptr) << text.toStdString();
        lines(w)->clearSelection();
        lines(w)->setCurrentItem(item);
        item->setSelected(true);
        // itemClicked is emitted by hand because setting the current item and selection does not
        // send it, and the planner acts on the click.
        Q_EMIT lines(w)->itemClicked(item, 0);
    }
    // Lines as stored: "storage/type/recipe/servings/labels/cost" in Sequence order.
    QStringList storedLines(qint64 menu)
    {
        QStringList out;
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(),
            QStringLiteral("SELECT StorageID, Type, RecipeID, Servings, Labels, Cost FROM RecipesToMenus "
                           "WHERE MenuID=? ORDER BY Sequence"),
            {menu});
        // Servings and Cost go through double formatting, so a whole amount such as 4.0 appears as
        // "4", with no decimals.
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3/%4/%5/%6")
                       .arg(rs.value(0).toInt())
                       .arg(rs.value(1).toInt())
                       .arg(rs.value(2).toLongLong())
                       .arg(rs.value(3).toDouble())
                       .arg(rs.value(4).toInt())
                       .arg(rs.value(5).toDouble());
        rs.close();
        return out;
    }
    qint64 ann = 0;
};
