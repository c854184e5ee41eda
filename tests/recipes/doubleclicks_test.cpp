// The recipe list's commands double-clicked, with the second press given
// as the window system gives it: New keeps the title typed at once,
// Advanced Search opens no chooser, and the list's record keys work from
// its search boxes as from the list.

#include "recipetestenv.h"
#include "doubleclicks.h"
#include "listrows.h"
#include "boxkeys.h"
#include "sharedui/recordkeys.h"
#include "waits.h"

#include "recipes/frmReciList.h"
#include "sharedui/windowdirectory.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeView>

namespace {

class RecipeListClicks : public RecipeEditorTest {
protected:
    void SetUp() override
    {
        RecipeEditorTest::SetUp();
        addRecipe(100001, "Pancakes", 4);
        list = new frmReciList;
        list->show();
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    }
    void TearDown() override
    {
        editor = shown();
        delete list.data();
        RecipeEditorTest::TearDown();
    }
    static frmRecipe* shown() { return qobject_cast<frmRecipe*>(windowDirectory().fReci.data()); }
    template <class W>
    W* in(QWidget* window, const char* name) const
    {
        W* found = window->findChild<W*>(name);
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    // The editor gone and the list back, active, for the next case.
    void closeAndReturnToList(frmRecipe* opened)
    {
        opened->setAttribute(Qt::WA_DeleteOnClose, false);
        delete opened;
        editor = nullptr;
        list->show();
        list->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(list));
    }

    QPointer<frmReciList> list;
};

} // namespace

TEST_F(RecipeListClicks, ADoubleClickedNewKeepsTheTitleTypedAtOnce)
{
    struct Case {
        const char* what;
        int second;   // ms from the first press to the second, by the events' timestamps; 0: none
        bool directionsTakeTheTyping;
    } const cases[] = {
        {"a single click on New, then typing", 0, false},
        {"New double-clicked, the editor opened under the pointer", 120, false},
        {"a click in the Directions box after the double-click time", clicks::interval() + 50, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Room on every side, so that the editor can open with its
        // Directions box under the pointer.
        list->move(700, 400);
        QPushButton* cmdNew = in<QPushButton>(list, "cmdNew");
        const QPoint pointer = cmdNew->mapToGlobal(cmdNew->rect().center());
        const int t = clicks::freshTimestamp();
        clicks::click(cmdNew, t);
        frmRecipe* opened = shown();
        ASSERT_TRUE(opened);
        editor = opened;
        auto* directions = in<QPlainTextEdit>(opened, "txtDirections");
        clicks::placeUnder(opened, directions, pointer);
        if (c.second)
            clicks::click(directions, t + c.second);
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        clicks::type(opened, "Eintopf");

        EXPECT_EQ(box("txtTitle")->text(), c.directionsTakeTheTyping ? "" : "Eintopf");
        EXPECT_EQ(directions->toPlainText(), c.directionsTakeTheTyping ? "Eintopf" : "");
        EXPECT_EQ(shown(), opened);
        EXPECT_TRUE(waits::until([&] { return !list->isVisible(); }));
        EXPECT_TRUE(ui->messages.isEmpty());

        closeAndReturnToList(opened);
    }
}

// The second press lands on the search window's Categories box, which opens
// "Choose Categories" on a click: the chooser opens only for a click of its own.
TEST_F(RecipeListClicks, AdvancedSearchDoubleClickedOpensNoChooser)
{
    for (const int second : {120, clicks::interval() + 50}) {
        SCOPED_TRACE(second);
        QPushButton* cmdAdvanced = in<QPushButton>(list, "cmdAdvancedSearch");
        const QPoint pointer = cmdAdvanced->mapToGlobal(cmdAdvanced->rect().center());
        const int t = clicks::freshTimestamp();
        ui->modalsShown.clear();
        ui->modalHandlers["frmAdvSearchRecipe"] = [&](QWidget* search) {
            auto* categories = in<QLineEdit>(search, "txtCategories");
            clicks::placeUnder(search, categories, pointer);
            clicks::click(categories, t + second);
            QApplication::processEvents();
        };
        clicks::click(cmdAdvanced, t);
        EXPECT_EQ(ui->modalsShown.contains("frmChooseCat"), second > clicks::interval()) << ui->modalsShown.join(',').toStdString();
    }
}

TEST_F(RecipeListClicks, TheRecordKeysWorkFromTheSearchBoxesAsFromTheList)
{
    expectBoxesLeaveKeys(list, {"txtTitle", "comboStorage", "comboType", "txtCategories"}, recordKeys());

    QTreeView* lv = in<QTreeView>(list, "lvResults");
    for (const char* from : {"lvResults", "txtTitle"}) {
        SCOPED_TRACE(from);
        selectListRow(lv, listRowOf(lv, "Pancakes"));
        auto* focus = in<QWidget>(list, from);
        focus->setFocus();
        QTest::keyClick(list->windowHandle(), Qt::Key_E, Qt::ControlModifier);
        frmRecipe* opened = shown();
        ASSERT_TRUE(opened);
        editor = opened;
        EXPECT_EQ(opened->plEditID, 100001);
        closeAndReturnToList(opened);
    }
}
