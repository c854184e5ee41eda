// The rest of a double click acts nowhere but where its first press went: a
// window opened by a click lets the second press pass, wherever it lands; a
// window that goes on a click stays a double-click time and takes that press
// itself; typing that reaches the clicked window first goes to the opened one.

#include "platform/clickguard.h"
#include "platform/msgbox.h"
#include "platform/realbackend.h"
#include "platform/backend.h"

#include "doubleclicks.h"
#include "waits.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// A list with a button that opens an editor, and the editor: a title box,
// and a button where a second press may land.
struct Windows {
    QWidget list;
    QPushButton* open = new QPushButton("New", &list);
    QWidget editor;
    QLineEdit* title = new QLineEdit(&editor);
    QPushButton* under = new QPushButton("Directions", &editor);
    int opened = 0, underClicked = 0;

    explicit Windows(bool listGoes = false)
    {
        list.setGeometry(100, 100, 300, 200);
        open->setGeometry(20, 20, 100, 30);
        auto* layout = new QVBoxLayout(&editor);
        layout->addWidget(title);
        layout->addWidget(under);
        editor.resize(300, 200);
        QObject::connect(open, &QPushButton::clicked, &list, [this, listGoes] {
            ++opened;
            editor.show();
            editor.activateWindow();
            title->setFocus();
            if (listGoes)
                afterTheClick(&list, [this] { list.hide(); });
        });
        QObject::connect(under, &QPushButton::clicked, &editor, [this] { ++underClicked; });
        list.show();
        list.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&list));
        editor.winId();
    }
    QPoint openAt() const { return open->mapToGlobal(open->rect().center()); }
};

TEST(ClickGuard, TheSecondPressOfAnOpeningDoubleClickActsInNoWindow)
{
    const int distance = QGuiApplication::styleHints()->mouseDoubleClickDistance();
    struct Case {
        const char* what;
        bool secondClick;
        int after;    // ms after the first press, by the events' timestamps
        int aside;    // px from the first press
        bool acts;    // the second click reaches the button under it
    } const cases[] = {
        {"a single click on New, then typing", false, 0, 0, false},
        {"the rest of a double click on the opened editor", true, 100, 0, false},
        {"a little aside, within the double-click distance", true, 100, distance, false},
        {"a click after the double-click time acts", true, clicks::interval() + 50, 0, true},
        {"a click further aside acts", true, 100, distance + 4, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Windows w;
        w.editor.move(400, 400);
        const int t = clicks::freshTimestamp();
        clicks::click(w.open, t);
        ASSERT_TRUE(w.editor.isVisible());
        // The editor opened where the pointer is.
        clicks::placeUnder(&w.editor, w.under, w.openAt() + QPoint(c.aside, 0));
        if (c.secondClick)
            clicks::click(w.under, t + c.after);
        EXPECT_EQ(w.underClicked, c.acts ? 1 : 0);
        EXPECT_EQ(w.opened, 1);
        if (!c.acts) {
            ASSERT_TRUE(QTest::qWaitForWindowActive(&w.editor));
            clicks::type(&w.editor, "Eintopf");
            EXPECT_EQ(w.title->text(), "Eintopf");
        }
    }
}

// The list stays while the double click lasts: its second press reaches the
// list, which the window manager activates, and opens nothing more; what
// is typed before the editor has the keyboard back goes to its first box.
TEST(ClickGuard, AWindowThatGoesOnAClickTakesTheSecondPressAndHandsTheTypingOn)
{
    Windows w(true);
    w.editor.move(500, 500);
    const int t = clicks::freshTimestamp();
    clicks::click(w.open, t);
    ASSERT_TRUE(w.editor.isVisible());
    EXPECT_TRUE(w.list.isVisible());
    // The window manager gives the list the keyboard at the second press.
    w.list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.list));
    clicks::type(&w.list, "Doppel");
    clicks::click(w.open, t + 120);
    EXPECT_EQ(w.opened, 1);
    clicks::typeWhereTheKeyboardIs("kl");
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.editor));
    clicks::type(&w.editor, "ick");
    EXPECT_EQ(w.title->text(), "Doppelklick");
    EXPECT_TRUE(waits::until([&] { return !w.list.isVisible(); }));

    // Once the editor has had the keyboard, the list's keys are its own again.
    auto* search = new QLineEdit(&w.list);
    w.list.show();
    w.list.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.list));
    search->setFocus();
    clicks::type(&w.list, "Suche");
    EXPECT_EQ(search->text(), "Suche");
    EXPECT_EQ(w.title->text(), "Doppelklick");
}

TEST(ClickGuard, AWindowGoesAtOnceAfterAKeyOrAClickTheProgramMakes)
{
    Windows w(true);
    w.open->click();
    EXPECT_FALSE(w.list.isVisible());
}

// Delete double-clicked: the second press lands on the question's Yes and
// does not answer it.
TEST(ClickGuard, DeleteDoubleClickedOverTheQuestionsYesDeletesNothing)
{
    RealBackend real;
    setPlatformBackend(&real);
    struct Case {
        const char* what;
        int after;
        int deleted;
    } const cases[] = {
        {"the rest of the double click", 100, 0},
        {"a click on Yes after the double-click time", clicks::interval() + 50, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QWidget list;
        auto* del = new QPushButton("Delete", &list);
        del->setGeometry(20, 20, 100, 30);
        list.setGeometry(100, 100, 300, 200);
        int deleted = 0, asked = 0;
        QObject::connect(del, &QPushButton::clicked, &list, [&] {
            ++asked;
            if (msgBox("Are you sure you want to permanently delete the selected recipe(s)?", vbYesNo | vbQuestion,
                       "Recipe Delete") == vbYes)
                ++deleted;
        });
        list.show();
        list.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&list));
        const QPoint at = del->mapToGlobal(del->rect().center());
        const int t = clicks::freshTimestamp();
        bool boxStayed = false;
        QTimer::singleShot(0, &list, [&] {
            ASSERT_TRUE(waits::until([] { return qobject_cast<QMessageBox*>(QApplication::activeModalWidget()); }));
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QAbstractButton* yes = box->button(QMessageBox::Yes);
            ASSERT_NE(yes, nullptr);
            clicks::placeUnder(box, yes, at);
            clicks::click(yes, t + c.after);
            boxStayed = box->isVisible();
            if (boxStayed)
                box->button(QMessageBox::No)->click();
        });
        QTimer::singleShot(20000, &list, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
                box->reject();
        });
        clicks::click(del, t);
        EXPECT_EQ(asked, 1);
        EXPECT_EQ(deleted, c.deleted);
        EXPECT_EQ(boxStayed, c.deleted == 0);
    }
    setPlatformBackend(nullptr);
}

} // namespace
