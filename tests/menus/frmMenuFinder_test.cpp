// The planner's recipe finder, the add checks and the recipe view.

#include "plannerfixture.h"
#include "customers/opencustomer.h"
#include "sharedui/windowdirectory.h"
#include "customers/frmCustDetail.h"
#include "platform/msgbox.h"
#include "recipes/frmRecipe.h"
#include "recipes/openrecipe.h"

#include <QCheckBox>
#include <QLabel>
#include <QTabBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QBrush>
#include <QFont>
#include <QIcon>
#include <QHeaderView>
#include <QLocale>
#include <QTest>
#include <QTreeView>
#include <QWindow>

namespace {

// FinderTest adds only a sorted view of the finder's results to the planner fixture, so each test
// can compare titles without depending on the list's order.
class FinderTest : public PlannerTest {
protected:
    // Collects the results list's row texts and sorts them; duplicates are kept, so a recipe
    // listed twice would still fail an expectation.
    QStringList listed(QWidget* w)
    {
        QStringList t = rowTexts(results(w));
        t.sort();
        return t;
    }
};

TEST_F(FinderTest, ResetListsEveryRecipeAndStaysOnTheCriteria)
{
    // The double quotes in the title must reach the list unchanged; a cost of 4 over 8 servings is
    // what gives the $0.50 checked below.
    addRecipe({99999, "Standard \"Best\" Bread", 6, 1, 4, 8});
    frmMenu* w = newMenu();
    EXPECT_EQ(child<QTabWidget>(w, "sstPlanning")->currentIndex(), 0);
    EXPECT_EQ(listCount(results(w)), 5);
    // psRecipeTC and psRecipeWC hold the table and the where clause of the current search;
    // "recipeid > -1" is what a reset uses to match every row.
    EXPECT_EQ(w->psRecipeTC, "recipes");
    EXPECT_EQ(w->psRecipeWC, "WHERE recipes.recipeid > -1");
    const int bread = listRowOf(results(w), "Standard \"Best\" Bread");
    ASSERT_GE(bread, 0);
    // This recipe's row is expected bold and with an icon; column 1 shows "Acmp" and column 2 the
    // cost per serving.
    EXPECT_TRUE(listCell(results(w), bread).data(Qt::FontRole).value<QFont>().bold());
    EXPECT_FALSE(listCell(results(w), bread).data(Qt::DecorationRole).value<QIcon>().isNull());   // freezer
    EXPECT_EQ(listText(results(w), bread, 1), "Acmp");
    EXPECT_EQ(listText(results(w), bread, 2), "$0.50");
    const int stew = listRowOf(results(w), "Beef Stew");
    EXPECT_FALSE(listCell(results(w), stew).data(Qt::FontRole).value<QFont>().bold());
    // A recipe that is not shown bold is expected in navy, the colour (0, 0, 128).
    EXPECT_EQ(listCell(results(w), stew).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(0, 0, 128));
}

// The finder lists every recipe when it is first shown, the recipe view or
// an add first used: the same rows and first selection as a list made at open.
TEST_F(FinderTest, EveryRecipeIsListedWhenTheFinderIsFirstShownOrUsed)
{
    // Looks up lvRecipes by name and reads it as it stands, so the count can be taken while the
    // list is still empty.
    auto rawList = [](QWidget* w) { return w->findChild<QTreeView*>(QStringLiteral("lvRecipes")); };
    {
        frmMenu* w = newMenu();
        // Nothing is listed while the criteria tab is current; the list fills only when one of the
        // three triggers below runs.
        EXPECT_EQ(listCount(rawList(w)), 0);
        child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(1);
        EXPECT_EQ(child<QTabWidget>(w, "sstPlanning")->currentIndex(), 1);
        // Showing the results tab lists the four fixture recipes, updates the count label and
        // makes the first row current and selected.
        EXPECT_EQ(listCount(rawList(w)), 4);
        EXPECT_EQ(child<QLabel>(w, "Label1_8")->text(), "Recipes:4");
        EXPECT_EQ(rawList(w)->currentIndex().row(), 0);
        EXPECT_EQ(selectedListRows(rawList(w)), QList<int>{0});
        EXPECT_EQ(w->psRecipeWC, "WHERE recipes.recipeid > -1");
        w->close();
    }
    {
        frmMenu* w = newMenu();
        // Tab 2 is the recipe view, whose text starts with the title of the finder's first row.
        child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(2);
        EXPECT_EQ(child<QTabWidget>(w, "sstPlanning")->currentIndex(), 2);
        const QString first = listText(rawList(w), 0);
        EXPECT_TRUE(child<QTextEdit>(w, "rtxtViewRecipe")->toPlainText().startsWith(first));
        w->close();
    }
    {
        // Add on the planning tab takes the finder's first row, as before.
        frmMenu* w = newMenu();
        // The list is still empty here, yet Add fills it first and adds its first row, leaving the
        // planning tab current.
        EXPECT_EQ(listCount(rawList(w)), 0);
        click(w, "cmdAddRecipe");
        EXPECT_EQ(listCount(rawList(w)), 4);
        EXPECT_TRUE(rowTexts(lines(w)).contains(listText(rawList(w), 0)));
        EXPECT_EQ(child<QTabWidget>(w, "sstPlanning")->currentIndex(), 0);
    }
}

// What the user types on the criteria before first looking at the results
// stays when the finder then lists every recipe: the clearing is the open's.
TEST_F(FinderTest, CriteriaTypedBeforeTheFirstLookStay)
{
    // With the fixture's Beef Stew, this recipe is one of the two titles that the criteria typed
    // below later match.
    addRecipe({100005, "Beef Pie", 1, 1, 5, 4});
    // Each trigger is one way of making the finder list every recipe for the first time; each pass
    // opens a fresh planner so that first look happens once per pass.
    enum Trigger { ResultsTab, ViewRecipeTab, AddToMenu };
    for (Trigger trigger : {ResultsTab, ViewRecipeTab, AddToMenu}) {
        SCOPED_TRACE(int(trigger));
        frmMenu* w = newMenu();
        // The window is activated and pending events processed so that keys sent to its QWindow
        // reach the widget that has the focus.
        w->activateWindow();
        QCoreApplication::processEvents();
        QWindow* window = w->windowHandle();
        // Sends each character as a key click, as a user typing, rather than setting the text;
        // toLatin1 is enough for these ASCII strings.
        auto typeKeys = [window](const QString& text) {
            for (QChar c : text)
                QTest::keyClick(window, c.toLatin1());
        };
        child<QLineEdit>(w, "txtTitle")->setFocus();
        typeKeys("beef");
        QTest::keyClick(window, Qt::Key_Tab);       // to Title: already ticked
        QTest::keyClick(window, Qt::Key_Tab);       // to Description
        QTest::keyClick(window, Qt::Key_Space);
        child<QComboBox>(w, "comboType")->setFocus();
        QTest::keyClick(window, Qt::Key_Down);      // Entree
        child<QLineEdit>(w, "txtCategories")->setFocus();
        typeKeys("Dinner");
        ASSERT_EQ(child<QLineEdit>(w, "txtTitle")->text(), "beef");
        ASSERT_TRUE(child<QCheckBox>(w, "cbDescription")->isChecked());

        auto* tabs = child<QTabWidget>(w, "sstPlanning");
        if (trigger == AddToMenu) {
            click(w, "cmdAddRecipe");
        } else {
            // Index 1 is the results tab and 2 the recipe view; clicking the tab bar changes the
            // tab through the same path a user takes.
            const int tab = trigger == ResultsTab ? 1 : 2;
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
            EXPECT_EQ(tabs->currentIndex(), tab);
        }
        // Five rows: the four fixture recipes plus Beef Pie, listed whatever the typed criteria
        // say.
        EXPECT_EQ(w->findChild<QTreeView*>("lvRecipes")->model()->rowCount(), 5);   // every recipe
        EXPECT_EQ(child<QLineEdit>(w, "txtTitle")->text(), "beef");
        EXPECT_TRUE(child<QCheckBox>(w, "cbTitle")->isChecked());
        EXPECT_TRUE(child<QCheckBox>(w, "cbDescription")->isChecked());
        EXPECT_EQ(child<QComboBox>(w, "comboType")->currentText(), "Entree");
        EXPECT_EQ(child<QLineEdit>(w, "txtCategories")->text(), "Dinner");
        if (trigger == AddToMenu)
            EXPECT_EQ(lines(w)->topLevelItemCount(), 4);   // three headers and the first recipe

        // Search then uses them; Reset still clears them.
        tabs->setCurrentIndex(0);
        // The kept criteria now filter: only the two beef titles match.
        click(w, "cmdSearch");
        EXPECT_EQ(listed(w), (QStringList{"Beef Pie", "Beef Stew"}));
        // cmdShowAll is the reset; afterwards every field is empty, unticked or back at index 0.
        click(w, "cmdShowAll");
        EXPECT_TRUE(child<QLineEdit>(w, "txtTitle")->text().isEmpty());
        EXPECT_FALSE(child<QCheckBox>(w, "cbDescription")->isChecked());
        EXPECT_EQ(child<QComboBox>(w, "comboType")->currentIndex(), 0);
        EXPECT_TRUE(child<QLineEdit>(w, "txtCategories")->text().isEmpty());
        // Clears the changed flag the add may have set before the window is closed.
        w->setChanged(false);
        w->close();
    }
}

TEST_F(FinderTest, CriteriaBuildTheSearch)
{
    // An apostrophe, double quotes and a percent sign in one title, each of which the search must
    // match literally.
    addRecipe({100005, "Mom's \"Best\" 50% Pie", 5, 2, 4, 8});
    // Keywords are stored between semicolons; the category cases below are matched against this
    // list.
    exec("UPDATE Recipes SET Keywords=';Low Fat;Dinner Party;' WHERE RecipeID=100004");
    frmMenu* w = newMenu();
    auto* text = child<QLineEdit>(w, "txtTitle");
    // One search per case: the text, whether the title box is ticked, the storage and type combo
    // indexes, the categories, and the titles expected.
    struct Case {
        const char* text;
        bool titleBox;
        int storage;
        int type;
        const char* categories;
        QStringList expected;
    };
    // The text "x' OR '1'='1" must list nothing, so it is matched as a value; the row count
    // checked after the loop shows no search changed the table.
    const Case cases[] = {
        {"\"Best\"", true, 0, 0, "", {"Mom's \"Best\" 50% Pie"}},
        {"Mom's", true, 0, 0, "", {"Mom's \"Best\" 50% Pie"}},
        {"x' OR '1'='1", true, 0, 0, "", {}},
        {"beef", false, 0, 0, "", {"Beef Stew", "Glazed Carrots", "Green Salad", "Mom's \"Best\" 50% Pie", "Roast Chicken"}},
        {"", true, 3, 0, "", {"Glazed Carrots", "Roast Chicken"}},            // Fresh Serve
        {"", true, 6, 0, "", {"Glazed Carrots", "Green Salad", "Mom's \"Best\" 50% Pie", "Roast Chicken"}},
        {"", true, 0, 1, "", {"Beef Stew", "Roast Chicken"}},
        {"", true, 0, 0, "Dinner", {"Beef Stew", "Glazed Carrots", "Green Salad", "Mom's \"Best\" 50% Pie", "Roast Chicken"}},
        {"", true, 0, 0, "Low Fat, Dinner Party", {"Green Salad"}},
    };
    for (const Case& c : cases) {
        // Names the failing case by its text and categories.
        SCOPED_TRACE(c.text + std::string("/") + c.categories);
        text->setText(QString::fromUtf8(c.text));
        child<QCheckBox>(w, "cbTitle")->setChecked(c.titleBox);
        child<QComboBox>(w, "comboStorage")->setCurrentIndex(c.storage);
        child<QComboBox>(w, "comboType")->setCurrentIndex(c.type);
        child<QLineEdit>(w, "txtCategories")->setText(QString::fromUtf8(c.categories));
        click(w, "cmdSearch");
        EXPECT_EQ(listed(w), c.expected);
        // The count label reads "Recipes:" and the number listed, e.g. "Recipes:1" for the single
        // match of the first case.
        EXPECT_EQ(child<QLabel>(w, "Label1_8")->text(), "Recipes:" + QString::number(c.expected.size()));
        EXPECT_EQ(child<QTabWidget>(w, "sstPlanning")->currentIndex(), 1);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
    // Still five recipes: the four from the fixture plus the one added above.
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes").toInt(), 5);
}

TEST_F(FinderTest, EarlierServiceDatesExcludeRecipesServedSince)
{
    const QDate today = QDate::currentDate();
    // Ann's menus at 20 and 10 days ago, Bob's at 5 days ago, and Ann's current menu today.
    const qint64 old = addMenu(ann, today.addDays(-20));
    addMenuLine(old, 100004, 2);
    const qint64 mid = addMenu(ann, today.addDays(-10));
    addMenuLine(mid, 100001, 3);
    const qint64 other = addMenu(addCustomer("Bob", "Jones"), today.addDays(-5));
    addMenuLine(other, 100003, 1);
    const qint64 current = addMenu(ann, today);
    frmMenu* w = openMenu(current);
    auto* dates = child<QComboBox>(w, "comboExclude");
    // The newest date (this menu's) is not offered.
    ASSERT_EQ(dates->count(), 3);
    EXPECT_EQ(dates->itemText(0), "None");
    // Dates are offered newest first, so item 1 is ten days ago and item 2 twenty days ago; Bob's
    // date is not among them.
    EXPECT_EQ(dates->itemData(1).toDate(), today.addDays(-10));
    dates->setCurrentIndex(1);
    // setCurrentIndex does not emit activated, which Qt sends only on user interaction, so the
    // test emits it to run the planner's handler.
    Q_EMIT dates->activated(1);
    click(w, "cmdSearch");
    // Served on the chosen date: out; only before it, or to another customer: in.
    EXPECT_EQ(listed(w), (QStringList{"Beef Stew", "Glazed Carrots", "Green Salad"}));
    dates->setCurrentIndex(0);
    Q_EMIT dates->activated(0);
    click(w, "cmdSearch");
    // Back to None: all four recipes are listed again.
    EXPECT_EQ(listCount(results(w)), 4);
}

TEST_F(FinderTest, EveryOtherServiceDateIsOfferedButTheMenusOwn)
{
    const QDate today = QDate::currentDate();
    const qint64 older = addMenu(ann, today.addDays(-10));
    addMenu(ann, today.addDays(-20));
    addMenu(ann, today);
    auto offered = [](frmMenu* w) {
        QList<QDate> dates;
        auto* combo = child<QComboBox>(w, "comboExclude");
        EXPECT_EQ(combo->itemText(0), "None");
        for (int i = 1; i < combo->count(); ++i)
            dates << combo->itemData(i).toDate();
        return dates;
    };
    // A menu older than the newest can use the newest date.
    frmMenu* w = openMenu(older);
    // The menu from ten days ago is offered today's date and the one twenty days ago, never its
    // own.
    EXPECT_EQ(offered(w), (QList<QDate>{today, today.addDays(-20)}));
    w->close();
    // A new menu is offered every date, the newest included.
    frmMenu* fresh = newMenu(today.addDays(3));
    EXPECT_EQ(offered(fresh), (QList<QDate>{today, today.addDays(-10), today.addDays(-20)}));
}

TEST_F(FinderTest, CostPerServingRoundsAsThePlannerAndIsEmptyWithoutServings)
{
    // A cost of 0.25 over 2 servings is 0.125, which the finder shows as $0.12.
    addRecipe({100005, "Quarter Tart", 1, 3, 0.25, 2});
    // Zero servings leaves nothing to divide by, so the cost column stays empty rather than
    // showing a figure.
    addRecipe({100006, "Pie Without Servings", 1, 3, 5, 0});
    frmMenu* w = newMenu();
    EXPECT_EQ(listText(results(w), listRowOf(results(w), "Quarter Tart"), 2), "$0.12");
    EXPECT_EQ(listText(results(w), listRowOf(results(w), "Pie Without Servings"), 2), "");
    addFromResults(w, {"Quarter Tart"});
    clickLine(w, "Quarter Tart");
    // At one serving the menu line shows the same $0.12 the finder did, so both round alike.
    child<QLineEdit>(w, "txtServings")->setText("1");
    EXPECT_EQ(rowWithText(lines(w), "Quarter Tart")->text(3), "$0.12");
}

TEST_F(FinderTest, ALongResultCountsEveryRowAndKeepsItsSelectionAcrossSorts)
{
    // The recursive query adds 450 recipes, ids 200001 to 200450, titled "Dish 450" down to "Dish
    // 001" (451 - i, padded to three digits), each one serving costing i; with the four fixture
    // recipes the list holds 454.
    exec("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 450) "
         "INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
         "SELECT 200000 + i, printf('Dish %03d', 451 - i), 1 + i % 6, 2, 1, i FROM n");
    frmMenu* w = newMenu();
    w->resize(800, 600);
    QTreeView* lv = results(w);
    EXPECT_EQ(child<QLabel>(w, "Label1_8")->text(), "Recipes:454");
    ASSERT_EQ(listCount(lv), 454);
    // The first row is current and selected.
    EXPECT_EQ(selectedListRows(lv), QList<int>{0});
    EXPECT_EQ(lv->currentIndex().row(), 0);
    EXPECT_EQ(listText(lv, 0), "Beef Stew");
    // Ascending by title: "Beef Stew" sorts before "Dish 001".
    EXPECT_EQ(listText(lv, 1), "Dish 001");

    // Descending by name: the selected row goes to the bottom and stays selected.
    lv->header()->sectionClicked(0);
    EXPECT_EQ(selectedTexts(lv), QStringList{"Beef Stew"});
    // Row 453 is the last of 454, where the selected row moves once the order is reversed.
    EXPECT_EQ(lv->currentIndex().row(), 453);
    EXPECT_EQ(listText(lv, 0), "Roast Chicken");

    // The cost per serving sorts by its value.
    lv->header()->sectionClicked(2);
    // Sorting by text would put "$10.00" before "$2.00"; by value, Glazed Carrots at $0.75 comes
    // first, then Dish 001 at $1.00.
    EXPECT_EQ(rowTexts(lv, 2).mid(0, 4), (QStringList{"$0.75", "$1.00", "$2.00", "$2.00"}));   // Glazed Carrots first

    // The list's own Select All takes every row of the result.
    lv->setFocus();
    // Ctrl+A on the list selects all 454 rows, not only those on screen.
    QTest::keyClick(lv, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(selectedListRows(lv).size(), 454);
}

TEST_F(FinderTest, AnExclusionSavedWhileThePlannerIsOpenIsCheckedAtTheNextAdd)
{
    addIngredient(1, "Peanuts");
    // Puts peanuts (ingredient 1) into Roast Chicken, which is only checked after the exclusion is
    // saved below.
    addIngredientLine(100001, 1, 1);
    frmMenu* w = newMenu();
    addFromResults(w, {"Beef Stew"});   // the customer's exclusions read once: none
    EXPECT_TRUE(ui->messages.isEmpty());

    // The customer editor excludes peanuts and saves; the planner stays open.
    openCustomerDetail(QStringLiteral("edit"), static_cast<qint32>(ann), nullptr);
    QWidget* editor = windowDirectory().fCustDetail;
    ASSERT_NE(editor, nullptr);
    // The modal ingredient picker is answered by a handler that selects Peanuts and confirms.
    ui->modalHandlers["frmIngrList"] = [](QWidget* picker) {
        selectRow(picker->findChild<QTreeView*>("lvResults"), "Peanuts");
        click(picker, "cmdSelect");
    };
    click(editor, "cmdAddIngredient");
    click(editor, "cmdOK");
    ASSERT_EQ(scalar("SELECT count(*) FROM ExcludeIngredients WHERE CustomerID=?", {ann}).toInt(), 1);

    // The exclusion question is answered No, so Roast Chicken must stay off the menu.
    ui->msgAnswers = {vbNo};
    addFromResults(w, {"Roast Chicken"});
    // One question means the planner read the exclusion saved while it was open.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Add Recipe to Menu");
    EXPECT_FALSE(rowWithText(lines(w), "Roast Chicken"));
}

TEST_F(FinderTest, FavoritesAndTheRecipeEditorsRefresh)
{
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100003)", {ann});
    frmMenu* w = newMenu();
    click(w, "cmdFavorites");
    EXPECT_EQ(listed(w), QStringList{"Beef Stew"});
    // A recipe saved elsewhere: the same search again, from the file.
    exec("UPDATE Recipes SET Title='Beef Stew Deluxe' WHERE RecipeID=100003");
    child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(0);
    ASSERT_FALSE(w->lvRecipes()->isHidden());
    // Empty arguments rerun the last search: the favourites, now showing the new title, not every
    // recipe.
    w->performRecipeSearch(QString(), QString());
    EXPECT_EQ(listed(w), QStringList{"Beef Stew Deluxe"});
    // The rerun moves to the results tab and selects its first row.
    EXPECT_EQ(child<QTabWidget>(w, "sstPlanning")->currentIndex(), 1);
    EXPECT_EQ(selectedListRows(results(w)), QList<int>{0});
}

TEST_F(FinderTest, AnExistingMenusLinesAreCopiedIntoTheirGroups)
{
    const qint64 source = addMenu(ann, QDate::currentDate().addDays(-7));
    addMenuLine(source, 100003, 1, 1, 6, 20);
    // Glazed Carrots appears below as the indented row "   - Glazed Carrots" under Beef Stew.
    addMenuLine(source, 100002, 1, 2, 12, 9);
    frmMenu* w = newMenu();
    addFromResults(w, {"Roast Chicken"});
    ui->modalHandlers["frmMenuList"] = [source](QWidget* picker) {
        auto* lv = picker->findChild<QTreeView*>("lvResults");
        child<QComboBox>(picker, "comboServiceDate")->setCurrentIndex(1);
        click(picker, "cmdSearch");
        // Column 2 of the menu picker shows the menu id padded to four digits, e.g. 7 as "0007".
        selectRow(lv, QStringLiteral("%1").arg(source, 4, 10, QLatin1Char('0')), 2);
        click(picker, "cmdSelect");
    };
    click(w, "cmdExisting");
    auto* other = child<QTreeWidget>(w, "ListView2");
    // Copied lines are shown in ListView2, which takes the place of the results list.
    EXPECT_TRUE(other->isVisible());
    EXPECT_FALSE(results(w)->isVisible());
    EXPECT_EQ(rowTexts(other), (QStringList{"FRESH SERVE", "REFRIGERATOR", "FREEZER", "Beef Stew", "   - Glazed Carrots"}));
    // Every recipe row is selected and no header; costs from the recipes as they are now.
    QStringList selected;
    for (int i = 0; i < other->topLevelItemCount(); ++i)
        if (other->topLevelItem(i)->isSelected())
            selected << other->topLevelItem(i)->text(0);
    EXPECT_EQ(selected, (QStringList{"Beef Stew", "   - Glazed Carrots"}));
    EXPECT_EQ(rowWithText(other, "   - Glazed Carrots")->text(3), "$9.00");
    // Add moves the selected copied rows into the menu under their headers; Roast Chicken stays
    // under FRESH SERVE.
    click(w, "cmdAddRecipe");
    EXPECT_EQ(rowTexts(lines(w)), (QStringList{"FRESH SERVE", "Roast Chicken", "REFRIGERATOR", "FREEZER", "Beef Stew",
                                               "   - Glazed Carrots"}));
    // The recipe view shows the first selected row of the visible list.
    child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(2);
    EXPECT_TRUE(child<QTextEdit>(w, "rtxtViewRecipe")->toPlainText().startsWith("Beef Stew"));
}

TEST_F(FinderTest, NutritionalParametersWarnWithRoundedValues)
{
    struct Case {
        const char* name;
        const char* comparison;
        double amount;
        double value;
        double neutral;   // Beef Stew's value, which never fires
        const char* column;
        bool fires;
        const char* line;
    };
    // Values are rounded before comparing: 20.4 becomes 20, not under 20; 500.5 becomes 500, not
    // over 500; a limit of 12.5 is shown as typed.
    const Case cases[] = {
        {"gram(s) of Fat", "<", 20, 12.4, 30, "TotalFat", true, "Less than 20 gram(s) of Fat  (Recipe has 12)"},
        {"gram(s) of Fat", "<", 20, 20.4, 30, "TotalFat", false, ""},
        {"Calories", ">", 500, 500.6, 100, "Calories", true, "Greater than 500 Calories  (Recipe has 501)"},
        {"Calories", ">", 500, 500.5, 100, "Calories", false, ""},   // halves go to even
        {"grams(s) of Protein", ">", 12.5, 13, 0, "Protein", true, "Greater than 12.5 grams(s) of Protein  (Recipe has 13)"},
    };
    int param = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // Removes the previous case's parameter so only this case's applies.
        exec("DELETE FROM NutritionalParametersToCustomers");
        param = scalar("SELECT NutritionalParametersID FROM NutritionalParameters WHERE Name=?", {c.name}).toInt();
        exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
             "VALUES (?,?,?,?)", {ann, param, c.comparison, c.amount});
        // Roast Chicken takes the tested value and Beef Stew the neutral one, which never raises a
        // warning.
        exec(QStringLiteral("UPDATE Recipes SET %1=? WHERE RecipeID=100001").arg(c.column), {c.value});
        exec(QStringLiteral("UPDATE Recipes SET %1=? WHERE RecipeID=100003").arg(c.column), {c.neutral});
        // Closes the recordset named CustNutr, as the parameters were just rewritten, before the
        // planner opens.
        VederID().rs("CustNutr").close();
        frmMenu* w = newMenu();
        QStringList shown;
        bool asked = false;
        // Captures by reference so the test can see whether the dialog appeared and what rows it
        // listed.
        ui->modalHandlers["frmNutritionWarn"] = [&](QWidget* dlg) {
            asked = true;
            shown = rowTexts(child<QTreeWidget>(dlg, "lvResults"));
            // Enter keeps the recipe off.
            EXPECT_TRUE(child<QPushButton>(dlg, "cmdDontAdd")->isDefault());
            EXPECT_TRUE(child<QLabel>(dlg, "lblRecipe")->text().startsWith(
                "Roast Chicken does not meet one or more customer nutritional parameters."));
            click(dlg, "cmdDontAdd");
        };
        // Both recipes are added in one step; only Roast Chicken can raise the warning.
        addFromResults(w, {"Roast Chicken", "Beef Stew"});
        EXPECT_EQ(asked, c.fires);
        if (c.fires)
            EXPECT_EQ(shown, QStringList{QString::fromUtf8(c.line)});
        // A refused recipe is skipped; the next one is still added.
        EXPECT_EQ(rowWithText(lines(w), "Roast Chicken") != nullptr, !c.fires);
        EXPECT_TRUE(rowWithText(lines(w), "Beef Stew"));
        w->setChanged(false);
        w->close();
    }
}

TEST_F(FinderTest, ParameterWarningShowsTheLimitInTheUsersSigns)
{
    const int param = scalar("SELECT NutritionalParametersID FROM NutritionalParameters WHERE Name='Calories'").toInt();
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?,?,'<',65.5)", {ann, param});
    exec("UPDATE Recipes SET Calories=12 WHERE RecipeID=100001");
    // Keeps the current default locale so it can be restored after the add.
    const QLocale before;
    // German writes decimals with a comma, so the limit 65.5 should show as "65,5".
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmMenu* w = newMenu();
    QStringList shown;
    ui->modalHandlers["frmNutritionWarn"] = [&](QWidget* dlg) {
        shown = rowTexts(child<QTreeWidget>(dlg, "lvResults"));
        click(dlg, "cmdDontAdd");
    };
    addFromResults(w, {"Roast Chicken"});
    // Restored right after the add, so the rest of the run uses the usual locale.
    QLocale::setDefault(before);
    EXPECT_EQ(shown, QStringList{"Less than 65,5 Calories  (Recipe has 12)"});
    w->setChanged(false);
    w->close();
}

TEST_F(FinderTest, ExcludedIngredientsAskBeforeAdding)
{
    addIngredient(1, "Peanuts");
    addIngredient(2, "Salt");
    // Roast Chicken holds peanuts twice, once noted "crushed", and salt; only peanuts are excluded
    // below.
    addIngredientLine(100001, 1, 1, "crushed");
    addIngredientLine(100001, 1, 2);
    addIngredientLine(100001, 2, 1);
    // Ingredient 0 with Roast Chicken's id as the last argument makes it a sub-recipe of Beef
    // Stew.
    addIngredientLine(100003, 0, 1, QString(), 100001);   // only through a sub-recipe
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 1)", {ann});
    frmMenu* w = newMenu();
    // Answers are used in the order the questions come, Beef Stew first, so Beef Stew is added and
    // Roast Chicken refused.
    ui->msgAnswers = {vbYes, vbNo};   // in list order: Beef Stew, then Roast Chicken
    addFromResults(w, {"Roast Chicken", "Beef Stew"});
    ASSERT_EQ(ui->messages.size(), 2);
    // Through the sub-recipe: one line for the ingredient on that path.
    EXPECT_EQ(ui->messages[0].prompt, "Beef Stew\rcontains the following Customer Exclude Ingredient(s)\r"
                                      "\rPeanuts (crushed) in Roast Chicken\r\rDo you wish to add this recipe anyway?");
    EXPECT_EQ(ui->messages[1].title, "Add Recipe to Menu");
    // Asked directly, each peanut line is listed, with its note in parentheses when it has one;
    // salt is not.
    EXPECT_EQ(ui->messages[1].prompt, "Roast Chicken\rcontains the following Customer Exclude Ingredient(s)\r"
                                      "\rPeanuts (crushed)\rPeanuts\r\rDo you wish to add this recipe anyway?");
    EXPECT_FALSE(rowWithText(lines(w), "Roast Chicken"));
    EXPECT_TRUE(rowWithText(lines(w), "Beef Stew"));
    // Enter as the question appears answers No: the recipe stays off.
    ui->msgAnswers = {ScriptedBackend::kEnter};
    addFromResults(w, {"Roast Chicken"});
    // The question's default answer is No, which is what Enter chose.
    EXPECT_EQ(ui->messages.last().defaultAnswer(), vbNo);
    EXPECT_FALSE(rowWithText(lines(w), "Roast Chicken"));
    ui->msgAnswers = {vbYes};
    addFromResults(w, {"Roast Chicken"});
    EXPECT_TRUE(rowWithText(lines(w), "Roast Chicken"));
}

// An excluded ingredient is asked about however deep it stands in the
// recipe's sub-recipes, with the path of sub-recipe titles that leads to it;
// a sub-recipe chain that leads back on itself ends without a hang.
TEST_F(FinderTest, ExcludedIngredientsInSubRecipesAreAskedAtEveryDepth)
{
    // The ingredient name itself holds a comma, which must reach the prompt unchanged.
    addIngredient(1, "pistachio, shelled");
    addIngredient(2, "Salt");
    addRecipe({100005, "Pistachio Dukkah", 1, 2, 5, 8});
    addRecipe({100006, "Spice Blend", 6, 2, 5, 4});
    addRecipe({100007, "Loop A", 6, 2, 5, 4});
    addRecipe({100008, "Loop B", 6, 2, 5, 4});
    // Pistachio Dukkah holds toasted pistachio and salt; Spice Blend holds Dukkah; Loop A and Loop
    // B hold each other, and Loop B also holds ground pistachio.
    addIngredientLine(100005, 1, 1, "toasted");
    addIngredientLine(100005, 2, 1);
    addIngredientLine(100006, 0, 2, QString(), 100005);
    addIngredientLine(100001, 0, 0.75, QString(), 100005);   // one level
    addIngredientLine(100003, 0, 1, QString(), 100006);      // two levels ...
    addIngredientLine(100003, 1, 2);                          // ... and its own line
    addIngredientLine(100002, 0, 1, QString(), 100005);      // the same sub-recipe twice
    addIngredientLine(100002, 0, 2, QString(), 100005);
    addIngredientLine(100004, 0, 1, QString(), 100007);      // a cycle: A > B > A
    addIngredientLine(100007, 0, 1, QString(), 100008);
    addIngredientLine(100008, 0, 1, QString(), 100007);
    addIngredientLine(100008, 1, 1, "ground");
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 1)", {ann});
    frmMenu* w = newMenu();

    struct Case {
        const char* recipe;
        const char* hits;
        int answer;
    };
    // Beef Stew shows the two-level path "Spice Blend > Pistachio Dukkah" and then its own line
    // with no path; Glazed Carrots holds Dukkah twice but gets one line; Green Salad reaches Loop
    // B through Loop A and the loop back ends there.
    const Case cases[] = {
        {"Roast Chicken", "pistachio, shelled (toasted) in Pistachio Dukkah", vbNo},
        {"Beef Stew", "pistachio, shelled (toasted) in Spice Blend > Pistachio Dukkah\rpistachio, shelled", vbYes},
        {"Glazed Carrots", "pistachio, shelled (toasted) in Pistachio Dukkah", vbNo},
        {"Green Salad", "pistachio, shelled (ground) in Loop A > Loop B", vbNo},
        {"Pistachio Dukkah", "pistachio, shelled (toasted)", vbYes},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.recipe);
        ui->messages.clear();
        ui->msgAnswers = {c.answer};
        addFromResults(w, {c.recipe});
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Add Recipe to Menu");
        EXPECT_EQ(ui->messages[0].prompt, QString(c.recipe) + "\rcontains the following Customer Exclude Ingredient(s)\r"
                                              "\r" + QString::fromUtf8(c.hits)
                                              + "\r\rDo you wish to add this recipe anyway?");
        // A recipe is added only when the answer was Yes.
        EXPECT_EQ(rowWithText(lines(w), c.recipe) != nullptr, c.answer == vbYes);
    }
    // Another exclusion, found through the sub-recipe of a sub-recipe.
    ui->messages.clear();
    exec("DELETE FROM ExcludeIngredients");
    // Salt stands only in Pistachio Dukkah, which Spice Blend holds; the path named starts below
    // the recipe being added.
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 2)", {ann});
    ui->msgAnswers = {vbYes};
    addFromResults(w, {"Spice Blend"});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("\rSalt in Pistachio Dukkah\r\r"));
    w->setChanged(false);
    w->close();
}

TEST_F(FinderTest, RecipeViewShowsDetailsAndNutrition)
{
    // Braces in the description must show as typed, and SatFat with four decimals.
    exec("UPDATE Recipes SET Description='Slow {cooked}', Directions='Bake.', ReheatingInstr='Warm', "
         "SatFat=3.3333 WHERE RecipeID=100001");
    addIngredient(1, "Onion");
    addIngredientLine(100001, 1, 1, "diced");
    frmMenu* w = newMenu();
    // Clears the selection so the row chosen below is the only one the view can show.
    results(w)->clearSelection();
    child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(1);
    selectRow(results(w), "Roast Chicken");
    click(w, "cmdViewRecipe");
    const QString details = child<QTextEdit>(w, "rtxtViewRecipe")->toPlainText();
    // The title stands on a line of its own, above the description.
    EXPECT_TRUE(details.startsWith("Roast Chicken \nSlow {cooked}")) << details.toStdString();
    for (const char* part : {"Slow {cooked}", "Servings: 4", "Directions:", "Bake.", "Reheating Instructions:", "Warm"})
        EXPECT_TRUE(details.contains(part)) << part;
    // No serving suggestions were stored, so that heading must not appear.
    EXPECT_FALSE(details.contains("Serving Suggestions:"));
    auto* strip = w->findChild<QTabBar*>("tsViewWhat");
    // Tab 1 of the view strip switches the same text box to the nutrition facts.
    strip->setCurrentIndex(1);
    const QString nutrition = child<QTextEdit>(w, "rtxtViewRecipe")->toPlainText();
    EXPECT_TRUE(nutrition.startsWith("Roast Chicken\nNutrional Facts")) << nutrition.toStdString();
    // Saturated fat shows all four decimals stored, not a rounded value.
    EXPECT_TRUE(nutrition.contains("Saturated Fat(g) \t\t3.3333"));

    // Nothing to show.
    child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(0);
    child<QLineEdit>(w, "txtTitle")->setText("nothing like this");
    // A title that matches nothing leaves the results empty, and the recipe view says there is
    // nothing to show.
    click(w, "cmdSearch");
    child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(2);
    EXPECT_EQ(child<QTextEdit>(w, "rtxtViewRecipe")->toPlainText(), "No Results To View.");
}

TEST_F(FinderTest, RecipeViewShowsARecipeAsSavedSinceAndOneAddedSince)
{
    frmMenu* w = newMenu();
    // Selects one title on the results tab and views it, returning the text the view shows.
    auto view = [&](const QString& title) {
        child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(1);
        results(w)->clearSelection();
        selectRow(results(w), title);
        click(w, "cmdViewRecipe");
        return child<QTextEdit>(w, "rtxtViewRecipe")->toPlainText();
    };
    EXPECT_TRUE(view("Roast Chicken").startsWith("Roast Chicken"));

    // Saved in the recipe editor while the planner stays open.
    openRecipeDetail("edit", 100001, nullptr);
    auto* editor = qobject_cast<frmRecipe*>(windowDirectory().fReci.data());
    ASSERT_NE(editor, nullptr);
    child<QPlainTextEdit>(editor, "txtDirections")->setPlainText("Roast for one hour.");
    click(editor, "cmdOK");
    ASSERT_EQ(scalar("SELECT Directions FROM Recipes WHERE RecipeID=100001").toString(), "Roast for one hour.");
    // The view reads the recipe again and shows the directions just saved, not those from when the
    // planner opened.
    EXPECT_TRUE(view("Roast Chicken").contains("Roast for one hour.")) << view("Roast Chicken").toStdString();

    // Added since the planner opened, with a line.
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Directions) "
         "VALUES (100009, 'Lamb Tagine', 1, 1, 4, 12, 'Simmer slowly.')");
    addIngredient(7, "Apricot");
    addIngredientLine(100009, 7, 1, "halved");
    child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(0);
    // Reruns the search so the new recipe is listed and can be viewed.
    w->performRecipeSearch(QString(), QString());
    const QString lamb = view("Lamb Tagine");
    // The ingredient is shown with its note after a comma, as "Apricot, halved".
    for (const char* part : {"Lamb Tagine", "Apricot, halved", "Simmer slowly."})
        EXPECT_TRUE(lamb.contains(part)) << part << " not in " << lamb.toStdString();
}

} // namespace
