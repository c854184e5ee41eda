/*
 * Repairs an older data file at start-up: it resets invalid recipe ids and servings, deletes blank
 * keywords, moves ingredients out of Grouping 10, adds missing States and Reports rows, deletes
 * sub-recipe lines that point at no recipe, rebuilds units lacking UnitType, and widens the recipe
 * nutrient columns with a nutrition recompute. Every step goes through one UpgradeFrame: attempt
 * runs a labelled piece of work, run executes a statement and returns whether it succeeded, and
 * lastErrorLine supplies the failure text for the log. doRepairDataFile calls advance once per
 * step, seventeen times in all, and returns what finished reports.
 */
#include "datafile/repairdatafile.h"

#include "data/catalogueids.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "datafile/ddltranslation.h"
#include "datafile/recipenutrientcolumns.h"
#include "data/nutrition.h"
#include "datafile/startupwindow.h"
#include "datafile/unitsrebuild.h"
#include "datafile/upgradeframe.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QProgressBar>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// A count or look-up; one that fails leaves the step not done and finds nothing.
int countOf(UpgradeFrame& f, const QString& sql, const QVariantList& params = {})
{
    int n = 0;
    // n stays 0 when the query does not complete, which every caller reads as nothing found.
    f.attempt(sql, [&] { n = VederID().deVidur().scalar(sql, params).toInt(); });
    return n;
}

bool reportPresent(UpgradeFrame& f, int number)
{
    bool present = true;   // unknown: nothing is added
    f.attempt(QStringLiteral("Report %1").arg(number), [&] {
        present = VederID().deVidur().scalar(QStringLiteral("SELECT count(*) FROM Reports WHERE ReportNumber=?"),
                                             {number}).toInt() > 0;
    });
    return present;
}

// One repair: count the rows matching condition and, when there are any, run change with the same
// condition appended; success1 and success2 become the two log arguments.
struct CountedStep {
    const char* table;
    const char* condition;
    const char* change;       // the statement, without the condition
    const char* failure;
    const char* countLine;
    const char* success1;
    const char* success2;     // may hold %1 for the count
};

// Run in this order. Each condition starts with a space so it can be appended to both statements,
// e.g. "UPDATE Recipes SET Servings=2" plus the condition updates exactly the rows that were
// counted.
const CountedStep kCountedSteps[] = {
    {"Recipes", " WHERE (Recipes.Servings < 1)  OR (Recipes.Servings IS NULL)", "UPDATE Recipes SET Servings=2",
     "Update of Recipes.Servings was unsuccessful;", "Count of invalid Servings records = ",
     "Some recipes had an invalid Servings value; ", "A total of %1 entries reset to 2."},
    {"Recipes", " WHERE (Recipes.StorageID < 1)  OR (Recipes.StorageID IS NULL)", "UPDATE Recipes SET StorageID=1",
     "Update of Recipes.StorageID was unsuccessful;", "Count of invalid StorageID records = ",
     "Some recipes had an invalid StorageID value; ", "A total of %1 entries reset to 1."},
    {"Recipes", " WHERE (Recipes.CategoryID < 1)  OR (Recipes.CategoryID IS NULL)", "UPDATE Recipes SET CategoryID=1",
     "Update of Recipes.CategoryID was unsuccessful;", "Count of invalid CategoryID records = ",
     "Some recipes had an invalid CategoryID value; ", "A total of %1 entries reset to 1."},
    {"Keywords", " WHERE (Keywords.Keyword = '')  OR (Keywords.Keyword IS NULL)", "DELETE FROM Keywords",
     "Delete of blank Keywords was unsuccessful;", "Count of invalid Keyword records = ",
     "A total of %1 blank keyword entries were deleted.", nullptr},
    {"Ingredients", " WHERE (Ingredients.Grouping = 10) ", "UPDATE Ingredients SET Grouping=42",
     "Correction of bad Ingredients grouping values was unsuccessful;", "Count of invalid Ingredients records = ",
     "A total of %1 Ingredients entries were moved from Grouping 10 to Grouping 42.", nullptr},
};

void runCountedStep(UpgradeFrame& f, const CountedStep& step)
{
    const QString condition = QString::fromUtf8(step.condition);
    const int n = countOf(f, QStringLiteral("SELECT Count(*) as RecCount FROM %1").arg(QLatin1String(step.table)) + condition);
    // Zero rows, or a count that failed, leaves the table untouched and logs nothing.
    if (n <= 0)
        return;
    if (f.run(QString::fromUtf8(step.change) + condition)) {
        const auto withCount = [n](const char* text) {
            const QString t = QString::fromUtf8(text);
            // Only texts holding %1 get the count, e.g. 3 bad Servings rows give "A total of 3
            // entries reset to 2."; the others are logged as written.
            return t.contains(QLatin1String("%1")) ? t.arg(n) : t;
        };
        const QString first = withCount(step.success1);
        // A null success2 becomes an empty second log argument.
        const QString second = step.success2 ? withCount(step.success2) : QString();
        logQuietly(first, second);
    } else {
        // Logs, e.g., "Count of invalid Servings records = 3;" with the statement's error line.
        logQuietly(QString::fromUtf8(step.failure), QString::fromUtf8(step.countLine) + QString::number(n) + ';',
                   f.lastErrorLine());
    }
}

void addStates(UpgradeFrame& f, const QStringList& names)
{
    f.attempt(
        QStringLiteral("States ") + names.join(QStringLiteral(", ")),
        [&] {
            Connection& conn = VederID().deVidur();
            // All names go in under one transaction, and commit is reached only after every insert
            // has run.
            Transaction tx(conn);
            for (const QString& name : names)
                conn.execute(QStringLiteral("INSERT INTO States (StateName) VALUES (?)"), {name});
            tx.commit();
        },
        QStringLiteral("Could not insert new values into States table; "), QStringLiteral("States table updated."));
}

// Report rows 12 to 16 when they are missing; returns whether the row was missing.
bool addReportWhenMissing(UpgradeFrame& f, int number, int section, const char* name, const char* description,
                          const QString& failure = {}, const QString& success = {})
{
    // reportPresent answers true when its look-up fails, so an unreadable Reports table gets no
    // new row.
    if (reportPresent(f, number))
        return false;
    f.insertReport(number, section, QString::fromUtf8(name), QString::fromUtf8(description), failure, success);
    return true;
}

// Collects the titles of recipes with a 'RECIPE' unit line whose IngrRecipeID is 0, deletes those
// lines, then tells the user which recipes to check.
void removeInvalidSubRecipeLines(UpgradeFrame& f)
{
    QStringList titles;
    f.attempt(QStringLiteral("Invalid 'RECIPE' ingredient lines"), [&] {
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(), QStringLiteral("SELECT Recipes.Title FROM Recipes INNER JOIN RecipeIngredients "
                                                      "ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                                                      "WHERE RecipeIngredients.UnitID=%1 AND RecipeIngredients.IngrRecipeID=0")
                                           .arg(kRecipeUnitId));
        // The titles are read before the delete, because afterwards the join finds nothing to
        // name.
        for (; !rs.eof(); rs.moveNext())
            titles << rs.value(QStringLiteral("Title")).toString();
        rs.close();
    });
    if (titles.isEmpty())
        return;

    // The join yields one row per bad line, so n counts lines: a recipe with two bad lines is
    // listed twice and adds 2.
    const int n = int(titles.size());
    QString message = QStringLiteral("The following Recipe(s) had an invalid 'RECIPE' ingredient:") + kCrLf + kCrLf;
    for (const QString& title : titles)
        message += QStringLiteral("    ") + title + kCrLf;
    message += kCrLf + QStringLiteral("The invalid 'RECIPE' ingredients have been deleted.") + kCrLf + kCrLf
        + QStringLiteral("Be sure to check and update these recipes.");

    // Same condition as the select, so exactly the listed lines are deleted.
    const bool deleted = f.run(QStringLiteral("DELETE from RecipeIngredients WHERE RecipeIngredients.UnitID=%1 "
                                              "AND RecipeIngredients.IngrRecipeID=0")
                                   .arg(kRecipeUnitId));
    if (!deleted) {
        logQuietly(QStringLiteral("Deletion of invalid 'Recipe as Ingredients' was unsuccessful;"),
                   QStringLiteral("Count of invalid records = %1;").arg(n), f.lastErrorLine());
        return;   // the box says the lines are gone: it is shown only when they are
    }
    logQuietly(QStringLiteral("A total of %1 invalid 'Recipe as Ingredients' entries were deleted.").arg(n));
    // The answer is kept in glMsgAnswer; with vbOKOnly there is only OK to press.
    glMsgAnswer = msgBox(message, vbOKOnly | vbCritical, QStringLiteral("Recipe Errors"));
}

// Any failure is thrown: the widening and the recompute are one piece of work.
void recomputeAllRecipes(UpgradeFrame& f)
{
    struct Recipe {
        QVariant id, title;
    };
    QVector<Recipe> recipes;
    // The whole list is read and the record set closed before any recipe is updated, so no update
    // runs while this select is still being stepped.
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                              QStringLiteral("Select RecipeID, Title, Servings from Recipes"));
    for (; !rs.eof(); rs.moveNext())
        recipes << Recipe{rs.value(QStringLiteral("RecipeID")), rs.value(QStringLiteral("Title"))};
    rs.close();
    for (const Recipe& r : recipes) {
        // One progress note per recipe, since the recompute can take a while.
        f.note(QStringLiteral("Updating Nutrition for ") + r.title.toString());
        // What could not be read is left as stored; the log names it.
        updateRecipeNutrition(r.id.toInt()).writeToLog();
    }
}

// Report 14 marks the nutrient columns widened and the nutrition recomputed:
// the columns, the values and, last, the row are written in one transaction.
void addMenuExportReportWithNutrition(UpgradeFrame& f, bool reportMissing)
{
    Connection& conn = VederID().deVidur();
    // If doAlterRecipeNutrColumns throws because a column stayed narrow, the lambda ends before
    // the recompute and before commit, so report 14 is not written either.
    f.attempt(QStringLiteral("Recipe nutrient columns and recipe nutrition"), [&] {
        Transaction tx(conn);
        doAlterRecipeNutrColumns();
        f.status(QStringLiteral("Updating Recipe Nutrition... (may take a while)"));
        recomputeAllRecipes(f);
        f.status(QStringLiteral("Updating..."));
        // False when the row exists but the columns were narrow: the widening and the recompute
        // run without adding a second row.
        if (reportMissing)
            f.insertReport(14, 2, QStringLiteral("Menu Export"),
                           QStringLiteral("Export Friendly Menu Listing Report: This can be easily exported as HTML "
                                          "or text and then opened in a word processor for easy manipulation."),
                           QStringLiteral("Could not insert Menu Export Report  into database;"),
                           QStringLiteral("Added Menu Export Report into database."));
        tx.commit();
    });
}

} // namespace

bool doRepairDataFile(StartupWindow& window)
{
    UpgradeFrame f(window);
    f.status(QStringLiteral("Previous Updates..."));
    // Seventeen matches the advance calls below: five counted steps plus twelve others.
    window.progressBar().setMaximum(17);
    window.progressBar().setVisible(true);
    window.refresh();

    for (const CountedStep& step : kCountedSteps) {
        runCountedStep(f, step);
        f.advance();
    }

    // Any one of the three names present skips all three; a failed count gives 0, so the inserts
    // are tried.
    if (countOf(f, QStringLiteral("SELECT count(*) FROM States WHERE (States.StateName = 'DC (District of Columbia)') "
                               "OR (States.StateName = 'PR (Puerto Rico)') OR (States.StateName = 'VI (Virgin Islands)')"))
        == 0)
        addStates(f, {QStringLiteral("DC (District of Columbia)"), QStringLiteral("PR (Puerto Rico)"),
                      QStringLiteral("VI (Virgin Islands)")});
    f.advance();

    // Only Alberta is looked for: if it is there, none of the twelve is added.
    if (countOf(f, QStringLiteral("SELECT count(*) FROM States WHERE (States.StateName = 'AB (Alberta)')")) == 0)
        addStates(f, {QStringLiteral("AB (Alberta)"), QStringLiteral("BC (British Colombia)"),
                      QStringLiteral("MB (Manitoba)"), QStringLiteral("NB (New Brunswick)"),
                      QStringLiteral("NF (Newfoundland)"), QStringLiteral("NT (Northwest Territories)"),
                      QStringLiteral("NS (Nova Scotia)"), QStringLiteral("ON (Ontario)"),
                      QStringLiteral("PE (Prince Edward Island)"), QStringLiteral("QE (Quebec)"),
                      QStringLiteral("SK (Sakatchewan)"), QStringLiteral("YT (Yukon Territory)")});
    f.advance();

    removeInvalidSubRecipeLines(f);
    f.advance();

    addReportWhenMissing(f, 12, 2, "Menu Listing (large fonts)", "The complete menu in larger fonts.",
                         QStringLiteral("Could not insert Menu Listing (large fonts) into database;"),
                         QStringLiteral("Added Menu Listing (large fonts) into database."));
    f.advance();
    addReportWhenMissing(f, 13, 2, "Recipe Labels (large fonts)",
                         "Storage Labels in a large font with no Client Instructions (use Avery 5163 or equivalent)",
                         QStringLiteral("Could not insert Recipe Labels (Large Font) into database;"),
                         QStringLiteral("Added Recipe Labels (Large Font) into database."));
    f.advance();

    // Defaults to true, so a failed look-up leaves Units alone instead of rebuilding it.
    bool unitTypePresent = true;
    f.attempt(QStringLiteral("Units"), [&] {
        unitTypePresent = tableColumns(VederID().deVidur(), QStringLiteral("Units")).contains(QStringLiteral("UnitType"));
    });
    if (!unitTypePresent)
        f.attempt(QStringLiteral("Standard units"), doUnitsRebuild);
    f.advance();

    // Stores MainMax as the text "False" under Settings.
    f.attempt(QStringLiteral("Setting MainMax"),
              [] { saveSetting(QStringLiteral("Settings"), QStringLiteral("MainMax"), QStringLiteral("False")); });
    f.advance();

    // The row marks the work done; columns still narrow (a file the old
    // program left half repaired) need it all the same.
    bool widened = false;
    // widened stays false when the check fails, so the nutrition work is tried in that case.
    f.attempt(QStringLiteral("Recipe nutrient columns"), [&] { widened = recipeNutrColumnsWidened(); });
    // A failed look-up counts as present, so reportMissing is then false.
    const bool reportMissing = !reportPresent(f, 14);
    f.advance();
    // Missing row: widen, recompute and add the row. Row present but columns narrow: widen and
    // recompute only. Both present and wide: nothing.
    if (reportMissing || !widened)
        addMenuExportReportWithNutrition(f, reportMissing);
    f.advance();   // whether or not the nutrition work ran

    addReportWhenMissing(f, 15, 4, "Recipe Export",
                         "Export Friendly recipe report with *all* recipe information.  This can be easily exported "
                         "as HTML or text and then opened in a word processor for easy manipulation.");
    f.advance();
    addReportWhenMissing(f, 16, 2, "Menu Listing (no notes)", "Complete menu listing without notes printed.");
    f.advance();

    // Two separate statements, each with its own failure line, sharing one advance.
    f.run(QStringLiteral("update ingredients set small=0 where small is null"),
          QStringLiteral("Could not set small to zero for ingredients;"));
    f.run(QStringLiteral("update ingredients set large=0 where large is null"),
          QStringLiteral("Could not set large to zero for ingredients;"));
    f.advance();
    // The result comes from the frame, which has seen every attempt and run above.
    return f.finished();
}
