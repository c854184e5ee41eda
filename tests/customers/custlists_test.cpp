// The customer editor's lists and histories: favourites and exclusions picked
// in the recipe and ingredient lists, nutritional parameters through their
// dialog, and the menu and recipe histories with their date ranges.

#include "custtest.h"
#include "doubleclicks.h"
#include "waits.h"

#include "customers/frmNutrParam.h"
#include "ingredients/frmIngrList.h"
#include "platform/msgbox.h"
#include "recipes/frmReciList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

namespace {

// Seeds one customer, Ann Lee, plus three recipes and two ingredients. The tests below add rows
// with exec, open the editor with openDetail, and answer its pickers and dialogs through
// ui->modalHandlers.
class CustListsTest : public CustomerWindowTest {
protected:
    void SetUp() override
    {
        CustomerWindowTest::SetUp();
        ann = customer("Ann", "Lee");
        // Recipe and ingredient ids both start at 100001 but live in separate tables, so 100001 is
        // Stew as a recipe and Peanut as an ingredient. The inserts and expected WHERE texts below
        // rely on these ids.
        recipe(100001, "Stew");
        recipe(100002, "Pie");
        recipe(100003, "Soup");
        ingredient(100001, "Peanut");
        ingredient(100002, "Shrimp");
    }
    // Answers the picker by selecting rows by their text and pressing Select.
    void pickIn(const char* window, const QStringList& texts, QString* where = nullptr)
    {
        // The handler captures window, texts and where by value. where points at the caller's
        // QString, which is still alive because the handler runs during the Add click. The filter
        // is read before anything is selected, so it is the text the editor handed the picker. Any
        // window name other than "frmReciList" is cast to frmIngrList.
        ui->modalHandlers[window] = [=, this](QWidget* w) {
            if (where)
                *where = qstrcmp(window, "frmReciList") == 0 ? static_cast<frmReciList*>(w)->psRecipeWC
                                                             : static_cast<frmIngrList*>(w)->psIngredientWC;
            select(w, "lvResults", texts);
            w->findChild<QAbstractButton*>("cmdSelect")->click();
        };
    }
    static QTableWidget* grid(QWidget* w, const char* name) { return child<QTableWidget>(w, name); }
    // Reads column c top to bottom, so a comparison against a QStringList checks the row order as
    // well as the content.
    static QStringList column(QTableWidget* g, int c)
    {
        QStringList out;
        for (int r = 0; r < g->rowCount(); ++r)
            out << g->item(r, c)->text();
        return out;
    }
    // Inserts a menu dated at midnight of date and takes its id from last_insert_rowid. It then
    // adds one RecipesToMenus line per pair of recipe id and cost, with Type, StorageID and
    // Servings all 1. An empty list leaves a menu with no lines. Returns the menu id.
    int menu(int customerId, const QString& date, double total, QList<QPair<int, double>> lines)
    {
        exec("INSERT INTO Menus (CustomerID, Date, Total) VALUES (?,?,?)", {customerId, date + " 00:00:00", total});
        const int id = scalar("SELECT last_insert_rowid()").toInt();
        for (const auto& l : lines)
            exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (?,?,1,1,1,?)",
                 {id, l.first, l.second});
        return id;
    }

    // Set in SetUp; 0 until then.
    int ann = 0;
};

} // namespace

TEST_F(CustListsTest, FavouritesArePickedOnceEachAndSavedAfresh)
{
    // With Pie already stored, the picker's filter must leave out 100002.
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100002)", {ann});
    frmCustDetail* d = openDetail("edit", ann);
    EXPECT_EQ(rows(d, "lvFavRecipes"), QStringList{"Pie"});
    // Nothing is selected yet, so Remove starts disabled.
    EXPECT_FALSE(child<QPushButton>(d, "cmdRemoveRecipe")->isEnabled());

    QString where;
    pickIn("frmReciList", {"Stew", "Soup"}, &where);
    child<QPushButton>(d, "cmdAddRecipe")->click();
    // The filter lists the ids already in the list, here only Pie's.
    EXPECT_EQ(where, "WHERE recipes.RecipeID not in(100002)");
    EXPECT_EQ(rows(d, "lvFavRecipes"), (QStringList{"Pie", "Soup", "Stew"}));
    // Column 1 carries each row's recipe id in the same order as the titles: Pie 100002, Soup
    // 100003, Stew 100001.
    EXPECT_EQ(rows(d, "lvFavRecipes", 1), (QStringList{"100002", "100003", "100001"}));
    EXPECT_TRUE(d->bChanged);

    // Already listed (found through the picker's own search): not added again.
    d->clearChanged();
    ui->modalHandlers["frmReciList"] = [this](QWidget* w) {
        auto* picker = static_cast<frmReciList*>(w);
        // The picker's own search lists every recipe again, so Pie, already a favourite, can be
        // selected despite the filter.
        picker->performRecipeSearch(" ", "Recipes ");
        select(w, "lvResults", {"Pie"});
        w->findChild<QAbstractButton*>("cmdSelect")->click();
    };
    child<QPushButton>(d, "cmdAddRecipe")->click();
    // Still three rows: the duplicate is dropped, even though bChanged is set below.
    EXPECT_EQ(rows(d, "lvFavRecipes").size(), 3);
    EXPECT_TRUE(d->bChanged);

    // Cancel adds and marks nothing.
    d->clearChanged();
    // Cancel closes the picker with nothing picked.
    ui->modalHandlers["frmReciList"] = [](QWidget* w) { w->findChild<QAbstractButton*>("cmdCancel")->click(); };
    child<QPushButton>(d, "cmdAddRecipe")->click();
    EXPECT_FALSE(d->bChanged);

    select(d, "lvFavRecipes", {"Pie"});
    // Selecting a row enables Remove.
    EXPECT_TRUE(child<QPushButton>(d, "cmdRemoveRecipe")->isEnabled());
    child<QPushButton>(d, "cmdRemoveRecipe")->click();
    // The id of Ann's one stored row, read before OK so that it predates the save.
    const int oldId = count("SELECT id FROM FavoriteRecipes WHERE CustomerID=?", {ann});
    child<QToolButton>(d, "cmdOK")->click();
    // After Pie is removed and the customer saved, only Stew and Soup remain, and Ann has no other
    // rows.
    EXPECT_EQ(count("SELECT count(*) FROM FavoriteRecipes WHERE CustomerID=? AND RecipeID IN (100001, 100003)", {ann}),
              2);
    EXPECT_EQ(count("SELECT count(*) FROM FavoriteRecipes WHERE CustomerID=?", {ann}), 2);
    // Every row now has a higher id than the old one: the list is deleted and inserted again on
    // save, not updated in place.
    EXPECT_GT(count("SELECT min(id) FROM FavoriteRecipes"), oldId);
}

// Select double-clicked in the favourite picker: the picker stays while the
// double click lasts and takes its second press itself, so that press lands
// on no window under it, and the favourite is added once.
TEST_F(CustListsTest, ADoubleClickedSelectAddsTheFavouriteOnce)
{
    frmCustDetail* d = openDetail("edit", ann);
    // The editor is made active, and the test waits for that, before the picker opens over it.
    d->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(d));
    bool stayedForTheSecondPress = false, wentByItself = false;
    ui->modalHandlers["frmReciList"] = [&](QWidget* w) {
        select(w, "lvResults", {"Soup"});
        auto* cmdSelect = w->findChild<QAbstractButton*>("cmdSelect");
        // Both presses share one base timestamp, 100 ms apart, so they count as one double click.
        // The first press must leave the picker visible; after the second, the test waits until
        // the picker hides itself.
        const int t = clicks::freshTimestamp();
        clicks::click(cmdSelect, t);
        stayedForTheSecondPress = w->isVisible();
        clicks::click(cmdSelect, t + 100);
        wentByItself = waits::until([w] { return !w->isVisible(); });
    };
    child<QPushButton>(d, "cmdAddRecipe")->click();
    EXPECT_TRUE(stayedForTheSecondPress);
    EXPECT_TRUE(wentByItself);
    // One Soup row: the second press added nothing more.
    EXPECT_EQ(rows(d, "lvFavRecipes"), QStringList{"Soup"});
}

TEST_F(CustListsTest, PicksAreReadAfreshAndAFailedPickIsNamed)
{
    frmCustDetail* d = openDetail("edit", ann);
    // A first pick in each picker, made before the new rows exist.
    pickIn("frmReciList", {"Stew"});
    child<QPushButton>(d, "cmdAddRecipe")->click();
    pickIn("frmIngrList", {"Peanut"});
    child<QPushButton>(d, "cmdAddIngredient")->click();

    // Created after the first Add: still found.
    recipe(100004, "Tart");
    ingredient(100003, "Sesame");
    d->clearChanged();
    pickIn("frmReciList", {"Tart"});
    child<QPushButton>(d, "cmdAddRecipe")->click();
    pickIn("frmIngrList", {"Sesame"});
    child<QPushButton>(d, "cmdAddIngredient")->click();
    EXPECT_EQ(rows(d, "lvFavRecipes"), (QStringList{"Stew", "Tart"}));
    EXPECT_EQ(rows(d, "lvExcludedIngredients"), (QStringList{"Peanut", "Sesame"}));
    EXPECT_TRUE(d->bChanged);
    // None of these picks raised a message.
    EXPECT_TRUE(ui->messages.isEmpty());

    // Gone between the picker's search and the pick: named, nothing marked.
    d->clearChanged();
    // Pie is selected, then deleted before Select is pressed, so the editor's read of the pick
    // finds nothing.
    ui->modalHandlers["frmReciList"] = [this](QWidget* w) {
        select(w, "lvResults", {"Pie"});
        exec("DELETE FROM Recipes WHERE RecipeID=100002");
        w->findChild<QAbstractButton*>("cmdSelect")->click();
    };
    child<QPushButton>(d, "cmdAddRecipe")->click();
    EXPECT_EQ(rows(d, "lvFavRecipes"), (QStringList{"Stew", "Tart"}));
    EXPECT_FALSE(d->bChanged);
    ASSERT_EQ(ui->messages.size(), 1);
    // The message names the missing recipe and carries the title "Customer".
    EXPECT_TRUE(ui->messages[0].prompt.contains("Pie")) << ui->messages[0].prompt.toStdString();
    EXPECT_EQ(ui->messages[0].title, "Customer");

    // A pick that cannot be read is told in words; the engine's text goes to the log.
    ui->messages.clear();
    ui->modalHandlers["frmIngrList"] = [this](QWidget* w) {
        select(w, "lvResults", {"Shrimp"});
        // Renaming the table makes the editor's read of the picked ingredient fail. It is renamed
        // back right after the click so that later steps find it.
        exec("ALTER TABLE Ingredients RENAME TO IngredientsAway");
        w->findChild<QAbstractButton*>("cmdSelect")->click();
    };
    child<QPushButton>(d, "cmdAddIngredient")->click();
    exec("ALTER TABLE IngredientsAway RENAME TO Ingredients");
    ASSERT_EQ(ui->messages.size(), 1);
    const QString prompt = ui->messages[0].prompt;
    EXPECT_TRUE(prompt.contains("Shrimp")) << prompt.toStdString();
    // The engine's error text stays out of the prompt.
    EXPECT_FALSE(prompt.contains("no such table")) << prompt.toStdString();
}

TEST_F(CustListsTest, PickersSearchApartFromTheListWindows)
{
    // Ann already has Stew and Peanut, so the pickers filter them out.
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100001)", {ann});
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100001)", {ann});
    (new frmReciList)->show();   // the recipe and ingredient lists, each listing everything
    (new frmIngrList)->show();
    // VederID() is the data environment. With nothing filtered, the lists' recordsets hold all 3
    // recipes and all 2 ingredients.
    ASSERT_EQ(VederID().rs("RecipeList").recordCount(), 3);
    ASSERT_EQ(VederID().rs("IngredientList").recordCount(), 2);
    frmCustDetail* d = openDetail("edit", ann);
    pickIn("frmReciList", {"Pie"});
    child<QPushButton>(d, "cmdAddRecipe")->click();
    pickIn("frmIngrList", {"Shrimp"});
    child<QPushButton>(d, "cmdAddIngredient")->click();
    // Pie comes after the stored Stew.
    EXPECT_EQ(rows(d, "lvFavRecipes"), (QStringList{"Stew", "Pie"}));
    // The lists' rows, which their editors walk, are as they were.
    EXPECT_EQ(VederID().rs("RecipeList").recordCount(), 3);
    EXPECT_EQ(VederID().rs("IngredientList").recordCount(), 2);
}

TEST_F(CustListsTest, ExclusionsUseTheIngredientPickerAndSurviveNavigation)
{
    // Bob Zed sorts after Ann Lee, so Next from Ann reaches him.
    const int bob = customer("Bob", "Zed");
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100002)", {ann});
    frmCustDetail* d = openDetail("edit", ann);
    QString where;
    pickIn("frmIngrList", {"Peanut"}, &where);
    child<QPushButton>(d, "cmdAddIngredient")->click();
    // Same shape as the recipe filter, here naming Shrimp's id 100002 in the ingredients table.
    EXPECT_EQ(where, "WHERE ingredients.IngredientID not in(100002)");
    EXPECT_EQ(rows(d, "lvExcludedIngredients"), (QStringList{"Shrimp", "Peanut"}));
    // Saved before stepping away, so Prev below reloads the stored rows.
    child<QToolButton>(d, "cmdOK")->click();
    EXPECT_EQ(count("SELECT count(*) FROM ExcludeIngredients WHERE CustomerID=?", {ann}), 2);

    // Away and back: the lists show what was stored.
    child<QToolButton>(d, "cmdNext")->click();
    EXPECT_EQ(d->piEditID, bob);
    // Bob has no exclusions, so none of Ann's rows may carry over.
    EXPECT_TRUE(rows(d, "lvExcludedIngredients").isEmpty());
    child<QToolButton>(d, "cmdPrev")->click();
    EXPECT_EQ(rows(d, "lvExcludedIngredients"), (QStringList{"Shrimp", "Peanut"}));

    // Removing the last rows disables Remove.
    select(d, "lvExcludedIngredients", {"Shrimp", "Peanut"});
    // Removing every row leaves nothing selected, which disables Remove.
    child<QPushButton>(d, "cmdRemoveIngredient")->click();
    EXPECT_TRUE(rows(d, "lvExcludedIngredients").isEmpty());
    EXPECT_FALSE(child<QPushButton>(d, "cmdRemoveIngredient")->isEnabled());
}

TEST_F(CustListsTest, ParametersAreAddedChangedRemovedAndSaved)
{
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?, 1, '>', 800)",
         {ann});
    // Opens the CustNutr command ahead of the editor; after the save below, its recordset is
    // checked to be closed.
    VederID().run("CustNutr");
    frmCustDetail* d = openDetail("edit", ann);
    // The row text joins the comparison ('>' shown as Greater than), the amount and the
    // parameter's name, which is Calories for id 1.
    EXPECT_EQ(rows(d, "lvParameters"), QStringList{"Greater than 800 Calories"});

    // The defaults unchanged.
    ui->modalHandlers["frmNutrParam"] = [](QWidget* w) { w->findChild<QPushButton*>("cmdOK")->click(); };
    child<QPushButton>(d, "cmdAddParameter")->click();
    EXPECT_EQ(rows(d, "lvParameters").last(), "Less than 0 Calories");
    // Columns 1 to 3 hold the parameter id, the comparison sign and the amount: 1, < and 0.
    EXPECT_EQ(rows(d, "lvParameters", 1).last(), "1");
    EXPECT_EQ(rows(d, "lvParameters", 2).last(), "<");
    EXPECT_EQ(rows(d, "lvParameters", 3).last(), "0");

    // Double-click changes the selected row; the dialog shows its values.
    select(d, "lvParameters", {"Greater than 800 Calories"});
    QString shown;
    // Records what the dialog shows on opening, then sets the amount to 65.5, the parameter whose
    // data is 2, and comparison index 0, which shows as Less than.
    ui->modalHandlers["frmNutrParam"] = [&shown](QWidget* w) {
        auto* amount = w->findChild<QLineEdit*>("txtAmount");
        shown = amount->text() + "|" + w->findChild<QComboBox*>("ComboComparison")->currentText() + "|"
            + w->findChild<QComboBox*>("DataComboParameter")->currentText();
        amount->setText("65.5");
        auto* param = w->findChild<QComboBox*>("DataComboParameter");
        param->setCurrentIndex(param->findData(2));
        w->findChild<QComboBox*>("ComboComparison")->setCurrentIndex(0);
        w->findChild<QPushButton*>("cmdOK")->click();
    };
    auto* lv = child<QTreeWidget>(d, "lvParameters");
    // The double-click signal is emitted on row 0, the selected Greater than 800 row.
    emit lv->itemDoubleClicked(lv->topLevelItem(0), 0);
    EXPECT_EQ(shown, "800|Greater than|Calories");
    // The changed row stays first: Less than, 65.5, and parameter 2's name, gram(s) of Fat.
    EXPECT_EQ(rows(d, "lvParameters").first(), "Less than 65.5 gram(s) of Fat");

    // Cancel in the dialog changes nothing.
    d->clearChanged();
    ui->modalHandlers["frmNutrParam"] = [](QWidget* w) { w->findChild<QPushButton*>("cmdCancel")->click(); };
    child<QPushButton>(d, "cmdChangeParameter")->click();
    EXPECT_EQ(rows(d, "lvParameters").first(), "Less than 65.5 gram(s) of Fat");
    EXPECT_FALSE(d->bChanged);

    // With bChanged clear, this OK writes nothing; setChanged then makes the second OK save the
    // list.
    child<QToolButton>(d, "cmdOK")->click();   // nothing to save
    d->setChanged(true);
    child<QToolButton>(d, "cmdOK")->click();
    // Both rows are stored: the added default and the changed row, with '<' and 65.5.
    EXPECT_EQ(count("SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=?", {ann}), 2);
    EXPECT_EQ(scalar("SELECT Amount FROM NutritionalParametersToCustomers WHERE CustomerID=? AND "
                     "NutritionalParametersID=2 AND Comparison='<'",
                     {ann})
                  .toDouble(),
              65.5);
    // CustNutr's recordset, opened before the editor, is no longer open after the save.
    EXPECT_FALSE(VederID().rs("CustNutr").isOpen());

    select(d, "lvParameters", {"Less than 0 Calories", "Less than 65.5 gram(s) of Fat"});
    child<QPushButton>(d, "cmdRemoveParameter")->click();
    // With no rows selected after the removal, Change is disabled.
    EXPECT_FALSE(child<QPushButton>(d, "cmdChangeParameter")->isEnabled());
    EXPECT_TRUE(d->bChanged);
}

TEST_F(CustListsTest, ParameterAmountCheck)
{
    // Each case gives the typed text, whether OK accepts it, and the text left in the box
    // afterwards.
    struct Case {
        const char* text;
        bool accepted;
        const char* after;
    };
    // The whole text is one number up to 999999 in the user's format; a
    // negative limit passes.
    const Case cases[] = {{"999999", true, "999999"},        {"999999.5", false, "999999.5"},
                          {"1000000", false, "1000000"},      {"1,000,000", false, "1,000,000"},
                          {"2,000,000.5", false, "2,000,000.5"}, {"999,999", true, "999,999"},
                          {"", true, "0"},                    {"abc", false, "abc"},
                          {"nan", false, "nan"},              {"inf", false, "inf"},
                          {"-40", true, "-40"},              {" 12.25 ", true, " 12.25 "}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // A fresh dialog per case, opened for a new parameter, so nothing carries over between
        // cases.
        frmNutrParam dlg;
        dlg.psNPCommand = "new";
        dlg.show();
        auto* amount = dlg.findChild<QLineEdit*>("txtAmount");
        amount->setText(c.text);
        // Beeps are counted before the click: a refused amount beeps once and leaves the dialog
        // open with its text as typed.
        const int beeps = ui->beeps;
        dlg.findChild<QPushButton*>("cmdOK")->click();
        EXPECT_EQ(dlg.bok, c.accepted);
        EXPECT_EQ(ui->beeps, beeps + (c.accepted ? 0 : 1));
        // Only the empty text is rewritten, to "0"; every other text stays as typed, spaces
        // included.
        EXPECT_EQ(amount->text(), c.after);
        EXPECT_EQ(dlg.isVisible(), !c.accepted);
        if (c.accepted)
            EXPECT_EQ(dlg.pdNPAmount, QLocale().toDouble(QString(c.after).trimmed()));
    }
}

TEST_F(CustListsTest, AmountsShowInTheUsersFormatAndTheDialogTakesItsOwnText)
{
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?, 1, '<', 65.5)",
         {ann});
    // The default locale is saved here and restored right after the dialog has run, before the
    // checks.
    const QLocale before;
    // Under German, the decimal separator is a comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmCustDetail* d = openDetail("edit", ann);
    // The stored 65.5 is listed as 65,5.
    EXPECT_EQ(rows(d, "lvParameters"), QStringList{"Less than 65,5 Calories"});
    QString shown;
    ui->modalHandlers["frmNutrParam"] = [&shown](QWidget* w) {
        shown = w->findChild<QLineEdit*>("txtAmount")->text();
        w->findChild<QPushButton*>("cmdOK")->click();
    };
    select(d, "lvParameters", {"Less than 65,5 Calories"});
    const int beeps = ui->beeps;
    child<QPushButton>(d, "cmdChangeParameter")->click();
    QLocale::setDefault(before);
    // The dialog got the listed text 65,5, and OK took it without a beep.
    EXPECT_EQ(shown, "65,5");
    EXPECT_EQ(ui->beeps, beeps);
    // OK marks the editor changed even with the values untouched.
    EXPECT_TRUE(d->bChanged);
    child<QToolButton>(d, "cmdOK")->click();
    // The comma text is stored back as the number 65.5.
    EXPECT_EQ(scalar("SELECT Amount FROM NutritionalParametersToCustomers WHERE CustomerID=?", {ann}).toDouble(), 65.5);
}

TEST_F(CustListsTest, LimitsOfAMissingNutrientAreListedAndKeptBySaves)
{
    // Parameter id 99 has no nutrient, so its row is listed with an empty name after the amount:
    // "Greater than 5 ".
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?, 99, '>', 5), (?, 1, '<', 2000)",
         {ann, ann});
    frmCustDetail* d = openDetail("edit", ann);
    EXPECT_EQ(rows(d, "lvParameters"), (QStringList{"Greater than 5 ", "Less than 2000 Calories"}));
    // A save of the zip alone rewrites the list with every row it read.
    child<QLineEdit>(d, "txtZip")->setText("12345");
    child<QToolButton>(d, "cmdOK")->click();
    // The save clears bChanged.
    EXPECT_FALSE(d->bChanged);
    // The row for parameter 99 survives the rewrite with its comparison and amount.
    EXPECT_EQ(count("SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=? AND "
                    "NutritionalParametersID=99 AND Comparison='>' AND Amount=5",
                    {ann}),
              1);
    EXPECT_EQ(count("SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=?", {ann}), 2);
}

TEST_F(CustListsTest, MenuHistoryRangeAndTotals)
{
    // Costs are 20+5=25 for menu one, 10 for menu two and 30 for menu three; the totals are 100,
    // 50 and 70.
    menu(ann, "2024-01-10", 100, {{100001, 20}, {100002, 5}});
    menu(ann, "2024-02-20", 50, {{100003, 10}});
    menu(ann, "2024-03-31", 70, {{100001, 30}});
    menu(ann, "2024-03-05", 999, {});   // no lines: in neither history
    frmCustDetail* d = openDetail("edit", ann);
    // Tab 3 holds the menu history.
    child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
    QTableWidget* g = grid(d, "datagridMenuHistory");
    EXPECT_EQ(g->rowCount(), 3);
    EXPECT_EQ(column(g, 2), (QStringList{"$30.00", "$10.00", "$25.00"}));   // newest first
    // The cost total is 25+10+30 = 65; the charge total is 100+50+70 = 220, leaving out the
    // line-less menu's 999.
    EXPECT_EQ(child<QLineEdit>(d, "txtMhistCostTotal")->text(), "$65.00");
    EXPECT_EQ(child<QLineEdit>(d, "txtMhistChargeTotal")->text(), "$220.00");

    // Setting a date refilters at once: From 1 Feb keeps the February and March menus.
    child<QDateEdit>(d, "txtMenuHistoryDateFrom")->setDate(QDate(2024, 2, 1));
    child<QDateEdit>(d, "MenuHistoryDateto")->setDate(QDate(2024, 3, 31));   // the To date is included
    EXPECT_EQ(g->rowCount(), 2);
    // 50+70 = 120.
    EXPECT_EQ(child<QLineEdit>(d, "txtMhistChargeTotal")->text(), "$120.00");

    // A From date after every menu leaves no rows and zero totals.
    child<QDateEdit>(d, "txtMenuHistoryDateFrom")->setDate(QDate(2025, 1, 1));
    EXPECT_EQ(g->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(d, "txtMhistCostTotal")->text(), "$0.00");
}

// A history range typed as the date shows it, with its four-digit year: the
// boxes showed "01.01.99" and took "1.2.2024" as 01.02.20, the year 2020.
TEST_F(CustListsTest, HistoryRangesTakeADateTypedWithItsFullYear)
{
    menu(ann, "2024-01-10", 100, {{100001, 20}});
    menu(ann, "2024-02-20", 50, {{100003, 10}});
    // Each case gives the locale, the From text to type, the From box's default text, and the
    // served date expected in the grid.
    struct Case {
        QLocale locale;
        const char* from;
        const char* shownFrom;
        const char* shownServed;
    };
    const Case cases[] = {{QLocale(QLocale::German, QLocale::Germany), "1.2.2024", "01.01.1999", "20.02.2024"},
                          {QLocale(QLocale::English, QLocale::UnitedStates), "2/1/2024", "1/1/1999", "2/20/2024"}};
    const QLocale before;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        // Set before the editor opens, so its date boxes and grid take this locale's formats.
        QLocale::setDefault(c.locale);
        frmCustDetail* d = openDetail("edit", ann);
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
        auto* from = child<QDateEdit>(d, "txtMenuHistoryDateFrom");
        // The From box defaults to 1 Jan 1999, shown with all four digits of the year.
        EXPECT_EQ(from->text(), QString::fromLatin1(c.shownFrom));
        from->setFocus(Qt::TabFocusReason);
        // Ctrl+A selects the box's text so that the typed date replaces it.
        QTest::keyClick(from, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(from, QString::fromLatin1(c.from));
        // Both formats give 1 Feb 2024, which leaves only the 20 Feb menu.
        EXPECT_EQ(from->date(), QDate(2024, 2, 1));
        EXPECT_EQ(column(grid(d, "datagridMenuHistory"), 1), QStringList{QString::fromLatin1(c.shownServed)});
        // Closed so that the next case opens an editor under its own locale.
        d->close();
    }
    // Restores the default locale for later tests.
    QLocale::setDefault(before);
}

TEST_F(CustListsTest, RecipeHistoryCountsAllServingsAndSortsAlternately)
{
    // Recipe 100004 shares the title Stew; the history groups by title, so its serving joins
    // Stew's row.
    recipe(100004, "Stew");   // same title: one row
    menu(ann, "2023-05-01", 0, {{100001, 1}, {100002, 1}});
    menu(ann, "2023-06-01", 0, {{100004, 1}});
    menu(ann, "2024-06-01", 0, {{100001, 1}, {100003, 1}, {100003, 1}});
    frmCustDetail* d = openDetail("edit", ann);
    // Tab 4 holds the recipe history.
    child<QTabWidget>(d, "SSTab1")->setCurrentIndex(4);
    QTableWidget* g = grid(d, "datagridRecipeHistory");
    EXPECT_EQ(column(g, 0), (QStringList{"Pie", "Soup", "Stew"}));
    // Counts: Pie 1, Soup 2 (two lines on one menu), Stew 3 (100001 twice and 100004 once).
    EXPECT_EQ(column(g, 1), (QStringList{"1", "2", "3"}));

    // From 1 Jan 2024 keeps only Soup and Stew, both last served on 2024-06-01. Stew keeps its
    // count of 3, which includes its 2023 servings.
    child<QDateEdit>(d, "txtReciHistFromDate")->setDate(QDate(2024, 1, 1));
    EXPECT_EQ(column(g, 0), (QStringList{"Soup", "Stew"}));
    EXPECT_EQ(column(g, 1), (QStringList{"2", "3"}));   // every serving counts

    child<QDateEdit>(d, "txtReciHistFromDate")->setDate(QDate(1999, 1, 1));
    // Clicking the count header orders the rows Stew 3, Soup 2, Pie 1.
    emit g->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(column(g, 0), (QStringList{"Stew", "Soup", "Pie"}));
    // Column 2 holds each recipe's last service; Pie's is 2023-05-01.
    emit g->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(column(g, 0).first(), "Pie");   // oldest last service first
}

TEST_F(CustListsTest, NewCustomerHasEmptyHistories)
{
    // A new customer is opened with id 0.
    frmCustDetail* d = openDetail("new", 0);
    EXPECT_EQ(grid(d, "datagridMenuHistory")->rowCount(), 0);
    EXPECT_EQ(child<QLineEdit>(d, "txtMhistCostTotal")->text(), "$0.00");
    EXPECT_TRUE(rows(d, "lvFavRecipes").isEmpty());
}

// The editor reads the customer it shows with that customer's chapters only;
// stepping and saving keep each customer's lists apart.
TEST_F(CustListsTest, EachCustomerShowsAndSavesItsOwnLists)
{
    // Bob gets two favourites, an exclusion and a parameter; Ann keeps only Stew.
    const int bob = customer("Bob", "Bryant");
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100001)", {ann});
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100002)", {bob});
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100003)", {bob});
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100002)", {bob});
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?, 1, '>', 800)", {bob});

    frmCustDetail* d = openDetail("edit", bob);
    // Opened on Bob, every list shows only Bob's rows.
    EXPECT_EQ(child<QLineEdit>(d, "txtFirstName")->text(), "Bob");
    EXPECT_EQ(rows(d, "lvFavRecipes"), (QStringList{"Pie", "Soup"}));
    EXPECT_EQ(rows(d, "lvExcludedIngredients"), QStringList{"Shrimp"});
    EXPECT_EQ(rows(d, "lvParameters").size(), 1);

    child<QToolButton>(d, "cmdNext")->click();   // by name: Bryant, then Lee
    EXPECT_EQ(d->piEditID, ann);
    EXPECT_EQ(child<QLineEdit>(d, "txtFirstName")->text(), "Ann");
    EXPECT_EQ(rows(d, "lvFavRecipes"), QStringList{"Stew"});
    EXPECT_TRUE(rows(d, "lvExcludedIngredients").isEmpty());
    EXPECT_TRUE(rows(d, "lvParameters").isEmpty());

    auto* zip = child<QLineEdit>(d, "txtZip");
    // The zip is typed key by key, as a user would enter it.
    zip->setFocus();
    QTest::keyClicks(zip, "02134");
    child<QToolButton>(d, "cmdOK")->click();
    EXPECT_FALSE(d->hasUnsavedChanges());
    // Only Ann's zip is written; Bob's stays null.
    EXPECT_EQ(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {ann}).toString(), "02134");
    EXPECT_TRUE(scalar("SELECT Zip FROM Customers WHERE CustomerID=?", {bob}).isNull());
    EXPECT_EQ(rows(d, "lvFavRecipes"), QStringList{"Stew"});
    // Bob's rows are untouched by Ann's save.
    EXPECT_EQ(count("SELECT count(*) FROM FavoriteRecipes WHERE CustomerID=?", {bob}), 2);
    EXPECT_EQ(count("SELECT count(*) FROM ExcludeIngredients WHERE CustomerID=?", {bob}), 1);
    EXPECT_EQ(count("SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=?", {bob}), 1);

    // Closed, the command reads every customer again.
    d->close();
    DataEnvironment& env = VederID();
    // Once the editor is closed, the CustomerDetail command gives back both customers; its
    // recordset is closed again after the check.
    EXPECT_EQ(env.run("CustomerDetail").recordCount(), 2);
    env.rs("CustomerDetail").close();
}

// A list that cannot be read is named, shown read-only and left as stored by
// a save of the rest of the customer.
TEST_F(CustListsTest, AListThatCouldNotBeReadIsNeverWritten)
{
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 100002)", {ann});
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100001)", {ann});
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 100002)", {ann});
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?, 1, '<', 1500)", {ann});
    // One case per list: the table made unreadable, the list, its group box, its Add button, the
    // name used in messages, and how many rows Ann has stored in it.
    const struct {
        const char* table;
        const char* list;
        const char* frame;
        const char* add;
        const char* what;
        int stored;   // its rows
    } cases[] = {
        {"ExcludeIngredients", "lvExcludedIngredients", "Frame7", "cmdAddIngredient", "excluded ingredients", 2},
        {"FavoriteRecipes", "lvFavRecipes", "Frame6", "cmdAddRecipe", "favorite recipes", 1},
        {"NutritionalParametersToCustomers", "lvParameters", "Frame8", "cmdAddParameter", "nutritional parameters", 1},
    };
    // One value that joins Ann's stored favourite ids, excluded ids and comparison-amount pairs
    // with '/'; ?1 is bound once and used three times, and row ids are left out.
    const QString snapshot = "SELECT (SELECT group_concat(RecipeID) FROM FavoriteRecipes WHERE CustomerID=?1) || '/' || "
                             "(SELECT group_concat(IngredientID) FROM ExcludeIngredients WHERE CustomerID=?1) || '/' || "
                             "(SELECT group_concat(Comparison || Amount) FROM NutritionalParametersToCustomers "
                             "WHERE CustomerID=?1)";
    const QString before = scalar(snapshot, {ann}).toString();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        ui->messages.clear();
        // Renaming the table makes the editor's read of that list fail when it opens.
        exec(QStringLiteral("ALTER TABLE %1 RENAME TO Unreadable").arg(c.table));
        frmCustDetail* d = openDetail("edit", ann);
        ASSERT_TRUE(d);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(QStringLiteral("The %1 of this customer could not be read.")
                                                          .arg(c.what)))
            << ui->messages[0].prompt.toStdString();
        EXPECT_FALSE(ui->messages[0].prompt.contains("no such table"));   // the engine's words go to the log
        EXPECT_TRUE(rows(d, c.list).isEmpty());
        EXPECT_EQ(child<QAbstractItemView>(d, c.list)->selectionMode(), QAbstractItemView::NoSelection);
        EXPECT_FALSE(child<QWidget>(d, c.add)->isEnabled());
        EXPECT_TRUE(child<QGroupBox>(d, c.frame)->title().endsWith("(could not be read)"));
        // The other lists are there.
        EXPECT_EQ(rows(d, "lvFavRecipes").size() + rows(d, "lvExcludedIngredients").size()
                      + rows(d, "lvParameters").size(),
                  4 - c.stored);

        auto* phone = child<QLineEdit>(d, "txtHomePhone");
        phone->setFocus();
        QTest::keyClicks(phone, "555-0199");
        child<QToolButton>(d, "cmdOK")->click();
        // The save adds no message.
        EXPECT_EQ(ui->messages.size(), 1);   // saved without a word
        EXPECT_FALSE(d->hasUnsavedChanges());
        EXPECT_EQ(scalar("SELECT HomePhone FROM Customers WHERE CustomerID=?", {ann}).toString(), "555-0199");
        d->close();
        // Renamed back before the comparison, so the snapshot can read every table; it must match
        // the values taken before the loop.
        exec(QStringLiteral("ALTER TABLE Unreadable RENAME TO %1").arg(c.table));
        EXPECT_EQ(scalar(snapshot, {ann}).toString(), before);
        // Clears the phone, since keyClicks appends and the next case expects exactly 555-0199.
        exec("UPDATE Customers SET HomePhone=NULL WHERE CustomerID=?", {ann});
    }
    // Each failed read was written to ZLLog.txt with the customer id and the list's name.
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    for (const auto& c : cases)
        EXPECT_TRUE(logged.contains(QStringLiteral("Customer %1: the %2 could not be read: ").arg(ann).arg(c.what)))
            << logged.toStdString();

    // Read again, the lists are whole and editable.
    ui->messages.clear();
    // With every table back, a new editor reads all lists without a message, and the exclusions'
    // Add button and frame title are back to normal.
    frmCustDetail* d = openDetail("edit", ann);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(rows(d, "lvExcludedIngredients").size(), 2);
    EXPECT_TRUE(child<QWidget>(d, "cmdAddIngredient")->isEnabled());
    EXPECT_EQ(child<QGroupBox>(d, "Frame7")->title(), "Excluded Ingredients");
}
