// A menu moved to another customer is checked line by line against that
// customer's excluded ingredients and nutritional limits, as an add would be.

#include "plannerfixture.h"
#include "platform/msgbox.h"

#include <QAbstractItemView>
#include <QAction>
#include <QComboBox>
#include <QTest>

#include <deque>
#include <functional>

namespace {

class CustomerChangeTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        bob = addCustomer("Bob", "Jones");
        // Roast Chicken > Satay Sauce > Peanut Dressing > Peanut: two levels down.
        addIngredient(1, "Peanut");
        addRecipe({100010, "Peanut Dressing", 6, 2, 2, 4});
        addRecipe({100011, "Satay Sauce", 6, 2, 3, 4});
        addIngredientLine(100010, 1, 1);
        addIngredientLine(100011, 0, 1, QString(), 100010);
        addIngredientLine(100001, 0, 1, QString(), 100011);
        exec("UPDATE Recipes SET Sodium=900 WHERE RecipeID=100003");
        exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 1)", {bob});
        exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
             "VALUES (?, 8, '>', 600)",
             {bob});
        menu = addMenu(ann, QDate::currentDate().addDays(1), "Tuesday");
        addMenu(ann, QDate::currentDate().addDays(-7));   // a service date of Ann's to exclude from
        addMenuLine(menu, 100001, 3);
        addMenuLine(menu, 100004, 2, 1);   // fits Bob
        addMenuLine(menu, 100003, 1);
    }
    // Chooses Bob and saves, the questions answered in turn.
    void changeToBob(frmMenu* w, std::deque<int> answers)
    {
        child<QComboBox>(w, "dcCustomer")->setEditText("Jones, Bob");
        w->setChanged(true);
        ui->messages.clear();
        ui->msgAnswers = std::move(answers);
        click(w, "cmdOK");
    }
    static QStringList excludeDates(QWidget* w)
    {
        QStringList out;
        auto* combo = child<QComboBox>(w, "comboExclude");
        for (int i = 0; i < combo->count(); ++i)
            out << combo->itemText(i);
        return out;
    }
    qint64 storedCustomer() { return scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {menu}).toLongLong(); }
    qint64 bob = 0, menu = 0;
};

TEST_F(CustomerChangeTest, EveryLineIsCheckedAndNoKeepsTheCustomer)
{
    frmMenu* w = openMenu(menu);
    const QStringList annDates = excludeDates(w);
    ASSERT_EQ(annDates.size(), 2);

    // Enter on the question keeps Ann: customer box, header, service dates, limits.
    changeToBob(w, {vbYes, ScriptedBackend::kEnter});
    ASSERT_EQ(ui->messages.size(), 2);
    const ShownMessage& question = ui->messages[1];
    EXPECT_EQ(question.title, "Warning - Changing Customer");
    EXPECT_EQ(question.prompt, "Jones, Bob must not get these recipes of this menu:\r\n"
                               "Roast Chicken: Peanut in Satay Sauce > Peanut Dressing\r\n"
                               "Beef Stew: Greater than 600 milligram(s) of Sodium  (Recipe has 900)\r\n\r\n"
                               "Do you wish to change the customer anyway?");
    EXPECT_EQ(question.flags, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(question.defaultAnswer(), vbNo);
    EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "Smith, Ann");
    EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Smith, Ann");
    EXPECT_EQ(excludeDates(w), annDates);
    EXPECT_EQ(storedCustomer(), ann);
    bool warned = false;
    ui->modalHandlers["frmNutritionWarn"] = [&](QWidget* dlg) {
        warned = true;
        click(dlg, "cmdDontAdd");
    };
    addFromResults(w, {"Beef Stew"});
    EXPECT_FALSE(warned);   // Ann has no limit on sodium

    // Yes moves the menu to Bob.
    changeToBob(w, {vbYes, vbYes});
    EXPECT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Jones, Bob");
    EXPECT_EQ(storedCustomer(), bob);
    EXPECT_EQ(excludeDates(w), QStringList{"None"});
}

TEST_F(CustomerChangeTest, ExclusionsThatCannotBeReadAreAskedAboutToo)
{
    frmMenu* w = openMenu(menu);
    exec("ALTER TABLE ExcludeIngredients RENAME TO ExcludeHidden");
    changeToBob(w, {vbYes, ScriptedBackend::kEnter});
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[1].prompt.startsWith(
        "The excluded ingredients and nutritional limits of Jones, Bob could not be read"))
        << ui->messages[1].prompt.toStdString();
    EXPECT_TRUE(ui->messages[1].prompt.endsWith("\r\n\r\nDo you wish to change the customer anyway?"));
    EXPECT_EQ(ui->messages[1].defaultAnswer(), vbNo);
    EXPECT_EQ(child<QComboBox>(w, "dcCustomer")->currentText(), "Smith, Ann");
    EXPECT_EQ(storedCustomer(), ann);
    exec("ALTER TABLE ExcludeHidden RENAME TO ExcludeIngredients");

    // A customer whose exclusions and limits the menu meets is not asked about.
    const qint64 cleo = addCustomer("Cleo", "Adams");
    w->setChanged(false);
    delete w;
    w = openMenu(menu);
    child<QComboBox>(w, "dcCustomer")->setEditText("Adams, Cleo");
    w->setChanged(true);
    ui->messages.clear();
    ui->msgAnswers = {vbYes};
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(storedCustomer(), cleo);
}

// Sodium written as text by another program is not 0 mg: both the add check
// and the customer change name it and default to No.
TEST_F(CustomerChangeTest, ANutrientThatCannotBeReadIsNamedAndDefaultsToNo)
{
    exec("UPDATE Recipes SET Sodium='900mg' WHERE RecipeID=100003");
    ASSERT_EQ(scalar("SELECT typeof(Sodium) FROM Recipes WHERE RecipeID=100003").toString(), "text");
    const QString unchecked = "Beef Stew\rcould not be checked: its Sodium could not be read.\r\r"
                              "Do you wish to add this recipe anyway?";

    frmMenu* w = openMenu(addMenu(bob, QDate::currentDate().addDays(2)));
    ui->modalsShown.clear();
    ui->msgAnswers = {ScriptedBackend::kEnter};
    addFromResults(w, {"Beef Stew"});
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, unchecked);
    EXPECT_EQ(ui->messages[0].title, "Add Recipe to Menu");
    EXPECT_EQ(ui->messages[0].flags, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_FALSE(rowWithText(lines(w), "Beef Stew"));
    EXPECT_FALSE(ui->modalsShown.contains("frmNutritionWarn"));
    ui->messages.clear();
    ui->msgAnswers = {vbYes};
    addFromResults(w, {"Beef Stew"});
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(rowWithText(lines(w), "Beef Stew"));
    w->setChanged(false);
    delete w;

    // The menu with Beef Stew moved to Bob: named in the change's own question.
    w = openMenu(menu);
    changeToBob(w, {vbYes, ScriptedBackend::kEnter});
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "Jones, Bob must not get these recipes of this menu:\r\n"
                                      "Roast Chicken: Peanut in Satay Sauce > Peanut Dressing\r\n\r\n"
                                      "Beef Stew could not be checked: its Sodium could not be read.\r\n\r\n"
                                      "Do you wish to change the customer anyway?");
    EXPECT_EQ(ui->messages[1].defaultAnswer(), vbNo);
    EXPECT_EQ(storedCustomer(), ann);

    // Alone, it still asks.
    exec("DELETE FROM RecipesToMenus WHERE RecipeID=100001");
    w->setChanged(false);
    delete w;
    w = openMenu(menu);
    changeToBob(w, {vbYes, ScriptedBackend::kEnter});
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "Beef Stew could not be checked: its Sodium could not be read.\r\n\r\n"
                                      "Do you wish to change the customer anyway?");
    EXPECT_EQ(storedCustomer(), ann);
}


// A customer picked with the mouse or typed until it completes is a change
// at once: Save on, Print off. Ctrl+S asks the warning and the checks, and
// No to either puts the customer back and writes nothing.
TEST_F(CustomerChangeTest, APickIsAChangeAtOnceAndItsSaveAsksBeforeStoring)
{
    const qint64 cleo = addCustomer("Cleo", "Adams");
    struct Way {
        const char* name;
        std::function<void(QComboBox*, const QString&)> choose;
    };
    const Way ways[] = {
        {"mouse", [](QComboBox* combo, const QString& name) {
             combo->showPopup();
             QAbstractItemView* view = combo->view();
             const QModelIndex at = view->model()->index(combo->findText(name), 0);
             ASSERT_TRUE(at.isValid());
             view->scrollTo(at);
             QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(at).center());
             // The window under the closed list is active again, as a window manager makes it.
             combo->window()->activateWindow();
             QTest::qWaitFor([combo] { return QApplication::activeWindow() == combo->window(); }, 1000);
         }},
        {"typed", [](QComboBox* combo, const QString& name) {
             combo->lineEdit()->setFocus();
             combo->lineEdit()->selectAll();
             QTest::keyClicks(combo->lineEdit(), name.left(3));   // completes
         }},
    };
    struct Case {
        const char* customer;
        std::deque<int> answers;   // the warning, then the check when asked
        qint64 stored;             // 0: Ann kept
    };
    const Case cases[] = {
        {"Adams, Cleo", {vbNo}, 0},
        {"Jones, Bob", {vbYes, ScriptedBackend::kEnter}, 0},   // the check's No
        {"Adams, Cleo", {vbYes}, cleo},
        {"Jones, Bob", {vbYes, vbYes}, bob},
    };
    for (const Way& way : ways) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(way.name) + " " + c.customer + " " + std::to_string(c.answers.front()));
            exec("UPDATE Menus SET CustomerID=? WHERE MenuID=?", {ann, menu});
            QPointer<frmMenu> w = openMenu(menu);
            w->activateWindow();
            QApplication::processEvents();
            auto* combo = child<QComboBox>(w, "dcCustomer");
            ui->messages.clear();
            way.choose(combo, c.customer);
            EXPECT_EQ(combo->currentText(), c.customer);
            EXPECT_TRUE(ui->messages.isEmpty());
            EXPECT_TRUE(child<QWidget>(w, "cmdOK")->isEnabled());
            EXPECT_TRUE(child<QAction>(w, "mnuSave")->isEnabled());
            EXPECT_FALSE(child<QWidget>(w, "cmdPrint")->isEnabled());
            EXPECT_FALSE(child<QAction>(w, "mnuPrint")->isEnabled());

            ui->msgAnswers = c.answers;
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w.data(), Qt::Key_S,
                            Qt::ControlModifier);
            QApplication::processEvents();
            ASSERT_EQ(ui->messages.size(), c.answers.size());
            EXPECT_EQ(ui->messages[0].title, "Warning - Changing Customer");
            EXPECT_TRUE(w && w->isVisible());
            EXPECT_FALSE(w->bChanged);
            EXPECT_EQ(storedCustomer(), c.stored ? c.stored : ann);
            const QString shown = c.stored ? c.customer : "Smith, Ann";
            EXPECT_EQ(combo->currentText(), shown);
            EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), shown);
            delete w.data();
        }
    }

    // A text that names no customer stops the save in words.
    QPointer<frmMenu> w = openMenu(menu);
    auto* combo = child<QComboBox>(w, "dcCustomer");
    combo->lineEdit()->setFocus();
    combo->lineEdit()->selectAll();
    QTest::keyClicks(combo->lineEdit(), "Zz");
    EXPECT_TRUE(child<QWidget>(w, "cmdOK")->isEnabled());
    ui->messages.clear();
    trigger(w, "mnuSave");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "You must choose a valid customer.");
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(storedCustomer(), bob);
    w->setChanged(false);
}

} // namespace
