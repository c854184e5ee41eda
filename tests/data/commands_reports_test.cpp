// Report commands over the fixture file: templates, their rewritten
// selections, nested and grouped children, and the staging tables.

#include "commands_fixture.h"

#include <QDate>

namespace {

class ReportCommandsTest : public CommandsFixtureTest {
protected:
    // Rewrites a template's selection as the report preparation does, always
    // from the design text, and opens it.
    RecordSet& select(const QString& command, const QString& placeholder, const QString& clause,
                      const QString& servings = {})
    {
        // env().rs hands back the record set kept under this command name, so a set still open
        // from an earlier open() or select() is closed before its shape is replaced.
        RecordSet& r = env().rs(command);
        if (r.isOpen())
            r.close();
        // Resetting the shape puts the placeholder back, so each call starts from the design text.
        // Without this, a second call would find its placeholder already replaced by the first
        // call's id list, and the template would keep the old selection.
        r.setShape(env().command(command).shape);
        // The servings text is replaced before the selection and only when servings are given. For
        // example, servings "6" turns "SELECT 1 as sservings" into "SELECT 6 as sservings", which
        // the scaled recipe test reads back as 6.
        if (!servings.isEmpty())
            r.replaceInSource("SELECT 1 as sservings", "SELECT " + servings + " as sservings");
        // Placeholders differ in spelling between templates: MenuReport has "Where",
        // rptMenuBilling has "WHERE" and MenuReportProduction has "In". For this reason callers
        // pass the placeholder exactly as the template writes it.
        r.replaceInSource(placeholder, clause);
        r.open();
        return r;
    }
    // The default placeholder fits the MenuReport family. The ids are put in as given, so
    // "100,102" becomes "WHERE Menus.MenuID in (100,102)".
    RecordSet& menus(const QString& command, const QString& ids, const QString& placeholder = "Where Menus.MenuID in (-1)")
    {
        return select(command, placeholder, "WHERE Menus.MenuID in (" + ids + ")");
    }
    // Every recipe template in these tests shares one placeholder spelling, so only the ids and,
    // for the scaled template, the servings vary.
    RecordSet& recipes(const QString& command, const QString& ids, const QString& servings = {})
    {
        return select(command, "WHERE Recipes.RecipeID in (-1)", "WHERE Recipes.RecipeID in (" + ids + ")", servings);
    }
};

// Each template, opened exactly as designed, must still hold its placeholder and return no rows.
// Rewriting the placeholder then selects the listed menus or recipes.
TEST_F(ReportCommandsTest, TemplatesKeepTheirSelectionAndSelectNothingUntilRewritten)
{
    struct Case {
        const char* name;
        const char* placeholder;
        const char* ids;
        int rows;
    };
    // The production template is tried with one menu; every other template with two menus or three
    // recipes.
    const Case cases[] = {
        {"MenuReport", "Where Menus.MenuID in (-1)", "100,102", 2},
        {"MenuReportNutrition", "Where Menus.MenuID in (-1)", "100,102", 2},
        {"MenuReportCost", "Where Menus.MenuID in (-1)", "100,102", 2},
        {"MenuReportShopping", "Where Menus.MenuID in (-1)", "100,102", 2},
        {"rptMenuBilling", "WHERE Menus.MenuID in (-1)", "100,102", 2},
        {"MenuReportProduction", "WHERE Menus.MenuID In (-1)", "100", 1},
        {"RecipeReport", "WHERE Recipes.RecipeID in (-1)", "10,11,13", 3},
        {"RecipeReportDetail", "WHERE Recipes.RecipeID in (-1)", "10,11,13", 3},
        {"RecipeReportScaled", "WHERE Recipes.RecipeID in (-1)", "10,11,13", 3},
        {"RecipeReportList_Grouping", "WHERE Recipes.RecipeID in (-1)", "10,11,13", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordSet& r = open(c.name);
        EXPECT_TRUE(r.source().contains(QString(c.placeholder), Qt::CaseSensitive));
        // The placeholder selects id -1, which no menu or recipe has, so an unrewritten template
        // prints nothing.
        EXPECT_EQ(r.recordCount(), 0);
        // The clause replaces the placeholder whole, so its spelling need not match the
        // placeholder's; which table it names follows from whether the placeholder names Menus.
        const bool menu = QString(c.placeholder).contains("Menus");
        const QString clause = (menu ? QString("WHERE Menus.MenuID in (") : QString("WHERE Recipes.RecipeID in (")) + c.ids + ")";
        EXPECT_EQ(select(c.name, c.placeholder, clause).recordCount(), c.rows);
    }
    // The loop passed no servings, so the scaled template keeps its default of one serving at the
    // start of its selection.
    EXPECT_TRUE(env().rs("RecipeReportScaled").shape().sql.startsWith("SELECT 1 as sservings"));
}

TEST_F(ReportCommandsTest, ReportListHoldsActiveReportsBySectionAndName)
{
    // Report 2 is switched off first, and the expected count is then taken from the table itself,
    // so the test holds however many reports the file ships with.
    exec("UPDATE Reports SET ReportActiveYN=0 WHERE ReportNumber=2");
    const int active = scalar("SELECT count(*) FROM Reports WHERE ReportActiveYN=-1").toInt();
    RecordSet& r = open("Reports");
    EXPECT_EQ(columns(r), QStringList({"ReportNumber", "ReportSection", "ReportName", "ReportDesc", "ReportActiveYN"}));
    EXPECT_EQ(r.recordCount(), active);
    EXPECT_FALSE(r.find("ReportNumber=2"));
    QString last;
    // Each key is the section number, "|", then the lower-cased name, compared as text. The first
    // key is compared with an empty text, which is never greater.
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        const QString key = QString::number(r.value("ReportSection").toInt()) + "|" + r.value("ReportName").toString().toLower();
        EXPECT_LE(last, key);
        last = key;
    }
}

TEST_F(ReportCommandsTest, CustomerListPrintsNamesWithoutMiddleInitialOrZip)
{
    RecordSet& r = open("CustomerReportGeneric");
    EXPECT_EQ(columns(r), QStringList({"CustomerID", "FullName", "CityName", "CSZ", "Address", "HomePhone", "WorkPhone",
                                       "OtherPhone", "E_mail", "MobilePhone", "FirstName", "MiddleInitial", "LastName"}));
    // By last name (case ignored), then first name; the deleted customer is left out.
    EXPECT_EQ(column(r, "CustomerID"), QStringList({"1", "4", "2"}));
    // Customer 4's lower-case last name sorts between Adams and Carl Baker because case is
    // ignored. The column() helper shows a missing value as <null>.
    EXPECT_EQ(column(r, "FullName"), QStringList({"Adams, Ann B", "baker, Abe", "Baker, Carl"}));
    EXPECT_EQ(column(r, "CityName"), QStringList({"Springfield", "<null>", "Albany"}));
    // The parts that are there, one blank between them: a zip prints without a state.
    EXPECT_EQ(column(r, "CSZ"), QStringList({"CA 90001", "<null>", "NY"}));
    // Customer 4 gets a zip but no state. Closing and reopening reruns the query, so the new CSZ
    // shows without a leading blank.
    exec("UPDATE Customers SET StateID=NULL, Zip='40212' WHERE CustomerID=4");
    r.close();
    r.open();
    EXPECT_EQ(column(r, "CSZ"), QStringList({"CA 90001", "40212", "NY"}));

    // A filter narrows the open set in place: two of the three listed customers remain.
    r.setFilter("customerid=1 or customerid=2");
    EXPECT_EQ(r.recordCount(), 2);
}

TEST_F(ReportCommandsTest, CustomerDetailReportCoversEveryCustomerWithFavorites)
{
    RecordSet& r = open("CustomerReportDetail");
    // The first fifteen columns come straight from Customers; the three after them are built by
    // the query.
    EXPECT_EQ(columns(r).mid(15), QStringList({"FullName", "CityName", "CSZ"}));
    EXPECT_EQ(r.recordCount(), 4);   // no Deleted test
    // The deleted customer counted above is part of these four rows.
    ASSERT_TRUE(r.find("CustomerID=1"));
    EXPECT_EQ(r.value("FullName").toString(), "Adams, Ann B");
    // The child follows the parent's current row, so these favorites are customer 1's. They are
    // sorted because the template sets no order for them.
    RecordSet& fav = r.child("csFavorites");
    EXPECT_EQ(columns(fav), QStringList({"Title", "CustomerID"}));
    QStringList titles = column(fav, "Title");
    titles.sort();
    EXPECT_EQ(titles, QStringList({"Apple Pie", "Pot Roast"}));
    // A skip of 0 starts the search at the current row, customer 1's.
    ASSERT_TRUE(r.find("CustomerID=2", 0));
    EXPECT_EQ(r.value("FullName").toString(), "Baker, Carl");
}

TEST_F(ReportCommandsTest, MenuListingPairsSidesWithTheirEntree)
{
    RecordSet& r = menus("MenuReport", "100");
    EXPECT_EQ(columns(r), QStringList({"MenuID", "Date", "FullName", "Note"}));
    EXPECT_EQ(r.value("FullName").toString(), "Ann Adams");
    RecordSet& items = r.child("MenuReportItems");
    EXPECT_EQ(columns(items), QStringList({"Sequence", "MenuID", "Servings", "storage", "Title", "Description", "ReheatingInstr"}));
    // Sides are not top-level items; they appear one level down, under the entree they go with.
    EXPECT_EQ(column(items, "Sequence"), QStringList({"1", "3"}));   // entrees only
    EXPECT_EQ(column(items, "storage"), QStringList({"Freezer", "Refrigerator"}));
    // The sides set follows the current item, so moving between items switches which entree's
    // sides are read.
    items.moveFirst();
    RecordSet& sides = items.child("MenuReportItemsSides");
    EXPECT_EQ(columns(sides), QStringList({"EntreeID", "Title", "Description", "ReheatingInstr", "Servings", "Storage"}));
    EXPECT_EQ(column(sides, "Title"), QStringList({"Rice Pilaf"}));
    items.moveNext();
    EXPECT_TRUE(items.child("MenuReportItemsSides").eof());

    // Sorting the one selected menu by date keeps its single row.
    r.setSort("date");
    EXPECT_EQ(r.recordCount(), 1);
}

TEST_F(ReportCommandsTest, MenuNutritionSharesRoundHalfToEven)
{
    RecordSet& r = menus("MenuReportNutrition", "100");
    RecordSet& items = r.child("MenuReportNutritionItems");
    const QStringList cols = columns(items);
    EXPECT_EQ(cols.mid(0, 3), QStringList({"Sequence", "MenuID", "RecipeID"}));
    EXPECT_EQ(cols.mid(cols.size() - 4),
              QStringList({"percentfat", "percentcarbohydrate", "percetprotein", "percentalcohol"}));
    items.moveFirst();
    // 10 g fat of 400 kcal: 22.5; carbohydrate 12.25 -> 12.2; protein 12.75 -> 12.8.
    EXPECT_DOUBLE_EQ(items.value("percentfat").toDouble(), 22.5);
    // Both results sit exactly on a half. Rounding half to even keeps 12.25 at 12.2 because 2 is
    // even, and moves 12.75 up to 12.8 because 7 is odd.
    EXPECT_DOUBLE_EQ(items.value("percentcarbohydrate").toDouble(), 12.2);
    EXPECT_DOUBLE_EQ(items.value("percetprotein").toDouble(), 12.8);
    RecordSet& sides = items.child("MenuReportNutritionItemsSides");
    EXPECT_EQ(columns(sides).first(), "EntreeID");
    ASSERT_EQ(sides.recordCount(), 1);
    EXPECT_EQ(sides.value("Title").toString(), "Rice Pilaf");
    EXPECT_EQ(sides.value("percentfat").toDouble(), 0.0);   // no calories
}

TEST_F(ReportCommandsTest, MenuCostAndBilling)
{
    RecordSet& cost = menus("MenuReportCost", "100");
    RecordSet& lines = cost.child("MenuReportCostItems");
    EXPECT_EQ(columns(lines), QStringList({"Sequence", "MenuID", "Servings", "Title", "Cost"}));
    // There is one cost per line of menu 100 in sequence order, the side's line included.
    EXPECT_EQ(column(lines, "Cost"), QStringList({"20", "1", "10"}));

    RecordSet& bill = menus("rptMenuBilling", "100,102", "WHERE Menus.MenuID in (-1)");
    EXPECT_EQ(columns(bill), QStringList({"MenuID", "ServiceDate", "BillingNotes", "SubTotal", "Tax", "Total", "FullName",
                                          "Address", "phone", "email", "csz"}));
    // Sorting by service date puts menu 100 ahead of 102, so the checks below meet the customers
    // in a known order.
    bill.setSort("Servicedate");
    bill.moveFirst();
    EXPECT_EQ(bill.value("MenuID").toInt(), 100);
    EXPECT_EQ(bill.value("phone").toString(), "555-0101");   // no home phone: the work phone
    // The state as the customer list prints it: its first two characters.
    EXPECT_EQ(bill.value("csz").toString(), "Springfield, CA 90001");
    // The billing detail rows belong to the current bill, menu 100.
    EXPECT_EQ(column(bill.child("BillingDetails"), "ItemName"), QStringList({"Meals", "Delivery"}));
    bill.moveNext();
    EXPECT_EQ(bill.value("FullName").toString(), "Carl Baker");
    EXPECT_EQ(bill.value("phone").toString(), "555-0202");
    EXPECT_EQ(bill.value("csz").toString(), "Albany, NY");   // no blank where the zip is missing
    // Abroad: the zip without a state, after one comma and one blank.
    exec("UPDATE Customers SET StateID=NULL, Zip='40212' WHERE CustomerID=2");
    // Each menus() call rebuilds and reruns the selection, so the changed customer row is read
    // fresh.
    RecordSet& abroad = menus("rptMenuBilling", "102", "WHERE Menus.MenuID in (-1)");
    EXPECT_EQ(abroad.value("csz").toString(), "Albany, 40212");
    exec("UPDATE Customers SET CityID=NULL WHERE CustomerID=2");
    // Without a city, neither the city nor its comma prints.
    EXPECT_EQ(menus("rptMenuBilling", "102", "WHERE Menus.MenuID in (-1)").value("csz").toString(), "40212");
}

TEST_F(ReportCommandsTest, ProductionListsEachMenuLineWithItsOwnIngredients)
{
    // This template's placeholder is spelled with "In", so it is passed in place of the default.
    RecordSet& r = menus("MenuReportProduction", "100", "WHERE Menus.MenuID In (-1)");
    EXPECT_EQ(columns(r), QStringList({"MenuID", "Date", "FullName"}));
    RecordSet& rec = r.child("MRPRecipes");
    const QStringList cols = columns(rec);
    EXPECT_EQ(cols.first(), "RecipeID");
    // Only the columns after ToUpload are pinned; the recipe columns before them may change.
    EXPECT_EQ(cols.mid(cols.indexOf("ToUpload") + 1), QStringList({"MenuID", "NewServings", "ParentRecipe", "sequence"}));
    // Pot Roast appears twice because it stands on two lines of menu 100. Gravy follows its first
    // line as a sub-recipe and is marked by ParentRecipe.
    EXPECT_EQ(column(rec, "Title"), QStringList({"Pot Roast", "Gravy", "Rice Pilaf", "Pot Roast"}));
    EXPECT_EQ(column(rec, "ParentRecipe"), QStringList({"<null>", "(Used in Pot Roast)", "<null>", "<null>"}));

    rec.moveFirst();
    RecordSet& ingr = rec.child("MRPIngredients");
    EXPECT_EQ(columns(ingr).mid(0, 4), QStringList({"MenuID", "RecipeID", "TextAmount", "theline"}));
    // The sub-recipe line prints as "RECIPE Gravy", not as an ingredient with a unit.
    EXPECT_EQ(column(ingr, "theline"), QStringList({"1 oz. Beef, cubed", "Onions, sliced", "RECIPE Gravy"}));
    rec.moveLast();   // the second line of the same recipe
    // Ingredients are tied to the menu line, so the second Pot Roast line shows its own row rather
    // than repeating the first line's ingredients.
    EXPECT_EQ(column(rec.child("MRPIngredients"), "TextAmount"), QStringList({"2"}));
    rec.moveFirst();
    rec.moveNext();
    // The second row is Gravy, the sub-recipe, whose own ingredient has no amount printed before
    // its unit.
    EXPECT_EQ(column(rec.child("MRPIngredients"), "theline"), QStringList({"cup(s) Flour"}));
}

TEST_F(ReportCommandsTest, ShoppingListGroupsIncludedItemsBySection)
{
    RecordSet& r = menus("MenuReportShopping", "100");
    EXPECT_EQ(columns(r), QStringList({"MenuID", "Date", "FullName", "ShoppingNotes"}));
    RecordSet& sec = r.child("Section");
    EXPECT_EQ(columns(sec), QStringList({"MenuID", "SectionOrder", "SectionName"}));
    // A section appears only when some included item falls in it.
    EXPECT_EQ(column(sec, "SectionName"), QStringList({"Produce - Vegetables", "Meat"}));   // Salt is not included
    sec.moveFirst();
    RecordSet& items = sec.child("MenuReportShoppingItems");
    EXPECT_EQ(columns(items), QStringList({"MenuID", "ItemName", "howmuch", "usedInTitle", "SectionName", "SectionOrder"}));
    EXPECT_EQ(column(items, "ItemName"), QStringList({"Apples", "Onions"}));
    // The amounts are padded with blanks as the template builds them, and are compared exactly,
    // blanks included.
    EXPECT_EQ(column(items, "howmuch"), QStringList({"3 medium   ", "2    sliced"}));
    sec.moveNext();
    EXPECT_EQ(column(sec.child("MenuReportShoppingItems"), "ItemName"), QStringList({"Beef"}));
}

TEST_F(ReportCommandsTest, RecipeTemplatesAndTheirLines)
{
    RecordSet& rep = recipes("RecipeReport", "10");
    EXPECT_EQ(rep.value("StorageName").toString(), "Freezer");
    EXPECT_EQ(rep.value("TypeName").toString(), "Entree");
    RecordSet& lines = rep.child("rptRecipeIngredients");
    EXPECT_EQ(columns(lines).mid(9), QStringList({"UnitName", "IngrName", "StoreSectionID", "Title"}));
    // The sub-recipe line has no ingredient or section; its Title is the sub-recipe's name
    // instead.
    EXPECT_EQ(column(lines, "IngrName"), QStringList({"Beef", "Onion", "<null>"}));
    EXPECT_EQ(column(lines, "StoreSectionID"), QStringList({"4", "2", "<null>"}));
    EXPECT_EQ(column(lines, "Title"), QStringList({"<null>", "<null>", "Gravy"}));

    RecordSet& det = recipes("RecipeReportDetail", "10,11");
    const QStringList cols = columns(det);
    EXPECT_EQ(cols.mid(cols.size() - 6), QStringList({"StorageName", "TypeName", "percentfat", "percentcarbohydrate",
                                                       "percetprotein", "percentalcohol"}));
    ASSERT_TRUE(det.find("RecipeID=10"));
    RecordSet& dl = det.child("RecipeReportDetailIngredients");
    EXPECT_EQ(columns(dl), QStringList({"ID", "RecipeID", "TextAmount", "Amount", "theline"}));
    EXPECT_EQ(column(dl, "theline"), QStringList({"1 oz. Beef, cubed", "Onion, sliced", "RECIPE Gravy"}));

    // The scaled recipe: servings and selection rewritten, as the preparation does.
    RecordSet& scaled = recipes("RecipeReportScaled", "10", "6");
    EXPECT_EQ(columns(scaled).first(), "sservings");
    EXPECT_EQ(scaled.value("sservings").toInt(), 6);
    RecordSet& sl = scaled.child("RecipeReportScaledIngredients");
    EXPECT_EQ(columns(sl), QStringList({"RecipeID", "TextAmount", "theline"}));
    EXPECT_EQ(column(sl, "theline"), QStringList({"1 oz. Beef, cubed", "Onions"}));
}

TEST_F(ReportCommandsTest, RecipeListGroupsBySelectedRecipesCategory)
{
    RecordSet& r = recipes("RecipeReportList_Grouping", "10,11,12,13");
    EXPECT_EQ(columns(r), QStringList({"Name"}));
    // One group is made per category of the selected recipes, in the order the template gives.
    EXPECT_EQ(column(r, "name"), QStringList({"Entree", "Side Dish", "Dessert", "Accompaniment"}));
    r.moveFirst();
    RecordSet& list = r.child("RecipeReportList");
    EXPECT_EQ(columns(list), QStringList({"Title", "Name", "Description"}));
    // The child under the first group lists only that category's selected recipes.
    EXPECT_EQ(column(list, "title"), QStringList({"Pot Roast"}));

    // Only the selected recipes appear under a group.
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (14,'Stew',1,1,4,5)");
    RecordSet& again = recipes("RecipeReportList_Grouping", "10");
    ASSERT_EQ(again.recordCount(), 1);
    EXPECT_EQ(column(again.child("RecipeReportList"), "title"), QStringList({"Pot Roast"}));
}

TEST_F(ReportCommandsTest, HistoryGroupingsPerCustomerBetweenTwoDates)
{
    // Both dates are passed to the command as parameters, bounding which menus count.
    const QVariantList range = {QDate(2024, 1, 1), QDate(2024, 12, 31)};
    RecordSet& mh = open("CustomerReportMenuHistory_Grouping", range);
    EXPECT_EQ(columns(mh), QStringList({"FULLNAME", "customerid"}));
    EXPECT_EQ(column(mh, "FULLNAME"), QStringList({"Ann Adams", "Carl Baker"}));
    mh.moveFirst();
    RecordSet& menusOf = mh.child("CustomerReportMenuHistory");
    EXPECT_EQ(columns(menusOf), QStringList({"customerid", "ID", "Service Date", "Cost", "Charge", "FULLNAME"}));
    EXPECT_EQ(column(menusOf, "ID"), QStringList({"101", "100"}));
    // The costs follow the menus in the order shown, 101 first.
    EXPECT_EQ(column(menusOf, "Cost"), QStringList({"0.25", "31"}));
    mh.moveNext();
    EXPECT_EQ(column(mh.child("CustomerReportMenuHistory"), "ID"), QStringList({"102"}));   // 103 is older
    // Filtering the grouping leaves one customer.
    mh.setFilter("customerid=2");
    EXPECT_EQ(mh.recordCount(), 1);

    RecordSet& rh = open("CustomerReportRecipeHistory_Grouping", range);
    EXPECT_EQ(columns(rh), QStringList({"CustomerID", "fullname"}));
    EXPECT_EQ(column(rh, "CustomerID"), QStringList({"2", "1"}));
    // The last group is customer 1's, and its child lists the recipes served to that customer in
    // the range.
    rh.moveLast();
    RecordSet& recs = rh.child("CustomerReportRecipeHistory");
    EXPECT_EQ(columns(recs), QStringList({"Recipe Name", "CustomerID", "fullname", "Times Served", "Last Served"}));
    EXPECT_EQ(column(recs, "Recipe Name"), QStringList({"Pot Roast", "Rice Pilaf"}));
    EXPECT_EQ(column(recs, "Times Served"), QStringList({"2", "2"}));

    // A line whose recipe id cannot be read is listed under its stored id.
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, StorageID, Servings, Labels, Cost, Type) "
         "VALUES (101, 'abc', 1, 2, 1, 0, 0)");
    RecordSet& again = open("CustomerReportRecipeHistory_Grouping", range);
    QStringList titles;
    for (again.moveFirst(); !again.eof(); again.moveNext())
        titles << column(again.child("CustomerReportRecipeHistory"), "Recipe Name");
    // On failure, every recipe name gathered from every group is printed, joined by "|".
    EXPECT_TRUE(titles.contains("Recipe abc (could not be read)")) << titles.join("|").toStdString();

    // A day with no menu gives no group.
    EXPECT_EQ(open("CustomerReportMenuHistory_Grouping", {QDate(2024, 3, 2), QDate(2024, 3, 14)}).recordCount(), 0);
}

TEST_F(ReportCommandsTest, StorageLabelsAndStagingTables)
{
    // The company name shown on each label is read from ZLInfo.
    exec("UPDATE ZLInfo SET theValue='Chez Ann' WHERE theName='company'");
    // Only the row for menu 100 matches the parameter; the row stored under -1 is left out.
    exec("INSERT INTO MenuLabels (MenuID, RecipeName1, RecipeName2) VALUES (100,'Pot Roast',''),(-1,'Gravy',NULL)");
    RecordSet& lab = open("MenuLabels", {100});
    EXPECT_EQ(columns(lab).mid(7), QStringList({"servings1", "servings2", "CompanyName1", "CompanyName2"}));
    ASSERT_EQ(lab.recordCount(), 1);
    EXPECT_EQ(lab.value("servings1").toString(), "Servings _________");
    EXPECT_EQ(lab.value("servings2").toString(), "");
    EXPECT_EQ(lab.value("CompanyName1").toString(), "Chez Ann");
    EXPECT_EQ(lab.value("CompanyName2").toString(), "");
    // The label preparation adds rows through it.
    lab.addNew();
    lab.setValue("MenuID", 100);
    lab.setValue("RecipeName1", "Rice Pilaf");
    lab.update();
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuLabels WHERE MenuID=100").toInt(), 2);

    RecordSet& scale = open("rptRecipeScaleIngredients");
    scale.addNew();
    scale.setValue("RecipeID", 11);
    scale.setValue("IngrName", "Rice");
    scale.update();
    // This staging set holds added rows in a batch, so nothing reaches the table until
    // updateBatch().
    EXPECT_EQ(scalar("SELECT count(*) FROM rptRecipeScaleIngredients WHERE RecipeID=11").toInt(), 0);   // pending
    scale.updateBatch();
    EXPECT_EQ(scalar("SELECT count(*) FROM rptRecipeScaleIngredients WHERE RecipeID=11").toInt(), 1);

    // Each staging command must open, even with no rows to show.
    for (const char* name : {"rptMenu", "rptMenuProduction", "CustLabels", "MenuLabelsTable", "MenuReportGeneration"}) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(open(name).isOpen());
    }
    // MenuReportGeneration's rows come in sequence order, 1 to 6.
    EXPECT_EQ(column(env().rs("MenuReportGeneration"), "Sequence"), QStringList({"1", "2", "3", "4", "5", "6"}));
}

} // namespace
