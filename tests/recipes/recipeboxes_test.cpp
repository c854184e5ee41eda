// A one-line box of the recipe editor holds what it shows: a pasted line
// break or tab in the title or in a grid cell is stored as one blank. An
// editor on a recipe that is gone does not open.

#include "recipetestenv.h"

#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

namespace {

class RecipeBoxesTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addRecipe(100001, "Pancakes", 4);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
    }
    static void paste(QLineEdit* box, const QString& clip)
    {
        QApplication::clipboard()->setText(clip);
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        QApplication::processEvents();
    }
};

} // namespace

TEST_F(RecipeBoxesTest, PastedLineBreaksInTheTitleAndACellAreStoredAsBlanks)
{
    for (const char* breakText : {"\n", "\r\n", "\t"}) {
        SCOPED_TRACE(QByteArray(breakText).toHex().toStdString());
        const QString sep = QString::fromLatin1(breakText);
        open("edit", 100001);
        paste(box("txtTitle"), "Sunday" + sep + "Pancakes" + sep);
        EXPECT_EQ(box("txtTitle")->text(), "Sunday Pancakes");
        // The preparation cell of the first line, through its cell editor.
        clickCell(1, 3);
        QLineEdit* prep = box("txtPrep");
        ASSERT_EQ(focused(), prep);
        paste(prep, sep + "finely" + sep + sep + "sifted" + sep);
        EXPECT_EQ(prep->text(), "finely sifted");
        key(prep, Qt::Key_Tab);
        EXPECT_EQ(cell(1, 3), "finely sifted");
        editor->cmdOK_Click();
        QApplication::processEvents();
        EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=100001").toString(), "Sunday Pancakes");
        EXPECT_EQ(scalar("SELECT Preparation FROM RecipeIngredients WHERE RecipeID=100001").toString(), "finely sifted");
        exec("UPDATE Recipes SET Title='Pancakes' WHERE RecipeID=100001");
        exec("UPDATE RecipeIngredients SET Preparation='sifted'");
        editor->close();
        QApplication::processEvents();
        delete editor.data();
    }
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
}

TEST_F(RecipeBoxesTest, AnEditorOnAGoneRecipeSaysSoAndDoesNotOpen)
{
    openRecipeDetail("edit", 100002, nullptr);
    QApplication::processEvents();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The recipe is no longer in the data file.");
    EXPECT_EQ(ui->messages[0].title, "Recipe");
    EXPECT_TRUE(windowDirectory().fReci.isNull());
    EXPECT_EQ(scalar("SELECT count(*) FROM Recipes").toInt(), 1);
}
