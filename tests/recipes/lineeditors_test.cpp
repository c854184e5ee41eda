// The editors over the ingredient-line grid and the costing calculator.

#include "recipetestenv.h"
#include "boxfit.h"

#include "platform/msgbox.h"
#include "data/money.h"
#include "recipes/frmCostingCalculator.h"

#include <QAbstractItemView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

namespace {

class LineEditorTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addIngredient(2, "Sugar", 387, 0);
        addRecipe(100001, "Pancakes", 4);
        addLine(100001, 1, 0, "2", 42, "sifted", 1);
        addRecipe(100002, "Syrup", 4);
        addLine(100002, 0, 100001, "1", 57, "", 1);   // Syrup uses Pancakes
        open("edit", 100001);
    }
    QComboBox* combo(const char* name) { return w<QComboBox>(name); }
};

} // namespace

TEST_F(LineEditorTest, TypeAheadCompletesAndLeavingWritesTheEntry)
{
    clickCell(1, 2);
    QComboBox* ingr = combo("comboIngr");
    ASSERT_EQ(focused(), ingr);
    ingr->lineEdit()->clear();
    typeText(ingr, "su");
    EXPECT_EQ(ingr->currentText(), "sugar");               // typed letters kept, rest completed
    EXPECT_EQ(ingr->lineEdit()->selectedText(), "gar");
    key(ingr, Qt::Key_Backspace);
    EXPECT_EQ(ingr->currentText(), "su");                  // no completion after Backspace
    typeText(ingr, "g");
    EXPECT_EQ(ingr->currentText(), "sugar");
    key(ingr, Qt::Key_Tab);
    EXPECT_EQ(cell(1, 2), "Sugar");
    EXPECT_EQ(cell(1, 4), "2");
    EXPECT_EQ(focused(), box("txtPrep"));
    EXPECT_TRUE(editor->linesChanged());
    EXPECT_EQ(box("txtCalories")->text(), "464");   // servings 4: (2 cups of sugar) / 4 = 464.4
}

namespace {

QList<QPair<QString, int>> entries(QComboBox* combo)
{
    QList<QPair<QString, int>> out;
    for (int i = 0; i < combo->count(); ++i)
        out.append({combo->itemText(i), combo->itemData(i).toInt()});
    return out;
}

} // namespace

TEST_F(LineEditorTest, PickListsAreReadAfreshInCaseBlindOrder)
{
    clickCell(1, 2);
    EXPECT_EQ(entries(combo("comboIngr")), (QList<QPair<QString, int>>{{"", 0}, {"Flour", 1}, {"Sugar", 2}}));
    clickOn(box("txtTitle"));
    editor->close();

    // Added and renamed elsewhere; equal names in letter case go by id, and
    // letters beyond A to Z are compared without case too.
    addIngredient(21, "butter", 0, 0);
    addIngredient(20, "Butter", 0, 0);
    addIngredient(14, "\u00C9minc\u00E9 beef", 0, 0);
    addIngredient(13, "\u00E9chalote", 0, 0);
    addIngredient(10, "apricot", 0, 0);
    exec("UPDATE Recipes SET Title='maple Syrup' WHERE RecipeID=100002");
    addRecipe(100003, "Banana bread", 2);
    open("edit", 100001);

    clickCell(1, 2);
    EXPECT_EQ(entries(combo("comboIngr")),
              (QList<QPair<QString, int>>{{"", 0}, {"apricot", 10}, {"Butter", 20}, {"butter", 21}, {"Flour", 1},
                                          {"Sugar", 2}, {"\u00E9chalote", 13}, {"\u00C9minc\u00E9 beef", 14}}));
    clickCell(1, 1);
    QComboBox* unit = combo("comboUnit");
    EXPECT_EQ(unit->itemText(0), "");
    EXPECT_EQ(unit->count(), 1 + scalar("SELECT count(*) FROM Units").toInt());
    EXPECT_EQ(unit->itemText(1), scalar("SELECT UnitName FROM Units ORDER BY rowid LIMIT 1").toString());
    unit->setCurrentIndex(unit->findText("RECIPE"));
    emit unit->activated(unit->currentIndex());
    key(unit, Qt::Key_Tab);
    QApplication::processEvents();
    ASSERT_EQ(focused(), combo("comboReci"));
    EXPECT_EQ(entries(combo("comboReci")),
              (QList<QPair<QString, int>>{{"", 0}, {"Banana bread", 100003}, {"maple Syrup", 100002}, {"Pancakes", 100001}}));
}

TEST_F(LineEditorTest, TypeAheadReachesEntriesFarDownTheList)
{
    for (int i = 0; i < 300; ++i)
        addIngredient(1000 + i, QStringLiteral("Item %1").arg(i, 3, 10, QLatin1Char('0')), 0, 0);
    editor->close();
    open("edit", 100001);
    clickCell(1, 2);
    QComboBox* ingr = combo("comboIngr");
    ingr->lineEdit()->clear();
    typeText(ingr, "item 27");
    EXPECT_EQ(ingr->currentText(), "item 270");
    EXPECT_EQ(ingr->lineEdit()->selectedText(), "0");
    typeText(ingr, "5");
    EXPECT_EQ(ingr->currentText(), "item 275");
    key(ingr, Qt::Key_Tab);
    EXPECT_EQ(cell(1, 2), "Item 275");
    EXPECT_EQ(cell(1, 4), "1275");

    // A whole name in other letters is taken as the entry on leaving.
    clickCell(1, 2);
    ingr->setEditText("ITEM 299");
    key(ingr, Qt::Key_Tab);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(cell(1, 2), "Item 299");
    EXPECT_EQ(cell(1, 4), "1299");
    EXPECT_EQ(ingr->findText("Item 150"), 2 + 150);   // after the blank entry and Flour
}

TEST_F(LineEditorTest, LeavingChecksRefuseAndKeepTheFocus)
{
    struct Case {
        const char* editor;
        int col;
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"txtAmount", 0, "1.5", "Invalid amount specified."},
        {"txtAmount", 0, "1/2/3", "Invalid amount specified."},
        {"txtAmount", 0, "1e5", "Invalid amount specified."},
        {"txtAmount", 0, "100000", "Invalid amount specified."},
        {"comboIngr", 2, "xyz", "Ingredient not found. You must choose a valid ingredient in the database."},
        {"comboUnit", 1, "bucket", "Unrecognized unit specified. You must choose a unit from the list."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ui->messages.clear();
        clickCell(1, c.col);
        QWidget* ed = w(c.editor);
        ASSERT_EQ(focused(), ed);
        if (auto* le = qobject_cast<QLineEdit*>(ed))
            le->setText(c.text);
        else
            static_cast<QComboBox*>(ed)->setEditText(c.text);
        ui->msgAnswers = {vbCancel};
        key(ed, Qt::Key_Tab);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, c.message);
        EXPECT_EQ(focused(), ed);
        // Emptying the editor clears the cell without a message.
        if (auto* le = qobject_cast<QLineEdit*>(ed))
            le->setText("");
        else
            static_cast<QComboBox*>(ed)->setEditText("");
        key(ed, Qt::Key_Tab);
        EXPECT_EQ(cell(1, c.col), "");
    }
    EXPECT_EQ(cell(1, 4), "0");
}

TEST_F(LineEditorTest, TabRunsThroughLinesAndAddsABlankRow)
{
    clickCell(1, 3);
    key(box("txtPrep"), Qt::Key_Tab);                 // past the last line: blank row 2 exists already
    EXPECT_EQ(focused(), box("txtAmount"));
    EXPECT_EQ(editor->gridCurrentRow(), 2);
    box("txtAmount")->setText("1 1/2");
    key(box("txtAmount"), Qt::Key_Tab);
    EXPECT_EQ(focused(), combo("comboUnit"));
    key(combo("comboUnit"), Qt::Key_Tab);
    key(focused(), Qt::Key_Tab);
    EXPECT_EQ(focused(), box("txtPrep"));
    key(box("txtPrep"), Qt::Key_Tab);                 // on the last row: a blank row is appended
    EXPECT_EQ(editor->gridRows(), 4);
    EXPECT_EQ(editor->gridCurrentRow(), 3);
    EXPECT_EQ(cell(2, 0), "1 1/2");
    // Shift+Tab walks back; from the first line's amount to the servings box beside the lines.
    key(box("txtAmount"), Qt::Key_Backtab);
    EXPECT_EQ(focused(), box("txtPrep"));
    EXPECT_EQ(editor->gridCurrentRow(), 2);
    clickCell(1, 0);
    key(box("txtAmount"), Qt::Key_Backtab);
    EXPECT_EQ(focused(), box("txtServings_1"));
}

TEST_F(LineEditorTest, RecipeUnitSwitchesToSubRecipesButNeverItself)
{
    clickCell(1, 1);
    QComboBox* unit = combo("comboUnit");
    unit->setCurrentIndex(unit->findText("RECIPE"));
    emit unit->activated(unit->currentIndex());
    EXPECT_EQ(cell(1, 6), "57");
    key(unit, Qt::Key_Tab);
    EXPECT_EQ(cell(1, 1), "RECIPE");
    QApplication::processEvents();
    QComboBox* reci = combo("comboReci");
    ASSERT_EQ(focused(), reci);
    EXPECT_FALSE(combo("comboIngr")->isEnabled());
    EXPECT_EQ(cell(1, 2), "");                        // the ingredient name is not a recipe title

    // Syrup uses Pancakes, so Pancakes cannot use Syrup; nor itself.
    for (const char* title : {"Syrup", "Pancakes"}) {
        SCOPED_TRACE(title);
        ui->messages.clear();
        reci->setEditText(title);
        key(reci, Qt::Key_Tab);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, "A recipe cannot use itself, directly or through its sub-recipes.");
        EXPECT_EQ(focused(), reci);
        EXPECT_EQ(cell(1, 5), "0");
    }
}

TEST_F(LineEditorTest, LineButtonsInsertRemoveAndMove)
{
    clickCell(1, 0);
    w<QPushButton>("cmdInsert")->click();
    QApplication::processEvents();
    EXPECT_EQ(editor->gridRows(), 4);
    EXPECT_EQ(cell(2, 2), "Flour");
    EXPECT_FALSE(editor->linesChanged());             // a blank row is no line
    EXPECT_EQ(focused(), box("txtAmount"));

    clickCell(2, 0);
    w<QPushButton>("cmdMoveUp")->click();
    EXPECT_EQ(cell(1, 2), "Flour");
    EXPECT_TRUE(editor->linesChanged());
    w<QPushButton>("cmdMoveUp")->click();             // first line: a beep
    EXPECT_EQ(ui->beeps, 1);

    w<QPushButton>("cmdIngredientRemove")->click();
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(box("txtCalories")->text(), "0");
    EXPECT_TRUE(editor->recordChanged());
}

TEST_F(LineEditorTest, CostingCalculatorTotalsTheLines)
{
    addLine(100001, 2, 0, "1", 42, "", 2);
    editor->close();
    open("edit", 100001);
    ui->modalHandlers["frmCostingCalculator"] = [](QWidget* dlg) {
        auto* grid = dlg->findChild<QTableWidget*>("msfCosts");
        ASSERT_EQ(grid->rowCount(), 3);
        EXPECT_EQ(grid->item(0, 0)->text(), "Flour, sifted");
        EXPECT_EQ(grid->item(1, 0)->text(), "Sugar");
        EXPECT_EQ(grid->item(2, 3)->text(), "");          // the blank row has no cost
        dlg->activateWindow();
        QApplication::processEvents();
        auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
        ASSERT_EQ(QApplication::focusWidget(), ed);      // opens on the first cost
        ed->setText("1234.5");
        key(ed, Qt::Key_Tab);
        EXPECT_EQ(grid->item(0, 3)->text(), "$1,234.50");
        EXPECT_EQ(QApplication::focusWidget(), ed);
        EXPECT_EQ(ed->property("row").toInt(), 1);
        ed->setText("abc");
        key(ed, Qt::Key_Tab);                             // last line: stays on it
        EXPECT_EQ(grid->item(1, 3)->text(), "$0.00");
        ed->setText("$1,000");
        key(ed, Qt::Key_Backtab);
        EXPECT_EQ(dlg->findChild<QLineEdit*>("txtTotal")->text(), "$2,234.50");
        dlg->findChild<QToolButton*>("cmdOK")->click();
    };
    w<QPushButton>("cmdCostingCalculator")->click();
    EXPECT_EQ(box("txtCost")->text(), "$2,234.50");
    EXPECT_EQ(box("txtCostPerServing")->text(), "$558.62");   // 2234.50 / 4 = 558.625
    EXPECT_TRUE(editor->recordChanged());

    ui->modalHandlers["frmCostingCalculator"] = [](QWidget* dlg) {
        dlg->findChild<QToolButton*>("cmdCancel")->click();
    };
    w<QPushButton>("cmdCostingCalculator")->click();
    EXPECT_EQ(box("txtCost")->text(), "$2,234.50");
}

// The recipe's cost box takes only a cost from $0.00 to its limit: OK with
// another total says so and keeps the calculator open with its costs.
TEST_F(LineEditorTest, CostingCalculatorKeepsATotalOutsideTheCostRange)
{
    struct Case {
        const char* typed;
        const char* total;
        const char* message;
    };
    for (const Case& c : {Case{"100000", "$100,000.00", "The recipe cost cannot be more than $99,999.99."},
                          Case{"-200000", "-$200,000.00", "The recipe cost cannot be less than $0.00."}}) {
        SCOPED_TRACE(c.typed);
        ui->messages.clear();
        box("txtCost")->setText("$5.00");
        ui->modalHandlers["frmCostingCalculator"] = [&](QWidget* dlg) {
            dlg->activateWindow();
            QApplication::processEvents();
            auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
            ASSERT_EQ(QApplication::focusWidget(), ed);
            ed->setText(QString::fromLatin1(c.typed));
            dlg->findChild<QToolButton*>("cmdOK")->click();
            EXPECT_TRUE(dlg->isVisible());
            EXPECT_EQ(prompts(), QStringList{c.message});
            EXPECT_EQ(dlg->findChild<QLineEdit*>("txtTotal")->text(), c.total);
            // The cost being typed is open again; the focus comes back to it
            // once the message is gone.
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), ed);
            ed->setText("99999.99");
            dlg->findChild<QToolButton*>("cmdOK")->click();
            EXPECT_FALSE(dlg->isVisible());
        };
        w<QPushButton>("cmdCostingCalculator")->click();
        EXPECT_EQ(box("txtCost")->text(), "$99,999.99");
        EXPECT_EQ(ui->messages.size(), 1);
    }
}

// The most a cost can be typed as shows whole in its cell, and a total of
// such costs in the total's box, at the calculator's smallest size.
TEST_F(LineEditorTest, CostingCalculatorShowsTheWidestCostsWhole)
{
    addLine(100001, 2, 0, "1", 42, "", 2);
    editor->close();
    open("edit", 100001);
    ui->modalHandlers["frmCostingCalculator"] = [](QWidget* dlg) {
        dlg->resize(1, 1);
        dlg->activateWindow();
        QApplication::processEvents();
        auto* grid = dlg->findChild<QTableWidget*>("msfCosts");
        auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
        ASSERT_EQ(QApplication::focusWidget(), ed);
        for (int line = 0; line < 2; ++line) {
            QTest::keyClicks(ed, "99999999999");   // one more than it takes
            key(ed, Qt::Key_Tab);
        }
        const QString widest = boxfit::widestDigits(grid->font(), "$9,999,999,999.00");
        EXPECT_EQ(grid->item(0, 3)->text(), "$9,999,999,999.00");
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(widest) + 8, grid->columnWidth(3));
        auto* total = dlg->findChild<QLineEdit*>("txtTotal");
        EXPECT_EQ(total->text(), "$19,999,999,998.00");
        EXPECT_TRUE(boxfit::showsWhole(total, boxfit::widestDigits(total->font(), total->text())));
        // It stands under the cost column, its right edge on the column's.
        const QPoint colRight = grid->viewport()->mapTo(dlg, QPoint(grid->columnViewportPosition(3) + grid->columnWidth(3), 0));
        EXPECT_EQ(total->geometry().right() + 1, colRight.x());
        dlg->findChild<QToolButton*>("cmdCancel")->click();
    };
    w<QPushButton>("cmdCostingCalculator")->click();
}

TEST_F(LineEditorTest, EscapeInAnOpenListClosesTheListOnly)
{
    // The unit list and the ingredient list, opened with Alt+Down.
    for (int col : {1, 2}) {
        SCOPED_TRACE(col);
        clickCell(1, col);
        auto* list = qobject_cast<QComboBox*>(focused());
        ASSERT_NE(list, nullptr);
        QTest::keyClick(editor->windowHandle(), Qt::Key_Down, Qt::AltModifier);
        QWidget* popup = QApplication::activePopupWidget();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(list->view()->isVisible());
        // The key reaches the list as the window system hands it on.
        QTest::keyClick(popup->windowHandle(), Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
        EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join(" | ").toStdString();
        ASSERT_TRUE(editor && editor->isVisible());
        EXPECT_EQ(focused(), list);
    }
    // Anywhere else Esc still cancels the window.
    QTest::keyClick(editor->windowHandle(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(!editor || !editor->isVisible());
}

TEST_F(LineEditorTest, CostingCalculatorTakesCostsFromTheKeyboard)
{
    addLine(100001, 2, 0, "1", 42, "", 2);
    addLine(100001, 1, 0, "3", 42, "", 3);
    editor->close();
    open("edit", 100001);
    ui->modalHandlers["frmCostingCalculator"] = [](QWidget* dlg) {
        dlg->activateWindow();
        QApplication::processEvents();
        auto* grid = dlg->findChild<QTableWidget*>("msfCosts");
        auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
        auto type = [&](const char* text) { QTest::keyClicks(QApplication::focusWidget(), text); };
        auto press = [&](int key) {
            QTest::keyClick(dlg->windowHandle(), Qt::Key(key));
            QApplication::processEvents();
        };
        auto cost = [&](int row) { return grid->item(row, 3)->text(); };

        // The highlighted first cost takes what is typed in place of its text.
        ASSERT_EQ(QApplication::focusWidget(), ed);
        EXPECT_EQ(ed->selectedText(), "$0.00");
        type("2");
        press(Qt::Key_Down);
        EXPECT_EQ(cost(0), "$2.00");
        EXPECT_EQ(ed->property("row").toInt(), 1);
        EXPECT_EQ(ed->selectedText(), "$0.00");
        type("3");
        press(Qt::Key_Tab);
        EXPECT_EQ(cost(1), "$3.00");
        EXPECT_EQ(ed->property("row").toInt(), 2);
        type("4");
        press(Qt::Key_Down);                       // the last line: stays, the cost taken
        EXPECT_EQ(cost(2), "$4.00");
        EXPECT_EQ(ed->property("row").toInt(), 2);
        press(Qt::Key_Up);
        press(Qt::Key_Up);
        EXPECT_EQ(ed->property("row").toInt(), 0);
        EXPECT_EQ(ed->selectedText(), "$2.00");
        press(Qt::Key_Up);                         // the first line: stays
        EXPECT_EQ(ed->property("row").toInt(), 0);

        // A click on another line's cost opens it the same way.
        const QRect r = grid->visualRect(grid->model()->index(1, 3));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, r.center());
        QApplication::processEvents();
        EXPECT_EQ(QApplication::focusWidget(), ed);
        EXPECT_EQ(ed->property("row").toInt(), 1);
        EXPECT_EQ(ed->selectedText(), "$3.00");
        type("10");
        // Into the item column and back to the cost with the arrow keys.
        const QRect item = grid->visualRect(grid->model()->index(2, 0));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, item.center());
        QApplication::processEvents();
        EXPECT_EQ(cost(1), "$10.00");
        ASSERT_EQ(QApplication::focusWidget(), grid);
        for (int i = 0; i < 3; ++i)
            press(Qt::Key_Right);
        EXPECT_EQ(QApplication::focusWidget(), ed);
        EXPECT_EQ(ed->property("row").toInt(), 2);
        type("5");
        press(Qt::Key_Return);
        EXPECT_EQ(dlg->findChild<QLineEdit*>("txtTotal")->text(), "$17.00");
    };
    w<QPushButton>("cmdCostingCalculator")->click();
    EXPECT_EQ(box("txtCost")->text(), "$17.00");
}

TEST_F(LineEditorTest, CostingCalculatorKeepsTheEditWhateverScrolls)
{
    for (int order = 2; order <= 30; ++order)
        addLine(100001, 2, 0, "1", 42, "", order);
    editor->close();
    const QLocale saved;
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "de_DE" : "C");
        QLocale::setDefault(german ? QLocale(QLocale::German, QLocale::Germany) : QLocale::c());
        open("edit", 100001);
        ui->modalHandlers["frmCostingCalculator"] = [german](QWidget* dlg) {
            dlg->resize(dlg->minimumSize());
            dlg->activateWindow();
            QApplication::processEvents();
            auto* grid = dlg->findChild<QTableWidget*>("msfCosts");
            auto* ed = dlg->findChild<QLineEdit*>("txtEditAmount");
            auto* total = dlg->findChild<QLineEdit*>("txtTotal");
            auto press = [&](int key) {
                QTest::keyClick(dlg->windowHandle(), Qt::Key(key));
                QApplication::processEvents();
            };
            auto type = [&](const QString& text) {
                for (QChar c : text)
                    QTest::keyClick(dlg->windowHandle(), c.toLatin1());
                QApplication::processEvents();
            };
            auto inView = [&](int row) {
                return grid->viewport()->rect().contains(grid->visualRect(grid->model()->index(row, 3)));
            };
            // What stands behind the grid is wholly covered by it: the editor
            // of a line out of view showed over the total, and the traps at
            // the grid's corner.
            auto hidden = [&](const char* name) {
                auto* box = dlg->findChild<QLineEdit*>(name);
                return box->isVisible() && grid->geometry().contains(box->geometry())
                    && dlg->childAt(box->geometry().center()) != box;
            };
            ASSERT_GT(grid->rowCount(), 30);
            ASSERT_FALSE(inView(29));   // the lines scroll
            EXPECT_TRUE(hidden("txtPrev"));
            EXPECT_TRUE(hidden("txtNext"));

            // Down past the visible lines: every line takes its price.
            for (int line = 0; line < 30; ++line) {
                ASSERT_EQ(QApplication::focusWidget(), ed) << line;
                type(german ? "1,25" : "1.25");
                press(Qt::Key_Down);
            }
            for (int line = 0; line < 30; ++line)
                EXPECT_EQ(grid->item(line, 3)->text(), formatMoney(1.25)) << line;
            EXPECT_EQ(total->text(), german ? "$37,50" : "$37.50");
            ASSERT_EQ(ed->property("row").toInt(), 29);

            // One notch of the wheel puts the last line just below the others.
            auto wheel = [&](int notches) {
                for (int notch = 0; notch < notches; ++notch) {
                    const QPointF at = grid->viewport()->rect().center();
                    QWheelEvent e(at, grid->viewport()->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                                  Qt::NoModifier, Qt::NoScrollPhase, false);
                    QApplication::sendEvent(grid->viewport(), &e);
                }
                QApplication::processEvents();
            };
            wheel(1);
            ASSERT_FALSE(inView(29));
            EXPECT_TRUE(hidden("txtEditAmount"));
            EXPECT_EQ(dlg->childAt(total->geometry().center()), total);

            // The wheel scrolls the line away; the editor keeps the focus and
            // what is typed replaces the highlighted cost, its line in view again.
            wheel(10);
            EXPECT_FALSE(inView(29));
            EXPECT_TRUE(hidden("txtEditAmount"));
            EXPECT_EQ(QApplication::focusWidget(), ed);
            EXPECT_EQ(grid->currentRow(), 29);
            type("3");
            EXPECT_TRUE(inView(29));
            EXPECT_EQ(ed->text(), "3");

            // The scroll bar too.
            QScrollBar* bar = grid->verticalScrollBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() / 3));
            QApplication::processEvents();
            EXPECT_EQ(QApplication::focusWidget(), ed);
            type("0");
            press(Qt::Key_Up);
            EXPECT_EQ(grid->item(29, 3)->text(), formatMoney(30));

            // With the grid itself holding the focus on a highlighted cost,
            // typing replaces the cost all the same.
            grid->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            ASSERT_EQ(grid->currentRow(), 28);
            type("2");
            EXPECT_EQ(QApplication::focusWidget(), ed);
            press(Qt::Key_Return);
            EXPECT_EQ(grid->item(28, 3)->text(), formatMoney(2));
        };
        w<QPushButton>("cmdCostingCalculator")->click();
        EXPECT_EQ(box("txtCost")->text(), formatMoney(28 * 1.25 + 30 + 2));
        editor->setRecordChanged(false);
        delete editor.data();
    }
    QLocale::setDefault(saved);
}
