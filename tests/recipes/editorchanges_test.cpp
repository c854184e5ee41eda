// Every way a line or a field of the recipe editor changes does what a
// change does: the line stores the item it shows, the nutrition stored is
// what a fresh calculation gives for the lines on screen, ticks and long
// titles survive, and an edit in progress is a change.

#include "recipetestenv.h"

#include "data/nutrition.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <typeinfo>

namespace {

constexpr int kSoup = 100001;

class EditorChangesTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "chicken", 200, 10);
        addIngredient(2, "sugar", 387, 0);
        addIngredient(3, "bacon slice", 540, 42);
        addRecipe(kSoup, "Chicken Soup", 4, 1, 120, 6);   // as stored: 1 cup of chicken
        addLine(kSoup, 1, 0, "1", 42, "diced", 1);
        addRecipe(100002, "Marinara Sauce", 2, 1, 90, 3);
        addRecipe(100003, "Bread", 6, 1);
    }
    void TearDown() override
    {
        QLocale::setDefault(QLocale::c());
        RecipeEditorTest::TearDown();
    }
    QComboBox* combo(const char* name) { return w<QComboBox>(name); }
    double stored(const char* column, int recipe = kSoup)
    {
        return scalar(QStringLiteral("SELECT %1 FROM Recipes WHERE RecipeID=?").arg(column), {recipe}).toDouble();
    }
    QString storedLine(int recipe = kSoup)
    {
        return scalar("SELECT group_concat(TextAmount || ':' || UnitID || ':' || IngredientID || ':' || IngrRecipeID, "
                      "'|') FROM (SELECT * FROM RecipeIngredients WHERE RecipeID=? ORDER BY OrderID)",
                      {recipe})
            .toString();
    }
    // What the recalculation of the saved lines stores (the same rule as
    // "Calculate Nutrition"), next to what the editor stored.
    void expectStoredAsCalculated(int recipe = kSoup)
    {
        const double calories = stored("Calories", recipe), fat = stored("TotalFat", recipe);
        updateRecipeNutrition(recipe);
        EXPECT_EQ(calories, stored("Calories", recipe));
        EXPECT_EQ(fat, stored("TotalFat", recipe));
    }
    // Picks an entry of an open list with the mouse.
    void pick(QComboBox* list, const QString& entry)
    {
        const int i = list->findText(entry);
        ASSERT_GE(i, 0) << entry.toStdString();
        list->setCurrentIndex(i);
        emit list->activated(i);
        QApplication::processEvents();
    }
};

} // namespace

// The chicken line gets sugar in each way a name gets into a cell, and leaves
// it each way a cell is left; the nutrition shown and stored is sugar's.
TEST_F(EditorChangesTest, EveryWayANameGetsInRecalculatesTheNutrition)
{
    struct Way {
        const char* what;
        std::function<void()> name;   // with the ingredient editor open
        std::function<void()> leave;
        bool closes;
        bool picked = false;   // a pick is a change at once; typing when the cell is left
    };
    auto picked = [this] { pick(combo("comboIngr"), "sugar"); };
    auto completed = [this] {
        QComboBox* ingr = combo("comboIngr");
        ingr->lineEdit()->clear();
        typeText(ingr, "sug");
        ASSERT_EQ(ingr->currentText(), "sugar");
    };
    auto tab = [this] { key(focused(), Qt::Key_Tab); };
    auto yesTo = [this](std::function<void()> ask) {
        return std::function<void()>([this, ask] {
            ui->msgAnswers = {vbYes};
            ask();
            EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
        });
    };
    auto esc = [this] { key(focused(), Qt::Key_Escape); };
    auto ctrlW = [this] { QTest::keyClick(editor, Qt::Key_W, Qt::ControlModifier); };
    auto closeBox = [this] { editor->close(); };
    auto next = [this] { QTest::mouseClick(w<QToolButton>("cmdNext"), Qt::LeftButton); };
    auto cancelThenOK = [this] {
        ui->msgAnswers = {vbCancel};
        key(focused(), Qt::Key_Escape);
        EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
        QApplication::processEvents();
        ASSERT_TRUE(w<QToolButton>("cmdOK")->isEnabled());
        w<QToolButton>("cmdOK")->click();
    };
    const Way ways[] = {
        {"picked, Tab", picked, tab, false, true},
        {"picked, Esc and Yes", picked, yesTo(esc), true, true},
        {"completed, Tab", completed, tab, false},
        {"completed, Esc and Yes", completed, yesTo(esc), true},
        {"completed, Ctrl+W and Yes", completed, yesTo(ctrlW), true},
        {"completed, the close box and Yes", completed, yesTo(closeBox), true},
        {"completed, Next and Yes", completed, yesTo(next), false},
        {"completed, Cancel then OK", completed, cancelThenOK, false},
    };
    for (const char* locale : {"C", "de_DE"}) {
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(locale) + ": " + way.what);
            exec("DELETE FROM RecipeIngredients WHERE RecipeID=?", {kSoup});
            addLine(kSoup, 1, 0, "1", 42, "diced", 1);
            exec("UPDATE Recipes SET Calories=120, TotalFat=6 WHERE RecipeID=?", {kSoup});
            ui->messages.clear();
            open("edit", kSoup);
            clickCell(1, 2);
            ASSERT_EQ(focused(), combo("comboIngr"));
            way.name();
            if (way.picked) {
                // Shown at once, before the cell is left.
                EXPECT_EQ(box("txtCalories")->text(), "232");   // a cup of sugar over 4 servings
            }
            way.leave();
            QApplication::processEvents();
            if (!way.closes && way.leave.target_type() == typeid(tab)) {
                EXPECT_EQ(cell(1, 2), "sugar");
                EXPECT_EQ(cell(1, 4), "2");
                w<QToolButton>("cmdOK")->click();
            }
            EXPECT_EQ(storedLine(), "1:42:2:0");
            EXPECT_EQ(stored("Calories"), 232);
            expectStoredAsCalculated();
            if (editor) {
                editor->setAttribute(Qt::WA_DeleteOnClose, false);
                delete editor.data();
            }
        }
    }
}

// A sub-recipe picked from the list counts its batch at once; switched back
// to an ingredient unit, the line keeps no item it does not show.
TEST_F(EditorChangesTest, SwitchingToAndFromRecipeLeavesNoHiddenItem)
{
    open("edit", kSoup);
    clickCell(1, 1);
    QComboBox* unit = combo("comboUnit");
    unit->lineEdit()->selectAll();
    typeText(unit, "RECIPE");
    key(unit, Qt::Key_Tab);
    QComboBox* reci = combo("comboReci");
    ASSERT_EQ(focused(), reci);
    EXPECT_EQ(cell(1, 2), "");                 // chicken is no recipe
    EXPECT_EQ(cell(1, 4), "0");
    pick(reci, "Marinara Sauce");
    EXPECT_EQ(box("txtCalories")->text(), "45");   // one batch: 90 × 2 servings over 4
    key(reci, Qt::Key_Tab);
    EXPECT_EQ(cell(1, 5), "100002");

    // Back to cup(s) by typing and clicking away: the title is no ingredient.
    clickCell(1, 1);
    unit->lineEdit()->selectAll();
    typeText(unit, "cup(s)");
    clickOn(box("txtTitle"));
    EXPECT_EQ(cell(1, 1), "cup(s)");
    EXPECT_EQ(cell(1, 2), "");
    EXPECT_EQ(cell(1, 5), "0");
    EXPECT_EQ(box("txtCalories")->text(), "0");
    w<QToolButton>("cmdOK")->click();
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    EXPECT_EQ(storedLine(), "1:42:0:0");
    expectStoredAsCalculated();

    // A name that is an item of both kinds stays, with the id of the new kind.
    addIngredient(4, "Marinara Sauce", 50, 1);
    delete editor.data();
    open("edit", kSoup);
    clickCell(1, 2);
    combo("comboIngr")->setEditText("Marinara Sauce");
    key(combo("comboIngr"), Qt::Key_Tab);
    clickCell(1, 1);
    combo("comboUnit")->lineEdit()->selectAll();
    typeText(combo("comboUnit"), "RECIPE");
    key(combo("comboUnit"), Qt::Key_Tab);
    EXPECT_EQ(cell(1, 2), "Marinara Sauce");
    EXPECT_EQ(cell(1, 4), "0");
    EXPECT_EQ(cell(1, 5), "100002");
    EXPECT_EQ(box("txtCalories")->text(), "45");
}

TEST_F(EditorChangesTest, EditCategoriesKeepsTheTicksOnScreen)
{
    exec("DELETE FROM Keywords");
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (1,'Gluten Free'),(2,'Heart Healthy'),(3,'Quick')");
    open("edit", kSoup);
    auto* list = w<QListWidget>("List1");
    list->item(0)->setCheckState(Qt::Checked);
    list->item(1)->setCheckState(Qt::Checked);
    // Preferences adds one category and removes another.
    ui->modalHandlers["frmOptions"] = [this](QWidget*) {
        exec("DELETE FROM Keywords WHERE Keyword='Quick'");
        exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (4,'Vegan')");
    };
    w<QPushButton>("cmdEditCategories")->click();
    QStringList shown, ticked;
    for (int i = 0; i < list->count(); ++i) {
        shown << list->item(i)->text();
        if (list->item(i)->checkState() == Qt::Checked)
            ticked << list->item(i)->text();
    }
    EXPECT_EQ(shown, (QStringList{"Gluten Free", "Heart Healthy", "Vegan"}));
    EXPECT_EQ(ticked, (QStringList{"Gluten Free", "Heart Healthy"}));
    EXPECT_EQ(box("txtKeywords")->text(), ";Gluten Free;Heart Healthy;");
    EXPECT_TRUE(editor->recordChanged());
    ui->msgAnswers = {vbYes};
    editor->close();
    EXPECT_EQ(scalar("SELECT Keywords FROM Recipes WHERE RecipeID=?", {kSoup}).toString(),
              ";Gluten Free;Heart Healthy;");
}

// From the first keystroke in a cell, OK and Save Record store what is typed
// and Print waits; typed back to the cell's value, nothing is changed.
TEST_F(EditorChangesTest, AnEditInProgressIsAChange)
{
    open("edit", kSoup);
    ASSERT_TRUE(w<QToolButton>("cmdPrint")->isEnabled());
    clickCell(1, 0);
    QLineEdit* amount = box("txtAmount");
    amount->selectAll();
    QTest::keyClicks(amount, "3");
    EXPECT_TRUE(w<QToolButton>("cmdOK")->isEnabled());
    EXPECT_FALSE(w<QToolButton>("cmdPrint")->isEnabled());
    EXPECT_FALSE(w<QAction>("mnuPrint")->isEnabled());
    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, "1");
    EXPECT_FALSE(w<QToolButton>("cmdOK")->isEnabled());   // as it was

    QTest::keyClick(amount, Qt::Key_Backspace);
    QTest::keyClicks(amount, "3");
    QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier);
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    EXPECT_EQ(storedLine(), "3:42:1:0");
    EXPECT_EQ(stored("Calories"), 360);   // three cups of chicken over 4 servings
    EXPECT_TRUE(w<QToolButton>("cmdPrint")->isEnabled());
    EXPECT_FALSE(editor->recordChanged());
}

// A title longer than the box lets the cook type (a copy's "Copy of ...") is
// shown and saved whole; typing still stops at the box's length.
TEST_F(EditorChangesTest, ABoxNeverCutsAValueItIsGiven)
{
    const QString title = QStringLiteral("Copy of ") + QString(99, QLatin1Char('t'));
    exec("UPDATE Recipes SET Title=? WHERE RecipeID=?", {title, kSoup});
    open("edit", kSoup);
    EXPECT_EQ(box("txtTitle")->text(), title);
    w<QTabWidget>("SSTab1")->setCurrentIndex(2);
    QLineEdit* servings = box("txtServings_0");
    servings->setFocus();
    servings->selectAll();
    QTest::keyClicks(servings, "6");
    QTest::keyClick(servings, Qt::Key_Tab);
    w<QToolButton>("cmdOK")->click();
    ASSERT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
    EXPECT_EQ(scalar("SELECT Title FROM Recipes WHERE RecipeID=?", {kSoup}).toString(), title);
    EXPECT_EQ(stored("Servings"), 6);

    // Typing adds nothing past the box's length, and shortens a longer text.
    QLineEdit* box = this->box("txtTitle");
    box->setFocus();
    box->end(false);
    QTest::keyClicks(box, "xyz");
    EXPECT_EQ(box->text(), title);
    QTest::keyClick(box, Qt::Key_Backspace);
    EXPECT_EQ(box->text().size(), 106);
    box->clear();
    QTest::keyClicks(box, QString(120, QLatin1Char('a')));
    EXPECT_EQ(box->text().size(), 100);
}

// An ingredient's value stored as text is not counted: its nutrient shows
// empty with the words why, and OK leaves that nutrient as stored and says so.
TEST_F(EditorChangesTest, AnUnreadableValueIsNeverStoredAsAGuess)
{
    exec("UPDATE Ingredients SET TotalFat='42g' WHERE IngredientID=3");
    open("edit", kSoup);
    clickCell(1, 2);
    pick(combo("comboIngr"), "bacon slice");
    key(combo("comboIngr"), Qt::Key_Tab);
    EXPECT_EQ(box("txtCalories")->text(), "324");   // 540 × 2.4 over 4
    EXPECT_EQ(box("txtTotalFat")->text(), "");
    auto* words = w<QLabel>("lblUnreadableNutrition");
    EXPECT_TRUE(words->text().contains("This value cannot be read as a number: bacon slice: Total Fat."))
        << words->text().toStdString();
    w<QToolButton>("cmdOK")->click();
    ASSERT_EQ(prompts(), QStringList{"The recipe is saved with its Total Fat left as stored. This value cannot be read "
                                     "as a number: bacon slice: Total Fat."});
    EXPECT_EQ(stored("Calories"), 324);
    EXPECT_EQ(stored("TotalFat"), 6);   // as it was stored
}

// Tab out of the unit RECIPE lands in the recipe editor at once, so that the
// letters typed right after it, and the Tab after their completion, go there.
TEST_F(EditorChangesTest, TabAfterAFastTypeAheadMovesOn)
{
    open("new", 0);
    clickCell(1, 1);
    QComboBox* unit = combo("comboUnit");
    typeText(unit, "RECIPE");
    QTest::keyClick(unit, Qt::Key_Tab);   // no pause for the window to catch up
    QComboBox* reci = combo("comboReci");
    ASSERT_EQ(QApplication::focusWidget(), reci);
    QTest::keyClicks(reci, "Mar");
    QTest::keyClick(reci, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(focused(), box("txtPrep"));
    EXPECT_EQ(cell(1, 2), "Marinara Sauce");
    EXPECT_EQ(cell(1, 5), "100002");
    EXPECT_EQ(box("txtCalories")->text(), "0");   // servings 0 shows 0
}
