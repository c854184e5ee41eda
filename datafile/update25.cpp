/*
 * Runs the version 2.5 upgrade as one ordered run of UpgradeFrame steps on the shared data
 * connection. Schema changes go through run, which also counts a change already in the file as
 * done. Row edits go through runWith, insertReport, insertPreference or attempt around the local
 * helpers. A failed step is logged and passed over, so the later steps still run, and
 * performUpdate25 returns the frame's verdict on whether any step was left not done. Order matters
 * twice: medium-piece weights are cleared before user recipes are recomputed, and the limit
 * conversion is guarded by a step mark.
 */
#include "datafile/update25.h"

#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "data/nutrition.h"
#include "datafile/shoppinglistconversion.h"
#include "datafile/startupwindow.h"
#include "datafile/upgradeframe.h"

#include <QStringList>

namespace {

// Pairs a NutritionalParametersID with the name written to it; writeNutrientNames deletes every
// row whose id is not in the table below.
struct NutrientName {
    int id;
    const char* name;
};
// Matched character for character by the menu planner's limit check.
const NutrientName kNutrientNames[] = {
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

// Standard ingredients whose medium piece has no weight of its own.
const int kNoMediumPiece[] = {
    2,    173,  310,  311,  312,  313,  314,  315,  316,  317,  318,  564,  624,  735,  740,
    779,  784,  816,  875,  1076, 1088, 1156, 1161, 1214, 1279, 1280, 1418, 1538, 1539, 1571,
    1653, 1689, 1714, 1787, 1844, 1897, 2013, 2034, 2070, 2106, 2113, 2116, 2205, 2373, 2519,
    2520, 2521, 2522, 2601, 2634, 2635, 2644, 2664, 2665, 2666, 2668, 2669, 2684, 2687, 2700,
    2706, 2897, 2960, 2989, 2998, 3016, 3027, 3039, 3278, 3290, 3340, 3341, 3342,
};

// A report number with the description text that replaces its ReportDesc.
struct Description {
    int report;
    const char* text;
};
// Rows are matched by ReportNumber. A number with no row changes nothing, and its step counts as
// not done only if the statement throws.
const Description kDescriptions[] = {
    {27, "Worksheet that helps determine the cost of a recipe based on its ingredients."},
    {15, "Export Friendly recipe report.  This can be easily exported as HTML or text and then opened in a word "
         "processor for easy manipulation."},
    {7, "Storage Labels. (use Avery 5163 or equivalent label paper)"},
    {8, "Contact list for selected customers including phone numbers and address."},
    {9, "Mailing labels for selected customers. (use Avery 5160 or equivalent)"},
};

// Turns the UTF-8 literals of the tables above into QString values for binding.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// Renames each listed parameter, then deletes all other rows, inside one transaction whose commit
// follows the delete.
void writeNutrientNames(Connection& conn)
{
    Transaction tx(conn);
    QStringList kept;
    for (const NutrientName& n : kNutrientNames) {
        conn.execute(QStringLiteral("UPDATE NutritionalParameters SET Name=? WHERE NutritionalParametersID=?"),
                     {s(n.name), n.id});
        // Builds the NOT IN list; with the table above it reads 1,2,3,4,5,6,7,8,9,14.
        kept << QString::number(n.id);
    }
    // Runs after every rename. A listed id that has no row is kept in the list, and no row is
    // inserted for it.
    conn.execute(QStringLiteral("DELETE FROM NutritionalParameters WHERE NutritionalParametersID NOT IN (%1)")
                     .arg(kept.join(QLatin1Char(','))));
    tx.commit();
}

// Sets Whole1GMet to 0 for every listed ingredient in a single statement, for example IN
// (2,173,310,...). Running it again gives the same result.
void clearMediumPieces(Connection& conn)
{
    QStringList ids;
    for (int id : kNoMediumPiece)
        ids << QString::number(id);
    conn.execute(QStringLiteral("UPDATE Ingredients SET Whole1GMet=0 WHERE IngredientID IN (%1)")
                     .arg(ids.join(QLatin1Char(','))));
}

// From 2.5 on "<" flags a value below the limit and ">" one above it; "="
// is gone. A "." left by an interrupted conversion of the old program counts
// as a former ">". The values cannot tell whether they were converted, so
// the conversion leaves its mark in the same transaction.
const QString kLimitsConverted = QStringLiteral("2.5 nutrient limits");

// Swaps '<' and '>', turns '=' into '>' and '.' into '<', all in one CASE statement. For example,
// a stored '=' becomes '>' and a stored '>' becomes '<'.
void convertNutrientLimits(Connection& conn)
{
    // A marked file is already converted. Running the CASE a second time would swap '<' and '>'
    // back to their old meaning.
    if (stepMarked(conn, kLimitsConverted))
        return;
    Transaction tx(conn);
    conn.execute(QStringLiteral("UPDATE NutritionalParametersToCustomers SET Comparison = CASE Comparison "
                                "WHEN '>' THEN '<' WHEN '<' THEN '>' WHEN '=' THEN '>' WHEN '.' THEN '<' "
                                "ELSE Comparison END"));
    // The mark is written inside the same transaction, so it is committed together with the
    // converted values.
    markStep(conn, kLimitsConverted);
    tx.commit();
}

// Reads the ids and titles of recipes above kLastStandardId first, then recomputes each one in its
// own attempt. A failing recipe is logged and leaves the step not done without stopping the
// others.
void updateUserRecipeNutrition(UpgradeFrame& f)
{
    struct Recipe {
        QVariant id, title;
    };
    QVector<Recipe> recipes;
    // The record set is closed before any recipe is updated. If the read throws, the rows appended
    // before the throw stay in recipes and are still updated below.
    f.attempt(QStringLiteral("User recipes"), [&] {
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(), QStringLiteral("Select RecipeID, Title, Servings from Recipes WHERE RecipeID>%1").arg(kLastStandardId));
        for (; !rs.eof(); rs.moveNext())
            recipes << Recipe{rs.value(QStringLiteral("RecipeID")), rs.value(QStringLiteral("Title"))};
        rs.close();
    });
    for (const Recipe& r : recipes) {
        // note changes only the step label, so a failure here is logged under the current phase
        // caption.
        f.note(QStringLiteral("Updating Nutrition for ") + r.title.toString());
        f.attempt(QStringLiteral("Nutrition of ") + r.title.toString(), [&] {
            // What could not be read is left as stored; the log names it.
            updateRecipeNutrition(r.id.toInt()).writeToLog();
        });
    }
}

} // namespace

bool performUpdate25(StartupWindow& window)
{
    UpgradeFrame f(window);
    Connection& conn = VederID().deVidur();
    // The bar maximum is 18. The first progress call is setProgress(1), and each advance after it
    // adds one.
    f.open(QStringLiteral("performing v2.5 updates..."), 18);

    f.step(QStringLiteral("Adding Unique ID to Cusotmer Favorites"));
    f.run(QStringLiteral("ALTER TABLE FavoriteRecipes ADD COLUMN id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY"),
          QStringLiteral("Could not add id field to favoriterecipes in database;"),
          QStringLiteral("Added id field to favoriterecipes database."));
    f.setProgress(1);

    // Once Id is the key, dropping "the" primary key again would drop the new
    // one: a repeated run leaves it, and the adding of Id fails as it should.
    bool idPresent = false;
    // If the check throws, idPresent stays false, the drop is tried, and the check itself counts
    // as not done.
    f.attempt(QStringLiteral("ExcludeIngredients"),
              [&] { idPresent = hasColumn(conn, QStringLiteral("ExcludeIngredients"), QStringLiteral("Id")); });
    if (!idPresent)
        f.run(QStringLiteral("ALTER TABLE ExcludeIngredients DROP CONSTRAINT PrimaryKey"),
              QStringLiteral("Could not drop primary key on ExcludeIngredients database;"),
              QStringLiteral("Dropped primary key on ExcludeIngredients database."));
    f.run(QStringLiteral("ALTER TABLE ExcludeIngredients ADD COLUMN Id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY"),
          QStringLiteral("Could not add id field to ExcludeIngredients in database;"),
          QStringLiteral("Added id field to ExcludeIngredients database."));
    f.advance();

    // There is no inPlace check here, so a failure counts as not done even when the names were
    // written by an earlier run.
    f.attempt(QStringLiteral("Standard nutrient names"), [&] { writeNutrientNames(conn); });
    f.advance();

    f.run(QStringLiteral("ALTER TABLE NutritionalParametersToCustomers ADD COLUMN Id COUNTER CONSTRAINT PrimaryKey "
                         "PRIMARY KEY"),
          QStringLiteral("Could not add id field to NutritionalParametersToCustomers in database;"),
          QStringLiteral("Added id field to NutritionalParametersToCustomers database."));
    f.advance();

    f.step(QStringLiteral("Adding Recipe Brief Report"));
    // Report 28 goes into section 4. If the insert fails, the step is still done when a row
    // numbered 28 already exists.
    f.insertReport(28, 4, QStringLiteral("Recipe Brief"),
                   QStringLiteral("Recipe with Title, servings, ingredients, directions, and reheating instructions only"),
                   QStringLiteral("Could not insert Recipe Brief Report into database;"),
                   QStringLiteral("Added Recipe Brief Report into database."));
    f.advance();

    f.step(QStringLiteral("Updating Scaling Reports"));
    f.run(QStringLiteral("ALTER TABLE rptRecipeScaleIngredients ADD COLUMN Amount double"),
          QStringLiteral("Could not update scaling reports;"),
          QStringLiteral("Added column amount to Scaled Report in database."));
    f.advance();

    f.step(QStringLiteral("Consolidating Label Reports"));
    f.run(QStringLiteral("DELETE FROM Reports where reportnumber=25 or reportnumber=26 or reportnumber=21 or "
                         "reportnumber=13"),
          QStringLiteral("Could not consolidate Label Reports;"), QStringLiteral("Label Reports consolidated."));
    f.advance();

    f.step(QStringLiteral("Updating Report Descriptions"));
    // Each description is its own runWith, with the same failure and success texts for all five.
    for (const Description& d : kDescriptions)
        f.runWith(QStringLiteral("UPDATE reports SET ReportDesc=? WHERE ReportNumber=?"), {s(d.text), d.report},
                  QStringLiteral("Could not update report descriptions;"),
                  QStringLiteral("Report Descriptions updates."));
    f.advance();

    f.step(QStringLiteral("Redefining Menu Report Generataion table"));
    // The drop and the create are separate statements. On a repeated run the drop removes the new
    // table and the create makes it again, empty.
    f.run(QStringLiteral("DROP TABLE rptMenu"), QStringLiteral("Could not drop rptMenu Table;"),
          QStringLiteral("Dropped rptMenu Table"));
    f.run(QStringLiteral("CREATE TABLE rptMenu (id COUNTER PRIMARY KEY, MenuID int not null, EntreeID int not null, "
                         "SideID int not null)"),
          QStringLiteral("rptMenu Table Could Not Be Re-created; "), QStringLiteral("rptMenu Table Re-created"));
    f.advance();

    f.step(QStringLiteral("Redefining Menu Report Generataion table"));
    f.run(QStringLiteral("DROP TABLE rptProdH"), QStringLiteral("Could not drop rptProdH Table;"),
          QStringLiteral("Dropped rptProdH Table"));
    // This drop has no log texts, so a failure is logged only by notDone. run counts it as done
    // when the table is already gone.
    f.run(QStringLiteral("DROP TABLE rptProdD"));
    f.run(QStringLiteral("CREATE TABLE rptMenuProduction"
                         "(id COUNTER PRIMARY KEY,"
                         "MenuID Long,"
                         "RecipeID Long,"
                         "TextAmount varchar(20),"
                         "Amount double,"
                         "NewServings double,"
                         "UnitName varchar(20),"
                         "IngrName varchar(100),"
                         "ParentRecipe varchar(255),"
                         "Prep varchar(255)"
                         ")"),
          QStringLiteral("Could not create menu scaled ingredient table in database;"),
          QStringLiteral("Added new table menu Scaled Recipe Report into database."));
    f.advance();

    f.step(QStringLiteral("Redefining Shopping Lists (This Can Take a while)"));
    convertShoppingLists(f);
    f.advance();

    f.step(QStringLiteral("Adding New Shopping List Report"));
    // Deletes every catalogue row of section 1 before report 29 is added to section 2.
    f.run(QStringLiteral("DELETE FROM Reports where reportsection=1"));
    f.insertReport(29, 2, QStringLiteral("Shopping List"),
                   QStringLiteral("Menu shopping list items grouped and sorted by store location."),
                   QStringLiteral("Could not New Shopping List report; "), QStringLiteral("New Shopping List Report Added"));
    f.advance();

    f.step(QStringLiteral("Adding Shopping List Print Recipe Option"));
    // If the insert throws, the step is still done when a ZLInfo row with this name exists.
    f.insertPreference(QStringLiteral("ShoppingShowRecipe"), QStringLiteral("TRUE"));
    f.advance();

    f.step(QStringLiteral("Modifying Label Report Dates"));
    f.run(QStringLiteral("ALTER TABLE MenuLabels ADD COLUMN servicedate2 date"),
          QStringLiteral("Could not add second servicedate field to menu labels;"),
          QStringLiteral("Added second servicedate field to menu labels."));
    f.advance();

    f.step(QStringLiteral("Adding Opening Option"));
    f.insertPreference(QStringLiteral("ShowLowRecipes"), QStringLiteral("TRUE"));
    f.advance();

    f.step(QStringLiteral("Updating Standard Ingredient Nutrition"));
    f.attempt(QStringLiteral("Medium-piece weights"), [&] { clearMediumPieces(conn); });
    f.advance();

    // After the medium pieces, so the recomputed values use the new weights.
    f.status(QStringLiteral("Updating User Entered Recipe Nutrition"));
    updateUserRecipeNutrition(f);

    // No advance follows the recipe recomputation; the bar moves only after the limit conversion.
    f.status(QStringLiteral("Converting Customer Nutritional Parameters"));
    f.attempt(QStringLiteral("Customer nutrient limits"), [&] { convertNutrientLimits(conn); });
    f.advance();

    f.status(QStringLiteral("Updating..."));
    // True only when no step was counted not done. walkUpgradeChain then stamps the file 2.5 build
    // 48.
    return f.finished();
}
