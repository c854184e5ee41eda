/*
 * Builds the shared database for the command tests and gives them helpers to open and read record
 * sets. SetUp fills the program folder's tables with cities, customers (one marked deleted),
 * ingredients, recipes and their lines, menus with their recipes, billing and shopping items,
 * customer favorites, exclusions and limits, and menu production staging rows. open reruns a
 * command after closing any copy left open. columns and column turn a record set's field names,
 * and one field's values, into text lists for comparison.
 */
#include "commands_fixture.h"

void CommandsFixtureTest::SetUp()
{
    // The base setup runs first, so the program folder's database exists before any row is
    // inserted.
    ProgramFolderTest::SetUp();
    exec("INSERT INTO Cities (CityID, CityName) VALUES (1,'Springfield'),(2,'Albany')");
    // States 5 and 32 of the standard list are "CA (California)" and "NY (New York)".
    exec("INSERT INTO Customers (CustomerID, FirstName, LastName, MiddleInitial, Address, CityID, StateID, Zip, "
         "HomePhone, WorkPhone, E_mail, Deleted) VALUES "
         "(1,'Ann','Adams','B','1 Elm St',1,5,'90001','','555-0101','ann@example.com',0),"
         "(2,'Carl','Baker',NULL,'2 Oak St',2,32,NULL,'555-0202','555-0203',NULL,0),"
         "(3,'Dora','Cole','C','3 Ash St',1,5,'90003','555-0303',NULL,NULL,-1),"
         "(4,'Abe','baker','',NULL,NULL,NULL,'',NULL,NULL,NULL,0)");

    exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, Grouping) VALUES "
         "(1,'Beef','Beef',4),(2,'Onion','Onions',2),(3,'Rice','Rice',23),(4,'Flour','Flour',23)");
    // Rice Pilaf's Cost of 0.25 over 2 servings gives the 0.125 per serving the search test reads.
    exec("INSERT INTO Recipes (RecipeID, Title, Description, ReheatingInstr, CategoryID, StorageID, Servings, Cost, "
         "Calories, TotalFat, Carbo, Protein, Alcohol) VALUES "
         "(10,'Pot Roast','Slow roast','Oven 20 min',1,1,4,10,400,10,12.25,12.75,0),"
         "(11,'Rice Pilaf','Rice','Microwave',2,2,2,0.25,0,0,0,0,0),"
         "(12,'Gravy','Brown gravy',NULL,6,2,1,1,100,2,5,1,0),"
         "(13,'Apple Pie','Pie','Serve cold',5,3,8,12,300,12,40,3,0)");
    exec("INSERT INTO RecipeIngredients (ID, RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
         "Preparation, OrderID) VALUES "
         "(1,10,1,0,2,'2',1,'cubed',1),"
         "(2,10,2,0,1,'1',NULL,'sliced',2),"
         "(3,10,0,12,1,'1',57,'',3),"
         "(4,11,3,0,0.5,'1/2',42,NULL,1),"
         "(5,12,4,0,2,'2',42,'',1),"
         "(6,13,0,0,0,'',NULL,'Bake one hour',1)");

    // Customer 1 has menus 100 and 101, customer 2 has menus 102 and 103, and customers 3 and 4
    // have none.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", Note, SubTotal, Tax, Total, BillingNotes, ShoppingNotes) VALUES "
         "(100,1,'2024-03-01 00:00:00','First',45,5,50,'Thanks','Buy early'),"
         "(101,1,'2024-04-01 00:00:00','Second',30,0,30,NULL,NULL),"
         "(102,2,'2024-03-15 00:00:00',NULL,20,0,20,NULL,NULL),"
         "(103,2,'2023-01-01 00:00:00',NULL,10,0,10,NULL,NULL)");
    // Menu 100 serves Pot Roast on two lines, with Rice Pilaf as the first one's side.
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(1,100,10,1,1,8,1,20),(2,100,11,2,2,8,1,1),(3,100,10,1,2,4,1,10),"
         "(4,101,11,1,2,2,1,0.25),(5,102,13,1,3,8,1,12),(6,103,10,1,1,4,1,10)");
    exec("INSERT INTO rptMenu (MenuID, EntreeID, SideID) VALUES (100,1,2)");
    exec("INSERT INTO MenuBilling (ID, MenuID, ItemName, ItemCharge) VALUES "
         "(1,100,'Meals',40),(2,100,'Delivery',5),(3,102,'Meals',20)");
    // Salt has include 0, so it is bought for menu 100 without being included; row 5 belongs to
    // menu 102.
    exec("INSERT INTO MenuShoppingItems (id, MenuID, ItemName, TextAmount, Prep, include, unit, usedInTitle, StoreSectionID) VALUES "
         "(1,100,'Onions','2','sliced',-1,NULL,'Pot Roast',2),"
         "(2,100,'Beef','4','',-1,'1 oz.','Pot Roast',4),"
         "(3,100,'Salt','1','',0,'tsp','Pot Roast',23),"
         "(4,100,'Apples','3',NULL,-1,'medium','Apple Pie',2),"
         "(5,102,'Flour','2','',-1,'cup(s)','Gravy',23)");

    exec("INSERT INTO FavoriteRecipes (id, CustomerID, RecipeID) VALUES (1,1,10),(2,1,13),(3,2,11)");
    exec("INSERT INTO ExcludeIngredients (Id, CustomerID, IngredientID) VALUES (1,1,2)");
    // Customer 1 gets a limit on parameter 1 and customer 2 a limit on parameter 2, one row each.
    exec("INSERT INTO NutritionalParametersToCustomers (Id, CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (1,1,1,'<',500),(2,2,2,'>',5)");

    // Production staging of menu 100 as the preparation writes it.
    exec("INSERT INTO rptMenuProduction (MenuID, RecipeID, TextAmount, Amount, NewServings, UnitName, IngrName, "
         "ParentRecipe, Prep, sequence) VALUES "
         "(100,10,'4',4,8,'1 oz.','Beef',NULL,'cubed',1),"
         "(100,10,'2',2,8,NULL,'Onions',NULL,'sliced',1),"
         "(100,10,'2',2,8,'RECIPE','Gravy',NULL,'',1),"
         "(100,12,'4',4,2,'cup(s)','Flour','(Used in Pot Roast)','',1.5),"
         "(100,11,'2',2,8,'cup(s)','Rice',NULL,NULL,2),"
         "(100,10,'2',2,4,'1 oz.','Beef',NULL,'cubed',3)");
    exec("INSERT INTO rptRecipeScaleIngredients (RecipeID, TextAmount, UnitName, IngrName, Prep, Amount) VALUES "
         "(10,'4','1 oz.','Beef','cubed',4),(10,'2',NULL,'Onions','',2)");
}

RecordSet& CommandsFixtureTest::open(const QString& command, const QVariantList& params)
{
    // Closing first lets a test reopen the same command with other parameters.
    if (env().rs(command).isOpen())
        env().rs(command).close();
    return env().run(command, params);
}

QStringList CommandsFixtureTest::columns(const RecordSet& r)
{
    QStringList names;
    for (int i = 0; i < r.fieldCount(); ++i)
        names << r.fieldName(i);
    return names;
}

QStringList CommandsFixtureTest::column(RecordSet& r, const QString& name)
{
    QStringList out;
    // With no rows the cursor is left where it was; otherwise the loop ends with the cursor at end
    // of file, so callers rewind before calling find.
    if (r.recordCount() == 0)
        return out;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        out << (r.value(name).isNull() ? QStringLiteral("<null>") : r.value(name).toString());
    return out;
}
