// The recipe cost box: a cost its rule refuses keeps its text and the focus,
// is refused in words by every path that saves, and never becomes $0.00;
// Cost per Serving follows only a cost the box took.

#include "recipetestenv.h"

#include "platform/msgbox.h"

#include <QAction>
#include <QTabWidget>
#include <QToolButton>

namespace {

class RecipeCostTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "Flour", 364, 1);
        addRecipe(100001, "Pancakes", 4, 1, 250, 5, 12.5);
        addRecipe(100002, "Waffles", 2, 1, 300, 7, 3);
    }
    QString storedCost() { return scalar("SELECT quote(Cost) FROM Recipes WHERE RecipeID=100001").toString(); }
    // Types into the cost box and leaves it with Tab.
    void typeCost(const QString& text)
    {
        w<QTabWidget>("SSTab1")->setCurrentIndex(1);
        QLineEdit* cost = box("txtCost");
        cost->setFocus(Qt::OtherFocusReason);
        cost->selectAll();
        typeText(cost, text);
        key(cost, Qt::Key_Tab);
    }
};

} // namespace

TEST_F(RecipeCostTest, ACostTheRuleRefusesKeepsItsTextAndFocusAtTab)
{
    const struct {
        const char* typed;
        bool taken;
        const char* perServing;
    } cases[] = {
        {"20.00", true, "$5.00"},
        {"abc", false, "$3.12"},
        {"-5", false, "$3.12"},
        {"1 300.00", false, "$3.12"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        open("edit", 100001);
        ASSERT_EQ(box("txtCostPerServing")->text(), "$3.12");
        ui->beeps = 0;
        typeCost(c.typed);
        EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join(" / ").toStdString();
        EXPECT_EQ(box("txtCostPerServing")->text(), c.perServing);
        if (c.taken) {
            EXPECT_NE(focused(), box("txtCost"));
        } else {
            EXPECT_EQ(focused(), box("txtCost"));
            EXPECT_EQ(box("txtCost")->text(), c.typed);
            EXPECT_GT(ui->beeps, 0);
        }
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

// OK, Save Record, navigation that saves first and closing that saves first:
// each says which box and why, stores nothing, and leaves the text to mend.
TEST_F(RecipeCostTest, ARefusedCostIsSaidByEverySavePathAndNeverStoredAsZero)
{
    const struct {
        const char* how;
        const char* command;
        std::deque<int> answers;
    } paths[] = {
        {"OK", "cmdOK", {vbOK}},
        {"Save Record", "mnuSave", {vbOK}},
        {"Next, saving first", "cmdNext", {vbYes, vbOK}},
        {"close, saving first", "close", {vbYes, vbOK}},
    };
    for (const auto& p : paths) {
        SCOPED_TRACE(p.how);
        open("edit", 100001);
        editor->setNavigationIds({100001, 100002});
        typeCost("abc");
        ASSERT_EQ(focused(), box("txtCost"));
        w<QTabWidget>("SSTab1")->setCurrentIndex(0);
        ui->messages.clear();
        ui->msgAnswers = p.answers;
        const QByteArray command(p.command);
        if (command == "close")
            editor->close();
        else if (command.startsWith("mnu"))
            w<QAction>(p.command)->trigger();
        else
            w<QToolButton>(p.command)->click();
        QApplication::processEvents();

        const QString said = ui->messages.isEmpty() ? QString() : ui->messages.last().prompt;
        EXPECT_TRUE(said.contains("Recipe Cost \"abc\"")) << prompts().join(" / ").toStdString();
        EXPECT_EQ(storedCost(), "12.5");
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(box("txtTitle")->text(), "Pancakes");
        EXPECT_EQ(box("txtCost")->text(), "abc");
        EXPECT_EQ(w<QTabWidget>("SSTab1")->currentIndex(), 1);
        EXPECT_EQ(focused(), box("txtCost"));

        // Mended, the same path saves it.
        typeCost("20");
        ui->messages.clear();
        editor->cmdOK_Click();
        QApplication::processEvents();
        EXPECT_EQ(storedCost(), "20.0");
        delete editor.data();
        exec("UPDATE Recipes SET Cost=12.5 WHERE RecipeID=100001");
    }
}
