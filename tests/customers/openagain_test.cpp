// The customer editor asked to open while it is open (New or Edit from the
// list, also after it hid, or from another window): it keeps its customer,
// its id and its unsaved edits, comes to the front and takes the typing.

#include "custtest.h"
#include "doubleclicks.h"
#include "windowfocus.h"

#include <QAction>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

namespace {

class CustOpenAgainTest : public CustomerWindowTest {
protected:
    void command(frmCustList* list, const QString& what)
    {
        if (what == "new") {
            // Clicked as the cook clicks it, through the window system.
            clicks::click(child<QToolButton>(list, "cmdNew"), clicks::freshTimestamp());
        } else if (what == "ctrl+n") {
            child<QAction>(list, "mnuRecNew")->trigger();
        } else if (what == "edit ann" || what == "edit bob") {
            select(list, "lvResults", {what == "edit ann" ? "Lee, Ann" : "Bryant, Bob"});
            child<QToolButton>(list, "cmdEdit")->click();
        } else if (what == "another window opens bob") {
            openCustomerDetail("edit", bob, nullptr);
        } else {
            FAIL() << what.toStdString();
        }
        QCoreApplication::processEvents();
    }
    std::string onFile()
    {
        return scalar("SELECT group_concat(ifnull(FirstName, '') || ' ' || ifnull(LastName, ''), '|') FROM "
                      "(SELECT * FROM Customers ORDER BY CustomerID)").toString().toStdString();
    }
    int ann = 0, bob = 0;
};

} // namespace

TEST_F(CustOpenAgainTest, TheOpenEditorKeepsWhatItHoldsAndTakesTheTyping)
{
    struct Case {
        const char* what;
        QStringList commands;   // the first opens the editor
        const char* command;    // the editor's command after them
        const char* typed;      // typed into the first name box after the first command
        const char* firstName;
        bool annShown;          // else a new customer
        QStringList onFileAfterSave;
    } const cases[] = {
        {"New once", {"new"}, "new", "Zoe", "Zoe", false, {"Ann Lee", "Bob Bryant", "Zoe Young"}},
        {"New twice", {"new", "new"}, "new", "Zoe", "Zoe", false, {"Ann Lee", "Bob Bryant", "Zoe Young"}},
        {"New, then Ctrl+N", {"new", "ctrl+n"}, "new", "Zoe", "Zoe", false, {"Ann Lee", "Bob Bryant", "Zoe Young"}},
        {"New, then Edit", {"new", "edit bob"}, "new", "Zoe", "Zoe", false, {"Ann Lee", "Bob Bryant", "Zoe Young"}},
        {"Edit, then New", {"edit ann", "new"}, "edit", "Annie", "Annie", true, {"Annie Lee", "Bob Bryant"}},
        {"Edit, then another window opens another customer", {"edit ann", "another window opens bob"}, "edit",
         "Annie", "Annie", true, {"Annie Lee", "Bob Bryant"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM Customers");
        ann = customer("Ann", "Lee");
        bob = customer("Bob", "Bryant");
        frmCustList* list = openList();
        command(list, c.commands.first());
        QPointer<frmCustDetail> opened = custDetailWindow();
        ASSERT_TRUE(opened);
        // After a click the list stays under the pointer while a double
        // click lasts, so that its second click finds the list, not nothing
        // beside the editor, which would leave no window with the focus.
        if (c.commands.first() == "new")
            EXPECT_TRUE(list->isVisible());
        // The cook types at once: the editor is active with the first box.
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        auto* first = child<QLineEdit>(opened, "txtFirstName");
        EXPECT_EQ(QApplication::focusWidget(), first);
        first->selectAll();
        for (QChar ch : QString(c.typed))
            keyWithText(QApplication::focusWidget(), ch.toUpper().unicode(), QString(ch));
        if (!c.annShown)
            child<QLineEdit>(opened, "txtLastName")->setText("Young");
        for (const QString& again : c.commands.mid(1))
            command(list, again);

        EXPECT_EQ(custDetailWindow(), opened.data());
        ASSERT_TRUE(QTest::qWaitForWindowActive(opened));
        EXPECT_TRUE(QTest::qWaitFor([list] { return !list->isVisible(); }, 5000));
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(opened->psCommand, c.command);
        EXPECT_EQ(opened->piEditID, c.annShown ? ann : 0);
        EXPECT_EQ(first->text(), c.firstName);
        EXPECT_TRUE(opened->hasUnsavedChanges());

        EXPECT_TRUE(opened->saveCustomer()) << (ui->messages.isEmpty() ? "" : ui->messages.first().prompt.toStdString());
        EXPECT_EQ(onFile(), c.onFileAfterSave.join('|').toStdString());
        delete opened.data();
        delete list;
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ui->messages.clear();
    }
}
