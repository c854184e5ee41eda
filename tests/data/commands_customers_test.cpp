// Commands of the customer file and menu planning over the fixture file.

#include "commands_fixture.h"

namespace {

using CustomerCommandsTest = CommandsFixtureTest;

// Each case gives a command, its parameters, and the lock type and cursor location the opened
// record set must report; every command must also return at least one row, so the parameters
// (customer 1 or 2, recipe 10) pick ids that have rows in the fixture.
TEST_F(CustomerCommandsTest, EveryCommandOpensWithItsSettings)
{
    struct Case {
        const char* name;
        QVariantList params;
        LockType lock;
        CursorLocation cursor;
    };
    const auto RO = LockType::ReadOnly, Row = LockType::Optimistic, Batch = LockType::BatchOptimistic;
    const auto C = CursorLocation::Client, S = CursorLocation::Server;
    const Case cases[] = {
        {"Cities", {}, Row, C},          {"States", {}, Row, C},
        {"CustomerDetail", {}, Row, S},  {"CustomerList", {}, Batch, C},
        {"CustNutr", {}, RO, C},         {"CustNameandID", {}, RO, S},
        {"RecipeHistory", {1}, RO, C},   {"MenuHistory", {1}, RO, C},
        {"MenuLookup", {}, Row, S},      {"RecipesToMenus", {}, Row, S},
        {"MenuList", {}, RO, C},         {"RecipeSearch", {1}, Row, C},
        {"CustomerMenuDates", {1}, RO, C}, {"ExclIngrQuery", {1}, RO, C},
        {"ExclReciIngrQuery", {10}, RO, C}, {"RecipeShoppingListCreate", {"10"}, RO, C},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // open closes any record set already open under the command's name before running it, so
        // every case reads its rows afresh.
        RecordSet& r = open(c.name, c.params);
        EXPECT_TRUE(r.isOpen());
        EXPECT_GT(r.recordCount(), 0);
        EXPECT_EQ(r.lockType(), c.lock);
        EXPECT_EQ(r.cursorLocation(), c.cursor);
    }
}

TEST_F(CustomerCommandsTest, CustomerDetailSkipsDeletedCustomersAndCarriesThreeChapters)
{
    RecordSet& r = open("CustomerDetail");
    EXPECT_EQ(columns(r), QStringList({"CustomerID", "FirstName", "LastName", "MiddleInitial", "Address", "CityID",
                                       "StateID", "Zip", "HomePhone", "WorkPhone", "OtherPhone", "MobilePhone",
                                       "E_mail", "Notes", "Deleted"}));
    // Customer 3 is stored with Deleted = -1, so only customers 1, 2 and 4 come back.
    EXPECT_EQ(column(r, "CustomerID"), QStringList({"1", "2", "4"}));

    // column leaves the cursor at end of file, and find searches forward from the current row, so
    // the set is rewound first.
    r.moveFirst();
    ASSERT_TRUE(r.find("CustomerID=1"));
    // A chapter follows the current parent row: customer 1 has favorites 10 and 13, exclusion
    // ingredient 2 and nutritional parameter 1.
    RecordSet& fav = r.child("CustomerFavorites");
    EXPECT_EQ(columns(fav), QStringList({"id", "CustomerID", "RecipeID", "Title"}));
    EXPECT_EQ(column(fav, "Title"), QStringList({"Apple Pie", "Pot Roast"}));   // by title
    RecordSet& excl = r.child("ExcludedIngredients");
    EXPECT_EQ(columns(excl), QStringList({"Id", "CustomerID", "IngredientID", "Name"}));
    EXPECT_EQ(column(excl, "Name"), QStringList({"Onion"}));
    RecordSet& par = r.child("CustomerNutritionalParameters");
    EXPECT_EQ(columns(par), QStringList({"Id", "CustomerID", "NutritionalParametersID", "Comparison", "Amount", "Name"}));
    EXPECT_EQ(column(par, "Name"), QStringList({"Calories"}));

    // find goes on forward from customer 1 to customer 4, who has no FavoriteRecipes rows, so that
    // chapter is empty.
    ASSERT_TRUE(r.find("CustomerID=4"));
    EXPECT_TRUE(r.child("CustomerFavorites").eof());
}

TEST_F(CustomerCommandsTest, CustomerDetailChaptersAreWrittenWithTheirCustomersKey)
{
    RecordSet& r = open("CustomerDetail");
    ASSERT_TRUE(r.find("CustomerID=2"));

    RecordSet& fav = r.child("CustomerFavorites");
    // The chapter joins Recipes for its Title, so the table to write must be named before adding a
    // row.
    fav.setUpdateTable("FavoriteRecipes");
    fav.addNew();
    fav.setValue("RecipeID", 13);
    fav.update();
    // No CustomerID was set on the new row; it comes from the parent row. The id<>2 leaves out the
    // fixture's own favorite of recipe 13, which belongs to customer 1.
    EXPECT_EQ(scalar("SELECT CustomerID FROM FavoriteRecipes WHERE RecipeID=13 AND id<>2").toInt(), 2);

    RecordSet& par = r.child("CustomerNutritionalParameters");
    par.moveFirst();
    // Customer 2 has a single parameter row, so deleting the first row leaves none.
    par.deleteRow();
    EXPECT_EQ(scalar("SELECT count(*) FROM NutritionalParametersToCustomers WHERE CustomerID=2").toInt(), 0);

    // A new customer's chapters take the id the database gave it.
    r.addNew();
    r.setValue("FirstName", "Fay");
    r.setValue("LastName", "Dunn");
    r.setValue("Deleted", 0);
    // After update the row holds the id the database gave it; the fixture's highest customer id is
    // 4.
    r.update();
    const int id = r.value("CustomerID").toInt();
    EXPECT_GT(id, 4);
    RecordSet& excl = r.child("ExcludedIngredients");
    excl.setUpdateTable("ExcludeIngredients");
    excl.addNew();
    excl.setValue("IngredientID", 3);
    excl.update();
    EXPECT_EQ(scalar("SELECT CustomerID FROM ExcludeIngredients WHERE IngredientID=3").toInt(), id);

    // Reading again shows the written chapters under their customers.
    r.close();
    // The test goes on using r after reopening, so the rows are read through the same record set;
    // a fresh open starts on the first row, so find needs no rewind.
    open("CustomerDetail");
    ASSERT_TRUE(r.find("CustomerID=2"));
    // Customer 2 now has the fixture's Rice Pilaf and the added Apple Pie, ordered by title.
    EXPECT_EQ(column(r.child("CustomerFavorites"), "Title"), QStringList({"Apple Pie", "Rice Pilaf"}));
    EXPECT_TRUE(r.child("CustomerNutritionalParameters").eof());
    ASSERT_TRUE(r.find(QStringLiteral("CustomerID=%1").arg(id)));
    EXPECT_EQ(column(r.child("ExcludedIngredients"), "Name"), QStringList({"Rice"}));
}

TEST_F(CustomerCommandsTest, MenuLookupChaptersReadAndWrite)
{
    RecordSet& r = open("MenuLookup");
    ASSERT_TRUE(r.find("MenuID=100"));
    RecordSet& bill = r.child("MenuBilling");
    // Only the first three columns are checked; the rest are not pinned.
    EXPECT_EQ(columns(bill).mid(0, 3), QStringList({"MenuID", "ItemName", "ItemCharge"}));
    EXPECT_EQ(column(bill, "ItemName"), QStringList({"Meals", "Delivery"}));   // by ID

    RecordSet& shop = r.child("MenuLookupShoppingItems");
    // The columns from index 10 on come from the joined store sections.
    EXPECT_EQ(columns(shop).mid(10), QStringList({"SectionName", "SectionOrder"}));
    // By store order, then item name: Salt (not included) still belongs to the menu.
    EXPECT_EQ(column(shop, "ItemName"), QStringList({"Apples", "Onions", "Beef", "Salt"}));

    // The planner rewrites billing rows: delete one, add one.
    bill.moveFirst();
    // The second row by ID is Delivery (ID 2), which is the one deleted.
    bill.moveNext();
    bill.deleteRow();
    bill.addNew();
    bill.setValue("ItemName", "Tip");
    bill.setValue("ItemCharge", 3.5);
    // The new row takes MenuID 100 from the parent and an ID above the remaining ones, so ordering
    // by ID gives Meals before Tip.
    bill.update();
    EXPECT_EQ(scalar("SELECT group_concat(ItemName, ',') FROM (SELECT ItemName FROM MenuBilling WHERE MenuID=100 ORDER BY ID)")
                  .toString(),
              "Meals,Tip");

    // Writes go to MenuShoppingItems, not to the joined StoreSections, and MenuID again comes from
    // the parent menu.
    shop.setUpdateTable("MenuShoppingItems");
    shop.addNew();
    shop.setValue("ItemName", "Garlic");
    shop.setValue("StoreSectionID", 2);
    shop.update();
    EXPECT_EQ(scalar("SELECT MenuID FROM MenuShoppingItems WHERE ItemName='Garlic'").toInt(), 100);
    EXPECT_EQ(scalar("SELECT count(*) FROM StoreSections").toInt(), 42);   // nothing written to the joined table
}

TEST_F(CustomerCommandsTest, NameListJoinsWithPlusSoAMissingPartGivesNoName)
{
    // FullName joins its parts with "+", so a Null FirstName makes the whole name Null.
    exec("UPDATE Customers SET FirstName=NULL WHERE CustomerID=4");
    RecordSet& r = open("CustNameandID");
    EXPECT_EQ(columns(r), QStringList({"FullName", "CustomerID"}));
    ASSERT_EQ(r.recordCount(), 3);   // the deleted customer is left out
    EXPECT_EQ(r.value("FullName").toString(), "Adams, Ann");
    ASSERT_TRUE(r.find("CustomerID=2"));
    EXPECT_EQ(r.value("FullName").toString(), "Baker, Carl");
    // The order of the rows is not pinned here, so the set is rewound and find then covers every
    // row.
    r.moveFirst();
    ASSERT_TRUE(r.find("CustomerID=4"));
    EXPECT_TRUE(r.value("FullName").isNull());
}

TEST_F(CustomerCommandsTest, HistoriesPerCustomer)
{
    // Customer 1 has menus 100 and 101: Pot Roast is on two lines of menu 100 (2 times), and Rice
    // Pilaf is on menus 100 and 101 (2 times, last on menu 101).
    RecordSet& rh = open("RecipeHistory", {1});
    EXPECT_EQ(columns(rh), QStringList({"Recipe Name", "Times Served", "Last Served"}));
    EXPECT_EQ(column(rh, "Recipe Name"), QStringList({"Pot Roast", "Rice Pilaf"}));
    EXPECT_EQ(column(rh, "Times Served"), QStringList({"2", "2"}));
    EXPECT_EQ(column(rh, "Last Served"), QStringList({"2024-03-01 00:00:00", "2024-04-01 00:00:00"}));

    RecordSet& mh = open("MenuHistory", {1});
    EXPECT_EQ(columns(mh), QStringList({"ID", "Service Date", "Cost", "Charge"}));
    EXPECT_EQ(column(mh, "ID"), QStringList({"101", "100"}));   // newest first
    // Cost sums the menu's RecipesToMenus lines: menu 100 gives 20 + 1 + 10 = 31, and menu 101
    // gives 0.25. Charge is the menu's Total.
    EXPECT_EQ(column(mh, "Cost"), QStringList({"0.25", "31"}));
    EXPECT_EQ(column(mh, "Charge"), QStringList({"30", "50"}));

    // A customer without menus has no history.
    EXPECT_EQ(open("RecipeHistory", {4}).recordCount(), 0);
    EXPECT_EQ(open("MenuHistory", {4}).recordCount(), 0);

    // Customer 2 has menus 102 and 103, listed newest first.
    RecordSet& dates = open("CustomerMenuDates", {2});
    EXPECT_EQ(column(dates, "ServiceDate"), QStringList({"2024-03-15 00:00:00", "2023-01-01 00:00:00"}));
}

TEST_F(CustomerCommandsTest, RecipeSearchDesignTextListsLastServiceAndCostPerServing)
{
    RecordSet& r = open("RecipeSearch", {1});
    EXPECT_EQ(columns(r), QStringList({"RecipeID", "Title", "Description", "Directions", "StorageID", "CategoryID",
                                       "ContainerID", "Servings", "Source", "Keywords", "Type", "Cost/Serv",
                                       "ServiceDate"}));
    // Apple Pie was served only to another customer, so it drops out.
    EXPECT_EQ(column(r, "RecipeID"), QStringList({"10", "11", "12"}));
    r.moveFirst();
    ASSERT_TRUE(r.find("RecipeID=11"));
    // Rice Pilaf was last served to customer 1 on menu 101.
    EXPECT_EQ(r.value("ServiceDate").toString(), "2024-04-01 00:00:00");
    // Cost/Serv is Cost 0.25 over 2 servings, which is 0.125.
    EXPECT_DOUBLE_EQ(r.value("Cost/Serv").toDouble(), 0.12);   // 0.125 rounds to even
    EXPECT_EQ(r.value("Type").toString(), "Side Dish");
    ASSERT_TRUE(r.find("RecipeID=12"));
    // Gravy is on no menu, so its ServiceDate falls back to a fixed default date.
    EXPECT_EQ(r.value("ServiceDate").toString(), "1980-01-01 00:00:00");
}

TEST_F(CustomerCommandsTest, ExclusionAndNutritionLookups)
{
    RecordSet& nutr = open("CustNutr");
    EXPECT_EQ(columns(nutr), QStringList({"CustomerID", "Name", "Comparison", "Amount", "NutritionalParametersID"}));
    nutr.setFilter("CustomerID=2");
    // Customer 2's only limit is nutritional parameter 2.
    EXPECT_EQ(column(nutr, "Name"), QStringList({"gram(s) of Fat"}));

    // Customer 1 excludes ingredient 2, Onion.
    EXPECT_EQ(column(open("ExclIngrQuery", {1}), "IngredientID"), QStringList({"2"}));

    RecordSet& lines = open("ExclReciIngrQuery", {10});
    EXPECT_EQ(columns(lines), QStringList({"IngredientID", "Name", "Preparation"}));
    // Recipe 10's third line is the Gravy sub-recipe line, with IngredientID 0.
    EXPECT_EQ(column(lines, "Name"), QStringList({"Beef", "Onion"}));   // no sub-recipe line
}

TEST_F(CustomerCommandsTest, ShoppingListLinesLeaveOutLinesWithoutIngredientOrRecipe)
{
    RecordSet& r = open("RecipeShoppingListCreate", {"10"});   // the id comes as text
    EXPECT_EQ(columns(r), QStringList({"RecipeID", "Title", "Preparation", "Name", "IngrRecipeID", "Amount", "TextAmount",
                                       "UnitID", "Servings", "UnitName", "SectionOrder", "StoreSectionID",
                                       "IngredientID", "SectionName"}));
    // Recipe 10 gives three lines: Beef, Onion and the Gravy sub-recipe line.
    ASSERT_EQ(r.recordCount(), 3);
    ASSERT_TRUE(r.find("IngredientID=1"));
    // Beef's Grouping of 4 is the store section the line reports.
    EXPECT_EQ(r.value("SectionName").toString(), "Meat");
    EXPECT_EQ(r.value("Title").toString(), "Pot Roast");
    ASSERT_TRUE(r.find("IngrRecipeID=12", 0));
    // The sub-recipe line has no ingredient, so Name is Null, while unit 57 gives its UnitName.
    EXPECT_TRUE(r.value("Name").isNull());
    EXPECT_EQ(r.value("UnitName").toString(), "RECIPE");

    // Recipe 13's only line names neither an ingredient nor a sub-recipe.
    EXPECT_EQ(open("RecipeShoppingListCreate", {"13"}).recordCount(), 0);
}

TEST_F(CustomerCommandsTest, CitiesByNameAndAnAddedCityIsWritten)
{
    RecordSet& r = open("Cities");
    EXPECT_EQ(column(r, "CityName"), QStringList({"Albany", "Springfield"}));
    r.addNew();
    r.setValue("CityName", "Boston");
    r.update();
    // The fixture's cities have ids 1 and 2, so the new city's id must come from the database.
    EXPECT_GT(r.value("CityID").toInt(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM Cities WHERE CityName='Boston'").toInt(), 1);
}

} // namespace
