// What the cook types in the recipe editor is what is kept: the costing
// calculator's OK, the checks that run before line buttons, page changes and
// navigation, stored values saved back unchanged, and the page layout.

#include "recipetestenv.h"
#include "waits.h"

#include "data/localenumber.h"
#include "numbercases.h"
#include "platform/msgbox.h"

#include <QListWidget>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

namespace {

class TypedValuesTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        locale = QLocale();
        addIngredient(1, "Flour", 364, 1);
        addIngredient(2, "Sugar", 387, 0);
        addRecipe(100001, "Apple Cake", 4);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addLine(100001, 2, 0, "1/2", 42, "", 2);
        addRecipe(100002, "Bread", 2);
        nav = std::make_unique<RecordSet>(&VederID().deVidur());
        nav->setSource("SELECT RecipeID, Title FROM Recipes");
        nav->open();
        nav->setSort("Title");
        nav->moveFirst();
    }
    void TearDown() override
    {
        QLocale::setDefault(locale);
        RecipeEditorTest::TearDown();
        nav.reset();
    }
    // Opens the amount editor of a line and types into it as the cook does.
    QLineEdit* typeAmount(int row, const QString& text)
    {
        clickCell(row, 0);
        QLineEdit* amount = box("txtAmount");
        EXPECT_EQ(focused(), amount);
        amount->selectAll();
        QTest::keyClicks(amount, text);
        return amount;
    }
    // An access key clicks its button a moment later, as on screen.
    void alt(Qt::Key k)
    {
        // An answered message gives the editor back its activation a moment later.
        ASSERT_TRUE(waits::until([this] { return editor->isActiveWindow(); }));
        QTest::keyClick(editor, k, Qt::AltModifier);
        ASSERT_TRUE(waits::animatedClicksDone());
    }

    std::unique_ptr<RecordSet> nav;
    QLocale locale;
};

} // namespace

TEST_F(TypedValuesTest, CostingCalculatorOkTakesTheCostBeingTyped)
{
    open("edit", 100001);
    struct Case {
        const char* typed;
        bool enter;         // Enter in place of a click on OK
        const char* cost;   // a refused text is kept in the calculator, which is then closed
    };
    for (const Case& c : {Case{"12.5", false, "$12.50"}, Case{"7.25", true, "$7.25"}, Case{"x", false, "$7.25"}}) {
        SCOPED_TRACE(c.typed);
        ui->modalHandlers["frmCostingCalculator"] = [&](QWidget* dlg) {
            dlg->activateWindow();
            QApplication::processEvents();
            auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
            ASSERT_EQ(QApplication::focusWidget(), ed);
            QTest::keyClicks(ed, QString::fromLatin1(c.typed));
            if (c.enter)
                QTest::keyClick(ed, Qt::Key_Return);
            else
                QTest::mouseClick(dlg->findChild<QToolButton*>("cmdOK"), Qt::LeftButton);
        };
        w<QPushButton>("cmdCostingCalculator")->click();
        EXPECT_EQ(box("txtCost")->text(), c.cost);
    }
}

// In French the cook types the thousands with an ordinary space where the
// program shows a no-break one: the cost box and the calculator take it.
TEST_F(TypedValuesTest, CostTypedWithASpaceInFrenchIsTaken)
{
    QLocale::setDefault(frenchLocale());
    open("edit", 100001);
    QLineEdit* cost = box("txtCost");
    cost->setFocus();
    cost->selectAll();
    QTest::keyClicks(cost, QStringLiteral("1 300,00"));
    QTest::keyClick(cost, Qt::Key_Tab);
    EXPECT_NE(focused(), cost);
    EXPECT_EQ(cost->text(), "1 300,00");
    EXPECT_EQ(box("txtCostPerServing")->text(), formatMoney(325));   // four servings
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();

    for (const char* typed : {"1 234,56", "1234,56"}) {
        SCOPED_TRACE(typed);
        ui->modalHandlers["frmCostingCalculator"] = [&](QWidget* dlg) {
            dlg->activateWindow();
            QApplication::processEvents();
            auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
            ASSERT_EQ(QApplication::focusWidget(), ed);
            QTest::keyClicks(ed, QString::fromUtf8(typed));
            QTest::mouseClick(dlg->findChild<QToolButton*>("cmdOK"), Qt::LeftButton);
        };
        w<QPushButton>("cmdCostingCalculator")->click();
        EXPECT_EQ(cost->text(), formatMoney(1234.56));
    }
}

TEST_F(TypedValuesTest, LineButtonsCheckTheOpenEditorFirst)
{
    open("edit", 100001);
    const QStringList before = {cell(1, 0), cell(1, 2), cell(2, 0), cell(2, 2)};
    QLineEdit* amount = typeAmount(1, "1.5 x");
    // By its Alt key and by the mouse: one message each, nothing moves.
    for (int by = 0; by < 2; ++by) {
        ui->messages.clear();
        if (by == 0)
            alt(Qt::Key_D);
        else
            QTest::mouseClick(w<QPushButton>("cmdMoveDown"), Qt::LeftButton);
        QApplication::processEvents();
        EXPECT_EQ(prompts(), QStringList{"Invalid amount specified."});
        EXPECT_EQ((QStringList{cell(1, 0), cell(1, 2), cell(2, 0), cell(2, 2)}), before);
        EXPECT_EQ(focused(), amount);
        EXPECT_EQ(amount->text(), "1.5 x");
        EXPECT_FALSE(editor->linesChanged());
    }
    for (Qt::Key k : {Qt::Key_T, Qt::Key_R, Qt::Key_U}) {   // Insert, Remove, Move Up
        ui->messages.clear();
        alt(k);
        EXPECT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(editor->gridRows(), 4);
    }

    // A good amount goes with its line.
    amount->selectAll();
    QTest::keyClicks(amount, "3");
    ui->messages.clear();
    alt(Qt::Key_D);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(cell(2, 0), "3");
    EXPECT_EQ(cell(2, 2), "Flour");
    EXPECT_EQ(cell(1, 2), "Sugar");
    EXPECT_TRUE(editor->linesChanged());
}

TEST_F(TypedValuesTest, RefusedCheckKeepsThePage)
{
    open("edit", 100001);
    auto* tabs = w<QTabWidget>("SSTab1");
    QLineEdit* amount = typeAmount(1, "1.5 x");
    for (int by = 0; by < 2; ++by) {
        ui->messages.clear();
        if (by == 0) {
            alt(Qt::Key_A);
        } else {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(2).center());
        }
        QApplication::processEvents();
        EXPECT_EQ(prompts(), QStringList{"Invalid amount specified."});
        EXPECT_EQ(tabs->currentIndex(), 0);
        EXPECT_EQ(focused(), amount);
        EXPECT_TRUE(amount->isVisible());
    }
    // The next keys go on into the visible editor; mended, the page changes.
    QTest::keyClick(focused(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(focused(), "1 1/2");
    EXPECT_EQ(amount->text(), "1 1/2");
    ui->messages.clear();
    alt(Qt::Key_A);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(tabs->currentIndex(), 1);
    EXPECT_EQ(cell(1, 0), "1 1/2");
}

TEST_F(TypedValuesTest, NavigationChecksAndKeepsTheTypedValueForItsRecipe)
{
    open("edit", 100001, nav.get());
    // A refused amount, taken by Yes, stops the move.
    typeAmount(1, "1.5 x");
    ui->msgAnswers = {vbYes};
    QTest::mouseClick(w<QToolButton>("cmdNext"), Qt::LeftButton);
    EXPECT_EQ(prompts(), QStringList({"Save changes first?", "Invalid amount specified."}));
    EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
    // The focus comes back to the refused amount once the boxes are gone.
    QApplication::processEvents();
    EXPECT_TRUE(editor->isActiveWindow());
    EXPECT_EQ(focused(), box("txtAmount"));

    // A good one belongs to this recipe: the save-first question is the cook's doing.
    QLineEdit* amount = box("txtAmount");
    amount->selectAll();
    QTest::keyClicks(amount, "3");
    ui->messages.clear();
    ui->msgAnswers = {vbYes};
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
    EXPECT_EQ(scalar("SELECT TextAmount FROM RecipeIngredients WHERE RecipeID=100001 AND IngredientID=1").toString(), "3");
    EXPECT_EQ(box("txtTitle")->text(), "Bread");
    EXPECT_FALSE(editor->recordChanged());
    // The focus, back from the question, is not in the closed editor.
    QApplication::processEvents();
    EXPECT_EQ(focused(), box("txtTitle"));

    // An editor opened and left untouched causes no question, now or later.
    ui->messages.clear();
    QTest::keyClick(editor, Qt::Key_N, Qt::ControlModifier);
    ASSERT_EQ(box("txtTitle")->text(), "Apple Cake");
    typeAmount(2, "1/2");
    QTest::mouseClick(w<QToolButton>("cmdNext"), Qt::LeftButton);
    clickOn(box("txtTitle"));
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    EXPECT_EQ(box("txtTitle")->text(), "Bread");
    EXPECT_FALSE(editor->recordChanged());
    EXPECT_FALSE(editor->linesChanged());
}

TEST_F(TypedValuesTest, StoredValuesAreSavedBackUnchanged)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    exec("UPDATE Recipes SET Calories=123.456789, TotalFat=1.23456, ExMeats=1.25, ExFats=1.5, DietPoints=2.125, "
         "Cost=12.345 WHERE RecipeID=100001");
    open("edit", 100001);
    EXPECT_EQ(box("txtCalories")->text(), "123,456789");   // whole, longer than the box lets the cook type
    EXPECT_EQ(box("txtTotalFat")->text(), "1,23456");
    EXPECT_EQ(box("txtExMeats")->text(), "1,25");
    EXPECT_EQ(box("txtExFats")->text(), "1,5");
    EXPECT_EQ(box("txtExFruits")->text(), "0,0");
    EXPECT_EQ(box("txtDietPoints")->text(), "2,125");

    // A typed exchange in the user's form is read as such.
    w<QTabWidget>("SSTab1")->setCurrentIndex(2);
    QLineEdit* fruits = box("txtExFruits");
    fruits->setFocus();
    fruits->selectAll();
    QTest::keyClicks(fruits, "2,5");
    QTest::keyClick(fruits, Qt::Key_Tab);
    EXPECT_EQ(fruits->text(), "2,5");
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    EXPECT_FALSE(editor->recordChanged());

    EXPECT_DOUBLE_EQ(scalar("SELECT Calories FROM Recipes WHERE RecipeID=100001").toDouble(), 123.456789);
    EXPECT_DOUBLE_EQ(scalar("SELECT TotalFat FROM Recipes WHERE RecipeID=100001").toDouble(), 1.23456);
    EXPECT_DOUBLE_EQ(scalar("SELECT ExMeats FROM Recipes WHERE RecipeID=100001").toDouble(), 1.25);
    EXPECT_DOUBLE_EQ(scalar("SELECT DietPoints FROM Recipes WHERE RecipeID=100001").toDouble(), 2.125);
    EXPECT_DOUBLE_EQ(scalar("SELECT Cost FROM Recipes WHERE RecipeID=100001").toDouble(), 12.345);
    EXPECT_DOUBLE_EQ(scalar("SELECT ExFruits FROM Recipes WHERE RecipeID=100001").toDouble(), 2.5);
}

TEST_F(TypedValuesTest, CostingTotalAboveTheLimitIsRefusedNotZeroed)
{
    open("edit", 100001);
    w<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QLineEdit* cost = box("txtCost");
    const QString before = cost->text();
    bool kept = false;
    ui->modalHandlers["frmCostingCalculator"] = [&](QWidget* dlg) {
        dlg->activateWindow();
        QApplication::processEvents();
        QTest::keyClicks(QApplication::focusWidget(), "150000");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        kept = dlg->isVisible();
    };
    w<QPushButton>("cmdCostingCalculator")->click();
    // The calculator says so and keeps its costs; the recipe's cost is untouched.
    EXPECT_TRUE(kept);
    EXPECT_EQ(prompts(), QStringList{"The recipe cost cannot be more than $99,999.99."});
    EXPECT_EQ(cost->text(), before);
    EXPECT_FALSE(editor->recordChanged());
}

// Servings typed and taken by a save, whatever has the focus then, are
// stored with the per-serving nutrition they give: half the servings, twice
// the nutrition.
TEST_F(TypedValuesTest, ServingsTakenByASaveAreStoredWithTheirNutrition)
{
    for (const bool cancelThenOk : {false, true}) {
        SCOPED_TRACE(cancelThenOk ? "Esc, Cancel, then OK" : "Esc, Yes");
        // The lines' nutrition for 4 servings: (2 cups flour + 1/2 cup sugar) / 4.
        exec("UPDATE Recipes SET Servings=4, Calories=553, TotalFat=1.2 WHERE RecipeID=100001");
        open("edit", 100001);
        QLineEdit* servings = box("txtServings_1");
        servings->setFocus();
        servings->selectAll();
        QTest::keyClicks(servings, "2");
        ui->messages.clear();
        ui->msgAnswers = {cancelThenOk ? vbCancel : vbYes};
        QTest::keyClick(servings, Qt::Key_Escape);
        if (cancelThenOk)
            w<QToolButton>("cmdOK")->click();
        EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
        EXPECT_EQ(scalar("SELECT Servings || '|' || Calories || '|' || TotalFat FROM Recipes WHERE RecipeID=100001")
                      .toString(),
                  "2|1106.0|2.4");
        if (editor) {
            editor->setAttribute(Qt::WA_DeleteOnClose, false);
            delete editor.data();
        }
    }
}

// The four line columns fill the grid's width at every size of the window.
TEST_F(TypedValuesTest, LineColumnsFillTheGridAfterEveryResize)
{
    open("edit", 100001);
    for (const QSize size : {QSize(1200, 800), QSize(950, 700), QSize(1000, 650)}) {
        SCOPED_TRACE(size.width());
        editor->resize(size);
        QApplication::processEvents();
        int width = 0;
        for (int c = 0; c < 4; ++c)
            width += grid()->columnWidth(c);
        EXPECT_EQ(width, grid()->viewport()->width());
    }
}

TEST_F(TypedValuesTest, PageLayoutAndAccessKeys)
{
    open("edit", 100001);
    QTableWidget* g = grid();
    QWidget* page = g->parentWidget();
    const int gridRight = g->geometry().right();
    EXPECT_EQ(w("comboStorage")->geometry().right(), gridRight);
    EXPECT_EQ(w<QPlainTextEdit>("txtDirections")->geometry().left(), g->geometry().left());
    EXPECT_EQ(w<QPlainTextEdit>("txtDirections")->geometry().right(), gridRight);
    EXPECT_GT(w<QPushButton>("cmdInsert")->geometry().left(), gridRight);
    EXPECT_EQ(w("comboStorage")->parentWidget(), page);

    // Alt+I opens the page only; the line buttons keep keys of their own.
    auto* tabs = w<QTabWidget>("SSTab1");
    tabs->setCurrentIndex(3);
    auto* list = w<QListWidget>("List1");
    QApplication::processEvents();
    EXPECT_GT(list->gridSize().width(), list->viewport()->width() / 4);
    EXPECT_LE(list->gridSize().width() * 3, list->viewport()->width());
    EXPECT_NE(list->visualItemRect(list->item(2)).top(), list->visualItemRect(list->item(3)).top());
    EXPECT_EQ(list->visualItemRect(list->item(0)).top(), list->visualItemRect(list->item(2)).top());
    alt(Qt::Key_I);
    EXPECT_EQ(tabs->currentIndex(), 0);
    EXPECT_EQ(editor->gridRows(), 4);
    EXPECT_EQ(w<QPushButton>("cmdInsert")->text(), "Inser&t");
}
