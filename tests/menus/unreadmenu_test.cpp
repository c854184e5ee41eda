// The planner with values another program wrote as text where the tables hold
// numbers: each shows empty or is named, no check passes on a guess, and every
// save leaves the value it could not read as it was stored.

#include "plannerfixture.h"
#include "platform/msgbox.h"

#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>

namespace {

class UnreadMenuTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        bob = addCustomer("Bob", "Jones");
        addIngredient(1, "Peanuts", 2);
        addIngredient(2, "Rice", 8);
        exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 1)", {bob});
        // Satay Noodles: rice, and a sub-recipe line whose id is text.
        addRecipe({100010, "Satay Noodles", 1, 3, 10, 4});
        addRecipe({100011, "Peanut Sauce", 6, 2, 2, 4});
        addIngredientLine(100010, 2, 1);
        addIngredientLine(100010, 0, 1, QString(), 100011);
        addIngredientLine(100011, 1, 1);
        exec("UPDATE RecipeIngredients SET IngrRecipeID='Peanut sauce' WHERE RecipeID=100010 AND IngrRecipeID=100011");
        menu = billedMenu();
    }
    // Ann's menu with a line and a charge of $40 taxed $3.30.
    qint64 billedMenu()
    {
        const qint64 id = addMenu(ann, QDate::currentDate().addDays(1), "old note");
        addMenuLine(id, 100001, 3);
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Dinner', 40)", {id});
        exec("UPDATE Menus SET SubTotal=40, Tax=3.3, Total=43.3 WHERE MenuID=?", {id});
        return id;
    }
    void changeCustomer(frmMenu* w, const QString& name, std::deque<int> answers)
    {
        child<QComboBox>(w, "dcCustomer")->setEditText(name);
        w->setChanged(true);
        ui->messages.clear();
        ui->msgAnswers = std::move(answers);
        click(w, "cmdOK");
    }
    // A stored value exactly as the file holds it, with its type.
    QString stored(const QString& sql, const QVariantList& params = {})
    {
        return scalar("SELECT quote(v) || ' ' || typeof(v) FROM (" + sql + ")", params).toString();
    }
    qint64 storedCustomer() { return scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {menu}).toLongLong(); }
    static bool marked(QWidget* w, const QString& box)
    {
        auto* mark = w->findChild<QLabel*>(box + "Unread");
        return mark && !mark->isHidden() && mark->text() == "could not be read";
    }
    qint64 bob = 0, menu = 0;
};

const QString kSatayUnread = "a line of it could not be read (Satay Noodles, the line with sub-recipe \"Peanut sauce\")";

// Each kind of number column of a menu holding text: what the planner shows,
// and that a save of another change leaves the value byte for byte.
TEST_F(UnreadMenuTest, EachUnreadValueShowsEmptyAndIsSavedAsStored)
{
    const struct {
        const char* name;
        const char* damage;
        const char* value;     // the stored value, read back
        const char* shows;     // the box or list label that shows it
        const char* shown;     // its text
    } cases[] = {
        {"customer id", "UPDATE Menus SET CustomerID='Ann Lee' WHERE MenuID=?",
         "SELECT CustomerID AS v FROM Menus WHERE MenuID=?", "dcCustomer", ""},
        {"tax", "UPDATE Menus SET Tax='3,30' WHERE MenuID=?", "SELECT Tax AS v FROM Menus WHERE MenuID=?", "txtTax", ""},
        {"sub-total", "UPDATE Menus SET SubTotal='40 dollars' WHERE MenuID=?",
         "SELECT SubTotal AS v FROM Menus WHERE MenuID=?", "txtSubTotal", ""},
        {"total", "UPDATE Menus SET Total=x'4331' WHERE MenuID=?", "SELECT Total AS v FROM Menus WHERE MenuID=?",
         "txtTotal", ""},
        {"charge", "UPDATE MenuBilling SET ItemCharge='12,50' WHERE MenuID=?",
         "SELECT ItemCharge AS v FROM MenuBilling WHERE MenuID=?", "Label6", "Billing Items (could not be read)"},
        {"servings", "UPDATE RecipesToMenus SET Servings='four' WHERE MenuID=?",
         "SELECT Servings AS v FROM RecipesToMenus WHERE MenuID=?", "Label1_7", "Menu Items (could not be read)"},
        {"labels", "UPDATE RecipesToMenus SET Labels='two' WHERE MenuID=?",
         "SELECT Labels AS v FROM RecipesToMenus WHERE MenuID=?", "Label1_7", "Menu Items (could not be read)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 menu = billedMenu();
        exec(c.damage, {menu});
        const QString before = stored(c.value, {menu});
        ASSERT_TRUE(before.endsWith(" text") || before.endsWith(" blob")) << before.toStdString();
        ui->messages.clear();
        frmMenu* w = openMenu(menu);
        QWidget* shows = child<QWidget>(w, c.shows);
        if (auto* label = qobject_cast<QLabel*>(shows)) {
            EXPECT_EQ(label->text(), c.shown);
        } else {
            const QString text = qobject_cast<QComboBox*>(shows) ? qobject_cast<QComboBox*>(shows)->currentText()
                                                                  : qobject_cast<QLineEdit*>(shows)->text();
            EXPECT_EQ(text, c.shown);
            EXPECT_TRUE(marked(w, c.shows));
        }
        // Nothing shows a value it could not read as 0.
        for (const char* box : {"txtSubTotal", "txtTax", "txtTotal"})
            EXPECT_NE(child<QLineEdit>(w, box)->text(), "$0.00") << box;

        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
        click(w, "cmdOK");
        EXPECT_FALSE(w->bChanged);
        EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), "new note");
        EXPECT_EQ(stored(c.value, {menu}), before);
        delete w;
    }
}

// A tax that could not be read stays as stored until the cook types one; the
// total then follows it.
TEST_F(UnreadMenuTest, ATaxTypedReplacesTheOneThatCouldNotBeRead)
{
    exec("UPDATE Menus SET Tax='3,30' WHERE MenuID=?", {menu});
    frmMenu* w = openMenu(menu);
    EXPECT_EQ(child<QLineEdit>(w, "txtTax")->text(), "");
    EXPECT_EQ(child<QLineEdit>(w, "txtSubTotal")->text(), "$40.00");
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$43.30");
    EXPECT_TRUE(marked(w, "txtTax"));

    child<QLineEdit>(w, "txtTax")->setText("4");
    click(w, "cmdOK");
    EXPECT_FALSE(w->bChanged);
    EXPECT_FALSE(marked(w, "txtTax"));
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$44.00");
    EXPECT_EQ(stored("SELECT Tax AS v FROM Menus WHERE MenuID=?", {menu}), "4.0 real");
    EXPECT_EQ(stored("SELECT Total AS v FROM Menus WHERE MenuID=?", {menu}), "44.0 real");
}

// A customer that could not be read: no check is made against customer 0.
TEST_F(UnreadMenuTest, ACustomerThatCouldNotBeReadLeavesAddsUncheckedAndCanBeChosen)
{
    exec("UPDATE Menus SET CustomerID='Ann Lee' WHERE MenuID=?", {menu});
    frmMenu* w = openMenu(menu);
    EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "");
    ui->messages.clear();
    ui->msgAnswers = {ScriptedBackend::kEnter};
    addFromResults(w, {"Satay Noodles"});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "Satay Noodles\rcould not be checked: the customer of this menu could not be "
                                      "read.\r\rDo you wish to add this recipe anyway?");
    EXPECT_EQ(ui->messages[0].defaultAnswer(), vbNo);
    EXPECT_FALSE(rowWithText(lines(w), "Satay Noodles"));

    // Choosing a customer is a change of customer, checked as any.
    changeCustomer(w, "Smith, Ann", {vbYes});
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Warning - Changing Customer");
    EXPECT_FALSE(marked(w, "dcCustomer"));
    EXPECT_EQ(storedCustomer(), ann);
}

// Fault: a text sub-recipe id hid the peanuts from the add check.
TEST_F(UnreadMenuTest, AnAddWhoseLinesCouldNotBeReadIsAskedNoTheDefault)
{
    frmMenu* w = openMenu(addMenu(bob, QDate::currentDate().addDays(2)));
    ui->messages.clear();
    ui->msgAnswers = {ScriptedBackend::kEnter};
    addFromResults(w, {"Satay Noodles"});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "Satay Noodles\rcould not be checked: " + kSatayUnread + ".\r\rDo you wish to add this recipe anyway?");
    EXPECT_EQ(ui->messages[0].title, "Add Recipe to Menu");
    EXPECT_EQ(ui->messages[0].defaultAnswer(), vbNo);
    EXPECT_FALSE(rowWithText(lines(w), "Satay Noodles"));

    ui->messages.clear();
    ui->msgAnswers = {vbYes};
    addFromResults(w, {"Satay Noodles"});
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(rowWithText(lines(w), "Satay Noodles"));
}

TEST_F(UnreadMenuTest, ACustomerChangeNamesTheRecipeItCouldNotCheck)
{
    addMenuLine(menu, 100010, 3);
    frmMenu* w = openMenu(menu);
    changeCustomer(w, "Jones, Bob", {vbYes, ScriptedBackend::kEnter});
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "Satay Noodles could not be checked: " + kSatayUnread
                                          + ".\r\n\r\nDo you wish to change the customer anyway?");
    EXPECT_EQ(ui->messages[1].defaultAnswer(), vbNo);
    EXPECT_EQ(storedCustomer(), ann);
}

// Fault: a customer change on a menu whose lines could not be read ran no check.
TEST_F(UnreadMenuTest, ACustomerChangeOnLinesThatCouldNotBeReadIsAsked)
{
    exec("UPDATE RecipesToMenus SET Labels='two' WHERE MenuID=?", {menu});
    const qint64 cleo = addCustomer("Cleo", "Adams");
    frmMenu* w = openMenu(menu);
    changeCustomer(w, "Jones, Bob", {vbYes, ScriptedBackend::kEnter});
    ASSERT_GE(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "The recipes of this menu could not be checked against the excluded ingredients "
                                      "and nutritional limits of Jones, Bob: they could not be read.\r\n\r\n"
                                      "Do you wish to change the customer anyway?");
    EXPECT_EQ(ui->messages[1].defaultAnswer(), vbNo);
    EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "Smith, Ann");
    EXPECT_EQ(storedCustomer(), ann);

    // A customer with nothing to check against is no question.
    changeCustomer(w, "Adams, Cleo", {vbYes});
    EXPECT_EQ(ui->messages.size(), 2);   // the warning, and the lines left as stored
    EXPECT_EQ(ui->messages[0].title, "Warning - Changing Customer");
    EXPECT_EQ(storedCustomer(), cleo);
    EXPECT_EQ(scalar("SELECT Labels FROM RecipesToMenus WHERE MenuID=?", {menu}).toString(), "two");
}

// Fault: the list held a nameless item and no peanuts, with no word said.
TEST_F(UnreadMenuTest, TheShoppingListNamesTheLineItCouldNotRead)
{
    addMenuLine(menu, 100010, 3, 1, 8);
    frmMenu* w = openMenu(menu);
    ui->messages.clear();
    click(w, "cmdGenerateShoppingList");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "These could not be read, so nothing was added for them:\r   "
                                      "Satay Noodles, the line with sub-recipe \"Peanut sauce\"");
    QStringList items;
    for (int i = 0; i < shopping(w)->topLevelItemCount(); ++i)
        items << shopping(w)->topLevelItem(i)->text(0);
    EXPECT_EQ(items, (QStringList{"BAKERY", "Rice"}));
    click(w, "cmdOK");
    EXPECT_EQ(storedRows("SELECT ItemName, TextAmount FROM MenuShoppingItems WHERE MenuID=?", menu, '|'),
              QStringList{"Rice|2"});
}

} // namespace
