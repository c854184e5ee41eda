// After its own save the ingredient editor is the active window and its keys
// work, with the recipes' batch window shown and hidden as the program shows
// it (the real modal display) and with the batch's message after it; another
// window of the program stands behind, as the main window does. Run it under
// a window manager too (QT_QPA_PLATFORM=xcb): there the boxes are the
// program's own.

#include "ingrtest.h"

#include "platform/msgbox.h"
#include "platform/msgboxwindow.h"
#include "platform/realbackend.h"

#include <QAction>
#include <QMainWindow>
#include <QMessageBox>
#include <QTest>

namespace {

// Modal windows and message boxes shown as the program shows them, each box
// answered with its default button once it is up; nothing else gives the
// activation back.
class RealModals : public ScriptedBackend {
public:
    void showModal(QWidget* window, QWidget* owner) override { RealBackend().showModal(window, owner); }
    int msgBox(const QString& prompt, int flags, const QString& title) override
    {
        // Without a window manager nothing gives the focus back after a box;
        // the scripted box does, to the window it stood over, as one would.
        if (QGuiApplication::platformName() == QLatin1String("offscreen"))
            return ScriptedBackend::msgBox(prompt, flags, title);
        messages.push_back({prompt, flags, title});
        return execMsgBoxWindow(prompt, flags, title, [flags](QMessageBox& box) {
            // Answered once it is in front, or left to the test's failure.
            if (QTest::qWaitFor([&box] { return box.isActiveWindow(); }, 10000))
                answerMsgBoxWindow(box, msgDefaultAnswer(flags));
            else
                box.close();
        });
    }
};

class IngrKeysTest : public IngredientWindowTest {
protected:
    void TearDown() override
    {
        modals.reset();
        setPlatformBackend(ui.get());
        IngredientWindowTest::TearDown();
    }
    static void press(QWidget* d, int key, Qt::KeyboardModifiers modifiers)
    {
        QWidget* target = QApplication::focusWidget() && QApplication::focusWidget()->window() == d
                              ? QApplication::focusWidget()
                              : d;
        QTest::keyClick(target, Qt::Key(key), modifiers);
    }

    std::unique_ptr<RealModals> modals;
};

} // namespace

TEST_F(IngrKeysTest, TheEditorIsActiveWithItsKeysAfterItsOwnSave)
{
    const struct {
        const char* name;
        bool message;   // another line of the recipe has an amount that says no number
    } cases[] = {{"the batch alone", false}, {"the batch and its message", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM RecipeIngredients");
        exec("DELETE FROM Recipes");
        exec("DELETE FROM Ingredients");
        ingredient(100001, "Peanut");
        ingredient(100002, "Walnut");
        recipe(100001, "Stew");
        uses(100001, 100001);
        if (c.message) {
            uses(100001, 100002);
            exec("UPDATE RecipeIngredients SET TextAmount='a handful' WHERE IngredientID=100002");
        }

        // The main window, over which the program said something before.
        QMainWindow behind;
        behind.setObjectName("frmMain");
        behind.show();
        behind.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return behind.isActiveWindow(); }, 10000));
        modals = std::make_unique<RealModals>();
        msgBox(QStringLiteral("Welcome back."));
        modals->messages.clear();
        frmIngrDetail* d = openEditor("edit", 100001);
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->isActiveWindow(); }, 10000));

        type(d, "txtCalories", "20");
        press(d, Qt::Key_S, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !d->bDirty; }, 10000));
        EXPECT_EQ(scalar("SELECT Calories FROM Ingredients WHERE IngredientID=100001").toDouble(), 20);
        ASSERT_EQ(modals->messages.size(), c.message ? 1 : 0);
        if (c.message)
            EXPECT_EQ(modals->messages[0].title, "Recipe Nutrition");
        ASSERT_TRUE(QTest::qWaitFor([&] { return d->isActiveWindow(); }, 10000));
        EXPECT_FALSE(behind.isActiveWindow());

        // Ctrl+N steps to the next ingredient, Ctrl+W closes the editor.
        press(d, Qt::Key_N, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return child<QLineEdit>(d, "txtName")->text() == QStringLiteral("Walnut"); }, 10000));
        EXPECT_TRUE(d->isActiveWindow());
        QPointer<frmIngrDetail> editor(d);
        press(d, Qt::Key_W, Qt::ControlModifier);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !editor || !editor->isVisible(); }, 10000));
        settle();
        modals.reset();
        setPlatformBackend(ui.get());
    }
}
