// The customer editor runs the leaving checks of the boxes typed in and not
// left on every way out, whatever has the focus when the user answers the
// question (the message boxes here are real windows that take the focus);
// Esc on an open drop-down list only closes the list.

#include "custtest.h"

#include "platform/msgbox.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

using CustTypedTest = CustEditorTest;

struct WayOut {
    const char* name;
    std::function<void(QWidget*)> run;
    bool closes;   // or goes to the next customer
};

// "bo" completed to "boston" and the completion taken back: only leaving the
// box completes it again, so a save that skipped the check would store a new
// city "bo".
TEST_F(CustTypedTest, ACityTypedAndNotLeftIsCompletedByEverySave)
{
    const WayOut ways[] = {
        {"Esc", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape); }, true},
        {"the close box", [](QWidget* d) { d->close(); }, true},
        {"Close Window", [](QWidget*) { QTest::keyClick(QApplication::focusWidget(), Qt::Key_W, Qt::ControlModifier); },
         true},
        {"Next", [](QWidget* d) { child<QToolButton>(d, "cmdNext")->click(); }, false},
        {"Cancel", [](QWidget* d) { child<QToolButton>(d, "cmdCancel")->click(); }, true},
    };
    const int cities = count("SELECT count(*) FROM Cities");
    for (const WayOut& way : ways) {
        for (int answer : {vbYes, vbNo, vbCancel}) {
            SCOPED_TRACE(std::string(way.name) + ", answer " + std::to_string(answer));
            exec("UPDATE Customers SET CityID=NULL WHERE CustomerID=?", {bob});
            QPointer<frmCustDetail> d = open(bob);
            QComboBox* c = child<QComboBox>(d, "Combo1");
            c->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(c->lineEdit(), "bo");
            QTest::keyClick(c->lineEdit(), Qt::Key_Backspace);
            ASSERT_EQ(c->currentText(), "bo");
            ui->messages.clear();
            ui->msgAnswers = {answer};
            way.run(d);
            settle();

            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, "Save changes first?");
            EXPECT_EQ(count("SELECT count(*) FROM Cities"), cities);
            EXPECT_EQ(count("SELECT ifnull(CityID, -1) FROM Customers WHERE CustomerID=?", {bob}),
                      answer == vbYes ? boston : -1);
            if (answer == vbCancel) {
                ASSERT_TRUE(d);
                EXPECT_EQ(c->currentText(), "bo");
                QWidget* focus = QApplication::focusWidget();
                EXPECT_TRUE(focus == c || c->isAncestorOf(focus));
                // Kept as a change: OK completes and stores it.
                ASSERT_TRUE(child<QToolButton>(d, "cmdOK")->isEnabled());
                child<QToolButton>(d, "cmdOK")->click();
                settle();
                EXPECT_EQ(count("SELECT CityID FROM Customers WHERE CustomerID=?", {bob}), boston);
                EXPECT_EQ(c->currentText(), "Boston");
            } else if (way.closes) {
                EXPECT_FALSE(d);
            } else {
                EXPECT_EQ(child<QLineEdit>(d, "txtLastName")->text(), "Lee");
            }
            if (d) {
                d->clearChanged();
                delete d.data();
                settle();
            }
        }
    }
    EXPECT_EQ(count("SELECT count(*) FROM Cities"), cities);
}

// One Esc on an open list closes the list alone; the next Esc asks.
TEST_F(CustTypedTest, EscOnAnOpenListOnlyClosesTheList)
{
    frmCustDetail* d = open(ann);
    QTest::keyClicks(child<QLineEdit>(d, "txtZip"), "1");
    for (const char* name : {"Combo2", "Combo1"}) {
        SCOPED_TRACE(name);
        QComboBox* c = child<QComboBox>(d, name);
        c->setFocus(Qt::OtherFocusReason);
        c->showPopup();
        settle();
        ASSERT_TRUE(c->view()->isVisible());
        QTest::keyClick(c->view(), Qt::Key_Escape);
        settle();
        EXPECT_FALSE(c->view()->isVisible());
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_TRUE(d->isVisible());
    }
    ui->msgAnswers = {vbCancel};
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    settle();
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Save changes first?");
    EXPECT_TRUE(d->isVisible());
}

} // namespace
