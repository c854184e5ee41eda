// The planner's reads that fail: the customers and service dates are named in
// the one message of the opening, the add checks ask when the customer's
// exclusions or limits cannot be read, and a servings change whose cost
// cannot be read is not taken. Nothing not read is written.

#include "plannerfixture.h"
#include "platform/msgbox.h"

#include <QLabel>
#include <QPlainTextEdit>

#include <string_view>

namespace {

class PlannerReadsTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        addIngredient(1, "Peanuts");
        addIngredientLine(100001, 1, 1);
    }
    // Types a note and saves.
    static void saveNote(frmMenu* w, const QString& note)
    {
        child<QPlainTextEdit>(w, "txtNotes")->setPlainText(note);
        click(w, "cmdOK");
        EXPECT_FALSE(w->bChanged);
    }
};

// Either list unread, the recipe cannot be checked: the user is asked, and
// Enter (No) keeps it off the menu. A row whose ingredient or amount is text
// makes its whole list unread; so does a table that is away.
TEST_F(PlannerReadsTest, AnAddCheckThatCannotReadItsListAsksNoTheDefault)
{
    const struct {
        const char* setUp;
        const char* tearDown;
        const char* what;
    } cases[] = {
        {"INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?1, 2), (?1, 'Peanuts')",
         "DELETE FROM ExcludeIngredients", "excluded ingredients"},
        {"INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?1, 1, '>', 'lots')",
         "DELETE FROM NutritionalParametersToCustomers", "nutritional parameters"},
        {"ALTER TABLE ExcludeIngredients RENAME TO Away", "ALTER TABLE Away RENAME TO ExcludeIngredients",
         "excluded ingredients"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.setUp);
        frmMenu* w = newMenu();
        exec(c.setUp, {ann});
        ui->messages.clear();
        ui->msgAnswers = {ScriptedBackend::kEnter};
        addFromResults(w, {"Roast Chicken"});
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Add Recipe to Menu");
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(
            QStringLiteral("Roast Chicken\rcould not be checked: the %1 of this customer could not be read.\r")
                .arg(c.what)))
            << ui->messages[0].prompt.toStdString();
        EXPECT_TRUE(ui->messages[0].prompt.endsWith("\r\rDo you wish to add this recipe anyway?"));
        EXPECT_EQ(ui->messages[0].defaultAnswer(), vbNo);
        EXPECT_FALSE(rowWithText(lines(w), "Roast Chicken"));
        ui->msgAnswers = {vbYes};
        addFromResults(w, {"Roast Chicken"});
        EXPECT_TRUE(rowWithText(lines(w), "Roast Chicken"));
        exec(c.tearDown);
        ui->msgAnswers = {vbNo};   // not saved
        w->close();
    }
}

// The customers away while the planner opens: named once, the customer
// cannot be changed, and a save keeps the menu's customer.
TEST_F(PlannerReadsTest, CustomersNotReadAreNamedAndTheCustomerIsKept)
{
    const qint64 menu = addMenu(ann, QDate::currentDate(), "old note");
    exec("ALTER TABLE Customers RENAME TO Away");
    frmMenu* w = openMenu(menu);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The customers could not be read.\r"))
        << ui->messages[0].prompt.toStdString();
    EXPECT_FALSE(child<QComboBox>(w, "dcCustomer")->isEnabled());
    saveNote(w, "new note");
    exec("ALTER TABLE Away RENAME TO Customers");
    EXPECT_EQ(scalar("SELECT CustomerID || '/' || Note FROM Menus WHERE MenuID=?", {menu}).toString(),
              QStringLiteral("%1/new note").arg(ann));
}

// The service dates away: the finder offers only "None" and says why.
TEST_F(PlannerReadsTest, ServiceDatesNotReadAreNamed)
{
    addMenu(ann, QDate::currentDate().addDays(-7));
    exec("ALTER TABLE Menus RENAME TO Away");
    frmMenu* w = newMenu();
    exec("ALTER TABLE Away RENAME TO Menus");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The customer's service dates could not be read.\r"))
        << ui->messages[0].prompt.toStdString();
    EXPECT_EQ(child<QComboBox>(w, "comboExclude")->count(), 1);
}

// Several lists away: one message names them all, and says which the save
// leaves as stored.
TEST_F(PlannerReadsTest, ListsNotReadAreNamedInOneMessage)
{
    const qint64 menu = addMenu(ann, QDate::currentDate());
    exec("ALTER TABLE MenuBilling RENAME TO Away1");
    exec("ALTER TABLE Customers RENAME TO Away2");
    openMenu(menu);
    exec("ALTER TABLE Away1 RENAME TO MenuBilling");
    exec("ALTER TABLE Away2 RENAME TO Customers");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith(
        "The customers and the billing items could not be read. The billing items are shown read-only, and saving "
        "the menu leaves them as they are stored.\r"))
        << ui->messages[0].prompt.toStdString();
}

// A servings change whose cost cannot be read is not taken: the line keeps
// its servings with their cost, and the box shows them again.
TEST_F(PlannerReadsTest, AServingsChangeWhoseCostCannotBeReadIsNotTaken)
{
    const qint64 menu = addMenu(ann, QDate::currentDate());
    addMenuLine(menu, 100001, 1, 1, 4, 10);
    const QStringList stored = storedLines(menu);
    frmMenu* w = openMenu(menu);
    clickLine(w, "Roast Chicken");
    exec("ALTER TABLE Recipes RENAME TO Away");
    auto* servings = child<QLineEdit>(w, "txtServings");
    ASSERT_EQ(servings->text(), "4");
    for (const char* how : {"typed", "arrow"}) {
        SCOPED_TRACE(how);
        ui->messages.clear();
        if (how == std::string_view("typed"))
            servings->setText("8");
        else
            click(w, "udServingsUp");
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(
            "The cost of Roast Chicken could not be read, so its servings were not changed.\r"))
            << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(servings->text(), "4");
        QTreeWidgetItem* row = rowWithText(lines(w), "Roast Chicken");
        ASSERT_TRUE(row);
        EXPECT_EQ(row->text(1), "4");
        EXPECT_EQ(row->text(3), "$10.00");
    }
    EXPECT_FALSE(w->bChanged);
    exec("ALTER TABLE Away RENAME TO Recipes");
    saveNote(w, "new note");
    EXPECT_EQ(storedLines(menu), stored);
}

} // namespace
