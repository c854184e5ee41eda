// Commands the report layouts are bound to, the report templates and the
// staging tables the report preparation refills.
//
// A template selects nothing until the preparation rewrites its "in (-1)"
// condition to the selected ids; a grouping template repeats the condition in
// its group query and its detail query, so one rewrite of every text of the
// shape limits both.
//
// Id 0 names none, whatever table it names: the joins leave 0 out, so a row
// another program stored with id 0 never prints for a line, recipe or
// customer that holds 0.

#include "data/commanddefs.h"

using namespace commanddefs;

namespace {

// The four energy shares of a recipe's calories, 0 without calories.
const char* const kPercentages =
    "iif(calories<>0,Round(((TotalFat * 900.0)  / Calories), 1),0) as percentfat,\n"
    "iif(calories<>0,Round((Carbo * 400.0 / Calories), 1),0) as percentcarbohydrate,\n"
    "iif(calories<>0,Round((Protein * 400.0 / Calories), 1),0) as percetprotein,\n"
    "iif(calories<>0,Round((Alcohol * 700.0 / Calories), 1),0) as percentalcohol\n";

const char* const kRecipeFrom =
    "FROM Recipes LEFT JOIN StorageTypes ON StorageTypes.StorageID = Recipes.StorageID AND Recipes.StorageID <> 0 "
    "LEFT JOIN Categories ON Categories.CategoryID = Recipes.CategoryID AND Recipes.CategoryID <> 0 ";

// First name, a blank, last name; a missing part counts as empty.
const char* const kMenuHead =
    "SELECT Menus.MenuID, Menus.Date, (ifnull(Customers.FirstName,'') || ' ' || ifnull(Customers.LastName,'')) as FullName";

QString recipeTemplate(const QString& leading)
{
    return QStringLiteral("SELECT %1Recipes.*, StorageTypes.Name as StorageName, Categories.Name as TypeName,\n")
               .arg(leading)
           + kPercentages + kRecipeFrom + "WHERE Recipes.RecipeID in (-1)";
}

// The printable line of a staging row: unit and a blank, the ingredient, and
// ", " with the preparation when both are there.
QString stagingLine(const QString& t)
{
    return QStringLiteral("ifnull(iif(%1.UnitName IS NOT NULL, %1.UnitName || ' '),'') || \n"
                          "ifnull(%1.IngrName,'') || \n"
                          "ifnull(iif(%1.IngrName IS NOT NULL AND %1.prep <> '', ', '),'') || \n"
                          "ifnull(%1.prep,'') AS theline")
        .arg(t);
}

// Two parts of an address line with `separator` between them when both are
// there, and nothing before or after a missing one; null when both are missing.
QString joined(const QString& first, const QString& separator, const QString& second)
{
    return QStringLiteral("nullif(ifnull(%1,'') || iif(ifnull(%1,'') <> '' AND ifnull(%3,'') <> '', '%2', '') "
                          "|| ifnull(%3,''), '')")
        .arg(first, separator, second);
}

// The state code and the zip: a letter abroad has a zip and no state.
QString stateAndZip()
{
    return joined(QStringLiteral("substr(States.StateName,1,2)"), QStringLiteral(" "), QStringLiteral("Customers.Zip"));
}

// Customer name "Last, First M" and "ST zip": the initial only when there
// is one, so a customer without them still prints.
QString customerNameAndCsz()
{
    return QStringLiteral("Customers.LastName || ', ' || Customers.FirstName "
                          "|| iif(ifnull(Customers.MiddleInitial,'') <> '', ' ' || Customers.MiddleInitial, '') AS FullName, "
                          "Cities.CityName AS CityName, ")
           + stateAndZip() + QStringLiteral(" AS CSZ");
}

const char* const kCustomerFrom =
    "FROM Customers LEFT JOIN Cities ON Cities.CityID = Customers.CityID AND Customers.CityID <> 0 "
    "LEFT JOIN States ON States.StateID = Customers.StateID AND Customers.StateID <> 0";

// A menu whose customer is no longer on file still prints, the customer's
// fields empty (the report names it): menus are joined to their customer
// with LEFT JOIN.
void defineMenuTemplates(DataEnvironment& env)
{
    const QString menuParent = QString(kMenuHead) + ", Menus.Note\n"
                               "FROM Menus LEFT JOIN Customers ON Customers.CustomerID = Menus.CustomerID "
                               "Where Menus.MenuID in (-1)";
    // An entree, or a line whose kind cannot be read: printed on its own so
    // that no line is dropped (the staging names it).
    const QString kEntree = QStringLiteral(
        "(RecipesToMenus.type=1 OR unreadable(RecipesToMenus.type) = 1)");
    {
        // Entrees of each menu, and under each entree the sides rptMenu pairs with it.
        CommandDef d = cmd("MenuReport", menuParent, 0, Client, ReadOnly);
        ShapeChild items = child(
            "MenuReportItems",
            "SELECT RecipesToMenus.Sequence, RecipesToMenus.MenuID, RecipesToMenus.Servings, StorageTypes.Name as storage, "
            "Recipes.Title, Recipes.Description, Recipes.ReheatingInstr\n"
            "FROM RecipesToMenus INNER JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID "
            "LEFT JOIN StorageTypes ON RecipesToMenus.StorageID = StorageTypes.StorageID AND RecipesToMenus.StorageID <> 0 "
            "WHERE " + kEntree + " ORDER BY Sequence",
            {"MenuID"}, {"MenuID"});
        items.shape.children.push_back(child(
            "MenuReportItemsSides",
            "SELECT rptMenu.EntreeID, Recipes.Title, Recipes.Description, Recipes.ReheatingInstr, RecipesToMenus.Servings, "
            "StorageTypes.Name as Storage\n"
            "FROM rptMenu INNER JOIN RecipesToMenus ON rptMenu.SideID = RecipesToMenus.Sequence "
            "INNER JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID "
            "LEFT JOIN StorageTypes ON RecipesToMenus.StorageID = StorageTypes.StorageID AND RecipesToMenus.StorageID <> 0 "
            "ORDER BY RecipesToMenus.Sequence",
            {"Sequence"}, {"EntreeID"}));
        d.shape.children.push_back(items);
        env.define(d);
    }
    {
        CommandDef d = cmd("MenuReportNutrition", menuParent, 0, Client, ReadOnly);
        ShapeChild items = child(
            "MenuReportNutritionItems",
            QString("SELECT RecipesToMenus.Sequence, RecipesToMenus.MenuID, Recipes.*, \n") + kPercentages
                + "FROM RecipesToMenus INNER JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID "
                  "WHERE " + kEntree + " ORDER BY Sequence",
            {"MenuID"}, {"MenuID"});
        items.shape.children.push_back(child(
            "MenuReportNutritionItemsSides",
            QString("SELECT rptMenu.EntreeID, Recipes.*, \n") + kPercentages
                + "FROM rptMenu INNER JOIN RecipesToMenus ON rptMenu.SideID = RecipesToMenus.Sequence "
                  "INNER JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID "
                  "ORDER BY RecipesToMenus.Sequence",
            {"Sequence"}, {"EntreeID"}));
        d.shape.children.push_back(items);
        env.define(d);
    }
    {
        CommandDef d = cmd("MenuReportCost", menuParent, 0, Client, ReadOnly);
        d.shape.children.push_back(child(
            "MenuReportCostItems",
            "SELECT RecipesToMenus.Sequence, RecipesToMenus.MenuID, RecipesToMenus.Servings, Recipes.Title, "
            "RecipesToMenus.Cost\n"
            "FROM RecipesToMenus INNER JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID ORDER BY Sequence",
            {"MenuID"}, {"MenuID"}));
        env.define(d);
    }
    {
        // Name joined with "&": a missing part counts as empty; city, state
        // and zip as the customer list prints them, a comma after the city.
        CommandDef d = cmd(
            "rptMenuBilling",
            "SELECT Menus.MenuID, Menus.\"Date\" AS ServiceDate, Menus.BillingNotes, Menus.SubTotal, Menus.Tax, Menus.Total, "
            "ifnull(Customers.FirstName,'') || ' ' || ifnull(Customers.LastName,'') AS FullName, Customers.Address, "
            "iif(Customers.HomePhone<>'',Customers.HomePhone, Customers.WorkPhone) as phone, Customers.E_mail as email, "
            + joined(QStringLiteral("Cities.CityName"), QStringLiteral(", "), stateAndZip()) + " as csz\n"
            "FROM Menus LEFT JOIN Customers ON Menus.CustomerID = Customers.CustomerID "
            "LEFT JOIN Cities ON Cities.CityID = Customers.CityID AND Customers.CityID <> 0 "
            "LEFT JOIN States ON States.StateID = Customers.StateID AND Customers.StateID <> 0\n"
            "WHERE Menus.MenuID in (-1)",
            0, Client, ReadOnly);
        d.shape.children.push_back(child("BillingDetails", "SELECT * FROM MenuBilling", {"MenuID"}, {"MenuID"}));
        env.define(d);
    }
    {
        // One recipe entry per distinct staged recipe line; its ingredient rows
        // are those of the same menu line (sequence), so a recipe on two lines
        // of one menu lists each line's own amounts once.
        CommandDef d = cmd("MenuReportProduction",
                           QString(kMenuHead) + " \nFROM Menus LEFT JOIN Customers ON Menus.CustomerID = Customers.CustomerID\n"
                                                "WHERE Menus.MenuID In (-1)",
                           0, Server, ReadOnly);
        ShapeChild recipes = child(
            "MRPRecipes",
            "SELECT Recipes.*, DistinctRptProduction.MenuID, DistinctRptProduction.NewServings, "
            "DistinctRptProduction.ParentRecipe, DistinctRptProduction.sequence\n"
            "FROM (SELECT DISTINCT MenuID, RecipeID, NewServings, sequence, ParentRecipe FROM rptMenuProduction) "
            "as DistinctRptProduction INNER JOIN Recipes ON Recipes.RecipeID = DistinctRptProduction.RecipeID "
            "Order By DistinctRptProduction.Sequence",
            {"MenuID"}, {"MenuID"});
        recipes.shape.children.push_back(child(
            "MRPIngredients",
            "SELECT rptMenuProduction.MenuID, rptMenuProduction.RecipeID, rptMenuProduction.TextAmount, \n"
                + stagingLine("rptMenuProduction")
                + ", rptMenuProduction.sequence\nFROM rptMenuProduction ORDER BY rptMenuProduction.id",
            {"MenuID", "RecipeID", "sequence"}, {"MenuID", "RecipeID", "sequence"}));
        d.shape.children.push_back(recipes);
        env.define(d);
    }
    {
        // Included items per menu grouped by store section, sections in store order.
        CommandDef d = cmd("MenuReportShopping",
                           QString(kMenuHead) + ", Menus.shoppingnotes FROM Menus LEFT JOIN Customers "
                                                "ON Customers.CustomerID = Menus.CustomerID Where Menus.MenuID in (-1)",
                           0, Client, ReadOnly);
        const QString from = shoppingItemSections() + QStringLiteral("WHERE MenuShoppingItems.Include=-1\n");
        ShapeChild section = child("Section",
                                   QString("SELECT DISTINCT MenuShoppingItems.MenuID, StoreSections.SectionOrder, "
                                           "StoreSections.SectionName\n")
                                       + from
                                       + "ORDER BY MenuShoppingItems.MenuID, StoreSections.SectionOrder, StoreSections.SectionName",
                                   {"MenuID"}, {"MenuID"});
        section.shape.children.push_back(child(
            "MenuReportShoppingItems",
            QString("SELECT MenuShoppingItems.MenuID, MenuShoppingItems.itemname, "
                    "ifnull(MenuShoppingItems.textamount,'') || ' ' || ifnull(MenuShoppingItems.unit,'') || '   ' || "
                    "ifnull(MenuShoppingItems.prep,'') as howmuch, MenuShoppingItems.usedintitle, StoreSections.SectionName, "
                    "StoreSections.SectionOrder\n")
                + from + "ORDER BY MenuShoppingItems.ItemName, MenuShoppingItems.UsedInTitle",
            {"MenuID", "SectionOrder", "SectionName"}, {"MenuID", "SectionOrder", "SectionName"}));
        d.shape.children.push_back(section);
        env.define(d);
    }
}

void defineRecipeTemplates(DataEnvironment& env)
{
    {
        CommandDef d = cmd("RecipeReport", recipeTemplate({}), 0, Client, ReadOnly);
        d.shape.children.push_back(child(
            "rptRecipeIngredients",
            "SELECT RecipeIngredients.*, Units.UnitName, Ingredients.Name AS IngrName, Ingredients.Grouping AS StoreSectionID, "
            "Recipes.Title\n"
            "FROM RecipeIngredients LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID "
            "AND RecipeIngredients.UnitID <> 0 "
            "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
            "AND RecipeIngredients.IngredientID <> 0 "
            "LEFT JOIN Recipes ON RecipeIngredients.IngrRecipeID = Recipes.RecipeID AND RecipeIngredients.IngrRecipeID <> 0",
            {"RecipeID"}, {"RecipeID"}));
        env.define(d);
    }
    {
        CommandDef d = cmd("RecipeReportDetail", recipeTemplate({}), 0, Client, ReadOnly);
        d.shape.children.push_back(child(
            "RecipeReportDetailIngredients",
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
            "ORDER BY recipeingredients.RecipeID, recipeingredients.OrderID",
            {"RecipeID"}, {"RecipeID"}));
        env.define(d);
    }
    {
        // The preparation turns the 1 of "SELECT 1 as sservings" into the chosen servings.
        CommandDef d = cmd("RecipeReportScaled", recipeTemplate("1 as sservings, "), 0, Client, ReadOnly);
        d.shape.children.push_back(child(
            "RecipeReportScaledIngredients",
            "SELECT rptRecipeScaleIngredients.RecipeID,  rptRecipeScaleIngredients.TextAmount, \n"
                + stagingLine("rptRecipeScaleIngredients") + "\nFROM rptRecipeScaleIngredients",
            {"RecipeID"}, {"RecipeID"}));
        env.define(d);
    }
    {
        // One parent row per category name, in the order the detail rows meet them.
        const char* const from = "FROM recipes INNER JOIN  categories ON  recipes.categoryid=categories.categoryid "
                                 "AND categories.categoryid <> 0 "
                                 "WHERE Recipes.RecipeID in (-1) ";
        CommandDef d = cmd("RecipeReportList_Grouping",
                           QString("SELECT categories.name ") + from
                               + "GROUP BY categories.name ORDER BY MIN(recipes.categoryid), categories.name",
                           0, Client, ReadOnly);
        d.shape.children.push_back(child("RecipeReportList",
                                         QString("SELECT title,categories.name,description ") + from
                                             + "ORDER BY recipes.categoryid, title",
                                         {"name"}, {"name"}));
        env.define(d);
    }
}

void defineHistoryGroupings(DataEnvironment& env)
{
    // Both texts take the two dates; each query of the shape binds them.
    const char* const menuFrom =
        "FROM Customers INNER JOIN Menus ON Customers.CustomerID = Menus.CustomerID "
        "INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID\n"
        "WHERE Menus.\"Date\">=? And Menus.\"Date\"<=?\n";
    {
        // Groups in the order of each customer's newest menu, as the detail rows run.
        CommandDef d = cmd("CustomerReportMenuHistory_Grouping",
                           QString("SELECT Customers.FirstName || ' ' || Customers.LastName as FULLNAME, "
                                   "Customers.CustomerID AS customerid\n")
                               + menuFrom
                               + "GROUP BY Customers.CustomerID, Customers.FirstName, Customers.LastName\n"
                                 "ORDER BY MAX(Menus.\"Date\") DESC",
                           2, Client, ReadOnly);
        d.shape.children.push_back(child(
            "CustomerReportMenuHistory",
            // A cost that is not a number leaves the menu's cost unread, not summed as a guess.
            QString("SELECT customers.customerid AS customerid, Menus.MenuID AS ID, Menus.\"Date\" AS [Service Date], "
                    "numsum(RecipesToMenus.Cost) AS Cost, Menus.Total AS Charge, "
                    "Customers.FirstName || ' ' || Customers.LastName as FULLNAME\n")
                + menuFrom
                + "GROUP BY Menus.MenuID, Menus.\"Date\", Menus.Total, Customers.FirstName, Customers.LastName, "
                  "Customers.customerid\n"
                  "ORDER BY Menus.\"Date\" DESC",
            {"FULLNAME", "customerid"}, {"FULLNAME", "customerid"}));
        env.define(d);
    }
    {
        // Every line served, by the title of its recipe; a line whose recipe
        // id cannot be read is listed under its stored id, as the customer
        // editor's Recipe History lists it, not left out. The conditions stay
        // on the outer query, where a report adds its own.
        const char* const recipeFrom =
            "FROM Customers INNER JOIN (SELECT Menus.CustomerID AS CustomerID, Recipes.Title AS title, "
            "Menus.\"Date\" AS served "
            "FROM Menus INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
            "INNER JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID "
            "UNION ALL "
            "SELECT Menus.CustomerID, 'Recipe ' || CAST(RecipesToMenus.RecipeID AS TEXT) || ' (could not be read)', "
            "Menus.\"Date\" "
            "FROM Menus INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
            "WHERE unreadable(RecipesToMenus.RecipeID, 1) = 1) AS Served "
            "ON Served.CustomerID = Customers.CustomerID "
            "WHERE (Served.served >= ? ) AND (Served.served <= ?) ";
        // Groups in the order of each customer's first title, as the detail rows run.
        CommandDef d = cmd("CustomerReportRecipeHistory_Grouping",
                           QString("SELECT Customers.CustomerID, (Customers.FirstName || ' ' || Customers.LastName) AS fullname ")
                               + recipeFrom
                               + "GROUP BY Customers.CustomerID, Customers.FirstName, Customers.LastName "
                                 "ORDER BY MIN(Served.title), Customers.CustomerID",
                           2, Client, ReadOnly);
        d.shape.children.push_back(child(
            "CustomerReportRecipeHistory",
            QString("SELECT Served.title AS `Recipe Name`, Customers.CustomerID, "
                    "(Customers.FirstName || ' ' || Customers.LastName) AS fullname, COUNT(*) AS `Times Served`, "
                    "MAX(Served.served) AS `Last Served` ")
                + recipeFrom
                + "GROUP BY Served.title, Customers.CustomerID, Customers.firstname, Customers.LastName "
                  "ORDER BY Served.title",
            {"CustomerID", "fullname"}, {"CustomerID", "fullname"}));
        env.define(d);
    }
}

} // namespace

void defineReportCommands(DataEnvironment& env)
{
    env.define(cmd("Reports", "Select * from Reports\nWhere ReportActiveYN=-1\nOrder By ReportSection, ReportName",
                   0, Client, ReadOnly));

    env.define(cmd("CustomerReportGeneric",
                   QString("SELECT Customers.CustomerID, ") + customerNameAndCsz()
                       + ", Customers.Address, Customers.HomePhone, Customers.WorkPhone, Customers.OtherPhone, "
                         "Customers.E_mail, Customers.MobilePhone, Customers.FirstName, Customers.MiddleInitial, "
                         "Customers.LastName\n"
                       + kCustomerFrom
                       + "\nwhere Customers.Deleted = 0\norder by Customers.LastName, Customers.FirstName",
                   0, Client, ReadOnly));
    {
        CommandDef d = cmd("CustomerReportDetail",
                           QString("SELECT Customers.*, ") + customerNameAndCsz() + "\n" + kCustomerFrom, 0, Client,
                           ReadOnly);
        d.shape.children.push_back(child("csFavorites",
                                         "SELECT Recipes.Title, FavoriteRecipes.CustomerID FROM Recipes, FavoriteRecipes "
                                         "WHERE Recipes.RecipeID = FavoriteRecipes.RecipeID",
                                         {"CustomerID"}, {"CustomerID"}));
        env.define(d);
    }

    env.define(cmd("CustLabels", "Select * from CustLabels", 0, Server, RowByRow));
    env.define(cmd("rptMenu", "SELECT * FROM rptMenu", 0, Server, RowByRow));
    env.define(cmd("MenuReportGeneration",
                   "SELECT MenuID, RecipeID, Sequence, Type FROM RecipesToMenus ORDER BY MenuID, Sequence", 0, Client,
                   ReadOnly));
    env.define(cmd("rptMenuProduction", "SELECT * FROM rptMenuProduction", 0, Client, RowByRow));
    env.define(cmd("MenuLabels",
                   "select MenuLabels.* ,\n"
                   "iif(recipename1 <> '','Servings _________','') as servings1, "
                   "iif(recipename2 <> '','Servings _________','') as servings2,  "
                   "iif(recipename1<>'',(select thevalue from zlinfo where thename='company'),'') as CompanyName1, "
                   "iif(recipename2<>'',(select thevalue from zlinfo where thename='company'),'') as CompanyName2 "
                   "from MenuLabels\nwhere MenuID = ?",
                   1, Server, RowByRow));
    env.define(cmd("MenuLabelsTable", "SELECT * FROM MenuLabels", 0, Client, RowByRow));
    env.define(cmd("rptRecipeScaleIngredients", "SELECT * FROM rptRecipeScaleIngredients", 0, Client, Batch));

    defineMenuTemplates(env);
    defineRecipeTemplates(env);
    defineHistoryGroupings(env);
}
