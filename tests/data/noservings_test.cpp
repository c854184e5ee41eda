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
    // The recipe's Servings, Calories, Sodium and Total Fat exactly as on file.
    QString stored(int recipeId)
    {
        return scalar("SELECT quote(Servings) || ' ' || quote(Calories) || ' ' || quote(Sodium) || ' ' || "
                      "quote(TotalFat) FROM Recipes WHERE RecipeID = ?",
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

// Each recipe's Servings, Calories, Sodium and Total Fat after the batch, as
// stored: "7.0 7.0 NULL" is as it was.
struct Expect {
    int recipe;
    const char* stored;
};

struct Scenario {
    const char* what;
    int changed;                 // the ingredient whose save starts the batch
    QList<Expect> counted;       // when Marinara's servings count
    QList<Expect> otherwise;     // when they count nothing
    QStringList kept;            // the recipes then named, all 14 nutrients left
};

TEST_F(NoServingsTest, ServingsThatCountNothingKeepTheRecipeAndEveryRecipeAboveIt)
{
    const Scenario scenarios[] = {
        // Marinara holds no pasta: a sub-recipe the batch reads but does not
        // recompute. Pasta Salad uses no Marinara: recomputed in any case.
        {"a sub-recipe", kPasta,
         // 2 cups of pasta and half a batch of 4 servings of 7, over 2 servings.
         {{10, "7.0 7.0 NULL"}, {20, "357.0 17.0 0.0"}, {30, "714.0 34.0 0.0"}, {40, "350.0 10.0 0.0"}},
         {{10, "7.0 7.0 NULL"}, {20, "7.0 7.0 NULL"}, {30, "7.0 7.0 NULL"}, {40, "350.0 10.0 0.0"}},
         {"Spaghetti Marinara", "Sunday Dinner"}},
        // Marinara holds the tomato: the batch reaches it first, and the
        // recipes above it at depth 1 and 2.
        {"the recipe itself", kTomato,
         // 2 cups of tomato over 4; then 2 cups of pasta and half of it over 2.
         {{10, "20.0 10.0 0.0"}, {20, "370.0 20.0 0.0"}, {30, "740.0 40.0 0.0"}, {40, "7.0 7.0 NULL"}},
         {{10, "7.0 7.0 NULL"}, {20, "7.0 7.0 NULL"}, {30, "7.0 7.0 NULL"}, {40, "7.0 7.0 NULL"}},
         {"Marinara Sauce", "Spaghetti Marinara", "Sunday Dinner"}},
    };
    for (const Scenario& s : scenarios) {
        for (const ServingsCase& c : kServings) {
            SCOPED_TRACE(QString("%1, Servings %2").arg(s.what, c.servings).toStdString());
            exec("UPDATE Recipes SET Calories = 7, Sodium = 7, TotalFat = NULL, SatFat = NULL");
            exec(QString("UPDATE Recipes SET Servings = %1 WHERE RecipeID = 10").arg(c.servings));
            QMap<int, QString> servings;
            for (int id : {10, 20, 30, 40})
                servings[id] = stored(id).section(' ', 0, 0);

            const UnreadNutrition unread = recomputeRecipesUsingIngredient(s.changed);

            for (const Expect& e : c.named ? s.otherwise : s.counted) {
                EXPECT_EQ(stored(e.recipe).section(' ', 1, 3), e.stored) << e.recipe;
                EXPECT_EQ(stored(e.recipe).section(' ', 0, 0), servings[e.recipe]) << e.recipe;
            }
            QStringList values, kept;
            for (const UnreadValue& v : unread.values())
                values << v.text();
            for (const QString& title : s.kept)
                kept << title + ": " + kAll;
            EXPECT_EQ(values, c.named ? QStringList{c.named} : QStringList{});
            EXPECT_EQ(unread.kept(), c.named ? kept : QStringList{});
        }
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
