// Recipe nutrition against values another program wrote as text where the
// tables hold numbers: a sum with such a term is not counted as 0 nor as one
// unit, the recomputation leaves that nutrient as stored, and says which
// value it could not read.

#include "testenv.h"

#include "data/nutritionbatch.h"

namespace {

// A (1) and B (2): 100 g servings, a cup weighs 100 g.
// R (10): a cup of A and a cup of B. U (40): a batch of R.
// S (20): a batch of T (30, not recomputed: no line of B) and a cup of B.
class UnreadNutritionTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        rows();
    }
    // The rows above, afresh.
    void rows()
    {
        for (const char* table : {"Ingredients", "Recipes", "RecipeIngredients"})
            exec(QString("DELETE FROM %1").arg(table));
        ingredient(1, "Salt", 100, 200);
        ingredient(2, "Pepper", 50, 10);
        recipe(10, "Herb Chicken");
        recipe(20, "Soup");
        recipe(30, "Stock");
        recipe(40, "Chicken Plate");
        exec("UPDATE Recipes SET Calories = 100, Sodium = 20 WHERE RecipeID = 30");
        line(10, 1, kCup, 1);
        line(10, 2, kCup, 1);
        line(20, 0, kRecipe, 1, 30);
        line(20, 2, kCup, 1);
        line(40, 0, kRecipe, 1, 10);
    }
    void ingredient(int id, const QString& name, double calories, double sodium)
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Sodium, Cup_1, "
             "Whole1GMet) VALUES (?,?,?,100,?,?,100,50)",
             {id, name, name + "s", calories, sodium});
    }
    void recipe(int id, const QString& title)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Sodium, Cost) VALUES (?,?,1,7,7,0)",
             {id, title});
    }
    void line(int recipeId, int ingredientId, int unitId, double amount, int subRecipe = 0)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES (?,?,?,?,?)",
             {recipeId, ingredientId, subRecipe, amount, unitId});
    }
    // The stored value exactly as on file ("7.0", "'38,758'").
    QString quoted(int recipeId, const char* column)
    {
        return scalar(QString("SELECT quote(%1) FROM Recipes WHERE RecipeID = ?").arg(column), {recipeId}).toString();
    }
    static constexpr int kCup = 42, kRecipe = 57;
};

struct Expect {
    int recipe;
    const char* calories;   // quoted as stored afterwards: "7.0" is the value left as it was
    const char* sodium;
};

struct UnreadCase {
    const char* what;
    const char* change;      // what another program wrote
    QList<Expect> after;     // Herb Chicken, Soup, Chicken Plate
    QStringList unread;      // what the batch says it could not read
    QStringList kept;        // and which nutrients it left as stored
};

TEST_F(UnreadNutritionTest, ABatchLeavesWhatItCannotCountAsStoredAndSaysWhy)
{
    const UnreadCase cases[] = {
        {"nothing unreadable", "SELECT 1",
         {{10, "150.0", "210.0"}, {20, "150.0", "30.0"}, {40, "150.0", "210.0"}}, {}, {}},
        {"an ingredient's nutrient with a thousands separator",
         "UPDATE Ingredients SET Sodium = '38,758' WHERE IngredientID = 1",
         {{10, "150.0", "7.0"}, {20, "150.0", "30.0"}, {40, "150.0", "7.0"}},
         {"Salt: Sodium"}, {"Herb Chicken: Sodium", "Chicken Plate: Sodium"}},
        {"an ingredient's nutrient with its unit", "UPDATE Ingredients SET Sodium = '900mg' WHERE IngredientID = 1",
         {{10, "150.0", "7.0"}, {20, "150.0", "30.0"}, {40, "150.0", "7.0"}},
         {"Salt: Sodium"}, {"Herb Chicken: Sodium", "Chicken Plate: Sodium"}},
        {"a line's amount", "UPDATE RecipeIngredients SET Amount = 'two' WHERE RecipeID = 10 AND IngredientID = 1",
         {{10, "7.0", "7.0"}, {20, "150.0", "30.0"}, {40, "7.0", "7.0"}},
         {"Herb Chicken, line of Salt: Amount \"two\" (not an amount from 0 to 99,999)"}},
        // The amount is what its text says, whatever the hidden Amount holds.
        {"a line's amount text that says no number",
         "UPDATE RecipeIngredients SET TextAmount = 'a handful', Amount = 2 WHERE RecipeID = 10 AND IngredientID = 1",
         {{10, "7.0", "7.0"}, {20, "150.0", "30.0"}, {40, "7.0", "7.0"}},
         {"Herb Chicken, line of Salt: Amount \"a handful\" (not an amount from 0 to 99,999)"}},
        {"a line's amount text dividing by 0", "UPDATE RecipeIngredients SET TextAmount = '1/0' WHERE RecipeID = 10",
         {{10, "7.0", "7.0"}, {20, "150.0", "30.0"}, {40, "7.0", "7.0"}},
         {"Herb Chicken, line of Salt: Amount \"1/0\" (not an amount from 0 to 99,999)",
          "Herb Chicken, line of Pepper: Amount \"1/0\" (not an amount from 0 to 99,999)"}},
        {"a sub-recipe line's amount text", "UPDATE RecipeIngredients SET TextAmount = '3 4' WHERE RecipeID = 20 AND IngrRecipeID = 30",
         {{10, "150.0", "210.0"}, {20, "7.0", "7.0"}, {40, "150.0", "210.0"}},
         {"Soup, line of Stock: Amount \"3 4\" (not an amount from 0 to 99,999)"}},
        // Each line counts one and a half, whatever Amount holds.
        {"amount texts that read", "UPDATE RecipeIngredients SET TextAmount = CASE IngredientID WHEN 1 THEN '1 1/2' ELSE '1.5' END",
         {{10, "225.0", "315.0"}, {20, "225.0", "45.0"}, {40, "338.0", "472.0"}}, {}, {}},
        {"an ingredient's cup weight", "UPDATE Ingredients SET Cup_1 = '1 cup' WHERE IngredientID = 1",
         {{10, "7.0", "7.0"}, {20, "150.0", "30.0"}, {40, "7.0", "7.0"}},
         {"Salt: grams in 1 cup"}},
        {"an ingredient's serving size", "UPDATE Ingredients SET UnitQuantity = 'a pinch' WHERE IngredientID = 1",
         {{10, "7.0", "7.0"}, {20, "150.0", "30.0"}, {40, "7.0", "7.0"}},
         {"Salt: Serving Size"}},
        {"a line's ingredient", "UPDATE RecipeIngredients SET IngredientID = 'Salt' WHERE RecipeID = 10 AND IngredientID = 1",
         {{10, "7.0", "7.0"}, {20, "150.0", "30.0"}, {40, "7.0", "7.0"}},
         {"Herb Chicken, line of Salt: ingredient"}},
        {"a sub-recipe's stored nutrient", "UPDATE Recipes SET Sodium = 'lots' WHERE RecipeID = 30",
         {{10, "150.0", "210.0"}, {20, "150.0", "7.0"}, {40, "150.0", "210.0"}},
         {"Stock: Sodium"}, {"Soup: Sodium"}},
        {"a sub-recipe's servings", "UPDATE Recipes SET Servings = 'one' WHERE RecipeID = 30",
         {{10, "150.0", "210.0"}, {20, "7.0", "7.0"}, {40, "150.0", "210.0"}},
         {"Stock: Servings"}},
        {"a sub-recipe line's amount", "UPDATE RecipeIngredients SET Amount = 'half' WHERE RecipeID = 20 AND IngrRecipeID = 30",
         {{10, "150.0", "210.0"}, {20, "7.0", "7.0"}, {40, "150.0", "210.0"}},
         {"Soup, line of Stock: Amount \"half\" (not an amount from 0 to 99,999)"}},
        {"a sub-recipe line's recipe", "UPDATE RecipeIngredients SET IngrRecipeID = 'Stock pot' WHERE RecipeID = 20 AND IngrRecipeID = 30",
         {{10, "150.0", "210.0"}, {20, "7.0", "7.0"}, {40, "150.0", "210.0"}},
         {"Soup, line of Stock pot: sub-recipe"}},
    };
    const QString all = "Calories, Total Fat, Saturated Fat, Cholesterol, Total Carbohydrates, Fiber, Sugar, Sodium, "
                        "Protein, Vitamin A, Vitamin C, Calcium, Iron, Alcohol";
    for (const UnreadCase& c : cases) {
        SCOPED_TRACE(c.what);
        rows();
        exec(c.change);
        const QString changed = scalar("SELECT group_concat(quote(Sodium) || quote(Cup_1) || quote(UnitQuantity)) "
                                       "FROM Ingredients").toString()
            + scalar("SELECT group_concat(quote(Amount) || quote(IngredientID) || quote(IngrRecipeID) || quote(TextAmount)) "
                     "FROM RecipeIngredients").toString();
        const QString stock = quoted(30, "Sodium") + quoted(30, "Servings");

        const UnreadNutrition unread = recomputeRecipesUsingIngredient(2);

        for (const Expect& e : c.after) {
            EXPECT_EQ(quoted(e.recipe, "Calories"), e.calories) << e.recipe;
            EXPECT_EQ(quoted(e.recipe, "Sodium"), e.sodium) << e.recipe;
        }
        QStringList values;
        for (const UnreadValue& v : unread.values())
            values << v.text();
        EXPECT_EQ(values, c.unread);
        // A value that makes every sum unreadable keeps all 14 nutrients.
        QStringList kept = c.kept;
        if (kept.isEmpty() && !c.unread.isEmpty())
            for (const Expect& e : c.after)
                if (QString(e.calories) == "7.0")
                    kept << scalar("SELECT Title FROM Recipes WHERE RecipeID = ?", {e.recipe}).toString() + ": " + all;
        EXPECT_EQ(unread.kept(), kept);
        // What another program wrote is not touched.
        EXPECT_EQ(scalar("SELECT group_concat(quote(Sodium) || quote(Cup_1) || quote(UnitQuantity)) "
                         "FROM Ingredients").toString()
                      + scalar("SELECT group_concat(quote(Amount) || quote(IngredientID) || quote(IngrRecipeID) "
                               "|| quote(TextAmount)) FROM RecipeIngredients").toString(),
                  changed);
        EXPECT_EQ(quoted(30, "Sodium") + quoted(30, "Servings"), stock);
    }
}

// An unreadable stored nutrient of the recipe itself is rewritten by a sum
// that can be read: the recomputation does not read its own old values.
TEST_F(UnreadNutritionTest, ARecipesOwnTextValueIsReplacedByWhatItsLinesMake)
{
    exec("UPDATE Recipes SET Sodium = '38,758' WHERE RecipeID = 10");
    EXPECT_TRUE(updateRecipeNutrition(10).isEmpty());
    EXPECT_EQ(quoted(10, "Sodium"), "210.0");
}

TEST_F(UnreadNutritionTest, TheWordsNameEveryValueAndCutOnlyWhatTheLogHolds)
{
    exec("UPDATE Ingredients SET Sodium = '38,758', Iron = 'some' WHERE IngredientID = 1");
    const UnreadNutrition unread = recomputeRecipesUsingIngredient(2);
    EXPECT_EQ(unread.message(true),
              "These values on file are not numbers and could not be read:\r   Salt: Sodium\r   Salt: Iron"
              "\r\rSo the recipe nutrition that counts them was left as it was:"
              "\r   Herb Chicken: Sodium, Iron\r   Chicken Plate: Sodium, Iron");
    EXPECT_TRUE(unread.message(false).endsWith("\r\rZLLog.txt could not be written."));
    EXPECT_EQ(unread.logLines(),
              (QStringList{"Recipe nutrition could not read Salt: Sodium (Ingredients): not a number",
                           "Recipe nutrition could not read Salt: Iron (Ingredients): not a number",
                           "Recipe nutrition left as stored: Herb Chicken: Sodium, Iron",
                           "Recipe nutrition left as stored: Chicken Plate: Sodium, Iron"}));

    // Many recipes: the message names the first ones and points to the log.
    for (int id = 100; id < 120; ++id) {
        recipe(id, QString("Dish %1").arg(id));
        line(id, 1, kCup, 1);
        line(id, 2, kCup, 1);
    }
    const UnreadNutrition many = recomputeRecipesUsingIngredient(2);
    EXPECT_EQ(many.kept().size(), 22);
    EXPECT_TRUE(many.message(true).contains("\r   and 7 more\r\rZLLog.txt names them all."))
        << many.message(true).toStdString();
    EXPECT_EQ(many.logLines().size(), 24);
}

// The editor's count of the lines on screen: a typed amount is a number, an
// ingredient's value is read as stored.
TEST_F(UnreadNutritionTest, TheEditorsSumsNameTheIngredientAndTheNutrient)
{
    NutritionLine salt;
    salt.unit = "cup";
    salt.ingredient = "Salt";
    salt.amount = 2.0;
    salt.unitQuantity = 100;
    salt.cup1 = 100;
    salt.cups = 1.0;
    salt.nutrients[0] = 100;
    salt.nutrients[7] = "38,758";
    NutrientSums sums;
    addIngredientLine(sums, salt);
    const NutrientValues values = perServing(sums, 4);
    EXPECT_EQ(values[0], 50);
    EXPECT_FALSE(values[7].has_value());
    EXPECT_EQ(sums.unread[7], (QList<UnreadValue>{{"Ingredients", "Salt", "Sodium"}}));
    EXPECT_TRUE(sums.isReadable(1));

    NutritionStatements statements(VederID().deVidur());
    exec("UPDATE Recipes SET Sodium = 'lots' WHERE RecipeID = 30");
    addSubRecipe(sums, statements.stored(30), 0.5);
    EXPECT_EQ(perServing(sums, 1)[0], 250);   // 200 + half a batch of Stock (100 x 1 serving)
    EXPECT_EQ(sums.unread[7].size(), 2);
    EXPECT_EQ(sums.unread[7][1].text(), "Stock: Sodium");
}

} // namespace
