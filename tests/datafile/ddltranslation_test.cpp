// The old engine's data-definition statements carried out on SQLite.

#include "testenv.h"

#include "datafile/ddltranslation.h"

namespace {

class DdlTranslationTest : public ProgramFolderTest {
protected:
    // Every helper works on this one connection, so a statement and the checks after it see the
    // same schema.
    Connection& conn() { return VederID().deVidur(); }
    void ddl(const char* sql) { runOldDdl(conn(), QString::fromUtf8(sql)); }
    QStringList columns(const char* table) { return tableColumns(conn(), QString::fromUtf8(table)); }
    QStringList indexes(const char* table)
    {
        QStringList out;
        // Indexes whose sql is NULL are the ones SQLite builds itself for keys and unique columns;
        // leaving them out compares only indexes the schema declares, sorted by name so two lists
        // compare in a stable order.
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                  "SELECT name FROM sqlite_master WHERE type='index' AND tbl_name=? "
                                                  "AND sql IS NOT NULL ORDER BY name",
                                                  {QString::fromUtf8(table)});
        for (; !rs.eof(); rs.moveNext())
            out << rs.value("name").toString();
        rs.close();
        return out;
    }
};

} // namespace

TEST_F(DdlTranslationTest, AddedColumnTakesItsPlaceInThisReleasesLayoutAndKeepsRowsAndIndexes)
{
    // SQLite refuses to drop a column a view uses, so the view goes before Cost, leaving Recipes
    // as it was before that column existed.
    exec("DROP VIEW CustomerRecipeSearch");
    exec("ALTER TABLE Recipes DROP COLUMN Cost");
    exec("INSERT INTO Recipes (RecipeID, Title, Servings) VALUES (5, 'Soup', 4)");
    const QStringList indexesBefore = indexes("Recipes");

    // NOT NULL on a filled table: the rows start at 0 until the upgrade sets them.
    ddl("ALTER TABLE Recipes ADD COLUMN Cost Double Not NULL");
    // Cost lands right after Keywords rather than last, so the translation rebuilds the table in
    // this release's column order instead of appending.
    EXPECT_EQ(columns("Recipes").indexOf("Cost"), columns("Recipes").indexOf("Keywords") + 1);
    EXPECT_EQ(scalar("SELECT Cost FROM Recipes WHERE RecipeID=5").toDouble(), 0.0);
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=5").toString(), "Soup");
    EXPECT_EQ(indexes("Recipes"), indexesBefore);
    // NOT NULL still holds for new rows and gives them no default, so an insert without Cost
    // fails.
    EXPECT_THROW(exec("INSERT INTO Recipes (RecipeID, Title) VALUES (6, 'x')"), DataError);

    // A column that goes last is simply added.
    exec("ALTER TABLE MenuLabels DROP COLUMN servicedate2");
    ddl("ALTER TABLE MenuLabels ADD COLUMN servicedate2 date");
    EXPECT_EQ(columns("MenuLabels").last(), "servicedate2");

    // Column names clash without regard to case: "cost" collides with "Cost", and the message is
    // SQLite's own wording.
    try {
        ddl("ALTER TABLE Recipes ADD COLUMN cost Double");
        FAIL() << "a second Cost was added";
    } catch (const DataError& e) {
        EXPECT_EQ(e.message(), "duplicate column name: cost");
    }
}

TEST_F(DdlTranslationTest, AddedCounterKeyNumbersTheRowsInTheirOrderAndKeepsCounting)
{
    exec("DROP TABLE FavoriteRecipes");
    exec("CREATE TABLE FavoriteRecipes (CustomerID INTEGER, RecipeID INTEGER)");
    exec("CREATE INDEX FavoriteRecipesCustomerID ON FavoriteRecipes(CustomerID)");
    for (int r : {30, 10, 20})
        exec("INSERT INTO FavoriteRecipes VALUES (7, ?)", {r});

    ddl("ALTER TABLE FavoriteRecipes ADD COLUMN id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY");
    EXPECT_EQ(columns("FavoriteRecipes"), (QStringList{"id", "CustomerID", "RecipeID"}));
    // The rows went in as 30, 10, 20 and get ids 1, 2, 3 in that order, not sorted by RecipeID;
    // the new key also becomes the first column.
    EXPECT_EQ(scalar("SELECT group_concat(id || ':' || RecipeID) FROM FavoriteRecipes").toString(), "1:30,2:10,3:20");
    exec("DELETE FROM FavoriteRecipes WHERE id=3");
    exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (7, 40)");
    // After id 3 is deleted the largest id is 2, so a plain integer key would hand out 3 again;
    // getting 4 shows the counter remembers its highest value.
    EXPECT_EQ(scalar("SELECT id FROM FavoriteRecipes WHERE RecipeID=40").toInt(), 4);   // 3 is not handed out again
    EXPECT_EQ(indexes("FavoriteRecipes"), QStringList{"FavoriteRecipesCustomerID"});

    // The old engine refuses a second key.
    EXPECT_THROW(ddl("ALTER TABLE FavoriteRecipes ADD COLUMN other COUNTER CONSTRAINT PrimaryKey PRIMARY KEY"),
                 DataError);
}

TEST_F(DdlTranslationTest, DroppingTheKeyKeepsColumnsAndRowsAndFailsWithoutOne)
{
    exec("DROP TABLE ExcludeIngredients");
    exec("CREATE TABLE ExcludeIngredients (CustomerID INTEGER, IngredientID INTEGER, PRIMARY KEY (CustomerID, IngredientID))");
    exec("INSERT INTO ExcludeIngredients VALUES (1, 2)");

    ddl("ALTER TABLE ExcludeIngredients DROP CONSTRAINT PrimaryKey");
    exec("INSERT INTO ExcludeIngredients VALUES (1, 2)");   // no key refuses the twin any more
    EXPECT_EQ(scalar("SELECT count(*) FROM ExcludeIngredients").toInt(), 2);
    // With no key left, a second drop has nothing to remove and throws.
    EXPECT_THROW(ddl("ALTER TABLE ExcludeIngredients DROP CONSTRAINT PrimaryKey"), DataError);
}

TEST_F(DdlTranslationTest, ColumnTypeChangeConvertsTheValuesInPlace)
{
    exec("CREATE TABLE Old (a INTEGER, b INTEGER NOT NULL, c TEXT)");
    exec("CREATE INDEX OldB ON Old(b)");
    exec("INSERT INTO Old VALUES (1, 12, 'x')");

    // Lower-case keywords and the name "old" still reach table Old; the stored 12 comes back as a
    // real, while column order and the index OldB stay.
    ddl("alter table old alter column b double NULL");
    EXPECT_EQ(columns("Old"), (QStringList{"a", "b", "c"}));
    EXPECT_EQ(scalar("SELECT typeof(b) FROM Old").toString(), "real");
    exec("INSERT INTO Old (a) VALUES (2)");   // Null is allowed now
    EXPECT_EQ(indexes("Old"), QStringList{"OldB"});

    // The trailing semicolon is accepted, and the new Text type carries case-blind comparison.
    ddl("ALTER TABLE Old ALTER COLUMN c Text;");
    EXPECT_EQ(scalar("SELECT count(*) FROM Old WHERE c = 'X'").toInt(), 1);   // long text compares without case
    // A column the table lacks makes the statement throw instead of being skipped.
    EXPECT_THROW(ddl("ALTER TABLE Old ALTER COLUMN missing double"), DataError);
}

TEST_F(DdlTranslationTest, CreateTableTranslatesTheOldTypes)
{
    ddl("CREATE TABLE Billing (ID Counter, MenuID Long NOT NULL, ItemName varchar(128), Paid yesno, Note Memo, "
        "Charge double NOT NULL, Primary Key (ID))");
    exec("INSERT INTO Billing (MenuID, ItemName, Charge) VALUES (1, 'Tip', 2.5)");
    // The Counter column numbers the first row 1, yesno starts at 0, and varchar compares without
    // case, so 'Tip' is found as 'TIP'.
    EXPECT_EQ(scalar("SELECT ID || '/' || Paid FROM Billing WHERE ItemName='TIP'").toString(), "1/0");
    // MenuID Long NOT NULL is kept, so a row without it fails.
    EXPECT_THROW(exec("INSERT INTO Billing (ItemName, Charge) VALUES ('x', 1)"), DataError);
}

TEST_F(DdlTranslationTest, EffectOfAStatementIsSeenWhoeverMadeIt)
{
    exec("CREATE TABLE Keyed (CustomerID INTEGER, RecipeID INTEGER, PRIMARY KEY (CustomerID, RecipeID))");
    exec("CREATE TABLE Bare (CustomerID INTEGER, Note INTEGER)");
    struct Case {
        const char* statement;
        bool inEffect;
    };
    const Case cases[] = {
        {"ALTER TABLE Recipes ADD COLUMN Cost Double Not NULL", true},
        {"ALTER TABLE Recipes ADD COLUMN Spice double", false},
        {"ALTER TABLE Missing ADD COLUMN Spice double", false},
        // A key the table already has on other columns: held in another form.
        {"ALTER TABLE Keyed ADD COLUMN id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY", true},
        {"ALTER TABLE Bare ADD COLUMN id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY", false},
        {"ALTER TABLE Bare ALTER COLUMN Note Text;", false},
        {"ALTER TABLE Recipes ALTER COLUMN carbo double NULL", true},
        {"ALTER TABLE Keyed DROP CONSTRAINT PrimaryKey", false},
        {"ALTER TABLE Bare DROP CONSTRAINT PrimaryKey", true},
        {"CREATE TABLE Bare (x Long)", true},
        {"CREATE TABLE Other (x Long)", false},
        {"CREATE INDEX MSIMenuID on MenuShoppingItems(MenuID)", true},
        {"CREATE INDEX NewOne on Bare(Note)", false},
        {"DROP TABLE ShoppingLists", true},
        {"DROP TABLE Bare", false},
        {"UPDATE Recipes SET Cost=0", false},
    };
    // oldDdlInEffect judges from the schema alone whether a statement's effect is already there:
    // Keyed counts as keyed through its two-column key, CREATE TABLE Bare holds because a table of
    // that name exists whatever its columns, and an existing column with matching type counts as
    // altered, while the UPDATE is not data definition and is not in effect.
    for (const Case& c : cases)
        EXPECT_EQ(oldDdlInEffect(conn(), QString::fromUtf8(c.statement)), c.inEffect) << c.statement;
}
