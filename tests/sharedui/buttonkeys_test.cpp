// Enter on a focused button presses it outside dialogs too.

#include "sharedui/buttonkeys.h"
#include "waits.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

TEST(ButtonKeys, EnterPressesTheFocusedButtonOfAWindow)
{
    static const bool installed = (pressButtonsOnEnter(), true);
    (void)installed;
    QMainWindow window;
    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    auto* push = new QPushButton(QStringLiteral("Edit"));
    auto* tool = new QToolButton;
    auto* box = new QLineEdit;
    for (QWidget* w : {static_cast<QWidget*>(push), static_cast<QWidget*>(tool), static_cast<QWidget*>(box)}) {
        w->setFocusPolicy(Qt::StrongFocus);
        layout->addWidget(w);
    }
    window.setCentralWidget(central);
    window.show();
    window.activateWindow();
    QApplication::processEvents();

    int pushed = 0, tooled = 0;
    QObject::connect(push, &QPushButton::clicked, [&] { ++pushed; });
    QObject::connect(tool, &QToolButton::clicked, [&] { ++tooled; });
    int n = 0;
    for (int key : {Qt::Key_Return, Qt::Key_Enter}) {
        ++n;
        push->setFocus();
        QTest::keyClick(push, Qt::Key(key));
        tool->setFocus();
        QTest::keyClick(tool, Qt::Key(key));
        // The press is shown before the click.
        EXPECT_TRUE(waits::until([&] { return pushed == n && tooled == n; })) << pushed << " " << tooled;
    }

    // A disabled button and a text box are left alone: a click of the tool
    // button after them comes once they would have clicked.
    push->setFocus();
    push->setEnabled(false);
    QTest::keyClick(push, Qt::Key_Return);
    box->setFocus();
    QTest::keyClick(box, Qt::Key_Return);
    tool->setFocus();
    QTest::keyClick(tool, Qt::Key_Return);
    EXPECT_TRUE(waits::until([&] { return tooled == 3; }));
    EXPECT_TRUE(waits::animatedClicksDone());
    EXPECT_EQ(pushed, 2);
    EXPECT_EQ(tooled, 3);
}
