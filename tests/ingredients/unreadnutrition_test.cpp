// An ingredient's save recomputes the recipes that use it: a value another
// program wrote as text (salt's Sodium "38,758") is not counted as 0, the
// recipes keep that nutrient as stored, and the save says so once.

#include "ingrtest.h"
#include "windowfocus.h"

#include "ingredients/frmUpdRecipeNutr.h"

#include <QFile>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Fixture that builds recipes with stored sodium and saves an ingredient's calories through the
// editor, which recomputes the recipes that use it.
class UnreadNutritionSaveTest : public IngredientWindowTest {
protected:
    // Each recipe gets Servings 1, Calories 0 and the given Sodium, plus one line for each listed
    // ingredient; a sub-recipe is added as a line with IngredientID 0 that names it in
    // IngrRecipeID, with Amount 1 and UnitID 57.
    void recipeWith(int id, const QString& title, int sodium, const QList<int>& ingredients, int subRecipe = 0)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Sodium, Cost) VALUES (?,?,1,0,?,0)",
             {id, title, sodium});
        for (int ingredient : ingredients)
            uses(id, ingredient);
        if (subRecipe)
            exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID) "
                 "VALUES (?,0,?,1,57)", {id, subRecipe});
    }
    // The cook types the ingredient's calories and presses OK.
    frmIngrDetail* saveCalories(int ingredientId, const QString& text)
    {
        openIngredientDetail("edit", ingredientId, nullptr);
        frmIngrDetail* d = ingrDetailWindow();
        d->activateWindow();
        QCoreApplication::processEvents();
        auto* calories = d->findChild<QLineEdit*>("txtCalories");
        // Focus and selectAll make the typed text replace the old calories, as a user retyping the
        // box would.
        calories->setFocus();
        calories->selectAll();
        for (QChar c : text)
            keyWithText(calories, c.unicode(), QString(c));
        // OK saves the ingredient and starts the recipe update that the tests inspect.
        d->findChild<QToolButton*>("cmdOK")->click();
        return d;
    }
    QString stored(int recipeId, const char* column)
    {
        // quote() returns SQLite's literal, so the real 252 reads "252.0" while text reads
        // '38,758', which lets a check tell a number from text.
        return scalar(QString("SELECT quote(%1) FROM Recipes WHERE RecipeID=?").arg(column), {recipeId}).toString();
    }
};

TEST_F(UnreadNutritionSaveTest, SaltsTextSodiumKeepsEveryRecipesSodiumAndIsSaidOnce)
{
    ingredient(100001, "salt", 0);
    ingredient(100002, "black pepper", 100);
    // The comma makes Sodium text that the recompute cannot read as a number.
    exec("UPDATE Ingredients SET Sodium = '38,758' WHERE IngredientID = 100001");
    recipeWith(1, "Lemon Herb Chicken Breasts", 505, {100001, 100002});
    recipeWith(2, "Chicken Noodle Soup", 1341, {100001, 100002});
    recipeWith(3, "Marinara Sauce", 1021, {100001, 100002});
    // Recipe 4 reaches salt only through sub-recipe 3, so it must also keep its sodium.
    recipeWith(4, "Spaghetti Marinara", 1021, {}, 3);
    // The old log is removed so the log checks see only this save.
    QFile::remove(path("ZLLog.txt"));

    frmIngrDetail* d = saveCalories(100002, "252.0");

    EXPECT_EQ(ui->modalsShown.count("frmUpdRecipeNutr"), 1);
    // Recipe 4 gets its 252 through one serving of recipe 3.
    for (int id : {1, 2, 3, 4})
        EXPECT_EQ(stored(id, "Calories"), "252.0") << id;   // a cup of pepper each
    // Each Sodium stays as it was stored, not recomputed with salt's sodium taken as 0.
    EXPECT_EQ(stored(1, "Sodium"), "505.0");
    EXPECT_EQ(stored(2, "Sodium"), "1341.0");
    EXPECT_EQ(stored(3, "Sodium"), "1021.0");
    EXPECT_EQ(stored(4, "Sodium"), "1021.0");
    EXPECT_EQ(scalar("SELECT quote(Sodium) FROM Ingredients WHERE IngredientID = 100001").toString(), "'38,758'");

    // Exactly one message names salt and all four recipes, rather than one message for each
    // recipe.
    ASSERT_EQ(ui->messages.size(), 1);
    const QString said = ui->messages[0].prompt;
    for (const char* text : {"salt: Sodium", "Lemon Herb Chicken Breasts: Sodium", "Chicken Noodle Soup: Sodium",
                             "Marinara Sauce: Sodium", "Spaghetti Marinara: Sodium"})
        EXPECT_TRUE(said.contains(text)) << text << "\n" << said.toStdString();
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("Recipe nutrition could not read salt: Sodium (Ingredients)")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("left as stored: Spaghetti Marinara: Sodium")) << logged.toStdString();
    // The save still completes, and the editor is left clean.
    EXPECT_FALSE(d->bDirty);
}

// A line whose amount text says no number ("a handful", its hidden Amount
// 2) is not counted: the recipe keeps its stored nutrition and is named.
TEST_F(UnreadNutritionSaveTest, ALineWhoseAmountTextSaysNoNumberKeepsItsRecipeAsStored)
{
    ingredient(100002, "black pepper", 100);
    recipeWith(1, "Pepper Steak", 505, {100002});
    recipeWith(2, "Pepper Sauce", 505, {100002});
    // Only recipe 1's line gets the wordy amount; recipe 2 is the control that is recomputed
    // normally.
    exec("UPDATE RecipeIngredients SET TextAmount = 'a handful', Amount = 2 WHERE RecipeID = 1");

    saveCalories(100002, "252.0");

    EXPECT_EQ(stored(1, "Calories"), "0.0");     // as stored: neither one cup nor the hidden two
    EXPECT_EQ(stored(1, "Sodium"), "505.0");
    EXPECT_EQ(stored(2, "Calories"), "252.0");
    // The save leaves the line's text and hidden amount unchanged.
    EXPECT_EQ(scalar("SELECT quote(TextAmount) || quote(Amount) FROM RecipeIngredients WHERE RecipeID = 1").toString(),
              "'a handful'2.0");
    ASSERT_EQ(ui->messages.size(), 1);
    const QString said = ui->messages[0].prompt;
    EXPECT_TRUE(said.contains("Pepper Steak, line of black pepper: Amount")) << said.toStdString();
    EXPECT_TRUE(said.contains("Pepper Steak: Calories")) << said.toStdString();
    EXPECT_FALSE(said.contains("Pepper Sauce")) << said.toStdString();
}

// Marinara Sauce's Servings left blank by another program: the save of an
// ingredient Spaghetti uses counts no half batch of it as nothing.
TEST_F(UnreadNutritionSaveTest, ASubRecipeWithoutServingsKeepsItsUsersAsStoredAndIsSaidOnce)
{
    ingredient(100002, "black pepper", 100);
    recipeWith(3, "Marinara Sauce", 1021, {});
    recipeWith(4, "Spaghetti Marinara", 1021, {100002}, 3);
    recipeWith(5, "Pepper Sauce", 505, {100002});
    // Marinara's NULL Servings gives nothing to divide its batch by; the distinct calories make
    // any rewrite visible.
    exec("UPDATE Recipes SET Servings = NULL, Calories = 470 WHERE RecipeID = 3");
    exec("UPDATE Recipes SET Calories = 544 WHERE RecipeID = 4");
    // Servings, Calories and Sodium are joined as quoted literals, so a NULL or a change of type
    // also shows in the comparison.
    auto row = [this](int id) {
        return scalar("SELECT quote(Servings) || quote(Calories) || quote(Sodium) FROM Recipes WHERE RecipeID = ?",
                      {id}).toString();
    };
    // Both rows are snapshotted before the save so the checks below can compare them with what the
    // save left.
    const QString marinara = row(3), spaghetti = row(4);
    QFile::remove(path("ZLLog.txt"));

    saveCalories(100002, "252.0");

    EXPECT_EQ(row(3), marinara);
    EXPECT_EQ(row(4), spaghetti);
    EXPECT_EQ(stored(5, "Calories"), "252.0");
    ASSERT_EQ(ui->messages.size(), 1);
    const QString said = ui->messages[0].prompt;
    // The message lists each item on a new line started by "\r" and three spaces, after a heading
    // that gives the reason.
    EXPECT_TRUE(said.contains("no servings on file to count by (blank or below 1):\r   Marinara Sauce: Servings (blank)"))
        << said.toStdString();
    EXPECT_TRUE(said.contains("\r   Spaghetti Marinara: Calories,")) << said.toStdString();
    EXPECT_FALSE(said.contains("Pepper Sauce")) << said.toStdString();
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString logged = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(logged.contains("could not count by Marinara Sauce: Servings (blank) (Recipes)")) << logged.toStdString();
    EXPECT_TRUE(logged.contains("left as stored: Spaghetti Marinara: Calories,")) << logged.toStdString();
}

} // namespace
