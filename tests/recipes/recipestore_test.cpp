// The recipe save's lines without a window: which lines are stored and how,
// the RECIPE unit's check, and the id of a new recipe.

#include "reciperows.h"
#include "recipes/recipestore.h"

namespace {

class RecipeStoreTest : public RecipeRowsTest {
protected:
    QStringList storedLines(qint64 recipe)
    {
        QStringList out;
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(),
            QStringLiteral("SELECT IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, Preparation, OrderID "
                           "FROM RecipeIngredients WHERE RecipeID=? ORDER BY OrderID"),
            {recipe});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList cells;
            for (int c = 0; c < rs.fieldCount(); ++c)
                cells << rs.value(c).toString();
            out << cells.join('|');
        }
        rs.close();
        return out;
    }
};

TEST(RecipeLines, BlankLinesAndRecipeLinesWithoutARecipe)
{
    EXPECT_TRUE((RecipeLine{3, " ", "", "  ", ""}.isBlank()));
    EXPECT_FALSE((RecipeLine{3, "", "", "", "chopped"}.isBlank()));

    const QList<RecipeLine> lines = {{1, "1", "cup", "flour", "", 5, 0, 2},
                                     {2, "2", "RECIPE", "", "", 0, 100001, 57},
                                     {3, "1", "RECIPE", "Crust", "", 0, 0, 57}};
    ASSERT_NE(firstRecipeLineWithoutRecipe(lines), nullptr);
    EXPECT_EQ(firstRecipeLineWithoutRecipe(lines)->order, 3);
    EXPECT_EQ(firstRecipeLineWithoutRecipe(lines.mid(0, 2)), nullptr);
}

TEST_F(RecipeStoreTest, LinesReplaceTheStoredOnesInTheirOrder)
{
    addRecipe({100001, "Pie"});
    addRecipe({100002, "Crust"});
    addIngredient(5, "flour");
    addLine(100001, 5, 1);
    addLine(100001, 5, 2);
    {
        Transaction tx(VederID().deVidur());
        // A RECIPE line keeps the recipe, not a stale ingredient id; an
        // amount text that is no number leaves Amount blank, never 0.
        writeRecipeLines(VederID().deVidur(), 100001,
                         {{1, "1 1/2", "1 oz.", "flour", "sifted", 5, 0, 1},
                          {3, "2", "RECIPE", "Crust", "", 5, 100002, 57},
                          {4, "a pinch", "1 oz.", "flour", "", 5, 0, 1}});
        tx.commit();
    }
    EXPECT_EQ(storedLines(100001), (QStringList{"5|0|1.5|1 1/2|1|sifted|1", "0|100002|2|2|57||3", "5|0||a pinch|1||4"}));
}

// A new recipe's id comes from the one rule as the file stands at the save:
// the first user id, or the highest + 1; never 0, whatever the editor held.
TEST_F(RecipeStoreTest, ANewRecipeTakesTheNextFreeIdAtTheSave)
{
    struct Case {
        const char* what;
        QList<qint64> onFile;
        qint32 expected;
    } const cases[] = {
        {"an empty book", {}, 100001},
        {"standard recipes only, one of them 0", {0, 7, 99998}, 100001},
        {"the highest standard id", {99999}, 100001},
        {"100000 on file", {100000}, 100001},
        {"user recipes", {7, 100001, 100005}, 100006},
    };
    Connection& conn = VederID().deVidur();
    for (const Case& c : cases) {
        exec("DELETE FROM Recipes");
        for (qint64 id : c.onFile)
            addRecipe({id, "On file"});
        EXPECT_EQ(newRecipeId(conn), c.expected) << c.what;
    }
}

} // namespace

// The recipe row: an update touches only what differs from what was read,
// and finds no row where another program removed the recipe; only a new
// recipe is inserted.
TEST_F(RecipeStoreTest, TheRowIsUpdatedWhereItIsAndInsertedOnlyWhenNew)
{
    addRecipe({100001, "Pie", 1, 2, 3.5});
    Connection& c = VederID().deVidur();
    RecipeRow row;
    row.id = 100001;
    row.read = {{"Title", "Pie"}, {"Cost", 3.5}, {"Source", QVariant()}, {"Keywords", QVariant()}};
    row.values = {{"Title", "Apple Pie"}, {"Cost", 3.5}, {"Source", ""}, {"Keywords", ";Fruit;"}};
    exec("UPDATE Recipes SET Source=NULL, Keywords=NULL WHERE RecipeID=100001");
    exec("UPDATE Recipes SET Cost=4 WHERE RecipeID=100001");   // another program, meanwhile
    EXPECT_TRUE(writeRecipeRow(c, row));
    EXPECT_EQ(scalar("SELECT Title || '|' || Cost || '|' || ifnull(Source,'null') || '|' || Keywords FROM Recipes").toString(),
              "Apple Pie|4.0|null|;Fruit;");

    exec("DELETE FROM Recipes");
    EXPECT_FALSE(writeRecipeRow(c, row));
    row.values = row.read;   // nothing changed: still nothing to find
    EXPECT_FALSE(writeRecipeRow(c, row));
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes").toInt(), 0);

    row.isNew = true;
    row.values = {{"Title", "Tart"}, {"CategoryID", 1}, {"StorageID", 1}, {"Servings", 2}, {"Cost", 0}};
    EXPECT_TRUE(writeRecipeRow(c, row));
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=100001").toString(), "Tart");

    // 0 names no recipe: no new row takes it.
    row.id = 0;
    EXPECT_THROW(writeRecipeRow(c, row), DataError);
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes WHERE RecipeID=0").toInt(), 0);
}
