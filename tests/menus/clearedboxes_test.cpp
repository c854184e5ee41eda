// Clearing a box of the planner is an edit at its first key, as typing in it
// is, whichever way it is cleared: Save is offered at once, and the save
// stores what the box shows, or refuses it in words where the box's rule
// takes no empty text.

#include "plannerfixture.h"

#include "platform/msgbox.h"

#include <QComboBox>
#include <QTableWidget>
#include <QTest>

namespace {

class ClearedBoxesTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        // The base set-up runs first; then one menu for ann two days ahead, noted "Tuesday", gets
        // a single line of recipe 100001.
        menu = addMenu(ann, QDate::currentDate().addDays(2), "Tuesday");
        addMenuLine(menu, 100001, 3);   // Roast Chicken: 4 servings, 1 label
    }
    // The menu's row and lines as stored, in the order the table names them.
    std::string stored()
    {
        // Fields of a row are joined with '|' and rows with '/'; with one menu line this gives one
        // row, such as "Tuesday|Paid|Market|2.5|<ann>|4|1|40". BillingNotes is trimmed, so 'Paid '
        // reads "Paid". %g prints a charge of 40 as "40", not "40.000000".
        return storedRows("SELECT Menus.Note, trim(Menus.BillingNotes), Menus.ShoppingNotes, Menus.Tax, "
                          "Menus.CustomerID, RecipesToMenus.Servings, RecipesToMenus.Labels, "
                          "(SELECT group_concat(printf('%g', ItemCharge)) FROM MenuBilling WHERE MenuID = Menus.MenuID) "
                          "FROM Menus JOIN RecipesToMenus ON RecipesToMenus.MenuID = Menus.MenuID WHERE Menus.MenuID=?",
                          menu, u'|')
            .join(u'/').toStdString();
    }
    // Zero until SetUp stores the id of the menu it adds.
    qint64 menu = 0;
};

// TypeOver replaces the whole text; the other three leave the box empty.
enum class Gesture { TypeOver, SelectAllBackspace, SelectAllDelete, Cut };

// Ctrl+A first selects all of the text, so each gesture acts on all of it. typed is used only by
// TypeOver.
void applyGesture(QWidget* box, Gesture g, const QString& typed)
{
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    switch (g) {
    case Gesture::TypeOver:
        QTest::keyClicks(box, typed);
        break;
    case Gesture::SelectAllBackspace:
        QTest::keyClick(box, Qt::Key_Backspace);
        break;
    case Gesture::SelectAllDelete:
        QTest::keyClick(box, Qt::Key_Delete);
        break;
    case Gesture::Cut:
        QTest::keyClick(box, Qt::Key_X, Qt::ControlModifier);
        break;
    }
}

// Runs every box with every gesture on a freshly opened window: 8 boxes times 4 gestures gives 32
// runs.
TEST_F(ClearedBoxesTest, ClearingABoxOffersSaveAndTheSaveTakesWhatTheBoxShows)
{
    // Each box starts with text to clear. The trailing space in 'Paid ' shows that stored() trims
    // it.
    exec("UPDATE Menus SET Tax=2.5, BillingNotes='Paid ', ShoppingNotes='Market' WHERE MenuID=?", {menu});
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 40)", {menu});
    const std::string before = stored();
    ASSERT_EQ(before, QStringLiteral("Tuesday|Paid|Market|2.5|%1|4|1|40").arg(ann).toStdString());
    const std::string a = std::to_string(ann);
    // An empty refused means the save takes the cleared box and stores whenCleared. Typing "Smith,
    // Ann" over the customer names the same customer, so whenTyped is before.
    const struct {
        const char* box;
        int tab;
        const char* typed;     // the row typed over the box's text, as ever
        std::string whenTyped;     // stored after the typed text is saved
        std::string whenCleared;   // stored after the cleared box is saved
        const char* refused;   // what the save says of a cleared box, if it refuses it
    } boxes[] = {
        {"txtNotes", 0, "x", "x|Paid|Market|2.5|" + a + "|4|1|40", "|Paid|Market|2.5|" + a + "|4|1|40", ""},
        {"txtBillingNotes", 2, "x", "Tuesday|x|Market|2.5|" + a + "|4|1|40", "Tuesday||Market|2.5|" + a + "|4|1|40",
         ""},
        {"txtShoppingNotes", 3, "x", "Tuesday|Paid|x|2.5|" + a + "|4|1|40", "Tuesday|Paid||2.5|" + a + "|4|1|40", ""},
        {"txtTax", 2, "5", "Tuesday|Paid|Market|5|" + a + "|4|1|40", "Tuesday|Paid|Market|0|" + a + "|4|1|40", ""},
        {"txtBilling", 2, "5", "Tuesday|Paid|Market|2.5|" + a + "|4|1|5", "Tuesday|Paid|Market|2.5|" + a + "|4|1|0",
         ""},
        {"txtServings", 1, "2", "Tuesday|Paid|Market|2.5|" + a + "|2|1|40", "",
         "The number of servings \"\" is not a whole number from 0 to 999: correct it."},
        {"txtlabels", 1, "3", "Tuesday|Paid|Market|2.5|" + a + "|4|3|40", "",
         "The number of labels \"\" is not a whole number from 0 to 999: correct it."},
        {"dcCustomer", 0, "Smith, Ann", before, "", "You must choose a valid customer."},
    };
    const struct {
        const char* name;
        Gesture g;
    } gestures[] = {{"typed over", Gesture::TypeOver},
                    {"Ctrl+A, Backspace", Gesture::SelectAllBackspace},
                    {"Ctrl+A, Delete", Gesture::SelectAllDelete},
                    {"Ctrl+A, Ctrl+X", Gesture::Cut}};
    for (const auto& b : boxes) {
        for (const auto& g : gestures) {
            // Failures name the box and the gesture of the run.
            SCOPED_TRACE(std::string(b.box) + ", " + g.name);
            frmMenu* w = openMenu(menu);
            // The window is activated and events are processed, so focus and the key clicks that
            // follow reach the box.
            w->activateWindow();
            QApplication::processEvents();
            child<QTabWidget>(w, "sstMain")->setCurrentIndex(b.tab);
            // The line boxes on tab 1 act on the selected line, so Roast Chicken is selected
            // first.
            if (b.tab == 1)
                clickLine(w, "Roast Chicken");
            QWidget* box = nullptr;
            // The charge editor appears only over a clicked cell. The signal is emitted as the
            // grid's own click would emit it.
            if (QLatin1String(b.box) == QLatin1String("txtBilling")) {
                auto* grid = child<QTableWidget>(w, "msfgBilling");
                grid->setCurrentCell(0, 1);
                Q_EMIT grid->cellClicked(0, 1);
                box = child<QWidget>(w, "txtBilling");
            } else if (QLatin1String(b.box) == QLatin1String("dcCustomer")) {
                // Keys for the customer go to the combo's line edit.
                box = child<QComboBox>(w, "dcCustomer")->lineEdit();
            } else {
                box = child<QWidget>(w, b.box);
            }
            applyGesture(box, g.g, QString::fromUtf8(b.typed));
            const bool typed = g.g == Gesture::TypeOver;
            // After a clearing gesture the box must really be empty. A QLineEdit is read through
            // text(), and any other box through its plainText property.
            if (!typed) {
                const auto* line = qobject_cast<QLineEdit*>(box);
                EXPECT_TRUE(line ? line->text().isEmpty() : box->property("plainText").toString().isEmpty());
            }
            // Offered at the first key, as typing is.
            EXPECT_EQ(child<QWidget>(w, "cmdOK")->isEnabled(), !typed || QLatin1String(b.box) != QLatin1String("dcCustomer"));
            // The menu's Save action follows the button.
            EXPECT_EQ(child<QAction>(w, "mnuSave")->isEnabled(), child<QWidget>(w, "cmdOK")->isEnabled());
            // Only the save's own messages are counted.
            ui->messages.clear();
            // Ctrl+S goes to whatever has focus, as a user's key would. processEvents then lets
            // the save finish.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::ControlModifier);
            QApplication::processEvents();
            // A taken save shows no message, writes the expected row and clears the changed flag.
            // A refused one shows exactly one message, writes nothing and stays changed.
            if (typed || !*b.refused) {
                EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
                EXPECT_EQ(stored(), typed ? b.whenTyped : b.whenCleared);
                EXPECT_FALSE(w->bChanged);
            } else {
                ASSERT_EQ(ui->messages.size(), 1);
                EXPECT_EQ(ui->messages[0].prompt, b.refused);
                EXPECT_EQ(stored(), before);
                EXPECT_TRUE(w->bChanged);
            }
            // After a refused save bChanged is still true; it is cleared before the window is
            // deleted.
            w->setChanged(false);
            delete w;
            // Back as it was for the next row.
            exec("UPDATE Menus SET Note='Tuesday', Tax=2.5, BillingNotes='Paid ', ShoppingNotes='Market', "
                 "SubTotal=0, Total=0 WHERE MenuID=?",
                 {menu});
            // The line's servings, labels and cost go back to their set-up values.
            exec("UPDATE RecipesToMenus SET Servings=4, Labels=1, Cost=10 WHERE MenuID=?", {menu});
            // Deleting and re-adding the charge leaves exactly one 40 row, whatever the save
            // wrote.
            exec("DELETE FROM MenuBilling WHERE MenuID=?", {menu});
            exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 40)", {menu});
        }
    }
}

} // namespace
