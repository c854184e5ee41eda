// Commands of the core, the ingredient catalogue and the recipe book.

#include "data/commanddefs.h"

using namespace commanddefs;

// The ingredient lines of one recipe for display and nutrition: the shown
// columns first, then every ingredient, line and unit column.
const char* const kRecipeLinesSql =
    "SELECT RecipeIngredients.TextAmount AS Amt, Units.UnitName AS Unit, Ingredients.Name AS Ingredient, "
    "RecipeIngredients.Preparation as Preparation, Recipes.Title as Recipe, Ingredients.IngredientID as IngrID, "
    "Ingredients.*, RecipeIngredients.*, Units.Cups, Units.UnitType\n"
    // Id 0 is none, also where another program stored a row with id 0.
    "FROM RecipeIngredients LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
    "AND RecipeIngredients.IngredientID <> 0 "
    "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID AND RecipeIngredients.UnitID <> 0 "
    "LEFT JOIN Recipes ON RecipeIngredients.IngrRecipeID = Recipes.RecipeID AND RecipeIngredients.IngrRecipeID <> 0\n"
    "WHERE RecipeIngredients.RecipeID = ?";

// Registers each core command through env.define. cmd sets the name, the SQL, the count of ?
// parameters, the cursor side and the lock. Where they are given, it also sets the record limit,
// the cache size (100 otherwise) and the update table.
void defineCoreCommands(DataEnvironment& env)
{
    // The UPDATE has no WHERE, so running it sets placeholder to 0 in every ZLPlaceholder row.
    env.define(cmd("UpdateQuery", "UPDATE ZLPlaceholder SET placeholder = 0", 0, Server, RowByRow));
    env.define(cmd("SelectQuery", "select Count(*) as RecCount from Menus", 0, Server, ReadOnly));
    // Returns every customers row, including those with Deleted set, as there is no filter.
    // SelectQuery3 differs only in the case of its first keyword.
    env.define(cmd("SelectQuery2", "select * from customers", 0, Client, ReadOnly));
    env.define(cmd("SelectQuery3", "Select * from customers", 0, Client, ReadOnly));
    // The MenuLabels report command reads the 'company' row of this same table through its thename
    // and thevalue columns.
    env.define(cmd("ZLInfo", "select * from ZLInfo", 0, Client, RowByRow));

    // Lists menus dated after dateadd('d',-1,now()), earliest first, with a record limit of 5.
    // Each null name part reads as empty, so a first name "Ann" with no last name gives "Ann ".
    env.define(cmd("MenuUpcoming",
                   "SELECT Menus.Date, Menus.MenuID, ifnull(Customers.FirstName,'') || ' ' || ifnull(Customers.LastName,'') as menuname\n"
                   // A menu whose customer cannot be read is listed without a name.
                   "FROM Menus LEFT JOIN Customers ON Customers.CustomerID = Menus.CustomerID\n"
                   "WHERE Menus.Date > dateadd('d',-1,now()) ORDER BY Menus.Date",
                   0, Client, ReadOnly, 5));

    // Categories are joined in the WHERE, so a recipe whose CategoryID is 0 or matches no category
    // is not listed. Recipes is named as the update table for these joined rows.
    env.define(cmd("ReciLookup",
                   "SELECT Recipes.*, Categories.Name as Type FROM Recipes, Categories "
                   "where Recipes.CategoryID = Categories.CategoryID AND Categories.CategoryID <> 0",
                   0, Server, RowByRow, 0, 1000, "Recipes"));

    {
        // Each share is 0 when calories is 0, so numratio only sees a nonzero calorie count. The
        // joins skip id 0, so a recipe with StorageID or CategoryID 0 still comes back, with a
        // null StorageName or TypeName.
        CommandDef d = cmd("RecipeRTFView",
                           "SELECT Recipes.*, StorageTypes.Name as StorageName, Categories.Name as TypeName,\n"
                           "iif(calories<>0,numratio(TotalFat, Calories, 1, 900.0),0) as percentfat,\n"
                           "iif(calories<>0,numratio(Carbo, Calories, 1, 400.0),0) as percentcarbohydrate,\n"
                           "iif(calories<>0,numratio(Protein, Calories, 1, 400.0),0) as percetprotein,\n"
                           "iif(calories<>0,numratio(Alcohol, Calories, 1, 700.0),0) as percentalcohol\n"
                           "FROM Recipes LEFT JOIN StorageTypes ON StorageTypes.StorageID = Recipes.StorageID "
                           "AND Recipes.StorageID <> 0 "
                           "LEFT JOIN Categories ON Categories.CategoryID = Recipes.CategoryID AND Recipes.CategoryID <> 0",
                           0, Client, ReadOnly);
        ShapeChild lines;
        lines.name = "RecipeRTFViewIngredients";
        // Each piece is wrapped in ifnull, so a missing one adds nothing. For example, unit "cup",
        // an amount numonly reads as above 1 (so the plural name "onions"), no sub-recipe and
        // preparation "chopped" give "cup onions, chopped". The ", " needs a nonzero numonly sum
        // of the two ids and a non-empty preparation.
        lines.shape.sql =
            "SELECT recipeingredients.ID, recipeingredients.RecipeID, recipeingredients.textamount, recipeingredients.amount, "
            "ifnull(iif(units.unitname IS NOT NULL, units.unitname || ' '),'') "
            "|| ifnull(iif(numonly(recipeingredients.amount)<=1, ingredients.name, ingredients.pluralname),'') "
            "|| ifnull(recipes.title,'') "
            "|| ifnull(iif(numonly(recipeingredients.ingredientid)+numonly(recipeingredients.ingrrecipeid)>0 AND recipeingredients.preparation <> '', ', '),'') "
            "|| ifnull(recipeingredients.preparation,'') AS theline "
            "FROM recipeingredients LEFT JOIN units ON recipeingredients.UnitID = units.UnitID "
            "AND recipeingredients.UnitID <> 0 "
            "LEFT JOIN Ingredients ON recipeingredients.IngredientID = Ingredients.IngredientID "
            "AND recipeingredients.IngredientID <> 0 "
            "LEFT JOIN recipes ON recipeingredients.IngrRecipeID = recipes.RecipeID AND recipeingredients.IngrRecipeID <> 0 "
            "ORDER BY recipeingredients.RecipeID, recipeingredients.OrderID";
        // The lines have no WHERE of their own: pairing RecipeID with RecipeID by position ties
        // each line to its recipe.
        lines.parentColumns = {"RecipeID"};
        lines.childColumns = {"RecipeID"};
        d.shape.children.push_back(lines);
        env.define(d);
    }

    // Uses the same SQL as ReciIngrLookup, bound to one recipe id, but opened server side, row by
    // row, with RecipeIngredients as the update table. ReciIngrLookup is a read-only client copy.
    env.define(cmd("UpdRecipeNutr", kRecipeLinesSql, 1, Server, RowByRow, 0, 100, "RecipeIngredients"));
    env.define(cmd("RecipeDetail", "select * from Recipes where\nRecipeID = ?", 1, Server, RowByRow));
    env.define(cmd("Keywords", "SELECT * FROM Keywords", 0, Server, RowByRow));
    env.define(cmd("StoreSections", "SELECT * FROM StoreSections", 0, Server, RowByRow));
    env.define(cmd("Units", "SELECT * FROM Units", 0, Server, ReadOnly));

    {
        // The child ties each ingredient's Grouping to a StoreSectionID and skips section 0, so an
        // ingredient with Grouping 0 gets no location row. No default section is put in its place
        // here.
        CommandDef d = cmd("Ingredients", "SELECT * FROM Ingredients", 0, Server, Batch);
        ShapeChild loc;
        loc.name = "IngredientStoreLocations";
        loc.shape.sql = "SELECT * FROM StoreSections WHERE StoreSectionID <> 0";
        loc.parentColumns = {"Grouping"};
        loc.childColumns = {"StoreSectionID"};
        d.shape.children.push_back(loc);
        env.define(d);
    }

    env.define(cmd("IngredientDetail", "Select * from Ingredients order by IngredientID", 0, Server, RowByRow, 0, 1000));
    env.define(cmd("IngredientList", "select ingredientid from ingredients", 0, Client, Batch));
    env.define(cmd("RecipeList", "SELECT recipeid FROM recipes", 0, Client, Batch));
    env.define(cmd("RecipeIDandTitle", "select RecipeID, Title from Recipes", 0, Client, ReadOnly));
    env.define(cmd("ReciIngrLookup", kRecipeLinesSql, 1, Client, ReadOnly));
    env.define(cmd("RecipeIngredients",
                   "SELECT RecipeIngredients.*\nfrom RecipeIngredients\nwhere RecipeIngredients.RecipeID = ?",
                   1, Server, RowByRow));
    // The first ? takes the ingredient id and the second the unit id. Id 0 is excluded on both
    // tables, so passing 0 for either returns no row.
    env.define(cmd("NutritionIngrLookup",
                   "SELECT Ingredients.*, Units.* FROM Ingredients, Units "
                   "WHERE (Ingredients.IngredientID = ?) AND (Units.unitid = ?) "
                   "AND Ingredients.IngredientID <> 0 AND Units.UnitID <> 0",
                   2, Client, ReadOnly));
    env.define(cmd("Recipes", "SELECT * FROM Recipes", 0, Client, RowByRow));
    env.define(cmd("RecipeIngredientsTable", "SELECT * FROM RecipeIngredients", 0, Client, Batch));
    // The inner join leaves out a favorite whose recipe is gone, while a missing category only
    // empties Type. FavoriteRecipes, whose columns lead the row, is named as the update table.
    env.define(cmd("Favorites",
                   "SELECT FavoriteRecipes.*, Recipes.Title, Categories.Name as Type, "
                   "numratio(Recipes.Cost, Recipes.Servings, 2) as [Cost/Serv]\n"
                   "FROM Recipes INNER JOIN FavoriteRecipes ON Recipes.RecipeID = FavoriteRecipes.RecipeID "
                   "LEFT JOIN Categories ON Categories.CategoryID = Recipes.CategoryID AND Recipes.CategoryID <> 0",
                   0, Server, RowByRow, 0, 100, "FavoriteRecipes"));
    env.define(cmd("NutritionalParameters", "SELECT * FROM NutritionalParameters", 0, Client, RowByRow));
    env.define(cmd("Menus", "SELECT * FROM Menus", 0, Server, RowByRow));
    env.define(cmd("MenuShoppingItems", "SELECT * FROM MenuShoppingItems", 0, Client, RowByRow));
}
