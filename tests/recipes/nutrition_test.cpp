// Nutrition per serving of the editor's grid lines, and the keyword text.

#include "recipetestenv.h"

#include "data/nutritionbatch.h"
#include "recipes/recipekeywords.h"
#include "recipes/recipenutrition.h"

namespace {

// Fixture ingredients: X with 50 kcal and 2.5 g fat per 100 g and a null small weight; NoCup with
// no cup weight and 50 g medium pieces; Zero serving; and NullCup; plus sub-recipe S of 8 servings
// stored at 100 kcal and 4.25 g fat each, so a batch is 800 kcal and 34 g fat.
class NutritionTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        // X: 50 kcal and 2.5 g fat per 100 g; a cup weighs 240 g, a medium piece 150 g.
        addIngredient(1, "X", 50, 2.5, 240, QVariant(), 150, QVariant());
        addIngredient(2, "NoCup", 100, 0, 0, 0, 50, 0);        // no cup weight, small 0
        addIngredient(3, "Zero serving", 1, 0, 10, 0, 5, 0, 0);  // UnitQuantity 0
        addIngredient(4, "NullCup", 100, 0, QVariant(), 0, 50, 0);
        addRecipe(900, "S", 8, 1, 100, 4.25);
    }
    // Builds one grid line with the first field 0 and the fifth left empty.
    static RecipeLine line(const QString& amount, const QString& unit, const QString& ingr, int ingrId, int subId,
                           int unitId)
    {
        return {0, amount, unit, ingr, QString(), ingrId, subId, unitId};
    }
};

} // namespace

TEST_F(NutritionTest, GridLinesGivePerServingValues)
{
    struct Case {
        const char* what;
        QList<RecipeLine> lines;
        int servings;
        QString calories, fat;
    };
    // Worked example: 2 cups of X are 480 g (240 kcal, 12 g), the small falls back to 150 g (75
    // kcal, 3.75 g), half of S is 400 kcal and 17 g; over 4 servings 715 / 4 = 178.75 gives "179"
    // and 32.75 / 4 = 8.1875 gives "8.19".
    const Case cases[] = {
        {"worked example: cups, a small piece without weight, half a sub-recipe",
         {line("2", "cup(s)", "X", 1, 0, 42), line("1", "small", "X", 1, 0, 54), line("1/2", "RECIPE", "S", 0, 900, 57)},
         4, "179", "8.19"},
        {"no lines", {line("", "", "", 0, 0, 0)}, 4, "0", "0"},
        {"empty amount counts one unit", {line("", "cup(s)", "X", 1, 0, 42)}, 1, "120", "6"},
        {"amount 0 counts one unit", {line("0", "cup(s)", "X", 1, 0, 42)}, 1, "120", "6"},
        {"no unit counts medium pieces", {line("2", "", "X", 1, 0, 0)}, 1, "150", "7.5"},
        {"no ingredient adds nothing", {line("2", "cup(s)", "", 0, 0, 42)}, 1, "0", "0"},
        {"serving size 0 counts as 1 gram", {line("1", "cup(s)", "Zero serving", 3, 0, 42)}, 1, "10", "0"},
        {"small of 0 falls back to the medium weight", {line("1", "small", "NoCup", 2, 0, 54)}, 1, "50", "0"},
        {"volume unit without cup weight uses medium weight x cups", {line("1", "pint(s)", "NoCup", 2, 0, 51)}, 1, "100", "0"},
        {"volume unit with a Null cup weight too", {line("1", "pint(s)", "NullCup", 4, 0, 51)}, 1, "100", "0"},
        {"weight unit counts its grams", {line("1", "ounce(s)", "X", 1, 0, 48)}, 1, "14", "0.71"},
        {"sub-recipe amount 2 adds two batches", {line("2", "RECIPE", "S", 0, 900, 57)}, 4, "400", "17"},
        {"sub-recipe amount 0 adds one batch", {line("0", "RECIPE", "S", 0, 900, 57)}, 4, "200", "8.5"},
        {"sub-recipe no longer on file is not counted", {line("1", "RECIPE", "Gone", 0, 901, 57)}, 1, "", ""},
        {"RECIPE in lower case is an ingredient line", {line("1", "recipe", "X", 1, 900, 47)}, 1, "75", "3.75"},
        {"servings 0 shows 0", {line("2", "cup(s)", "X", 1, 0, 42)}, 0, "0", "0"},
        {"preparation alone is no line", {line("", "", "", 1, 0, 42)}, 1, "0", "0"},
        {"halves go to the even neighbour", {line("1", "", "X", 1, 0, 47)}, 2, "38", "1.88"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // texts() gives all 14 nutrients as shown, calories first and fat second; an empty text
        // means no value.
        const QStringList texts = recipeNutrition(c.lines, c.servings).texts();
        ASSERT_EQ(texts.size(), 14);
        EXPECT_EQ(texts[0], c.calories);
        EXPECT_EQ(texts[1], c.fat);
    }
}

// A value stored as text where a number belongs is never counted: the
// nutrients it enters have no value, and the words name the item and what.
TEST_F(NutritionTest, ValuesThatCannotBeReadLeaveTheirNutrientsWithoutValue)
{
    // Three values stored as text: X's sodium, NoCup's medium-piece weight, and S's stored
    // protein.
    exec("UPDATE Ingredients SET Sodium = '900mg' WHERE IngredientID = 1");
    exec("UPDATE Ingredients SET Whole1GMet = 'heavy' WHERE IngredientID = 2");
    exec("UPDATE Recipes SET Protein = 'n/a' WHERE RecipeID = 900");
    struct Case {
        const char* what;
        QList<RecipeLine> lines;
        QString calories, sodium, protein;
        QStringList words;
    };
    const Case cases[] = {
        {"a nutrient: that nutrient only", {line("1", "cup(s)", "X", 1, 0, 42)}, "120", "", "0",
         {"X: Sodium"}},
        {"a weight the line uses: every nutrient", {line("1", "", "NoCup", 2, 0, 0)}, "", "", "",
         {"NoCup: grams in 1 whole medium"}},
        {"a weight the line does not use", {line("1", "ounce(s)", "NoCup", 2, 0, 48)}, "28", "0", "0", {}},
        {"a sub-recipe's stored nutrient", {line("1", "RECIPE", "S", 0, 900, 57)}, "800", "0", "",
         {"S: Protein"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One serving, so each figure is the whole line's: the ounce line is about 28.35 g of
        // NoCup, "28" kcal; one batch of S is 800 kcal.
        const RecipeNutrition n = recipeNutrition(c.lines, 1);
        const QStringList texts = n.texts();
        EXPECT_EQ(texts[0], c.calories);
        EXPECT_EQ(texts[7], c.sodium);
        EXPECT_EQ(texts[8], c.protein);
        // unreadable names each item and field that could not be read, only when the line uses it.
        EXPECT_EQ(n.unreadable, c.words);
    }
}

// The cook saves a recipe with what the editor calculated; the recalculation
// after an ingredient's save and the one after a sub-recipe's save then store
// the same values from the same saved lines.
TEST_F(NutritionTest, SavedLinesStoreTheSameWhicheverCalculationRanLast)
{
    // The stock's batch is one cup of X, 120 kcal, stored as 60 kcal over 2 servings; each soup
    // adds one batch of it.
    constexpr int kStock = 902;
    addRecipe(kStock, "Stock", 2, 1, 60);   // a cup of X over 2 servings
    addLine(kStock, 1, 0, "1", 42, "", 1);
    struct Case {
        const char* what;
        int ingredient;
        QVariant amount;   // Null: the line holds no amount at all
        int unit;
        double calories;   // the line's, beside the 120 of a batch of stock
    };
    // Line calories: 2 cups of NoCup without a cup weight are 2 medium pieces of 50 g, 100 kcal;
    // NullCup's cup is one 50 g piece; X's amount 0 or Null counts one cup of 240 g, 120 kcal.
    const Case cases[] = {
        {"2 cup(s) without a cup weight: medium pieces", 2, 2, 42, 100},
        {"a Null cup weight", 4, 1, 42, 50},
        {"amount 0 is one cup", 1, 0, 42, 120},
        {"a Null amount is one cup", 1, QVariant(), 42, 120},
    };
    int id = 910;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ++id;
        addRecipe(id, QString("Soup %1").arg(id), 1);
        // Inserted directly so the amount can be Null; the text amount is Null with it, else the
        // amount as text.
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "OrderID) VALUES (?,?,0,?,?,?,1)",
             {id, c.ingredient, c.amount, c.amount.isNull() ? QVariant() : c.amount.toString(), c.unit});
        addLine(id, 0, kStock, "1", 57, "", 2);
        const double expected = c.calories + 120;
        auto calories = [&] { return scalar("SELECT Calories FROM Recipes WHERE RecipeID=?", {id}).toDouble(); };

        open("edit", id);
        editor->cmdRecalculate_Click();
        EXPECT_EQ(box("txtCalories")->text(), QString::number(expected));
        editor->cmdOK_Click();
        ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        EXPECT_EQ(calories(), expected) << "the editor's save";
        delete editor.data();

        // Set to -1 so the check proves the batch recalculation wrote the value, not that the
        // editor's save was left.
        exec("UPDATE Recipes SET Calories = -1 WHERE RecipeID = ?", {id});
        recomputeRecipesUsingIngredient(c.ingredient);
        EXPECT_EQ(calories(), expected) << "the batch after the ingredient's save";

        // The stock saved for twice the servings: a batch of it is the same,
        // and the soup above it is recalculated.
        exec("UPDATE Recipes SET Calories = -1 WHERE RecipeID = ?", {id});
        // The stock is reset each case, because the previous case saved it with 4 servings at 30
        // kcal.
        exec("UPDATE Recipes SET Servings = 2, Calories = 60 WHERE RecipeID = ?", {kStock});
        open("edit", kStock);
        box("txtServings_0")->setText("4");
        clickOn(box("txtTitle"));
        editor->cmdRecalculate_Click();
        editor->cmdOK_Click();
        ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        // 120 kcal over 4 servings is 30; the batch stays 120, so the soup's expected value holds.
        ASSERT_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=?", {kStock}).toDouble(), 30);
        EXPECT_EQ(calories(), expected) << "the recalculation after the sub-recipe's save";
        delete editor.data();
    }
}

// Keywords are matched whole and with case between semicolons; the text wraps each in semicolons,
// and an empty list gives an empty text.
TEST(RecipeKeywords, WholeKeywordsBetweenSemicolons)
{
    EXPECT_TRUE(recipeKeywordsContain(";Apple Pie;Soup;", "Apple Pie"));
    EXPECT_TRUE(recipeKeywordsContain(";Apple Pie;Soup;", "Soup"));
    EXPECT_FALSE(recipeKeywordsContain(";Apple Pie;Soup;", "Pie"));
    EXPECT_FALSE(recipeKeywordsContain(";Apple Pie;", "apple pie"));
    EXPECT_FALSE(recipeKeywordsContain("", "Pie"));
    EXPECT_EQ(recipeKeywordsText({"Apple Pie", "Pie"}), ";Apple Pie;Pie;");
    EXPECT_EQ(recipeKeywordsText({}), "");

    // The text the editor holds: the ticks, and what it stored that the list lost.
    struct Case {
        const char* what;
        QStringList ticked;
        QString current, stored, text;
    };
    // The categories still on the list; a stored keyword not among them is kept only when the
    // current text still holds it.
    const QStringList listed{"Quick", "Soup"};
    const Case cases[] = {
        {"a stored category deleted stays", {"Quick"}, ";Holiday;Quick;", ";Holiday;", ";Holiday;Quick;"},
        {"a tick not stored goes with its category", {"Quick"}, ";Quick;Spicy;", ";Holiday;", ";Quick;"},
        {"a stored category unticked before it was deleted stays out", {}, "", ";Holiday;", ""},
        {"in list order whatever the case", {"Quick", "Soup"}, ";apple;Quick;Soup;", ";apple;", ";apple;Quick;Soup;"},
    };
    // Each case gives the ticks, the current text and the stored text, and checks the text the
    // editor holds.
    for (const Case& c : cases)
        EXPECT_EQ(recipeKeywordsText(c.ticked, listed, c.current, c.stored), c.text) << c.what;
}
