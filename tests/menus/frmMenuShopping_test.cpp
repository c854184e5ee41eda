// The planner's shopping list: generation, loading, editing, the item editor.

#include "plannerfixture.h"
#include "menus/frmShoppingItem.h"
#include "platform/msgbox.h"

#include <QHeaderView>
#include <QStyleOptionViewItem>
#include <QPlainTextEdit>
#include <QTest>

namespace {

// Exercises the planner's shopping list tab: the fixture seeds five ingredients with store section
// IDs, then each test adds recipe lines and a menu, opens the planner with openMenu and generates
// or loads the list. rows flattens each top-level row of the shopping tree into one pipe-joined
// string, so a whole list of section headers and items, with amounts, recipe names, sort keys and
// check marks, is compared at once. Headers carry a sort key of a three-digit prefix plus "-A",
// items the same prefix plus "-I-" and their name, which keeps items beneath their header. The
// later tests drive the item editor dialog alone for completion, amount validation and section
// choice.
class ShoppingTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        addIngredient(1, "Flour", 8);        // Bakery, order 6
        addIngredient(2, "Carrots", 2);      // Produce - Vegetables, order 1
        addIngredient(3, "Broccoli", 2);
        addIngredient(4, "Broth", 22);
        addIngredient(5, "Mystery", 999);    // no such section
    }
    // "name|amount text|amount|used in|sort key|checked" per row.
    static QStringList rows(QWidget* w)
    {
        QStringList out;
        QTreeWidget* lv = shopping(w);
        for (int i = 0; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* r = lv->topLevelItem(i);
            out << QStringList{r->text(0), r->text(1), r->text(5), r->text(4), r->text(7),
                               r->checkState(0) == Qt::Checked ? "x" : "-"}
                       .join('|');
        }
        return out;
    }
    void generate(QWidget* w) { click(w, "cmdGenerateShoppingList"); }
    // The ASSERT returns only from this helper, so a missing row fails the test but the caller's
    // next steps still run.
    static void setChecked(QWidget* w, const QString& name, bool on)
    {
        QTreeWidgetItem* r = rowWithText(shopping(w), name);
        ASSERT_NE(r, nullptr) << name.toStdString();
        r->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
    }
};

TEST_F(ShoppingTest, GeneratedItemsStandUnderTheirSectionsInOrderAllChecked)
{
    // The scaling, sub-recipes and cycles are the generation's own (shoppinggeneration_test).
    addIngredientLine(100001, 1, 1, "sifted");   // Roast Chicken, 4 servings
    addIngredientLine(100001, 2, 0.1);
    addIngredientLine(100001, 5, 1);             // no store section
    addIngredientLine(100002, 2, 1, "sliced");   // Glazed Carrots, 4 servings
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100001, 3, 1, 6);
    addMenuLine(m, 100002, 3, 2, 4);
    frmMenu* w = openMenu(m);
    // The lines count as the list shows them, unsaved servings included.
    clickLine(w, "   - Glazed Carrots");
    // Glazed Carrots is written for 4 servings with 1 of ingredient 2, so 8 servings gives the 2
    // expected below; Roast Chicken's 1 Flour at 6 servings gives 1.5.
    child<QLineEdit>(w, "txtServings")->setText("8");
    generate(w);
    // An empty list is generated without asking.
    EXPECT_TRUE(ui->messages.isEmpty());
    // Keys pad the section order to three digits, so OTHER at 041 sorts last and both Carrots rows
    // share one key under one header. Roast Chicken's carrots are 0.1 times 6/4 = 0.15, shown as
    // the text 1/4 while the numeric amount stays 0.15.
    EXPECT_EQ(rows(w), (QStringList{
                           "PRODUCE - VEGETABLES||||001-A|x",
                           "Carrots|1/4|0.15|Roast Chicken|001-I-Carrots|x",
                           "Carrots|2|2|Glazed Carrots|001-I-Carrots|x",
                           "BAKERY||||006-A|x",
                           "Flour|1 1/2|1.5|Roast Chicken|006-I-Flour|x",
                           "OTHER||||041-A|x",
                           "Mystery|1 1/2|1.5|Roast Chicken|041-I-Mystery|x",
                       }));
    EXPECT_FALSE(shopping(w)->topLevelItem(0)->icon(0).isNull());
    EXPECT_TRUE(w->bChanged);
    // Delete stays disabled until a row is made current.
    EXPECT_FALSE(child<QWidget>(w, "cmdDeleteFromShoppingList")->isEnabled());

    // Regenerating asks first; No keeps the list.
    ui->msgAnswers = {vbNo};
    // The second generate button asks before replacing; No keeps all 7 rows, and the tab widget
    // still shows index 3.
    click(w, "cmdGenerateShoppingList2");
    EXPECT_EQ(ui->messages.last().prompt, "Current Shopping List items will be lost.  \r\nGenerate Shopping List?");
    EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), 3);
    EXPECT_EQ(shopping(w)->topLevelItemCount(), 7);
    // The count is the 4 items: 7 rows less 3 section headers.
    EXPECT_EQ(child<QLineEdit>(w, "txtNumShoppingItems")->text(), "4");
}

TEST_F(ShoppingTest, ALongUnitShowsWholeAtTheWindowsDefaultSize)
{
    addIngredientLine(100001, 1, 2);
    exec("UPDATE RecipeIngredients SET UnitID=55 WHERE RecipeID=100001");   // tablespoon(s)
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100001, 3);
    frmMenu* w = openMenu(m);
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(3);
    generate(w);
    QTreeWidget* lv = shopping(w);
    ASSERT_EQ(rowWithText(lv, "Flour")->text(2), "tablespoon(s)");
    QStyleOptionViewItem opt;
    opt.initFrom(lv);
    // Row 1 is the Flour item under its header at row 0, and column 2 holds its unit.
    const QModelIndex cell = lv->model()->index(1, 2);
    ASSERT_EQ(cell.data().toString(), "tablespoon(s)");
    // The unit column must be at least as wide as the delegate's preferred width for the text, so
    // the whole unit shows.
    EXPECT_GE(lv->header()->sectionSize(2), lv->itemDelegate()->sizeHint(opt, cell).width());
    EXPECT_GT(lv->header()->sectionSize(0), 0);
}

TEST_F(ShoppingTest, LeftOutRecipesAreToldOnceAndTheCountFollowsAtOnce)
{
    addRecipe({100005, "Pie Without Servings", 1, 3, 5, 0});
    addIngredientLine(100005, 1, 3);
    addIngredientLine(100001, 0, 1, QString(), 100002);   // Roast Chicken uses Glazed Carrots,
    addIngredientLine(100002, 0, 1, QString(), 100001);   // which uses Roast Chicken
    addIngredientLine(100002, 2, 1);
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100005, 3, 1, 4);
    addMenuLine(m, 100005, 3, 2, 2);
    addMenuLine(m, 100001, 3, 1, 4);
    frmMenu* w = openMenu(m);
    // Before generating, a menu with no saved items counts 0.
    EXPECT_EQ(child<QLineEdit>(w, "txtNumShoppingItems")->text(), "0");
    generate(w);
    // No amounts for the recipe without servings; one message for everything left out.
    EXPECT_EQ(rows(w), (QStringList{"PRODUCE - VEGETABLES||||001-A|x", "Carrots|1|1|Glazed Carrots|001-I-Carrots|x"}));
    ASSERT_EQ(ui->messages.size(), 1);
    const QString prompt = ui->messages[0].prompt;
    // The recipe sits on two menu lines but is named once in the message.
    EXPECT_EQ(prompt.count("Pie Without Servings"), 1) << prompt.toStdString();
    EXPECT_TRUE(prompt.contains("Roast Chicken > Glazed Carrots > Roast Chicken")) << prompt.toStdString();
    // The count follows generation at once, before any save.
    EXPECT_EQ(child<QLineEdit>(w, "txtNumShoppingItems")->text(), "1");
}

TEST_F(ShoppingTest, SavedItemsLoadWithTheirSectionsChecks)
{
    addIngredientLine(100001, 1, 1);
    addIngredientLine(100001, 2, 1);
    addIngredientLine(100001, 3, 1);
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100001, 3);
    frmMenu* w = openMenu(m);
    generate(w);
    setChecked(w, "Flour", false);     // the last checked item of its section clears the header
    EXPECT_EQ(rowWithText(shopping(w), "BAKERY")->checkState(0), Qt::Unchecked);
    setChecked(w, "Flour", true);
    EXPECT_EQ(rowWithText(shopping(w), "BAKERY")->checkState(0), Qt::Checked);
    setChecked(w, "PRODUCE - VEGETABLES", false);   // a header takes its items along
    EXPECT_EQ(rowWithText(shopping(w), "Carrots")->checkState(0), Qt::Unchecked);
    EXPECT_EQ(rowWithText(shopping(w), "Broccoli")->checkState(0), Qt::Unchecked);
    setChecked(w, "Carrots", true);
    EXPECT_EQ(rowWithText(shopping(w), "PRODUCE - VEGETABLES")->checkState(0), Qt::Checked);
    setChecked(w, "Flour", false);
    click(w, "cmdOK");
    // Only Carrots among the three items is checked, and this count of 1 shows the checked PRODUCE
    // header is not stored as an included row.
    EXPECT_EQ(scalar("SELECT count(*) FROM MenuShoppingItems WHERE MenuID=? AND include<>0", {m}).toInt(), 1);
    // Saving clears the shopping list change flag.
    EXPECT_FALSE(w->bShoppingListChanged);
    w->close();

    frmMenu* again = openMenu(m);
    // On reload each header's check follows its items: PRODUCE is checked because Carrots is,
    // BAKERY is not because Flour is not, and items sort by name within a section.
    EXPECT_EQ(rows(again), (QStringList{"PRODUCE - VEGETABLES||||001-A|x", "Broccoli|1|1|Roast Chicken|001-I-Broccoli|-",
                                        "Carrots|1|1|Roast Chicken|001-I-Carrots|x", "BAKERY||||006-A|-",
                                        "Flour|1|1|Roast Chicken|006-I-Flour|-"}));
    // The count is all three items, checked or not.
    EXPECT_EQ(child<QLineEdit>(again, "txtNumShoppingItems")->text(), "3");
}

TEST_F(ShoppingTest, DeletingItemsTakesAnEmptiedSectionsHeader)
{
    addIngredientLine(100001, 1, 1);
    addIngredientLine(100001, 2, 1);
    addIngredientLine(100001, 3, 1);
    addIngredientLine(100001, 4, 1);
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100001, 3);
    frmMenu* w = openMenu(m);
    generate(w);
    EXPECT_FALSE(child<QWidget>(w, "cmdDeleteFromShoppingList")->isEnabled());
    shopping(w)->clearSelection();
    rowWithText(shopping(w), "Carrots")->setSelected(true);
    rowWithText(shopping(w), "Broccoli")->setSelected(true);
    rowWithText(shopping(w), "BAKERY")->setSelected(true);
    rowWithText(shopping(w), "Flour")->setSelected(true);
    // A selected header goes with its item; Produce loses both its items, so its header goes too,
    // leaving only the broth section.
    click(w, "cmdDeleteFromShoppingList");
    EXPECT_EQ(rowTexts(shopping(w)), (QStringList{"SOUPS & BROTHS", "Broth"}));
    EXPECT_TRUE(rowWithText(shopping(w), "PRODUCE - VEGETABLES") == nullptr);
    EXPECT_TRUE(rowWithText(shopping(w), "BAKERY") == nullptr);
    EXPECT_TRUE(rowWithText(shopping(w), "SOUPS & BROTHS"));
    EXPECT_TRUE(w->bShoppingListChanged);
    // A stale list is saved only when the user agrees.
    addFromResults(w, {"Beef Stew"});
    ui->msgAnswers = {vbNo};
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.last().title, "Save Menu?");
    // No leaves nothing stored, since this menu's items had never been saved.
    EXPECT_EQ(count("MenuShoppingItems", m), 0);
    ui->msgAnswers = {vbYes};
    click(w, "cmdOK");
    // Yes saves the one remaining item, Broth.
    EXPECT_EQ(count("MenuShoppingItems", m), 1);
}

TEST_F(ShoppingTest, NewAndEditedItemsThroughTheItemEditor)
{
    const qint64 m = addMenu(ann, QDate::currentDate());
    frmMenu* w = openMenu(m);
    ui->modalHandlers["frmShoppingItem"] = [](QWidget* dlg) {
        child<QComboBox>(dlg, "comboIngredient")->setEditText("Paper towels");
        child<QLineEdit>(dlg, "txtAmount")->setText("1 1/2");
        child<QComboBox>(dlg, "comboUnits")->setEditText("rolls");
        click(dlg, "cmdOK");
    };
    click(w, "cmdNewShoppingListItem");
    // A typed name with no known ingredient goes under OTHER; the text 1 1/2 parses to 1.5, and
    // the recipe column is empty.
    EXPECT_EQ(rows(w), (QStringList{"OTHER||||041-A|x", "Paper towels|1 1/2|1.5||041-I-Paper towels|x"}));
    EXPECT_TRUE(w->bChanged);

    selectRow(shopping(w), "Paper towels");
    bool storeLocked = false;
    ui->modalHandlers["frmShoppingItem"] = [&](QWidget* dlg) {
        // Read when the editor opens on an existing item: the store location box is disabled then.
        storeLocked = !child<QComboBox>(dlg, "comboStoreLocation")->isEnabled();
        EXPECT_EQ(child<QComboBox>(dlg, "comboIngredient")->currentText(), "Paper towels");
        child<QComboBox>(dlg, "comboIngredient")->setEditText("A4 paper");
        click(dlg, "cmdOK");
    };
    rowWithText(shopping(w), "Paper towels")->setCheckState(0, Qt::Unchecked);
    // Emitted by hand so the window's click handler sees the row, as after a mouse click.
    Q_EMIT shopping(w)->itemClicked(rowWithText(shopping(w), "Paper towels"), 0);
    click(w, "cmdEditShoopingListItem");
    EXPECT_TRUE(storeLocked);
    // The edited item comes back included, and its section's header shows it.
    EXPECT_EQ(rows(w), (QStringList{"OTHER||||041-A|x", "A4 paper|1 1/2|1.5||041-I-A4 paper|x"}));
    click(w, "cmdOK");
    // The unit is stored as typed, and the section is 23, the location the editor preselects for a
    // new item.
    EXPECT_EQ(scalar("SELECT ItemName || '/' || TextAmount || '/' || unit || '/' || StoreSectionID FROM MenuShoppingItems "
                     "WHERE MenuID=?", {m}).toString(),
              "A4 paper/1 1/2/rolls/23");
}

TEST_F(ShoppingTest, AnItemWhoseSectionIsGoneStandsUnderOther)
{
    const qint64 m = addMenu(ann, QDate::currentDate());
    // Written by an earlier release: its section was deleted without moving it.
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, Amount, include, StoreSectionID) VALUES (?, 'Anise', 1, -1, 999)",
         {m});
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, Amount, include, StoreSectionID) VALUES (?, 'Pepper', 1, -1, 23)",
         {m});
    // An extra section, added only to be chosen for a new item and then deleted below.
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (60, 'Bulk Bin', 42)");
    frmMenu* w = openMenu(m);
    // Items whose section ID matches none load under OTHER together with those stored under 23.
    EXPECT_EQ(rows(w), (QStringList{"OTHER||||041-A|x", "Anise||1||041-I-Anise|x", "Pepper||1||041-I-Pepper|x"}));

    // "bulk oats" in a new location, saved; the location is deleted while the planner is open.
    ui->modalHandlers["frmShoppingItem"] = [](QWidget* dlg) {
        child<QComboBox>(dlg, "comboIngredient")->setEditText("bulk oats");
        auto* where = child<QComboBox>(dlg, "comboStoreLocation");
        where->setCurrentIndex(where->findText("Bulk Bin"));
        click(dlg, "cmdOK");
    };
    click(w, "cmdNewShoppingListItem");
    click(w, "cmdOK");
    ASSERT_EQ(scalar("SELECT StoreSectionID FROM MenuShoppingItems WHERE ItemName='bulk oats'").toInt(), 60);
    // The section is deleted and its rows moved straight in the database while the planner stays
    // open with its own copy.
    exec("DELETE FROM StoreSections WHERE StoreSectionID=60");
    exec("UPDATE MenuShoppingItems SET StoreSectionID=23 WHERE StoreSectionID=60");

    // Another item edited and saved: "bulk oats" is not written back under the deleted location.
    selectRow(shopping(w), "Pepper");
    Q_EMIT shopping(w)->itemClicked(rowWithText(shopping(w), "Pepper"), 0);
    ui->modalHandlers["frmShoppingItem"] = [](QWidget* dlg) {
        child<QComboBox>(dlg, "comboIngredient")->setEditText("Black pepper");
        click(dlg, "cmdOK");
    };
    click(w, "cmdEditShoopingListItem");
    click(w, "cmdOK");
    // All items end up stored under 23, including bulk oats, which the open planner still held
    // under the deleted section.
    EXPECT_EQ(storedRows("SELECT ItemName, StoreSectionID FROM MenuShoppingItems WHERE MenuID=? ORDER BY ItemName", m, '/'),
              (QStringList{"Anise/23", "Black pepper/23", "bulk oats/23"}));
    const QStringList underOther{"OTHER||||041-A|x", "Anise||1||041-I-Anise|x", "Black pepper||0||041-I-Black pepper|x",
                                 "bulk oats||0||041-I-bulk oats|x"};
    EXPECT_EQ(rows(w), underOther);
    w->close();
    // Reopening from the database gives the same rows as the open planner shows.
    EXPECT_EQ(rows(openMenu(m)), underOther);

    // The Shopping List report lists them under the one "Other" section.
    RecordSet& report = VederID().rs("MenuReportShopping");
    // Closed first if left open, so the shape and the source filter can be set; the source's
    // placeholder ID list is swapped for this menu's ID before opening.
    if (report.isOpen())
        report.close();
    report.setShape(VederID().command("MenuReportShopping").shape);
    report.replaceInSource("Where Menus.MenuID in (-1)", QStringLiteral("WHERE Menus.MenuID in (%1)").arg(m));
    report.open();
    RecordSet& sections = report.child("Section");
    // A single Section record: all three items group under Other.
    ASSERT_EQ(sections.recordCount(), 1);
    EXPECT_EQ(sections.value("SectionName").toString(), "Other");
    QStringList items;
    RecordSet& listed = sections.child("MenuReportShoppingItems");
    // Walks the section's child item records from first to end of file.
    for (listed.moveFirst(); !listed.eof(); listed.moveNext())
        items << listed.value("ItemName").toString();
    EXPECT_EQ(items, (QStringList{"Anise", "Black pepper", "bulk oats"}));
    report.close();
}

TEST_F(ShoppingTest, ShoppingNotesAloneAreKeptAndTheKeyboardEditsRows)
{
    addIngredientLine(100001, 1, 1);
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100001, 3);
    frmMenu* w = openMenu(m);
    child<QPlainTextEdit>(w, "txtShoppingNotes")->setPlainText("Organic only");
    // Notes alone mark the menu changed; closing asks, and Yes saves them.
    EXPECT_TRUE(w->bChanged);
    ui->msgAnswers = {vbYes};
    w->close();
    EXPECT_EQ(scalar("SELECT ShoppingNotes FROM Menus WHERE MenuID=?", {m}).toString(), "Organic only");

    frmMenu* again = openMenu(m);
    generate(again);
    QTreeWidget* lv = shopping(again);
    lv->setCurrentItem(rowWithText(lv, "Flour"));
    EXPECT_TRUE(child<QWidget>(again, "cmdDeleteFromShoppingList")->isEnabled());
    // Delete on the list removes the current item; Flour was the only item, so its header goes too
    // and no rows remain.
    QTest::keyClick(lv, Qt::Key_Delete);
    EXPECT_EQ(lv->topLevelItemCount(), 0);
}

TEST_F(ShoppingTest, ItemEditorCompletesAndChecksTheAmount)
{
    frmShoppingItem dlg;
    dlg.show();
    auto* name = child<QComboBox>(&dlg, "comboIngredient");
    QLineEdit* edit = name->lineEdit();
    edit->setFocus();
    // Typing a prefix fills in the first matching name in lower case and selects the completed
    // tail, so the next key typed replaces that tail.
    QTest::keyClicks(edit, "bro");
    EXPECT_EQ(edit->text(), "broccoli");
    EXPECT_EQ(edit->selectedText(), "ccoli");
    QTest::keyClicks(edit, "t");
    EXPECT_EQ(edit->text(), "broth");
    EXPECT_EQ(edit->selectedText(), "h");
    QTest::keyClick(edit, Qt::Key_Backspace);   // removes the completion, completes nothing
    EXPECT_EQ(edit->text(), "brot");
    dlg.close();
    // The unit list never offers RECIPE.
    EXPECT_EQ(child<QComboBox>(&dlg, "comboUnits")->findText("RECIPE"), -1);
    // The dialog is closed but not destroyed, so its boxes are still read; the store location
    // defaults to 23.
    EXPECT_EQ(child<QComboBox>(&dlg, "comboStoreLocation")->currentData().toInt(), 23);

    struct Case {
        const char* amount;
        bool ok;
    };
    // Whole numbers, fractions, mixed numbers and empty text pass; a decimal, a zero denominator,
    // a double space and two slashes each fail.
    const Case cases[] = {{"2", true}, {"1/2", true}, {"1 1/2", true}, {"", true},
                          {"1.5", false}, {"1/0", false}, {"1  1/2", false}, {"1/2/3", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.amount);
        frmShoppingItem item;
        item.show();
        child<QLineEdit>(&item, "txtAmount")->setText(c.amount);
        // Each rejection must add exactly one message, counted from before the click.
        const int before = ui->messages.size();
        click(&item, "cmdOK");
        EXPECT_EQ(item.bok, c.ok);
        EXPECT_EQ(ui->messages.size(), before + (c.ok ? 0 : 1));
        if (!c.ok)
            EXPECT_EQ(ui->messages.last().prompt, "Invalid amount specified.");
    }
}

// A keyboard's keys reach the combo box, which hands them to its line edit:
// Backspace removes the completion and each Backspace after it a character,
// and the next character typed completes again.
TEST_F(ShoppingTest, BackspaceGetsPastACompletionInBothBoxes)
{
    const struct {
        const char* box;
        const char* typed;
        const char* completed;
        int backspaces;
        const char* left;
        const char* again;   // typed after the backspaces
        const char* completedAgain;
    } cases[] = {
        {"comboIngredient", "carr", "carrots", 3, "ca", "r", "carrots"},
        {"comboIngredient", "carr", "carrots", 1, "carr", "o", "carrots"},
        {"comboUnits", "tab", "tablespoon(s)", 2, "ta", "b", "tablespoon(s)"},
    };
    for (const auto& c : cases) {
        // Each case runs twice, with keys sent to the combo box and then to its line edit, and
        // both must behave the same.
        for (bool toCombo : {true, false}) {   // the line edit alone: as before
            SCOPED_TRACE(std::string(c.box) + " " + c.typed + (toCombo ? " to the combo box" : " to its line edit"));
            frmShoppingItem dlg;
            dlg.show();
            auto* combo = child<QComboBox>(&dlg, c.box);
            QWidget* keys = toCombo ? static_cast<QWidget*>(combo) : combo->lineEdit();
            combo->setFocus(Qt::OtherFocusReason);
            QTest::keyClicks(keys, c.typed);
            EXPECT_EQ(combo->currentText(), c.completed);
            // The tail after the typed prefix is selected, e.g. "rots" after "carr".
            EXPECT_EQ(combo->lineEdit()->selectedText(), QString(c.completed).mid(int(strlen(c.typed))));
            // For "carr" completed to "carrots", the first Backspace removes the selected "rots"
            // leaving "carr" and each further one a character, so 3 leave "ca"; typing "r"
            // completes to "carrots" again.
            for (int i = 0; i < c.backspaces; ++i)
                QTest::keyClick(keys, Qt::Key_Backspace);
            EXPECT_EQ(combo->currentText(), c.left);
            EXPECT_FALSE(combo->lineEdit()->hasSelectedText());
            QTest::keyClicks(keys, c.again);
            EXPECT_EQ(combo->currentText(), c.completedAgain);
            // A Delete at the end changes nothing and leaves completion on.
            QTest::keyClick(keys, Qt::Key_End);
            QTest::keyClick(keys, Qt::Key_Backspace);
            QTest::keyClick(keys, Qt::Key_Backspace);
            QTest::keyClick(keys, Qt::Key_Delete);
            // stem is what is left after End, two Backspaces and the Delete; typing the next
            // letter of the completion must complete it again.
            const QString stem = combo->currentText();
            QTest::keyClicks(keys, QString(c.completedAgain).mid(stem.size(), 1));
            EXPECT_EQ(combo->currentText(), c.completedAgain);
            dlg.close();
        }
    }
}

TEST_F(ShoppingTest, LeavingTheNameChoosesTheIngredientsSection)
{
    frmShoppingItem dlg;
    dlg.show();
    auto* name = child<QComboBox>(&dlg, "comboIngredient");
    name->lineEdit()->setFocus();
    name->setEditText("CARROTS");
    child<QLineEdit>(&dlg, "txtPrep")->setFocus();
    // Leaving the name box is simulated by sending a FocusOut straight to its line edit.
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(name->lineEdit(), &out);
    // The typed name matches Carrots regardless of case, so its section 2 and order 1 are filled
    // in.
    EXPECT_EQ(child<QComboBox>(&dlg, "comboStoreLocation")->currentData().toInt(), 2);
    EXPECT_EQ(child<QLineEdit>(&dlg, "txtStoreSectionOrder")->text(), "1");
    name->setEditText("Unknown thing");
    QApplication::sendEvent(name->lineEdit(), &out);
    // A name matching no ingredient leaves the section as it was.
    EXPECT_EQ(child<QComboBox>(&dlg, "comboStoreLocation")->currentData().toInt(), 2);
}

} // namespace
