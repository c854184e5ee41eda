// A recipe whose Servings another program left blank, below 1 or not a
// number has no nutrition per serving to give: the recomputation after an
// ingredient change counts nothing of it (not none of it, not less than
// none), leaves it and every recipe above it as stored, and names it.

#include "testenv.h"

#include "data/nutritionbatch.h"

namespace {

// A cup of either ingredient is its 100 g serving.
// Marinara Sauce (10, 4 servings): 2 cups of tomato.
// Spaghetti Marinara (20, 2 servings): 2 cups of pasta, half a batch of Marinara.
// Sunday Dinner (30, 1 serving): a batch of Spaghetti.
// Pasta Salad (40, 1 serving): a cup of pasta, and nothing else.
// Every recipe stores Calories 7 and Sodium 7, its other nutrients blank.
class NoServingsTest : public ProgramFolderTest {
protected:
    void SetUp() override
    {
        ProgramFolderTest::SetUp();
        ingredient(kTomato, "Tomato", 40, 20);
        ingredient(kPasta, "Pasta", 350, 10);
        recipe(10, "Marinara Sauce", 4);
        recipe(20, "Spaghetti Marinara", 2);
        recipe(30, "Sunday Dinner", 1);
        recipe(40, "Pasta Salad", 1);
        line(10, kTomato, kCup, 2);
        line(20, kPasta, kCup, 2);
        line(20, 0, kRecipe, 0.5, 10);
        line(30, 0, kRecipe, 1, 20);
        line(40, kPasta, kCup, 1);
    }
    void ingredient(int id, const QString& name, double calories, double sodium)
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, Sodium, Cup_1, "
             "Whole1GMet) VALUES (?,?,?,100,?,?,100,50)",
             {id, name, name + "es", calories, sodium});
    }
    void recipe(int id, const QString& title, int servings)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Sodium, Cost) VALUES (?,?,?,7,7,0)",
             {id, title, servings});
    }
    void line(int recipeId, int ingredientId, int unitId, double amount, int subRecipe = 0)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) VALUES (?,?,?,?,?)",
             {recipeId, ingredientId, subRecipe, amount, unitId});
    }
    // The recipe's Servings and 14 nutrients exactly as on file.
    QString stored(int recipeId)
    {
        return scalar("SELECT quote(Servings) || ' ' || quote(Calories) || ' ' || quote(Sodium) || ' ' || "
                      "quote(TotalFat) || quote(SatFat) || quote(Cholesterol) || quote(Carbo) || quote(Fiber) || "
                      "quote(Sugars) || quote(Protein) || quote(VitaminA) || quote(VitaminC) || quote(Calcium) || "
                      "quote(Iron) || quote(Alcohol) FROM Recipes WHERE RecipeID = ?",
                      {recipeId})
            .toString();
    }
    static constexpr int kTomato = 1, kPasta = 2, kCup = 42, kRecipe = 57;
};

const QString kAll = "Calories, Total Fat, Saturated Fat, Cholesterol, Total Carbohydrates, Fiber, Sugar, Sodium, "
                     "Protein, Vitamin A, Vitamin C, Calcium, Iron, Alcohol";

struct ServingsCase {
    const char* servings;    // Marinara's Servings as another program wrote it
    const char* named;       // how the batch names it; none when it counts
};

const ServingsCase kServings[] = {
    {"4", nullptr},
    {"NULL", "Marinara Sauce: Servings (blank)"},
    {"0", "Marinara Sauce: Servings (0)"},
    {"-2", "Marinara Sauce: Servings (-2)"},
    {"'four'", "Marinara Sauce: Servings"},
    {"2.5", "Marinara Sauce: Servings"},   // a count with a fraction is no count
};

// Marinara is a sub-recipe the batch does not recompute (it holds no pasta):
// what Spaghetti and the dinner above it read of it.
TEST_F(NoServingsTest, ASubRecipeWithoutServingsKeepsEveryRecipeAboveItAsStored)
{
    for (const ServingsCase& c : kServings) {
        SCOPED_TRACE(c.servings);
        exec(QString("UPDATE Recipes SET Servings = %1 WHERE RecipeID = 10").arg(c.servings));
        QMap<int, QString> before;
        for (int id : {10, 20, 30, 40})
            before[id] = stored(id);

        const UnreadNutrition unread = recomputeRecipesUsingIngredient(kPasta);

        EXPECT_EQ(stored(10), before[10]);
        // Pasta Salad uses no Marinara: recomputed whatever Marinara holds.
        EXPECT_TRUE(stored(40).startsWith("1 350.0 10.0 0.0")) << stored(40).toStdString();
        QStringList values;
        for (const UnreadValue& v : unread.values())
            values << v.text();
        if (!c.named) {
            // 2 cups of pasta and half a batch of 4 servings of 7 over 2 servings.
            EXPECT_TRUE(stored(20).startsWith("2 357.0 17.0 0.0")) << stored(20).toStdString();
            EXPECT_TRUE(stored(30).startsWith("1 714.0 34.0 0.0")) << stored(30).toStdString();
            EXPECT_TRUE(unread.isEmpty());
            continue;
        }
        EXPECT_EQ(stored(20), before[20]);
        EXPECT_EQ(stored(30), before[30]);
        EXPECT_EQ(values, QStringList{c.named});
        EXPECT_EQ(unread.kept(), (QStringList{"Spaghetti Marinara: " + kAll, "Sunday Dinner: " + kAll}));
    }
}

// Marinara holds the tomato: the batch reaches it first, and cannot divide by
// its servings; the recipes above it, at depth 1 and 2, keep theirs too.
TEST_F(NoServingsTest, ARecipeWithoutServingsOfItsOwnIsLeftAsStoredWithItsUsers)
{
    for (const ServingsCase& c : kServings) {
        SCOPED_TRACE(c.servings);
        exec(QString("UPDATE Recipes SET Servings = %1 WHERE RecipeID = 10").arg(c.servings));
        QMap<int, QString> before;
        for (int id : {10, 20, 30, 40})
            before[id] = stored(id);

        const UnreadNutrition unread = recomputeRecipesUsingIngredient(kTomato);

        EXPECT_EQ(stored(40), before[40]);
        QStringList values;
        for (const UnreadValue& v : unread.values())
            values << v.text();
        if (!c.named) {
            // 2 cups of tomato over 4; then 2 cups of pasta and half of it over 2.
            EXPECT_TRUE(stored(10).startsWith("4 20.0 10.0 0.0")) << stored(10).toStdString();
            EXPECT_TRUE(stored(20).startsWith("2 370.0 20.0 0.0")) << stored(20).toStdString();
            EXPECT_TRUE(stored(30).startsWith("1 740.0 40.0 0.0")) << stored(30).toStdString();
            EXPECT_TRUE(unread.isEmpty());
            continue;
        }
        for (int id : {10, 20, 30})
            EXPECT_EQ(stored(id), before[id]) << id;
        EXPECT_EQ(values, QStringList{c.named});
        EXPECT_EQ(unread.kept(), (QStringList{"Marinara Sauce: " + kAll, "Spaghetti Marinara: " + kAll,
                                              "Sunday Dinner: " + kAll}));
    }
}

// The batch's one message and the log say which servings it could not count
// by, apart from the values that are not numbers.
TEST_F(NoServingsTest, TheWordsTellServingsThatCountNothingFromValuesThatAreNoNumbers)
{
    exec("UPDATE Recipes SET Servings = 0 WHERE RecipeID = 10");
    exec("UPDATE Ingredients SET Sodium = 'lots' WHERE IngredientID = ?", {kPasta});
    const UnreadNutrition unread = recomputeRecipesUsingIngredient(kPasta);
    const QString said = "These values on file are not numbers and could not be read:\r   Pasta: Sodium"
                         "\r\rThese recipes have no servings on file to count by (blank or below 1):"
                         "\r   Marinara Sauce: Servings (0)"
                         "\r\rSo the recipe nutrition that counts them was left as it was:"
                         "\r   Spaghetti Marinara: " + kAll + "\r   Pasta Salad: Sodium\r   Sunday Dinner: " + kAll;
    EXPECT_EQ(unread.message(true).toStdString(), said.toStdString());
    const QStringList logged = {
        "Recipe nutrition could not count by Marinara Sauce: Servings (0) (Recipes): servings must be 1 or more",
        "Recipe nutrition could not read Pasta: Sodium (Ingredients): not a number",
        "Recipe nutrition left as stored: Spaghetti Marinara: " + kAll,
        "Recipe nutrition left as stored: Pasta Salad: Sodium",
        "Recipe nutrition left as stored: Sunday Dinner: " + kAll};
    EXPECT_EQ(unread.logLines().join('\n').toStdString(), logged.join('\n').toStdString());
}

} // namespace
