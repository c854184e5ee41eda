// A recipe line as another program may leave it: an ingredient, sub-recipe or
// unit removed from the file, or no amount text beside its Amount. The
// editor shows what the line holds, counts it by the one amount rule or not
// at all, says which line, and a save of the other lines writes it back.

#include "recipetestenv.h"

#include "data/nutrition.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QPushButton>

namespace {

constexpr int kRecipe = 100001;

// Flour: 364 kcal per 100 g, a cup 100 g. Pancakes (servings 1, stored
// 999 kcal): line 1 is the one under test, line 2 a cup of flour.
// Stock: a sub-recipe of 2 servings at 50 kcal.
class LineAmountsTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1, 100);
        addRecipe(kRecipe, "Pancakes", 1, 1, 999, 9);
        addRecipe(100002, "Stock", 2, 1, 50, 0);
    }
    void storeLine(const QVariant& ingredient, const QVariant& subRecipe, const QVariant& amount,
                   const QVariant& text, const QVariant& unit)
    {
        exec("DELETE FROM RecipeIngredients");
        addLine(kRecipe, 1, 0, "1", 42, "", 2);
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (?,?,?,?,?,?,'sifted',1)",
             {kRecipe, ingredient, subRecipe, amount, text, unit});
        exec("UPDATE Recipes SET Calories = 999 WHERE RecipeID = ?", {kRecipe});
    }
    QString storedLine(int n)
    {
        return scalar("SELECT quote(IngredientID) || ',' || quote(IngrRecipeID) || ',' || quote(Amount) || ',' || "
                      "quote(TextAmount) || ',' || quote(UnitID) || ',' || quote(Preparation) FROM RecipeIngredients "
                      "WHERE RecipeID = ? AND OrderID = ?",
                      {kRecipe, n})
            .toString();
    }
    QString storedCalories()
    {
        return scalar("SELECT quote(Calories) FROM Recipes WHERE RecipeID = ?", {kRecipe}).toString();
    }
    void calculate() { w<QPushButton>("cmdRecalculate")->click(); }
    QString note() { return w<QLabel>("lblUnreadableNutrition")->text(); }
    QString tip(int row, int col) { return grid()->item(row - 1, col)->toolTip(); }
    void typeInto(int row, int col, const QString& text)
    {
        clickCell(row, col);
        auto* edit = qobject_cast<QLineEdit*>(focused());
        ASSERT_NE(edit, nullptr);
        edit->clear();
        typeText(edit, text);
        clickOn(box("txtTitle"));
    }
    // Changes line 2 and saves; what the save said.
    QStringList saveAnotherLine()
    {
        typeInto(2, 0, "2");
        ui->messages.clear();
        ui->msgAnswers = {vbOK};
        editor->cmdOK_Click();
        QApplication::processEvents();
        EXPECT_FALSE(editor->recordChanged());
        return prompts();
    }
    void closeEditor()
    {
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        delete editor.data();
    }
};

} // namespace

// An id that is not 0 and names no row: marked in its cell, named in the
// note, not counted (the stored nutrition stays), and written back as stored.
TEST_F(LineAmountsTest, AnIdThatNamesNoRowIsMarkedNamedNotCountedAndKept)
{
    const struct {
        const char* what;
        QVariant ingredient, subRecipe, unit;
        int markedCol;          // -1: nothing marked
        const char* tip;
        const char* named;      // in the note; empty when counted
        const char* calories;   // after Calculate
    } cases[] = {
        {"all on file", 1, 0, 42, -1, "", "", "1092"},
        {"sub-recipe on file", 0, 100002, 57, -1, "", "", "564"},
        {"ingredient removed", 99999, 0, 42, 2, "ingredient 99999 (no longer in the data file)",
         "Line 1: ingredient 99999", ""},
        {"sub-recipe removed", 0, 100009, 57, 2, "sub-recipe 100009 (no longer in the data file)",
         "Line 1: sub-recipe 100009", ""},
        {"unit removed", 1, 0, 999, 1, "unit 999 (no longer in the data file)", "Line 1, Flour: unit 999", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeLine(c.ingredient, c.subRecipe, 2, "2", c.unit);
        const QString before = storedLine(1);
        open("edit", kRecipe);

        for (int col = 0; col < 3; ++col) {
            const bool marked = col == c.markedCol;
            EXPECT_EQ(cell(1, col) == "no longer on file", marked) << col;
            EXPECT_EQ(tip(1, col), marked ? QString(c.tip) : QString()) << col;
        }
        calculate();
        EXPECT_EQ(box("txtCalories")->text(), c.calories);
        if (*c.named)
            EXPECT_TRUE(note().contains("no longer in the data file: " + QString(c.named) + "."))
                << note().toStdString();
        else
            EXPECT_TRUE(w<QLabel>("lblUnreadableNutrition")->isHidden()) << note().toStdString();

        const QStringList said = saveAnotherLine();
        EXPECT_EQ(storedLine(1), before);
        if (*c.named) {
            ASSERT_EQ(said.size(), 1);
            EXPECT_TRUE(said[0].contains("left as stored") && said[0].contains(c.named)) << said[0].toStdString();
            EXPECT_EQ(storedCalories(), "999.0");
        } else {
            EXPECT_TRUE(said.isEmpty()) << said.join("|").toStdString();
            EXPECT_NE(storedCalories(), "999.0");
        }
        closeEditor();
    }
}

// Calculate asks the file afresh: an item removed while the recipe is open
// is named, and a pick of an item on file replaces a removed one.
TEST_F(LineAmountsTest, AnItemRemovedWhileOpenIsNamedAndAPickReplacesARemovedOne)
{
    storeLine(0, 100002, 2, "2", 57);
    open("edit", kRecipe);
    exec("DELETE FROM Recipes WHERE RecipeID = 100002");
    calculate();
    EXPECT_EQ(box("txtCalories")->text(), "");
    EXPECT_TRUE(note().contains("Line 1, Stock: sub-recipe 100002")) << note().toStdString();
    closeEditor();

    storeLine(99999, 0, 2, "2", 42);
    open("edit", kRecipe);
    clickCell(1, 2);
    auto* combo = qobject_cast<QComboBox*>(focused());
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText("Flour"));
    emit combo->activated(combo->currentIndex());
    clickOn(box("txtTitle"));
    EXPECT_EQ(cell(1, 2), "Flour");
    EXPECT_EQ(tip(1, 2), "");
    EXPECT_EQ(box("txtCalories")->text(), "1092");
    saveAnotherLine();
    EXPECT_EQ(storedLine(1), "1,0,2.0,'2',42,'sifted'");
}

// With no text, Amount is the amount within the bound, shown as its kitchen
// fraction; outside it the line cannot be read. A text, where there is one,
// is the amount whatever Amount holds.
TEST_F(LineAmountsTest, ALineWithoutTextCountsItsAmountWithinTheBound)
{
    const struct {
        const char* what;
        QVariant amount, text;
        const char* shown;
        bool unread;
        const char* calories;     // one cup of flour on line 2 besides
        const char* savedLine1;   // after a save of line 2; empty: as before
    } cases[] = {
        {"text beside another Amount", 200, "1", "1", false, "728", "1,0,1.0,'1',42,'sifted'"},
        {"no text, 1.5", 1.5, QVariant(), "1 1/2", false, "910", "1,0,1.5,'1 1/2',42,'sifted'"},
        {"no text, 0.3", 0.3, QVariant(), "1/3", false, "473", "1,0,%1,'1/3',42,'sifted'"},
        {"no text, 0", 0, QVariant(), "", false, "728", "1,0,0.0,'',42,'sifted'"},
        {"no text, 100000", 100000, QVariant(), "100000", true, "", ""},
        {"no text, -2", -2, QVariant(), "-2", true, "", ""},
        {"no text, 1e308", 1e308, QVariant(), "1e+308", true, "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeLine(1, 0, c.amount, c.text, 42);
        const QString before = storedLine(1);
        open("edit", kRecipe);

        EXPECT_EQ(cell(1, 0), c.shown);
        EXPECT_EQ(tip(1, 0), c.unread ? "could not be read" : "");
        calculate();
        EXPECT_EQ(box("txtCalories")->text(), c.calories);
        EXPECT_EQ(note().contains("Line 1, Flour: Amount"), c.unread) << note().toStdString();

        saveAnotherLine();
        const QString third = scalar("SELECT quote(1.0 / 3)").toString();
        EXPECT_EQ(storedLine(1), *c.savedLine1 ? QString(c.savedLine1).replace("%1", third) : before);
        closeEditor();
    }
}

// The save writes Amount from the text it writes, at every write: a line
// whose Amount disagrees with its text is mended when written.
TEST_F(LineAmountsTest, TheSaveDerivesAmountFromTheTextItWrites)
{
    storeLine(1, 0, 200, "1 1/2", 42);
    open("edit", kRecipe);
    typeInto(1, 3, "sieved");
    ui->messages.clear();
    editor->cmdOK_Click();
    QApplication::processEvents();
    EXPECT_EQ(storedLine(1), "1,0,1.5,'1 1/2',42,'sieved'");
}

// The editor's Calculate and the recalculation of saved lines give the same
// figures for the same lines. Disabled until the recalculation of saved lines
// reads a line's amount and its references by the same rule.
TEST_F(LineAmountsTest, TheEditorAndTheRecalculationOfSavedLinesAgree)
{
    const struct {
        const char* what;
        QVariant ingredient, subRecipe, amount, text, unit;
    } cases[] = {
        {"all on file", 1, 0, 2, "2", 42},
        {"text beside another Amount", 1, 0, 200, "1", 42},
        {"no text", 1, 0, 1.5, QVariant(), 42},
        {"no text out of bound", 1, 0, 100000, QVariant(), 42},
        {"ingredient removed", 99999, 0, 2, "2", 42},
        {"sub-recipe removed", 0, 100009, 2, "2", 57},
        {"unit removed", 1, 0, 2, "2", 999},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        storeLine(c.ingredient, c.subRecipe, c.amount, c.text, c.unit);
        open("edit", kRecipe);
        calculate();
        const QString editorFigure = box("txtCalories")->text();
        closeEditor();
        updateRecipeNutrition(kRecipe, 1);
        const QString stored = scalar("SELECT Calories FROM Recipes WHERE RecipeID = ?", {kRecipe}).toString();
        EXPECT_EQ(editorFigure.isEmpty() ? QString("999") : editorFigure, stored);
    }
}
