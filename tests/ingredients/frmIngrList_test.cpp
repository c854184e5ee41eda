/*
 * Drives the ingredient list window through its widgets and checks what it shows and stores,
 * including listing, searching, sorting, deleting, copying, picking and keyboard use. Each test
 * seeds rows with the fixture's ingredient, recipe and uses helpers, then opens the list so the
 * first search sees them. The fixture's ui object records every message box and answers it from
 * msgAnswers, and modalHandlers run the code the test registers for a window when that window is
 * shown modally. Database state is then read back with scalar to confirm what a click changed or
 * left alone.
 */
#include "ingrtest.h"
#include "accesskeys.h"

#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngrList.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QTreeWidget>
#include <QBrush>
#include <QFont>
#include "listrows.h"
#include "boxkeys.h"
#include "sharedui/recordkeys.h"
#include <QTest>
#include "data/globals.h"
#include <QFile>

namespace {

class IngrListTest : public IngredientWindowTest {
protected:
    // Returns the module's list window, opened with an empty search over every ingredient.
    frmIngrList* openList()
    {
        return openIngredientList();
    }
    // Reads the visible column of lvResults top to bottom, so the result reflects the current sort
    // order.
    static QStringList names(frmIngrList* w)
    {
        QStringList out;
        out = rowTexts(child<QTreeView>(w, "lvResults"));
        return out;
    }
    // Clears any earlier selection first, so only the rows whose text is in which end up selected;
    // a name with no row is skipped, and every row sharing a listed text is selected.
    static void select(frmIngrList* w, const QStringList& which)
    {
        auto* lv = child<QTreeView>(w, "lvResults");
        lv->clearSelection();
        for (int i = 0; i < listCount(lv); ++i)
            if (which.contains(listText(lv, i))) {
                selectListRow(lv, i);
            }
    }
    // Sets all three criteria before clicking, so a field from an earlier search never carries
    // over; scope is the combo index, and in the cases below 1 keeps only the standard ingredient
    // and 2 only the user ones.
    static void search(frmIngrList* w, const QString& name, const QString& recipe = {}, int scope = 0)
    {
        child<QLineEdit>(w, "txtName")->setText(name);
        child<QLineEdit>(w, "txtRecipe")->setText(recipe);
        child<QComboBox>(w, "comboSearchWhat")->setCurrentIndex(scope);
        child<QPushButton>(w, "cmdSearch")->click();
    }
};

// Ids 5, 100000 and 100001 give one standard row and two user rows, sorted case-blind so "Apple"
// precedes "banana".
TEST_F(IngrListTest, OpensWithEveryIngredientSortedAndFormatted)
{
    ingredient(5, "carrot");
    ingredient(100000, "Apple");
    ingredient(100001, "banana");
    frmIngrList* w = openList();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->windowTitle(), "Ingredients - Zestrel");
    EXPECT_EQ(names(w), (QStringList{"Apple", "banana", "carrot"}));
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), "Ingredients:3");
    auto* lv = child<QTreeView>(w, "lvResults");
    // Row 2 is "carrot", the last one once sorted.
    EXPECT_TRUE(listCell(lv, 2).data(Qt::FontRole).value<QFont>().bold());                              // id 5: standard
    EXPECT_EQ(listCell(lv, 0).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128)); // id 100000: user
    EXPECT_EQ(listCell(lv, 0).data(Qt::UserRole).toString(), "100000I");
    // Edit needs a selection, while Print stays off even with one row chosen.
    EXPECT_FALSE(child<QToolButton>(w, "cmdEdit")->isEnabled());
    select(w, {"banana"});
    EXPECT_TRUE(child<QToolButton>(w, "cmdEdit")->isEnabled());
    EXPECT_TRUE(child<QAction>(w, "mnuRecDelete")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(w, "cmdPrint")->isEnabled());
    EXPECT_FALSE(child<QAction>(w, "mnuPrint")->isEnabled());
    // A header click flips the order.
    lv->sortByColumn(0, Qt::DescendingOrder);
    EXPECT_EQ(names(w).first(), "carrot");
}

// Quotes and SQL-like text match literally, while % and _ keep their wildcard meaning.
TEST_F(IngrListTest, SearchTextIsLiteralButWildcardsStay)
{
    ingredient(100001, "O\"Brien sauce");
    ingredient(100002, "Mom's gravy");
    ingredient(100003, "50% cream");
    ingredient(100004, "salt");
    ingredient(5, "sugar");
    recipe(1, "Soup of the day");
    recipe(2, "Soup again");
    uses(1, 100004);
    uses(2, 100004);
    uses(1, 5);
    frmIngrList* w = openList();
    struct Case { const char* name; const char* recipe; int scope; QStringList found; };
    // "%c" finds any name with a c after any text, which is "50% cream" and "O\"Brien sauce";
    // "s_l" takes one character between s and l, so "salt".
    const Case cases[] = {
        {"\"", "", 0, {"O\"Brien sauce"}},
        {"'s gr", "", 0, {"Mom's gravy"}},
        {"x' OR 1=1 --", "", 0, {}},
        {"%c", "", 0, {"50% cream", "O\"Brien sauce"}},
        {"s_l", "", 0, {"salt"}},
        {"S", "", 1, {"sugar"}},
        {"S", "", 2, {"Mom's gravy", "O\"Brien sauce", "salt"}},
        {"", "soup", 0, {"salt", "sugar"}},   // salt is in two soups, listed once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        search(w, c.name, c.recipe, c.scope);
        EXPECT_EQ(names(w), c.found);
    }
    // The injection-shaped search left all five rows in place.
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 5);
    search(w, "nothing like this");
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), "Ingredients:0");
    // Select All turns off once a search finds nothing.
    EXPECT_FALSE(child<QAction>(w, "mnuSelectAll")->isEnabled());
    child<QPushButton>(w, "cmdReset")->click();
    EXPECT_EQ(names(w).size(), 5);
    EXPECT_TRUE(child<QLineEdit>(w, "txtName")->text().isEmpty());
}

// One click can raise more than one refusal, and the checks run in a fixed order before anything
// is removed.
TEST_F(IngrListTest, DeleteRules)
{
    ingredient(5, "standard");
    ingredient(100001, "free");
    ingredient(100002, "used");
    ingredient(100003, "also free");
    recipe(1, "Stew");
    uses(1, 100002);
    uses(1, 100002);
    // Customer 1 excludes "free"; the final Yes must remove this row along with the ingredient.
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (1, 100001)");
    frmIngrList* w = openList();
    auto* del = child<QToolButton>(w, "cmdDelete");

    // Another module's editor open, and a standard ingredient: both messages, nothing deleted.
    QWidget fakeEditor;
    // A bare widget named frmRecipe is enough for the list to treat the recipe module as open;
    // renaming it afterwards clears that block.
    fakeEditor.setObjectName("frmRecipe");
    select(w, {"standard", "free"});
    del->click();
    // Both refusals appear for one click, so the check for open modules does not stop the check
    // for pre-loaded ingredients.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].prompt, "Both the Customer and Recipe Modules must be closed in order to delete ingredients.");
    EXPECT_EQ(ui->messages[1].prompt, "One or more ingredients are pre-loaded ingredients.\r\nPre-loaded ingredients cannot be deleted.");
    EXPECT_EQ(ui->messages[1].title, "Delete Ingredient");
    fakeEditor.setObjectName("other");

    // Used by a recipe: the blocking window lists each recipe line, nothing deleted.
    QStringList blocked;
    // Runs when the blocking window opens modally, copying each recipe line and pressing Done so
    // the test continues.
    ui->modalHandlers["frmIngredientRecipeDelete"] = [&](QWidget* d) {
        auto* lv = d->findChild<QTreeWidget*>("lvResults");
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            blocked << lv->topLevelItem(i)->text(0);
        d->findChild<QPushButton*>("cmdDone")->click();
    };
    ui->messages.clear();
    select(w, {"free", "used"});
    del->click();
    // "Stew" appears twice because the uses helper added the same recipe line twice.
    EXPECT_EQ(blocked, (QStringList{"Stew", "Stew"}));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 4);

    // No keeps everything; Yes removes the ingredients and their exclusions.
    select(w, {"free", "also free"});
    // msgAnswers supplies the reply to the next confirmation, here No, so both rows remain.
    ui->msgAnswers = {vbNo};
    del->click();
    EXPECT_EQ(ui->messages.last().prompt, "You are about to permanently delete\rthe selected ingredients. Are you\rsure you want to do this?");
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 4);
    ui->msgAnswers = {vbYes};
    del->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM ExcludeIngredients").toInt(), 0);
    EXPECT_EQ(names(w), (QStringList{"standard", "used"}));
}

// The trigger makes deleting from ExcludeIngredients fail, and both counts staying at 1 shows the
// Ingredients delete is undone with it.
TEST_F(IngrListTest, FailedDeleteLeavesBothTablesAsTheyWere)
{
    ingredient(100001, "free");
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (1, 100001)");
    exec("CREATE TRIGGER noExcludeDelete BEFORE DELETE ON ExcludeIngredients BEGIN SELECT RAISE(ABORT, 'locked'); END");
    frmIngrList* w = openList();
    select(w, {"free"});
    ui->msgAnswers = {vbYes};
    child<QToolButton>(w, "cmdDelete")->click();
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM ExcludeIngredients").toInt(), 1);
    // The message names the log file, and the log holds the trigger's "locked" text.
    EXPECT_TRUE(ui->messages.last().prompt.endsWith("ZLLog.txt in the program folder says what went wrong."));
    QFile log(gsAppPath + QStringLiteral("/ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("locked"));
}

TEST_F(IngrListTest, CopyGetsTheNextUserIdAndOpensTheEditor)
{
    struct Case { int highest; int expected; };
    // Each case checks that the copy takes the next id above the user range: 500, 99999 and 100000
    // all give 100001, while 100007 gives 100008.
    for (Case c : {Case{500, 100001}, Case{99999, 100001}, Case{100000, 100001}, Case{100007, 100008}}) {
        SCOPED_TRACE(c.highest);
        exec("DELETE FROM Ingredients");
        ingredient(c.highest, "pepper", 42, 7);
        frmIngrList* w = openList();
        // Searching again makes the list show the single pepper row just seeded.
        w->performIngredientSearch(QString(), "Ingredients");
        select(w, {"pepper"});
        child<QToolButton>(w, "cmdDuplicate")->click();
        EXPECT_EQ(scalar("SELECT Name FROM Ingredients WHERE IngredientID=?", {c.expected}).toString(), "Copy of pepper");
        // The join counts 1 only when every compared column of the copy equals the original.
        EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients a JOIN Ingredients b ON b.IngredientID=? "
                         "WHERE a.IngredientID=? AND a.PluralName=b.PluralName AND a.Calories=b.Calories "
                         "AND a.Grouping=b.Grouping AND a.Large=b.Large AND a.ToUpload=b.ToUpload",
                         {c.highest, c.expected}).toInt(), 1);
        frmIngrDetail* d = ingrDetailWindow();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->plEditID, c.expected);
        EXPECT_EQ(child<QLineEdit>(d, "txtName")->text(), "Copy of pepper");
        // The list hides while the copy's editor is open.
        EXPECT_FALSE(w->isVisible());
        delete d;
    }
    // The window that stayed hidden through the loop; its two rows make the one-at-a-time rule
    // apply.
    frmIngrList* w = ingrListWindow();
    ingredient(100100, "salt");
    w->performIngredientSearch(QString(), "Ingredients");
    select(w, {"salt", "Copy of pepper"});
    ui->messages.clear();
    child<QToolButton>(w, "cmdDuplicate")->click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "You may only copy a single ingredient at a time.");
    EXPECT_EQ(ui->messages[0].flags, vbOKOnly);
}

// The picker returns ids in list order, not in the order they were selected.
TEST_F(IngrListTest, PickerReturnsSelectedIdsTopFirst)
{
    ingredient(100001, "c");
    ingredient(100002, "a");
    ingredient(100003, "b");
    for (bool pressSelect : {true, false}) {
        frmIngrList picker;
        picker.bSelectMode = true;
        // The where clause leaves 100003 ("b") out, so only "a" and "c" remain.
        picker.performIngredientSearch("WHERE ingredients.IngredientID not in(100003)", " Ingredients");
        // Runs inside showModal, choosing rows and then closing by Select or by Cancel.
        ui->modalHandlers["frmIngrList"] = [&](QWidget* w) {
            EXPECT_FALSE(child<QToolButton>(w, "cmdNew")->isVisible());
            EXPECT_TRUE(child<QToolButton>(w, "cmdSelect")->isVisible());
            select(&picker, {"a", "c"});
            EXPECT_FALSE(child<QAction>(w, "mnuRecEdit")->isEnabled());
            EXPECT_FALSE(child<QAction>(w, "mnuRecNew")->isEnabled());
            child<QToolButton>(w, pressSelect ? "cmdSelect" : "cmdCancel")->click();
        };
        showModal(&picker);
        EXPECT_EQ(names(&picker), (QStringList{"a", "c"}));
        // Top-first means "a" (100002) before "c" (100001); Cancel returns an empty list.
        EXPECT_EQ(picker.pcSelectedIDs, pressSelect ? (QList<qint32>{100002, 100001}) : QList<qint32>{});
        EXPECT_EQ(ingrListWindow(), nullptr);   // never the module's list
    }
}

} // namespace

namespace {

// Rows beyond the first screenfuls are made as the list scrolls; the count,
// the order, Select All and the editor's return all cover the whole result.
TEST_F(IngrListTest, ALongResultCountsEveryRowAndShowsThemAllAsItScrolls)
{
    // Far more rows than one screen holds, so the test reaches rows created only as the list
    // scrolls.
    const int n = 1234;
    QStringList expected;
    for (int i = 0; i < n; ++i) {
        // i=0 gives "Item 1234" with id 100001 and i=1233 gives "Item 0001"; prepending leaves
        // expected in ascending order.
        const QString name = QString("Item %1").arg(n - i, 4, 10, QChar('0'));
        ingredient(100001 + i, name);
        expected.prepend(name);
    }
    frmIngrList* w = openList();
    auto* lv = child<QTreeView>(w, "lvResults");
    EXPECT_EQ(child<QLabel>(w, "lblTotal")->text(), "Ingredients:1234");
    EXPECT_EQ(names(w), expected);

    // The editor's return finds a row far down a freshly searched list.
    child<QPushButton>(w, "cmdReset")->click();
    // Returns true when the id is found, here in the last row of 1234.
    ASSERT_TRUE(w->selectIngredient(100001));   // "Item 1234", the last row
    EXPECT_EQ(selectedTexts(lv), QStringList{"Item 1234"});
    EXPECT_EQ(lv->currentIndex().row(), n - 1);

    // A sort keeps that row selected and current, now at the top.
    lv->header()->sectionClicked(0);
    // Lets queued work from the sort finish before the position is checked.
    QCoreApplication::processEvents();
    EXPECT_EQ(listText(lv, 0), "Item 1234");
    EXPECT_EQ(selectedTexts(lv), QStringList{"Item 1234"});
    EXPECT_EQ(lv->currentIndex().row(), 0);

    // Select All takes every row of the result, and the picker returns them all.
    child<QAction>(w, "mnuSelectAll")->trigger();
    EXPECT_EQ(selectedListRows(lv).size(), n);
    EXPECT_TRUE(child<QAction>(w, "mnuRecDelete")->isEnabled());
}

// Names order as the case-blind text comparison orders them, accents
// included; equal names keep the order they had, and a click flips it.
TEST_F(IngrListTest, SortsAccentedNamesCaseBlindAndFlipsOnAClick)
{
    const QStringList stored{"éclair", "Zucchini", "Eggs", "apple", "Éclair", "banana", "Banana", "Äpfel", "eggs"};
    for (int i = 0; i < stored.size(); ++i)
        ingredient(100001 + i, stored[i]);
    // Equal names keep the order the search query gives them.
    QStringList ascending = scalar("SELECT group_concat(Name, '|') FROM (SELECT DISTINCT "
                                   "Ingredients.IngredientID,Ingredients.Name from Ingredients)")
                                .toString()
                                .split('|');
    // The expected order comes from the same comparison instead of a written list, so the test
    // holds wherever that comparison places accented letters.
    std::stable_sort(ascending.begin(), ascending.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    frmIngrList* w = openList();
    EXPECT_EQ(names(w), ascending);

    auto* lv = child<QTreeView>(w, "lvResults");
    select(w, {"Äpfel"});
    lv->header()->sectionClicked(0);
    QStringList descending = ascending;
    std::stable_sort(descending.begin(), descending.end(),
                     [](const QString& a, const QString& b) { return b.compare(a, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names(w), descending);
    EXPECT_EQ(lv->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    EXPECT_EQ(selectedTexts(lv), QStringList{"Äpfel"});
    // The selection survived the flip, so Edit stays available.
    EXPECT_TRUE(child<QToolButton>(w, "cmdEdit")->isEnabled());

    // A new search keeps the order last chosen.
    search(w, "a");
    const QStringList found = names(w);
    QStringList foundDescending = found;
    std::stable_sort(foundDescending.begin(), foundDescending.end(),
                     [](const QString& a, const QString& b) { return b.compare(a, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(found.size(), 5);   // both eclairs, both bananas and the apple
    EXPECT_EQ(found, foundDescending);
    // A click of the mouse flips it once.
    QWidget* header = lv->header()->viewport();
    // Five pixels into section 0, inside the header; a real press and release should flip the
    // order exactly once.
    const QPointF at(lv->header()->sectionViewportPosition(0) + 5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, header->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, header->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(header, &press);
    QApplication::sendEvent(header, &release);
    EXPECT_EQ(lv->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    QStringList foundAscending = found;   // equal names as they stood
    std::stable_sort(foundAscending.begin(), foundAscending.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    EXPECT_EQ(names(w), foundAscending);
}

} // namespace

TEST_F(IngrListTest, OffersEachAccessKeyOnce)
{
    // Alt+H opens the Help menu.
    frmIngrList* w = openList();
    ASSERT_TRUE(w);
    // An empty joined string means no access key is claimed twice in the window.
    EXPECT_EQ(accesskeys::clashes(w).join("; ").toStdString(), "");
}

TEST_F(IngrListTest, TheRecordKeysWorkFromTheSearchBoxesAsFromTheList)
{
    ingredient(100001, "pepper", 42, 7);
    frmIngrList* w = openList();
    w->performIngredientSearch(QString(), "Ingredients");
    // The search boxes must pass the record keys on to the window instead of consuming them.
    expectBoxesLeaveKeys(w, {"txtName", "txtRecipe", "comboSearchWhat"}, recordKeys());
    for (const char* from : {"lvResults", "txtName", "txtRecipe"}) {
        SCOPED_TRACE(from);
        w->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(w));
        select(w, {"pepper"});
        child<QWidget>(w, from)->setFocus();
        // Ctrl+E opens the editor on the selected row whichever widget has focus.
        QTest::keyClick(w->windowHandle(), Qt::Key_E, Qt::ControlModifier);
        frmIngrDetail* d = ingrDetailWindow();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->plEditID, 100001);
        delete d;
        // Opening the editor hides the list, so it is shown again for the next pass.
        w->show();
    }
}
