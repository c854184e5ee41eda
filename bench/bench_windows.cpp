// Every action a user takes on one record or one screenful, and the work
// that grows with the selection or the whole file, through the real windows
// (offscreen) on a large data file. Each action runs in a fresh process on
// the same file (in the file cache): "first" is its first use there, "after"
// the median of the next five (goal-two actions, and those taking seconds:
// of the next two). Beside
// each, the bare SQLite work for the same rows. A last process opens every
// window and report of the tour five times and reports its resident memory.
// The memory column is each action's process growth over its six runs.
//
//   build/bench/bench_windows [recipes] [--data=FILE] [--only=recipe,ingredient,...] [--match=TEXT]
//   (default 20,000 recipes; --only picks groups: startup, recipe, ingredient,
//   customer, menu, planner, whole, memory; --data keeps the generated file
//   there and copies it on later runs; --match runs the actions whose name
//   holds TEXT)

#include "largedatafile.h"
#include "windowdriver.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/backend.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QThread>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Ids the actions work on, found by the parent and handed to each process.
struct Subjects {
    qint64 recipe = 0;        // a recipe with sub-recipe lines and many lines
    qint64 customer = 0;      // the customer with the most menus
    qint64 menu = 0;          // the benchmark's planner menu of 20 lines
    // Each child fills these from its own read-only look-up; toArgs does not pass them.
    QString recipeTitle, customerLastName;
    QString folder;           // the program folder

    // Only the three ids and the folder go on the command line. The child splits the ids on
    // commas, and a missing one becomes 0.
    QStringList toArgs() const
    {
        return {QStringLiteral("--subjects=%1,%2,%3").arg(recipe).arg(customer).arg(menu),
                QStringLiteral("--folder=") + folder};
    }
};

// The parent fills it before building the actions, and each child refills it from its arguments
// before building its own.
Subjects g_s;
// Set only in a child. The parent never shows windows and leaves it null.
ScriptedBackend* g_ui = nullptr;
frmMain* g_main = nullptr;
// timed() resets it to -1 before each op. A preview handler sets it, so the action's figure is the
// preview alone, not the whole Print click.
double g_inner = -1;          // a time taken inside a modal handler, when set
// Per process, so each child starts at 0; names that must differ between processes add the process
// id.
int g_counter = 0;            // makes names unique across runs

using Step = std::function<void()>;

// group is matched by --only and label by --match. Only op is timed; setup and teardown run around
// it on each repetition. goal 1 counts toward the over-100 ms tally, and goal 2 marks work that
// grows with the file and gets fewer repetitions.
struct Action {
    std::string group;
    std::string label;
    Step setup, op, teardown;
    // The bare SQLite statement for the same rows (`?` bound to the values).
    std::string bareSql;
    // Bound in order to the statement's ? marks as 64-bit integers.
    std::vector<qint64> bareArgs;
    int goal = 1;
};

// --- the actions --------------------------------------------------------------

QAbstractItemView* listOf(const char* window, const char* list = "lvResults")
{
    // Result lists are looked up under the name lvResults unless another is given.
    return child<QAbstractItemView>(openWindow(window), list);
}

// Every group other than recipe, ingredient and customer opens the menu list, so "menu" takes the
// last branch.
void openList(const char* group)
{
    const std::string g = group;
    if (g == "recipe")
        g_main->mnuViewRecipes_Click();
    else if (g == "ingredient")
        g_main->mnuViewIngredients_Click();
    else if (g == "customer")
        g_main->mnuViewCustomers_Click();
    else
        g_main->mnuViewMenus_Click();
    // Lets the window finish its loading before the caller goes on, so that work is not counted in
    // the next step's time.
    settle();
}

// The report chooser picks the report and previews it (timed from the
// Preview click to the first page painted); the preview then closes.
void previewNext(const QString& report)
{
    // The report name is captured by value because the handler runs later, when Print opens the
    // chooser during the timed op.
    g_ui->modalHandlers.insert(QStringLiteral("frmReports"), [report](QWidget* chooser) {
        auto* reports = child<QListWidget>(chooser, "List1");
        const auto found = reports->findItems(report, Qt::MatchExactly);
        // Reports through missing() when the chooser does not list the name.
        if (found.isEmpty())
            missing(qPrintable(report));
        reports->setCurrentItem(found.first());
        // Only the Preview click is timed; the figure goes to g_inner in milliseconds.
        QElapsedTimer t;
        t.start();
        click(chooser, "btnPreview");
        g_inner = double(t.nsecsElapsed()) / 1e6;
        // Closing the chooser ends its modal window, so the Print click returns.
        click(chooser, "cmdClose");
    });
}

void installHandlers()
{
    // On a missing widget or item, dumps every message shown so far, with prompts cut to 200
    // characters.
    onMissing = [] {
        for (const ShownMessage& m : g_ui->messages)
            std::fprintf(stderr, "  message %s: %s\n", qPrintable(m.title), qPrintable(m.prompt.left(200)));
    };
    // Report previews and any other modal window: painted, then closed.
    g_ui->modalHandlers.insert(QStringLiteral("*"), [](QWidget* w) { w->grab(); });
    // Fills in "chicken" and confirms, so the advanced-search actions find what their bare SQL
    // selects.
    g_ui->modalHandlers.insert(QStringLiteral("frmAdvSearchRecipe"), [](QWidget* w) {
        child<QLineEdit>(w, "txtIngredient")->setText(QStringLiteral("chicken"));
        click(w, "cmdOK");
    });
    // Imports of recipes exported from this same file meet their duplicates; this handler answers
    // Import.
    g_ui->modalHandlers.insert(QStringLiteral("frmImportDuplicates"),
                               [](QWidget* w) { click(w, "cmdImport"); });
}

// Only prints; the action's result and the exit code stay as they are.
void check(bool ok, const std::string& what)
{
    if (!ok)
        std::fprintf(stderr, "CHECK FAILED: %s\n", what.c_str());
}

// The process id is part of the name, so a file written by one child is not found under the same
// name by another.
QString tempFile(const QString& name)
{
    return QDir(QDir::tempPath()).filePath(QStringLiteral("zlbench-%1-%2").arg(QCoreApplication::applicationPid()).arg(name));
}

// Adds the actions every list shares: open, search, sort, four keys, Select All, open the editor,
// and four editor moves. That gives 14 actions for recipes, which also sort by a third column, and
// 13 for the others.
void addListActions(std::vector<Action>& out, const char* group, const char* window, const char* searchBox,
                    const char* searchText, const char* editor, const std::string& firstScreen,
                    const std::string& searchScreen, const std::string& wholeResult, const std::string& editorRow)
{
    const std::string g = group;
    // The string literals captured here outlive the actions, so the raw pointers stay valid.
    auto open = [group] { openList(group); };
    // The editor is closed before its list.
    auto close = [window, editor] { closeWindows({editor, window}); };
    // Setup is empty, so opening the list is timed. The bare SQL reads the first screen of 40
    // rows.
    out.push_back({g, "open the " + g + " list", [] {}, [group, window] {
                       openList(group);
                       paint(openWindow(window));
                   }, close, firstScreen});
    // The text is typed in setup, so only the Search click and the repaint are timed.
    out.push_back({g, "search in the " + g + " list (\"" + searchText + "\")", [=] {
                       open();
                       child<QLineEdit>(openWindow(window), searchBox)->setText(QLatin1String(searchText));
                   }, [window] {
                       click(openWindow(window), "cmdSearch");
                       paint(openWindow(window));
                   }, close, searchScreen});
    // Column 0 is sorted for every list and column 2 only for recipes; labels count from 1, so the
    // latter reads "column 3".
    for (int column : {0, 2}) {
        if (g != "recipe" && column != 0)
            continue;
        out.push_back({g, "sort the " + g + " list by column " + std::to_string(column + 1), open,
                       [window, column] {
                           clickHeader(listOf(window), column);
                           paint(openWindow(window));
                       }, close, wholeResult});
    }
    struct Key {
        const char* name;
        Qt::Key key;
        Qt::KeyboardModifiers mods;
    };
    // Row 0 is clicked in setup, so each key acts on a list with a current row.
    for (const Key& k : {Key{"End", Qt::Key_End, Qt::NoModifier}, Key{"Ctrl+End", Qt::Key_End, Qt::ControlModifier},
                         Key{"Shift+End", Qt::Key_End, Qt::ShiftModifier},
                         Key{"Page Down", Qt::Key_PageDown, Qt::NoModifier}})
        out.push_back({g, std::string(k.name) + " in the " + g + " list", [=] {
                           open();
                           clickRow(listOf(window), 0);
                       }, [window, k] {
                           key(listOf(window), k.key, k.mods);
                           paint(openWindow(window));
                       }, close, wholeResult});
    out.push_back({g, "Select All in the " + g + " list", open, [window] {
                       trigger(openWindow(window), "mnuSelectAll");
                       paint(openWindow(window));
                   }, close, wholeResult});
    // The {1} is bareArgs: the editor's bare row is id 1.
    out.push_back({g, "open the " + g + " editor from the list", [=] {
                       open();
                       clickRow(listOf(window), 0);
                   }, [window, editor] {
                       click(openWindow(window), "cmdEdit");
                       paint(openWindow(editor));
                   }, close, editorRow, {1}});
    // nav + 3 drops the "cmd" prefix, giving labels such as "first First in the recipe editor
    // opened from the list".
    for (const char* nav : {"cmdFirst", "cmdPrev", "cmdNext", "cmdLast"})
        out.push_back({g, std::string("first ") + (nav + 3) + " in the " + g + " editor opened from the list", [=] {
                           // The editor is opened on row 3, so First and Prev have rows before it.
                           open();
                           clickRow(listOf(window), 3);
                           click(openWindow(window), "cmdEdit");
                           paint(openWindow(editor));
                       }, [editor, nav] {
                           click(openWindow(editor), nav);
                           paint(openWindow(editor));
                       }, close, wholeResult});
}

// The parent and each child build this list in the same order, and a child finds its action by
// index. The list may depend on g_s only through captured values, never in its order.
std::vector<Action> buildActions()
{
    std::vector<Action> out;
    // runChild times the start-up itself before it would call the steps, so they are empty.
    // "VACUUM" makes bareRun time a VACUUM INTO.
    out.push_back({"startup", "start-up to a painted main window (compaction included) vs VACUUM INTO", {}, {}, {},
                   "VACUUM"});

    // Recipes.
    const std::string recipesByTitle = "SELECT RecipeID, Title, CategoryID, Cost FROM Recipes ORDER BY Title";
    addListActions(out, "recipe", "frmReciList", "txtTitle", "Chicken", "frmRecipe",
                   "SELECT RecipeID, Title, CategoryID, StorageID, Cost FROM Recipes ORDER BY Title LIMIT 40",
                   "SELECT RecipeID, Title, CategoryID, Cost FROM Recipes WHERE Title LIKE '%Chicken%' ORDER BY Title",
                   recipesByTitle, "SELECT * FROM Recipes WHERE RecipeID = ?");
    auto recipeList = [] { openList("recipe"); };
    auto closeRecipes = [] { closeWindows({"frmRecipe", "frmReciList"}); };
    out.push_back({"recipe", "search the recipe list in title, description, source and directions (\"chicken\")",
                   [] {
                       openList("recipe");
                       QWidget* w = openWindow("frmReciList");
                       child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("chicken"));
                       for (const char* cb : {"cbDescription", "cbSource", "cbDirections"})
                           child<QCheckBox>(w, cb)->setChecked(true);
                   }, [] {
                       click(openWindow("frmReciList"), "cmdSearch");
                       paint(openWindow("frmReciList"));
                   }, closeRecipes,
                   "SELECT RecipeID, Title FROM Recipes WHERE Title LIKE '%chicken%' OR Description LIKE '%chicken%' "
                   "OR Source LIKE '%chicken%' OR Directions LIKE '%chicken%' ORDER BY Title"});
    // Setup runs a search first, so Reset has a narrowed list to widen again.
    out.push_back({"recipe", "Reset in the recipe list", [] {
                       openList("recipe");
                       QWidget* w = openWindow("frmReciList");
                       child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("Chicken"));
                       click(w, "cmdSearch");
                       settle();
                   }, [] {
                       click(openWindow("frmReciList"), "cmdReset");
                       paint(openWindow("frmReciList"));
                   }, closeRecipes, recipesByTitle});
    // The handler from installHandlers types "chicken" into the modal search window and confirms.
    out.push_back({"recipe", "advanced recipe search by ingredient (\"chicken\")", recipeList, [] {
                       click(openWindow("frmReciList"), "cmdAdvancedSearch");
                       paint(openWindow("frmReciList"));
                   }, closeRecipes,
                   "SELECT DISTINCT Recipes.RecipeID, Recipes.Title FROM Ingredients JOIN RecipeIngredients ON "
                   "RecipeIngredients.IngredientID = Ingredients.IngredientID JOIN Recipes ON Recipes.RecipeID = "
                   "RecipeIngredients.RecipeID WHERE Ingredients.Name LIKE '%chicken%' ORDER BY Recipes.Title"});
    // Setup moves the editor to the last recipe, so closing it makes the list go back to that row.
    out.push_back({"recipe", "close the recipe editor after Last (the list returns to its row)", [] {
                       openList("recipe");
                       clickRow(listOf("frmReciList"), 0);
                       click(openWindow("frmReciList"), "cmdEdit");
                       settle();
                       click(openWindow("frmRecipe"), "cmdLast");
                       settle();
                   }, [] {
                       click(openWindow("frmRecipe"), "cmdCancel");
                       paint(openWindow("frmReciList"));
                   }, closeRecipes, recipesByTitle});
    // Opens the recipe by id through the main window, not through a list.
    auto openRecipe = [] {
        g_main->RecipeDetail(QStringLiteral("edit"), qint32(g_s.recipe), nullptr);
        settle();
    };
    out.push_back({"recipe", "open a recipe with sub-recipes in its editor", [] {}, [openRecipe] {
                       openRecipe();
                       paint(openWindow("frmRecipe"));
                   }, closeRecipes, "SELECT * FROM RecipeIngredients WHERE RecipeID = ?", {g_s.recipe}});
    out.push_back({"recipe", "save a recipe (directions changed)", [openRecipe] {
                       openRecipe();
                       auto* d = child<QPlainTextEdit>(openWindow("frmRecipe"), "txtDirections");
                       d->setPlainText(d->toPlainText() + QStringLiteral(" Serve warm."));
                   }, [] {
                       click(openWindow("frmRecipe"), "cmdOK");
                       paint(openWindow("frmRecipe"));
                   }, closeRecipes, "SELECT * FROM RecipeIngredients WHERE RecipeID = ?", {g_s.recipe}});
    // Print opens the chooser, and the figure is the preview time that previewNext's handler
    // records.
    out.push_back({"recipe", "report preview: Recipe Detail of one recipe", [openRecipe] {
                       openRecipe();
                       previewNext(QStringLiteral("Recipe Detail"));
                   }, [] { click(openWindow("frmRecipe"), "cmdPrint"); }, closeRecipes,
                   "SELECT * FROM Recipes JOIN RecipeIngredients ON RecipeIngredients.RecipeID = Recipes.RecipeID "
                   "WHERE Recipes.RecipeID = ?", {g_s.recipe}});
    // Clicking row 0 and shift-clicking row 9 selects ten rows. The queued file answer names the
    // export's file.
    out.push_back({"recipe", "export of 10 recipes", [] {
                       openList("recipe");
                       clickRow(listOf("frmReciList"), 0);
                       clickRow(listOf("frmReciList"), 9, Qt::ShiftModifier);
                       g_ui->fileAnswers.push_back(tempFile(QStringLiteral("ten.zle")));
                   }, [] { trigger(openWindow("frmReciList"), "mnuExport"); }, [closeRecipes] {
                       // The teardown only reports a missing file. It then removes the file, so
                       // the next repetition writes it anew.
                       check(QFile::exists(tempFile(QStringLiteral("ten.zle"))), "the export wrote its file");
                       QFile::remove(tempFile(QStringLiteral("ten.zle")));
                       closeRecipes();
                   }, "SELECT * FROM Recipes JOIN RecipeIngredients ON RecipeIngredients.RecipeID = Recipes.RecipeID "
                      "WHERE Recipes.RecipeID IN (SELECT RecipeID FROM Recipes ORDER BY Title LIMIT 10)"});

    // Ingredients.
    addListActions(out, "ingredient", "frmIngrList", "txtName", "Lemon", "frmIngrDetail",
                   "SELECT IngredientID, Name FROM Ingredients ORDER BY Name LIMIT 40",
                   "SELECT IngredientID, Name FROM Ingredients WHERE Name LIKE '%Lemon%' ORDER BY Name",
                   "SELECT IngredientID, Name FROM Ingredients ORDER BY Name", "SELECT * FROM Ingredients WHERE IngredientID = ?");
    out.push_back({"ingredient", "search the ingredient list by recipe title (\"Chicken\")", [] {
                       openList("ingredient");
                       child<QLineEdit>(openWindow("frmIngrList"), "txtRecipe")->setText(QStringLiteral("Chicken"));
                   }, [] {
                       click(openWindow("frmIngrList"), "cmdSearch");
                       paint(openWindow("frmIngrList"));
                   }, [] { closeWindows({"frmIngrList"}); },
                   "SELECT DISTINCT Ingredients.IngredientID, Ingredients.Name FROM Recipes JOIN RecipeIngredients ON "
                   "RecipeIngredients.RecipeID = Recipes.RecipeID JOIN Ingredients ON Ingredients.IngredientID = "
                   "RecipeIngredients.IngredientID WHERE Recipes.Title LIKE '%Chicken%' ORDER BY Ingredients.Name"});
    // The bare SQL uses id 1 literally, as the editor-row queries do.
    out.push_back({"ingredient", "save an ingredient (plural name changed)", [] {
                       openList("ingredient");
                       clickRow(listOf("frmIngrList"), 0);
                       click(openWindow("frmIngrList"), "cmdEdit");
                       settle();
                       auto* plural = child<QLineEdit>(openWindow("frmIngrDetail"), "txtPluralName");
                       plural->setText(plural->text() + QStringLiteral("x"));
                   }, [] {
                       click(openWindow("frmIngrDetail"), "cmdOK");
                       // Paints through topLevel after OK, not through openWindow.
                       paint(topLevel("frmIngrDetail"));
                   }, [] { closeWindows({"frmIngrDetail", "frmIngrList"}); }, "SELECT * FROM Ingredients WHERE IngredientID = 1"});

    // Customers.
    addListActions(out, "customer", "frmCustList", "txtName", "Beef", "frmCustDetail",
                   "SELECT CustomerID, FirstName, LastName, HomePhone FROM Customers ORDER BY LastName LIMIT 40",
                   "SELECT CustomerID, FirstName, LastName, HomePhone FROM Customers WHERE LastName LIKE 'Beef%' "
                   "ORDER BY LastName",
                   "SELECT CustomerID, FirstName, LastName, HomePhone FROM Customers ORDER BY LastName",
                   "SELECT * FROM Customers WHERE CustomerID = ?");
    auto closeCustomers = [] { closeWindows({"frmCustDetail", "frmCustList"}); };
    auto openCustomer = [] {
        g_main->customerDetail(QStringLiteral("edit"), qint32(g_s.customer), nullptr);
        settle();
    };
    // Figures for the Menu History tab and report: one row per menu of the customer, newest first.
    const std::string menuHistory =
        "SELECT Menus.MenuID, Menus.Date, SUM(RecipesToMenus.Cost), Menus.Total FROM Menus JOIN RecipesToMenus ON "
        "RecipesToMenus.MenuID = Menus.MenuID WHERE Menus.CustomerID = ? GROUP BY Menus.MenuID ORDER BY Menus.Date DESC";
    const std::string recipeHistory =
        "SELECT Recipes.Title, COUNT(*), MAX(Menus.Date) FROM Menus JOIN RecipesToMenus ON RecipesToMenus.MenuID = "
        "Menus.MenuID JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID WHERE Menus.CustomerID = ? "
        "GROUP BY Recipes.Title ORDER BY Recipes.Title";
    out.push_back({"customer", "open the customer editor on the customer with the most menus", [] {}, [openCustomer] {
                       openCustomer();
                       paint(openWindow("frmCustDetail"));
                   }, closeCustomers, menuHistory, {g_s.customer}});
    // Index 0, Contact, is the tab the editor opens on, so only tabs 1..4 are switched to. Tab 4
    // uses the recipe-history query.
    for (int tab : {1, 2, 3, 4}) {
        static const char* const kTabs[] = {"Contact", "Preferences", "Parameters", "Menu History", "Recipe History"};
        out.push_back({"customer", std::string("customer editor: the ") + kTabs[tab] + " tab (the customer with the most menus)",
                       openCustomer, [tab] {
                           auto* tabs = child<QTabWidget>(openWindow("frmCustDetail"), "SSTab1");
                           tabs->setCurrentIndex(tab);
                           paint(openWindow("frmCustDetail"));
                       }, closeCustomers, tab == 4 ? recipeHistory : menuHistory, {g_s.customer}});
    }
    out.push_back({"customer", "save a customer (notes changed)", [openCustomer] {
                       openCustomer();
                       auto* notes = child<QPlainTextEdit>(openWindow("frmCustDetail"), "txtNotes");
                       notes->setPlainText(notes->toPlainText() + QStringLiteral(" Likes soup."));
                   }, [] {
                       click(openWindow("frmCustDetail"), "cmdOK");
                       paint(openWindow("frmCustDetail"));
                   }, closeCustomers, "SELECT * FROM Customers WHERE CustomerID = ?", {g_s.customer}});
    for (const char* report : {"Customer Detail", "Menu History", "Recipe History"})
        out.push_back({"customer", std::string("report preview: ") + report + " of one customer (the most menus)",
                       [report] {
                           // Searching by the customer's last name brings them to row 0 before the
                           // preview is set up.
                           openList("customer");
                           QWidget* w = openWindow("frmCustList");
                           child<QLineEdit>(w, "txtName")->setText(g_s.customerLastName);
                           click(w, "cmdSearch");
                           settle();
                           clickRow(listOf("frmCustList"), 0);
                           previewNext(QLatin1String(report));
                       }, [] { click(openWindow("frmCustList"), "cmdPrint"); }, closeCustomers,
                       std::string(report) == "Recipe History" ? recipeHistory : menuHistory, {g_s.customer}});

    // Menus.
    addListActions(out, "menu", "frmMenuList", "txtLastName", "Beef", "frmMenu",
                   "SELECT Menus.MenuID, Menus.Date, Customers.LastName FROM Menus JOIN Customers ON "
                   "Customers.CustomerID = Menus.CustomerID ORDER BY Menus.Date DESC LIMIT 40",
                   "SELECT Menus.MenuID, Menus.Date, Customers.LastName FROM Customers JOIN Menus ON "
                   "Customers.CustomerID = Menus.CustomerID WHERE Customers.LastName LIKE 'Beef%' ORDER BY Menus.Date DESC",
                   "SELECT Menus.MenuID, Menus.Date, Customers.FirstName, Customers.LastName FROM Menus JOIN Customers ON "
                   "Customers.CustomerID = Menus.CustomerID ORDER BY Menus.Date DESC",
                   "SELECT * FROM Menus WHERE MenuID = ?");
    out.push_back({"menu", "Reset in the menu list (every menu)", [] { openList("menu"); }, [] {
                       click(openWindow("frmMenuList"), "cmdReset");
                       paint(openWindow("frmMenuList"));
                   }, [] { closeWindows({"frmMenu", "frmMenuList"}); },
                   "SELECT Menus.MenuID, Menus.Date, Customers.FirstName, Customers.LastName FROM Menus JOIN Customers ON "
                   "Customers.CustomerID = Menus.CustomerID ORDER BY Menus.Date DESC"});

    // The planner on the menu of 20 lines.
    auto openPlanner = [] {
        g_main->MenuDetail(QStringLiteral("edit"), qint32(g_s.menu), nullptr);
        settle();
    };
    auto closePlanner = [] { closeWindows({"frmRecipe", "frmMenu"}); };
    const std::string menuLines = "SELECT RecipesToMenus.*, Recipes.Title, Recipes.Servings, Recipes.Cost FROM "
                                  "RecipesToMenus JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID "
                                  "WHERE MenuID = ?";
    out.push_back({"planner", "open the menu planner on a menu of 20 lines", [] {}, [openPlanner] {
                       openPlanner();
                       paint(openWindow("frmMenu"));
                   }, closePlanner, menuLines, {g_s.menu}});
    // Index 0 comes last. Its setup first moves to tab 3, so switching to 0 is a real change.
    for (int tab : {1, 2, 3, 0}) {
        static const char* const kTabs[] = {"Overview", "Planning", "Billing", "Shopping List"};
        out.push_back({"planner", std::string("planner: the ") + kTabs[tab] + " tab",
                       [openPlanner, tab] {
                           openPlanner();
                           if (tab == 0)   // back to the first tab from another
                               child<QTabWidget>(openWindow("frmMenu"), "sstMain")->setCurrentIndex(3);
                           settle();
                       }, [tab] {
                           child<QTabWidget>(openWindow("frmMenu"), "sstMain")->setCurrentIndex(tab);
                           paint(openWindow("frmMenu"));
                       }, closePlanner, tab == 2 ? "SELECT * FROM MenuBilling WHERE MenuID = ?" :
                                        tab == 3 ? "SELECT * FROM MenuShoppingItems WHERE MenuID = ?" : menuLines,
                       {g_s.menu}});
    }
    // Opens the planner on its Planning tab, where the finder's controls live.
    auto planning = [openPlanner] {
        openPlanner();
        child<QTabWidget>(openWindow("frmMenu"), "sstMain")->setCurrentIndex(1);
        settle();
    };
    out.push_back({"planner", "planner: the finder's Results tab (every recipe)", planning, [] {
                       child<QTabWidget>(openWindow("frmMenu"), "sstPlanning")->setCurrentIndex(1);
                       paint(openWindow("frmMenu"));
                   }, closePlanner, recipesByTitle});
    out.push_back({"planner", "planner: finder search (\"Chicken\")", [planning] {
                       planning();
                       child<QLineEdit>(openWindow("frmMenu"), "txtTitle")->setText(QStringLiteral("Chicken"));
                   }, [] {
                       click(openWindow("frmMenu"), "cmdSearch");
                       paint(openWindow("frmMenu"));
                   }, closePlanner,
                   "SELECT RecipeID, Title, Cost, Servings FROM Recipes WHERE Title LIKE '%Chicken%' ORDER BY Title"});
    out.push_back({"planner", "planner: finder Show All", planning, [] {
                       click(openWindow("frmMenu"), "cmdShowAll");
                       paint(openWindow("frmMenu"));
                   }, closePlanner, recipesByTitle});
    out.push_back({"planner", "planner: advanced search by ingredient (\"chicken\")", planning, [] {
                       click(openWindow("frmMenu"), "cmdAdvanced");
                       paint(openWindow("frmMenu"));
                   }, closePlanner,
                   "SELECT DISTINCT Recipes.RecipeID, Recipes.Title FROM Ingredients JOIN RecipeIngredients ON "
                   "RecipeIngredients.IngredientID = Ingredients.IngredientID JOIN Recipes ON Recipes.RecipeID = "
                   "RecipeIngredients.RecipeID WHERE Ingredients.Name LIKE '%chicken%' ORDER BY Recipes.Title"});
    // The finder narrowed to one title, its row selected.
    auto findTitle = [planning](const QString& title) {
        if (!topLevel("frmMenu"))
            planning();
        QWidget* w = openWindow("frmMenu");
        child<QTabWidget>(w, "sstPlanning")->setCurrentIndex(0);
        child<QLineEdit>(w, "txtTitle")->setText(title);
        click(w, "cmdSearch");
        settle();
        clickRow(child<QAbstractItemView>(w, "lvRecipes"), 0);
    };
    auto viewRecipe = [] {
        click(openWindow("frmMenu"), "cmdViewRecipe");
        paint(openWindow("frmMenu"));
    };
    // Reads back the viewed recipe's text for the checks below.
    auto viewed = [] { return child<QTextEdit>(openWindow("frmMenu"), "rtxtViewRecipe")->toPlainText(); };
    const std::string recipeView = "SELECT * FROM Recipes JOIN RecipeIngredients ON RecipeIngredients.RecipeID = "
                                   "Recipes.RecipeID WHERE Recipes.RecipeID = ?";
    out.push_back({"planner", "planner: View Recipe, first use", [findTitle] { findTitle(g_s.recipeTitle); },
                   viewRecipe, closePlanner, recipeView, {g_s.recipe}});
    // Setup views the recipe once, saves new directions ending in a counter-numbered sentence,
    // then finds the title again. The op checks that the view shows that sentence.
    out.push_back({"planner", "planner: View Recipe after a recipe save", [=] {
                       findTitle(g_s.recipeTitle);
                       viewRecipe();
                       g_main->RecipeDetail(QStringLiteral("edit"), qint32(g_s.recipe), nullptr);
                       settle();
                       auto* d = child<QPlainTextEdit>(openWindow("frmRecipe"), "txtDirections");
                       // The counter is incremented here and read in the op, so the sentence
                       // checked there is the one just saved.
                       d->setPlainText(d->toPlainText() + QStringLiteral(" Saved %1.").arg(++g_counter));
                       click(openWindow("frmRecipe"), "cmdOK");
                       closeWindows({"frmRecipe"});
                       findTitle(g_s.recipeTitle);
                   }, [=] {
                       viewRecipe();
                       check(viewed().contains(QStringLiteral(" Saved %1.").arg(g_counter)),
                             "View Recipe shows the saved directions");
                   }, closePlanner, recipeView, {g_s.recipe}});
    // The new title carries the process id and counter, so repeated runs add distinct recipes. The
    // two servings boxes get 4 before saving.
    out.push_back({"planner", "planner: View Recipe of a recipe added since", [=] {
                       findTitle(g_s.recipeTitle);
                       viewRecipe();
                       g_main->RecipeDetail(QStringLiteral("new"), 0, nullptr);
                       settle();
                       const QString title = QStringLiteral("Bench Added %1 %2").arg(QCoreApplication::applicationPid()).arg(++g_counter);
                       child<QLineEdit>(openWindow("frmRecipe"), "txtTitle")->setText(title);
                       for (const char* box : {"txtServings_0", "txtServings_1"})
                           child<QLineEdit>(openWindow("frmRecipe"), box)->setText(QStringLiteral("4"));
                       click(openWindow("frmRecipe"), "cmdOK");
                       closeWindows({"frmRecipe"});
                       findTitle(title);
                   }, [=] {
                       viewRecipe();
                       check(viewed().contains(QStringLiteral("Bench Added")), "View Recipe shows the added recipe");
                   }, closePlanner, recipeView, {g_s.recipe}});
    // The answers are used in the order asked: Yes to replacing a list, then No on closing.
    out.push_back({"planner", "generate the shopping list of that menu", [openPlanner] {
                       openPlanner();
                       // Replace a generated list when asked; leave the file unchanged on closing.
                       g_ui->msgAnswers = {vbYes, vbNo};
                   }, [] {
                       click(openWindow("frmMenu"), "cmdGenerateShoppingList");
                       paint(openWindow("frmMenu"));
                   }, [closePlanner] {
                       closePlanner();
                       // Clearing leaves no unused answers for the next repetition.
                       g_ui->msgAnswers.clear();
                   }, "SELECT l.MenuID, r.Title, ri.Amount, ri.TextAmount, u.UnitName, i.Name, i.Grouping, s.SectionOrder "
                      "FROM RecipesToMenus l JOIN RecipeIngredients ri ON ri.RecipeID = l.RecipeID JOIN Recipes r ON "
                      "r.RecipeID = l.RecipeID LEFT JOIN Ingredients i ON i.IngredientID = ri.IngredientID LEFT JOIN "
                      "Units u ON u.UnitID = ri.UnitID LEFT JOIN StoreSections s ON s.StoreSectionID = i.Grouping "
                      "WHERE l.MenuID = ? ORDER BY s.SectionOrder", {g_s.menu}});
    out.push_back({"planner", "save the menu (notes changed)", [openPlanner] {
                       openPlanner();
                       auto* notes = child<QPlainTextEdit>(openWindow("frmMenu"), "txtNotes");
                       notes->setPlainText(notes->toPlainText() + QStringLiteral(" Bring trays."));
                   }, [] {
                       click(openWindow("frmMenu"), "cmdOK");
                       paint(topLevel("frmMenu"));
                   }, closePlanner, menuLines, {g_s.menu}});
    for (const char* report : {"Menu Cost", "Menu Listing"})
        out.push_back({"planner", std::string("report preview: ") + report + " of one menu", [openPlanner, report] {
                           openPlanner();
                           previewNext(QLatin1String(report));
                       }, [] { click(openWindow("frmMenu"), "cmdPrint"); }, closePlanner,
                       "SELECT * FROM RecipesToMenus JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID JOIN "
                       "RecipeIngredients ON RecipeIngredients.RecipeID = Recipes.RecipeID WHERE MenuID = ?",
                       {g_s.menu}});

    // Work that grows with the selection or the whole file.
    out.push_back({"whole", "search every recipe's directions (\"simmer the sauce\")", [] {
                       openList("recipe");
                       QWidget* w = openWindow("frmReciList");
                       child<QLineEdit>(w, "txtTitle")->setText(QStringLiteral("simmer the sauce"));
                       child<QCheckBox>(w, "cbTitle")->setChecked(false);
                       child<QCheckBox>(w, "cbDirections")->setChecked(true);
                   }, [] {
                       click(openWindow("frmReciList"), "cmdSearch");
                       paint(openWindow("frmReciList"));
                   }, closeRecipes,
                   "SELECT RecipeID, Title FROM Recipes WHERE Directions LIKE '%simmer the sauce%' ORDER BY Title", {}, 2});
    struct Sel {
        const char* name;
        const char* search;
    };
    // The empty search gives the whole list; the bare SQL's LIKE '%' matches every non-null last
    // name.
    for (const Sel& s : {Sel{"the \"Beef\" search's", "Beef"}, Sel{"all", ""}})
        out.push_back({"whole", std::string("report preview: Customer Detail of ") + s.name + " customers", [s] {
                           openList("customer");
                           QWidget* w = openWindow("frmCustList");
                           child<QLineEdit>(w, "txtName")->setText(QLatin1String(s.search));
                           click(w, "cmdSearch");
                           settle();
                           trigger(w, "mnuSelectAll");
                           settle();
                           previewNext(QStringLiteral("Customer Detail"));
                       }, [] { click(openWindow("frmCustList"), "cmdPrint"); }, closeCustomers,
                       std::string("SELECT * FROM Customers LEFT JOIN Cities ON Cities.CityID = Customers.CityID "
                                   "WHERE LastName LIKE '") + s.search + "%' ORDER BY LastName", {}, 2});
    // Each search gets its own export file, which the matching import reads back.
    for (const Sel& s : {Sel{"the \"Basic\" search's", "Basic"}, Sel{"the \"Chicken\" search's", "Chicken"}}) {
        const QString file = QStringLiteral("export-%1.zle").arg(QLatin1String(s.search));
        out.push_back({"whole", std::string("export of ") + s.name + " recipes", [s, file] {
                           openList("recipe");
                           QWidget* w = openWindow("frmReciList");
                           child<QLineEdit>(w, "txtTitle")->setText(QLatin1String(s.search));
                           click(w, "cmdSearch");
                           settle();
                           trigger(w, "mnuSelectAll");
                           settle();
                           g_ui->fileAnswers.push_back(tempFile(file));
                       }, [] { trigger(openWindow("frmReciList"), "mnuExport"); }, [closeRecipes, file] {
                           check(QFile::exists(tempFile(file)), "the export wrote its file");
                           QFile::remove(tempFile(file));
                           closeRecipes();
                       }, std::string("SELECT * FROM Recipes JOIN RecipeIngredients ON RecipeIngredients.RecipeID = Recipes.RecipeID "
                                   "WHERE Recipes.RecipeID IN (SELECT RecipeID FROM Recipes WHERE Title LIKE '%") +
                           s.search + "%')", {}, 2});
        out.push_back({"whole", std::string("import of ") + s.name + " recipes (exported first)", [s, file] {
                           openList("recipe");
                           QWidget* w = openWindow("frmReciList");
                           child<QLineEdit>(w, "txtTitle")->setText(QLatin1String(s.search));
                           click(w, "cmdSearch");
                           settle();
                           trigger(w, "mnuSelectAll");
                           settle();
                           // tempFile names differ per process, so this child never finds the
                           // export action's file and exports in setup, untimed, using the first
                           // queued answer. The second answer serves the timed import.
                           if (!QFile::exists(tempFile(file))) {
                               g_ui->fileAnswers.push_back(tempFile(file));
                               trigger(w, "mnuExport");
                           }
                           g_ui->fileAnswers.push_back(tempFile(file));
                       }, [] { trigger(openWindow("frmReciList"), "mnuImport"); }, closeRecipes,
                       std::string("SELECT * FROM Recipes JOIN RecipeIngredients ON RecipeIngredients.RecipeID = Recipes.RecipeID "
                                   "WHERE Recipes.RecipeID IN (SELECT RecipeID FROM Recipes WHERE Title LIKE '%") +
                           s.search + "%')", {}, 2});
    }
    // The teardown removes backup-like files from the program folder, so repetitions do not pile
    // them up.
    out.push_back({"whole", "backup of the whole file vs VACUUM INTO", [] {}, [] { g_main->mnuFileBackup_Click(); }, [] {
                       for (const QString& f : QDir(gsAppPath).entryList({QStringLiteral("*.bak"), QStringLiteral("*.BAK"),
                                                                          QStringLiteral("*Backup*"), QStringLiteral("*.zip")},
                                                                         QDir::Files))
                           QFile::remove(QDir(gsAppPath).filePath(f));
                   }, "VACUUM", {}, 2});
    return out;
}

// --- one process ----------------------------------------------------------------

struct Timing {
    // first is the first use and after the median of the later runs. For the memory tour, after
    // carries the peak resident size.
    double first = 0, after = 0, rssStart = 0, rssEnd = 0;
};

// Takes a copy and returns the upper middle value for an even count. For example, {3,1,4,2} gives
// 3, and an empty list gives 0.
double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// When a modal handler set g_inner during op, that time replaces the whole op's time.
double timed(const Step& op)
{
    g_inner = -1;
    QElapsedTimer t;
    t.start();
    op();
    const double outer = double(t.nsecsElapsed()) / 1e6;
    return g_inner >= 0 ? g_inner : outer;
}

bool start()
{
    // On failure, prints every message shown during start-up.
    if (!startProgram()) {
        std::fprintf(stderr, "start-up failed\n");
        for (const ShownMessage& m : g_ui->messages)
            std::fprintf(stderr, "  %s: %s\n", qPrintable(m.title), qPrintable(m.prompt));
        return false;
    }
    g_main = mainWindow();
    paint(g_main);
    return true;
}

// Runs one action (first use, then the later runs) and prints its figures.
int runChild(const Action& a, bool memoryTour, const std::vector<Action>& all)
{
    // The start-up action times only start(), so its after and memory figures stay 0 and equal;
    // the parent takes the median over five more processes.
    if (a.group == "startup") {
        QElapsedTimer t;
        t.start();
        if (!start())
            return 1;
        // The fields are first, after, rssStart and rssEnd, the four that runProcess reads from a
        // RESULT line.
        std::printf("RESULT %.3f 0 %.1f %.1f\n", double(t.nsecsElapsed()) / 1e6, residentMB(), residentMB());
        return 0;
    }
    if (!start())
        return 1;
    installHandlers();
    Timing r;
    r.rssStart = residentMB();
    // Repeats every goal-1 action except start-up in five rounds, discarding the times, so only
    // memory is reported.
    if (memoryTour) {
        // Every window and report of the first goal, five times over.
        for (int round = 0; round < 5; ++round)
            for (const Action& x : all)
                if (x.goal == 1 && x.group != "startup") {
                    x.setup();
                    timed(x.op);
                    x.teardown();
                    settle();
                }
        r.rssEnd = residentMB();
        // The peak goes in the second field, which the parent reads as after.
        std::printf("RESULT 0 %.1f %.1f %.1f\n", peakResidentMB(), r.rssStart, r.rssEnd);
        return 0;
    }
    std::vector<double> later;
    // Goal-two work and actions of seconds: the median of two later runs.
    int runs = a.goal == 1 ? 6 : 3;
    for (int i = 0; i < runs; ++i) {
        a.setup();
        const double ms = timed(a.op);
        if (i == 0) {
            r.first = ms;
            // A first run over 2 seconds cuts any action to two later runs. For example, a first
            // run of 2500 ms leaves the median of runs 2 and 3, which is the larger of the two.
            if (ms > 2000)
                runs = 3;
        }
        else
            later.push_back(ms);
        a.teardown();
        settle();
    }
    r.after = median(later);
    r.rssEnd = residentMB();
    std::printf("RESULT %.3f %.3f %.1f %.1f\n", r.first, r.after, r.rssStart, r.rssEnd);
    return 0;
}

// --- the parent -------------------------------------------------------------------

// The bare work's median time; `rows` gets the number of rows it read.
double bareRun(sqlite3* db, const Action& a, const QString& path, qint64* rows)
{
    *rows = 0;
    // Actions without bare SQL show 0 ms and 0 rows.
    if (a.bareSql.empty())
        return 0;
    // Times one VACUUM INTO a sibling file. The target is removed before the run, because VACUUM
    // INTO will not write over a file that already has content, and removed again after.
    if (a.bareSql == "VACUUM") {
        const QString target = path + QStringLiteral(".vacuum");
        QFile::remove(target);
        QElapsedTimer t;
        t.start();
        // The path goes into the SQL as a quoted literal.
        const QByteArray sql = "VACUUM INTO '" + target.toUtf8() + "'";
        sqlite3_exec(db, sql.constData(), nullptr, nullptr, nullptr);
        const double ms = double(t.nsecsElapsed()) / 1e6;
        QFile::remove(target);
        return ms;
    }
    // Five runs, each timing prepare, bind, step and finalize; the median is returned.
    std::vector<double> ms;
    for (int i = 0; i < 5; ++i) {
        QElapsedTimer t;
        t.start();
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, a.bareSql.c_str(), -1, &st, nullptr) != SQLITE_OK) {
            std::fprintf(stderr, "%s: %s\n", a.bareSql.c_str(), sqlite3_errmsg(db));
            // The table then shows -1 for the bare time.
            return -1;
        }
        for (size_t k = 0; k < a.bareArgs.size(); ++k)
            sqlite3_bind_int64(st, int(k + 1), a.bareArgs[k]);
        // Each column is read as text into this string, so SQLite produces every value of every
        // row.
        std::string sink;
        *rows = 0;
        // The count is reset each run; the last run's count is the one reported.
        while (sqlite3_step(st) == SQLITE_ROW) {
            ++*rows;
            for (int c = 0; c < sqlite3_column_count(st); ++c)
                if (const unsigned char* s = sqlite3_column_text(st, c))
                    sink += reinterpret_cast<const char*>(s);
        }
        sqlite3_finalize(st);
        ms.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    return median(ms);
}

// Gives 0 when the statement fails or returns no row.
qint64 scalar(sqlite3* db, const char* sql)
{
    sqlite3_stmt* st = nullptr;
    qint64 v = 0;
    if (sqlite3_prepare_v2(db, sql, -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = sqlite3_column_int64(st, 0);
    sqlite3_finalize(st);
    return v;
}

// Gives an empty string when there is no row or the value is Null.
QString text(sqlite3* db, const QString& sql)
{
    sqlite3_stmt* st = nullptr;
    QString v;
    if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &st, nullptr) == SQLITE_OK && sqlite3_step(st) == SQLITE_ROW)
        v = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    sqlite3_finalize(st);
    return v;
}

// A menu of 20 lines, half of them recipes with sub-recipes, with billing rows.
qint64 addPlannerMenu(sqlite3* db, qint64 customer)
{
    // The menu, its lines and its billing rows commit together.
    sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
    const QByteArray menu = QStringLiteral("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total, "
                                           "BillingNotes, ShoppingNotes, AddedForShopping) VALUES (%1, "
                                           "'2030-01-01 00:00:00', 'Benchmark menu', 0, 0, 0, '', '', 0)")
                                .arg(customer).toUtf8();
    sqlite3_exec(db, menu.constData(), nullptr, nullptr, nullptr);
    // The rowid of the inserted menu is returned as the menu's id.
    const qint64 id = sqlite3_last_insert_rowid(db);
    // Entrees first, their side dishes after them in the same storage: a menu the save takes.
    sqlite3_exec(db, QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, "
                                    "Cost) SELECT %1, RecipeID, 1, 1, 6, -1, 12 FROM Recipes ORDER BY RecipeID DESC "
                                    "LIMIT 10").arg(id).toUtf8().constData(), nullptr, nullptr, nullptr);
    // Ten recipes that have sub-recipe lines, the highest ids first, become type 2 lines. DISTINCT
    // runs before the LIMIT, so there are ten distinct recipes.
    sqlite3_exec(db, QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, "
                                    "Cost) SELECT %1, RecipeID, 2, 1, 4, -1, 10 FROM (SELECT DISTINCT RecipeID FROM "
                                    "RecipeIngredients WHERE IngrRecipeID > 0 ORDER BY RecipeID DESC LIMIT 10)")
                         .arg(id).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, QStringLiteral("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (%1, 'Service', 120), "
                                    "(%1, 'Groceries', 84.5)").arg(id).toUtf8().constData(), nullptr, nullptr, nullptr);
    sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
    return id;
}

// ok is set only when a RESULT line was read and the process exited normally with code 0.
struct Outcome {
    bool ok = false;
    Timing t;
    QString errors;
};

// One process of the run; one that takes longer than `limitMs` is ended.
Outcome runProcess(const QStringList& args, int limitMs = 600000)
{
    // Starts this same executable as the child.
    QProcess p;
    p.setProcessChannelMode(QProcess::SeparateChannels);
    p.start(QCoreApplication::applicationFilePath(), args);
    Outcome o;
    // A process still running at the limit is killed and reported as "timed out". The limit is 10
    // minutes by default and 30 for the memory tour.
    if (!p.waitForFinished(limitMs)) {
        p.kill();
        p.waitForFinished();
        o.errors = QStringLiteral("timed out");
        return o;
    }
    // The offscreen platform's notes are not the action's.
    QStringList errors;
    // Lines about the offscreen platform are dropped; the rest are kept as the action's errors.
    for (const QString& line : QString::fromLocal8Bit(p.readAllStandardError()).split(QLatin1Char('\n')))
        if (!line.trimmed().isEmpty() && !line.contains(QLatin1String("This plugin does not support"))
            && !line.contains(QLatin1String("XDG_RUNTIME_DIR")))
            errors << line.trimmed();
    o.errors = errors.join(QStringLiteral("; "));
    // When several RESULT lines appear, the last one wins.
    for (const QByteArray& line : p.readAllStandardOutput().split('\n'))
        if (line.startsWith("RESULT ")) {
            const QList<QByteArray> f = line.mid(7).split(' ');
            o.t = {f.value(0).toDouble(), f.value(1).toDouble(), f.value(2).toDouble(), f.value(3).toDouble()};
            o.ok = p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        }
    return o;
}

// Prepares the data file in a temporary folder with the program's resource files, picks the
// subjects and adds the planner menu. It then runs each chosen action in child processes, timing
// its bare SQL in this process after each child ends, and prints the table.
int runParent(const QStringList& only, const QString& match, const QString& kept, int recipes)
{
    const LargeDataSize size = LargeDataSize::forRecipes(recipes);
    QTemporaryDir dir;
    for (const char* f : {"EULA.dat", "default.jpg", "logo.jpg"})
        QFile::copy(QStringLiteral(ZL_RESOURCES_DIR "/program/%1").arg(QLatin1String(f)), dir.filePath(QLatin1String(f)));
    const QString path = dir.filePath(QStringLiteral("VIDUR.mdb"));
    prepareLargeDataFile(path, size, kept);

    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    g_s.folder = dir.path();
    // The customer with the most menus; the added planner menu gives them one more.
    g_s.customer = scalar(db, "SELECT CustomerID FROM Menus GROUP BY CustomerID ORDER BY COUNT(*) DESC LIMIT 1");
    // The recipe with the most sub-recipe lines; a tie goes to the highest id.
    g_s.recipe = scalar(db, "SELECT RecipeID FROM RecipeIngredients WHERE IngrRecipeID > 0 GROUP BY RecipeID "
                            "ORDER BY COUNT(*) DESC, RecipeID DESC LIMIT 1");
    // Added before any child starts, so every child finds the menu in the file.
    g_s.menu = addPlannerMenu(db, g_s.customer);

    const std::vector<Action> actions = buildActions();
    // An empty --only selects every group.
    auto wanted = [&](const std::string& group) {
        return only.isEmpty() || only.contains(QString::fromStdString(group));
    };
    auto matches = [&](const Action& a) { return match.isEmpty() || QString::fromStdString(a.label).contains(match); };
    struct Line {
        const Action* a;
        Outcome o;
        double bare;
        qint64 rows;
    };
    std::vector<Line> lines;
    QElapsedTimer total;
    total.start();
    // Index i is passed as --child, and the child's own list gives the same action at that index.
    for (size_t i = 0; i < actions.size(); ++i) {
        const Action& a = actions[i];
        if (!wanted(a.group) || !matches(a))
            continue;
        Outcome o;
        // The first process's outcome is kept whole; only its after figure is replaced.
        if (a.group == "startup") {
            // Each start-up in its own process: the first, then the median of five more.
            std::vector<double> later;
            for (int k = 0; k < 6; ++k) {
                Outcome one = runProcess(QStringList{QStringLiteral("--child=%1").arg(i)} + g_s.toArgs());
                if (k == 0)
                    o = one;
                else
                    later.push_back(one.t.first);
            }
            o.t.after = median(later);
        } else {
            o = runProcess(QStringList{QStringLiteral("--child=%1").arg(i)} + g_s.toArgs());
        }
        qint64 rows = 0;
        // Runs in the parent after the child has exited, on the parent's own connection.
        const double bare = bareRun(db, a, path, &rows);
        lines.push_back({&a, o, bare, rows});
        // A progress line per action goes to stderr while the table waits for the end.
        std::fprintf(stderr, "%-90s %10.1f %10.1f  %s\n", a.label.c_str(), o.t.first, o.t.after,
                     o.ok ? "" : qPrintable(o.errors.left(300)));
        if (o.ok && !o.errors.isEmpty())
            std::fprintf(stderr, "    %s\n", qPrintable(o.errors.left(300)));
    }
    Outcome tour;
    if (wanted("memory"))
        tour = runProcess(QStringList{QStringLiteral("--tour")} + g_s.toArgs(), 1800000);
    sqlite3_close(db);

    std::printf("\n%d cores, data file of %s, %.1f MB; %.0f s in all\n\n", QThread::idealThreadCount(),
                qPrintable(size.describe()), double(QFile(path).size()) / (1024.0 * 1024.0),
                double(total.elapsed()) / 1000.0);
    std::printf("| action | first use (ms) | median after (ms) | bare SQLite (ms) | bare rows | memory growth (MB) |\n"
                "|---|---:|---:|---:|---:|---:|\n");
    int over = 0;
    for (const Line& l : lines) {
        // An action is slow when either column is over 100 ms. Only goal-1 actions other than
        // start-up count toward the total.
        const bool slow = l.o.t.first > 100 || l.o.t.after > 100;
        if (slow && l.a->goal == 1 && l.a->group != "startup")
            ++over;
        // The memory column is rssEnd - rssStart, which is 0 for the start-up action.
        std::printf("| %s%s | %s | %s | %.2f | %lld | %+.0f |\n", l.a->goal == 2 ? "(grows) " : "", l.a->label.c_str(),
                    l.o.ok ? qPrintable(QString::number(l.o.t.first, 'f', 1)) : "failed",
                    l.o.ok ? qPrintable(QString::number(l.o.t.after, 'f', 1)) : "",
                    l.bare, static_cast<long long>(l.rows), l.o.t.rssEnd - l.o.t.rssStart);
    }
    std::printf("\n%d actions of the first goal over 100 ms on first use or after.\n", over);
    if (wanted("memory"))
        std::printf("resident memory after every window and report of the first goal five times: %.0f MB "
                    "(%.0f MB after start-up, peak %.0f MB)%s\n", tour.t.rssEnd, tour.t.rssStart, tour.t.after,
                    tour.ok ? "" : qPrintable(QStringLiteral(" (tour failed: %1)").arg(tour.errors.left(300))));
    for (const Line& l : lines)
        if (!l.o.ok)
            std::printf("failed: %s: %s\n", l.a->label.c_str(), qPrintable(l.o.errors.left(300)));
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    const QString kept = takeOption(argc, argv, "data");
    const QStringList only = takeOption(argc, argv, "only").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const QString match = takeOption(argc, argv, "match");
    const QString childArg = takeOption(argc, argv, "child");
    const QString subjects = takeOption(argc, argv, "subjects");
    const QString folder = takeOption(argc, argv, "folder");
    bool tour = false;
    // --tour is removed from argv by shifting, so recipesArgument does not see it.
    for (int i = 1; i < argc; ++i)
        if (qstrcmp(argv[i], "--tour") == 0) {
            tour = true;
            for (int k = i; k + 1 < argc; ++k)
                argv[k] = argv[k + 1];
            --argc;
            break;
        }
    const int recipes = recipesArgument(argc, argv);
    // An offscreen platform is used unless QT_QPA_PLATFORM is already set.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // Qt's test mode points the standard writable locations at test folders.
    QStandardPaths::setTestModeEnabled(true);

    // With neither --child nor --tour, this process is the parent.
    if (childArg.isEmpty() && !tour)
        return runParent(only, match, kept, recipes);

    // A child: the program on the parent's folder, one action (or the tour).
    const QStringList ids = subjects.split(QLatin1Char(','));
    g_s.recipe = ids.value(0).toLongLong();
    g_s.customer = ids.value(1).toLongLong();
    g_s.menu = ids.value(2).toLongLong();
    g_s.folder = folder;
    {
        sqlite3* db = nullptr;
        // Opened read-only to look up the title and last name the actions type.
        sqlite3_open_v2(QDir(folder).filePath(QStringLiteral("VIDUR.mdb")).toUtf8().constData(), &db,
                        SQLITE_OPEN_READONLY, nullptr);
        g_s.recipeTitle = text(db, QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID = %1").arg(g_s.recipe));
        g_s.customerLastName = text(db, QStringLiteral("SELECT LastName FROM Customers WHERE CustomerID = %1").arg(g_s.customer));
        sqlite3_close(db);
    }
    // Lives on main's stack, so the platform backend is cleared before it goes away.
    ScriptedBackend ui;
    g_ui = &ui;
    setPlatformBackend(&ui);
    gsAppPath = folder;
    QDir::setCurrent(gsAppPath);
    // Built after g_s is set, so the ids captured by the actions match the parent's.
    const std::vector<Action> actions = buildActions();
    // --child=list prints each action's index and label.
    if (childArg == QLatin1String("list")) {
        for (size_t i = 0; i < actions.size(); ++i)
            std::printf("%zu %s\n", i, actions[i].label.c_str());
        return 0;
    }
    const int index = childArg.toInt();
    // The tour is given action 1, not the start-up at index 0, because runChild checks for the
    // start-up group before the tour flag.
    const int rc = runChild(actions.at(tour ? 1 : size_t(index)), tour, actions);
    // Flushed before the main window is deleted, so the RESULT line is already written when
    // teardown starts.
    std::fflush(stdout);
    // Deleted while the scripted backend is still installed.
    if (QWidget* w = mainWindow())
        delete w;
    setPlatformBackend(nullptr);
    resetVederID();
    return rc;
}
