/*
 * Creates a new data file and fills it with its standard rows. createFreshDataFile opens a
 * temporary file beside the target, runs the schema script through exec and then
 * insertStandardData inside one transaction, closes the file and renames it into place; on any
 * failure it closes the handle, deletes the temporary files and rethrows. insertStandardData feeds
 * each constant table below through an Inserter, one prepared INSERT bound and stepped once per
 * row. fail and exec turn engine errors into std::runtime_error. standardUnits and
 * standardPreferences hand the same unit and preference arrays to other code as read-only spans,
 * so a fresh file and its callers share one list.
 */
#include "data/schema.h"

#include "data/globals.h"

#include <QFile>
#include <QFileInfo>
#include <QVariant>
#include <sqlite3.h>

#include <array>
#include <initializer_list>
#include <stdexcept>
#include <string>

// Dialect of the data file: text compares without regard to case, Yes/No holds
// -1 or 0 (never Null, as in the old engine), dates are ISO text, AutoNumber keys
// never reuse a number.
namespace {

// Run by exec as one script, statement after statement, inside the transaction of
// createFreshDataFile. In CustomerRecipeSearch, Cost is REAL, so Cost / Servings is a real
// division: Cost 10 with Servings 3 gives 3.333…, which round turns into 3.33. A Servings of 0 or
// Null makes the quotient, and so "Cost/Serv", Null. A recipe that no menu holds gets ServiceDate
// '1980-01-01 00:00:00' from ifnull, which places it before any real date. In CustomerMenus the
// LEFT JOIN gives a menu without lines a Null RecipeID, and the HAVING clause drops that group.
const char* const kSchemaSql = R"SQL(
CREATE TABLE Recipes (
  RecipeID INTEGER NOT NULL PRIMARY KEY,
  Title TEXT COLLATE NOCASE,
  Description TEXT COLLATE NOCASE,
  Directions TEXT COLLATE NOCASE,
  Source TEXT COLLATE NOCASE,
  Package TEXT COLLATE NOCASE,
  ReheatingInstr TEXT COLLATE NOCASE,
  CategoryID INTEGER,
  StorageID INTEGER,
  ContainerID INTEGER,
  Servings INTEGER,
  Keywords TEXT COLLATE NOCASE,
  Cost REAL NOT NULL,
  Calories REAL,
  TotalFat REAL,
  SatFat REAL,
  Cholesterol REAL,
  Carbo REAL,
  Fiber REAL,
  Sugars REAL,
  Sodium REAL,
  Protein REAL,
  VitaminA REAL,
  VitaminC REAL,
  Calcium REAL,
  Iron REAL,
  Alcohol REAL,
  ExMeats REAL,
  ExStarches REAL,
  ExVegetables REAL,
  ExFruits REAL,
  ExNFMilk REAL,
  ExFats REAL,
  ExOtherCarbs REAL,
  DietPoints INTEGER,
  WhenUpdated VARCHAR(12) COLLATE NOCASE,
  ToUpload INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX RecipesTitle ON Recipes(Title);

-- Filled by position (recipe copy): keep the column order.
CREATE TABLE RecipeIngredients (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  RecipeID INTEGER,
  IngredientID INTEGER,
  IngrRecipeID INTEGER,
  Amount REAL,
  TextAmount VARCHAR(50) COLLATE NOCASE,
  UnitID INTEGER,
  Preparation TEXT COLLATE NOCASE,
  OrderID INTEGER
);
CREATE INDEX RecipeIngredientsRecipeID ON RecipeIngredients(RecipeID);
CREATE INDEX RecipeIngredientsIngredientID ON RecipeIngredients(IngredientID);
CREATE INDEX RecipeIngredientsIngrRecipeID ON RecipeIngredients(IngrRecipeID);
-- Recipes by ingredient read their ids here, without the line rows.
CREATE INDEX RecipeIngredientsIngredientRecipe ON RecipeIngredients(IngredientID, RecipeID);

CREATE TABLE Ingredients (
  IngredientID INTEGER NOT NULL PRIMARY KEY,
  Name TEXT COLLATE NOCASE,
  PluralName TEXT COLLATE NOCASE,
  UnitQuantity REAL,
  Calories REAL,
  TotalFat REAL,
  SatFat REAL,
  Cholesterol REAL,
  Carbo REAL,
  Fiber REAL,
  Sugars REAL,
  Sodium REAL,
  Protein REAL,
  VitaminA REAL,
  VitaminC REAL,
  Calcium REAL,
  Iron REAL,
  Alcohol REAL,
  Cup_1 REAL,
  Small REAL,
  Whole1GMet REAL,
  Large REAL,
  Grouping INTEGER,
  WhenUpdated VARCHAR(12) COLLATE NOCASE,
  ToUpload INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX IngredientsName ON Ingredients(Name);
CREATE INDEX IngredientsGrouping ON Ingredients(Grouping);

CREATE TABLE Units (
  UnitID INTEGER NOT NULL PRIMARY KEY,
  UnitName VARCHAR(50) COLLATE NOCASE,
  Cups REAL,
  UnitType VARCHAR(1) COLLATE NOCASE
);

CREATE TABLE StoreSections (
  StoreSectionID INTEGER PRIMARY KEY AUTOINCREMENT,
  SectionName VARCHAR(50) COLLATE NOCASE,
  SectionOrder INTEGER
);

CREATE TABLE Categories (
  CategoryID INTEGER NOT NULL PRIMARY KEY,
  Name VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE StorageTypes (
  StorageID INTEGER NOT NULL PRIMARY KEY,
  Name VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE Keywords (
  keywordID INTEGER NOT NULL PRIMARY KEY,
  Keyword VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE Customers (
  CustomerID INTEGER PRIMARY KEY AUTOINCREMENT,
  FirstName VARCHAR(50) COLLATE NOCASE,
  LastName VARCHAR(50) COLLATE NOCASE,
  MiddleInitial VARCHAR(5) COLLATE NOCASE,
  Address VARCHAR(255) COLLATE NOCASE,
  CityID INTEGER,
  StateID INTEGER,
  Zip VARCHAR(20) COLLATE NOCASE,
  HomePhone VARCHAR(30) COLLATE NOCASE,
  WorkPhone VARCHAR(30) COLLATE NOCASE,
  OtherPhone VARCHAR(30) COLLATE NOCASE,
  MobilePhone VARCHAR(30) COLLATE NOCASE,
  E_mail VARCHAR(255) COLLATE NOCASE,
  Notes TEXT COLLATE NOCASE,
  Deleted INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX CustomersLastName ON Customers(LastName);

CREATE TABLE Cities (
  CityID INTEGER PRIMARY KEY AUTOINCREMENT,
  CityName VARCHAR(100) COLLATE NOCASE
);

-- StateID is numbered by the table when a row is added with StateName alone.
CREATE TABLE States (
  StateID INTEGER NOT NULL PRIMARY KEY,
  StateName VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE FavoriteRecipes (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  CustomerID INTEGER,
  RecipeID INTEGER
);
CREATE INDEX FavoriteRecipesCustomerID ON FavoriteRecipes(CustomerID);

CREATE TABLE ExcludeIngredients (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  CustomerID INTEGER,
  IngredientID INTEGER
);
CREATE INDEX ExcludeIngredientsCustomerID ON ExcludeIngredients(CustomerID);

CREATE TABLE NutritionalParameters (
  NutritionalParametersID INTEGER NOT NULL PRIMARY KEY,
  Name VARCHAR(50) COLLATE NOCASE
);

CREATE TABLE NutritionalParametersToCustomers (
  Id INTEGER PRIMARY KEY AUTOINCREMENT,
  CustomerID INTEGER,
  NutritionalParametersID INTEGER,
  Comparison VARCHAR(1) COLLATE NOCASE,
  Amount REAL
);
CREATE INDEX NPToCustomersCustomerID ON NutritionalParametersToCustomers(CustomerID);

CREATE TABLE Menus (
  MenuID INTEGER PRIMARY KEY AUTOINCREMENT,
  CustomerID INTEGER,
  "Date" TEXT,
  Note TEXT COLLATE NOCASE,
  SubTotal REAL,
  Tax REAL,
  Total REAL,
  BillingNotes TEXT COLLATE NOCASE,
  ShoppingNotes TEXT COLLATE NOCASE,
  AddedForShopping INTEGER NOT NULL DEFAULT 0
);
CREATE INDEX MenusCustomerID ON Menus(CustomerID);
CREATE INDEX MenusDate ON Menus("Date");

-- Sequence orders the lines and pairs each side with the entree before it.
CREATE TABLE RecipesToMenus (
  MenuID INTEGER,
  RecipeID INTEGER,
  Sequence INTEGER PRIMARY KEY AUTOINCREMENT,
  Type INTEGER,
  StorageID INTEGER,
  Servings REAL,
  Labels INTEGER,
  Cost REAL NOT NULL
);
CREATE INDEX RecipesToMenusMenuID ON RecipesToMenus(MenuID);
CREATE INDEX RecipesToMenusRecipeID ON RecipesToMenus(RecipeID);

CREATE TABLE MenuBilling (
  ID INTEGER PRIMARY KEY AUTOINCREMENT,
  MenuID INTEGER NOT NULL,
  ItemName VARCHAR(128) COLLATE NOCASE,
  ItemCharge REAL NOT NULL
);
CREATE INDEX MenuBillingMenuID ON MenuBilling(MenuID);

CREATE TABLE MenuShoppingItems (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  MenuID INTEGER NOT NULL,
  ItemName VARCHAR(128) COLLATE NOCASE,
  TextAmount VARCHAR(32) COLLATE NOCASE,
  Amount REAL,
  Prep VARCHAR(255) COLLATE NOCASE,
  include INTEGER NOT NULL DEFAULT 0,
  unit VARCHAR(128) COLLATE NOCASE,
  usedInTitle VARCHAR(255) COLLATE NOCASE,
  StoreSectionID INTEGER
);
CREATE INDEX MSIMenuID ON MenuShoppingItems(MenuID);
CREATE INDEX MSIStoreSectionID ON MenuShoppingItems(StoreSectionID);

-- Rows are inserted by position: keep the column order. The key makes a
-- repeated insert of a report number fail instead of doubling the row.
CREATE TABLE Reports (
  ReportNumber INTEGER NOT NULL PRIMARY KEY,
  ReportSection INTEGER,
  ReportName VARCHAR(100) COLLATE NOCASE,
  ReportDesc VARCHAR(255) COLLATE NOCASE,
  ReportActiveYN INTEGER NOT NULL DEFAULT 0
);

-- Rows are inserted by position: keep the column order.
CREATE TABLE ZLInfo (
  theName VARCHAR(64) COLLATE NOCASE NOT NULL PRIMARY KEY,
  theValue VARCHAR(255) COLLATE NOCASE
);

-- Report staging tables, emptied and refilled before each report.
CREATE TABLE rptMenu (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  MenuID INTEGER NOT NULL,
  EntreeID INTEGER NOT NULL,
  SideID INTEGER NOT NULL
);

CREATE TABLE rptMenuProduction (
  id INTEGER PRIMARY KEY AUTOINCREMENT,
  MenuID INTEGER,
  RecipeID INTEGER,
  TextAmount VARCHAR(20) COLLATE NOCASE,
  Amount REAL,
  NewServings REAL,
  UnitName VARCHAR(20) COLLATE NOCASE,
  IngrName VARCHAR(100) COLLATE NOCASE,
  ParentRecipe VARCHAR(255) COLLATE NOCASE,
  Prep VARCHAR(255) COLLATE NOCASE,
  sequence REAL
);

CREATE TABLE rptRecipeScaleIngredients (
  RecipeID INTEGER,
  TextAmount VARCHAR(20) COLLATE NOCASE,
  UnitName VARCHAR(20) COLLATE NOCASE,
  IngrName VARCHAR(100) COLLATE NOCASE,
  Prep VARCHAR(255) COLLATE NOCASE,
  Amount REAL
);

CREATE TABLE MenuLabels (
  MenuID INTEGER,
  RecipeName1 VARCHAR(255) COLLATE NOCASE,
  ClientInstructions1 TEXT COLLATE NOCASE,
  ServiceDate TEXT,
  RecipeName2 VARCHAR(255) COLLATE NOCASE,
  ClientInstructions2 TEXT COLLATE NOCASE,
  servicedate2 TEXT
);

CREATE TABLE CustLabels (
  Name1 VARCHAR(255) COLLATE NOCASE,
  Addr1 VARCHAR(255) COLLATE NOCASE,
  City1 VARCHAR(100) COLLATE NOCASE,
  CSZ1 VARCHAR(50) COLLATE NOCASE,
  Name2 VARCHAR(255) COLLATE NOCASE,
  Addr2 VARCHAR(255) COLLATE NOCASE,
  City2 VARCHAR(100) COLLATE NOCASE,
  CSZ2 VARCHAR(50) COLLATE NOCASE,
  Name3 VARCHAR(255) COLLATE NOCASE,
  Addr3 VARCHAR(255) COLLATE NOCASE,
  City3 VARCHAR(100) COLLATE NOCASE,
  CSZ3 VARCHAR(50) COLLATE NOCASE
);

-- Stored queries. A view takes no parameter: the customer filter of the old
-- [CustID] parameter is left to the caller (WHERE CustomerID = ?).
CREATE VIEW CustomerMenus AS
SELECT Menus.CustomerID, RecipesToMenus.RecipeID, Max(Menus."Date") AS MaxOfDate
FROM Menus LEFT JOIN RecipesToMenus ON RecipesToMenus.MenuID = Menus.MenuID
GROUP BY Menus.CustomerID, RecipesToMenus.RecipeID
HAVING RecipesToMenus.RecipeID IS NOT NULL;

-- Without the customer filter a recipe served to several customers yields
-- one row per customer.
CREATE VIEW CustomerRecipeSearch AS
SELECT Recipes.RecipeID, Recipes.Title, Recipes.Description, Recipes.Directions,
       Recipes.StorageID, Recipes.CategoryID, Recipes.ContainerID, Recipes.Servings,
       Recipes.Source, Recipes.Keywords, Categories.Name AS Type,
       round(Recipes.Cost / Recipes.Servings, 2) AS "Cost/Serv",
       ifnull(CustomerMenus.MaxOfDate, '1980-01-01 00:00:00') AS ServiceDate
FROM (Recipes LEFT JOIN Categories ON Categories.CategoryID = Recipes.CategoryID)
     LEFT JOIN CustomerMenus ON Recipes.RecipeID = CustomerMenus.RecipeID;
)SQL";

// Each entry becomes one Units row, inserted with the id it gives, so ids 17 and 50 are never
// written. The declared size must equal the number of entries: with fewer entries, the remaining
// slots are value-initialised (id 0, null texts) and are still inserted. standardUnits returns
// this same array.
const std::array<StandardUnit, 62> kUnits = {{
    {1, "1 oz.", "w", 28.35},
    {2, "2 oz.", "w", 56.7},
    {3, "3 oz.", "w", 85.05},
    {4, "4 oz.", "w", 113.4},
    {5, "4 oz. can(s)", "w", 113.4},
    {6, "4 oz. container(s)", "w", 113.4},
    {7, "4 oz. package(s)", "w", 113.4},
    {8, "5 oz.", "w", 141.75},
    {9, "6 oz.", "w", 170.1},
    {10, "7 oz.", "w", 198.45},
    {11, "8 oz.", "w", 226.8},
    {12, "8 oz. can(s)", "w", 226.8},
    {13, "8 oz. container(s)", "w", 226.8},
    {14, "8 oz. package(s)", "w", 226.8},
    {15, "9 oz.", "w", 255.15},
    {16, "10 3/4 oz. can(s)", "w", 304.76},
    {18, "10 oz.", "w", 283.5},
    {19, "10 oz. package(s)", "w", 283.5},
    {20, "11 oz.", "w", 311.85},
    {21, "12 oz.", "w", 340.2},
    {22, "12 oz. can(s)", "w", 340.2},
    {23, "12 oz. container(s)", "w", 340.2},
    {24, "12 oz. package(s)", "w", 340.2},
    {25, "14 1/2 oz. can(s)", "w", 411.07},
    {26, "14 oz.", "w", 396.9},
    {27, "14 oz. can(s)", "w", 396.9},
    {28, "15 oz.", "w", 425.25},
    {29, "15 oz. can(s)", "w", 425.25},
    {30, "16 oz.", "w", 453.6},
    {31, "16 oz. can(s)", "w", 453.6},
    {32, "16 oz. container(s)", "w", 453.6},
    {33, "16 oz. package(s)", "w", 453.6},
    {34, "20 oz.", "w", 567},
    {35, "20 oz. can(s)", "w", 567},
    {36, "24 oz.", "w", 680.4},
    {37, "28 oz.", "w", 793.8},
    {38, "28 oz. can(s)", "w", 793.8},
    {39, "32 oz.", "w", 907.2},
    {40, "46 oz.", "w", 1304.1},
    {41, "48 oz.", "w", 1360.8},
    {42, "cup(s)", "v", 1},
    {43, "dash(es)", "v", 0.01},
    {44, "drop(s)", "v", 0.01},
    {45, "gallon(s)", "v", 16},
    {46, "large", "v", 1},
    {47, "medium", "v", 1},
    {48, "ounce(s)", "w", 28.35},
    {49, "pinch(es)", "v", 0.01},
    {51, "pint(s)", "v", 2},
    {52, "pound(s)", "w", 453.6},
    {53, "quart(s)", "v", 4},
    {54, "small", "v", 1},
    {55, "tablespoon(s)", "v", 0.06},
    {56, "teaspoon(s)", "v", 0.02},
    {57, "RECIPE", "", 0},
    {58, "gram(s)", "w", 1},
    {59, "kilogram(s)", "w", 1000},
    {60, "liter(s)", "v", 4.21},
    {61, "milliliter(s)", "v", 0.0042194},
    {62, "milligram(s)", "w", 0.001},
    {63, "centiliter(s)", "v", 0.04},
    {64, "deciliter(s)", "v", 0.42},
}};

// One row of a two-column lookup table, inserted with its id as given. Categories, storage types,
// nutritional parameters and keywords use it.
struct IdName {
    int id;
    const char* name;
};

// Written into Categories with these ids as CategoryID. The CustomerRecipeSearch view joins on
// that column to show Name as Type.
const IdName kCategories[] = {{1, "Entree"}, {2, "Side Dish"},   {3, "Soup"},
                              {4, "Salad"},  {5, "Dessert"},     {6, "Accompaniment"}};

// Written into StorageTypes with these ids as StorageID.
const IdName kStorageTypes[] = {{1, "Freezer"}, {2, "Refrigerator"}, {3, "Fresh Serve"}};

// Matched character for character by the nutrient-limit check.
const IdName kNutritionalParameters[] = {
    {1, "Calories"},
    {2, "gram(s) of Fat"},
    {3, "gram(s) of Saturated Fat"},
    {4, "milligram(s) of Cholesterol"},
    {5, "gram(s) of Carbohydrates"},
    {6, "gram(s) of Fiber"},
    {7, "gram(s) of Sugar"},
    {8, "milligram(s) of Sodium"},
    {9, "grams(s) of Protein"},
    {14, "gram(s) of Alcohol"},
};

// 23 is the default section; 42 takes the ingredients of the retired use of 10.
struct Section {
    // Inserted as StoreSectionID.
    int id;
    const char* name;
    // SectionOrder: the place of the section, independent of its id. For example, Meat (id 4) has
    // 10 and Other (id 23) has 41, the highest here.
    int order;
};
// Inserted with explicit ids into an AUTOINCREMENT table. The table's sequence therefore moves to
// the largest id, and a section added later by the engine gets 43.
const Section kStoreSections[] = {
    {1, "Produce - Fruit", 0},
    {2, "Produce - Vegetables", 1},
    {3, "Fresh Herbs", 2},
    {4, "Meat", 10},
    {5, "Poultry", 11},
    {6, "Seafood", 12},
    {7, "Deli", 8},
    {8, "Bakery", 6},
    {9, "Dairy", 13},
    {10, "Health Foods", 5},
    {11, "Eggs", 14},
    {12, "Cheese", 9},
    {13, "Frozen Foods", 38},
    {14, "Frozen Vegetables", 39},
    {15, "Ice Cream & Frozen Desserts", 40},
    {16, "Bread", 7},
    {17, "Cereal & Breakfast", 20},
    {18, "Pasta & Rice", 21},
    {19, "Canned Vegetables", 23},
    {20, "Canned Fruit", 24},
    {21, "Canned Meat & Fish", 25},
    {22, "Soups & Broths", 26},
    {23, "Other", 41},
    {24, "Condiments", 29},
    {25, "Salad Dressings", 30},
    {26, "Oils & Vinegars", 31},
    {27, "Spices & Seasonings", 32},
    {28, "Baking Supplies", 33},
    {29, "Sugar & Sweeteners", 34},
    {30, "Flour & Meal", 35},
    {31, "Nuts & Dried Fruit", 36},
    {32, "Snacks & Crackers", 37},
    {33, "Beans & Legumes", 22},
    {34, "International Foods", 28},
    {35, "Sauces & Gravies", 27},
    {36, "Beverages", 16},
    {37, "Coffee & Tea", 18},
    {38, "Juice", 17},
    {39, "Wine, Beer & Spirits", 19},
    {40, "Refrigerated Dough", 15},
    {41, "Tofu & Meat Alternatives", 3},
    {42, "Natural & Organic Foods", 4},
};

// The first two characters are printed as the state on reports; the rows after
// the 50 states carry the spellings the data-file repair looks for.
const char* const kStates[] = {
    "AL (Alabama)", "AK (Alaska)", "AZ (Arizona)", "AR (Arkansas)", "CA (California)",
    "CO (Colorado)", "CT (Connecticut)", "DE (Delaware)", "FL (Florida)", "GA (Georgia)",
    "HI (Hawaii)", "ID (Idaho)", "IL (Illinois)", "IN (Indiana)", "IA (Iowa)",
    "KS (Kansas)", "KY (Kentucky)", "LA (Louisiana)", "ME (Maine)", "MD (Maryland)",
    "MA (Massachusetts)", "MI (Michigan)", "MN (Minnesota)", "MS (Mississippi)", "MO (Missouri)",
    "MT (Montana)", "NE (Nebraska)", "NV (Nevada)", "NH (New Hampshire)", "NJ (New Jersey)",
    "NM (New Mexico)", "NY (New York)", "NC (North Carolina)", "ND (North Dakota)", "OH (Ohio)",
    "OK (Oklahoma)", "OR (Oregon)", "PA (Pennsylvania)", "RI (Rhode Island)",
    "SC (South Carolina)", "SD (South Dakota)", "TN (Tennessee)", "TX (Texas)", "UT (Utah)",
    "VT (Vermont)", "VA (Virginia)", "WA (Washington)", "WV (West Virginia)",
    "WI (Wisconsin)", "WY (Wyoming)",
    "DC (District of Columbia)", "PR (Puerto Rico)", "VI (Virgin Islands)",
    "AB (Alberta)", "BC (British Colombia)", "MB (Manitoba)", "NB (New Brunswick)",
    "NF (Newfoundland)", "NT (Northwest Territories)", "NS (Nova Scotia)", "ON (Ontario)",
    "PE (Prince Edward Island)", "QE (Quebec)", "SK (Sakatchewan)", "YT (Yukon Territory)",
};

// One Reports row. Every row is written with ReportActiveYN set to kTrue.
struct Report {
    // ReportNumber is the primary key, so listing a number twice makes its second insert fail and
    // aborts the whole file creation.
    int number;
    // ReportSection. The entries use sections 2, 4 and 5.
    int section;
    const char* name;
    const char* desc;
};
// 1, 5 and 11 have no layout; 13, 21, 25, 26 and section 1 were retired.
const Report kReports[] = {
    {2, 2, "Menu Listing",
     "The complete menu with descriptions, reheating instructions and notes for each item."},
    {3, 2, "Menu Client Instructions",
     "Reheating and serving instructions for the client for each item in the menu."},
    {4, 2, "Menu Nutrition",
     "Nutritional information for each item in the menu. To include exchanges or diet points, "
     "set the report options in the preferences screen."},
    {6, 4, "Recipe Detail",
     "Complete recipe print out with ingredients, directions, reheating instructions and "
     "nutrition information."},
    {7, 2, "Menu Labels", "Storage Labels. (use Avery 5163 or equivalent label paper)"},
    {8, 5, "Customer List",
     "Contact list for selected customers including phone numbers and address."},
    {9, 5, "Customer Labels",
     "Mailing labels for selected customers. (use Avery 5160 or equivalent)"},
    {10, 2, "Production List",
     "Recipes of the menu with their ingredients scaled to the servings to prepare."},
    {12, 2, "Menu Listing (large fonts)", "The complete menu in larger fonts."},
    {14, 2, "Menu Export",
     "Export Friendly Menu Listing Report: This can be easily exported as HTML or text and then "
     "opened in a word processor for easy manipulation."},
    {15, 4, "Recipe Export",
     "Export Friendly recipe report.  This can be easily exported as HTML or text and then "
     "opened in a word processor for easy manipulation."},
    {16, 2, "Menu Listing (no notes)", "Complete menu listing without notes printed."},
    {17, 2, "Menu Cost",
     "List of recipes on a menu including servings, cost, and the menu's total cost."},
    {18, 4, "Scaled Recipe",
     "Complete recipe print out with servings and ingredients scaled according to user input."},
    {19, 5, "Customer Detail",
     "Detailed information for a single customer record, including favorite recipes."},
    {20, 2, "Menu Billing",
     "Menu Billing including itemized billing, tax, totals, and customer contact information."},
    {22, 5, "Menu History",
     "Menu dates, total costs, and total charges in a specified date range for a customer."},
    {23, 5, "Recipe History",
     "List of all recipes that have been prepared on menus for the customer, including how many "
     "times it has been served to them, and the last date it was served to them."},
    {24, 4, "Recipe Labels",
     "Storage labels for a single recipe, given the number of labels. (use Avery 5163 or "
     "equivalent)"},
    {27, 4, "Costing Worksheet",
     "Worksheet that helps determine the cost of a recipe based on its ingredients."},
    {28, 4, "Recipe Brief",
     "Recipe with Title, servings, ingredients, directions, and reheating instructions only"},
    {29, 2, "Shopping List", "Menu shopping list items grouped and sorted by store location."},
    {30, 2, "Menu Nutrition Summary",
     "Nutritional summary for each item in the menu. To include exchanges or diet points, set "
     "the report options in the preferences screen."},
    {31, 4, "Recipe List", "List of recipe titles and descriptions grouped by type."},
};

// Name/value rows for ZLInfo, written after the version row and also returned by
// standardPreferences. theName is the primary key with NOCASE collation, so two names that differ
// only in case, or an entry named "version", would make an insert fail and abort the creation.
const PreferenceRow kSettings[] = {
    {"chefname", ""},
    {"company", ""},
    {"address1", ""},
    {"address2", ""},
    {"address3", ""},
    {"phone", ""},
    {"email", ""},
    {"webaddress", ""},
    {"MenuNutritionSummary", "TRUE"},
    {"MenuNutritionExchange", ""},
    {"MenuNutritionDietPoints", ""},
    {"ChefInfoStyle", "Top and Bottom"},
    {"ChefInfoFont", "Arial"},
    {"ChefInfoSize", "Medium"},
    {"ShoppingShowRecipe", "TRUE"},
    {"ShowLowRecipes", "TRUE"},
};

// Standard keywords (ids up to 10000 cannot be edited or deleted).
const IdName kKeywords[] = {
    {1, "Low Fat"},         {2, "Vegetarian"},   {3, "Kid Friendly"},
    {4, "Quick and Easy"},  {5, "Low Carb"},     {6, "Heart Healthy"},
    {7, "Gluten Free"},     {8, "Low Sodium"},   {9, "Freezes Well"},
    {10, "Holiday"},
};

// The engine's truth value.
constexpr int kTrue = -1;

// Throws what was being done, followed by the engine's last error text when a handle is given.
// [[noreturn]] lets callers end a failing branch with it. A null db occurs when sqlite3_open_v2
// could not even allocate a handle; then only the given text is thrown.
[[noreturn]] void fail(sqlite3* db, const std::string& what)
{
    std::string msg = what;
    if (db) {
        msg += ": ";
        msg += sqlite3_errmsg(db);
    }
    throw std::runtime_error(msg);
}

// sqlite3_exec runs each statement of sql in turn and stops at the first that fails, which is how
// the whole schema script runs in one call. The engine's message is copied into msg before
// sqlite3_free releases it, and a missing message becomes "unknown error".
void exec(sqlite3* db, const char* sql, const char* what)
{
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        std::string msg = std::string(what) + ": " + (err ? err : "unknown error");
        sqlite3_free(err);
        throw std::runtime_error(msg);
    }
}

// One prepared INSERT run once per row with bound values.
class Inserter {
public:
    // Prepares only the first statement in sql. A failure throws out of the constructor, so the
    // destructor never runs for it.
    Inserter(sqlite3* db, const char* sql) : m_db(db)
    {
        if (sqlite3_prepare_v2(db, sql, -1, &m_st, nullptr) != SQLITE_OK)
            fail(db, std::string("Preparing ") + sql);
    }
    // The statement lives exactly as long as the Inserter. Each block in insertStandardData
    // therefore finalizes its statement at its closing brace, and none is left open when
    // createFreshDataFile closes the handle.
    ~Inserter() { sqlite3_finalize(m_st); }
    // Copying is deleted because two copies would finalize the same statement.
    Inserter(const Inserter&) = delete;
    Inserter& operator=(const Inserter&) = delete;

    // Binds values to the ? placeholders from 1 in list order, then steps once. Reset and
    // clear_bindings first make each call start from a fresh statement, so no value of an earlier
    // row survives. A placeholder this call leaves unbound is NULL, and a list longer than the
    // placeholders fails at binding.
    void run(std::initializer_list<QVariant> values)
    {
        sqlite3_reset(m_st);
        sqlite3_clear_bindings(m_st);
        int i = 1;
        for (const QVariant& v : values) {
            int rc;
            // Only Int and Double bind as numbers; every other type, including bool and 64-bit
            // integers, is bound as its toString text. Example: kTrue binds as the integer -1,
            // while text("TRUE") binds as the text TRUE.
            if (v.isNull())
                rc = sqlite3_bind_null(m_st, i);
            else if (v.typeId() == QMetaType::Int)
                rc = sqlite3_bind_int(m_st, i, v.toInt());
            else if (v.typeId() == QMetaType::Double)
                rc = sqlite3_bind_double(m_st, i, v.toDouble());
            else {
                const QByteArray text = v.toString().toUtf8();
                // SQLITE_TRANSIENT makes the engine copy the bytes. This is needed because text is
                // destroyed at the end of this branch, before sqlite3_step reads the binding.
                rc = sqlite3_bind_text(m_st, i, text.constData(), int(text.size()),
                                       SQLITE_TRANSIENT);
            }
            if (rc != SQLITE_OK)
                fail(m_db, "Binding a standard value");
            ++i;
        }
        // An insert that breaks a constraint, such as a repeated primary key, surfaces here as a
        // failed step. The message quotes the statement through sqlite3_sql.
        if (sqlite3_step(m_st) != SQLITE_DONE)
            fail(m_db, std::string("Inserting standard data (") + sqlite3_sql(m_st) + ")");
    }

private:
    sqlite3* m_db;
    sqlite3_stmt* m_st = nullptr;
};

// Turns a C string, read as UTF-8, into a QString so Inserter::run binds it as text.
QVariant text(const char* s) { return QVariant(QString::fromUtf8(s)); }

// Removes the file only when it exists. The result of QFile::remove is not checked.
void removeIfPresent(const QString& path)
{
    if (QFileInfo::exists(path))
        QFile::remove(path);
}

} // namespace

// Returns the same array whose rows are written to Units, as a read-only span built from the
// std::array.
std::span<const StandardUnit> standardUnits() { return kUnits; }

// Expects an empty database: the script has no IF NOT EXISTS, so a table already present makes it
// throw "Creating the data file's tables".
void createSchema(sqlite3* db)
{
    exec(db, kSchemaSql, "Creating the data file's tables");
}

// Fills the lookup tables in a fixed order, one prepared statement per table. It does not begin or
// end a transaction itself. In createFreshDataFile it runs inside the caller's transaction, so
// rows inserted before a failing one are discarded with the rest when the handle is closed.
void insertStandardData(sqlite3* db)
{
    {
        Inserter ins(db, "INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (?,?,?,?)");
        for (const StandardUnit& u : kUnits)
            ins.run({u.id, text(u.name), u.cups, text(u.type)});
    }
    {
        Inserter ins(db, "INSERT INTO Categories (CategoryID, Name) VALUES (?,?)");
        for (const IdName& c : kCategories)
            ins.run({c.id, text(c.name)});
    }
    {
        Inserter ins(db, "INSERT INTO StorageTypes (StorageID, Name) VALUES (?,?)");
        for (const IdName& s : kStorageTypes)
            ins.run({s.id, text(s.name)});
    }
    {
        Inserter ins(db, "INSERT INTO NutritionalParameters (NutritionalParametersID, Name) "
                         "VALUES (?,?)");
        for (const IdName& p : kNutritionalParameters)
            ins.run({p.id, text(p.name)});
    }
    {
        Inserter ins(db, "INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) "
                         "VALUES (?,?,?)");
        for (const Section& s : kStoreSections)
            ins.run({s.id, text(s.name), s.order});
    }
    {
        // StateID is numbered by position from 1, so "AL (Alabama)" gets 1 and "AK (Alaska)" gets
        // 2. Inserting, removing or reordering an entry renumbers every state after it.
        Inserter ins(db, "INSERT INTO States (StateID, StateName) VALUES (?,?)");
        int id = 0;
        for (const char* s : kStates)
            ins.run({++id, text(s)});
    }
    {
        Inserter ins(db, "INSERT INTO Reports (ReportNumber, ReportSection, ReportName, "
                         "ReportDesc, ReportActiveYN) VALUES (?,?,?,?,?)");
        for (const Report& r : kReports)
            ins.run({r.number, r.section, text(r.name), text(r.desc), kTrue});
    }
    {
        Inserter ins(db, "INSERT INTO ZLInfo (theName, theValue) VALUES (?,?)");
        // The version row comes first; versionStamp()'s value is bound according to its type like
        // any other value.
        ins.run({text("version"), versionStamp()});
        for (const PreferenceRow& s : kSettings)
            ins.run({text(s.name), text(s.value)});
    }
    {
        Inserter ins(db, "INSERT INTO Keywords (keywordID, Keyword) VALUES (?,?)");
        for (const IdName& k : kKeywords)
            ins.run({k.id, text(k.name)});
    }
}

// Builds the file under path + ".tmp" and renames it to path only after the commit and the close
// succeed. As a result, path is either absent or a complete file. An existing path is refused
// before anything is touched.
void createFreshDataFile(const QString& path)
{
    if (QFileInfo::exists(path))
        throw std::runtime_error("The data file already exists: " + path.toStdString());

    const QString tmp = path + QStringLiteral(".tmp");
    // Leftovers of an earlier failed attempt are removed first. An old .tmp would make CREATE
    // TABLE fail on the tables already in it, and an old -journal beside it could be played back
    // into the new file when it is opened.
    removeIfPresent(tmp);
    removeIfPresent(tmp + QStringLiteral("-journal"));

    sqlite3* db = nullptr;
    try {
        const QByteArray file = tmp.toUtf8();
        // On most open failures sqlite3_open_v2 still returns a handle. fail reads the error text
        // from that handle, and the catch block closes it.
        if (sqlite3_open_v2(file.constData(), &db,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail(db, "Creating " + tmp.toStdString());
        // BEGIN IMMEDIATE takes the write lock at once and puts every CREATE and INSERT into one
        // transaction, so they are committed together or not at all.
        exec(db, "BEGIN IMMEDIATE", "Starting the data file");
        createSchema(db);
        insertStandardData(db);
        exec(db, "COMMIT", "Writing the data file");
        // Every Inserter has already been finalized here. db is cleared right after, so the catch
        // block does not close the handle a second time.
        if (sqlite3_close(db) != SQLITE_OK)
            fail(db, "Closing the data file");
        db = nullptr;
        // QFile::rename does not overwrite an existing file, so a path created after the check at
        // the top makes this throw rather than replace that file.
        if (!QFile::rename(tmp, path))
            throw std::runtime_error("Could not rename " + tmp.toStdString() + " to "
                                     + path.toStdString());
    } catch (...) {
        if (db)
            sqlite3_close_v2(db);   // an open transaction is rolled back
        removeIfPresent(tmp);
        removeIfPresent(tmp + QStringLiteral("-journal"));
        // Rethrows the original exception unchanged once the temporary files are gone.
        throw;
    }
}

// Returns the preference defaults, the same array written to ZLInfo after the version row, as a
// read-only span.
std::span<const PreferenceRow> standardPreferences()
{
    return kSettings;
}
