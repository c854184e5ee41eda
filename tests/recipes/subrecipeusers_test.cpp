// The recipe save takes the recipes that use the saved one along, at every
// depth, in its own transaction.

#include "recipetestenv.h"

#include "data/nutrition.h"
#include "platform/msgbox.h"

namespace {

constexpr int kSyrup = 100010, kGlaze = 100011, kGlazed = 100012;

class SavedSubRecipeTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(2, "Sugar", 387, 0);      // a cup weighs 240 g
        addRecipe(kSyrup, "Syrup", 2);
        addLine(kSyrup, 2, 0, "1", 42, "", 1);
        addRecipe(kGlaze, "Syrup Glaze", 4);    // a batch of syrup
        addLine(kGlaze, 0, kSyrup, "1", 57, "", 1);
        addRecipe(kGlazed, "Glazed Pancakes", 2);   // half a batch of glaze
        addLine(kGlazed, 0, kGlaze, "0.5", 57, "", 1);
        for (int id : {kSyrup, kGlaze, kGlazed})
            updateRecipeNutrition(id);
    }
    double calories(int id) { return scalar("SELECT Calories FROM Recipes WHERE RecipeID=?", {id}).toDouble(); }
    // The syrup opened and its cup of sugar made two, then saved.
    void twoCupsOfSugar()
    {
        open("edit", kSyrup);
        clickCell(1, 0);
        box("txtAmount")->setText("2");
        clickOn(box("txtTitle"));
        ASSERT_EQ(box("txtCalories")->text(), "929");   // 2 x 240 g x 3.87 over 2
        editor->cmdOK_Click();
    }
};

} // namespace

TEST_F(SavedSubRecipeTest, UsersTwoLevelsUpTakeTheNewValues)
{
    // 240 g x 3.87 over 2 = 464.4; the glaze 464 x 2 over 4; the pancakes half of 232 x 4 over 2.
    ASSERT_EQ(calories(kSyrup), 464);
    ASSERT_EQ(calories(kGlaze), 232);
    ASSERT_EQ(calories(kGlazed), 232);
    twoCupsOfSugar();
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    EXPECT_EQ(calories(kSyrup), 929);
    EXPECT_EQ(calories(kGlaze), 464);    // 929 x 2 over 4 = 464.5, to the even neighbour
    EXPECT_EQ(calories(kGlazed), 464);   // half of 464 x 4 over 2
}

TEST_F(SavedSubRecipeTest, AUserThatCannotBeWrittenLeavesTheWholeSaveUndone)
{
    exec("CREATE TRIGGER refuse BEFORE UPDATE ON Recipes WHEN old.RecipeID = 100012 "
         "BEGIN SELECT RAISE(ABORT, 'disk is full'); END");
    twoCupsOfSugar();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("disk is full")) << ui->messages[0].prompt.toStdString();
    EXPECT_EQ(calories(kSyrup), 464);
    EXPECT_EQ(calories(kGlaze), 232);
    EXPECT_EQ(scalar("SELECT Amount FROM RecipeIngredients WHERE RecipeID=?", {kSyrup}).toDouble(), 1);
    EXPECT_TRUE(editor->recordChanged());   // the changes wait in the editor for the next save
    EXPECT_EQ(box("txtCalories")->text(), "929");
}

TEST_F(SavedSubRecipeTest, WhatAUserCouldNotReadIsKeptAndSaidOnceTheSaveIsWhole)
{
    addIngredient(3, "Butter", 0, 81);
    addLine(kGlazed, 3, 0, "1", 42, "", 2);
    exec("UPDATE Ingredients SET TotalFat = 'lots' WHERE IngredientID = 3");
    exec("UPDATE Recipes SET TotalFat = 7.5 WHERE RecipeID = ?", {kGlazed});
    twoCupsOfSugar();
    EXPECT_EQ(calories(kGlazed), 464);   // what can be read follows the syrup
    EXPECT_EQ(scalar("SELECT quote(TotalFat) FROM Recipes WHERE RecipeID=?", {kGlazed}).toString(), "7.5");
    ASSERT_EQ(ui->messages.size(), 1) << prompts().join("|").toStdString();
    const QString said = ui->messages[0].prompt;
    EXPECT_TRUE(said.contains("Butter")) << said.toStdString();
    EXPECT_TRUE(said.contains("Glazed Pancakes")) << said.toStdString();
    EXPECT_EQ(scalar("SELECT Servings FROM Recipes WHERE RecipeID=?", {kSyrup}).toInt(), 2);
    EXPECT_FALSE(editor->recordChanged());
}
