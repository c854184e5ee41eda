// The recipe editor's keys act where the cook aims them: Alt+L calculates
// the nutrition from every page without typing, taking first what is being
// typed; a refused servings text leaves its "0" selected, so that the next
// key replaces it.

#include "recipetestenv.h"
#include "waits.h"

#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <functional>

namespace {

// Drives the recipe editor by keyboard on the apple cake recipe. The first test presses Alt+L from
// each tab page, sometimes while an amount or servings text is still being typed. It checks that
// the calories are worked out again from the typed value, and that the page, the focus and the
// title stay as they were. The second test types letters into either servings box, leaves the box
// three ways, and waits for the focus to come back with "0" selected. Each case opens its own
// editor, clears its changed flag and deletes it before the next case.
constexpr int kCake = 100001;

class EditorKeysTest : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addAppleCake(kCake);
    }
    // Switches the editor's tab widget to the page at this index, counting from zero.
    void page(int index) { w<QTabWidget>("SSTab1")->setCurrentIndex(index); }
};

} // namespace

TEST_F(EditorKeysTest, AltLCalculatesFromEveryPageAndTakesWhatIsBeingTyped)
{
    struct Case {
        const char* name;
        int page;
        std::function<QWidget*()> typing;   // leaves the focus where the key is pressed
        const char* calories;
    };
    auto title = [this]() -> QWidget* {
        box("txtTitle")->setFocus();
        return box("txtTitle");
    };
    // The four Title cases change nothing before Alt+L, so all four expect the same 437. The last
    // two cases expect figures from the typed amount 3 or servings 8, which can only come from the
    // text not yet left.
    const Case cases[] = {
        {"Title on the ingredients page", 0, title, "437"},
        {"Title on the additional information page", 1, title, "437"},
        {"Title on the nutrition page", 2, title, "437"},
        {"Title on the fourth page", 3, title, "437"},
        {"an amount being typed", 0,
         [this]() -> QWidget* {
             clickCell(1, 0);
             QLineEdit* amount = box("txtAmount");
             amount->selectAll();
             QTest::keyClicks(amount, "3");
             return amount;
         },
         "655"},
        {"servings being typed", 2,
         [this]() -> QWidget* {
             QLineEdit* servings = box("txtServings_0");
             servings->setFocus();
             servings->selectAll();
             QTest::keyClicks(servings, "8");
             return servings;
         },
         "218"},
    };
    // Every case begins with 250 stored, which is checked before the key, so each expected figure
    // is a fresh calculation.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        open("edit", kCake);
        page(c.page);
        QWidget* target = c.typing();
        ASSERT_EQ(focused(), target);
        ASSERT_EQ(box("txtCalories")->text(), "250");
        QTest::keyClick(target, Qt::Key_L, Qt::AltModifier);
        EXPECT_EQ(box("txtCalories")->text(), c.calories);
        EXPECT_EQ(box("txtTitle")->text(), "Apple Cake");
        EXPECT_EQ(w<QTabWidget>("SSTab1")->currentIndex(), c.page);
        EXPECT_EQ(focused(), target);
        EXPECT_TRUE(editor->recordChanged());
        // The pointer comparison picks out the amount case, whose cell and open editor are checked
        // besides the calories.
        if (target == box("txtAmount")) {
            // Taken into its cell, the editor still open over it.
            EXPECT_EQ(cell(1, 0), "3");
            EXPECT_TRUE(box("txtAmount")->isVisible());
            EXPECT_EQ(box("txtAmount")->text(), "3");
        }
        if (target == box("txtServings_0"))
            EXPECT_EQ(box("txtServings_1")->text(), "8");
        EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
        editor->setRecordChanged(false);
        delete editor.data();
    }
}

TEST_F(EditorKeysTest, ARefusedServingsTextLeavesItsZeroSelected)
{
    struct Case {
        const char* name;
        std::function<void(QLineEdit*)> leave;
    };
    const Case cases[] = {
        {"Tab", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_Tab); }},
        {"a click on Title", [this](QLineEdit*) { clickOn(box("txtTitle")); }},
        {"Alt+L", [](QLineEdit* b) { QTest::keyClick(b, Qt::Key_L, Qt::AltModifier); }},
    };
    for (const Case& c : cases) {
        for (const char* name : {"txtServings_1", "txtServings_0"}) {
            SCOPED_TRACE(std::string(c.name) + " " + name);
            open("edit", kCake);
            // txtServings_0 is on the nutrition page (index 2) and txtServings_1 on the
            // ingredients page (index 0).
            page(QByteArray(name).endsWith('0') ? 2 : 0);
            QLineEdit* servings = box(name);
            servings->setFocus();
            servings->selectAll();
            QTest::keyClicks(servings, "abc");
            c.leave(servings);
            // Polls because the focus and the selection may come back only after later events, not
            // at once when the box is left.
            ASSERT_TRUE(waits::until([&] { return focused() == servings && servings->selectedText() == "0"; }));
            // Typing replaces the selected "0", so both boxes read "7" after Tab, not "07".
            QTest::keyClicks(servings, "7");
            QTest::keyClick(servings, Qt::Key_Tab);
            EXPECT_EQ(box("txtServings_0")->text(), "7");
            EXPECT_EQ(box("txtServings_1")->text(), "7");
            editor->setRecordChanged(false);
            delete editor.data();
        }
    }
}
