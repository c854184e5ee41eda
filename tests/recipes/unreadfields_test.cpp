// The recipe editor on values another program stored as text: a box shows
// empty with "could not be read" beside it, what is worked out from it shows
// empty too, and a save keeps the stored value until the cook enters one. The
// note on nutrients it could not read fits the window, and every save that
// leaves nutrients as stored says which.

#include "recipetestenv.h"

#include "platform/msgbox.h"

#include <QLabel>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

constexpr int kSoup = 100001;

class UnreadFieldsTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addIngredient(1, "chicken", 200, 10);
        addRecipe(kSoup, "Chicken Soup", 4, 1, 120, 6, 10);
        addLine(kSoup, 1, 0, "1", 42, "diced", 1);
    }
    QString storedText(const QString& column)
    {
        return scalar(QStringLiteral("SELECT quote(%1) FROM Recipes WHERE RecipeID=?").arg(column), {kSoup}).toString();
    }
    bool marked(const char* boxName) const
    {
        auto* mark = editor->findChild<QLabel*>(QLatin1String(boxName) + "Unread");
        return mark && !mark->isHidden() && mark->text() == "could not be read";
    }
    int leftAsStoredMessages() const
    {
        int n = 0;
        for (const QString& p : prompts())
            n += p.contains("left as stored") ? 1 : 0;
        return n;
    }
};

} // namespace

TEST_F(UnreadFieldsTest, AnUnreadBoxShowsEmptyMarkedAndIsKeptBySaves)
{
    struct Case {
        const char* column;
        const char* stored;
        QStringList boxes;
        QString costPerServing;
    };
    const Case cases[] = {
        {"Cost", "12,50", {"txtCost"}, ""},
        {"Servings", "eight", {"txtServings_0", "txtServings_1"}, ""},
        {"Calories", "many", {"txtCalories"}, "$2.50"},
        {"ExMeats", "1,5", {"txtExMeats"}, "$2.50"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        ui->messages.clear();
        exec("UPDATE Recipes SET Cost=10, Servings=4, Calories=120, ExMeats=1.5 WHERE RecipeID=?", {kSoup});
        exec(QStringLiteral("UPDATE Recipes SET %1=? WHERE RecipeID=?").arg(c.column), {c.stored, kSoup});
        open("edit", kSoup);
        for (const QString& name : c.boxes) {
            EXPECT_EQ(box(name.toLatin1())->text(), "") << name.toStdString();
            EXPECT_TRUE(marked(name.toLatin1())) << name.toStdString();
        }
        EXPECT_EQ(box("txtCostPerServing")->text(), c.costPerServing);
        EXPECT_FALSE(marked("txtTitle"));
        // Passing through the box is no entry.
        w<QTabWidget>("SSTab1")->setCurrentIndex(c.boxes[0].startsWith("txtCost") ? 1 : 2);
        QApplication::processEvents();
        // The words are shown whole.
        auto* mark = editor->findChild<QLabel*>(c.boxes[0] + "Unread");
        ASSERT_NE(mark, nullptr);
        EXPECT_GE(mark->width(), mark->sizeHint().width());
        EXPECT_TRUE(mark->parentWidget()->rect().contains(mark->geometry()));
        clickOn(box(c.boxes[0].toLatin1()));
        clickOn(box("txtTitle"));
        EXPECT_EQ(box(c.boxes[0].toLatin1())->text(), "");
        box("txtTitle")->setText("Chicken Broth");
        w<QToolButton>("cmdOK")->click();
        EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join("|").toStdString();
        EXPECT_EQ(storedText(c.column), QStringLiteral("'%1'").arg(c.stored));
        EXPECT_EQ(storedText("Title"), "'Chicken Broth'");
        delete editor.data();
    }

    // A cost the cook enters is read, and what follows from it too.
    exec("UPDATE Recipes SET Servings=4, Cost='12,50' WHERE RecipeID=?", {kSoup});
    open("edit", kSoup);
    w<QTabWidget>("SSTab1")->setCurrentIndex(1);
    QLineEdit* cost = box("txtCost");
    clickOn(cost);
    QTest::keyClicks(cost, "12.50");
    EXPECT_FALSE(marked("txtCost"));
    clickOn(box("txtTitle"));
    EXPECT_EQ(box("txtCostPerServing")->text(), "$3.12");
    w<QToolButton>("cmdOK")->click();
    EXPECT_EQ(storedText("Cost"), "12.5");
}

// Servings that could not be read leave nothing per serving to work out.
TEST_F(UnreadFieldsTest, UnreadServingsLeaveTheNutritionEmptyAndStored)
{
    exec("UPDATE Recipes SET Servings='8 servings' WHERE RecipeID=?", {kSoup});
    open("edit", kSoup);
    editor->cmdRecalculate_Click();
    EXPECT_EQ(box("txtCalories")->text(), "");
    EXPECT_TRUE(w<QLabel>("lblUnreadableNutrition")->text().contains("Servings"));
    w<QToolButton>("cmdOK")->click();
    EXPECT_EQ(leftAsStoredMessages(), 1) << prompts().join("|").toStdString();
    EXPECT_EQ(storedText("Servings"), "'8 servings'");
    EXPECT_EQ(storedText("Calories"), "120.0");
}

// Seven values that cannot be read: the note names five and how many more,
// wraps inside the window and is read whole at each opening size.
TEST_F(UnreadFieldsTest, TheNoteFitsAndEverySaveSaysWhatItLeftAsStored)
{
    for (int i = 2; i <= 8; ++i) {
        addIngredient(i, QStringLiteral("herb %1").arg(i), 10, 0);
        exec("UPDATE Ingredients SET Sodium='12 mg' WHERE IngredientID=?", {i});
        addLine(kSoup, i, 0, "1", 42, "", i);
    }
    open("edit", kSoup);
    for (const QSize size : {QSize(720, 560), QSize(760, 500)}) {
        SCOPED_TRACE(size.width());
        editor->resize(size);
        w<QTabWidget>("SSTab1")->setCurrentIndex(2);
        editor->cmdRecalculate_Click();
        QApplication::processEvents();
        QApplication::processEvents();
        auto* note = w<QLabel>("lblUnreadableNutrition");
        ASSERT_TRUE(note->isVisible());
        EXPECT_EQ(note->text(), "These values cannot be read as numbers: herb 2: Sodium; herb 3: Sodium; herb 4: "
                                "Sodium; herb 5: Sodium; herb 6: Sodium and 2 more. The nutrients they enter are "
                                "shown empty and left as stored.");
        EXPECT_GE(note->height(), note->heightForWidth(note->width()));
        // Whole in the part of the page the window shows, and nothing on the
        // page squeezed below its least size: a page too low scrolls.
        QWidget* shown = w<QScrollArea>("scrollNutrition")->viewport();
        EXPECT_TRUE(shown->rect().contains(QRect(note->mapTo(shown, QPoint(0, 0)), note->size())));
        const QRect onWindow(shown->mapTo(editor, QPoint(0, 0)), shown->size());
        EXPECT_TRUE(editor->rect().contains(onWindow));
        for (const char* name : {"txtSodium", "txtExMeats", "txtDietPoints"})
            EXPECT_GE(box(name)->height(), box(name)->minimumSizeHint().height()) << name;
    }
    ui->msgAnswers = {vbNo};
    editor->close();
    QApplication::processEvents();

    // Each way of saving, on each page, says it once.
    struct Case {
        const char* what;
        int page;
        std::function<void()> save;
    };
    const Case cases[] = {
        {"OK", 0, [this] { w<QToolButton>("cmdOK")->click(); }},
        {"Ctrl+S", 1, [this] { QTest::keyClick(editor, Qt::Key_S, Qt::ControlModifier); }},
        {"Yes to the question", 3,
         [this] {
             ui->msgAnswers = {vbYes};
             editor->close();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ui->messages.clear();
        open("edit", kSoup);
        editor->cmdRecalculate_Click();
        w<QTabWidget>("SSTab1")->setCurrentIndex(c.page);
        c.save();
        QApplication::processEvents();
        EXPECT_EQ(leftAsStoredMessages(), 1) << prompts().join("|").toStdString();
        EXPECT_TRUE(prompts().last().startsWith("The recipe is saved with its Sodium left as stored."));
        EXPECT_EQ(storedText("Sodium"), "0.0");
        if (editor)
            delete editor.data();
    }
}
