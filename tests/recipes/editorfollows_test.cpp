// The recipe editor beside other windows that change what it worked out or
// shows: the nutrition it calculated follows the catalogue as it is when it
// comes back and when it saves, and the categories it stores are the ticks it
// shows after Preferences deleted some.

#include "recipetestenv.h"
#include "windowfocus.h"

#include "ingredients/frmIngrDetail.h"
#include "ingredients/openingredient.h"
#include "platform/msgbox.h"
#include "sharedui/frmOptions.h"
#include "sharedui/windowdirectory.h"

#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

constexpr int kTestA = 100001;
constexpr int kStock = 100002;
constexpr int kApple = 2;

class EditorFollowsTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "all-purpose flour", 364, 1, 125);
        addIngredient(kApple, "apple", 52, 0.17, 125);
        addRecipe(kStock, "Apple Stock", 2, 1, 26);   // a cup of apple over 2 servings
        addLine(kStock, kApple, 0, "1", 42, "", 1);
        addRecipe(kTestA, "Test A", 4);
        addLine(kTestA, 1, 0, "2", 42, "", 1);
    }
    void TearDown() override
    {
        if (QWidget* d = windowDirectory().fIngrDetail) {
            d->setAttribute(Qt::WA_DeleteOnClose, false);
            delete d;
        }
        RecipeEditorTest::TearDown();
    }
    QString storedCalories()
    {
        return scalar("SELECT Calories FROM Recipes WHERE RecipeID=?", {kTestA}).toString();
    }
    // The ingredient editor on apple, its Calories typed and saved, closed.
    void saveAppleCalories(const QString& calories)
    {
        openIngredientDetail("edit", kApple, nullptr);
        auto* d = qobject_cast<frmIngrDetail*>(windowDirectory().fIngrDetail.data());
        ASSERT_NE(d, nullptr);
        d->activateWindow();
        QApplication::processEvents();
        auto* box = d->findChild<QLineEdit*>("txtCalories");
        box->setFocus();
        box->selectAll();
        for (QChar c : calories)
            keyWithText(box, c.unicode(), QString(c));
        d->findChild<QToolButton*>("cmdOK")->click();
        d->close();
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void backToTheEditor()
    {
        editor->activateWindow();
        QApplication::processEvents();
        ASSERT_TRUE(editor->isActiveWindow());
    }
};

} // namespace

// The editor calculated from a line the saved lines do not have, so the batch
// after the other window's save passes this recipe by: what it shows when
// back and what it stores are what Calculate Nutrition gives after reopening.
TEST_F(EditorFollowsTest, CalculatedNutritionFollowsAnotherWindowsSave)
{
    struct Case {
        const char* what;
        std::function<void()> changeLines;
    };
    const Case cases[] = {
        {"line 1 becomes apple",
         [this] {
             clickCell(1, 2);
             auto* ingr = w<QComboBox>("comboIngr");
             ingr->setCurrentIndex(ingr->findText("apple"));
             emit ingr->activated(ingr->currentIndex());
             key(ingr, Qt::Key_Tab);
         }},
        {"a line of a sub-recipe the apple save rewrites",
         [this] {
             clickCell(2, 1);
             auto* unit = w<QComboBox>("comboUnit");
             typeText(unit, "RECIPE");
             QTest::keyClick(unit, Qt::Key_Tab);
             auto* reci = w<QComboBox>("comboReci");
             QTest::keyClicks(reci, "Apple S");
             QTest::keyClick(reci, Qt::Key_Tab);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("UPDATE Ingredients SET Calories = 52 WHERE IngredientID = ?", {kApple});
        exec("UPDATE Recipes SET Calories = 26 WHERE RecipeID = ?", {kStock});
        ui->messages.clear();
        open("edit", kTestA);
        c.changeLines();
        const QString before = box("txtCalories")->text();
        ASSERT_NE(before, "0");
        // Typed after the calculation: kept whatever the catalogue does.
        box("txtSodium")->setText("7");
        ASSERT_TRUE(editor->recordChanged());

        saveAppleCalories("104");
        ASSERT_EQ(scalar("SELECT Calories FROM Ingredients WHERE IngredientID=?", {kApple}).toDouble(), 104);
        backToTheEditor();
        const QString after = box("txtCalories")->text();
        EXPECT_NE(after, before);
        EXPECT_EQ(box("txtSodium")->text(), "7");
        EXPECT_TRUE(editor->recordChanged()) << "still unsaved";

        QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        EXPECT_EQ(storedCalories(), after);
        EXPECT_EQ(scalar("SELECT Sodium FROM Recipes WHERE RecipeID=?", {kTestA}).toString(), "7");
        editor->close();
        QApplication::processEvents();

        open("edit", kTestA);
        editor->cmdRecalculate_Click();
        EXPECT_EQ(box("txtCalories")->text(), storedCalories()) << "a fresh calculation";
        ui->msgAnswers = {vbNo};
        editor->close();
        QApplication::processEvents();
        exec("DELETE FROM RecipeIngredients WHERE RecipeID = ?", {kTestA});
        addLine(kTestA, 1, 0, "2", 42, "", 1);
    }
}

// Working out again follows the catalogue and leaves the unsaved state as it
// was: a calculation that matched what is stored stays unchanged.
TEST_F(EditorFollowsTest, WorkingOutAgainChangesNoUnsavedState)
{
    open("edit", kTestA);
    editor->cmdRecalculate_Click();
    editor->cmdOK_Click();
    editor->cmdRecalculate_Click();   // the same figures as stored
    const QString shown = box("txtCalories")->text();
    ASSERT_FALSE(editor->recordChanged());
    exec("UPDATE Ingredients SET Calories = 400 WHERE IngredientID = 1");
    activateElsewhereAndBack(editor);
    EXPECT_NE(box("txtCalories")->text(), shown);
    EXPECT_FALSE(editor->recordChanged());
}

// A category ticked in the editor and then deleted in Preferences goes from
// the editor's value as from its list; one the recipe had stored stays.
TEST_F(EditorFollowsTest, CategoriesStoredAreTheTicksShown)
{
    exec("DELETE FROM Keywords");
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10002,'Holiday'),(10003,'Quick'),(10004,'Spicy')");
    exec("UPDATE Recipes SET Keywords = ';Holiday;' WHERE RecipeID = ?", {kTestA});
    // Preferences deletes Spicy and Holiday, and applies with OK.
    auto deleteInPreferences = [this](QWidget* options) {
        auto* list = options->findChild<QListWidget*>("listKeyword");
        for (const char* name : {"Spicy", "Holiday"}) {
            list->setCurrentItem(list->findItems(name, Qt::MatchExactly).value(0));
            options->findChild<QPushButton*>("cmdkeyDelete")->click();
        }
        options->findChild<QPushButton*>("cmdOK")->click();
    };
    struct Case {
        const char* what;
        std::function<void()> preferences;
    };
    const Case cases[] = {
        {"Edit Categories in the editor",
         [&] {
             ui->modalHandlers["frmOptions"] = deleteInPreferences;
             w<QPushButton>("cmdEditCategories")->click();
         }},
        {"Preferences in a window of its own",
         [&] {
             auto* options = new frmOptions;
             options->setAttribute(Qt::WA_DeleteOnClose);
             options->show();
             options->activateWindow();
             QApplication::processEvents();
             deleteInPreferences(options);
             backToTheEditor();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Keywords");
        exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10002,'Holiday'),(10003,'Quick'),(10004,'Spicy')");
        open("edit", kTestA);
        auto* list = w<QListWidget>("List1");
        for (const char* name : {"Spicy", "Quick"})
            list->findItems(name, Qt::MatchExactly).value(0)->setCheckState(Qt::Checked);
        ASSERT_EQ(box("txtKeywords")->text(), ";Holiday;Quick;Spicy;");
        c.preferences();
        ASSERT_EQ(scalar("SELECT count(*) FROM Keywords").toInt(), 1);
        ASSERT_EQ(list->count(), 1);
        EXPECT_EQ(box("txtKeywords")->text(), ";Holiday;Quick;");
        w<QToolButton>("cmdOK")->click();
        EXPECT_EQ(scalar("SELECT Keywords FROM Recipes WHERE RecipeID=?", {kTestA}).toString(), ";Holiday;Quick;");
        editor->close();
        QApplication::processEvents();
        exec("UPDATE Recipes SET Keywords = ';Holiday;' WHERE RecipeID = ?", {kTestA});
    }
}
