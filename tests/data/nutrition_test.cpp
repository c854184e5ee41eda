#include "testenv.h"

#include "data/nutrition.h"

#include <cmath>

namespace {

class NutritionTest : public ProgramFolderTest {
protected:
    // Ingredient with the given serving size, calories and fat, and gram weights.
    void ingredient(int id, QVariant unitQty, QVariant cal, QVariant fat, QVariant cup, QVariant small,
                    QVariant whole, QVariant large = QVariant())
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, "
             "Cup_1, Small, Whole1GMet, Large) VALUES (?,?,?,?,?,?,?,?,?,?)",
             {id, QString("Ingr %1").arg(id), QString("Ingrs %1").arg(id), unitQty, cal, fat, cup, small, whole, large});
    }
    void recipe(int id, QVariant servings, double cal = 0, double fat = 0)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, TotalFat, WhenUpdated, Cost) "
             "VALUES (?,?,?,?,?,'200001010000',1.5)",
             {id, QString("Recipe %1").arg(id), servings, cal, fat});
    }
    void line(int recipeId, QVariant ingredientId, QVariant unitId, QVariant amount, int subRecipe = 0)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES (?,?,?,?,?)",
             {recipeId, ingredientId, subRecipe, amount, unitId});
    }
    double stored(int recipeId, const char* column)
    {
        return scalar(QString("SELECT %1 FROM Recipes WHERE RecipeID=?").arg(column), {recipeId}).toDouble();
    }
    static constexpr int kCup = 42, kSmall = 54, kRecipe = 57, kOunce = 1;
};

TEST_F(NutritionTest, WorkedExampleWithSubRecipe)
{
    ingredient(1, 100, 50, 2.5, 240, QVariant(), 150);
    recipe(10, 8, 100, 4.25);   // sub-recipe S
    recipe(11, 4);
    line(11, 1, kCup, 2);
    line(11, 1, kSmall, 1);
    line(11, 0, kRecipe, 0.5, 10);
    exec("UPDATE Recipes SET Sodium = 77, ExMeats = 3 WHERE RecipeID = 11");

    updateRecipeNutrition(11, 4);

    EXPECT_DOUBLE_EQ(stored(11, "Calories"), 179);
    EXPECT_DOUBLE_EQ(stored(11, "TotalFat"), 8.19);
    EXPECT_DOUBLE_EQ(stored(11, "Sodium"), 0);    // every nutrient is rewritten
    EXPECT_DOUBLE_EQ(stored(11, "ExMeats"), 3);   // nothing else is
    EXPECT_EQ(scalar("SELECT WhenUpdated FROM Recipes WHERE RecipeID=11").toString(), "200001010000");
    EXPECT_DOUBLE_EQ(stored(11, "Cost"), 1.5);
    EXPECT_DOUBLE_EQ(stored(10, "Calories"), 100);   // sub-recipes are taken as stored
}

// The same worked example when the empty piece weights were stored as 0 (as
// the ingredient editor and the repair of older files store them).
TEST_F(NutritionTest, WorkedExampleWithStoredZeroPieceWeights)
{
    ingredient(1, 100, 50, 2.5, 240, 0, 150, 0);
    recipe(10, 8, 100, 4.25);
    recipe(11, 4);
    line(11, 1, kCup, 2);
    line(11, 1, kSmall, 1);
    line(11, 0, kRecipe, 0.5, 10);
    updateRecipeNutrition(11, 4);
    EXPECT_DOUBLE_EQ(stored(11, "Calories"), 179);
    EXPECT_DOUBLE_EQ(stored(11, "TotalFat"), 8.19);

    // The batch after an ingredient change counts the same.
    exec("UPDATE Recipes SET Calories = 0, TotalFat = 0 WHERE RecipeID = 11");
    recomputeRecipesUsingIngredient(1);
    EXPECT_DOUBLE_EQ(stored(11, "Calories"), 179);
    EXPECT_DOUBLE_EQ(stored(11, "TotalFat"), 8.19);
}

struct LineCase {
    const char* name;
    QVariant ingredientId, unitId, amount;
    int subRecipe;
    double calories;   // expected per serving (1 serving)
};

TEST_F(NutritionTest, LineRules)
{
    exec("INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (900, 'each', NULL, 'v')");
    exec("INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (901, 'Small', 1, 'v')");
    ingredient(1, 100, 100, 0, 200, 0, 50, QVariant());   // Small stored as 0, Large null
    ingredient(5, 100, 100, 0, 200, 40, 50, 0);            // Large stored as 0
    ingredient(2, 0, 3, 0, 1, 1, 1);                       // serving size 0 = per gram
    ingredient(3, 100, QVariant(), 0, 100, 1, 1);          // a null nutrient
    ingredient(4, QVariant(), 100, 0, 100, 1, 1);          // no serving size
    recipe(50, 2, 10);                                     // sub-recipe: 10 cal x 2 servings
    const LineCase cases[] = {
        {"no unit uses the medium weight", 1, QVariant(), 2, 0, 100},
        {"unit without cups uses the medium weight", 1, 900, 1, 0, 50},
        {"small stored as 0 uses the medium weight", 1, kSmall, 3, 0, 150},
        {"small uses its own weight", 5, kSmall, 1, 0, 40},
        {"unit names are case-sensitive", 1, 901, 1, 0, 200},
        {"large stored as null uses the medium weight", 1, 46, 1, 0, 50},
        {"large stored as 0 uses the medium weight", 5, 46, 2, 0, 100},
        {"weight unit gives grams per unit", 1, kOunce, 1, 0, 28.35},
        {"serving size 0 counts as 1 gram", 2, kCup, 2, 0, 6},
        {"ordinary line with amount 0 adds nothing", 1, kCup, 0, 0, 0},
        {"null amount adds nothing", 1, kCup, QVariant(), 0, 0},
        {"null nutrient adds nothing", 3, kCup, 1, 0, 0},
        {"null serving size adds nothing", 4, kCup, 1, 0, 0},
        {"missing ingredient adds nothing", 999, kCup, 1, 0, 0},
        {"sub-recipe amount 0 is one batch", 0, kRecipe, 0, 50, 20},
        {"sub-recipe with missing ingredient id still counts", 999, kRecipe, 2, 50, 40},
        {"missing sub-recipe adds nothing", 0, kRecipe, 1, 4242, 0},
    };
    int id = 100;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        recipe(++id, 1);
        line(id, c.ingredientId, c.unitId, c.amount, c.subRecipe);
        updateRecipeNutrition(id, 1);
        EXPECT_NEAR(stored(id, "Calories"), std::round(c.calories), 1e-9);
    }
}

TEST_F(NutritionTest, EmptyRecipeAndRounding)
{
    recipe(1, 3, 500, 9);
    updateRecipeNutrition(1, 3);
    EXPECT_EQ(stored(1, "Calories"), 0);
    EXPECT_EQ(stored(1, "TotalFat"), 0);

    // 357 and 359 calories over 2 servings: exact halves go to the even neighbour.
    for (auto [recipeId, grams, expected] : {std::tuple{2, 357, 178}, std::tuple{3, 359, 180}}) {
        ingredient(recipeId + 100, 1, 1, 0, 1, 1, grams);   // the medium piece weighs `grams`
        recipe(recipeId, 2);
        line(recipeId, recipeId + 100, QVariant(), 1);
        updateRecipeNutrition(recipeId, 2);
        EXPECT_EQ(stored(recipeId, "Calories"), expected);
    }
    // Two decimals: 0.125 per serving is stored as 0.12.
    ingredient(8, 1, 0, 1, 1, 1, 1);
    recipe(4, 8);
    line(4, 8, QVariant(), 1);
    updateRecipeNutrition(4, 8);
    EXPECT_DOUBLE_EQ(stored(4, "TotalFat"), 0.12);
}

TEST_F(NutritionTest, NoWriteWithoutServingsOrRecipe)
{
    ingredient(1, 100, 100, 0, 200, 1, 50);
    recipe(5, 0, 42);
    line(5, 1, kCup, 1);
    updateRecipeNutrition(5, 0);
    EXPECT_EQ(stored(5, "Calories"), 42);
    EXPECT_NO_THROW(updateRecipeNutrition(777, 4));
    // The one-argument form reads the servings itself.
    exec("UPDATE Recipes SET Servings = 2 WHERE RecipeID = 5");
    updateRecipeNutrition(5);
    EXPECT_EQ(stored(5, "Calories"), 100);
}

TEST_F(NutritionTest, BatchRecomputesSubRecipesFirstAndOnlyDirectUsers)
{
    ingredient(1, 100, 100, 0, 100, 1, 1);   // one cup = 100 cal
    recipe(10, 1, 5);    // S: contains the ingredient, used by others
    line(10, 1, kCup, 1);
    recipe(20, 1, 5);    // uses S only
    line(20, 0, kRecipe, 1, 10);
    recipe(30, 1, 5);    // contains the ingredient and S
    line(30, 1, kCup, 1);
    line(30, 0, kRecipe, 1, 10);
    recipe(40, 1, 5);    // unrelated
    exec("UPDATE Ingredients SET Calories = 200 WHERE IngredientID = 1");

    QVector<std::tuple<int, int, int>> calls;
    recomputeRecipesUsingIngredient(1, [](void* ctx, int pass, int pos, int count) {
        static_cast<QVector<std::tuple<int, int, int>>*>(ctx)->push_back({pass, pos, count});
    }, &calls);

    EXPECT_EQ(stored(10, "Calories"), 200);
    EXPECT_EQ(stored(30, "Calories"), 400);   // saw S already updated
    EXPECT_EQ(stored(20, "Calories"), 5);     // only through a sub-recipe: left alone
    EXPECT_EQ(stored(40, "Calories"), 5);
    const QVector<std::tuple<int, int, int>> expected{{1, 1, 1}, {2, 1, 2}, {2, 2, 2}};
    EXPECT_EQ(calls, expected);
}

TEST_F(NutritionTest, BatchFailureLeavesEveryRecipeAsItWas)
{
    ingredient(1, 100, 100, 0, 100, 1, 1);
    for (int id : {1, 2, 3}) {
        recipe(id, 1, 5);
        line(id, 1, kCup, 1);
    }
    exec("CREATE TRIGGER failOnThree BEFORE UPDATE ON Recipes WHEN old.RecipeID = 3 "
         "BEGIN SELECT RAISE(ABORT, 'disk trouble'); END");
    EXPECT_THROW(recomputeRecipesUsingIngredient(1), DataError);
    for (int id : {1, 2, 3})
        EXPECT_EQ(stored(id, "Calories"), 5) << id;
    EXPECT_FALSE(VederID().deVidur().inTransaction());
}

} // namespace
