#include "testenv.h"

#include "data/nutritionbatch.h"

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
    static constexpr int kCup = 42, kPint = 51, kSmall = 54, kRecipe = 57, kOunce = 1;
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
    ingredient(6, 100, 100, 0, 0, 0, 50);                  // no cup weight, stored as 0
    ingredient(7, 100, 100, 0, QVariant(), 0, 50);         // no cup weight, Null
    ingredient(8, 100, 100, 0, 0, 0, QVariant());          // neither cup nor medium weight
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
        {"amount 0 counts one unit", 1, kCup, 0, 0, 200},
        {"null amount counts one unit", 1, kCup, QVariant(), 0, 200},
        {"cup weight 0 uses medium weight x cups", 6, kPint, 1, 0, 100},
        {"null cup weight uses medium weight x cups", 7, kPint, 1, 0, 100},
        {"cup weight 0 with no medium weight adds nothing", 8, kCup, 1, 0, 0},
        {"weight unit ignores the missing cup weight", 6, kOunce, 1, 0, 28.35},
        {"null nutrient adds nothing", 3, kCup, 1, 0, 0},
        {"null serving size adds nothing", 4, kCup, 1, 0, 0},
        {"missing ingredient keeps the stored values", 999, kCup, 1, 0, 5},
        {"sub-recipe amount 0 is one batch", 0, kRecipe, 0, 50, 20},
        {"sub-recipe with missing ingredient id still counts", 999, kRecipe, 2, 50, 40},
        {"missing sub-recipe keeps the stored values", 0, kRecipe, 1, 4242, 5},
    };
    int id = 100;
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        recipe(++id, 1, 5);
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

// C is used by B, B by A, and D uses both: C and B contain the ingredient,
// A and D only through their sub-recipes. An unrelated recipe and a cycle
// (E and F use each other) stand beside them.
class SubRecipeUsersTest : public NutritionTest {
protected:
    void SetUp() override
    {
        NutritionTest::SetUp();
        ingredient(1, 100, 100, 0, 100, 1, 1);   // one cup = 100 cal
        recipe(10, 2, 100);     // C: 2 cups over 2 servings
        line(10, 1, kCup, 2);
        recipe(20, 4, 75);      // B: a batch of C and a cup, over 4
        line(20, 0, kRecipe, 1, 10);
        line(20, 1, kCup, 1);
        recipe(30, 1, 300);     // A: a batch of B
        line(30, 0, kRecipe, 1, 20);
        recipe(40, 2, 250);     // D: a batch of B and one of C, over 2
        line(40, 0, kRecipe, 1, 20);
        line(40, 0, kRecipe, 1, 10);
        recipe(45, 1, 5);       // unrelated
        line(45, 0, kRecipe, 1, 99);
        recipe(50, 1, 100);     // E uses F, F uses E
        line(50, 1, kCup, 1);
        line(50, 0, kRecipe, 1, 60);
        recipe(60, 1, 100);
        line(60, 0, kRecipe, 1, 50);
    }
    QList<double> calories(const QList<int>& ids)
    {
        QList<double> out;
        for (int id : ids)
            out << stored(id, "Calories");
        return out;
    }
};

TEST_F(SubRecipeUsersTest, BatchRecomputesEveryUserAfterTheRecipesItUses)
{
    exec("UPDATE Ingredients SET Calories = 200 WHERE IngredientID = 1");
    exec("UPDATE Recipes SET Calories = 100 WHERE RecipeID IN (50, 60)");
    QList<QPair<int, int>> steps;
    recomputeRecipesUsingIngredient(1, [&](int position, int count) { steps << qMakePair(position, count); });

    // C 400/2; B (400 + 200)/4; A 150 x 4; D (600 + 400)/2.
    EXPECT_EQ(calories({10, 20, 30, 40}), (QList<double>{200, 150, 600, 500}));
    EXPECT_EQ(stored(45, "Calories"), 5);
    // The cycle is cut where it closes: each of E and F once, one after the
    // other (E: a cup and a batch of F; F: a batch of E).
    const QList<double> cycle = calories({50, 60});
    EXPECT_TRUE(cycle == (QList<double>{300, 100}) || cycle == (QList<double>{300, 300}))
        << cycle[0] << " " << cycle[1];
    ASSERT_EQ(steps.size(), 6);   // every recipe once
    for (int i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], qMakePair(i + 1, 6));
}

TEST_F(SubRecipeUsersTest, ASavedRecipesUsersFollowItsNewValues)
{
    struct Case {
        const char* what;
        const char* change;      // what the save wrote into C
        QList<double> users;     // B, A, D afterwards
    };
    const Case cases[] = {
        {"per-serving values", "UPDATE Recipes SET Calories = 150 WHERE RecipeID = 10", {100, 400, 350}},
        {"servings alone", "UPDATE Recipes SET Servings = 4 WHERE RecipeID = 10", {125, 500, 450}},
        {"nothing users read", "UPDATE Recipes SET Title = 'Stock', Cost = 9 WHERE RecipeID = 10", {75, 300, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE Recipes SET Calories = 100, Servings = 2 WHERE RecipeID = 10");
        exec("UPDATE Recipes SET Calories = 75 WHERE RecipeID = 20");
        exec("UPDATE Recipes SET Calories = 300 WHERE RecipeID = 30");
        exec("UPDATE Recipes SET Calories = 250 WHERE RecipeID = 40");
        // A stale value tells whether the walk ran: A is recomputed only by it.
        exec("UPDATE Recipes SET Calories = 300, Sodium = 7 WHERE RecipeID = 30");
        SubRecipeUsers users(10);
        exec(c.change);
        users.recompute();
        EXPECT_EQ(calories({20, 30, 40}), c.users);
        EXPECT_EQ(stored(30, "Sodium"), QString(c.what) == "nothing users read" ? 7 : 0);
        EXPECT_EQ(stored(45, "Calories"), 5);
    }
}

TEST_F(SubRecipeUsersTest, ACycleEndsTheWalkBeforeTheSavedRecipe)
{
    SubRecipeUsers users(50);
    exec("UPDATE Recipes SET Calories = 1000 WHERE RecipeID = 50");
    int steps = 0;
    users.recompute([&](int, int count) { ++steps; EXPECT_EQ(count, 1); });
    EXPECT_EQ(steps, 1);
    EXPECT_EQ(stored(60, "Calories"), 1000);   // F: a batch of E
    EXPECT_EQ(stored(50, "Calories"), 1000);   // E keeps what its save wrote
    // A recipe no other uses has no one to follow it.
    SubRecipeUsers alone(45);
    exec("UPDATE Recipes SET Calories = 9 WHERE RecipeID = 45");
    EXPECT_NO_THROW(alone.recompute());
    EXPECT_FALSE(NutritionStatements(VederID().deVidur()).stored(4242).found);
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
