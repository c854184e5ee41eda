// What is being typed is part of the menu: every command that leaves,
// replaces or prints the menu takes the open charge, servings and tax first,
// as OK does, and asks about it as about any change.

#include "plannerfixture.h"
#include "waits.h"
#include "platform/msgbox.h"
#include "reports/frmReports.h"

#include <QComboBox>
#include <QMenuBar>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

#include <functional>

namespace {

class PendingEditsTest : public PlannerTest {
protected:
    // Types `text` over the servings of the Roast Chicken line.
    static QLineEdit* typeChickenServings(frmMenu* w, const char* text)
    {
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
        clickLine(w, "Roast Chicken");
        auto* box = child<QLineEdit>(w, "txtServings");
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
        return box;
    }
    void SetUp() override
    {
        PlannerTest::SetUp();
        const QDate today = QDate::currentDate();
        before = addMenu(ann, today.addDays(1), "before");
        menu = addMenu(ann, today.addDays(2), "shown");
        addMenuLine(menu, 100001, 3);
        after = addMenu(ann, today.addDays(3), "after");
    }
    frmMenu* open()
    {
        frmMenu* w = openMenu(menu);
        w->activateWindow();
        QApplication::processEvents();
        return w;
    }
    static QTableWidget* grid(QWidget* w) { return w->findChild<QTableWidget*>("msfgBilling"); }
    static QLineEdit* editor(QWidget* w) { return w->findChild<QLineEdit*>("txtBilling"); }
    // Types a charge into the first row without leaving the cell.
    static void typeCharge(QWidget* w, const QString& text)
    {
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
        grid(w)->setCurrentCell(0, 1);
        Q_EMIT grid(w)->cellClicked(0, 1);
        ASSERT_TRUE(editor(w)->isVisible());
        editor(w)->selectAll();
        QTest::keyClicks(editor(w), text);
    }
    QStringList storedCharges()
    {
        QStringList out;
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                  "SELECT ItemCharge FROM MenuBilling WHERE MenuID=?", {menu});
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            out << QString::number(rs.value(0).toDouble());
        rs.close();
        return out;
    }
    QStringList prompts() const
    {
        QStringList out;
        for (const ShownMessage& m : ui->messages)
            out << m.prompt;
        return out;
    }
    qint64 before = 0, menu = 0, after = 0;
};

struct Command {
    const char* name;
    std::function<void(frmMenu*)> run;
    bool leaves;   // the menu is left (moved from or closed); otherwise printed
};

void key(frmMenu* w, Qt::Key k)
{
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, k, Qt::ControlModifier);
}

// Alt and a letter: the menu bar takes the keys (and the focus) before the item is chosen.
void viaMenuBar(frmMenu* w, const char* item)
{
    w->menuBar()->setFocus(Qt::MenuBarFocusReason);
    trigger(w, item);
}

const Command kCommands[] = {
    {"cmdFirst", [](frmMenu* w) { click(w, "cmdFirst"); }, true},
    {"cmdPrev", [](frmMenu* w) { click(w, "cmdPrev"); }, true},
    {"cmdNext", [](frmMenu* w) { click(w, "cmdNext"); }, true},
    {"cmdLast", [](frmMenu* w) { click(w, "cmdLast"); }, true},
    {"mnuNavFirst", [](frmMenu* w) { trigger(w, "mnuNavFirst"); }, true},
    {"mnuNavPrev", [](frmMenu* w) { trigger(w, "mnuNavPrev"); }, true},
    {"mnuNavNext", [](frmMenu* w) { trigger(w, "mnuNavNext"); }, true},
    {"mnuNavLast", [](frmMenu* w) { trigger(w, "mnuNavLast"); }, true},
    {"Ctrl+F", [](frmMenu* w) { key(w, Qt::Key_F); }, true},
    {"Ctrl+R", [](frmMenu* w) { key(w, Qt::Key_R); }, true},
    {"Ctrl+N", [](frmMenu* w) { key(w, Qt::Key_N); }, true},
    {"Ctrl+L", [](frmMenu* w) { key(w, Qt::Key_L); }, true},
    {"cmdCancel", [](frmMenu* w) { click(w, "cmdCancel"); }, true},
    {"mnuFileClose", [](frmMenu* w) { trigger(w, "mnuFileClose"); }, true},
    {"Ctrl+W", [](frmMenu* w) { key(w, Qt::Key_W); }, true},
    {"close box", [](frmMenu* w) { w->close(); }, true},
    {"cmdPrint", [](frmMenu* w) { click(w, "cmdPrint"); }, false},
    {"mnuPrint", [](frmMenu* w) { trigger(w, "mnuPrint"); }, false},
    {"Ctrl+P", [](frmMenu* w) { key(w, Qt::Key_P); }, false},
    {"Alt+N, Next", [](frmMenu* w) { viaMenuBar(w, "mnuNavNext"); }, true},
    {"Alt+F, Close", [](frmMenu* w) { viaMenuBar(w, "mnuFileClose"); }, true},
    {"Alt+F, Print", [](frmMenu* w) { viaMenuBar(w, "mnuPrint"); }, false},
};

TEST_F(PendingEditsTest, AChargeBeingTypedIsAskedAboutAndSavedOnYesByEveryWayOut)
{
    for (const Command& c : kCommands) {
        SCOPED_TRACE(c.name);
        exec("DELETE FROM MenuBilling");
        ui->messages.clear();
        QString printed;
        ui->modalHandlers["frmReports"] = [&](QWidget* chooser) {
            printed = qobject_cast<frmReports*>(chooser)->sPassedFilter;
        };
        QPointer<frmMenu> w = open();
        typeCharge(w, "12.5");
        ui->msgAnswers = {vbYes};
        c.run(w);
        QApplication::processEvents();
        if (!c.leaves) {
            // The first key typed changed the menu: Print waits for a save.
            EXPECT_TRUE(prompts().isEmpty());
            EXPECT_TRUE(printed.isEmpty());
            EXPECT_FALSE(child<QWidget>(w, "cmdPrint")->isEnabled());
            EXPECT_FALSE(child<QAction>(w, "mnuPrint")->isEnabled());
            w->setChanged(false);
            delete w.data();
            continue;
        }
        EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
        EXPECT_EQ(storedCharges(), QStringList{"12.5"});
        EXPECT_DOUBLE_EQ(scalar("SELECT SubTotal FROM Menus WHERE MenuID=?", {menu}).toDouble(), 12.5);
        EXPECT_TRUE(!w || !w->isVisible() || w->plEditID != menu);
        delete w.data();
    }
}

// Every way out asks first, a refused text counting as a change: Yes saves,
// and the box's rule refuses in words and keeps the window; No throws the
// text away; Cancel stays. Print, which does not leave, refuses at once.
TEST_F(PendingEditsTest, EveryWayOutAsksFirstAndARefusedTextIsRefusedOnlyOnYes)
{
    struct Typed {
        const char* what;
        std::function<QLineEdit*(frmMenu*)> type;
        bool marksChanged;   // typing marks the menu changed at once: Print is off
        const char* why;     // what the save says
    };
    const Typed typed[] = {
        {"charge", [](frmMenu* w) {
             typeCharge(w, "12,3x");
             return editor(w);
         }, true, "The charge \"12,3x\" is not an amount: correct it or clear it."},
        {"servings", [](frmMenu* w) { return typeChickenServings(w, "x"); }, true,
         "The number of servings \"x\" is not a whole number from 0 to 999: correct it."},
        {"tax", [](frmMenu* w) {
             child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
             auto* box = child<QLineEdit>(w, "txtTax");
             box->setFocus();
             box->selectAll();
             QTest::keyClicks(box, "19 %");
             return box;
         }, true, "The tax \"19 %\" is not an amount: correct it or clear it."},
    };
    const QStringList lines = storedLines(menu);
    for (const Typed& t : typed) {
        for (const Command& c : kCommands) {
            for (const int answer : {vbYes, vbNo, vbCancel}) {
                if (!c.leaves && answer != vbYes)
                    continue;
                SCOPED_TRACE(std::string(t.what) + " " + c.name + " " + std::to_string(answer));
                ui->messages.clear();
                ui->modalsShown.clear();
                QPointer<frmMenu> w = open();
                QLineEdit* box = t.type(w);
                const QString text = box->text();
                if (!c.leaves && t.marksChanged) {
                    EXPECT_FALSE(child<QWidget>(w, "cmdPrint")->isEnabled());
                    w->setChanged(false);
                    delete w.data();
                    continue;
                }
                const int beeps = ui->beeps;
                ui->msgAnswers = {answer};
                c.run(w);
                QApplication::processEvents();
                EXPECT_EQ(ui->beeps, beeps);   // never a beep alone
                EXPECT_FALSE(ui->modalsShown.contains("frmReports"));
                EXPECT_EQ(storedLines(menu), lines);
                EXPECT_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 0);
                EXPECT_TRUE(storedCharges().isEmpty());
                if (!c.leaves) {
                    EXPECT_EQ(prompts(), QStringList{t.why});
                } else if (answer == vbYes) {
                    EXPECT_EQ(prompts(), (QStringList{"Save changes first?", t.why}));
                    EXPECT_EQ(ui->messages.value(1).flags, vbOKOnly);
                } else {
                    EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
                }
                if (answer == vbNo) {
                    // Thrown away: the window closed or shows another menu.
                    EXPECT_TRUE(!w || !w->isVisible() || w->plEditID != menu);
                    if (w && w->isVisible())
                        EXPECT_FALSE(w->bChanged);
                } else {
                    EXPECT_TRUE(w && w->isVisible());
                    if (!w)
                        continue;
                    EXPECT_EQ(w->plEditID, menu);
                    EXPECT_EQ(box->text(), text);
                    if (answer == vbYes)
                        EXPECT_EQ(QApplication::focusWidget(), box);
                }
                if (w) {
                    w->setChanged(false);
                    box->clear();
                    delete w.data();
                }
            }
        }
    }
}

TEST_F(PendingEditsTest, ARefusedTextIsRefusedWhenItsBoxIsLeftAndComesBackIntoView)
{
    struct Box {
        const char* name;
        int tab;
    };
    for (const Box& b : {Box{"txtServings", 1}, Box{"txtlabels", 1}, Box{"txtTax", 2}}) {
        SCOPED_TRACE(b.name);
        frmMenu* w = open();
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(b.tab);
        clickLine(w, "Roast Chicken");
        auto* box = child<QLineEdit>(w, b.name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, "2x");

        // Tab away: a beep, and the box has the focus back.
        const int beeps = ui->beeps;
        QTest::keyClick(box, Qt::Key_Tab);
        QApplication::processEvents();
        EXPECT_EQ(ui->beeps, beeps + 1);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->selectedText(), "2x");

        // From another tab a command refuses it where it can be seen.
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(0);
        QApplication::processEvents();
        click(w, "cmdNext");
        QApplication::processEvents();
        EXPECT_EQ(w->plEditID, menu);
        EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), b.tab);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->text(), "2x");
        w->setChanged(false);
        box->clear();
        delete w;
    }
}

// The boxes are checked in tab order, whatever has the focus, and the first
// refusal stops the save where it can be seen.
TEST_F(PendingEditsTest, TheFirstRefusedBoxInTabOrderStopsTheSave)
{
    frmMenu* w = open();
    auto* combo = child<QComboBox>(w, "dcCustomer");
    combo->setEditText("Nobody");
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
    clickLine(w, "Roast Chicken");
    auto* servings = child<QLineEdit>(w, "txtServings");
    servings->setFocus();
    servings->selectAll();
    QTest::keyClicks(servings, "x");
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    auto* tax = child<QLineEdit>(w, "txtTax");
    tax->setFocus();
    tax->selectAll();
    QTest::keyClicks(tax, "y");

    const QStringList said = {"You must choose a valid customer.",
                              "The number of servings \"x\" is not a whole number from 0 to 999: correct it.",
                              "The tax \"y\" is not an amount: correct it or clear it."};
    const int tabs[] = {0, 1, 2};
    QWidget* const refused[] = {combo, servings, tax};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(said.at(i).toStdString());
        ui->messages.clear();
        const int beeps = ui->beeps;
        key(w, Qt::Key_S);
        // The message, then the focus back on the box it names.
        EXPECT_TRUE(waits::until([&] {
            QWidget* f = QApplication::focusWidget();
            return !ui->messages.isEmpty() && f && (f == refused[i] || refused[i]->isAncestorOf(f));
        }));
        EXPECT_EQ(prompts(), QStringList{said.at(i)});
        EXPECT_EQ(ui->beeps, beeps);
        EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), tabs[i]);
        EXPECT_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 0);
        if (i == 0) {
            EXPECT_TRUE(combo->isAncestorOf(QApplication::focusWidget()) || QApplication::focusWidget() == combo);
            combo->setEditText("Smith, Ann");
        } else if (i == 1) {
            EXPECT_EQ(QApplication::focusWidget(), servings);
            QTest::keyClicks(servings, "6");
        }
    }
    EXPECT_EQ(QApplication::focusWidget(), tax);
    QTest::keyClicks(tax, "2");
    ui->messages.clear();
    key(w, Qt::Key_S);
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
    EXPECT_EQ(storedLines(menu), QStringList{"3/1/100001/6/1/15"});
    EXPECT_DOUBLE_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 2);
}

// Another tab hides the cell editor; the charge in it is still the menu's.
TEST_F(PendingEditsTest, AChargeTypedBeforeAnotherTabIsShownIsSaved)
{
    for (const bool viaMenuBar : {false, true}) {
        SCOPED_TRACE(viaMenuBar ? "menu bar, then a tab" : "a tab");
        exec("DELETE FROM MenuBilling");
        ui->messages.clear();
        frmMenu* w = open();
        typeCharge(w, "12.5");
        if (viaMenuBar)
            w->menuBar()->setFocus(Qt::MenuBarFocusReason);
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(0);
        QApplication::processEvents();
        ui->msgAnswers = {vbYes};
        key(w, Qt::Key_W);
        EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
        EXPECT_EQ(storedCharges(), QStringList{"12.5"});
        delete w;
    }
}

// A click on another line would show that line in the box and drop the
// text: it is refused as a save refuses it, the line kept selected.
TEST_F(PendingEditsTest, AClickOnAnotherLineIsRefusedInWordsAndTheLineBeingEditedStays)
{
    addMenuLine(menu, 100003, 3);   // Beef Stew, 4 servings
    frmMenu* w = open();
    QLineEdit* box = typeChickenServings(w, "2.5");
    QTreeWidgetItem* chicken = rowWithText(lines(w), "Roast Chicken");
    QTreeWidgetItem* stew = rowWithText(lines(w), "Beef Stew");
    ASSERT_EQ(chicken->text(1), "4");   // as before the typing: the text is refused

    const int beeps = ui->beeps;
    QWidget* viewport = lines(w)->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, lines(w)->visualItemRect(stew).center());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !ui->messages.isEmpty(); }, 1000));
    QApplication::processEvents();
    EXPECT_EQ(prompts(), QStringList{"The number of servings \"2.5\" is not a whole number from 0 to 999: correct it."});
    EXPECT_EQ(ui->beeps, beeps);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(box->text(), "2.5");
    EXPECT_EQ(lines(w)->selectedItems(), QList<QTreeWidgetItem*>{chicken});
    EXPECT_EQ(chicken->text(1), "4");
    EXPECT_EQ(stew->text(1), "4");

    // Corrected, the line takes it and the click goes through.
    box->selectAll();
    QTest::keyClicks(box, "5");
    QTest::mouseClick(viewport, Qt::LeftButton, {}, lines(w)->visualItemRect(stew).center());
    QApplication::processEvents();
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(lines(w)->selectedItems(), QList<QTreeWidgetItem*>{stew});
    EXPECT_EQ(box->text(), "4");
    click(w, "cmdOK");
    EXPECT_EQ(storedLines(menu), (QStringList{"3/1/100001/5/1/12.5", "3/1/100003/4/1/10"}));
}

TEST_F(PendingEditsTest, AChargeLeftThroughTheMenuBarIsTakenWhenAnotherCellIsOpened)
{
    frmMenu* w = open();
    typeCharge(w, "12.5");
    w->menuBar()->setFocus(Qt::MenuBarFocusReason);
    EXPECT_TRUE(editor(w)->isVisible());
    EXPECT_FALSE(child<QWidget>(w, "cmdPrint")->isEnabled());

    // A click on another cell, the menu bar left without a command.
    grid(w)->setCurrentCell(0, 0);
    Q_EMIT grid(w)->cellClicked(0, 0);
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "$12.50");
    EXPECT_TRUE(w->bChanged);
    click(w, "cmdOK");
    EXPECT_EQ(storedCharges(), QStringList{"12.5"});
}

TEST_F(PendingEditsTest, ServingsAndTaxTypedAreSavedByTheQuestionsYes)
{
    frmMenu* w = open();
    clickLine(w, "Roast Chicken");
    child<QLineEdit>(w, "txtServings")->setText("8");
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    auto* tax = child<QLineEdit>(w, "txtTax");
    tax->setFocus();
    tax->selectAll();
    QTest::keyClicks(tax, "1.5");
    ui->msgAnswers = {vbYes};
    click(w, "cmdNext");
    EXPECT_EQ(w->plEditID, after);
    EXPECT_EQ(storedLines(menu), QStringList{"3/1/100001/8/1/20"});
    EXPECT_DOUBLE_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT Total FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1.5);

    // An editor opened and left as it was asks nothing.
    ui->messages.clear();
    click(w, "cmdPrev");
    ASSERT_EQ(w->plEditID, menu);
    typeCharge(w, "$0.00");
    click(w, "cmdNext");
    EXPECT_TRUE(ui->messages.isEmpty()) << prompts().join('|').toStdString();
    EXPECT_EQ(w->plEditID, after);
}

} // namespace


// A click on a way out asks first: the text refused in a box is not refused
// before the question, and No throws it away. While the tax holds a text
// that is not an amount, no total shows (not the sub-total and the old tax).
TEST_F(PendingEditsTest, AClickOnAWayOutAsksBeforeAnyRefusalAndARefusedTaxShowsNoTotal)
{
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Dinner', 5370)", {menu});
    exec("UPDATE Menus SET SubTotal=5370, Tax=972.8, Total=6342.8 WHERE MenuID=?", {menu});
    for (const char* button : {"cmdNext", "cmdCancel"}) {
        for (const bool tax : {false, true}) {
            SCOPED_TRACE(std::string(button) + (tax ? " tax" : " servings"));
            QPointer<frmMenu> w = open();
            auto* total = child<QLineEdit>(w, "txtTotal");
            EXPECT_EQ(total->text(), "$6,342.80");
            QLineEdit* box = nullptr;
            if (tax) {
                child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
                box = child<QLineEdit>(w, "txtTax");
                box->setFocus();
                box->selectAll();
                QTest::keyClicks(box, "19 %");
                EXPECT_EQ(total->text(), "");
                QTest::keyClick(box, Qt::Key_Tab);   // refused with a beep; still no total
                QApplication::processEvents();
                EXPECT_EQ(QApplication::focusWidget(), box);
                EXPECT_EQ(total->text(), "");
            } else {
                box = typeChickenServings(w, "x");
            }
            ui->messages.clear();
            const int beeps = ui->beeps;
            ui->msgAnswers = {vbNo};
            QTest::mouseClick(child<QWidget>(w, button), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(prompts(), QStringList{"Save changes first?"});
            EXPECT_EQ(ui->beeps, beeps);
            EXPECT_TRUE(!w || !w->isVisible() || w->plEditID == after);
            EXPECT_DOUBLE_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 972.8);
            EXPECT_EQ(storedLines(menu), QStringList{"3/1/100001/4/1/10"});
            delete w.data();
        }
    }
}

// Add to Menu would select the new line and drop a refused text: it is
// refused in words, and nothing is added.
TEST_F(PendingEditsTest, AddToMenuIsRefusedWhileTheServingsHoldARefusedText)
{
    frmMenu* w = open();
    QLineEdit* box = typeChickenServings(w, "2.5");
    const int before = lines(w)->topLevelItemCount();

    ui->messages.clear();
    QTreeView* found = results(w);
    selectListRow(found, listRowOf(found, "Beef Stew"));
    click(w, "cmdAddRecipe");
    QApplication::processEvents();
    EXPECT_EQ(prompts(), QStringList{"The number of servings \"2.5\" is not a whole number from 0 to 999: correct it."});
    EXPECT_EQ(lines(w)->topLevelItemCount(), before);
    EXPECT_EQ(box->text(), "2.5");
    EXPECT_EQ(QApplication::focusWidget(), box);
}
