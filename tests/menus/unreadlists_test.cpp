// A list of the menu that could not be read is told and logged, shown empty
// and not to be edited, and never written: the save writes everything else
// and says what it left out, until the menu is read again. A shopping list
// generated afresh still replaces the stored one.

#include "plannerfixture.h"
#include "platform/msgbox.h"

#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableWidget>

namespace {

class UnreadListsTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        addIngredient(1, "Flour", 8);
        addIngredientLine(100001, 1, 1);
        menu = addMenu(ann, QDate::currentDate(), "old note");
        addMenuLine(menu, 100001, 3);
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 100)", {menu});
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Delivery', 12.5)", {menu});
        exec("UPDATE Menus SET SubTotal=112.5, Tax=1.005, Total=113.505 WHERE MenuID=?", {menu});
        exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, Amount, include, unit, usedInTitle, "
             "StoreSectionID) VALUES (?, 'Sugar', '1', 1, -1, 'cup', 'Roast Chicken', 8)", {menu});
    }
    QString log() const
    {
        QFile f(path("ZLLog.txt"));
        return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
    }
    QStringList stored(const QString& sql) { return storedRows(sql, menu, '|'); }
    QStringList storedBill() { return stored("SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID"); }
    QStringList storedTotals() { return stored("SELECT SubTotal, Tax, Total FROM Menus WHERE MenuID=?"); }
    QStringList storedItems() { return stored("SELECT ItemName, Amount FROM MenuShoppingItems WHERE MenuID=?"); }
    static QTableWidget* grid(QWidget* w) { return w->findChild<QTableWidget*>("msfgBilling"); }
    qint64 menu = 0;
};

TEST_F(UnreadListsTest, ABillThatCouldNotBeReadIsLeftAsStored)
{
    const QStringList bill = storedBill(), totals = storedTotals();
    exec("ALTER TABLE MenuBilling RENAME TO MenuBillingAway");
    frmMenu* w = openMenu(menu);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The billing items could not be read. They are shown read-only, and "
                                                   "saving the menu leaves them as they are stored.\r"));
    EXPECT_TRUE(log().contains("The billing items could not be read.")) << log().toStdString();
    EXPECT_EQ(grid(w)->rowCount(), 0);
    EXPECT_EQ(child<QLabel>(w, "Label6")->text(), "Billing Items (could not be read)");
    EXPECT_FALSE(child<QWidget>(w, "cmdBillingInsert")->isEnabled());
    EXPECT_TRUE(child<QLineEdit>(w, "txtTax")->isReadOnly());
    EXPECT_EQ(child<QLineEdit>(w, "txtSubTotal")->text(), "$112.50");

    // Everything else is saved; what was left out is told once.
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
    addFromResults(w, {"Beef Stew"});
    click(w, "cmdOK");
    EXPECT_FALSE(w->bChanged);
    ASSERT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(ui->messages[1].title, "Save Menu?");   // the shopping list is stale
    EXPECT_EQ(ui->messages[2].prompt, "The billing items could not be read, so they were not saved.");
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), "new note");
    EXPECT_EQ(storedLines(menu), (QStringList{"3/1/100001/4/1/10", "1/1/100003/6/1/20"}));

    exec("ALTER TABLE MenuBillingAway RENAME TO MenuBilling");
    EXPECT_EQ(storedBill(), bill);
    EXPECT_EQ(storedTotals(), totals);
    // Read again, the bill is there to edit.
    click(w, "cmdNext");
    ASSERT_EQ(w->plEditID, menu);
    EXPECT_EQ(grid(w)->rowCount(), 3);
    EXPECT_EQ(child<QLabel>(w, "Label6")->text(), "Billing Items");
    EXPECT_TRUE(child<QWidget>(w, "cmdBillingInsert")->isEnabled());
    EXPECT_FALSE(child<QLineEdit>(w, "txtTax")->isReadOnly());
}

// A charge or a line's cost stored as text cannot be written back: the whole
// list counts as not read and stays as stored.
TEST_F(UnreadListsTest, ARowWithTextForANumberKeepsItsListAsStored)
{
    const struct {
        const char* damage;
        const char* undo;
        const char* name;
    } cases[] = {
        {"UPDATE MenuBilling SET ItemCharge='twelve' WHERE ItemName='Delivery'",
         "UPDATE MenuBilling SET ItemCharge=12.5 WHERE ItemName='Delivery'", "The billing items"},
        {"UPDATE RecipesToMenus SET Cost='ten'", "UPDATE RecipesToMenus SET Cost=10", "The menu's recipes"},
        {"UPDATE MenuShoppingItems SET Amount='a cup'", "UPDATE MenuShoppingItems SET Amount=1", "The shopping list"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec(c.damage);
        const QStringList bill = storedBill(), lines = stored("SELECT RecipeID, Cost FROM RecipesToMenus WHERE MenuID=?"),
                          items = storedItems();
        ui->messages.clear();
        frmMenu* w = openMenu(menu);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(QString(c.name) + " could not be read."))
            << ui->messages[0].prompt.toStdString();
        EXPECT_TRUE(ui->messages[0].prompt.contains("text stands where a number belongs"));
        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
        click(w, "cmdOK");
        EXPECT_FALSE(w->bChanged);
        EXPECT_EQ(storedBill(), bill);
        EXPECT_EQ(stored("SELECT RecipeID, Cost FROM RecipesToMenus WHERE MenuID=?"), lines);
        EXPECT_EQ(storedItems(), items);
        delete w;
        exec(c.undo);
    }
}

TEST_F(UnreadListsTest, LinesThatCouldNotBeReadAreLeftAsStored)
{
    const QStringList lines = storedLines(menu);
    exec("ALTER TABLE RecipesToMenus RENAME TO RecipesToMenusAway");
    frmMenu* w = openMenu(menu);
    exec("ALTER TABLE RecipesToMenusAway RENAME TO RecipesToMenus");
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The menu's recipes could not be read. They are shown read-only, and "
                                                   "saving the menu leaves them as they are stored.\r"));
    EXPECT_EQ(rowTexts(PlannerTest::lines(w)), (QStringList{"FRESH SERVE", "REFRIGERATOR", "FREEZER"}));
    EXPECT_FALSE(child<QWidget>(w, "cmdAddRecipe")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "Label1_7")->text(), "Menu Items (could not be read)");
    // No shopping list is made from lines not read; the command says so.
    ui->messages.clear();
    const int beeps = ui->beeps;
    click(w, "cmdGenerateShoppingList");
    EXPECT_EQ(ui->beeps, beeps);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The shopping list was not generated: the menu's recipes could not be read.");
    EXPECT_EQ(rowTexts(shopping(w)), (QStringList{"BAKERY", "Sugar"}));
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), "");

    ui->messages.clear();
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
    click(w, "cmdOK");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The menu's recipes could not be read, so they were not saved.");
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), "new note");
    EXPECT_EQ(storedLines(menu), lines);
}

TEST_F(UnreadListsTest, AShoppingListThatCouldNotBeReadIsKeptUntilOneIsGenerated)
{
    const QStringList items = storedItems();
    exec("ALTER TABLE MenuShoppingItems RENAME TO MenuShoppingItemsAway");
    frmMenu* w = openMenu(menu);
    exec("ALTER TABLE MenuShoppingItemsAway RENAME TO MenuShoppingItems");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The shopping list could not be read. It is shown read-only, and "
                                                   "saving the menu leaves it as it is stored.\r"));
    EXPECT_EQ(shopping(w)->topLevelItemCount(), 0);
    EXPECT_FALSE(shopping(w)->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "cmdNewShoppingListItem")->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "Label14")->text(), "Shopping List (could not be read)");

    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.last().prompt, "The shopping list could not be read, so it was not saved.");
    EXPECT_EQ(storedItems(), items);

    // A list generated afresh replaces the stored one, after the question.
    ui->messages.clear();
    ui->msgAnswers = {vbYes};
    click(w, "cmdGenerateShoppingList");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Generate Shopping List");
    EXPECT_TRUE(shopping(w)->isEnabled());
    EXPECT_EQ(child<QLabel>(w, "Label14")->text(), "Shopping List");
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(storedItems(), QStringList{"Flour|1"});
}


// A line holding text where a number belongs is shown with that value empty
// and named; the lines stay read-only and as stored, a total with a cost
// that cannot be read shows empty, and no shopping list is made from them.
TEST_F(UnreadListsTest, EveryLineIsShownAndAValueThatCouldNotBeReadShowsEmpty)
{
    addMenuLine(menu, 100003, 1, 1, 6, 20);   // Beef Stew in the Freezer
    const QString byteForByte = "SELECT quote(RecipeID), quote(Type), quote(StorageID), quote(Servings), "
                                "quote(Labels), quote(Cost), Sequence FROM RecipesToMenus WHERE MenuID=? ORDER BY rowid";
    const struct {
        const char* set;
        const char* column;
        int cell;              // the cell shown empty
        const char* title;     // the line's title as shown, with what could not be read
        const char* named;     // the line as the shopping list names it
        const char* total;     // empty: a term could not be read
    } cases[] = {
        {"Servings='four'", "Servings", 1, "Roast Chicken (servings could not be read)", "Roast Chicken", "$30.00"},
        {"Labels='one'", "Labels", 2, "Roast Chicken (labels could not be read)", "Roast Chicken", "$30.00"},
        {"Cost='ten'", "Cost", 3, "Roast Chicken (cost could not be read)", "Roast Chicken", ""},
        {"RecipeID='100001x'", "RecipeID", 4, "Recipe could not be read", "A recipe", "$30.00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.set);
        exec("UPDATE RecipesToMenus SET RecipeID=100001, Servings=4, Labels=1, Cost=10 WHERE Type=1 AND StorageID=3");
        exec(QString("UPDATE RecipesToMenus SET %1 WHERE StorageID=3").arg(c.set));
        const QStringList stored = storedRows(byteForByte, menu, '|');
        ui->messages.clear();
        frmMenu* w = openMenu(menu);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.startsWith("The menu's recipes could not be read. They are shown "
                                                       "read-only, and saving the menu leaves them as they are stored."))
            << ui->messages[0].prompt.toStdString();
        for (QTreeWidget* lv : {lines(w), child<QTreeWidget>(w, "lvOverview")}) {
            EXPECT_EQ(rowTexts(lv), (QStringList{"FRESH SERVE", c.title, "REFRIGERATOR", "FREEZER", "Beef Stew"}));
            QTreeWidgetItem* row = lv->topLevelItem(1);
            EXPECT_EQ(row->text(c.cell), "");
            EXPECT_EQ(row->toolTip(0), QString("Could not be read: %1.").arg(c.column));
            EXPECT_EQ(lv->topLevelItem(4)->text(1), "6");
        }
        // Read-only: a click on the line edits nothing.
        clickLine(w, c.title);
        EXPECT_FALSE(child<QWidget>(w, "FrameCurrent")->isEnabled());
        for (const char* box : {"txtTotalCost", "txtTotalCostOverview"}) {
            EXPECT_EQ(child<QLineEdit>(w, box)->text(), c.total) << box;
            auto* mark = w->findChild<QLabel*>(QString(box) + "Unread");
            EXPECT_EQ(mark && !mark->isHidden(), QString(c.total).isEmpty()) << box;
        }

        ui->messages.clear();
        click(w, "cmdGenerateShoppingList");
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt,
                  QString("The shopping list was not generated: the menu's recipes could not be read.\r   %1: %2")
                      .arg(c.named, c.column));
        EXPECT_EQ(rowTexts(shopping(w)), (QStringList{"BAKERY", "Sugar"}));

        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
        click(w, "cmdOK");
        EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), "new note");
        EXPECT_EQ(storedRows(byteForByte, menu, '|'), stored);
        delete w;
    }
}

// A menu whose rows another program changed: every line and charge is shown,
// a value that could not be read empty and named in its row, a kind that
// cannot be read as an entree and a storage in the group the line follows, as
// the menu reports print them. Such a list stays read-only, and a save writes
// what the cook changed and nothing else.
TEST_F(UnreadListsTest, EveryRowIsShownAndASaveRewritesNothingTheCookDidNotChange)
{
    const QStringList readableLines = {"FRESH SERVE", "Roast Chicken", "REFRIGERATOR", "Green Salad",
                                       "   - Glazed Carrots", "FREEZER", "Beef Stew"};
    const QStringList readableBill = {"Service|$100.00", "Delivery|$12.50", "|$0.00"};
    const struct {
        const char* name;
        const char* damage;   // on the menu's rows
        QStringList lines;
        QStringList bill;
        const char* told;     // the list named when the menu opens
        const char* keysOf;   // the list left as stored, keys and all
    } cases[] = {
        {"all readable", "SELECT ?", readableLines, readableBill, "", ""},
        {"a charge", "UPDATE MenuBilling SET ItemCharge='12 EUR' WHERE MenuID=? AND ItemName='Delivery'", readableLines,
         {"Service|$100.00", "Delivery (charge could not be read)|"}, "The billing items", "MenuBilling"},
        {"a kind", "UPDATE RecipesToMenus SET Type='' WHERE MenuID=? AND RecipeID=100002",
         {"FRESH SERVE", "Roast Chicken", "REFRIGERATOR", "Green Salad", "Glazed Carrots (type could not be read)",
          "FREEZER", "Beef Stew"},
         readableBill, "The menu's recipes", "RecipesToMenus"},
        {"a storage", "UPDATE RecipesToMenus SET StorageID='12 EUR' WHERE MenuID=? AND RecipeID=100003",
         {"FRESH SERVE", "Roast Chicken", "REFRIGERATOR", "Green Salad", "   - Glazed Carrots",
          "Beef Stew (storage could not be read)", "FREEZER"},
         readableBill, "The menu's recipes", "RecipesToMenus"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const qint64 m = addMenu(ann, QDate::currentDate().addDays(3), "old note");
        addMenuLine(m, 100001, 3);
        addMenuLine(m, 100004, 2);
        addMenuLine(m, 100002, 2, 2);
        addMenuLine(m, 100003, 1, 1, 6, 20);
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 100)", {m});
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Delivery', 12.5)", {m});
        exec("UPDATE Menus SET SubTotal=112.5, Tax=1.5, Total=114, BillingNotes='Thanks ', ShoppingNotes='Early' "
             "WHERE MenuID=?",
             {m});
        exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, Amount, include, unit, usedInTitle, "
             "StoreSectionID) VALUES (?, 'Sugar', '1', 1, -1, 'cup', 'Roast Chicken', 8)", {m});
        exec(c.damage, {m});
        // Every stored value but the note, byte for byte, in the lists' order.
        const auto dump = [this, m] {
            return storedRows("SELECT quote(CustomerID), quote(\"Date\"), quote(SubTotal), quote(Tax), quote(Total), "
                              "quote(BillingNotes), quote(ShoppingNotes), quote(AddedForShopping) FROM Menus "
                              "WHERE MenuID=?", m, '|')
                + storedRows("SELECT quote(RecipeID), quote(Type), quote(StorageID), quote(Servings), quote(Labels), "
                             "quote(Cost) FROM RecipesToMenus WHERE MenuID=? ORDER BY Sequence", m, '|')
                + storedRows("SELECT quote(ItemName), quote(ItemCharge) FROM MenuBilling WHERE MenuID=? ORDER BY ID",
                             m, '|')
                + storedRows("SELECT quote(ItemName), quote(TextAmount), quote(Amount), quote(include), quote(unit), "
                             "quote(usedInTitle), quote(StoreSectionID) FROM MenuShoppingItems WHERE MenuID=?", m, '|');
        };
        const QString keysSql = QString("SELECT group_concat(rowid) FROM %1 WHERE MenuID=?").arg(c.keysOf);
        const QString keys = *c.keysOf ? scalar(keysSql, {m}).toString() : QString();
        const QStringList before = dump();

        ui->messages.clear();
        frmMenu* w = openMenu(m);
        if (*c.told) {
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_TRUE(ui->messages[0].prompt.startsWith(QString(c.told) + " could not be read. They are shown "
                                                                              "read-only"))
                << ui->messages[0].prompt.toStdString();
        } else {
            EXPECT_TRUE(ui->messages.isEmpty());
        }
        for (QTreeWidget* lv : {lines(w), child<QTreeWidget>(w, "lvOverview")})
            EXPECT_EQ(rowTexts(lv), c.lines);
        QStringList bill;
        for (int r = 0; r < grid(w)->rowCount(); ++r)
            bill << grid(w)->item(r, 0)->text() + '|' + grid(w)->item(r, 1)->text();
        EXPECT_EQ(bill, c.bill);
        // A list that could not be read takes no edit: no cell editor, no line panel.
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
        grid(w)->setCurrentCell(1, 1);
        Q_EMIT grid(w)->cellClicked(1, 1);
        EXPECT_EQ(w->findChild<QLineEdit*>("txtBilling")->isVisible(), QString(c.keysOf) != "MenuBilling");
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
        clickLine(w, c.lines.at(4));
        EXPECT_EQ(child<QWidget>(w, "FrameCurrent")->isEnabled(), QString(c.keysOf) != "RecipesToMenus");

        child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
        click(w, "cmdOK");
        EXPECT_FALSE(w->bChanged);
        EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {m}).toString(), "new note");
        EXPECT_EQ(dump(), before);
        if (*c.keysOf)
            EXPECT_EQ(scalar(keysSql, {m}).toString(), keys) << "rewritten: " << c.keysOf;
        delete w;
    }
}

} // namespace
