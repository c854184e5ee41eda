// A recipe line another program or an older file wrote with a value the
// editor cannot read (an amount text that says no number, an id or unit
// stored as text): shown, named, not counted, and written back as stored by
// a save of the other lines until the cook replaces it.

#include "recipetestenv.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace {

constexpr int kRecipe = 100001;

// Flour: 364 kcal per 100 g, a cup 100 g. Pancakes (servings 1): line 1 is
// the one under test, line 2 a cup of flour. Stock: a sub-recipe.
class UnreadLineTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1, 100);
        addIngredient(2, "Sugar", 387, 0, 200);
        addRecipe(kRecipe, "Pancakes", 1, 1, 999, 9);
        addRecipe(100002, "Stock", 2, 1, 50, 0);
    }
    // Line 1 as another program wrote it, line 2 a cup of flour.
    void storeLine(const QVariant& ingredient, const QVariant& subRecipe, const QVariant& amount,
                   const QVariant& text, const QVariant& unit)
    {
        exec("DELETE FROM RecipeIngredients");
        addLine(kRecipe, 1, 0, "1", 42, "", 2);
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
             "Preparation, OrderID) VALUES (?,?,?,?,?,?,'sifted',1)",
             {kRecipe, ingredient, subRecipe, amount, text, unit});
    }
    // The recipe's lines exactly as on file, in their order.
    QString storedLines()
    {
        return scalar("SELECT group_concat(l, '|') FROM (SELECT quote(IngredientID) || ',' || quote(IngrRecipeID) "
                      "|| ',' || quote(Amount) || ',' || quote(TextAmount) || ',' || quote(UnitID) || ',' || "
                      "quote(Preparation) AS l FROM RecipeIngredients WHERE RecipeID = ? ORDER BY OrderID)",
                      {kRecipe})
            .toString();
    }
    QString storedLine(int n) { return storedLines().split('|').value(n - 1); }
    void calculate() { w<QPushButton>("cmdRecalculate")->click(); }
    QString note() { return w<QLabel>("lblUnreadableNutrition")->text(); }
    // Types into the amount or preparation cell and leaves it.
    void typeInto(int row, int col, const QString& text)
    {
        clickCell(row, col);
        auto* edit = qobject_cast<QLineEdit*>(focused());
        ASSERT_NE(edit, nullptr);
        edit->clear();
        typeText(edit, text);
        clickOn(box("txtTitle"));
    }
    void closeEditor()
    {
        editor->setAttribute(Qt::WA_DeleteOnClose, false);
        delete editor.data();
    }
    // The save; what it said, taken off the list.
    QStringList save()
    {
        editor->cmdOK_Click();
        const QStringList said = prompts();
        EXPECT_FALSE(editor->recordChanged()) << said.join("|").toStdString();
        ui->messages.clear();
        return said;
    }
};

} // namespace

// The amount is what its text says; a text that says no number is shown as
// stored, counts nothing and is named; a save of another line keeps it.
TEST_F(UnreadLineTest, AnAmountTextThatSaysNoNumberIsNotCountedAndKept)
{
    for (const char* text : {"a handful", "1/0", "3 4"}) {
        SCOPED_TRACE(text);
        exec("UPDATE Recipes SET Calories = 999 WHERE RecipeID = ?", {kRecipe});
        storeLine(1, 0, 2, text, 42);
        const QString before = storedLine(1);
        open("edit", kRecipe);

        EXPECT_EQ(cell(1, 0), text);
        EXPECT_EQ(grid()->item(0, 0)->toolTip(), "could not be read");
        calculate();
        EXPECT_EQ(box("txtCalories")->text(), "");   // not one cup, nor the hidden two
        EXPECT_TRUE(note().contains("cannot be read as a number: Line 1, Flour: Amount.")) << note().toStdString();

        // Passing through its cell is no edit; changing the other line saves it.
        clickCell(1, 0);
        typeInto(2, 0, "2");
        ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        // The save says once that the nutrients the line enters are left as stored.
        const QStringList said = save();
        ASSERT_EQ(said.size(), 1);
        EXPECT_TRUE(said[0].contains("left as stored") && said[0].contains("Line 1, Flour: Amount")) << said[0].toStdString();
        EXPECT_EQ(storedLine(1), before);
        EXPECT_EQ(storedLine(2), "1,0,2.0,'2',42,''");
        EXPECT_EQ(scalar("SELECT quote(Calories) FROM Recipes WHERE RecipeID = ?", {kRecipe}).toString(), "999.0");
        closeEditor();
    }
}

TEST_F(UnreadLineTest, AnAmountTextThatReadsIsCountedAndTypingOneReplacesTheKeptText)
{
    // "1.5" is refused when typed but read when stored.
    storeLine(1, 0, 7, "1.5", 42);
    open("edit", kRecipe);
    calculate();
    EXPECT_EQ(box("txtCalories")->text(), "910");   // 2.5 cups of flour
    EXPECT_TRUE(w<QLabel>("lblUnreadableNutrition")->isHidden());
    closeEditor();

    storeLine(1, 0, 7, "a handful", 42);
    open("edit", kRecipe);
    typeInto(1, 0, "1 1/2");
    EXPECT_EQ(box("txtCalories")->text(), "910");
    save();
    EXPECT_EQ(storedLine(1), "1,0,1.5,'1 1/2',42,'sifted'");
}

// A line whose ingredient, sub-recipe or unit cannot be read.
struct IdCase {
    const char* what;
    QVariant ingredient, subRecipe, unit;
    int shownCol;            // the cell that says "could not be read"
    const char* named;       // in the nutrition note
    int pickCol;             // the cell whose pick replaces it
    const char* pick;        // the entry picked
    const char* afterPick;   // the line as stored after that pick and a save
};

const IdCase kIdCases[] = {
    {"ingredient", "50x", 0, 42, 2, "Line 1: ingredient", 2, "Sugar", "2,0,2.0,'2',42,'sifted'"},
    {"unit", 1, 0, "cup", 1, "Line 1, Flour: unit", 1, "cup(s)", "1,0,2.0,'2',42,'sifted'"},
    {"sub-recipe", 0, "42a", 57, 2, "Line 1: sub-recipe", 2, "Stock", "0,100002,2.0,'2',57,'sifted'"},
};

TEST_F(UnreadLineTest, AnIdThatCannotBeReadIsShownNotCountedAndKeptByteForByte)
{
    for (const IdCase& c : kIdCases) {
        SCOPED_TRACE(c.what);
        storeLine(c.ingredient, c.subRecipe, 2, "2", c.unit);
        const QString before = storedLine(1);
        open("edit", kRecipe);

        EXPECT_EQ(cell(1, c.shownCol), "could not be read");
        EXPECT_EQ(cell(1, 3), "sifted");
        calculate();
        EXPECT_EQ(box("txtCalories")->text(), "");
        EXPECT_TRUE(note().contains("cannot be read as a number: " + QString(c.named) + ".")) << note().toStdString();

        // Opening its own cells changes nothing; editing another line saves it as stored.
        clickCell(1, c.shownCol);
        clickCell(1, 0);
        clickOn(box("txtTitle"));
        EXPECT_FALSE(editor->linesChanged());
        typeInto(2, 0, "2");
        save();
        EXPECT_EQ(storedLine(1), before);

        // Another cell of the line is changed; the unread value stays.
        typeInto(1, 3, "sieved");
        save();
        EXPECT_EQ(storedLine(1), QString(before).replace("'sifted'", "'sieved'"));
        closeEditor();
    }
}

TEST_F(UnreadLineTest, APickReplacesAnIdThatCannotBeReadAndRemoveLineRemovesTheLine)
{
    for (const IdCase& c : kIdCases) {
        SCOPED_TRACE(c.what);
        storeLine(c.ingredient, c.subRecipe, 2, "2", c.unit);
        open("edit", kRecipe);

        clickCell(1, c.pickCol);
        auto* combo = qobject_cast<QComboBox*>(focused());
        ASSERT_NE(combo, nullptr);
        combo->setCurrentIndex(combo->findText(c.pick));
        emit combo->activated(combo->currentIndex());
        clickOn(box("txtTitle"));
        ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        EXPECT_EQ(cell(1, c.pickCol), c.pick);
        EXPECT_NE(box("txtCalories")->text(), "");   // counted now
        save();
        EXPECT_EQ(storedLine(1), c.afterPick);
        closeEditor();

        storeLine(c.ingredient, c.subRecipe, 2, "2", c.unit);
        open("edit", kRecipe);
        clickCell(1, 0);
        w<QPushButton>("cmdIngredientRemove")->click();
        EXPECT_EQ(box("txtCalories")->text(), "364");
        save();
        EXPECT_EQ(storedLines(), "1,0,1.0,'1',42,''");
        closeEditor();
    }
}

// A unit id of 0 is none, whatever row another program stored as unit 0: the
// line shows no unit, counts one medium piece, and no pick list offers the
// row. A line with a real unit counts by it, as before.
TEST_F(UnreadLineTest, AUnitIdZeroShowsAndCountsNoUnitBesideAUnitRowZero)
{
    exec("INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (0, 'zero unit', 1000, 'w')");
    const struct {
        int unit;
        const char* shown;
        const char* calories;   // half of it, and a cup of flour (364)
    } cases[] = {
        {0, "", "654"},             // half a medium sugar: 75 g
        {42, "cup(s)", "751"},      // half a cup of sugar: 100 g
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unit);
        storeLine(2, 0, 0.5, "1/2", c.unit);
        open("edit", kRecipe);
        EXPECT_EQ(cell(1, 1), c.shown);
        calculate();
        EXPECT_EQ(box("txtCalories")->text(), c.calories);
        EXPECT_TRUE(w<QLabel>("lblUnreadableNutrition")->isHidden());
        clickCell(1, 1);
        auto* units = qobject_cast<QComboBox*>(focused());
        ASSERT_NE(units, nullptr);
        EXPECT_EQ(units->findText("zero unit"), -1);
        EXPECT_GE(units->findText("cup(s)"), 0);
        closeEditor();
    }
}

// A RECIPE line another program stored without its recipe (0, Null, also
// beside a recipe stored as 0) is marked, counts nothing, and the save
// refuses it naming the line, writing nothing; picking its recipe mends it.
TEST_F(UnreadLineTest, ARecipeLineStoredWithoutItsRecipeIsMarkedAndRefused)
{
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Calories, Cost) VALUES (0, 'Zero', 1, 5000, 0)");
    for (const QVariant& subRecipe : {QVariant(0), QVariant()}) {
        SCOPED_TRACE(subRecipe.isNull() ? "Null" : "0");
        storeLine(0, subRecipe, 1, "1", 57);
        const QString before = storedLines();
        const QVariant calories = scalar("SELECT Calories FROM Recipes WHERE RecipeID = ?", {kRecipe});
        open("edit", kRecipe);

        EXPECT_EQ(cell(1, 1), "RECIPE");
        EXPECT_EQ(cell(1, 2), "names no recipe");
        EXPECT_EQ(grid()->item(0, 2)->foreground().color(), QColor(Qt::red));
        EXPECT_FALSE(grid()->item(0, 2)->toolTip().isEmpty());
        calculate();
        EXPECT_EQ(box("txtCalories")->text(), "");
        EXPECT_TRUE(note().contains("This line uses the unit RECIPE but names no recipe: Line 1.")) << note().toStdString();

        // Another line changed: the save names line 1 and writes nothing.
        typeInto(2, 0, "2");
        ui->messages.clear();
        editor->cmdOK_Click();
        EXPECT_EQ(prompts(), QStringList{"Line 1 uses the unit RECIPE but names no recipe.  Choose the recipe it "
                                         "uses, or another unit."});
        ui->messages.clear();
        EXPECT_TRUE(editor->recordChanged() || editor->linesChanged());
        EXPECT_EQ(storedLines(), before);
        EXPECT_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID = ?", {kRecipe}), calories);

        // Its recipe picked, the line is an ordinary sub-recipe line.
        clickCell(1, 2);
        auto* combo = qobject_cast<QComboBox*>(focused());
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->findText("Zero"), -1);
        combo->setCurrentIndex(combo->findText("Stock"));
        emit combo->activated(combo->currentIndex());
        clickOn(box("txtTitle"));
        EXPECT_EQ(cell(1, 2), "Stock");
        EXPECT_EQ(grid()->item(0, 2)->toolTip(), "");
        EXPECT_NE(box("txtCalories")->text(), "");
        save();
        EXPECT_EQ(storedLine(1), "0,100002,1.0,'1',57,'sifted'");
        closeEditor();
    }
}

