// A one-line box of the recipe editor holds what it shows: a pasted line
// break or tab in the title or in a grid cell is stored as one blank, and a
// box of a figure shows it whole at the window's smallest size. An editor on
// a recipe that is gone does not open.

#include "recipetestenv.h"
#include "boxfit.h"
#include "numbercases.h"

#include "recipes/openrecipe.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QClipboard>
#include <QTabWidget>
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

// Each box of a figure shows the widest text it takes, in the font's widest
// digit, at the window's smallest size, in every locale; a stored or worked
// out figure longer than that widens its box. (Total Fat 325.74 once showed
// as "25.74".)
TEST_F(RecipeBoxesTest, EveryFigureBoxShowsItsWidestTextWholeAtTheSmallestSize)
{
    const QLocale saved;
    exec("UPDATE Recipes SET TotalFat=325.74, Sodium=123456789.25, Cost=99999.99, Servings=1 WHERE RecipeID=100001");
    const char* eights[] = {"txtCalories", "txtTotalFat", "txtSatFat", "txtCholesterol", "txtCarbo", "txtFiber",
                            "txtSugars", "txtSodium", "txtProtein", "txtVitaminA", "txtVitaminC", "txtCalcium",
                            "txtIron", "txtAlcohol", "txtExMeats", "txtExStarches", "txtExVegetables", "txtExFruits",
                            "txtExNFMilk", "txtExFats", "txtExOtherCarbs", "txtDietPoints"};
    struct Shape {
        QList<const char*> boxes;
        QString widest;
        int tab;
    };
    const Shape shapes[] = {{QList<const char*>(std::begin(eights), std::end(eights)), "99999999", 2},
                            {{"txtServings_0"}, "9999", 2},
                            {{"txtServings_1"}, "9999", 0},
                            {{"txtCost", "txtCostPerServing"}, "$99,999.99", 1}};
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        SCOPED_TRACE(l.locale.name().toStdString());
        open("edit", 100001);
        editor->resize(1, 1);   // held at the smallest size
        QApplication::processEvents();
        auto* tabs = w<QTabWidget>("SSTab1");
        for (const Shape& shape : shapes) {
            tabs->setCurrentIndex(shape.tab);
            QApplication::processEvents();
            for (const char* name : shape.boxes) {
                SCOPED_TRACE(name);
                QLineEdit* b = box(name);
                const QString widest = boxfit::widestDigits(b->font(), shape.widest);
                EXPECT_TRUE(boxfit::showsWhole(b, widest)) << b->width();
                // What is on screen now shows whole too.
                EXPECT_TRUE(boxfit::showsWhole(b, b->text())) << b->text().toStdString();
                // Typing stops at the widest the box is sized for.
                if (shape.widest.size() == 8) {
                    const QString was = b->text();
                    b->setFocus(Qt::OtherFocusReason);
                    b->selectAll();
                    typeText(b, "1234567890");
                    EXPECT_EQ(b->text(), "12345678");
                    b->setText(was);
                }
            }
        }
        EXPECT_EQ(box("txtTotalFat")->text(), l.german ? "325,74" : "325.74");
        EXPECT_EQ(box("txtSodium")->text(), l.german ? "123456789,25" : "123456789.25");
        editor->setRecordChanged(false);
        delete editor.data();
    }
    QLocale::setDefault(saved);
}
