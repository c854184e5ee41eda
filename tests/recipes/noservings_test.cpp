// The recipe editor's nutrition beside servings another program left blank,
// below 1 or not a number: Calculate counts nothing of such a sub-recipe and
// divides by no such servings of the recipe's own, and the note beside the
// nutrient boxes always speaks of the recipe shown.

#include "recipetestenv.h"

#include "platform/msgbox.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kMarinara = 100001, kSpaghetti = 100002;

// A cup of either ingredient is its 100 g serving. Marinara Sauce (4
// servings): 2 cups of tomato. Spaghetti Marinara (2 servings): 2 cups of
// pasta and half a batch of Marinara, stored as 544 kcal and 8.5 g fat.
class NoServingsEditorTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Tomato", 40, 0.5, 100);
        addIngredient(2, "Pasta", 350, 1.5, 100);
        addRecipe(kMarinara, "Marinara Sauce", 4, 1, 7, 7);
        addRecipe(kSpaghetti, "Spaghetti Marinara", 2, 1, 544, 8.5);
        addLine(kMarinara, 1, 0, "2", 42, "", 1);
        addLine(kSpaghetti, 2, 0, "2", 42, "", 1);
        addLine(kSpaghetti, 0, kMarinara, "1/2", 57, "", 2);
        exec("UPDATE RecipeIngredients SET Amount = 0.5 WHERE IngrRecipeID = ?", {kMarinara});
    }
    // The row exactly as on file.
    QString stored(int id)
    {
        return scalar("SELECT quote(Servings) || quote(Calories) || quote(TotalFat) || quote(Sodium) FROM Recipes "
                      "WHERE RecipeID = ?",
                      {id})
            .toString();
    }
    QLabel* note() const { return w<QLabel>("lblUnreadableNutrition"); }
    void calculate() { w<QPushButton>("cmdRecalculate")->click(); }
    void closeEditor()
    {
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        delete editor.data();
    }
};

struct ServingsCase {
    const char* servings;   // as another program wrote it
    const char* named;      // in the note; none when it counts
};

const ServingsCase kCases[] = {
    {"4", nullptr},
    {"NULL", "Servings (blank)"},
    {"0", "Servings (0)"},
    {"-2", "Servings (-2)"},
    {"'four'", "Servings"},
};

} // namespace

// Half a batch of a sub-recipe without servings is no figure at all: the
// nutrients stay empty, are named, and the save leaves them as stored.
TEST_F(NoServingsEditorTest, CalculateCountsNothingOfASubRecipeWithoutServings)
{
    for (const ServingsCase& c : kCases) {
        SCOPED_TRACE(c.servings);
        exec(QString("UPDATE Recipes SET Servings = %1 WHERE RecipeID = ?").arg(c.servings), {kMarinara});
        const QString before = stored(kSpaghetti);
        open("edit", kSpaghetti);
        calculate();
        if (!c.named) {
            // 2 cups of pasta and half a batch of 4 servings of 7, over 2 servings.
            EXPECT_EQ(box("txtCalories")->text(), "357");
            EXPECT_EQ(box("txtTotalFat")->text(), "8.5");
            EXPECT_TRUE(note()->isHidden()) << note()->text().toStdString();
            closeEditor();
            continue;
        }
        const QString named = QString("Marinara Sauce: ") + c.named;
        EXPECT_EQ(box("txtCalories")->text(), "");
        EXPECT_EQ(box("txtTotalFat")->text(), "");
        EXPECT_FALSE(note()->isHidden());
        EXPECT_TRUE(note()->text().contains(named + ".")) << note()->text().toStdString();
        EXPECT_TRUE(note()->text().endsWith("shown empty and left as stored.")) << note()->text().toStdString();

        editor->cmdOK_Click();
        ASSERT_EQ(prompts().size(), 1);
        EXPECT_TRUE(prompts()[0].contains("left as stored") && prompts()[0].contains(named))
            << prompts()[0].toStdString();
        ui->messages.clear();
        EXPECT_EQ(stored(kSpaghetti), before);
        closeEditor();
    }
}

// The recipe's own servings as on file give nothing to divide by; what the
// cook types is divided by.
TEST_F(NoServingsEditorTest, CalculateDividesByNoServingsOnFileThatCountNothing)
{
    for (const ServingsCase& c : kCases) {
        SCOPED_TRACE(c.servings);
        exec(QString("UPDATE Recipes SET Servings = %1 WHERE RecipeID = ?").arg(c.servings), {kMarinara});
        open("edit", kMarinara);
        calculate();
        if (!c.named) {
            EXPECT_EQ(box("txtCalories")->text(), "20");   // 2 cups of tomato over 4
            EXPECT_TRUE(note()->isHidden());
            closeEditor();
            continue;
        }
        EXPECT_EQ(box("txtCalories")->text(), "");
        EXPECT_TRUE(note()->text().contains(QString(c.named) + ".")) << note()->text().toStdString();

        QLineEdit* servings = box("txtServings_0");
        servings->setFocus();
        servings->selectAll();
        typeText(servings, "8");
        clickOn(box("txtTitle"));
        EXPECT_EQ(box("txtCalories")->text(), "10");
        EXPECT_TRUE(note()->isHidden()) << note()->text().toStdString();
        closeEditor();
    }
}

// Opened, walked or calculated, the note is the recipe's on screen: present
// for one holding a value that cannot be read or counted, gone for one that
// holds none.
TEST_F(NoServingsEditorTest, TheNoteNamesWhatTheRecipeShownHolds)
{
    addRecipe(100003, "Apple Tart", 2);
    addRecipe(100004, "Bean Soup", 2, 1, 99, 9);
    addRecipe(100005, "Carrot Cake", 2);
    addLine(100003, 1, 0, "1", 42, "", 1);
    addLine(100004, 2, 0, "1", 42, "", 1);
    addLine(100004, 1, 0, "1", 42, "", 2);
    addLine(100005, 2, 0, "1", 42, "", 1);
    exec("UPDATE RecipeIngredients SET TextAmount = 'a handful' WHERE RecipeID = 100004 AND IngredientID = 1");
    exec("UPDATE Recipes SET Servings = NULL WHERE RecipeID = ?", {kMarinara});

    const QString bean = "This value cannot be read as a number: Line 2, Tomato: Amount.";
    const QString onFile = " The nutrients it enters are left as stored.";
    const QString shownEmpty = " The nutrients it enters are shown empty and left as stored.";
    const QString ownServings = "This value gives no servings to count by (blank or below 1): Servings (blank).";
    const QString subServings =
        "This value gives no servings to count by (blank or below 1): Marinara Sauce: Servings (blank).";
    struct Step {
        const char* press;   // a button; none for the opening
        const char* title;
        QString note;        // empty: none shown
        bool asks = false;   // "Save changes first?", answered No: a calculation is left unsaved
    };
    const Step steps[] = {
        {nullptr, "Bean Soup", bean + onFile},
        {"cmdNext", "Carrot Cake", ""},
        {"cmdNext", "Marinara Sauce", ownServings + onFile},
        {"cmdNext", "Spaghetti Marinara", subServings + onFile},
        {"cmdPrev", "Marinara Sauce", ownServings + onFile},
        {"cmdFirst", "Apple Tart", ""},
        {"cmdRecalculate", "Apple Tart", ""},
        {"cmdNext", "Bean Soup", bean + onFile, true},
        {"cmdRecalculate", "Bean Soup", bean + shownEmpty},
        {"cmdNext", "Carrot Cake", "", true},
        {"cmdLast", "Spaghetti Marinara", subServings + onFile},
    };
    open("edit", 100004);
    for (const Step& s : steps) {
        SCOPED_TRACE(s.press ? s.press : "open");
        if (s.asks)
            ui->msgAnswers.push_back(vbNo);
        if (s.press && QString(s.press) == "cmdRecalculate")
            calculate();
        else if (s.press)
            w<QToolButton>(s.press)->click();
        QApplication::processEvents();
        EXPECT_EQ(prompts(), s.asks ? QStringList{"Save changes first?"} : QStringList{});
        ui->messages.clear();
        EXPECT_EQ(box("txtTitle")->text(), s.title);
        EXPECT_EQ(note()->isHidden(), s.note.isEmpty());
        EXPECT_EQ(note()->text(), s.note);
    }
    // The boxes of the recipe shown keep what is on file: Bean Soup's 99 kcal.
    w<QToolButton>("cmdFirst")->click();
    w<QToolButton>("cmdNext")->click();
    EXPECT_EQ(box("txtCalories")->text(), "99");
}
