// The data environment and its record sets over a small fixture file.

#include "data/connection.h"
#include "data/filterexpr.h"
#include "data/vederid.h"
#include "testenv.h"

#include <functional>
#include <sqlite3.h>

namespace {

// Fixture that adds three ingredients, three recipes and four recipe lines to the data file, so
// every test starts from the same small, known set of rows.
class RecordSetTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        // The base fixture's setup runs first; the inserts below rely on it for the data file they
        // write to.
        ProgramFolderTest::SetUp();
        // Egg's Grouping of 5 is what later shows up as its StoreSectionID under
        // IngredientStoreLocations.
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Grouping) VALUES "
             "(1,'Egg','Eggs',50,70,5),(2,'Flour','Flour',100,364,23),(3,'Milk','Milk',244,103,7)");
        // Pancakes carries nutrition figures so percentfat can be derived: 5 g fat at 9 calories
        // per gram is 45 of 200 calories, 22.5. Crepes has zero calories for the no-percentages
        // case. Recipe 100001 is used as an ingredient by the next insert.
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost, Calories, TotalFat, Carbo, Protein, Alcohol) VALUES "
             "(10,'Pancakes',1,3,4,8.0,200,5,20,10,0),"
             "(11,'Crepes',2,2,2,5.0,0,0,0,0,0),"
             "(100001,'Batter',6,2,1,1.0,178.5,0,0,0,0)");
        // Recipe 10 gets two ingredient lines and a third with IngredientID 0 that points at
        // recipe 100001 through IngrRecipeID. Recipe 11 gets one line with a NULL preparation.
        // Unit ids 47, 42 and 57 come back later as medium, cup(s) and RECIPE.
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, Preparation, OrderID) VALUES "
             "(10,1,0,2,'2',47,'beaten',1),"
             "(10,2,0,1,'1',42,'',2),"
             "(10,0,100001,1,'1',57,'',3),"
             "(11,3,0,0.5,'1/2',42,NULL,1)");
    }
    // Returns the environment by reference, so state left by one call, such as an open record set,
    // is seen by the next.
    DataEnvironment& env() { return VederID(); }
};

// A named command may not run while its record set is open. Closing the set, under either spelling
// of its name, lets it run again.
TEST_F(RecordSetTest, RunningACommandWhoseRecordSetIsOpenIsRefused)
{
    env().run("ZLInfo");
    // Throws because rsZLInfo is still open from the first run.
    EXPECT_THROW(env().run("ZLInfo"), DataError);
    env().rs("rsZLInfo").close();
    EXPECT_NO_THROW(env().run("ZLInfo"));
    EXPECT_TRUE(env().rs("zlinfo").isOpen());   // names ignore case, with or without "rs"
}

// Opening an open connection is an error, but a closed connection does not stop later queries.
TEST_F(RecordSetTest, ClosedConnectionReopensOnNextUse)
{
    env().deVidur().close();
    env().deVidur().open();
    // Second open in a row throws.
    EXPECT_THROW(env().deVidur().open(), DataError);
    EXPECT_TRUE(env().deVidur().tableNames().contains("ZLInfo"));
    env().deVidur().close();
    // Runs on the closed connection; a count of 3 shows it was opened again. The alias thecount is
    // read as TheCount, so column names ignore case.
    RecordSet& r = DataEnvironment::runAdHoc(env().rsSelectQuery(), "SELECT count(RecipeID) AS thecount FROM Recipes");
    EXPECT_EQ(r.value("TheCount").toInt(), 3);
}

TEST_F(RecordSetTest, OpenedForFirstUseReadsOnceWhenFirstUsedAndSharesTheRows)
{
    // The set counts as open but nothing is read yet; the rows are read at first use, after the
    // insert below.
    RecordSet& r = env().runOnFirstUse("ReciLookup");
    EXPECT_TRUE(r.isOpen());
    EXPECT_THROW(env().run("ReciLookup"), DataError);   // open, as after a run
    // Recipe 12 goes in before the first read, so it is among the rows read.
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (12,'Waffles',1,1,2,3)");
    r.setSort("Title DESC");
    r.setFilter("Servings >= 2");

    // The first use reads the file as it is then, with the sort and filter set before.
    EXPECT_EQ(r.recordCount(), 3);
    // The read happens with Title DESC and Servings >= 2 already set. Waffles, Pancakes and Crepes
    // pass (Batter has 1 serving), and Waffles sorts first.
    EXPECT_EQ(r.value("Title").toString(), "Waffles");
    // The clone shares the rows already read, so it still finds recipe 12 after the file loses it.
    auto copy = r.clone();
    exec("DELETE FROM Recipes WHERE RecipeID = 12");
    r.setFilter(QString());
    // With the filter cleared, the count is all four rows read earlier, including recipe 12.
    EXPECT_EQ(r.recordCount(), 4);   // read once: a later change is not seen
    EXPECT_TRUE(copy->find("RecipeID=12"));

    // Closing forgets it; a deferred open never read costs nothing to close.
    r.close();
    // A deferred set closed before any read stays closed. Running it on first use again defers a
    // fresh read, which the find below starts.
    env().runOnFirstUse("RecipeRTFView").close();
    EXPECT_FALSE(env().rs("RecipeRTFView").isOpen());
    env().runOnFirstUse("RecipeRTFView");
    ASSERT_TRUE(env().rs("RecipeRTFView").find("RecipeID=10"));
    // The three ingredient lines that the fixture gives recipe 10.
    EXPECT_EQ(env().rs("RecipeRTFView").child("RecipeRTFViewIngredients").recordCount(), 3);
}

TEST_F(RecordSetTest, LikeFilterPatterns)
{
    // Titles: Pancakes, Crepes, Batter.
    RecordSet& r = env().run("ReciLookup");
    // Each pattern must match the whole title, case ignored. crepe gives 0 against Crepes. *a*e*
    // gives 2, Pancakes and Batter, since Crepes has no a. b*r*r gives 0, as Batter has a single
    // r. The empty pattern matches nothing.
    const std::pair<const char*, int> cases[] = {
        {"c*", 1}, {"*CAKE*", 1}, {"*er", 1}, {"p*s", 1}, {"*a*e*", 2}, {"*", 3}, {"%", 3}, {"crepes", 1},
        {"crepe", 0}, {"b_tter", 1}, {"?repes", 1}, {"%at%", 1}, {"pa*ncakes", 1}, {"pancakes*s", 0},
        {"**", 3}, {"", 0}, {"*t*t*", 1}, {"b*r*r", 0},
    };
    for (const auto& [pattern, count] : cases) {
        // The pattern is placed between quotes as it stands; none of the cases holds a quote.
        r.setFilter(QStringLiteral("Title LIKE '%1'").arg(QLatin1String(pattern)));
        EXPECT_EQ(r.recordCount(), count) << pattern;
    }
}

TEST_F(RecordSetTest, SpareRecordSetDropsAStaleFilterAndSort)
{
    // runAdHoc reuses the spare select set and returns it, so r and the later call below act on
    // the same set.
    RecordSet& r = DataEnvironment::runAdHoc(env().rsSelectQuery(), "SELECT RecipeID FROM Recipes");
    r.setFilter("RecipeID = 11");
    EXPECT_EQ(r.recordCount(), 1);
    // New source text on the same set: the old RecipeID = 11 filter is dropped and all three
    // recipes show.
    DataEnvironment::runAdHoc(env().rsSelectQuery(), "SELECT RecipeID, Title FROM Recipes ORDER BY RecipeID");
    EXPECT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.filter(), QString());
}

TEST_F(RecordSetTest, StatementsWithoutRowsRunAndLeaveTheSetClosed)
{
    // An UPDATE yields no rows, so the set stays closed while the statement still runs; the ?
    // takes 11 from the argument list.
    RecordSet& u = DataEnvironment::runAdHoc(env().rsUpdateQuery(), "UPDATE Recipes SET Servings = 6 WHERE RecipeID = ?", {11});
    EXPECT_FALSE(u.isOpen());
    EXPECT_EQ(scalar("SELECT Servings FROM Recipes WHERE RecipeID = 11").toInt(), 6);
}

TEST_F(RecordSetTest, MenuUpcomingHoldsAtMostFiveFutureMenusOldestFirst)
{
    exec("INSERT INTO Customers (CustomerID, FirstName, LastName, Deleted) VALUES (1,'Ann',NULL,0)");
    // Offsets -3 to 7 days make eleven menus. At least the seven from 1 to 7 lie ahead, more than
    // the five the command keeps.
    for (int d = -3; d < 8; ++d)
        exec("INSERT INTO Menus (CustomerID, Date) VALUES (1, datetime('now','localtime',?))", {QString("%1 days").arg(d)});
    RecordSet& r = env().run("MenuUpcoming");
    ASSERT_EQ(r.recordCount(), 5);
    EXPECT_EQ(r.value("menuname").toString(), "Ann ");  // & treats a missing name as empty
    // Starts empty, which sorts before any date text, so the first row passes; each later date
    // must be strictly greater.
    QString prev;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        EXPECT_LT(prev, r.value("Date").toString());
        prev = r.value("Date").toString();
    }
}

TEST_F(RecordSetTest, FindSortFilterAndBookmarks)
{
    RecordSet& r = env().run("ReciLookup");
    // A failed find leaves the cursor at the end, so moveFirst is needed before the next find.
    EXPECT_FALSE(r.find("RecipeID=999"));
    EXPECT_TRUE(r.eof());
    r.moveFirst();
    ASSERT_TRUE(r.find("RecipeID=11"));
    EXPECT_EQ(r.value("title").toString(), "Crepes");
    // Type comes from the category: Crepes has CategoryID 2, Side Dish in the code table.
    EXPECT_EQ(r.value("Type").toString(), "Side Dish");
    Bookmark b = r.bookmark();

    r.setSort("Title DESC");
    EXPECT_EQ(r.value("Title").toString(), "Crepes");  // the current row survives a sort
    r.moveFirst();
    EXPECT_EQ(r.value("Title").toString(), "Pancakes");
    // c* matches Crepes and RecipeID > 100000 matches Batter: 2 rows.
    r.setFilter("Title LIKE 'c*' OR RecipeID > 100000");
    EXPECT_EQ(r.recordCount(), 2);
    // Crepes passes the bracketed group (2 servings, cost 5), Pancakes passes the title test with
    // case ignored, and Batter has 1 serving: 2 rows.
    r.setFilter("(Servings >= 2 AND Cost < 6) OR Title = 'pancakes'");
    EXPECT_EQ(r.recordCount(), 2);
    r.setFilter("");
    // The bookmark taken before the sort and the filters still lands on recipe 11.
    r.setBookmark(b);
    EXPECT_EQ(r.value("RecipeID").toInt(), 11);
    // An unknown column in a filter throws instead of matching nothing.
    EXPECT_THROW(r.setFilter("NoSuchColumn = 1"), DataError);

    env().rs("ReciLookup").close();
    // A parameter that matches no recipe gives an empty set: eof and bof both hold, and reading a
    // field throws.
    RecordSet& d = env().run("RecipeDetail", {424242});
    EXPECT_TRUE(d.eof());
    EXPECT_TRUE(d.bof());
    EXPECT_THROW(d.value("Title"), DataError);
}

TEST_F(RecordSetTest, RowByRowEditsWriteOnUpdateAndCancelRestores)
{
    RecordSet& r = env().run("RecipeDetail", {10});
    // Setting a value starts an edit on the current row.
    r.setValue("Title", "Fluffy Pancakes");
    EXPECT_EQ(r.editMode(), EditMode::InProgress);
    // Cancelling puts back the value read from the file.
    r.cancelUpdate();
    EXPECT_EQ(r.value("Title").toString(), "Pancakes");
    r.setValue("Title", "Fluffy Pancakes");
    // update writes the edited row to the file at once.
    r.update();
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID = 10").toString(), "Fluffy Pancakes");

    // Moving away from an edited row saves it, as before.
    RecordSet& k = env().run("Keywords");
    k.addNew();
    k.setValue("keywordID", 10001);
    k.setValue("Keyword", "Picnic");
    // Leaving the new row saves it, with no update call.
    k.moveFirst();
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID = 10001").toString(), "Picnic");

    // A counter key comes back after the insert.
    RecordSet& z = DataEnvironment::runAdHoc(env().rsUpdateQuery(), "SELECT * FROM MenuBilling WHERE MenuID = -1");
    z.addNew();
    z.setValue("MenuID", 7);
    z.setValue("ItemName", "Delivery");
    z.setValue("ItemCharge", 12.5);
    // ID is never set by the test; the insert assigns it and the row reads it back.
    z.update();
    EXPECT_GT(z.value("ID").toLongLong(), 0);
    EXPECT_EQ(scalar("SELECT ItemCharge FROM MenuBilling WHERE ID = ?", {z.value("ID")}).toDouble(), 12.5);
    // deleteRow removes the row from the file at once; MenuBilling held no rows before this
    // insert.
    z.deleteRow();
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuBilling").toInt(), 0);

    // A read-only set refuses edits.
    RecordSet& s = DataEnvironment::runAdHoc(env().rsSelectQuery(), "SELECT * FROM Recipes");
    EXPECT_THROW(s.setValue("Title", "x"), DataError);
}

TEST_F(RecordSetTest, BatchUpdateSendsEverythingOrNothing)
{
    // This set keeps updates in a buffer until updateBatch; the four fixture lines are its rows.
    RecordSet& t = env().run("RecipeIngredientsTable");
    t.addNew();
    t.setValue("RecipeID", 11);
    t.setValue("IngredientID", 1);
    t.setValue("OrderID", 2);
    // update only stores the new row in the buffer.
    t.update();
    t.moveFirst();
    t.setValue("Preparation", "whisked");
    t.update();
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients").toInt(), 4);   // nothing sent yet
    // Sends the new row and the edit together: five lines, and the OrderID 1 line of recipe 10
    // reads whisked.
    t.updateBatch();
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients").toInt(), 5);
    EXPECT_EQ(scalar("SELECT Preparation FROM RecipeIngredients WHERE OrderID = 1 AND RecipeID = 10").toString(), "whisked");

    t.moveFirst();
    t.setValue("Preparation", "lost");
    t.update();
    // Drops the unsent edit and puts back the value last sent.
    t.cancelBatch();
    EXPECT_EQ(t.value("Preparation").toString(), "whisked");

    // A failing row rolls back the rows before it.
    t.moveFirst();
    t.setValue("Preparation", "first");
    t.update();
    t.moveLast();
    t.setValue("ID", 1);   // duplicate key
    t.update();
    // updateBatch throws, and the file keeps whisked, the value from before this batch.
    EXPECT_THROW(t.updateBatch(), DataError);
    EXPECT_EQ(scalar("SELECT Preparation FROM RecipeIngredients WHERE OrderID = 1 AND RecipeID = 10").toString(), "whisked");
    // The buffer still holds the unsent edits: mending the bad row sends both.
    t.setValue("ID", QVariant());
    t.update();
    t.moveLast();
    // No line uses 999, so the key no longer clashes.
    t.setValue("ID", 999);
    t.update();
    t.updateBatch();
    EXPECT_EQ(scalar("SELECT Preparation FROM RecipeIngredients WHERE OrderID = 1 AND RecipeID = 10").toString(), "first");
    // A batch that goes through leaves nothing pending.
    EXPECT_FALSE(t.hasPendingChanges());

    // Rows edited more than once, out of order, and a deletion: each sent once.
    t.moveLast();
    t.setValue("Preparation", "late");
    t.update();
    t.moveFirst();
    // Deletes the first row while the last row has a pending edit; the last row is edited again
    // afterwards.
    t.deleteRow();
    t.moveLast();
    t.setValue("Preparation", "later");
    t.update();
    EXPECT_TRUE(t.hasPendingChanges());
    t.updateBatch();
    EXPECT_FALSE(t.hasPendingChanges());
    // Five lines less the deleted one.
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients").toInt(), 4);
    // The second edit of the last row is the one the file keeps.
    EXPECT_EQ(scalar("SELECT Preparation FROM RecipeIngredients WHERE ID = 999").toString(), "later");
    t.moveFirst();
    t.setValue("Preparation", "dropped");
    t.update();
    // Cancelling drops the only pending edit, so nothing is left to send.
    t.cancelBatch();
    EXPECT_FALSE(t.hasPendingChanges());
}

TEST_F(RecordSetTest, CloneIsASecondCursorOverTheSameRows)
{
    RecordSet& r = env().run("IngredientDetail");
    auto c = r.clone();
    // Moves only the clone; r stays on its first row, Egg.
    c->moveLast();
    EXPECT_EQ(c->value("Name").toString(), "Milk");
    EXPECT_EQ(r.value("Name").toString(), "Egg");
    // The edit through r shows in the clone on the same row, since both cursors work over one set
    // of rows.
    r.setValue("Name", "Hen egg");
    EXPECT_EQ(c->recordCount(), 3);
    c->moveFirst();
    EXPECT_EQ(c->value("Name").toString(), "Hen egg");
}

TEST_F(RecordSetTest, RowsAddedOrDeletedThroughOneCursorAreSeenByItsClone)
{
    RecordSet& r = env().run("IngredientDetail");
    auto c = r.clone();
    c->moveLast();                       // Milk
    r.addNew();
    r.setValue("IngredientID", 4);
    r.setValue("Name", "Salt");
    r.update();
    // The row added through r counts in the clone and comes last in it.
    EXPECT_EQ(c->recordCount(), 4);
    c->moveLast();
    EXPECT_EQ(c->value("Name").toString(), "Salt");

    // Deleting through the clone: the first cursor loses the row and keeps
    // its place on the rows around it.
    r.moveFirst();
    r.moveNext();                        // Flour
    c->moveFirst();                      // Egg
    // The clone deletes Egg while r stands on Flour.
    c->deleteRow();
    EXPECT_EQ(r.recordCount(), 3);
    EXPECT_EQ(r.value("Name").toString(), "Flour");
    r.moveFirst();
    EXPECT_EQ(r.value("Name").toString(), "Flour");
    // Of ingredients 1 and 4, only Salt is left in the file: the delete reached it at once.
    EXPECT_EQ(scalar("SELECT count(*) FROM Ingredients WHERE IngredientID IN (1, 4)").toInt(), 1);

    // A new row given up in one is gone from the other; a closed clone hears nothing more.
    c->addNew();
    c->setValue("IngredientID", 5);
    // Cancelling the unsaved new row in the clone removes it from r too, leaving three rows.
    c->cancelUpdate();
    EXPECT_EQ(r.recordCount(), 3);
    // Destroys the clone; the add and cancel on r afterwards must still work and leave three rows.
    c.reset();
    r.addNew();
    r.cancelUpdate();
    EXPECT_EQ(r.recordCount(), 3);
}

TEST_F(RecordSetTest, ResyncRereadsTheCurrentRow)
{
    RecordSet& r = env().run("ReciLookup");
    r.find("RecipeID=10");
    exec("UPDATE Recipes SET Title = 'Changed elsewhere' WHERE RecipeID = 10");
    // A change made outside the set is not seen until resync.
    EXPECT_EQ(r.value("Title").toString(), "Pancakes");
    r.resync();
    // resync reread the row from the file, so the outside change now shows.
    EXPECT_EQ(r.value("Title").toString(), "Changed elsewhere");
}

TEST_F(RecordSetTest, ChildRecordSetsAreReadAndWritten)
{
    RecordSet& r = env().run("RecipeRTFView");
    ASSERT_TRUE(r.find("RecipeID=10"));
    // StorageID 3 is Fresh Serve in the code table.
    EXPECT_EQ(r.value("StorageName").toString(), "Fresh Serve");
    EXPECT_DOUBLE_EQ(r.value("percentfat").toDouble(), 22.5);
    RecordSet& lines = r.child("RecipeRTFViewIngredients");
    ASSERT_EQ(lines.recordCount(), 3);
    // Each line joins unit name, plural name and preparation: medium, Eggs, beaten. Flour's
    // preparation is empty, so no comma follows it.
    EXPECT_EQ(lines.value("theline").toString(), "medium Eggs, beaten");
    lines.moveNext();
    EXPECT_EQ(lines.value("theline").toString(), "cup(s) Flour");
    lines.moveNext();
    EXPECT_EQ(lines.value("theline").toString(), "RECIPE Batter");
    r.find("RecipeID=11", 0);
    // The child follows the parent: on recipe 11 it holds the single Milk line.
    EXPECT_EQ(r.child("RecipeRTFViewIngredients").value("theline").toString(), "cup(s) Milk");
    EXPECT_EQ(r.value("percentfat").toDouble(), 0.0);   // no calories: no percentages

    // Ingredients carry their store section; a new child row takes the parent key.
    RecordSet& ing = env().run("Ingredients");
    ing.find("IngredientID=1");
    RecordSet& loc = ing.child("IngredientStoreLocations");
    ASSERT_EQ(loc.recordCount(), 1);
    // Egg's fixture Grouping of 5 comes back as its store section.
    EXPECT_EQ(loc.value("StoreSectionID").toInt(), 5);
}

// Relation values meet as the data file compares them: a number meets the
// same number stored as text or as a real, text meets text of another case.
TEST_F(RecordSetTest, ChildRowsMeetTheirParentAcrossTypesAndCase)
{
    CommandDef d;
    d.name = "MixedKeys";
    // Parent keys: integer 12, text AbC, real 3.0 and real 3.5, in rows named a to d.
    d.shape.sql = "SELECT 12 AS K, 'a' AS Name UNION ALL SELECT 'AbC', 'b' UNION ALL SELECT 3.0, 'c' "
                  "UNION ALL SELECT 3.5, 'd'";
    ShapeChild c;
    c.name = "Kids";
    // Child keys of mixed storage; the NULL key of row n meets no parent.
    c.shape.sql = "SELECT '12' AS K, 'x' AS V UNION ALL SELECT 12.0, 'y' UNION ALL SELECT 'abc', 'z' "
                  "UNION ALL SELECT 3, 'w' UNION ALL SELECT '3.5', 'q' UNION ALL SELECT 3.5, 'r' "
                  "UNION ALL SELECT NULL, 'n'";
    c.parentColumns = {"K"};
    c.childColumns = {"K"};
    d.shape.children.push_back(c);
    env().define(d);
    RecordSet& r = env().run("MixedKeys");
    // One list per parent in order: 12 meets text '12' and real 12.0, AbC meets abc, 3.0 meets
    // integer 3, and 3.5 meets text and real 3.5.
    const std::vector<QStringList> expected = {{"x", "y"}, {"z"}, {"w"}, {"q", "r"}};
    for (const QStringList& want : expected) {
        SCOPED_TRACE(r.value("Name").toString().toStdString());
        RecordSet& kids = r.child("Kids");
        QStringList got;
        for (kids.moveFirst(); !kids.eof(); kids.moveNext())
            got << kids.value("V").toString();
        EXPECT_EQ(got, want);
        // The child is fetched again each pass, after the parent has moved.
        r.moveNext();
    }
}

TEST_F(RecordSetTest, ChildRowsCanBeAddedAndDeleted)
{
    CommandDef d;
    d.name = "RecipeWithLines";
    d.shape.sql = "SELECT * FROM Recipes ORDER BY RecipeID";
    d.lock = LockType::Optimistic;
    ShapeChild c;
    c.name = "Lines";
    c.shape.sql = "SELECT * FROM RecipeIngredients ORDER BY OrderID";
    c.parentColumns = {"RecipeID"};
    c.childColumns = {"RecipeID"};
    d.shape.children.push_back(c);
    env().define(d);
    RecordSet& r = env().run("RecipeWithLines");
    r.find("RecipeID=11");
    RecordSet& lines = r.child("Lines");
    lines.addNew();
    // RecipeID is not set here: the new line takes 11 from its parent.
    lines.setValue("IngredientID", 2);
    lines.setValue("OrderID", 2);
    lines.update();
    // Recipe 11 had one line and now has two, in the set and in the file.
    EXPECT_EQ(lines.recordCount(), 2);
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients WHERE RecipeID = 11").toInt(), 2);
    lines.moveFirst();
    // Deleting removes the line from the file at once.
    lines.deleteRow();
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients WHERE RecipeID = 11").toInt(), 1);
    r.moveFirst();
    r.find("RecipeID=11");
    // Back on recipe 11, the child shows the single line left.
    EXPECT_EQ(r.child("Lines").recordCount(), 1);
}

TEST_F(RecordSetTest, SqlDialectFunctions)
{
    // Round sends ties to the even number: 178.5 gives 178, 179.5 gives 180 and -0.5 gives 0.
    // 2.675 to two places gives 2.68, though its nearest double lies just below. Text joined with
    // Null is Null unless ifnull turns it into empty text.
    struct Case {
        const char* expr;
        QVariant expected;
    } cases[] = {
        {"round(178.5)", 178.0},
        {"round(179.5)", 180.0},
        {"round(2.675, 2)", 2.68},
        {"round(-0.5)", 0.0},
        {"iif(1>0,'a','b')", "a"},
        {"iif(0,'a')", QVariant()},
        {"nz(NULL, 3)", 3},
        {"val('12 abc')", 12.0},
        {"format(1234.5,'$##,##0.00')", "$1,234.50"},
        {"dateadd('d', -1, '2026-03-01 10:00:00')", "2026-02-28 10:00:00"},
        {"'a' || NULL", QVariant()},
        {"ifnull('a','') || ifnull(NULL,'')", "a"},
    };
    for (const Case& c : cases) {
        QVariant v = scalar(QString("SELECT %1").arg(c.expr));
        // An invalid expected value marks a Null result. Otherwise typeId picks a numeric or a
        // text comparison.
        if (!c.expected.isValid())
            EXPECT_TRUE(v.isNull()) << c.expr;
        else if (c.expected.typeId() == QMetaType::Double)
            EXPECT_DOUBLE_EQ(v.toDouble(), c.expected.toDouble()) << c.expr;
        else
            EXPECT_EQ(v.toString(), c.expected.toString()) << c.expr;
    }
}

TEST_F(RecordSetTest, EveryCoreCommandRuns)
{
    // The one parameter, recipe 10, for the commands that need one.
    const QVariantList one{10};
    for (const char* name : {"SelectQuery", "SelectQuery2", "SelectQuery3", "ZLInfo", "MenuUpcoming", "ReciLookup",
                             "RecipeRTFView", "Keywords", "StoreSections", "Units", "Ingredients", "IngredientDetail",
                             "IngredientList", "RecipeList", "RecipeIDandTitle", "Recipes", "RecipeIngredientsTable",
                             "Favorites", "NutritionalParameters", "Menus", "MenuShoppingItems"}) {
        // These run without parameters; the only check is that nothing throws.
        EXPECT_NO_THROW(env().run(name)) << name;
    }
    for (const char* name : {"UpdRecipeNutr", "RecipeDetail", "ReciIngrLookup", "RecipeIngredients"})
        EXPECT_NO_THROW(env().run(name, one)) << name;
    // ReciIngrLookup ran above for recipe 10, giving its three lines, one of them the Batter
    // recipe with unit RECIPE.
    RecordSet& lines = env().rs("ReciIngrLookup");
    EXPECT_EQ(lines.recordCount(), 3);
    EXPECT_TRUE(lines.find("Recipe='Batter'"));
    EXPECT_EQ(lines.value("Unit").toString(), "RECIPE");
    EXPECT_NO_THROW(env().run("NutritionIngrLookup", {1, 42}));
    // Unit 42 comes back named cup(s).
    EXPECT_EQ(env().rs("NutritionIngrLookup").value("UnitName").toString(), "cup(s)");
    // All 62 standard units.
    EXPECT_EQ(env().rs("Units").recordCount(), 62);
}

} // namespace

#include "data/fieldbinding.h"

#include <QCheckBox>
#include <QLineEdit>

namespace {

TEST_F(RecordSetTest, FieldBindingShowsTheRowAndWritesEditsBack)
{
    RecordSet& r = env().run("RecipeDetail", {10});
    QLineEdit title;
    QLineEdit servings;
    QCheckBox upload;
    // Binds widgets to fields of the current row by name; servings shows that case is ignored.
    FieldBinding b(&r);
    b.bind(&title, "Title");
    b.bind(&servings, "servings");
    b.bind(&upload, "ToUpload");
    // fill copies the current row's values into the widgets.
    b.fill();
    EXPECT_EQ(title.text(), "Pancakes");
    EXPECT_EQ(servings.text(), "4");
    EXPECT_FALSE(b.writeBack());   // nothing changed, nothing written
    title.setText("Crumpets");
    upload.setChecked(true);
    // writeBack reports true once a widget differs from the row, and puts the new values in the
    // row; update below writes them.
    EXPECT_TRUE(b.writeBack());
    r.update();
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID = 10").toString(), "Crumpets");
    EXPECT_EQ(scalar("SELECT ToUpload FROM Recipes WHERE RecipeID = 10").toInt(), -1);
}

} // namespace

namespace {

TEST_F(RecordSetTest, NewSourceTextDropsTheChildrenOfAnEarlierQuery)
{
    RecordSet& r = env().rsSelectQuery();
    // Gives the spare select set the RecipeRTFView shape, children included.
    r.setShape(env().command("RecipeRTFView").shape);
    r.open();
    EXPECT_EQ(r.childNames(), QStringList{"RecipeRTFViewIngredients"});
    // New SQL through runAdHoc replaces the source, and the earlier shape's child goes with it.
    RecordSet& again = DataEnvironment::runAdHoc(r, "SELECT Title FROM Recipes");
    EXPECT_TRUE(again.childNames().isEmpty());
    EXPECT_EQ(again.recordCount(), 3);
}

} // namespace

#include "data/navigation.h"

namespace {

TEST_F(RecordSetTest, NavigationWrapsAroundTheList)
{
    RecordSet& r = DataEnvironment::runAdHoc(env().rsSelectQuery(), "SELECT RecipeID FROM Recipes ORDER BY RecipeID");
    struct Step {
        NavMove move;
        int expected;
    } steps[] = {
        {NavMove::Last, 100001}, {NavMove::Next, 10}, {NavMove::Previous, 100001},
        {NavMove::Previous, 11}, {NavMove::First, 10}, {NavMove::Next, 11},
    };
    // With ids in order 10, 11, 100001, Next past 100001 wraps to 10 and Previous before 10 wraps
    // to 100001.
    for (const Step& s : steps) {
        navigate(r, s.move);
        EXPECT_EQ(r.value("RecipeID").toInt(), s.expected);
    }
}

} // namespace

namespace {

// Snapshot of a record set, its row order and where its cursor stood, so a read set and a deferred
// set can be compared with one EXPECT_EQ.
struct Place {
    QList<int> order;   // ids in the record set's order
    int current = 0;    // id of the current row, 0 at either end
    bool eof = false, bof = false;
    // Default equality compares all four members.
    bool operator==(const Place&) const = default;
};

// Where a record set stands, then its order (walking it moves it).
Place placeOf(RecordSet& r)
{
    // eof and bof are taken before the walk below, which ends at eof.
    Place p;
    p.eof = r.eof();
    p.bof = r.bof();
    // The current id is read only away from both ends, where value would throw.
    if (!p.eof && !p.bof)
        p.current = r.value("RecipeID").toInt();
    for (r.moveFirst(); !r.eof(); r.moveNext())
        p.order << r.value("RecipeID").toInt();
    return p;
}

// Lets gtest print a Place in a failed comparison as the current id, the end flags and the order.
void PrintTo(const Place& p, std::ostream* os)
{
    *os << "current " << p.current << (p.eof ? " eof" : "") << (p.bof ? " bof" : "") << " order";
    for (int id : p.order)
        *os << ' ' << id;
}

} // namespace

TEST_F(RecordSetTest, DeferredPositioningLandsWhereReadingFirstWould)
{
    // Lower-case crepes, two apple titles of different case and a NULL title exercise the text
    // order. Servings of 6 and 2 exercise sorts on several columns.
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES "
         "(12,'crepes',1,1,6,3),(13,'Apple pie',1,1,2,3),(14,'apple Crumble',1,1,2,3),(15,NULL,1,1,2,3)");
    const QString sql = "SELECT RecipeID, Title, Servings FROM Recipes";
    struct Case {
        const char* sort;
        const char* criteria;
        std::function<void(RecordSet&)> later;   // what a user does before the rows are walked
    };
    auto nothing = [](RecordSet&) {};
    // The cases cover a find with no match (the end), several matches (the first in sort order),
    // and a sort, filter, requery, second find or move made before the rows are walked.
    const Case cases[] = {
        {"Title", "RecipeID=11", nothing},
        {"Title DESC", "RecipeID=15", nothing},
        {"Title", "RecipeID=999", nothing},   // not held: at the end
        {"Servings DESC, Title", "Servings=2", nothing},   // the first of several in that order
        {"Title", "Servings=2", [](RecordSet& r) { r.setSort("Servings DESC, Title DESC"); }},
        {"Title", "RecipeID=999", [](RecordSet& r) { r.setSort("Servings"); }},
        {"Title", "RecipeID=11", [](RecordSet& r) { r.setFilter("Servings >= 2"); }},
        {"Title", "RecipeID=11", [](RecordSet& r) { r.requery(); }},
        {"Title", "RecipeID=13", [](RecordSet& r) { r.findOnFirstUse("RecipeID=14"); }},
        {"Title", "RecipeID=13", [](RecordSet& r) { r.moveNext(); }},
    };
    // Each case moves a read set and a deferred set the same way; the deferred one must end on the
    // same row in the same order.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.sort) + " / " + c.criteria);
        // Reads at once, sorts, then finds from the first row.
        RecordSet read(&env().deVidur());
        read.setSource(sql);
        read.open();
        read.setSort(c.sort);
        read.moveFirst();
        read.find(c.criteria);
        c.later(read);

        // The same steps without reading: the sort and the find wait for first use, which placeOf
        // starts.
        RecordSet deferred(&env().deVidur());
        deferred.setSource(sql);
        deferred.openOnFirstUse();
        deferred.setSort(c.sort);
        deferred.findOnFirstUse(c.criteria);
        c.later(deferred);
        EXPECT_EQ(placeOf(deferred), placeOf(read));
    }
}

TEST_F(RecordSetTest, DeferredPositioningWaitsForTheFirstUseOfAnyUser)
{
    RecordSet& r = env().runOnFirstUse("ReciLookup");
    r.setSort("Title");
    r.findOnFirstUse("RecipeID=10");
    // Not read yet: a recipe added now is among the rows read later.
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (12,'Apple pie',1,1,2,3)");
    auto copy = r.clone();   // another user reads: the sort and find apply first
    EXPECT_EQ(r.value("RecipeID").toInt(), 10);
    EXPECT_EQ(r.absolutePosition(), 4);   // Apple pie, Batter, Crepes, Pancakes
    EXPECT_EQ(r.recordCount(), 4);
    // Pancakes sorts last, so moving on reaches the end.
    r.moveNext();
    EXPECT_TRUE(r.eof());
    EXPECT_EQ(copy->recordCount(), 4);

    // On rows already read it moves at once.
    r.findOnFirstUse("RecipeID=12");
    EXPECT_EQ(r.absolutePosition(), 1);
    EXPECT_THROW(env().rs("RecipeRTFView").findOnFirstUse("RecipeID=10"), DataError);   // closed
}

TEST_F(RecordSetTest, TextSortOrderIsTheOrderOfComparingTheValues)
{
    // Letter case, letters beyond ASCII (some folding to ASCII ones), numbers
    // as text and as numbers, nulls and empty text, in one column.
    DataEnvironment::runAdHoc(env().rsSelectQuery(),
                              "SELECT column1 AS t, column2 AS n FROM (VALUES "
                              "('apple',1),('Apple',2),('APPLE pie',3),('Éclair',4),('eclair',5),('\u212Aiwi',6),"
                              "('kiwi',7),('Ärger',8),('zebra',9),('Zebra',10),('10',11),('9',12),(9.5,13),(NULL,14),"
                              "('',15),('a',16),('A',17),('ab',18),('a b',19),('straße',20),('STRASSE',21),"
                              "('_x',22),('[x',23),('ſtar',24),('star',25),('chicken soup',26),"
                              "('Chicken Soup with rice',27),('CHICKEN SOUP',28),('chicken',29),('chicken souq',30))");
    // The set runAdHoc just filled. Its rows in read order are the base from which the expected
    // order is built.
    RecordSet& r = env().rsSelectQuery();
    QVector<QVector<QVariant>> rows;
    for (r.moveFirst(); !r.eof(); r.moveNext())
        rows.push_back({r.value("t"), r.value("n")});
    for (const char* sort : {"t", "t DESC", "t, n DESC", "t DESC, n DESC"}) {
        SCOPED_TRACE(sort);
        // The expected order comes from a stable sort with compareValues, so rows equal on every
        // key keep their read order, as the set's sort must.
        QVector<QVector<QVariant>> expected = rows;
        // desc applies to the first key; nDesc applies only when the second key is n DESC.
        const bool desc = QByteArray(sort).startsWith("t DESC");
        const bool nDesc = QByteArray(sort).endsWith("n DESC");
        std::stable_sort(expected.begin(), expected.end(), [&](const auto& a, const auto& b) {
            if (int c = compareValues(a[0], b[0]))
                return desc ? c > 0 : c < 0;
            // With a single key, equal values keep their read order.
            if (!QByteArray(sort).contains(','))
                return false;
            const int c = compareValues(a[1], b[1]);
            return nDesc ? c > 0 : c < 0;
        });
        r.setSort(sort);
        QList<int> got, want;
        for (r.moveFirst(); !r.eof(); r.moveNext())
            got << r.value("n").toInt();
        for (const auto& e : expected)
            want << e[1].toInt();
        EXPECT_EQ(got, want);
    }
    // Leaves the spare select set without a sort.
    r.setSort(QString());
}
