// Nutrition that follows sub-recipes: a sub-recipe two levels below a recipe,
// changed by its save and by the batch after an ingredient change. Every user
// then holds what opening and saving it gives, and the planner's limit check
// reads the new values.

#include "plannerfixture.h"

#include "data/nutrition.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/openingredient.h"
#include "recipes/frmRecipe.h"
#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QLabel>
#include <QLineEdit>

namespace {

constexpr qint64 kStock = 100010, kSauce = 100011, kBowl = 100012;

class SubRecipeNutritionTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // Per 100 g: broth base 50 cal and 400 mg sodium, rice 130 cal and 5 mg; a cup of
        // the base weighs 100 g, of rice 200 g.
        ingredient(1, "Broth Base", 50, 400, 100);
        ingredient(2, "Rice", 130, 5, 200);
        // The bowl uses half a batch of the sauce, the sauce a batch of the stock.
        recipe(kStock, "Chicken Stock", 4, {{"2", 1, 0}});
        recipe(kSauce, "Stock Sauce", 2, {{"1", 0, kStock}, {"1", 2, 0}});
        recipe(kBowl, "Rice Bowl", 4, {{"1/2", 0, kSauce}, {"1", 2, 0}});
        for (qint64 id : {kStock, kSauce, kBowl})
            updateRecipeNutrition(qint32(id));
        // Ann wants nothing over 120 calories.
        exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
             "VALUES (?, 1, '>', 120)",
             {ann});
    }
    void ingredient(qint64 id, const QString& name, double calories, double sodium, double cup)
    {
        exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, UnitQuantity, Calories, TotalFat, SatFat, "
             "Cholesterol, Carbo, Fiber, Sugars, Sodium, Protein, VitaminA, VitaminC, Calcium, Iron, Alcohol, Cup_1, "
             "Small, Whole1GMet, Large, Grouping) VALUES (?,?,?,100,?,0,0,0,0,0,0,?,0,0,0,0,0,0,?,0,100,0,2)",
             {id, name, name, calories, sodium, cup});
    }
    struct Line {
        QString amount;
        qint64 ingredient, subRecipe;
    };
    void recipe(qint64 id, const QString& title, int servings, const QList<Line>& lines)
    {
        addRecipe({id, title, 1, 2, 10, servings});
        int order = 0;
        for (const Line& l : lines)
            exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
                 "Preparation, OrderID) VALUES (?,?,?,?,?,?,'',?)",
                 {id, l.ingredient, l.subRecipe, l.amount == "1/2" ? 0.5 : l.amount.toDouble(), l.amount,
                  l.subRecipe ? 57 : 42, ++order});
    }
    QList<double> stored(qint64 id)
    {
        QList<double> out;
        for (const NutrientColumn& n : kNutrients)
            out << scalar(QStringLiteral("SELECT %1 FROM Recipes WHERE RecipeID=?").arg(QLatin1String(n.name)), {id})
                       .toDouble();
        return out;
    }
    // The recipe opened in its editor, its nutrition calculated and saved.
    void openCalculateAndSave(qint64 id)
    {
        openRecipeDetail(QStringLiteral("edit"), qint32(id), nullptr);
        auto* editor = windowOf<frmRecipe>(windowDirectory().fReci);
        ASSERT_TRUE(editor);
        editor->cmdRecalculate_Click();
        if (editor->recordChanged())
            editor->cmdOK_Click();
        editor->setRecordChanged(false);
        editor->close();
        QApplication::processEvents();
    }
    // Each user holds what opening and saving it gives; the top one first, so
    // that a save further down cannot mend it first.
    void expectUsersAsOpenedAndSaved()
    {
        for (qint64 id : {kBowl, kSauce}) {
            SCOPED_TRACE(id);
            const QList<double> before = stored(id);
            openCalculateAndSave(id);
            const QList<double> after = stored(id);
            for (int n = 0; n < kNutrientCount; ++n)
                EXPECT_NEAR(before[n], after[n], 1e-9) << kNutrients[n].name;
        }
    }
    // The planner's limit check on adding the bowl for Ann: the lines it shows.
    QStringList limitWarnings()
    {
        VederID().rs("CustNutr").close();
        frmMenu* w = newMenu();
        QStringList shown;
        ui->modalHandlers["frmNutritionWarn"] = [&](QWidget* dlg) {
            shown = rowTexts(child<QTreeWidget>(dlg, "lvResults"));
            click(dlg, "cmdDontAdd");
        };
        addFromResults(w, {"Rice Bowl"});
        w->setChanged(false);
        w->close();
        return shown;
    }
    double calories(qint64 id)
    {
        return scalar(QStringLiteral("SELECT Calories FROM Recipes WHERE RecipeID=?"), {id}).toDouble();
    }
};

} // namespace

TEST_F(SubRecipeNutritionTest, UsersFollowTheSubRecipesSaveAndTheIngredientsBatch)
{
    // Stock 25 per serving; sauce (100 + 260)/2 = 180; bowl (180 + 260)/4 = 110.
    EXPECT_EQ(calories(kBowl), 110);
    EXPECT_TRUE(limitWarnings().isEmpty());

    // The stock's save: 75 calories a serving.
    openRecipeDetail(QStringLiteral("edit"), qint32(kStock), nullptr);
    auto* editor = windowOf<frmRecipe>(windowDirectory().fReci);
    ASSERT_TRUE(editor);
    editor->findChild<QLineEdit*>(QStringLiteral("txtCalories"))->setText(QStringLiteral("75"));
    editor->cmdOK_Click();
    ASSERT_TRUE(ui->messages.isEmpty());
    editor->close();
    // Sauce (300 + 260)/2 = 280; bowl (280 + 260)/4 = 135.
    EXPECT_EQ(calories(kSauce), 280);
    EXPECT_EQ(calories(kBowl), 135);
    EXPECT_EQ(limitWarnings(), QStringList{"Greater than 120 Calories  (Recipe has 135)"});
    expectUsersAsOpenedAndSaved();

    // The broth base's batch: 200 calories per 100 g.
    openIngredientDetail(QStringLiteral("edit"), 1, nullptr);
    auto* ingredientEditor = windowOf<frmIngrDetail>(windowDirectory().fIngrDetail);
    ASSERT_TRUE(ingredientEditor);
    ingredientEditor->findChild<QLineEdit*>(QStringLiteral("txtCalories"))->setText(QStringLiteral("200"));
    ASSERT_TRUE(ingredientEditor->saveRecord());
    ingredientEditor->close();
    // Stock 400/4 = 100; sauce (400 + 260)/2 = 330; bowl (330 + 260)/4 = 147.5, to the even 148.
    EXPECT_EQ(calories(kStock), 100);
    EXPECT_EQ(calories(kSauce), 330);
    EXPECT_EQ(calories(kBowl), 148);
    EXPECT_EQ(limitWarnings(), QStringList{"Greater than 120 Calories  (Recipe has 148)"});
    expectUsersAsOpenedAndSaved();
}
