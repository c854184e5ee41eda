// The recipe editor left open while the ingredient editor's batch rewrites
// the nutrition of the recipe it shows: its boxes follow, and its save never
// puts the old values back, so the planner's limit check reads the new ones.

#include "plannerfixture.h"

#include "data/nutrition.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/openingredient.h"
#include "recipes/frmRecipe.h"
#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

constexpr qint64 kSauce = 100011, kFish = 100012;

class EditorNutritionSyncTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // Salted butter: 100 mg sodium per 100 g.
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, SatFat, "
             "Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, Cup_1, "
             "Small, Whole1GMet, Large, Grouping) VALUES (1,'Salted Butter','Salted Butter',100,717,81,51,215,0,0,0,"
             "100,1,2499,0,24,0,0,227,0,14,0,2)");
        // The sauce: 4 oz. of butter for 4 servings, its sodium stored as typed
        // from a label; the fish uses four batches of it.
        addRecipe({kSauce, "Butter Sauce", 1, 2, 5, 4});
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (?, 1, 0, 1, '1', 4, '', 1)",
             {kSauce});
        updateRecipeNutrition(qint32(kSauce));
        exec("UPDATE Recipes SET Sodium = 28.35 WHERE RecipeID = ?", {kSauce});
        addRecipe({kFish, "Fish with Butter Sauce", 1, 2, 12, 1});
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (?, 0, ?, 4, '4', 57, '', 1)",
             {kFish, kSauce});
        updateRecipeNutrition(qint32(kFish));
        // Ann is warned above 200 mg of sodium.
        exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
             "VALUES (?, 8, '>', 200)",
             {ann});

        openRecipeDetail(QStringLiteral("edit"), qint32(kSauce), nullptr);
        editor = windowOf<frmRecipe>(windowDirectory().fReci);
    }
    void TearDown() override
    {
        if (editor) {
            editor->setRecordChanged(false);
            editor->close();
        }
        PlannerTest::TearDown();
    }
    QLineEdit* box(const char* name) { return editor->findChild<QLineEdit*>(QLatin1String(name)); }
    // The ingredient editor saves a new sodium value for the butter, which
    // runs the batch over the recipes that use it.
    void butterSodium(const QString& sodium)
    {
        openIngredientDetail(QStringLiteral("edit"), 1, nullptr);
        auto* ingredientEditor = windowOf<frmIngrDetail>(windowDirectory().fIngrDetail);
        ASSERT_TRUE(ingredientEditor);
        ingredientEditor->findChild<QLineEdit*>(QStringLiteral("txtSodium"))->setText(sodium);
        ASSERT_TRUE(ingredientEditor->saveRecord());
        ingredientEditor->close();
    }
    double stored(qint64 id, const char* column)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Recipes WHERE RecipeID=?").arg(QLatin1String(column)), {id})
            .toDouble();
    }
    // The planner's limit check on adding the sauce for Ann: the lines it shows.
    QStringList limitWarnings(const QString& title)
    {
        VederID().rs("CustNutr").close();
        frmMenu* w = newMenu();
        QStringList shown;
        ui->modalHandlers["frmNutritionWarn"] = [&](QWidget* dlg) {
            shown = rowTexts(child<QTreeWidget>(dlg, "lvResults"));
            click(dlg, "cmdDontAdd");
        };
        addFromResults(w, {title});
        w->setChanged(false);
        w->close();
        return shown;
    }

    QPointer<frmRecipe> editor;
};

} // namespace

TEST_F(EditorNutritionSyncTest, TheBatchWhileTheEditorIsOpenIsNotUndoneByItsSave)
{
    ASSERT_TRUE(editor);
    ASSERT_EQ(box("txtSodium")->text(), "28.35");
    ASSERT_TRUE(limitWarnings("Butter Sauce").isEmpty());

    // Iron typed by hand, then the butter's batch: 1.134 x 1200 over 4 servings
    // = 340.2; the fish has four batches of four servings.
    box("txtIron")->setFocus();
    box("txtIron")->selectAll();
    QTest::keyClicks(box("txtIron"), "7");
    butterSodium("1200");
    ASSERT_TRUE(ui->messages.isEmpty()) << ui->messages.first().prompt.toStdString();
    EXPECT_EQ(stored(kSauce, "Sodium"), 340);
    EXPECT_EQ(stored(kFish, "Sodium"), 5440);
    EXPECT_EQ(box("txtSodium")->text(), "340");
    EXPECT_EQ(box("txtIron")->text(), "7");   // typed: kept

    editor->cmdOK_Click();
    EXPECT_FALSE(editor->recordChanged());
    EXPECT_EQ(stored(kSauce, "Sodium"), 340);
    EXPECT_EQ(stored(kSauce, "Iron"), 7);
    EXPECT_EQ(stored(kFish, "Sodium"), 5440);
    EXPECT_EQ(stored(kFish, "Iron"), 112);    // the sauce's new iron taken along

    // Another batch with nothing changed in the editor: the boxes follow without
    // a change; a save of the title alone keeps what the batch stored.
    butterSodium("900");                      // 1.134 x 900 over 4 = 255.15
    EXPECT_EQ(box("txtSodium")->text(), "255");
    EXPECT_EQ(box("txtIron")->text(), "0");   // the batch counts the lines again
    EXPECT_FALSE(editor->recordChanged());
    EXPECT_FALSE(editor->findChild<QToolButton*>(QStringLiteral("cmdOK"))->isEnabled());
    box("txtTitle")->setText("Salted Butter Sauce");
    editor->cmdOK_Click();
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=?", {kSauce}).toString(), "Salted Butter Sauce");
    EXPECT_EQ(stored(kSauce, "Sodium"), 255);
    EXPECT_EQ(stored(kFish, "Sodium"), 4080);
    EXPECT_EQ(stored(kSauce, "Iron"), 0);
    EXPECT_EQ(box("txtSodium")->text(), "255");
    EXPECT_EQ(limitWarnings("Salted Butter Sauce"), QStringList{"Greater than 200 milligram(s) of Sodium  (Recipe has 255)"});
}

TEST_F(EditorNutritionSyncTest, ValuesTheEditorCalculatedAreCalculatedAgain)
{
    ASSERT_TRUE(editor);
    // Two servings instead of four, calculated from the lines on screen:
    // 1.134 x 100 over 2 = 56.7.
    box("txtServings_0")->setText("2");
    editor->cmdRecalculate_Click();
    ASSERT_EQ(box("txtSodium")->text(), "57");
    butterSodium("1200");
    EXPECT_EQ(stored(kSauce, "Sodium"), 340);       // the saved lines over the saved 4 servings
    EXPECT_EQ(box("txtSodium")->text(), "680");     // the lines on screen over 2: 680.4
    editor->cmdOK_Click();
    EXPECT_EQ(stored(kSauce, "Sodium"), 680);
    EXPECT_EQ(stored(kSauce, "Servings"), 2);
}
