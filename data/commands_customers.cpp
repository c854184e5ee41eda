// Commands of the customer file and menu planning.

#include "data/commanddefs.h"

using namespace commanddefs;

// Registers the customer and menu commands through env.define. Each chapter added here is matched
// to its parent rows by the paired columns, not by a WHERE of its own.
void defineCustomerMenuCommands(DataEnvironment& env)
{
    // City id 0 names no city, so it is left out of the list; cities come sorted by name.
    env.define(cmd("Cities", "select * from Cities where CityID <> 0 order by CityName", 0, Client, RowByRow));
    // State id 0 is left out under the same rule, but with no ORDER BY the states come in no set
    // order.
    env.define(cmd("States", "SELECT * FROM States WHERE StateID <> 0", 0, Client, RowByRow));

    {
        // Each chapter starts with its own table's columns, so a chapter row is
        // written to and deleted from that table by its key.
        CommandDef d = cmd("CustomerDetail", "SELECT *\nFROM Customers\nwhere Customers.Deleted=0", 0, Server, RowByRow);
        // Uses a left join, so a favorite whose recipe is gone keeps its row with a null Title.
        // The chapter's SQL reads the favorites of all customers, and the CustomerID pairing cuts
        // them down to one customer.
        d.shape.children.push_back(child(
            "CustomerFavorites",
            "SELECT FavoriteRecipes.*, Recipes.Title\n"
            "FROM FavoriteRecipes LEFT JOIN Recipes ON Recipes.RecipeID = FavoriteRecipes.RecipeID\n"
            "ORDER BY Recipes.Title",
            {"CustomerID"}, {"CustomerID"}));
        // In the same way, an exclusion whose ingredient is gone keeps its row, with a null Name.
        d.shape.children.push_back(child(
            "ExcludedIngredients",
            "SELECT ExcludeIngredients.*, Ingredients.Name "
            "FROM ExcludeIngredients LEFT JOIN Ingredients ON ExcludeIngredients.IngredientID = Ingredients.IngredientID",
            {"CustomerID"}, {"CustomerID"}));
        d.shape.children.push_back(child(
            "CustomerNutritionalParameters",
            // Every stored limit, also one whose nutrient is gone (empty name):
            // the save rewrites the list and must not lose rows it never showed.
            "SELECT NutritionalParametersToCustomers.*, NutritionalParameters.Name\n"
            "FROM NutritionalParametersToCustomers LEFT JOIN NutritionalParameters "
            "ON NutritionalParameters.NutritionalParametersID = NutritionalParametersToCustomers.NutritionalParametersID",
            {"CustomerID"}, {"CustomerID"}));
        env.define(d);
    }

    // Returns the ids of every customer, including those that CustomerDetail hides through
    // Deleted=0.
    env.define(cmd("CustomerList", "select customerid from customers", 0, Client, Batch));

    // Returns the limits of every customer, on the client side. The inner join drops a limit whose
    // nutrient is gone, which CustomerNutritionalParameters keeps, so this list can hold fewer
    // rows than a customer has stored.
    env.define(cmd("CustNutr",
                   "SELECT NutritionalParametersToCustomers.CustomerID, NutritionalParameters.Name, "
                   "NutritionalParametersToCustomers.Comparison, NutritionalParametersToCustomers.Amount, "
                   "NutritionalParametersToCustomers.NutritionalParametersID\n"
                   "FROM NutritionalParameters INNER JOIN NutritionalParametersToCustomers "
                   "ON NutritionalParameters.NutritionalParametersID = NutritionalParametersToCustomers.NutritionalParametersID",
                   0, Client, ReadOnly));

    // "+" joins: a customer without a last or first name has no FullName.
    env.define(cmd("CustNameandID",
                   "SELECT LastName || ', ' || FirstName AS FullName, CustomerID FROM Customers "
                   "WHERE (Deleted = 0) ORDER BY LastName",
                   0, Server, ReadOnly));

    // A menu line whose recipe id cannot be read still counts as served: it
    // is listed under its stored id, not left out.
    env.define(cmd("RecipeHistory",
                   "SELECT DISTINCT (Recipes.Title) AS [Recipe Name], Count(Recipes.RecipeID) AS [Times Served], "
                   "Max(Menus.\"Date\") AS [Last Served]\n"
                   "FROM Customers INNER JOIN Menus ON Customers.CustomerID = Menus.CustomerID "
                   "INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
                   "INNER JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID\n"
                   "WHERE Customers.CustomerID=?1\n"
                   "GROUP BY Recipes.Title\n"
                   "UNION ALL\n"
                   "SELECT 'Recipe ' || CAST(RecipesToMenus.RecipeID AS TEXT) || ' (could not be read)', Count(*), "
                   "Max(Menus.\"Date\")\n"
                   "FROM Menus INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID\n"
                   "WHERE Menus.CustomerID=?1 AND unreadable(RecipesToMenus.RecipeID, 1) = 1\n"
                   "GROUP BY CAST(RecipesToMenus.RecipeID AS TEXT)\n"
                   "ORDER BY 1",
                   1, Client, ReadOnly));

    // Gives one row per menu of the customer bound to the ?, newest first. The inner join leaves
    // out a menu with no recipe lines. Cost is numsum of the lines' Cost, shown beside the stored
    // Menus.Total as Charge.
    env.define(cmd("MenuHistory",
                   "SELECT Menus.MenuID AS ID, Menus.\"Date\" AS `Service Date`, numsum(RecipesToMenus.Cost) AS `Cost`, "
                   "Menus.Total AS Charge FROM Menus INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
                   "Where Menus.CustomerID = ? GROUP BY Menus.MenuID, Menus.\"Date\", Menus.Total "
                   "ORDER BY Menus.\"Date\" DESC",
                   1, Client, ReadOnly));

    {
        // Reads all menus, server side and row by row, with billing lines and shopping items as
        // chapters tied by MenuID.
        CommandDef d = cmd("MenuLookup", "SELECT * FROM Menus", 0, Server, RowByRow);
        // ID comes last: billing rows are deleted and rewritten by their key.
        d.shape.children.push_back(child("MenuBilling",
                                         "SELECT MenuID, ItemName, ItemCharge, ID FROM MenuBilling ORDER BY ID",
                                         {"MenuID"}, {"MenuID"}));
        // shoppingItemSections gives each item a section. An item with StoreSectionID 0 skips the
        // OwnSection join, so ifnull turns the missing id into kDefaultStoreSection and the item
        // takes that section's name and order. Items then sort by section order, item name and the
        // title they are used in.
        d.shape.children.push_back(child(
            "MenuLookupShoppingItems",
            QStringLiteral("SELECT MenuShoppingItems.*, StoreSections.SectionName, StoreSections.SectionOrder\n")
                + shoppingItemSections()
                + QStringLiteral("ORDER BY StoreSections.SectionOrder, MenuShoppingItems.ItemName, "
                                 "MenuShoppingItems.UsedInTitle"),
            {"MenuID"}, {"MenuID"}));
        env.define(d);
    }

    // Reads all menu lines, server side and row by row.
    env.define(cmd("RecipesToMenus", "SELECT * FROM RecipesToMenus", 0, Server, RowByRow));
    // Reads all menus again, read-only on the client, beside the server-side, row-by-row Menus
    // command of the core set.
    env.define(cmd("MenuList", "SELECT * FROM menus", 0, Client, ReadOnly));

    // Design text only: the recipe finder replaces it before every opening.
    env.define(cmd("RecipeSearch",
                   "SELECT Recipes.RecipeID, Recipes.Title, Recipes.Description, Recipes.Directions, Recipes.StorageID, "
                   "Recipes.CategoryID, Recipes.ContainerID, Recipes.Servings, Recipes.Source, Recipes.Keywords, "
                   "Categories.Name AS Type, numratio(Recipes.Cost, Recipes.Servings, 2) AS `Cost/Serv`, "
                   "iif(MAX(Menus.\"Date\") IS NULL, '1980-01-01 00:00:00', MAX(Menus.\"Date\")) AS ServiceDate "
                   "FROM Recipes LEFT JOIN Categories ON Categories.CategoryID = Recipes.CategoryID "
                   "AND Recipes.CategoryID <> 0 "
                   "LEFT JOIN RecipesToMenus ON Recipes.RecipeID = RecipesToMenus.RecipeID "
                   "LEFT JOIN Menus ON RecipesToMenus.MenuID = Menus.MenuID "
                   "WHERE Menus.CustomerID = ? OR Menus.CustomerID IS NULL "
                   "GROUP BY Recipes.RecipeID, Recipes.Title, Recipes.Description, Recipes.Directions, Recipes.StorageID, "
                   "Recipes.CategoryID, Recipes.ContainerID, Recipes.Servings, Recipes.Source, Recipes.Keywords, "
                   "Recipes.Cost, Categories.Name",
                   1, Client, RowByRow));

    // Returns the service dates of one customer's menus, newest first.
    env.define(cmd("CustomerMenuDates",
                   "SELECT \"Date\" AS ServiceDate FROM Menus WHERE (CustomerID = ?) ORDER BY \"Date\" DESC",
                   1, Client, ReadOnly));

    // Returns the ids of the ingredients excluded for the customer bound to the ?.
    env.define(cmd("ExclIngrQuery",
                   "SELECT ExcludeIngredients.IngredientID\nFROM ExcludeIngredients\nWHERE ExcludeIngredients.CustomerID = ?",
                   1, Client, ReadOnly));

    // Returns the lines of one recipe with their ingredient name. The inner join keeps only lines
    // whose IngredientID matches an ingredient, and IngrRecipeID is not followed into a
    // sub-recipe.
    env.define(cmd("ExclReciIngrQuery",
                   "select RecipeIngredients.IngredientID, Ingredients.Name, RecipeIngredients.Preparation "
                   "from Ingredients INNER JOIN RecipeIngredients\n"
                   "ON Ingredients.IngredientID = RecipeIngredients.IngredientID\n"
                   "WHERE RecipeIngredients.RecipeID = ?",
                   1, Client, ReadOnly));

    // The recipe id comes as text; the comparison with the integer column
    // converts it to a number.
    env.define(cmd("RecipeShoppingListCreate",
                   QStringLiteral("SELECT RecipeIngredients.RecipeID, Recipes.Title, RecipeIngredients.Preparation, Ingredients.Name, "
                   "RecipeIngredients.IngrRecipeID, RecipeIngredients.Amount, RecipeIngredients.TextAmount, "
                   "RecipeIngredients.UnitID, Recipes.Servings, Units.UnitName, "
                   "StoreSections.SectionOrder, StoreSections.StoreSectionID, RecipeIngredients.IngredientID, "
                   "StoreSections.SectionName "
                   "FROM RecipeIngredients LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
                   "AND RecipeIngredients.IngredientID <> 0 "
                   "LEFT JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                   "LEFT JOIN StoreSections ON StoreSections.StoreSectionID = Ingredients.Grouping "
                   "AND Ingredients.Grouping <> 0 "
                   "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID AND RecipeIngredients.UnitID <> 0 "
                   // A RECIPE line that names no recipe is kept, for the walk to name.
                   "WHERE (NOT (RecipeIngredients.IngredientID=0 AND RecipeIngredients.IngrRecipeID=0) "
                   "OR RecipeIngredients.UnitID = %1) "
                   "AND Recipes.RecipeID=?").arg(kRecipeUnitId),
                   1, Client, ReadOnly));
}
