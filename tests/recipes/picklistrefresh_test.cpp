// The recipe editor's pick lists beside other windows: what another window
// saved, renamed or deleted while the editor was open.

#include "windowfocus.h"
#include "recipetestenv.h"

#include "platform/msgbox.h"

#include <QTest>

namespace {

class PickListRefreshTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addIngredient(2, "Sugar", 387, 0);
        addRecipe(100001, "Pancakes", 4);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addLine(100001, 2, 0, "1", 42, "", 2);
        open("edit", 100001);
    }
    QComboBox* ingr() { return w<QComboBox>("comboIngr"); }
    void activateElsewhereAndBack() { ::activateElsewhereAndBack(editor); }
    QStringList entries()
    {
        QStringList out;
        for (int i = 0; i < ingr()->count(); ++i)
            out << ingr()->itemText(i);
        return out;
    }
    // Types a name into the ingredient cell of a line and tabs on to the
    // next line, which is added when needed.
    void typeIngredient(int row, const QString& text)
    {
        clickCell(row, 2);
        ASSERT_EQ(focused(), ingr());
        ingr()->lineEdit()->clear();
        typeText(ingr(), text);
        key(ingr(), Qt::Key_Tab);
        if (focused() == box("txtPrep"))
            key(box("txtPrep"), Qt::Key_Tab);
    }
};

} // namespace

TEST_F(PickListRefreshTest, SavedAndRenamedIngredientsCanBeTypedOnReturn)
{
    // The first line's ingredient being typed, its pick list read.
    clickCell(1, 2);
    ingr()->lineEdit()->clear();
    typeText(ingr(), "Fl");
    ASSERT_EQ(ingr()->lineEdit()->selectedText(), "our");

    // Meanwhile the ingredient editor saves Saffron and renames Sugar.
    addIngredient(3, "Saffron", 310, 6);
    exec("UPDATE Ingredients SET Name = 'Cane Sugar' WHERE IngredientID = 2");
    activateElsewhereAndBack();

    EXPECT_EQ(entries(), (QStringList{"", "Cane Sugar", "Flour", "Saffron"}));
    // The cell being typed in is as it was; the renamed line shows its new name.
    EXPECT_EQ(focused(), ingr());
    EXPECT_EQ(ingr()->currentText(), "Flour");
    EXPECT_EQ(ingr()->lineEdit()->selectedText(), "our");
    EXPECT_EQ(cell(2, 2), "Cane Sugar");
    key(ingr(), Qt::Key_Tab);
    EXPECT_EQ(cell(1, 2), "Flour");

    typeIngredient(3, "saf");
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(cell(3, 2), "Saffron");
    EXPECT_EQ(cell(3, 4), "3");
    typeIngredient(4, "cane");
    EXPECT_EQ(cell(4, 2), "Cane Sugar");
    EXPECT_EQ(cell(4, 4), "2");
    // The old name is no longer there.
    ui->msgAnswers = {vbCancel};
    typeIngredient(5, "Sugar");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Ingredient not found. You must choose a valid ingredient in the database.");
    ingr()->setEditText("");
    key(ingr(), Qt::Key_Tab);
    EXPECT_EQ(focused(), box("txtPrep"));

    // The line still showing the old name is that ingredient under its new name.
    clickCell(2, 2);
    EXPECT_EQ(ingr()->currentText(), "Cane Sugar");
    EXPECT_EQ(cell(2, 2), "Cane Sugar");
    EXPECT_EQ(cell(2, 4), "2");
    key(ingr(), Qt::Key_Tab);

    ui->messages.clear();
    editor->cmdOK_Click();
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(scalar("SELECT group_concat(IngredientID, ',') FROM (SELECT IngredientID FROM RecipeIngredients "
                     "WHERE RecipeID = 100001 ORDER BY OrderID)")
                  .toString(),
              "1,2,3,2");
}

TEST_F(PickListRefreshTest, ALineWhoseIngredientWasDeletedIsRefusedAtTheSave)
{
    addIngredient(3, "Saffron", 310, 6);
    typeIngredient(3, "Saffron");
    ASSERT_EQ(cell(3, 4), "3");
    clickOn(box("txtTitle"));

    // The ingredient list deletes Saffron, which no saved recipe uses.
    exec("DELETE FROM Ingredients WHERE IngredientID = 3");
    activateElsewhereAndBack();
    editor->cmdOK_Click();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Ingredient not found. You must choose a valid ingredient in the database.");
    // The line's ingredient is open for mending; the focus comes back to it
    // once the message is gone.
    QApplication::processEvents();
    EXPECT_EQ(focused(), ingr());
    EXPECT_EQ(editor->gridCurrentRow(), 3);
    EXPECT_TRUE(editor->recordChanged());
    EXPECT_EQ(scalar("SELECT count(*) FROM RecipeIngredients WHERE RecipeID = 100001").toInt(), 2);
}
