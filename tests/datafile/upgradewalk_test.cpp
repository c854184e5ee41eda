// Older data files walked along the version chain to this release: the schema
// ends as a fresh file's, and each step writes its rows and log lines.

#include "testenv.h"
#include "olddatafiles.h"
#include "loglines.h"
#include "printers.h"
#include "smalldisk.h"

#include "data/globals.h"
#include "datafile/datafilecheck.h"
#include "datafile/ddltranslation.h"
#include "datafile/startupwindow.h"
#include "datafile/update20.h"
#include "datafile/update25.h"
#include "datafile/update26.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <QRegularExpression>

namespace {

// Stands in for the start-up window and keeps every caption instead of drawing it. `statuses` and
// `updates` each hold one kind of caption in order. `events` interleaves both kinds, so a test can
// check the whole sequence in one comparison. The bar is a real QProgressBar, so the range and
// value the steps set can be read back afterwards.
class RecordingWindow : public StartupWindow {
public:
    void setStatus(const QString& caption) override
    {
        statuses << caption;
        // The bar is read when the phase caption arrives, so it shows how the previous phase left
        // it. An untouched QProgressBar reports value -1 against its default maximum of 100, which
        // is why the early phases read "[-1/100]".
        events << QStringLiteral("%1 [%2/%3]").arg(caption).arg(bar.value()).arg(bar.maximum());
    }
    void setUpdateStatus(const QString& caption) override
    {
        updates << caption;
        // Update captions are indented by two spaces so the joined events show which phase each
        // falls under; an empty caption is recorded as two spaces alone.
        events << QStringLiteral("  ") + caption;
    }
    // Alignment and repaint change nothing a test looks at, so they are dropped.
    void setUpdateStatusAlignment(Qt::Alignment) override {}
    QProgressBar& progressBar() override { return bar; }
    void refresh() override {}

    QStringList statuses, updates, events;   // events: both captions, the bar beside each phase
    QProgressBar bar;
};

// Each test builds an old-shaped data file through conn(). It then runs checkDataFile, or a single
// perform step, with the recording window. Finally it compares the result with a fresh data file
// that is made on first need at fresh.mdb.
class UpgradeWalkTest : public ProgramFolderTest {
protected:
    // This is the data-file connection the program itself uses, so rows written through it are
    // exactly what checkDataFile finds.
    Connection& conn() { return VederID().deVidur(); }

    // describeFreshSchema creates the file at fresh.mdb, and freshRows depends on that file
    // existing.
    QString freshSchema() { return describeFreshSchema(path("fresh.mdb")); }

    // Rows of a table (or query) of the fresh data file, for comparison.
    QStringList freshRows(const QString& sql)
    {
        // If no earlier call in this test made the fresh file, freshSchema makes it first.
        if (!QFile::exists(path("fresh.mdb")))
            freshSchema();
        // A separate connection, closed again at once, so the fresh file is never held open next
        // to the data file under test.
        Connection fresh;
        fresh.open(path("fresh.mdb"));
        QStringList out = rowsOf(fresh, sql);
        fresh.close();
        return out;
    }
    QStringList rows(const QString& sql) { return rowsOf(conn(), sql); }
    // The query must name its single column r. group_concat folds every row into one scalar joined
    // by newlines, which is then split back into entries. No rows gives NULL and so an empty list,
    // rather than a list holding one empty string. group_concat skips NULL values, and a
    // concatenation that meets a NULL is NULL, which is why queries wrap nullable columns in
    // ifnull.
    static QStringList rowsOf(Connection& c, const QString& sql)
    {
        // group_concat keeps this to the connection's scalar look-up.
        const QVariant v = c.scalar(QStringLiteral("SELECT group_concat(r, '\n') FROM (%1)").arg(sql));
        // A value that itself holds a newline would come back as two entries.
        return v.isNull() ? QStringList() : v.toString().split('\n');
    }

    // The program folder's log, one entry per line as logLines reads it.
    QStringList log() { return logLines(path("ZLLog.txt")); }

    // Bare file names from the program folder. QDir's default sort is by name, so A1 comes before
    // A2. Callers pass each name through path() to open or remove it.
    QStringList backups() { return QDir(dir->path()).entryList({"ZLBACKUP-*"}, QDir::Files); }

    // The version row of ZLInfo. Tests compare it with versionStamp(), with the last finished
    // stamp, or with "not yet".
    QString stamp() { return scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString(); }

    // One window for the whole test, so captions pile up across repeated checkDataFile calls;
    // assertions therefore use indexOf, mid, or the last entries.
    RecordingWindow window;
};

// The catalogue, settings and nutrient names as a fresh file holds them.
const char* const kReportRows =
    "SELECT ReportNumber || '|' || ReportSection || '|' || ReportName || '|' || ReportDesc || '|' || ReportActiveYN "
    "AS r FROM Reports ORDER BY ReportNumber";
// Every name=value pair of ZLInfo, so after a full walk the settings, stamp included, must equal a
// fresh file's.
const char* const kSettingRows = "SELECT theName || '=' || theValue AS r FROM ZLInfo ORDER BY theName";
const char* const kNutrientNameRows =
    "SELECT NutritionalParametersID || ' ' || Name AS r FROM NutritionalParameters ORDER BY 1";

} // namespace

// The repair runs first, then every upgrade; each row below gives one repair something to change.
TEST_F(UpgradeWalkTest, UnstampedFileIsRepairedAndUpgradedToAFreshFilesSchema)
{
    makeUnstampedFile(conn());
    // Flour: 240 g per cup and 50 calories per 100 g. Small and Large are NULL, and Grouping is
    // 10.
    exec("INSERT INTO Ingredients (IngredientID, Name, UnitQuantity, Calories, Cup_1, Small, Whole1GMet, Large, Grouping) "
         "VALUES (100001, 'Flour', 100, 50, 240, NULL, 150, NULL, 10)");
    // Servings 0, StorageID 0 and CategoryID NULL are all values the repair resets.
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID) VALUES (100001, 'Bread', 0, 0, NULL)");
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID) VALUES (100002, 'Rolls', NULL, 2, 3)");
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID, OrderID) "
         "VALUES (100001, 100001, 0, 2, 42, 1)");
    // Two identical lines with IngredientID 0 and IngrRecipeID 0 point at nothing; each one is
    // listed separately, which is why "Rolls" appears twice in the box.
    for (int i = 0; i < 2; ++i)
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID, OrderID) "
             "VALUES (100002, 0, 0, 1, 57, 2)");
    // An empty keyword and a NULL keyword both count as blank, which gives the "2 blank keyword
    // entries" log line.
    exec("INSERT INTO Keywords VALUES (20000, ''), (20001, NULL)");
    exec("INSERT INTO MenuLabels (MenuID, RecipeName1) VALUES (1, 'old label')");

    // ASSERT rather than EXPECT, so no check below runs against a file that was only partly
    // walked.
    ASSERT_TRUE(checkDataFile(window));

    EXPECT_EQ(stamp(), versionStamp());
    EXPECT_EQ(describeSchema(conn()), freshSchema());
    EXPECT_EQ(rows(kReportRows), freshRows(kReportRows));
    EXPECT_EQ(rows(kSettingRows), freshRows(kSettingRows));
    EXPECT_EQ(rows(kNutrientNameRows), freshRows(kNutrientNameRows));
    EXPECT_EQ(rows("SELECT StateName AS r FROM States ORDER BY StateID"),
              freshRows("SELECT StateName AS r FROM States ORDER BY StateID"));

    // Repaired values.
    EXPECT_EQ(rows("SELECT RecipeID || ':' || Servings || ':' || StorageID || ':' || CategoryID AS r FROM Recipes"),
              (QStringList{"100001:2:1:1", "100002:2:2:3"}));
    // Blank keywords from 20000 upward are deleted by the repair.
    EXPECT_EQ(scalar("SELECT count(*) FROM Keywords WHERE keywordID >= 20000").toInt(), 0);
    // Grouping moved from 10 to 42, and the NULL sizes became 0.0. Had either stayed NULL, the
    // concatenation would be NULL and the row would vanish from the list.
    EXPECT_EQ(rows("SELECT Grouping || ':' || Small || ':' || Large AS r FROM Ingredients"), QStringList{"42:0.0:0.0"});
    // The UnitID 57 lines were exactly the invalid sub-recipe lines, so none remain.
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients WHERE UnitID=57").toInt(), 0);
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuLabels").toInt(), 0);
    // The repair also writes a user setting, not only data.
    EXPECT_EQ(ui->settings.value("Settings/MainMax"), "False");

    // The standard units are rewritten whole; 17 was not one of them.
    EXPECT_EQ(rows("SELECT UnitID || '|' || UnitName || '|' || UnitType || '|' || Cups AS r FROM Units "
                   "WHERE UnitID <> 17 ORDER BY UnitID"),
              freshRows("SELECT UnitID || '|' || UnitName || '|' || UnitType || '|' || Cups AS r FROM Units "
                        "ORDER BY UnitID"));
    // Unit 17 keeps its own name and a NULL UnitType. ifnull keeps the row visible, since a NULL
    // would drop it from group_concat.
    EXPECT_EQ(rows("SELECT UnitName || '|' || ifnull(UnitType, 'null') AS r FROM Units WHERE UnitID=17"),
              QStringList{"seventeen|null"});

    // Nutrition recomputed: 2 cups of 240 g at 50 per 100 g over 2 servings.
    EXPECT_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=100001").toDouble(), 120.0);

    // The invalid sub-recipe lines: listed once per line, one box.
    ASSERT_EQ(ui->messages.size(), 1);
    // One box lists every invalid line that was removed.
    EXPECT_EQ(ui->messages[0].title, "Recipe Errors");
    EXPECT_EQ(ui->messages[0].flags, 16);
    // Lines are joined with \r\n, and each recipe title is indented by four spaces.
    EXPECT_EQ(ui->messages[0].prompt,
              "The following Recipe(s) had an invalid 'RECIPE' ingredient:\r\n\r\n    Rolls\r\n    Rolls\r\n"
              "\r\nThe invalid 'RECIPE' ingredients have been deleted.\r\n\r\nBe sure to check and update these recipes.");

    // Each line only has to appear somewhere in the log, in any order. Servings 0 and NULL make
    // the two "reset to 2" entries. The last two lines show that the 2.0 and 2.5 upgrades both ran
    // after the repair.
    const QStringList lines = log();
    for (const char* expected : {"Some recipes had an invalid Servings value; ", "A total of 2 entries reset to 2.",
                                 "A total of 1 entries reset to 1.", "A total of 2 blank keyword entries were deleted.",
                                 "A total of 1 Ingredients entries were moved from Grouping 10 to Grouping 42.",
                                 "States table updated.", "A total of 2 invalid 'Recipe as Ingredients' entries were deleted.",
                                 "Added Menu Export Report into database.", "v2.0 Updates Complete",
                                 "Added sequence field to rptMenuProduction database."})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(expected))) << expected;
    // "Could not" is the form a failed step's log line takes. The matches are printed so a failure
    // names the step.
    EXPECT_TRUE(lines.filter("Could not").isEmpty()) << lines.filter("Could not").join('\n').toStdString();
}

// A 1.3 file skips the repair, so its log begins with the 2.0 upgrade's lines.
TEST_F(UpgradeWalkTest, Version13FileGetsCostsBillingPreferencesAndReports)
{
    // One recipe and one menu holding it, so the new cost columns and views have rows to fill.
    makeVersion13File(conn());
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID) VALUES (100001, 'Stew', 4, 1, 1)");
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\") VALUES (1, 1, '2024-01-01 00:00:00')");
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings) VALUES (1, 100001, 1, 1, 4)");

    ASSERT_TRUE(checkDataFile(window));

    EXPECT_EQ(describeSchema(conn()), freshSchema());
    EXPECT_EQ(rows(kReportRows), freshRows(kReportRows));
    EXPECT_EQ(rows(kSettingRows), freshRows(kSettingRows));
    // Four zero reals, each rendered as "0.0", concatenated into one string.
    EXPECT_EQ(rows("SELECT Cost || ExMeats || ExFats || DietPoints AS r FROM Recipes"), QStringList{"0.00.00.00"});
    EXPECT_EQ(rows("SELECT Cost AS r FROM RecipesToMenus"), QStringList{"0.0"});
    // BillingNotes is set to empty text, while ShoppingNotes stays NULL.
    EXPECT_EQ(rows("SELECT SubTotal || '|' || Tax || '|' || Total || '|' || BillingNotes || '|' || "
                   "ifnull(ShoppingNotes, 'null') AS r FROM Menus"),
              QStringList{"0.0|0.0|0.0||null"});
    // The stored queries answer as views.
    EXPECT_EQ(scalar("SELECT MaxOfDate FROM CustomerMenus WHERE CustomerID=1").toString(), "2024-01-01 00:00:00");
    // The column name holds a slash, so it must be quoted.
    EXPECT_EQ(scalar("SELECT \"Cost/Serv\" FROM CustomerRecipeSearch WHERE RecipeID=100001").toDouble(), 0.0);

    // The 2.0 log: 33 success lines and the closing lines, no failure.
    const QStringList lines = log();
    // The index of the closing line. Everything before the ===== rule is the 2.0 log.
    const int closing = int(lines.indexOf("v2.0 Updates Complete"));
    // Needs at least index 2, so both a not-found -1 and a missing rule fail here before
    // lines[closing - 1] is read.
    ASSERT_GT(closing, 1);
    // The rule sits directly above the closing line.
    EXPECT_EQ(lines[closing - 1], "=====================");
    // With the rule at index closing-1, indices 0 to closing-2 hold closing-1 lines. That is 33
    // success lines plus one blank, so 34.
    EXPECT_EQ(closing - 1, 33 + 1);   // the blank line of the closing call comes first
    EXPECT_TRUE(lines.filter("Could not").isEmpty()) << lines.filter("Could not").join('\n').toStdString();
    // The 2.5 upgrade's bar has maximum 3, so a value of 3 means the walk ended with that step
    // done.
    EXPECT_EQ(window.bar.value(), 3);   // the last upgrade's bar, full
}

TEST_F(UpgradeWalkTest, Version20FileGetsKeysShoppingListsNamesAndConvertedLimits)
{
    // The 2.0 stamp means only the 2.5 upgrade and the later ones run.
    makeVersion20File(conn());
    // Afterwards 2, 310 and 3342 read 0.0, while 3 and 100001 keep their Whole1GMet.
    exec("INSERT INTO Ingredients (IngredientID, Name, Whole1GMet) VALUES (2, 'Egg', 50), (3, 'Milk', 30), "
         "(310, 'Onion', 110), (3342, 'Leek', 90), (100001, 'Mine', 70)");
    // Favourites get Id keys numbered in insertion order: 10 becomes 1 and 11 becomes 2.
    exec("INSERT INTO FavoriteRecipes VALUES (1, 10), (1, 11)");
    exec("INSERT INTO ExcludeIngredients VALUES (1, 2)");
    // The conversion seen below, in Id order: > and < swap, = becomes > and . becomes <. An
    // unknown 'x' is left alone, and amounts turn into reals.
    exec("INSERT INTO NutritionalParametersToCustomers VALUES (1, 1, '>', 500), (1, 2, '<', 10), (1, 12, '=', 3), "
         "(1, 3, '.', 4), (1, 4, 'x', 5)");
    // Menu 1 has lists 5 and 9; menu 2 a list with a note and no items; list 7 belongs to no menu.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\") VALUES (1, 1, '2024-01-01 00:00:00'), (2, 1, '2024-02-01 00:00:00')");
    // Menu 1 has lists 5 and 9. Afterwards only list 9's note and items remain for it, and list
    // 5's item is gone. List 7 belongs to no menu, so its item disappears.
    exec("INSERT INTO ShoppingLists VALUES (5, 'old note'), (9, 'note nine'), (7, 'lost'), (11, 'only a note')");
    // Menu 2's list has a note and no items, so it only moves its note to the menu.
    exec("INSERT INTO MenusToShoppingList VALUES (5, 1), (9, 1), (11, 2)");
    // The onion line's ItemName is taken from Ingredients ("Onion"), not from its stale
    // NonIngredient text.
    exec("INSERT INTO ShoppingIngredients (ShoppingListID, IngredientID, NonIngredient, TextAmount, Amount, Prep, "
         "Include, unit, StoreSectionID) VALUES "
         "(5, 0, 'from list five', '1', 1, '', -1, 'cup(s)', 3), "
         "(9, 310, 'stale text', '1 1/2', 1.5, 'diced', -1, 'cup(s)', 2), "
         "(9, 0, 'Paper towels', '2', 2, NULL, 0, '', 23), "
         "(7, 0, 'lost item', '1', 1, NULL, 0, '', 23)");

    ASSERT_TRUE(checkDataFile(window));

    EXPECT_EQ(describeSchema(conn()), freshSchema());
    EXPECT_EQ(rows(kReportRows), freshRows(kReportRows));
    EXPECT_EQ(rows(kSettingRows), freshRows(kSettingRows));
    EXPECT_EQ(rows(kNutrientNameRows), freshRows(kNutrientNameRows));

    EXPECT_EQ(rows("SELECT id || ':' || RecipeID AS r FROM FavoriteRecipes"), (QStringList{"1:10", "2:11"}));
    EXPECT_EQ(rows("SELECT Id || ':' || IngredientID AS r FROM ExcludeIngredients"), QStringList{"1:2"});
    EXPECT_EQ(rows("SELECT NutritionalParametersID || Comparison || Amount AS r FROM NutritionalParametersToCustomers ORDER BY Id"),
              (QStringList{"1<500.0", "2>10.0", "12>3.0", "3<4.0", "4x5.0"}));
    EXPECT_EQ(rows("SELECT IngredientID || ':' || Whole1GMet AS r FROM Ingredients ORDER BY IngredientID"),
              (QStringList{"2:0.0", "3:30.0", "310:0.0", "3342:0.0", "100001:70.0"}));

    EXPECT_EQ(rows("SELECT MenuID || '|' || ShoppingNotes AS r FROM Menus ORDER BY MenuID"),
              (QStringList{"1|note nine", "2|only a note"}));
    // Prep is NULL on the paper towels line, hence the ifnull. include values -1 and 0 are carried
    // over unchanged.
    EXPECT_EQ(rows("SELECT MenuID || '|' || ItemName || '|' || TextAmount || '|' || Amount || '|' || ifnull(Prep, 'null') "
                   "|| '|' || include || '|' || unit || '|' || usedInTitle || '|' || StoreSectionID AS r "
                   "FROM MenuShoppingItems ORDER BY id"),
              (QStringList{"1|Onion|1 1/2|1.5|diced|-1|cup(s)||2", "1|Paper towels|2|2.0|null|0|||23"}));
    // Both the old shopping-list tables and the other retired tables are gone.
    for (const char* gone : {"ShoppingLists", "ShoppingIngredients", "MenusToShoppingList", "MenuToMealPlan",
                             "RecipesToMealPlan", "rptProdH", "rptProdD"})
        EXPECT_FALSE(conn().tableNames().contains(gone)) << gone;

    // One "Creating List" caption per menu that has lists.
    EXPECT_TRUE(window.updates.contains("Creating List For Menu 1"));
    EXPECT_TRUE(window.updates.contains("Removing Unused Shopping List Tables"));
    EXPECT_TRUE(log().filter("Could not").isEmpty()) << log().filter("Could not").join('\n').toStdString();
}

// Only the last upgrade runs: one log line, and a three-step bar.
TEST_F(UpgradeWalkTest, Version25FileGetsTheSequenceColumnAndTwoReports)
{
    makeVersion25File(conn());
    ASSERT_TRUE(checkDataFile(window));

    EXPECT_EQ(describeSchema(conn()), freshSchema());
    EXPECT_EQ(rows(kReportRows), freshRows(kReportRows));
    // The whole log is this one line, so no other step wrote anything.
    EXPECT_EQ(log(), QStringList{"Added sequence field to rptMenuProduction database."});
    // Captions from the 2.5 phase onward. A missing caption makes indexOf return -1, and mid(-1)
    // then yields the whole list, so the comparison still fails.
    EXPECT_EQ(window.statuses.mid(window.statuses.indexOf("performing v2.5 updates...")),
              (QStringList{"performing v2.5 updates...", "Updating...", "Updating..."}));
    // The last three update captions, one for each step of this upgrade.
    EXPECT_EQ(window.updates.mid(window.updates.size() - 3), (QStringList{"Adding Sequence To Menu Production Report",
                                                  "Adding Menu Nutrition Summary Report", "Adding Recipe List Report"}));
    // One bar unit per step; the bar ends full.
    EXPECT_EQ(window.bar.maximum(), 3);
    EXPECT_EQ(window.bar.value(), 3);
}

TEST_F(UpgradeWalkTest, RepeatedUpgradesChangeNothingTheyAlreadyChanged)
{
    // A 2.0 file with a row for each 2.5 step that rewrites data: exclusions, limits, and one
    // menu's list with one item.
    makeVersion20File(conn());
    exec("INSERT INTO ExcludeIngredients VALUES (1, 2)");
    exec("INSERT INTO NutritionalParametersToCustomers VALUES (1, 1, '>', 500)");
    exec("INSERT INTO Menus (MenuID, CustomerID) VALUES (1, 1)");
    exec("INSERT INTO ShoppingLists VALUES (5, 'note')");
    exec("INSERT INTO MenusToShoppingList VALUES (5, 1)");
    exec("INSERT INTO ShoppingIngredients (ShoppingListID, IngredientID, NonIngredient) VALUES (5, 0, 'Salt')");
    // The first run flips '>' to '<', and the saved schema becomes the reference.
    EXPECT_TRUE(performUpdate25(window));
    ASSERT_EQ(scalar("SELECT Comparison FROM NutritionalParametersToCustomers").toString(), "<");
    const QString schema = describeSchema(conn());

    // Stopped before the stamp: the next start runs the upgrade again.
    QFile::remove(path("ZLLog.txt"));
    // The same upgrade again, as happens when a start stops before the stamp. The limit must not
    // flip back, the item must not be copied a second time, and the key must not be added twice.
    // It still returns true.
    EXPECT_TRUE(performUpdate25(window));
    EXPECT_EQ(describeSchema(conn()), schema);   // ExcludeIngredients keeps its Id key
    EXPECT_EQ(scalar("SELECT Comparison FROM NutritionalParametersToCustomers").toString(), "<");
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuShoppingItems").toInt(), 1);
    const QStringList lines = log();
    // Adding the Id again fails and is logged. The key step after it writes nothing.
    EXPECT_TRUE(lines.contains("Could not add id field to ExcludeIngredients in database;"));
    EXPECT_TRUE(lines.filter("primary key on ExcludeIngredients").isEmpty());

    // The 2.0 upgrade again: every preference is refused by the key and keeps
    // its value, and exchanges and diet points stay as the cook set them.
    exec("UPDATE ZLInfo SET theValue='Chef Ann' WHERE theName='chefname'");
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Cost, ExMeats, ExFats, DietPoints) VALUES (100001, 'Stew', 4, 0, 2, 1.5, 7)");
    QFile::remove(path("ZLLog.txt"));
    // Every column and row the 2.0 upgrade makes already exists, yet it still reports success.
    EXPECT_TRUE(performUpdate20(window));   // everything it makes is there
    EXPECT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='chefname'").toString(), "Chef Ann");
    EXPECT_EQ(scalar("SELECT ExMeats || '|' || ExFats || '|' || DietPoints FROM Recipes WHERE RecipeID=100001").toString(),
              "2.0|1.5|7");
    // Fourteen preference inserts are refused by the key, one log line each.
    EXPECT_EQ(log().filter(QRegularExpression("^preferences: .* not created\\.$")).size(), 14);
    EXPECT_TRUE(log().contains("Could not add cost field to recipes in database;"));
    // The 2.0 upgrade's log ends with a single space.
    EXPECT_EQ(log().last(), " ");
    // 18 is where the 2.0 bar ends, the same [18/18] the caption test shows at the start of the
    // 2.5 phase.
    EXPECT_EQ(window.bar.value(), 18);
}

TEST_F(UpgradeWalkTest, AStepNotDoneKeepsTheLastFinishedStampEndsTheStartUpAndIsDoneNextStart)
{
    // A 1.3 file, so the 2.0 upgrade finishes first and the 2.5 copy is what fails.
    makeVersion13File(conn());
    // The copy of the shopping lists is refused once (the table comes early, with a lock on it).
    runOldDdl(conn(), "CREATE TABLE MenuShoppingItems (id counter primary key, MenuID long not null, "
                      "ItemName varchar(128), TextAmount varchar(32), Amount double, Prep varchar(255), "
                      "include yesno, unit varchar(128), usedInTitle varchar(255), StoreSectionID Long)");
    // Every insert into the items table aborts with "locked", so the copy of the lists fails.
    exec("CREATE TRIGGER KeepItems BEFORE INSERT ON MenuShoppingItems BEGIN SELECT RAISE(ABORT, 'locked'); END");
    exec("INSERT INTO Menus (MenuID, CustomerID) VALUES (1, 1)");
    // The doubled quote escapes an apostrophe in SQL.
    exec("INSERT INTO ShoppingLists VALUES (5, 'note'), (6, 'nobody''s')");
    // A list linked to no menu is left behind, and never stops the copy.
    exec("INSERT INTO MenusToShoppingList VALUES (5, 1), (6, NULL)");
    // Salt belongs to list 5, which is linked to menu 1. Pepper belongs to list 6, which is linked
    // to no menu.
    exec("INSERT INTO ShoppingIngredients (ShoppingListID, IngredientID, NonIngredient) VALUES (5, 0, 'Salt'), "
         "(6, 0, 'Pepper')");

    // The start-up check reports failure.
    EXPECT_FALSE(checkDataFile(window));

    // The 2.0 upgrade stamps "2.0 build 36". That stamp stays because the 2.5 upgrade did not
    // finish.
    EXPECT_EQ(stamp(), "2.0 build 36");   // 2.0 finished, 2.5 did not
    // The old tables are still there, because the copy failed before their drops.
    for (const char* kept : {"ShoppingLists", "ShoppingIngredients", "MenusToShoppingList"})
        EXPECT_TRUE(conn().tableNames().contains(kept)) << kept;
    // No note was moved onto the menu.
    EXPECT_TRUE(scalar("SELECT ShoppingNotes FROM Menus").isNull());
    QStringList lines = log();
    // The log shows, in order: the caption of the failed step, the name of the part that failed,
    // and the engine's error ending in ": locked".
    const int failed = int(lines.indexOf("Upgrade step not done: Redefining Shopping Lists (This Can Take a while)"));
    ASSERT_GE(failed, 0) << lines.join('\n').toStdString();
    EXPECT_EQ(lines[failed + 1], "Copy of the shopping lists");
    EXPECT_TRUE(lines[failed + 2].endsWith(": locked"));
    // The final log line names the stamp the file keeps.
    EXPECT_EQ(lines.last(), "The upgrade did not finish; the data file keeps the stamp 2.0 build 36.");
    // One box in all: the error, with no disk-full advice, naming the single backup taken before
    // the upgrade.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Zestrel Error");
    EXPECT_TRUE(ui->messages[0].prompt.contains("did not finish")) << ui->messages[0].prompt.toStdString();
    EXPECT_FALSE(ui->messages[0].prompt.contains("disk is full"));   // it was not
    ASSERT_EQ(backups().size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains(backups().first())) << ui->messages[0].prompt.toStdString();

    // The next start walks on from 2.0 and finishes.
    exec("DROP TRIGGER KeepItems");
    // A fresh log, so the last check sees only this start's lines.
    QFile::remove(path("ZLLog.txt"));
    // The walk goes on from the 2.0 stamp without redoing 2.0.
    ASSERT_TRUE(checkDataFile(window));
    EXPECT_EQ(stamp(), versionStamp());
    EXPECT_EQ(describeSchema(conn()), freshSchema());
    // Only menu 1's item is copied; Pepper from the unlinked list is left behind.
    EXPECT_EQ(rows("SELECT MenuID || '|' || ItemName AS r FROM MenuShoppingItems"), QStringList{"1|Salt"});
    EXPECT_EQ(scalar("SELECT ShoppingNotes FROM Menus").toString(), "note");
    // No ZLInfo row named "upgrade step…" remains, so the settings match a fresh file's.
    EXPECT_EQ(scalar("SELECT count(*) FROM ZLInfo WHERE theName LIKE 'upgrade step%'").toInt(), 0);
    lines = log();
    EXPECT_FALSE(lines.contains("Added cost field to recipe database."));   // 2.0 did not run again
}

TEST_F(UpgradeWalkTest, RepairWhoseSubRecipeLinesCannotGoShowsNoListAndDoesNotFinish)
{
    // An unstamped file, so the repair runs first.
    makeUnstampedFile(conn());
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID) VALUES (100002, 'Rolls', 2, 1, 1)");
    // A sub-recipe line pointing at nothing, which the repair must delete.
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES (100002, 0, 0, 1, 57)");
    // Every delete from RecipeIngredients aborts, so that deletion fails.
    exec("CREATE TRIGGER KeepLines BEFORE DELETE ON RecipeIngredients BEGIN SELECT RAISE(ABORT, 'locked'); END");

    // The check fails, and the walk never gets past the repair.
    EXPECT_FALSE(checkDataFile(window));

    // The value the stamp holds when the repair did not finish.
    EXPECT_EQ(stamp(), "not yet");
    ASSERT_EQ(ui->messages.size(), 1);   // the "Recipe Errors" list would say the lines are gone
    EXPECT_EQ(ui->messages[0].title, "Zestrel Error");
    const QStringList lines = log();
    // The failure is logged as three lines: the failure itself, the count of invalid records, and
    // then the engine's error.
    const int failed = int(lines.indexOf("Deletion of invalid 'Recipe as Ingredients' was unsuccessful;"));
    ASSERT_GE(failed, 0);
    EXPECT_EQ(lines[failed + 1], "Count of invalid records = 1;");
    // "Error " followed by the engine's text, on a single line.
    EXPECT_TRUE(lines[failed + 2].startsWith("Error ") && lines[failed + 2].endsWith(": locked")) << lines[failed + 2].toStdString();
    EXPECT_FALSE(lines.filter("Upgrade step not done: ").isEmpty());
    // The repair stopped the walk, so the 2.0 upgrade never ran.
    EXPECT_TRUE(lines.filter("v2.0 Updates Complete").isEmpty());   // the walk stopped at the repair
}

TEST_F(UpgradeWalkTest, RepairWidensNarrowNutrientColumnsEvenWhenReportFourteenIsThere)
{
    // Left so by a repair stopped between the report row and the columns.
    makeUnstampedFile(conn());
    // Report 14 is already present, as a repair stopped after writing it would leave it.
    exec("INSERT INTO Reports VALUES (14, 2, 'Menu Export', 'x', -1)");
    // Oil: 91 g fat per 100 g, 200 g per cup.
    exec("INSERT INTO Ingredients (IngredientID, Name, UnitQuantity, Calories, TotalFat, Cup_1) "
         "VALUES (100001, 'Oil', 100, 800, 91, 200)");
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID, TotalFat) VALUES (100001, 'Dressing', 3, 1, 1, 0)");
    // A quarter cup is 50 g, giving 45.5 g of fat.
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID, OrderID) "
         "VALUES (100001, 100001, 0, 0.25, 42, 1)");

    // The columns are widened even though report 14 already exists.
    ASSERT_TRUE(checkDataFile(window));
    // Matching the fresh schema means the narrow columns were widened.
    EXPECT_EQ(describeSchema(conn()), freshSchema());
    // A quarter cup of 200 g at 91 per 100 g over 3 servings.
    EXPECT_EQ(scalar("SELECT TotalFat FROM Recipes WHERE RecipeID=100001").toDouble(), 15.17);
    // The existing report row is kept as it was, with description 'x' untouched.
    EXPECT_EQ(scalar("SELECT ReportDesc FROM Reports WHERE ReportNumber=14").toString(), "x");
}

TEST_F(UpgradeWalkTest, StepsLeftHalfDoneByAnEarlierStartAreFinishedWithoutRedoingTheirWork)
{
    // A 2.0 file altered into the state a stopped earlier 2.5 run leaves behind.
    makeVersion20File(conn());
    // The limits table keyed on its own columns refuses the Id key: logged and
    // skipped, and the limits are converted all the same, once.
    exec("DROP TABLE NutritionalParametersToCustomers");
    exec("CREATE TABLE NutritionalParametersToCustomers (CustomerID INTEGER, NutritionalParametersID INTEGER, "
         "Comparison VARCHAR(1) COLLATE NOCASE, Amount REAL, PRIMARY KEY (CustomerID, NutritionalParametersID))");
    exec("INSERT INTO NutritionalParametersToCustomers VALUES (1, 1, '>', 500), (1, 2, '<', 10)");
    // An earlier run copied the lists and was stopped after two of its drops.
    runOldDdl(conn(), "ALTER TABLE Menus ADD ShoppingNotes Memo");
    // The items table in the old DDL form that runOldDdl translates, as the copy step makes it.
    runOldDdl(conn(), "CREATE TABLE MenuShoppingItems (id counter primary key, MenuID long not null, "
                      "ItemName varchar(128), TextAmount varchar(32), Amount double, Prep varchar(255), "
                      "include yesno, unit varchar(128), usedInTitle varchar(255), StoreSectionID Long)");
    // The item is already copied, so running the copy again must not add a second one.
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName) VALUES (1, 'Salt')");
    // Two of the drops are already done; the other old tables are still there.
    exec("DROP TABLE ShoppingLists");
    exec("DROP TABLE ShoppingIngredients");

    // A lambda so the same read can be repeated after the second run.
    const auto limits = [&] {
        return rows("SELECT NutritionalParametersID || Comparison AS r FROM NutritionalParametersToCustomers ORDER BY 1");
    };
    // The run finishes what was left undone without logging any step as not done.
    EXPECT_TRUE(performUpdate25(window));
    // The limits are converted exactly once.
    EXPECT_EQ(limits(), (QStringList{"1<", "2>"}));
    for (const char* gone : {"MenusToShoppingList", "MenuToMealPlan", "RecipesToMealPlan"})
        EXPECT_FALSE(conn().tableNames().contains(gone)) << gone;
    // The item copied earlier is still the only one.
    EXPECT_EQ(rows("SELECT ItemName AS r FROM MenuShoppingItems"), QStringList{"Salt"});
    EXPECT_TRUE(log().contains("Could not add id field to NutritionalParametersToCustomers in database;"));
    EXPECT_TRUE(log().filter("Upgrade step not done").isEmpty()) << log().join('\n').toStdString();

    // Stopped again before the stamp: the limits keep their new meaning.
    EXPECT_TRUE(performUpdate25(window));
    // A second run leaves the converted limits as they are.
    EXPECT_EQ(limits(), (QStringList{"1<", "2>"}));
}

TEST_F(UpgradeWalkTest, EveryUpgradeStartsFromAnABackupOfTheFileAsItWas)
{
    // A 2.5 file: one backup, taken before its one upgrade.
    makeVersion25File(conn());
    ASSERT_TRUE(checkDataFile(window));
    // One backup name with the A1 suffix; the pattern fixes the file-name shape.
    EXPECT_EQ(backups().filter(QRegularExpression("^ZLBACKUP-\\d{8}-A1-50\\.MDB$")).size(), 1);

    // The unstamped file: one copy before the repair, one more by the units rebuild.
    for (const QString& b : backups())
        QFile::remove(path(b));
    // The old backups are removed first, so only this start's copies are counted.
    makeUnstampedFile(conn());
    ASSERT_TRUE(checkDataFile(window));
    // The repair's copy (A1) and the units rebuild's copy (A2).
    EXPECT_EQ(backups().filter(QRegularExpression("^ZLBACKUP-\\d{8}-A[12]-50\\.MDB$")).size(), 2);

    // The copy holds the file as it was before the first step, without the
    // settings table the walk adds.
    Connection copy;
    // Sorting by name makes this the A1 copy, the one taken before the first step.
    copy.open(path(backups().first()));
    // There is no settings table and no UnitType column, so the copy predates the repair.
    EXPECT_EQ(copy.scalar("SELECT count(*) FROM sqlite_master WHERE name='ZLInfo'").toInt(), 0);
    EXPECT_EQ(copy.scalar("SELECT count(*) FROM pragma_table_info('Units') WHERE name='UnitType'").toInt(), 0);
    copy.close();
}

TEST_F(UpgradeWalkTest, EveryStepShowsItsCaptionAndMovesTheBar)
{
    makeUnstampedFile(conn());
    // A recipe gives the nutrition step one caption. Menu 7 with a link from list 3 gives the
    // shopping-list step a menu to process.
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, StorageID, CategoryID) VALUES (100001, 'Stew', 4, 1, 1)");
    exec("INSERT INTO Menus (MenuID, CustomerID) VALUES (7, 1)");
    exec("INSERT INTO MenusToShoppingList VALUES (3, 7)");
    // ASSERT, so a failed walk is not mistaken for wrong captions.
    ASSERT_TRUE(checkDataFile(window));

    // Each phase caption with the bar as the phase before it left it.
    QStringList shown = window.events;
    shown.removeIf([](const QString& e) { return e.startsWith("  Updating Nutrition for "); });
    const QStringList expected{
        "  This may take up to 30 minutes.  Do not exit the program.",
        "Compacting the Data File and Checking for errors [-1/100]", "  ",
        "Checking Data File Version [-1/100]", "Starting... [-1/100]", "Previous Updates... [-1/100]",
        "Previous Updates... [-1/100]",
        "Updating Recipe Nutrition... (may take a while) [13/17]", "Updating... [13/17]",
        "performing v2.0 updates... [17/17]",
        "  Adding Cost field to Recipes", "  Adding Preferences", "  Adding Cost field to Menus",
        "  Adding Menu Cost Report", "  Adding Recipe Scaling Report", "  Adding Customer Detail Report",
        "  Adding Menu Billing Data", "  Creating Menu Billing Structure", "  Adding Menu Billing Report",
        "  Adding New Recipe Labels Report", "  Adding Customer Menu History Report",
        "  Adding Customer Recipe History Report", "  Adding Individual Recipe Label Reports",
        "  Updating Nutritional Report Creation", "  Adding Exchanges/Points to Recipes",
        "  Adding Stored Procedures", "  Deleting unused label information",
        "performing v2.5 updates... [18/18]",
        "  Adding Unique ID to Cusotmer Favorites", "  Adding Recipe Brief Report", "  Updating Scaling Reports",
        "  Consolidating Label Reports", "  Updating Report Descriptions",
        "  Redefining Menu Report Generataion table", "  Redefining Menu Report Generataion table",
        "  Redefining Shopping Lists (This Can Take a while)", "  Creating List For Menu 7",
        "  Removing Unused Shopping List Tables", "  Adding New Shopping List Report",
        "  Adding Shopping List Print Recipe Option", "  Modifying Label Report Dates", "  Adding Opening Option",
        "  Updating Standard Ingredient Nutrition", "Updating User Entered Recipe Nutrition [16/18]",
        "Converting Customer Nutritional Parameters [16/18]", "Updating... [17/18]",
        "performing v2.5 updates... [17/18]",
        "  Adding Sequence To Menu Production Report", "  Adding Menu Nutrition Summary Report",
        "Updating... [2/3]", "  Adding Recipe List Report", "Updating... [3/3]",
    };
    // Both lists are compared as joined text, so a mismatch prints both side by side.
    EXPECT_EQ(shown.join('\n').toStdString(), expected.join('\n').toStdString());
    EXPECT_TRUE(window.updates.contains("Updating Nutrition for Stew"));
    // The walk ends on the 2.5 upgrade's full bar.
    EXPECT_EQ(window.bar.value(), 3);
}

// An upgrade the disk has no room for stops and says in its message that the
// disk is full and what to do, naming the backup and the log as any upgrade
// that stops does; the engine's own text goes to the log. With room it
// finishes without a word.
TEST_F(UpgradeWalkTest, AnUpgradeStoppedByAFullDiskSaysSo)
{
    // A 2.0 file, so only the 2.5 upgrade and the later ones have to write.
    makeVersion20File(conn());
    // The path is read before closing, and the file is closed so it can be copied and later
    // replaced.
    const QString file = conn().path();
    conn().close();
    // A pristine copy that each case restores from.
    ASSERT_TRUE(QFile::copy(file, path("as made.bin")));
    // The size of the file, used to size the tight disk case.
    const qint64 size = QFileInfo(file).size();

    // A disk case: how much free space the disk reports, and whether the walk should finish under
    // it.
    struct Case {
        const char* disk;
        sqlite3_int64 freeBytes;
        bool finishes;
    };
    // 1 << 40 bytes is far more than any upgrade needs. size + 2 * 4096 fits the backup copy plus
    // two pages, so the upgrade runs out of space.
    const Case cases[] = {
        {"room for the upgrade", sqlite3_int64(1) << 40, true},
        {"room for the backup and two pages", size + 2 * 4096, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.disk);
        // Each case starts from the same file, with no backups, log or messages.
        ASSERT_TRUE(QFile::remove(file));
        ASSERT_TRUE(QFile::copy(path("as made.bin"), file));
        for (const QString& b : backups())
            QFile::remove(path(b));
        QFile::remove(path("ZLLog.txt"));
        ui->messages.clear();
        bool started = false;
        {
            // SmallDisk limits the free space to freeBytes until the end of this block.
            SmallDisk disk(c.freeBytes);
            // Without the limit in place, the case would test nothing.
            ASSERT_TRUE(disk.ok);
            started = checkDataFile(window);
            // Closing while the limit still holds means the connection's last writes happen under
            // it too.
            conn().close();
        }
        EXPECT_EQ(started, c.finishes);
        // The backup fits in both cases, so every stopped upgrade has a copy to name.
        ASSERT_EQ(backups().size(), 1);
        if (c.finishes) {
            EXPECT_EQ(stamp(), versionStamp());
            EXPECT_TRUE(ui->messages.isEmpty());
            continue;
        }
        // The upgrade was stopped, so the stamp stays as the file was made.
        EXPECT_EQ(stamp(), "2.0 build 37");
        ASSERT_EQ(ui->messages.size(), 1);
        const QString said = ui->messages[0].prompt;
        EXPECT_TRUE(said.startsWith("The upgrade of the data file to this release did not finish.")) << said.toStdString();
        EXPECT_TRUE(said.contains("The disk is full: free some space on the disk that holds the program folder, then "
                                  "start Zestrel again."))
            << said.toStdString();
        // The message names the log and the backup, as any stopped upgrade's message does.
        EXPECT_TRUE(said.contains("ZLLog.txt in the program folder names the step that failed.")) << said.toStdString();
        EXPECT_TRUE(said.contains(backups().first())) << said.toStdString();
        // SQLite's error 13 is SQLITE_FULL; the engine's own text goes to the log, not to the box.
        EXPECT_TRUE(log().contains("Error 13: database or disk is full")) << log().join('\n').toStdString();
    }
}
