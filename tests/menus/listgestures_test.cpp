// The result lists act as one list of their whole result: every key, click
// and scroll reaches the last row of a long result, and the commands get
// exactly the rows selected, also rows never drawn.

#include "plannerfixture.h"
#include "waits.h"

#include "data/globals.h"
#include "ingredients/frmIngrList.h"
#include "menus/frmMenuList.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "recipes/frmReciList.h"
#include "recipes/frmRecipe.h"
#include "recipes/recipehooks.h"
#include "reports/frmReports.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QTest>
#include <QTreeView>

#include <functional>

namespace {

constexpr int kRows = 450;

QString dish(int n)
{
    return QStringLiteral("Dish %1").arg(n, 3, 10, QLatin1Char('0'));
}

class ListGestureTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // Ids out of title order, so that an order by id would show.
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
                            "SELECT 200001 + (i * 7) % %2, printf('Dish %03d', i + 1), 1 + i % 6, 2, 2, i % 40 FROM n")
                 .arg(kRows - 1)
                 .arg(kRows));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO Ingredients (IngredientID, Name, PluralName) "
                            "SELECT 200001 + (i * 7) % %2, printf('Dish %03d', i + 1), 'x' FROM n")
                 .arg(kRows - 1)
                 .arg(kRows));
        exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                            "INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total) "
                            "SELECT ?, date('2020-01-01', '+' || i || ' days') || ' 00:00:00', '', 0, 0, 0 FROM n")
                 .arg(kRows - 1),
             {ann});
    }
    void TearDown() override
    {
        recipeServices().exportRecipes = nullptr;
        windowDirectory().fReciList = nullptr;
        PlannerTest::TearDown();
    }
    static QTreeView* shown(QWidget* w, const char* list)
    {
        w->resize(700, 500);
        w->show();
        QApplication::processEvents();
        auto* lv = w->findChild<QTreeView*>(QLatin1String(list));
        lv->doItemsLayout();
        return lv;
    }
    frmReciList* recipeList()
    {
        auto* w = new frmReciList;
        w->show();
        return w;
    }
    // Every recipe id of the list, top first.
    static QList<qint64> listedIds(QTreeView* lv)
    {
        QList<qint64> ids;
        for (int i = 0; i < listCount(lv); ++i)
            ids << listCell(lv, i).data(Qt::UserRole).toString().chopped(1).toLongLong();
        return ids;
    }
};

// One user gesture from a list whose first row alone is selected and current.
struct Gesture {
    const char* name;
    std::function<void(QTreeView*)> act;
    bool selectsAll;   // from the first row to the last; else the last row alone or as before
    bool movesSelection;
};

void key(QTreeView* lv, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
{
    QTest::keyClick(lv, k, m);
}

// A click on a row, which also anchors a following Shift gesture there.
void clickRow(QTreeView* lv, int row)
{
    lv->setFocus();
    lv->scrollTo(listCell(lv, row));
    QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::NoModifier, lv->visualRect(listCell(lv, row)).center());
}

const Gesture kGestures[] = {
    {"End", [](QTreeView* lv) { key(lv, Qt::Key_End); }, false, true},
    {"CtrlEnd", [](QTreeView* lv) { key(lv, Qt::Key_End, Qt::ControlModifier); }, false, false},
    {"ShiftEnd", [](QTreeView* lv) { key(lv, Qt::Key_End, Qt::ShiftModifier); }, true, true},
    {"CtrlShiftEnd", [](QTreeView* lv) { key(lv, Qt::Key_End, Qt::ControlModifier | Qt::ShiftModifier); }, true, true},
    {"PageDownToTheEnd",
     [](QTreeView* lv) {
         for (int i = 0; i < kRows; ++i)
             key(lv, Qt::Key_PageDown);
     },
     false, true},
    {"ScrollBarToTheBottomThenShiftClickTheLastRow",
     [](QTreeView* lv) {
         lv->verticalScrollBar()->setValue(lv->verticalScrollBar()->maximum());
         QModelIndex bottom;   // the lowest row shown
         for (int y = lv->viewport()->height() - 1; y >= 0 && !bottom.isValid(); --y)
             bottom = lv->indexAt(QPoint(5, y));
         ASSERT_TRUE(bottom.isValid());
         EXPECT_EQ(bottom.row(), listCount(lv) - 1);   // the bar's end shows the result's end
         QTest::mouseClick(lv->viewport(), Qt::LeftButton, Qt::ShiftModifier, lv->visualRect(bottom).center());
     },
     true, true},
};

// Runs every gesture on `lv`, then type-ahead of a name beyond the first screenful.
void expectGesturesReachTheEnd(QTreeView* lv, const QString& typed, const QString& found)
{
    const int n = listCount(lv);
    ASSERT_GT(n, 400);
    for (const Gesture& g : kGestures) {
        SCOPED_TRACE(g.name);
        clickRow(lv, 0);
        ASSERT_EQ(selectedListRows(lv), QList<int>{0});
        g.act(lv);
        EXPECT_EQ(lv->currentIndex().row(), n - 1);
        const QList<int> selected = selectedListRows(lv);
        if (g.selectsAll) {
            ASSERT_EQ(selected.size(), n);
            EXPECT_EQ(selected.last(), n - 1);
        } else {
            EXPECT_EQ(selected, QList<int>{g.movesSelection ? n - 1 : 0});
        }
    }
    if (typed.isEmpty())
        return;
    SCOPED_TRACE("type-ahead");
    clickRow(lv, 0);
    QElapsedTimer sinceLastKey;
    sinceLastKey.start();
    ASSERT_TRUE(waits::past(sinceLastKey, QApplication::keyboardInputInterval()));   // a new search, not the end of the last
    QTest::keyClicks(lv, typed);
    const int row = listRowOf(lv, found);
    ASSERT_GT(row, 100);
    EXPECT_EQ(lv->currentIndex().row(), row);
    EXPECT_EQ(selectedListRows(lv), QList<int>{row});
}

TEST_F(ListGestureTest, EveryGestureReachesTheLastRowOfEachList)
{
    {
        SCOPED_TRACE("recipe list");
        frmReciList* w = recipeList();
        expectGesturesReachTheEnd(shown(w, "lvResults"), "dish 4", dish(400));
    }
    {
        SCOPED_TRACE("ingredient list");
        auto* w = new frmIngrList;
        expectGesturesReachTheEnd(shown(w, "lvResults"), "DISH 39", dish(390));
    }
    {
        SCOPED_TRACE("menu list");
        auto* w = new frmMenuList;
        QTreeView* lv = shown(w, "lvResults");
        click(w, "cmdReset");
        expectGesturesReachTheEnd(lv, QString(), QString());
    }
    {
        SCOPED_TRACE("planner's finder");
        frmMenu* w = newMenu();
        QTreeView* lv = results(w);
        child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(1);
        lv = shown(w, "lvRecipes");
        expectGesturesReachTheEnd(lv, "Dish 42", dish(420));
    }
}

TEST_F(ListGestureTest, CommandsGetExactlyTheSelectedRowsInTheirOrder)
{
    frmReciList* w = recipeList();
    QTreeView* lv = shown(w, "lvResults");
    // Sorted by cost: an order the titles do not give.
    lv->header()->sectionClicked(2);
    const QList<qint64> listed = listedIds(lv);
    ASSERT_EQ(listed.size(), kRows + 4);
    clickRow(lv, 1);
    key(lv, Qt::Key_End, Qt::ShiftModifier);   // rows 1 to the end: every row but the first
    const QList<qint64> selected = listed.mid(1);

    // Print: from the bottom up.
    QString printed;
    ui->modalHandlers.insert(QStringLiteral("frmReports"),
                             [&](QWidget* chooser) { printed = static_cast<frmReports*>(chooser)->sPassedFilter; });
    click(w, "cmdPrint");
    QStringList bottomUp;
    for (auto it = selected.crbegin(); it != selected.crend(); ++it)
        bottomUp << QString::number(*it);
    EXPECT_EQ(printed, bottomUp.join(QLatin1Char(',')));

    // Export: from the top down.
    QList<qint64> exported;
    recipeServices().exportRecipes = [&](QList<qint64>& ids) {
        exported = ids;
        return false;
    };
    child<QAction>(w, "mnuExport")->trigger();
    EXPECT_EQ(exported, selected);

    // Edit: the selected row nearest the bottom; the editor walks the whole
    // result in title order, wrapping at both ends.
    windowDirectory().fReciList = w;
    click(w, "cmdEdit");
    auto* editor = windowOf<frmRecipe>(windowDirectory().fReci);
    ASSERT_NE(editor, nullptr);
    EXPECT_EQ(editor->plEditID, selected.last());
    QList<qint64> byTitle;
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                              QStringLiteral("SELECT RecipeID FROM Recipes ORDER BY Title COLLATE NOCASE, RecipeID"));
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        byTitle << rs.value(0).toLongLong();
    click(editor, "cmdLast");
    EXPECT_EQ(editor->plEditID, byTitle.last());
    click(editor, "cmdNext");
    EXPECT_EQ(editor->plEditID, byTitle.first());
    click(editor, "cmdPrev");
    EXPECT_EQ(editor->plEditID, byTitle.last());
    click(editor, "cmdPrev");
    EXPECT_EQ(editor->plEditID, byTitle.at(byTitle.size() - 2));
    // Closing returns the list to the recipe shown last, far down the list.
    editor->close();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(listedIds(lv).at(lv->currentIndex().row()), byTitle.at(byTitle.size() - 2));
    EXPECT_EQ(selectedListRows(lv), QList<int>{lv->currentIndex().row()});

    // A picker hands back every selected row, top first.
    frmReciList picker;
    picker.bSelectMode = true;
    picker.performRecipeSearch(QString(), QStringLiteral("Recipes "));
    ui->modalHandlers.insert(QStringLiteral("frmReciList"), [](QWidget* p) {
        QTreeView* plv = p->findChild<QTreeView*>(QStringLiteral("lvResults"));
        clickRow(plv, 2);
        key(plv, Qt::Key_End, Qt::ShiftModifier);
        click(p, "cmdSelect");
    });
    showModal(&picker);
    const QList<qint64> pickedExpected = listedIds(picker.findChild<QTreeView*>(QStringLiteral("lvResults"))).mid(2);
    EXPECT_EQ(picker.pcSelectedIDs, pickedExpected);

    // Delete: every selected row, drawn or not.
    w->show();
    clickRow(lv, 0);
    key(lv, Qt::Key_End, Qt::ShiftModifier);
    ASSERT_EQ(selectedListRows(lv).size(), kRows + 4);
    ui->msgAnswers = {vbYes};
    click(w, "cmdDelete");
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes").toInt(), 0);
    EXPECT_EQ(listCount(lv), 0);
}

TEST_F(ListGestureTest, AnExportOfMoreRecipesThanOneFileHoldsIsRefusedBeforeAnythingIsWritten)
{
    const int many = 32768;
    exec(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < %1) "
                        "INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
                        "SELECT 300000 + i, 'Bulk ' || i, 1, 2, 2, 1 FROM n")
             .arg(many - kRows - 4));
    frmReciList* w = recipeList();
    QTreeView* lv = shown(w, "lvResults");
    ASSERT_EQ(listCount(lv), many);
    bool exported = false;
    recipeServices().exportRecipes = [&](QList<qint64>&) { return exported = true; };

    trigger(w, "mnuSelectAll");
    ui->messages.clear();
    child<QAction>(w, "mnuExport")->trigger();
    EXPECT_FALSE(exported);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains(QLocale().toString(many))) << ui->messages[0].prompt.toStdString();
    EXPECT_TRUE(ui->messages[0].prompt.contains(QLocale().toString(32767))) << ui->messages[0].prompt.toStdString();

    // One fewer is the most one file holds: handed on.
    clickRow(lv, 1);
    key(lv, Qt::Key_End, Qt::ShiftModifier);
    ui->messages.clear();
    child<QAction>(w, "mnuExport")->trigger();
    EXPECT_TRUE(exported);
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
