/*
 * Drives the ingredient detail editor through its own widgets against a test database, then reads
 * the stored columns back. The fixture opens the editor through the same entry the program uses
 * and activates it, so the checks that run when the focus leaves a box take place. Its helpers
 * type into named boxes, press toolbar buttons and query Ingredients by id. The tests cover the
 * required fields, the calorie calculation and which edits start a recipe recalculation, counted
 * by batches(). They also cover failure messages and rollback, navigation, store locations, the
 * list refresh, the progress window, the shared menus, the fixed size and the access keys.
 */
#include "windowfocus.h"
#include "listrows.h"
#include "accesskeys.h"
#include <QTreeView>
#include "ingrtest.h"

#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngrList.h"
#include "ingredients/frmUpdRecipeNutr.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QToolButton>
#include <QTreeWidget>

#include <functional>
#include "data/globals.h"
#include <QFile>

namespace {

// Each character is sent with its upper-case key code and its own text, so the letter case typed
// is kept while the key code is that of a letter key.
void keyClicks(QWidget* w, const QString& text)
{
    for (QChar c : text)
        keyWithText(w, c.toUpper().unicode(), QString(c));
}

class IngrDetailTest : public IngredientWindowTest {
protected:
    frmIngrDetail* open(const QString& command, int id)
    {
        openIngredientDetail(command, id, nullptr);
        frmIngrDetail* d = ingrDetailWindow();
        activate(d);
        return d;
    }
    // Focus moves (and the leaving checks) need the window to be active.
    static void activate(QWidget* w)
    {
        w->activateWindow();
        // Lets the activation be delivered before a test moves the focus, or the leaving checks
        // would not run.
        QCoreApplication::processEvents();
    }
    static void type(QWidget* w, const char* box, const QString& text)
    {
        auto* e = child<QLineEdit>(w, box);
        // Focus and select-all first, so the typed text replaces the whole content, as it would
        // for a user.
        e->setFocus();
        e->selectAll();
        // An empty text clears the selection with a Delete key event rather than setText, so the
        // box's editing signals fire as they would for a user.
        if (text.isEmpty())
            keyWithText(e, Qt::Key_Delete);
        else
            keyClicks(e, text);
    }
    static QString text(QWidget* w, const char* box) { return child<QLineEdit>(w, box)->text(); }
    static void press(QWidget* w, const char* button) { child<QToolButton>(w, button)->click(); }
    double column(int id, const char* col)
    {
        // The column name is pasted into the SQL; only the id is bound. A NULL reads as 0 here.
        return scalar(QString("SELECT %1 FROM Ingredients WHERE IngredientID=?").arg(col), {id}).toDouble();
    }
    // Unlike column(), this keeps the value as read, so a test can tell a NULL or a missing row
    // from a stored 0.
    QVariant raw(int id, const char* col)
    {
        return scalar(QString("SELECT %1 FROM Ingredients WHERE IngredientID=?").arg(col), {id});
    }
};

TEST_F(IngrDetailTest, NewIngredientSavesZeroesAndRecomputes)
{
    // With only id 99999 present, the new ingredient is expected to be saved as 100001.
    ingredient(99999, "standard");   // the next id is still a user's
    frmIngrDetail* d = open("new", 0);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->windowTitle(), "Ingredient - Zestrel");
    // The new record already has a store location, checked by the item's data.
    EXPECT_EQ(child<QComboBox>(d, "Combo1")->currentData().toInt(), 23);
    EXPECT_FALSE(child<QToolButton>(d, "cmdNext")->isEnabled());
    EXPECT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
    EXPECT_FALSE(child<QToolButton>(d, "cmdPrint")->isEnabled());

    // Names are required, singular first.
    press(d, "cmdOK");
    EXPECT_EQ(ui->messages.last().prompt, "Ingredient Name is required.");
    // Spaces alone count as no name, so the name is trimmed before the required check.
    type(d, "txtName", "   ");
    press(d, "cmdOK");
    EXPECT_EQ(ui->messages.last().prompt, "Ingredient Name is required.");
    // No row has been written yet.
    EXPECT_FALSE(raw(100001, "Name").isValid());
    type(d, "txtName", "leek");
    press(d, "cmdOK");
    EXPECT_EQ(ui->messages.last().prompt, "Plural Spelling is required.");
    EXPECT_EQ(ui->messages.last().title, "Ingredient");
    type(d, "txtPluralName", "leeks");
    type(d, "txtProtein", "5");
    type(d, "txtTotalFat", "2");
    press(d, "cmdOK");

    EXPECT_EQ(d->plEditID, 100001);
    EXPECT_EQ(raw(100001, "Name").toString(), "leek");
    EXPECT_DOUBLE_EQ(column(100001, "Calories"), 38);    // 4 x 5 + 9 x 2
    // A nutrient left blank on a new ingredient is stored as a value, not as NULL.
    EXPECT_TRUE(raw(100001, "Sodium").isValid() && !raw(100001, "Sodium").isNull());
    EXPECT_DOUBLE_EQ(column(100001, "UnitQuantity"), 0);
    EXPECT_DOUBLE_EQ(column(100001, "Grouping"), 23);
    // WhenUpdated holds a 12-character stamp.
    EXPECT_EQ(raw(100001, "WhenUpdated").toString().size(), 12);
    EXPECT_EQ(raw(100001, "ToUpload").toInt(), 0);
    // One save gives exactly one recipe recalculation run.
    EXPECT_EQ(batches(), 1);
    EXPECT_FALSE(d->bDirty);
    EXPECT_TRUE(child<QToolButton>(d, "cmdNext")->isEnabled());
    // After its first save the editor switches to editing the new id, which is why Next is now
    // enabled.
    EXPECT_EQ(d->psCommand, "edit");
}

TEST_F(IngrDetailTest, CalorieCalculationWritesOnlyADifferentValue)
{
    ingredient(100001, "beans", 78);
    exec("UPDATE Ingredients SET Carbo=10, Protein=5, TotalFat=2, Alcohol=0 WHERE IngredientID=100001");
    frmIngrDetail* d = open("edit", 100001);
    // Recalculating unchanged values gives the same calories, so the record does not become dirty.
    child<QPushButton>(d, "cmdRecalculate")->click();
    EXPECT_FALSE(d->bDirty);
    type(d, "txtCarbo", "20");
    child<QLineEdit>(d, "txtName")->setFocus();   // leaving the box recalculates
    // 4 x 20 carbohydrate + 4 x 5 protein + 9 x 2 fat = 118.
    EXPECT_EQ(text(d, "txtCalories"), "118");
    EXPECT_TRUE(d->bNutritionChanged);
    // Text that is not a number keeps the focus in the box, with a beep.
    type(d, "txtIron", "abc");
    child<QLineEdit>(d, "txtName")->setFocus();
    QCoreApplication::processEvents();
    EXPECT_GE(ui->beeps, 1);
    // A value that is not a number keeps the focus in its box after the move away.
    EXPECT_EQ(QApplication::focusWidget(), child<QLineEdit>(d, "txtIron"));
}

// Calories from a label without any macronutrient stay when the blanks are
// filled, and on later edits, when the save has stored the blanks as 0; with
// one macronutrient given, the calculation follows as before.
TEST_F(IngrDetailTest, CaloriesTypedStayWithoutAnyMacronutrient)
{
    struct Case {
        const char* name;
        QVariant macro;     // Total Fat, Carbohydrates and Alcohol
        QVariant protein;
        double calories;   // per 100 g, and so of the recipe's one cup of 100 g
    };
    // The first two cases keep the typed 120; in the third, protein 5 alone gives 4 x 5 = 20.
    const Case cases[] = {
        {"no macronutrient", QVariant(), QVariant(), 120},
        {"saved before, the blanks stored as 0", 0, 0, 120},
        {"protein alone", QVariant(), 5, 20},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM Ingredients");
        exec("DELETE FROM Recipes");
        exec("DELETE FROM RecipeIngredients");
        ingredient(100001, "honey", 120);
        // Bound in the order TotalFat, Carbo, Protein, Alcohol; Sodium is NULL, so typing 5 into
        // it is a real nutrient change.
        exec("UPDATE Ingredients SET TotalFat=?, Carbo=?, Protein=?, Alcohol=?, Sodium=NULL "
             "WHERE IngredientID=100001", {c.macro, c.macro, c.protein, c.macro});
        recipe(1, "Toast");
        uses(1, 100001);
        exec("UPDATE Recipes SET Calories=120 WHERE RecipeID=1");
        frmIngrDetail* d = open("edit", 100001);
        type(d, "txtTotalFat", "");   // passed through on the way
        type(d, "txtSodium", "5");
        // Tabbed on into a macronutrient box: the save checks it as it is left.
        type(d, "txtCarbo", c.macro.isNull() ? "" : "0");
        press(d, "cmdOK");
        EXPECT_FALSE(d->bDirty);
        EXPECT_DOUBLE_EQ(column(100001, "Calories"), c.calories);
        EXPECT_EQ(text(d, "txtCalories").toDouble(), c.calories);
        // After the save, every macronutrient that was blank is stored as 0.
        for (const char* macro : {"TotalFat", "Carbo", "Alcohol"})
            EXPECT_EQ(raw(100001, macro).toDouble(), 0) << macro;
        EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=1").toDouble(), c.calories);
        delete d;
    }
}

TEST_F(IngrDetailTest, WhichChangesRecomputeTheRecipes)
{
    ingredient(100001, "rice", 100);
    // Sodium and Small start as NULL, so a save that needs no recalculation can be checked to keep
    // them NULL.
    exec("UPDATE Ingredients SET Sodium=NULL, Small=NULL WHERE IngredientID=100001");
    recipe(1, "Risotto");
    uses(1, 100001);
    struct Case { const char* name; const char* box; const char* value; bool recompute; };
    const Case cases[] = {
        {"name only", "txtName", "brown rice", false},
        {"serving size", "txtUnitQuantity", "50", true},
        {"a nutrient", "txtCalories", "120", true},
        {"a gram weight", "txtCup_1", "200", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // batches() counts the runs since the test began, so each case compares the count before
        // and after its own save.
        const int before = batches();
        frmIngrDetail* d = open("edit", 100001);
        type(d, c.box, c.value);
        press(d, "cmdOK");
        // The name alone starts no recalculation; the serving size, a nutrient and a gram weight
        // each start one.
        EXPECT_EQ(batches() - before, c.recompute ? 1 : 0);
        if (!c.recompute) {
            EXPECT_TRUE(raw(100001, "Sodium").isNull());       // empty nutrients stay empty
            EXPECT_TRUE(raw(100001, "Small").isNull());        // an empty piece weight stays unknown
        }
        delete d;
    }
    // 1 cup = 200 g of 120 calories per 50 g.
    EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=1").toDouble(), 480);
}

TEST_F(IngrDetailTest, BlankPieceWeightsFallBackToTheMediumWeight)
{
    // 100 calories per 100 g; a medium piece weighs 60 g.
    ingredient(100001, "onion", 100);
    recipe(1, "Soup");
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES "
         "(1,100001,0,1,54),(1,100001,0,1,46)");   // one small and one large onion
    frmIngrDetail* d = open("edit", 100001);
    type(d, "txtSmall", "");
    type(d, "txtLarge", "");
    type(d, "txtCup_1", "");
    press(d, "cmdOK");
    EXPECT_TRUE(raw(100001, "Small").isNull());
    EXPECT_TRUE(raw(100001, "Large").isNull());
    // A cleared cup weight is stored as 0, not as NULL, unlike the cleared piece weights.
    EXPECT_DOUBLE_EQ(column(100001, "Cup_1"), 0);
    EXPECT_FALSE(raw(100001, "Cup_1").isNull());
    EXPECT_EQ(batches(), 1);
    // Both pieces count at the medium 60 g: 2 x 60 g at 1 calorie per gram gives 120.
    EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=1").toDouble(), 120);
}

// A failed save names a damaged data file and logs it; a read-only file is
// told as it is, without that sentence and without a log line.
TEST_F(IngrDetailTest, OnlyDamageTellsOfTheRestoreAndIsLogged)
{
    // The exact sentence that must appear in the message and in the log for damage only.
    const QString sentence = "The data file is damaged. Close the other windows, then choose File > Restore in the main window to put back a backup.";
    ingredient(100001, "rice", 100);
    recipe(1, "Risotto");
    uses(1, 100001);
    struct Case {
        const char* name;
        std::function<void()> cause, undo;
        bool damage;
    };
    const Case cases[] = {
        {"read-only file", [&] { exec("PRAGMA query_only = 1"); }, [&] { exec("PRAGMA query_only = 0"); }, false},
        // Last: the column stays gone.
        {"a lost column", [&] { exec("ALTER TABLE Recipes DROP COLUMN Alcohol"); }, [] {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log is removed for each case, so what it holds comes from that case alone.
        QFile::remove(path("ZLLog.txt"));
        ui->messages.clear();
        frmIngrDetail* d = open("new", 0);
        type(d, "txtName", "leek");
        type(d, "txtPluralName", "leeks");
        press(d, "cmdOK");   // a saved ingredient, then a change the recipes follow
        // A recipe now uses the saved ingredient, so the next save also recalculates recipes,
        // which is where the dropped Recipes column is hit.
        uses(1, d->plEditID);
        type(d, "txtCalories", "300");
        c.cause();
        press(d, "cmdOK");
        // Undone right after the failing save, so the next case sees a writable file.
        c.undo();
        ASSERT_EQ(ui->messages.size(), 1);
        const QString prompt = ui->messages[0].prompt;
        EXPECT_TRUE(prompt.startsWith("The ingredient could not be saved.\r")) << prompt.toStdString();
        EXPECT_EQ(prompt.contains(sentence), c.damage) << prompt.toStdString();
        QFile log(path("ZLLog.txt"));
        const QString logged = log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        EXPECT_EQ(logged.contains(sentence), c.damage) << logged.toStdString();
        if (c.damage)
            EXPECT_TRUE(logged.contains("no such column: Alcohol")) << logged.toStdString();
        // The dirty flag is cleared so that deleting the window does not ask to save.
        d->bDirty = false;
        delete d;
    }
}

// The batch nutrition's worked example when the small weight is stored as 0:
// the save's recalculation counts a small piece at the medium weight. A box
// the cook clears shows empty after the save, as stored.
TEST_F(IngrDetailTest, WorkedExampleWithAStoredZeroSmallWeight)
{
    ingredient(100001, "X", 40);
    exec("UPDATE Ingredients SET TotalFat = 2.5, Cup_1 = 240, Small = 0, Whole1GMet = 150, Large = 0 "
         "WHERE IngredientID = 100001");
    // Recipe 11 uses the ingredient in two units and half of recipe 10; after calories go from 40
    // to 50 the totals below are expected.
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, TotalFat, Cost) VALUES (10, 'S', 8, 100, 4.25, 0)");
    recipe(11, "R", 4);
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES "
         "(11, 100001, 0, 2, 42), (11, 100001, 0, 1, 54), (11, 0, 10, 0.5, 57)");
    frmIngrDetail* d = open("edit", 100001);
    // A stored 0 shows as "0", unlike an empty box.
    EXPECT_EQ(text(d, "txtSmall"), "0");
    type(d, "txtCalories", "50");
    press(d, "cmdOK");
    EXPECT_EQ(batches(), 1);
    EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=11").toDouble(), 179);
    EXPECT_DOUBLE_EQ(scalar("SELECT TotalFat FROM Recipes WHERE RecipeID=11").toDouble(), 8.19);

    // Cleared boxes: what the box shows after the save is what is stored.
    type(d, "txtSmall", "");
    type(d, "txtLarge", "");
    press(d, "cmdOK");
    EXPECT_EQ(text(d, "txtSmall"), "");
    EXPECT_EQ(text(d, "txtLarge"), "");
    EXPECT_TRUE(raw(100001, "Small").isNull());
    EXPECT_TRUE(raw(100001, "Large").isNull());
    delete d;
    // Opened again, the editor reads from the database, so the empty boxes come from what was
    // stored.
    d = open("edit", 100001);
    EXPECT_EQ(text(d, "txtSmall"), "");
    EXPECT_EQ(text(d, "txtLarge"), "");
}

TEST_F(IngrDetailTest, FailedRecalculationRollsBackTheSave)
{
    ingredient(100001, "rice", 100);
    recipe(1, "Risotto");
    uses(1, 100001);
    // Any update on Recipes fails, so the ingredient write can succeed while the recalculation
    // after it fails.
    exec("CREATE TRIGGER noRecipeWrites BEFORE UPDATE ON Recipes BEGIN SELECT RAISE(ABORT, 'read only'); END");
    frmIngrDetail* d = open("edit", 100001);
    type(d, "txtCalories", "300");
    press(d, "cmdOK");
    EXPECT_TRUE(ui->messages.last().prompt.endsWith("ZLLog.txt in the program folder says what went wrong."));
    QFile log(gsAppPath + QStringLiteral("/ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("read only"));
    // The ingredient is back at 100: its write is undone together with the failed recalculation.
    EXPECT_DOUBLE_EQ(column(100001, "Calories"), 100);
    // The editor keeps the typed value and stays dirty, so the same edit can be saved again.
    EXPECT_TRUE(d->bDirty);
    EXPECT_EQ(text(d, "txtCalories"), "300");
    // Once the cause is gone the same edit saves.
    exec("DROP TRIGGER noRecipeWrites");
    press(d, "cmdOK");
    EXPECT_DOUBLE_EQ(column(100001, "Calories"), 300);
    EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=1").toDouble(), 300);
}

TEST_F(IngrDetailTest, NavigationWrapsAndAsksToSaveFirst)
{
    ingredient(100001, "b");
    ingredient(100002, "a");
    ingredient(100003, "c");
    frmIngrDetail* d = open("edit", 100003);   // own navigation set, by name
    press(d, "cmdNext");
    // In name order a, b, c, Next from c wraps round to a, and Prev from a wraps back to c.
    EXPECT_EQ(text(d, "txtName"), "a");
    press(d, "cmdPrev");
    EXPECT_EQ(text(d, "txtName"), "c");
    press(d, "cmdFirst");
    EXPECT_EQ(text(d, "txtName"), "a");

    type(d, "txtName", "changed");
    // msgAnswers holds the answers given to the coming message boxes; Cancel stays on the record
    // and keeps the edit.
    ui->msgAnswers = {vbCancel};
    press(d, "cmdNext");
    EXPECT_EQ(ui->messages.last().prompt, "Save changes first?");
    EXPECT_EQ(text(d, "txtName"), "changed");
    ui->msgAnswers = {vbNo};
    // No drops the edit and moves on, so the stored name is unchanged.
    press(d, "cmdNext");
    EXPECT_EQ(text(d, "txtName"), "b");
    EXPECT_EQ(raw(100002, "Name").toString(), "a");
    press(d, "cmdPrev");
    EXPECT_EQ(text(d, "txtName"), "a");   // the discarded edit is gone
}

TEST_F(IngrDetailTest, StoreLocationTypeAhead)
{
    ingredient(100001, "kale", 10, 23);
    const QString first = scalar("SELECT SectionName FROM StoreSections ORDER BY StoreSectionID LIMIT 1").toString();
    // The prefix is taken from the first stored section, so the test does not depend on which
    // sections exist.
    const QString prefix = first.left(2).toLower();
    frmIngrDetail* d = open("edit", 100001);
    auto* combo = child<QComboBox>(d, "Combo1");
    combo->setFocus();
    combo->lineEdit()->selectAll();
    keyClicks(combo->lineEdit(), prefix);
    const int expected = combo->findText(prefix, Qt::MatchStartsWith);
    // Type-ahead keeps the typed prefix, adds the rest of the first matching item, and selects
    // that rest so that further typing replaces it.
    EXPECT_EQ(combo->currentText(), prefix + combo->itemText(expected).mid(prefix.size()));
    EXPECT_EQ(combo->lineEdit()->selectedText(), combo->itemText(expected).mid(prefix.size()));
    child<QLineEdit>(d, "txtName")->setFocus();
    // Leaving the combo makes the completed item the current one.
    EXPECT_EQ(combo->currentIndex(), expected);

    // A name that matches nothing is refused; Cancel puts back the stored one.
    combo->setFocus();
    combo->lineEdit()->setText("zzz no such place");
    ui->msgAnswers = {vbCancel};
    child<QLineEdit>(d, "txtName")->setFocus();
    EXPECT_EQ(ui->messages.last().prompt, "Unrecognized location specified!");
    EXPECT_EQ(ui->messages.last().title, "Ingredient - Store Location");
    // Cancel puts the record's stored location back.
    EXPECT_EQ(combo->currentData().toInt(), 23);
}

TEST_F(IngrDetailTest, AStoreLocationDeletedWhileTheEditorIsOpenIsNotWrittenBack)
{
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (60, 'Bulk Bin', 42)");
    ingredient(100001, "bulk oats", 10, 23);
    frmIngrDetail* d = open("edit", 100001);
    // Deleted in the preferences, which move its ingredients to "Other";
    // the editor, not left meanwhile, still offers it.
    exec("DELETE FROM StoreSections WHERE StoreSectionID=60");
    // The same deletion the preferences make, done while the editor stays open.
    exec("UPDATE Ingredients SET Grouping=23 WHERE Grouping=60");
    auto* combo = child<QComboBox>(d, "Combo1");
    const int bulk = combo->findText("Bulk Bin");
    ASSERT_GE(bulk, 0);
    combo->setCurrentIndex(bulk);
    // setCurrentIndex alone does not emit activated, so it is emitted here to choose the item as a
    // user would.
    Q_EMIT combo->activated(bulk);
    type(d, "txtName", "rolled oats");
    press(d, "cmdOK");
    // Said, not stored: the list is read again and Other shown.
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->messages.last().prompt.startsWith("The store location \"Bulk Bin\" is no longer on file."));
    // The save is refused: the name is not stored, and the combo is reloaded without the deleted
    // section.
    EXPECT_EQ(raw(100001, "Name").toString(), "bulk oats");
    EXPECT_EQ(combo->findText("Bulk Bin"), -1);
    press(d, "cmdOK");
    // With the reloaded list the second save succeeds and stores the location the database now
    // holds.
    EXPECT_EQ(raw(100001, "Name").toString(), "rolled oats");
    EXPECT_EQ(raw(100001, "Grouping").toInt(), 23);
}

TEST_F(IngrDetailTest, ClosingRefreshesTheListOnTheSavedCopy)
{
    ingredient(100001, "thyme");
    frmIngrList* list = openIngredientList();
    auto* lv = child<QTreeView>(list, "lvResults");
    selectListRow(lv, 0, true);
    child<QToolButton>(list, "cmdDuplicate")->click();
    // Duplicating hides the list while the detail window is open.
    EXPECT_FALSE(list->isVisible());
    frmIngrDetail* d = ingrDetailWindow();
    activate(d);
    type(d, "txtName", "thyme too");
    ui->msgAnswers = {vbYes};
    // Escape closes the window; the Yes answer saves, and the list comes back with the saved copy
    // selected.
    keyWithText(d, Qt::Key_Escape);
    EXPECT_EQ(ui->messages.last().prompt, "Save changes first?");
    EXPECT_EQ(ingrDetailWindow(), nullptr);
    EXPECT_TRUE(list->isVisible());
    EXPECT_EQ(selectedTexts(lv), QStringList{"thyme too"});
    EXPECT_EQ(ui->settings.value("Settings/IngrMax"), "False");
}

TEST_F(IngrDetailTest, BatchWindowShowsProgressAndHides)
{
    ingredient(100001, "oil", 100);
    for (int id : {1, 2, 3}) {
        recipe(id, QString("R%1").arg(id));
        uses(id, 100001);
    }
    frmIngrDetail* d = open("edit", 100001);
    int maximum = -1;
    // Runs where the modal progress window would wait, recording its bar maximum.
    ui->modalHandlers["frmUpdRecipeNutr"] = [&](QWidget* w) {
        maximum = w->findChild<QProgressBar*>("ProgressBar1")->maximum();
    };
    d->doRecipeNutrUpdate(100001);
    // Still -1, so the handler never ran: the window never became modal.
    EXPECT_EQ(maximum, -1);   // done and hidden before anyone could press anything
    // Three recipes each use the ingredient at 100 calories, so the sum is 300.
    EXPECT_DOUBLE_EQ(scalar("SELECT sum(Calories) FROM Recipes").toDouble(), 300);
}

// Work a caller runs itself (the users of a saved recipe) shows the window
// only once it has taken its delay, and the window goes with the work.
TEST_F(IngrDetailTest, ProgressOfACallersWorkShowsAfterItsDelay)
{
    QWidget parent;
    {
        // With the default delay, one step of three does not show the window, and none is created.
        NutritionProgressWindow quick(&parent, "Updating...");
        quick.progress()(1, 3);
        EXPECT_FALSE(quick.shown());
        EXPECT_EQ(parent.findChild<frmUpdRecipeNutr*>(), nullptr);
    }
    QPointer<frmUpdRecipeNutr> window;
    {
        // A delay of 0 shows the window on the first progress call.
        NutritionProgressWindow slow(&parent, "Updating the recipes that use this recipe...", 0);
        slow.progress()(1, 3);
        ASSERT_TRUE(slow.shown());
        window = parent.findChild<frmUpdRecipeNutr*>();
        ASSERT_TRUE(window);
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(child<QLabel>(window, "lblStatus")->text(), "Updating the recipes that use this recipe...");
        auto* bar = child<QProgressBar>(window, "ProgressBar1");
        EXPECT_EQ(bar->maximum(), 3);
        EXPECT_EQ(bar->value(), 1);
        slow.progress()(3, 3);
        EXPECT_EQ(bar->value(), 3);
        // The wait cursor is on for as long as the window is shown.
        ASSERT_TRUE(QApplication::overrideCursor());
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    // Destroying the object deletes the window, which clears the QPointer, and removes the cursor
    // override.
    EXPECT_FALSE(window);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(IngrDetailTest, EditStoreLocationsOpensPreferencesAndReloadsTheLocations)
{
    ingredient(100001, "kale", 10, 23);
    frmIngrDetail* d = open("edit", 100001);
    int opened = 0;
    int page = -1;
    // Adds a section while the preferences are open, so the reload afterwards can be seen.
    ui->modalHandlers["frmOptions"] = [&](QWidget* w) {
        ++opened;
        page = w->findChild<QTabWidget*>("sstabOptions")->currentIndex();
        exec("INSERT INTO StoreSections (SectionName, SectionOrder) VALUES ('Rooftop garden', 99)");
    };
    auto* edit = child<QPushButton>(d, "cmdEditLocations");
    ASSERT_TRUE(edit->isEnabled());

    // Unsaved changes must be saved first; No leaves everything as it was.
    type(d, "txtName", "curly kale");
    // No to saving first means the preferences are not opened at all.
    ui->msgAnswers = {vbNo};
    edit->click();
    EXPECT_EQ(ui->messages.last().prompt, "Save changes first?");
    EXPECT_EQ(opened, 0);

    ui->msgAnswers = {vbYes};
    edit->click();
    EXPECT_EQ(raw(100001, "Name").toString(), "curly kale");
    EXPECT_EQ(opened, 1);
    // Opened from here, the preferences show tab index 2.
    EXPECT_EQ(page, 2);
    auto* combo = child<QComboBox>(d, "Combo1");
    EXPECT_GE(combo->findText("Rooftop garden"), 0);   // the list was read again
    EXPECT_EQ(combo->currentData().toInt(), 23);        // on the record's own location
}

TEST_F(IngrDetailTest, SharedMenusActOnTheEditor)
{
    ingredient(100001, "kale");
    frmIngrDetail* d = open("edit", 100001);
    auto* name = child<QLineEdit>(d, "txtName");
    name->setFocus();
    // Selects the first two characters, "ka".
    name->setSelection(0, 2);
    QApplication::clipboard()->clear();
    child<QAction>(d, "mnuCut")->trigger();
    EXPECT_EQ(name->text(), "le");
    EXPECT_EQ(QApplication::clipboard()->text(), "ka");
    ASSERT_TRUE(child<QAction>(d, "mnuPaste")->isEnabled());
    name->setCursorPosition(2);
    child<QAction>(d, "mnuPaste")->trigger();
    // Pasting "ka" at position 2 after "le" gives "leka".
    EXPECT_EQ(name->text(), "leka");
    EXPECT_TRUE(child<QAction>(d, "mnuViewIngredients")->isChecked());

    int page = -1;
    ui->modalHandlers["frmOptions"] = [&](QWidget* w) {
        page = w->findChild<QTabWidget*>("sstabOptions")->currentIndex();
    };
    child<QAction>(d, "mnuPreferences")->trigger();
    // From the menu, the preferences open on the first tab, unlike from the locations button.
    EXPECT_EQ(page, 0);
    for (const char* item : {"mnuZLHelp", "mnuCheckForUpdates", "mnuGetNewRecipes", "mnuZLWeb", "mnuLinkManual",
                             "mnuAbout"})
        EXPECT_TRUE(child<QAction>(d, item)->isEnabled()) << item;
    child<QAction>(d, "mnuZLWeb")->trigger();
    // The web menu item hands something to the shell.
    ASSERT_FALSE(ui->opened.isEmpty());
}

} // namespace

TEST_F(IngrDetailTest, KeepsItsFixedSize)
{
    frmIngrDetail* d = open("new", 0);
    EXPECT_EQ(d->size(), QSize(589, 479));
    // Every box fits: the layout needs no more than the window has.
    EXPECT_LE(d->minimumSizeHint().width(), 589);
    EXPECT_LE(d->minimumSizeHint().height(), 479);
    // A resize request leaves the fixed size in place.
    d->resize(800, 600);
    QCoreApplication::processEvents();
    EXPECT_EQ(d->size(), QSize(589, 479));
}

// The editor reads the ingredient it shows: opened from the list, it shows
// and saves that row alone, steps through the list's result, and leaves the
// command reading every ingredient for whoever runs it next.
TEST_F(IngrDetailTest, OpenedFromTheListShowsAndSavesTheRightRow)
{
    ingredient(100001, "cumin", 10);
    ingredient(100002, "anise", 20);
    ingredient(100003, "basil", 30);
    frmIngrList* list = openIngredientList();
    // The list is sorted by name, and the row is selected by its id.
    ASSERT_TRUE(list->selectIngredient(100003));
    child<QToolButton>(list, "cmdEdit")->click();
    frmIngrDetail* d = ingrDetailWindow();
    ASSERT_TRUE(d);
    activate(d);
    EXPECT_EQ(text(d, "txtName"), "basil");
    EXPECT_EQ(text(d, "txtCalories"), "30");
    // A name longer than its box shows from its start, in the box with the focus too.
    for (const char* box : {"txtName", "txtPluralName"})
        EXPECT_EQ(child<QLineEdit>(d, box)->cursorPosition(), 0) << box;

    type(d, "txtPluralName", "basil leaves");
    press(d, "cmdOK");
    EXPECT_FALSE(d->bDirty);
    EXPECT_EQ(raw(100003, "PluralName").toString(), "basil leaves");
    // The other rows keep their plural names as created.
    EXPECT_EQ(raw(100001, "PluralName").toString(), "cumins");
    EXPECT_EQ(raw(100002, "PluralName").toString(), "anises");

    press(d, "cmdNext");   // the list's order: anise, basil, cumin
    EXPECT_EQ(text(d, "txtName"), "cumin");
    // Navigation also puts the cursor at the start of the name.
    EXPECT_EQ(child<QLineEdit>(d, "txtName")->cursorPosition(), 0);
    EXPECT_EQ(text(d, "txtCalories"), "10");
    press(d, "cmdNext");
    EXPECT_EQ(text(d, "txtName"), "anise");
    type(d, "txtCalories", "25");
    press(d, "cmdOK");
    EXPECT_DOUBLE_EQ(column(100002, "Calories"), 25);
    EXPECT_DOUBLE_EQ(column(100001, "Calories"), 10);
    EXPECT_DOUBLE_EQ(column(100003, "Calories"), 30);

    keyWithText(d, Qt::Key_Escape);
    EXPECT_EQ(ingrDetailWindow(), nullptr);
    DataEnvironment& env = VederID();
    // After closing, running the command gives all three rows again, so the editor did not leave
    // it limited to one ingredient.
    EXPECT_EQ(env.run("IngredientDetail").recordCount(), 3);
    // Closes the record set, so it stays open for no later test.
    env.rs("IngredientDetail").close();
}

TEST_F(IngrDetailTest, OffersEachAccessKeyOnce)
{
    // Alt+E opens the Edit menu.
    ingredient(100001, "beans", 78);
    frmIngrDetail* d = open("edit", 100001);
    // An empty joined list means no access key is used twice.
    EXPECT_EQ(accesskeys::clashes(d).join("; ").toStdString(), "");
}
