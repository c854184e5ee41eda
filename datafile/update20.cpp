/*
 * Runs the 2.0 upgrade steps on the open data file through an UpgradeFrame, which shows each step
 * on the start-up window and moves its progress bar. Most steps go through run, runWith or
 * insertReport, which carry a failure message and a success message. Other steps go through
 * ensure, which takes the work together with a test of whether the change is already in the file.
 * Some updates touch only rows that are still null, so a repeated run leaves earlier values alone.
 * The result is what f.finished() reports after the last step.
 */
#include "datafile/update20.h"

#include "data/schema.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/upgradeframe.h"

namespace {

// The messages passed to ensure for one exchange column, keyed by the column's name.
struct ExchangeColumn {
    const char* column;
    const char* failure;
    const char* success;
};
const ExchangeColumn kExchangeColumns[] = {
    {"ExMeats", "Could not add ExMeat field to Recipes Table", "Added Field ExMeat to Recipes Table."},
    {"ExStarches", "Could not add ExStarches field to Recipes Table", "Added Field ExStarches to Recipes Table."},
    {"ExVegetables", "Could not add ExVegetables field to Recipes Table", "Added Field ExVegetables to Recipes Table."},
    {"ExFruits", "Could not add ExFruits field to Recipes Table", "Added Field ExFruits to Recipes Table."},
    {"ExNFMilk", "Could not add ExNFMilk field to Recipes Table", "Added Field ExNFMilk to Recipes Table."},
    {"ExFats", "Could not add ExFats field to Recipes Table", "Added Field ExFats to Recipes Table."},
    {"ExOtherCarbs", "Could not add ExOtherCarbs field to Recipes Table", "Added Field ExOtherCarbs to Recipes Table."},
    {"DietPoints", "Could not add DietPoints field to Recipes Table", "Added Field DietPoints to Recipes Table."},
};

// Converts a UTF-8 literal to QString.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// The old engine's stored queries took the customer as a parameter; as views
// they list every customer and the reader filters on CustomerID.
const char* const kCustomerMenusSql =
    "SELECT Menus.CustomerID, RecipesToMenus.RecipeID, Max(Menus.\"Date\") AS MaxOfDate "
    "FROM Menus LEFT JOIN RecipesToMenus ON RecipesToMenus.MenuID = Menus.MenuID "
    "GROUP BY Menus.CustomerID, RecipesToMenus.RecipeID "
    "HAVING RecipesToMenus.RecipeID IS NOT NULL";

// Recipes with no matching CustomerMenus row get the fixed date string in place of NULL; a recipe
// served to several customers gives one row per match.
const char* const kCustomerRecipeSearchSql =
    "SELECT Recipes.RecipeID, Recipes.Title, Recipes.Description, Recipes.Directions, "
    "Recipes.StorageID, Recipes.CategoryID, Recipes.ContainerID, Recipes.Servings, "
    "Recipes.Source, Recipes.Keywords, Categories.Name AS Type, "
    "round(Recipes.Cost / Recipes.Servings, 2) AS \"Cost/Serv\", "
    "ifnull(CustomerMenus.MaxOfDate, '1980-01-01 00:00:00') AS ServiceDate "
    "FROM (Recipes LEFT JOIN Categories ON Categories.CategoryID = Recipes.CategoryID) "
    "LEFT JOIN CustomerMenus ON Recipes.RecipeID = CustomerMenus.RecipeID";

// Each column is added and set to 0 in one transaction, so a recipe's values
// are zeroed only when its column is new: a repeated run keeps them.
void addExchangeColumns(UpgradeFrame& f)
{
    Connection& conn = VederID().deVidur();
    // Counts the columns that ensure reports as done; this decides whether the success line is
    // logged.
    int added = 0;
    QString zeroFailure;   // the error line of a zeroing that failed
    for (const ExchangeColumn& c : kExchangeColumns) {
        const QString column = s(c.column);
        // DietPoints becomes int and every other column double; for example, ExFats gives "ALTER
        // TABLE Recipes ADD COLUMN ExFats double;".
        const QString sql = QStringLiteral("ALTER TABLE Recipes ADD COLUMN %1 %2;")
                                .arg(column, column == QLatin1String("DietPoints") ? QStringLiteral("int")
                                                                                   : QStringLiteral("double"));
        bool columnAdded = false;
        const bool ok = f.ensure(
            sql,
            [&] {
                Transaction tx(conn);
                runOldDdl(conn, sql);
                // Set only once the ALTER has succeeded, so the in-place test cannot accept a
                // column that this attempt added but failed to zero.
                columnAdded = true;
                try {
                    conn.execute(QStringLiteral("UPDATE Recipes SET %1=0").arg(column));
                } catch (const DataError& e) {
                    // Keeps the error for the log, then rethrows so that commit is skipped and the
                    // add and the zeroing fail together.
                    zeroFailure = QStringLiteral("Error %1: %2").arg(e.code()).arg(e.detail());
                    throw;
                }
                tx.commit();
            },
            [&] { return !columnAdded && oldDdlInEffect(conn, sql); }, s(c.failure), s(c.success));
        if (ok)
            ++added;
    }
    // Each failure overwrites zeroFailure, so only the last zeroing error is logged.
    if (!zeroFailure.isEmpty())
        logQuietly(QStringLiteral("Could not set exchanges/points to 0"), zeroFailure);
    else if (added > 0)
        logQuietly(QStringLiteral("Added inital values to exchanges/points."));
}

// rptMenu of a later release has neither nutrition column: nothing to widen.
bool menuNutritionColumnInPlace(const QString& sql, const QString& column)
{
    Connection& conn = VederID().deVidur();
    // True when the widened type is already in effect or rptMenu has no such column at all.
    return oldDdlInEffect(conn, sql) || !hasColumn(conn, QStringLiteral("rptMenu"), column);
}

} // namespace

bool performUpdate20(StartupWindow& window)
{
    UpgradeFrame f(window);
    // The caption and the bar's total for this phase; each advance below moves the bar one step.
    f.open(QStringLiteral("performing v2.0 updates..."), 18);

    f.step(QStringLiteral("Adding Cost field to Recipes"));
    f.run(QStringLiteral("ALTER TABLE Recipes ADD COLUMN Cost Double Not NULL"),
          QStringLiteral("Could not add cost field to recipes in database;"),
          QStringLiteral("Added cost field to recipe database."));
    f.setProgress(1);
    // Only null costs are set to 0, so costs written by an earlier run stay as they are.
    f.run(QStringLiteral("UPDATE Recipes set Cost=0 where cost is null"));
    f.advance();

    f.step(QStringLiteral("Adding Preferences"));
    // The version 2.0 rows: every preference up to the chef block's size.
    for (const PreferenceRow& p : standardPreferences().first(14)) {
        // A preference that cannot be inserted is logged, and the upgrade goes on.
        if (!f.insertPreference(s(p.name), s(p.value)))
            logQuietly(QStringLiteral("ZLInfo update"), QStringLiteral("preferences: %1 not created.").arg(s(p.name)));
    }
    f.advance();

    f.step(QStringLiteral("Adding Cost field to Menus"));
    f.run(QStringLiteral("ALTER TABLE RecipesToMenus ADD COLUMN Cost Double Not NULL"),
          QStringLiteral("Could not add cost field to menu recipes in database;"),
          QStringLiteral("Added cost field to menu-recipes."));
    f.advance();
    // Same null-only zeroing as for Recipes, on the menu-recipe rows.
    f.run(QStringLiteral("UPDATE RecipestoMenus set Cost=0 where Cost is null"));
    f.advance();

    f.step(QStringLiteral("Adding Menu Cost Report"));
    // The reports added in the steps below are numbered 17 to 27 in order; the second argument is
    // passed as given.
    f.insertReport(17, 2, QStringLiteral("Menu Cost"),
                   QStringLiteral("List of recipes on a menu including servings, cost, and the menu's total cost."),
                   QStringLiteral("Could not insert Menu Cost Report into database;"),
                   QStringLiteral("Added Menu Cost Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding Recipe Scaling Report"));
    f.insertReport(18, 4, QStringLiteral("Scaled Recipe"),
                   QStringLiteral("Complete recipe print out with servings and ingredients scaled according to "
                                  "user input."),
                   QStringLiteral("Could not insert Scaled Recipe Report into database;"),
                   QStringLiteral("Added Scaled Recipe Report into database."));
    f.run(QStringLiteral("CREATE TABLE rptRecipeScaleIngredients"
                         "(RecipeID Long,"
                         "TextAmount varchar(20),"
                         "UnitName varchar(20),"
                         "IngrName varchar(100),"
                         "Prep varchar(255)"
                         ")"),
          QStringLiteral("Could not create scaled ingredient table in database;"),
          QStringLiteral("Added new table Scaled Recipe Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding Customer Detail Report"));
    f.insertReport(19, 5, QStringLiteral("Customer Detail"),
                   QStringLiteral("Detailed information for a single customer record, including favorite recipes."),
                   QStringLiteral("Could not insert Customer Detail into database;"),
                   QStringLiteral("Added Customer Detail Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding Menu Billing Data"));
    f.run(QStringLiteral("ALTER TABLE Menus ADD COLUMN Total double"), QStringLiteral("Could not add total field to menus;"),
          QStringLiteral("Added total field to Menus."));
    f.run(QStringLiteral("ALTER TABLE Menus ADD COLUMN Tax double"), QStringLiteral("Could not add tax field to menus;"),
          QStringLiteral("Added tax field to Menus."));
    f.run(QStringLiteral("ALTER TABLE Menus ADD COLUMN SubTotal double"),
          QStringLiteral("Could not add SubTotal field to menus;"), QStringLiteral("Added SubTotal field to Menus."));
    f.run(QStringLiteral("ALTER TABLE Menus ADD COLUMN BillingNotes Text"),
          QStringLiteral("Could not add Billing Text field to Menus;"),
          QStringLiteral("Added Billing Text field to Menus."));
    // Billing fields are zeroed only where SubTotal is null, so menus that already have billing
    // values keep them.
    f.run(QStringLiteral("UPDATE Menus SET Tax=0,Total=0,SubTotal=0,BillingNotes='' where subtotal is null"),
          QStringLiteral("Could not Zero out Menu Billing;"), QStringLiteral("Initialized Billing Data."));
    f.advance();

    f.step(QStringLiteral("Creating Menu Billing Structure"));
    // The new table gets its MenuID index right after it is created, in the same step.
    f.run(QStringLiteral("CREATE TABLE MenuBilling (ID Counter, MenuID Long NOT NULL, ItemName varchar(128), "
                         "ItemCharge double NOT NULL, Primary Key (ID))"),
          QStringLiteral("Could not create Menu Billing Table;"), QStringLiteral("MenuBilling table created."));
    f.run(QStringLiteral("CREATE INDEX MenuBillingMenuID on MenuBilling(MenuID)"),
          QStringLiteral("Could not Index Menu Billing Table;"), QStringLiteral("Menu Billing index created."));
    f.advance();

    f.step(QStringLiteral("Adding Menu Billing Report"));
    f.insertReport(20, 2, QStringLiteral("Menu Billing"),
                   QStringLiteral("Menu Billing including itemized billing, tax, totals, and customer contact "
                                  "information."),
                   QStringLiteral("Could not insert Menu Billing Report into database;"),
                   QStringLiteral("Added Menu Billing Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding New Recipe Labels Report"));
    f.insertReport(21, 2, QStringLiteral("Recipe Labels (company name)"),
                   QStringLiteral("Storage Labels with client instructions and chef's company natheform. (use "
                                  "Avery 5163 or equivalent)"),
                   QStringLiteral("Could not insert Menu Labels (company name) Report into database;"),
                   QStringLiteral("Added Menu Labels (company name) Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding Customer Menu History Report"));
    f.insertReport(22, 5, QStringLiteral("Menu History"),
                   QStringLiteral("Menu dates, total costs, and total charges in a specified date range for a "
                                  "customer."),
                   QStringLiteral("Could not insert Customer Menu History Report into database;"),
                   QStringLiteral("Added Customer Menu History Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding Customer Recipe History Report"));
    f.insertReport(23, 5, QStringLiteral("Recipe History"),
                   QStringLiteral("List of all recipes that have been prepared on menus for the customer, including "
                                  "how many times it has been served to them, and the last date it was served to "
                                  "them."),
                   QStringLiteral("Could not insert Customer Recipe History Report into database;"),
                   QStringLiteral("Added Customer Recipe History Report into database."));
    f.advance();

    f.step(QStringLiteral("Adding Individual Recipe Label Reports"));
    f.insertReport(24, 4, QStringLiteral("Recipe Labels"),
                   QStringLiteral("Storage labels for a single recipe, given the number of labels. (use Avery 5163 or "
                                  "equivalent)"),
                   QStringLiteral("Could not insert Individual Recipe Label Report into database;"),
                   QStringLiteral("Added Individual Recipe Label Report into database."));
    f.insertReport(25, 4, QStringLiteral("Recipe Labels (large fonts)"),
                   QStringLiteral("Large font storage labels for a single recipe, given the number of labels. (use "
                                  "Avery 5163 or equivalent)"),
                   QStringLiteral("Could not insert Individual Recipe Label (large fonts) Report into database;"),
                   QStringLiteral("Added Individual Recipe Label (large fonts) Report into database."));
    f.insertReport(26, 4, QStringLiteral("Recipe Labels (company name)"),
                   QStringLiteral("Storage labels with client instructions and chef's company name for a single "
                                  "recipe, given the number of labels. (use Avery 5163 or equivalent)"),
                   QStringLiteral("Could not insert Individual Recipe Label (company name) Report into database;"),
                   QStringLiteral("Added Individual Recipe Label (company name) Report into database."));
    // This report is inserted without failure or success messages.
    f.insertReport(27, 4, QStringLiteral("Costing Worksheet"),
                   QStringLiteral("Worksheet that helps when determining the cost of a recipe based on it's "
                                  "ingredients."));
    f.advance();

    f.step(QStringLiteral("Updating Nutritional Report Creation"));
    // Both rptMenu nutrition columns go through ensure; only EntreeNutr has a success message, and
    // SideNutr's is empty.
    for (const char* column : {"EntreeNutr", "SideNutr"}) {
        const QString sql = QStringLiteral("ALTER TABLE rptMenu ALTER COLUMN %1 Text;").arg(QLatin1String(column));
        // The two columns are told apart by their first letter, 'E' meaning EntreeNutr.
        const bool entree = column[0] == 'E';
        f.ensure(
            sql, [&] { runOldDdl(VederID().deVidur(), sql); },
            [&] { return menuNutritionColumnInPlace(sql, QLatin1String(column)); },
            entree ? QStringLiteral("Could not alter table rptMenu column EntreeNtr.;")
                   : QStringLiteral("Could not alter table rptMenu column SideNtr.;"),
            entree ? QStringLiteral("Altered column EntreeNutr in rptMenu Table.") : QString());
    }
    f.advance();

    f.step(QStringLiteral("Adding Exchanges/Points to Recipes"));
    addExchangeColumns(f);
    // Each description is bound as a parameter, not spliced into the SQL text.
    f.runWith(QStringLiteral("UPDATE Reports Set ReportDesc = ? where ReportNumber=4"),
              {QStringLiteral("Nutritional information for each item in the menu. To include exchanges or diet "
                              "points, set the report options in the preferences screen.")},
              QStringLiteral("Could not update description for Nutritional Report"),
              QStringLiteral("Updated description for nutrition report."));
    f.runWith(QStringLiteral("UPDATE Reports Set ReportDesc = ? where ReportNumber=1"),
              {QStringLiteral("Shopping list items grouped and sorted by store location.")},
              QStringLiteral("Could not update description for Shopping List Report"),
              QStringLiteral("Updated description for Shopping List report."));
    f.runWith(QStringLiteral("UPDATE Reports Set ReportDesc = ? where ReportNumber=9"),
              {QStringLiteral("Mailing labels for all customers. (use Avery 5160 or equivalent)")},
              QStringLiteral("Could not update description for Customer Labels Report"),
              QStringLiteral("Updated description for Customer Labels report."));
    f.advance();

    f.step(QStringLiteral("Adding Stored Procedures"));
    // Each view is built through createStoredQuery. It counts as present when an object of that
    // name has a RecipeID column, which both queries select.
    for (const auto& [name, sql] : {std::pair{"CustomerMenus", kCustomerMenusSql},
                                    std::pair{"CustomerRecipeSearch", kCustomerRecipeSearchSql}}) {
        Connection& conn = VederID().deVidur();
        f.ensure(
            QStringLiteral("Stored query ") + s(name), [&] { createStoredQuery(conn, s(name), s(sql)); },
            [&] { return hasColumn(conn, s(name), QStringLiteral("RecipeID")); });
    }
    f.advance();

    f.step(QStringLiteral("Deleting unused label information"));
    // Any open MenuLabelsTable record set is closed before its table is emptied; an exception
    // while fetching or closing it is ignored.
    try {
        RecordSet& labels = VederID().rs(QStringLiteral("MenuLabelsTable"));
        if (labels.isOpen())
            labels.close();
    } catch (...) {
    }
    // Every MenuLabels row is removed.
    f.run(QStringLiteral("DELETE FROM MenuLabels"));
    f.advance();   // past the maximum: the bar stays full

    logQuietly(QStringLiteral(" "), QStringLiteral("====================="), QStringLiteral("v2.0 Updates Complete"),
               QStringLiteral(" "));
    // The upgrade's result is whatever the frame reports once the last step has run.
    return f.finished();
}
