// The menu planner's spine, menu lines and save.

#include "plannerfixture.h"
#include "menus/menulines.h"
#include "menus/frmMenuList.h"
#include "sharedui/windowdirectory.h"
#include "platform/msgbox.h"

#include <QCalendarWidget>
#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTest>

namespace {

const QStringList kHeaders = {"FRESH SERVE", "REFRIGERATOR", "FREEZER"};

// Checks a new menu end to end: it opens on the planning tab with only the three storage headers,
// shows the fixture customer, and writes nothing to Menus until OK is clicked. Once written it
// takes a positive ID and disables OK. A second OK must not insert another row.
TEST_F(PlannerTest, ANewMenuStartsOnPlanningAndIsWrittenByItsFirstSave)
{
    frmMenu* w = newMenu();
    ASSERT_FALSE(w->cancelled());
    EXPECT_EQ(w->plEditID, -1);
    // Index 1 is the planning tab; menus opened from file start on index 0 instead.
    EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), 1);
    EXPECT_TRUE(child<QWidget>(w, "cmdOK")->isEnabled());
    EXPECT_FALSE(child<QWidget>(w, "cmdPrint")->isEnabled());
    for (const char* nav : {"cmdFirst", "cmdPrev", "cmdNext", "cmdLast"})
        EXPECT_FALSE(child<QWidget>(w, nav)->isEnabled()) << nav;
    EXPECT_EQ(rowTexts(lines(w)), kHeaders);
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), "$0.00");
    EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Smith, Ann");
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), 0);

    // Roast Chicken is an entree kept fresh, so it lands directly under FRESH SERVE.
    addFromResults(w, {"Roast Chicken"});
    EXPECT_EQ(rowTexts(lines(w)), (QStringList{"FRESH SERVE", "Roast Chicken", "REFRIGERATOR", "FREEZER"}));
    QTreeWidgetItem* row = lines(w)->topLevelItem(1);
    // Columns 1 to 4 are servings, labels, cost and recipe ID; a fresh line takes the recipe's own
    // 4 servings and $10.00.
    EXPECT_EQ((QStringList{row->text(1), row->text(2), row->text(3), row->text(4)}),
              (QStringList{"4", "1", "$10.00", "100001"}));
    EXPECT_TRUE(child<QWidget>(w, "FrameCurrent")->isEnabled());

    click(w, "cmdOK");
    ASSERT_GT(w->plEditID, 0);
    EXPECT_FALSE(child<QWidget>(w, "cmdOK")->isEnabled());
    EXPECT_EQ(scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {w->plEditID}).toLongLong(), ann);
    // The new-menu dialog's default date is tomorrow, so the stored timestamp is tomorrow at
    // midnight.
    EXPECT_EQ(scalar("SELECT \"Date\" FROM Menus").toString(),
              QDate::currentDate().addDays(1).toString("yyyy-MM-dd") + " 00:00:00");
    EXPECT_EQ(storedLines(w->plEditID), QStringList{"3/1/100001/4/1/10"});
    // Saving again writes the menu once.
    click(w, "cmdOK");
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), 1);
}

// Drives the service date box by keyboard alone, once under a US and once under a German locale.
// It checks the messages, the focus and the OK button for past, unparseable and accepted input.
TEST_F(PlannerTest, NewMenuDialogTakesATypedServiceDate)
{
    const QDate today = QDate::currentDate();
    // February 1 of next year is always after today, and its one-digit day and month let the
    // relaxed and padded forms differ.
    const QDate chosen(today.year() + 1, 2, 1);   // one-digit day and month
    struct Case {
        QLocale locale;
        QString format;    // the short format, with a four-digit year
        QString relaxed;   // the day and month in their other form
    };
    for (const Case& c : {Case{QLocale(QLocale::English, QLocale::UnitedStates), "M/d/yyyy", "MM/dd/yyyy"},
                          Case{QLocale(QLocale::German, QLocale::Germany), "dd.MM.yyyy", "d.M.yyyy"}}) {
        SCOPED_TRACE(c.format.toStdString());
        // The box reads and writes dates in the default locale, so each case switches it before
        // the dialog opens.
        QLocale::setDefault(c.locale);
        ui->messages.clear();
        // The fixture runs this handler when the form named frmMenuNew is shown modally, instead
        // of waiting for a user.
        ui->modalHandlers["frmMenuNew"] = [&](QWidget* dlg) {
            QApplication::setActiveWindow(dlg);
            QApplication::processEvents();
            auto* box = child<ServiceDateBox>(dlg, "DTPicker1");
            auto* ok = child<QWidget>(dlg, "cmdOK");
            auto press = [&](int key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
                // While the calendar popup is open it takes the keys, so Escape and the arrows
                // must go to it rather than the dialog.
                QWidget* target = QApplication::activePopupWidget() ? QApplication::activePopupWidget() : dlg;
                QTest::keyClick(target->windowHandle(), Qt::Key(key), mods);
                QApplication::processEvents();
            };
            auto type = [&](const QString& text) {
                press(Qt::Key_D, Qt::AltModifier);   // the caption's access key
                ASSERT_EQ(QApplication::focusWidget(), box);
                // Ctrl+A selects the box's current text, so the typed characters replace it rather
                // than append.
                press(Qt::Key_A, Qt::ControlModifier);
                for (const QChar ch : text)
                    QTest::keyClick(dlg->windowHandle(), ch.toLatin1());
                QApplication::processEvents();
            };

            // A date before today: refused when the box is left, the focus kept.
            type(c.locale.toString(today.addDays(-1), c.format));
            EXPECT_FALSE(ok->isEnabled());
            press(Qt::Key_Tab);
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, "Please choose a service date from today on.");
            EXPECT_EQ(ui->messages[0].title, "Zestrel");
            EXPECT_EQ(QApplication::focusWidget(), box);

            // A text that is no date names the form with an example; the focus stays.
            type(c.locale.toString(chosen, c.format).replace(QString::number(chosen.year()), "20x7"));
            press(Qt::Key_Tab);
            ASSERT_EQ(ui->messages.size(), 2);
            // The example in the message is today written in the locale's short format, e.g.
            // "M/d/yyyy" under the US locale.
            EXPECT_EQ(ui->messages[1].prompt, "Please type the date like " + c.locale.toString(today, c.format) + ".");
            EXPECT_EQ(QApplication::focusWidget(), box);
            EXPECT_FALSE(ok->isEnabled());

            // The calendar keeps the text typed and opens on today.
            const QString typed = box->text();
            press(Qt::Key_Down, Qt::AltModifier);
            ASSERT_NE(box->calendar(), nullptr);
            EXPECT_TRUE(box->calendar()->isVisible());
            EXPECT_EQ(box->calendar()->selectedDate(), today);
            press(Qt::Key_Escape);
            EXPECT_FALSE(box->calendar()->isVisible());
            EXPECT_EQ(box->text(), typed);
            EXPECT_FALSE(ok->isEnabled());

            // Today and later, with a four-digit or two-digit year, with and
            // without leading zeros, as picked.
            type(c.locale.toString(today, c.format));
            EXPECT_TRUE(ok->isEnabled());
            type(c.locale.toString(chosen, c.relaxed));
            EXPECT_EQ(box->date(), chosen);
            // A copy is taken because QString::replace changes its object and c.format is const.
            QString twoDigits = c.format;
            type(c.locale.toString(chosen, twoDigits.replace("yyyy", "yy")));
            EXPECT_EQ(box->date(), chosen);
            press(Qt::Key_Tab);
            EXPECT_EQ(QApplication::focusWidget(), ok);
            // Once focus leaves the box, a two-digit year such as "yy" is rewritten in the
            // four-digit short format.
            EXPECT_EQ(box->text(), c.locale.toString(chosen, c.format));
            // No message is added for valid dates, so the count stays at the two from the refused
            // inputs.
            EXPECT_EQ(ui->messages.size(), 2);
            QTest::mouseClick(ok, Qt::LeftButton);
        };
        frmMenu w;
        // prepare with "new" shows the frmMenuNew dialog, which runs the handler above before
        // returning.
        w.prepare("new", 0, nullptr);
        EXPECT_FALSE(w.cancelled());
        EXPECT_EQ(child<QDateEdit>(&w, "txtServiceDate")->date(), chosen);
    }
    // The default locale is put back so later tests format money and dates as the fixture expects.
    QLocale::setDefault(QLocale::c());
}

TEST_F(PlannerTest, NewMenuDialogOffersLiveCustomersAndCanBeCancelled)
{
    // The final true adds a deleted customer, which the dialog's combo must leave out, leaving
    // only Ann.
    addCustomer("Gone", "Away", true);
    ui->modalHandlers["frmMenuNew"] = [](QWidget* dlg) {
        auto* combo = child<QComboBox>(dlg, "Combo1");
        EXPECT_EQ(combo->count(), 1);
        EXPECT_EQ(combo->currentText(), "Smith, Ann");
        EXPECT_FALSE(child<QWidget>(dlg, "cmdOK")->isEnabled());
        child<ServiceDateBox>(dlg, "DTPicker1")->setDate(QDate::currentDate());
        EXPECT_TRUE(child<QWidget>(dlg, "cmdOK")->isEnabled());
        // Dates before today cannot be chosen.
        EXPECT_EQ(child<ServiceDateBox>(dlg, "DTPicker1")->minimumDate(), QDate::currentDate());
        click(dlg, "cmdCancel");
    };
    frmMenu w;
    w.prepare("new", 0, nullptr);
    EXPECT_TRUE(w.cancelled());
    // A cancelled new menu marks its header with "*CANCELED*" rather than a customer name.
    EXPECT_EQ(child<QLineEdit>(&w, "TxtCustomerFirstnLast")->text(), "*CANCELED*");

    // With every customer flagged deleted, the dialog refuses to start and no Menus row is
    // created.
    exec("UPDATE Customers SET Deleted=-1");
    frmMenu none;
    none.prepare("new", 0, nullptr);
    EXPECT_TRUE(none.cancelled());
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(ui->messages.last().prompt, "No customers on file. Can not continue.");
    EXPECT_EQ(ui->messages.last().title, "New Menu");
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), 0);
}

// Loads lines written straight to the database, including one with NULL servings and labels, and
// checks where they appear and how they are shown.
TEST_F(PlannerTest, StoredLinesComeBackUnderTheirStorageHeaders)
{
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100003, 1, 1, 6, 20);
    exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
         "VALUES (?, 100002, 2, 1, NULL, NULL, 1234.5)", {m});
    frmMenu* w = openMenu(m);
    EXPECT_EQ(child<QTabWidget>(w, "sstMain")->currentIndex(), 0);
    EXPECT_FALSE(child<QWidget>(w, "cmdOK")->isEnabled());
    EXPECT_EQ(rowTexts(lines(w)), (QStringList{"FRESH SERVE", "REFRIGERATOR", "FREEZER", "Beef Stew", "   - Glazed Carrots"}));
    QTreeWidgetItem* side = lines(w)->topLevelItem(4);
    // Empty servings show the recipe's, empty labels 0; the stored cost as it is.
    EXPECT_EQ((QStringList{side->text(1), side->text(2), side->text(3)}), (QStringList{"4", "0", "$1,234.50"}));
    // The total adds the stored costs: $20.00 for Beef Stew plus $1,234.50 for the side gives
    // $1,254.50.
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), "$1,254.50");
    // The overview tab's tree mirrors the planning tree row for row.
    EXPECT_EQ(rowTexts(child<QTreeWidget>(w, "lvOverview")), rowTexts(lines(w)));
}

TEST_F(PlannerTest, AddingPlacesEntreesByStorageAndSidesBelowTheSelection)
{
    frmMenu* w = newMenu();
    addFromResults(w, {"Beef Stew"});       // storage 1: the end of the list
    addFromResults(w, {"Roast Chicken"});   // storage 3: above REFRIGERATOR
    clickLine(w, "Roast Chicken");
    // With Roast Chicken selected, both sides go directly beneath it, keeping the order they were
    // picked in.
    addFromResults(w, {"Glazed Carrots", "Green Salad"});   // sides below the selection, in order
    EXPECT_EQ(rowTexts(lines(w)), (QStringList{"FRESH SERVE", "Roast Chicken", "   - Glazed Carrots", "   - Green Salad",
                                               "REFRIGERATOR", "FREEZER", "Beef Stew"}));
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), "$41.00");
}

// Typed servings are taken only as whole numbers from 0 to 999; anything else leaves the line as
// it was. Cost scales with servings: the recipe's $10.00 for 4 is $2.50 a serving, so 8 gives
// $20.00 and 999 gives $2,497.50.
TEST_F(PlannerTest, ServingsEditsAcceptWholeNumbersUpTo999)
{
    frmMenu* w = newMenu();
    addFromResults(w, {"Roast Chicken"});
    clickLine(w, "Roast Chicken");
    auto* servings = child<QLineEdit>(w, "txtServings");
    struct Case {
        const char* text;
        const char* serv;
        const char* cost;
    };
    // Each invalid text, whether a fraction, negative, over 999 or not a number, keeps the
    // previous 8 servings and $20.00.
    const Case cases[] = {{"8", "8", "$20.00"}, {"2.5", "8", "$20.00"}, {"-1", "8", "$20.00"},
                          {"1000", "8", "$20.00"}, {"abc", "8", "$20.00"}, {"0", "0", "$0.00"}, {"999", "999", "$2,497.50"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        servings->setText(QString::fromUtf8(c.text));
        QTreeWidgetItem* row = lines(w)->topLevelItem(1);
        EXPECT_EQ(row->text(1), c.serv);
        EXPECT_EQ(row->text(3), c.cost);
        EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), c.cost);
    }
    child<QLineEdit>(w, "txtlabels")->setText("3");
    EXPECT_EQ(lines(w)->topLevelItem(1)->text(2), "3");
    click(w, "udLabelsUp");
    EXPECT_EQ(lines(w)->topLevelItem(1)->text(2), "4");
    // The arrows step the line's own servings, whatever text the box holds.
    servings->setText("abc");
    // The down arrow starts from the line's 999, not the "abc" in the box, giving 998 and 998 ×
    // $2.50 = $2,495.00.
    click(w, "udServingsDown");
    EXPECT_EQ(servings->text(), "998");
    EXPECT_EQ(lines(w)->topLevelItem(1)->text(1), "998");
    EXPECT_EQ(lines(w)->topLevelItem(1)->text(3), "$2,495.00");
}

TEST_F(PlannerTest, MovingRemovingAndSwitchingLines)
{
    const qint64 m = addMenu(ann, QDate::currentDate());
    addMenuLine(m, 100001, 3);
    addMenuLine(m, 100002, 3, 2);
    frmMenu* w = openMenu(m);
    // Move Up on the first line and anything on a header only beep.
    clickLine(w, "Roast Chicken");
    click(w, "cmdMoveUp");
    EXPECT_EQ(ui->beeps, 1);
    // Clicking a header passes to the first line below it; an empty group's header to the next group.
    clickLine(w, "FRESH SERVE");
    EXPECT_EQ(lines(w)->selectedItems().first()->text(0), "Roast Chicken");

    clickLine(w, "   - Glazed Carrots");
    // Moving a side down across a header places it in the next storage group, still shown as a
    // side.
    click(w, "cmdMoveDown");   // past the header: now in the Refrigerator group
    EXPECT_EQ(rowTexts(lines(w)), (QStringList{"FRESH SERVE", "Roast Chicken", "REFRIGERATOR", "   - Glazed Carrots", "FREEZER"}));
    // Converting it to an entree drops the "   - " indent from its text.
    click(w, "opEntree");
    EXPECT_EQ(lines(w)->topLevelItem(3)->text(0), "Glazed Carrots");
    click(w, "cmdOK");
    // After the move and conversion the second stored line carries a different storage group and
    // type than it was added with.
    EXPECT_EQ(storedLines(m), (QStringList{"3/1/100001/4/1/10", "2/1/100002/4/1/10"}));

    clickLine(w, "Roast Chicken");
    click(w, "cmdRemove");
    // Removing a line selects the one that follows it, and the total falls to the $10.00 that
    // remains.
    EXPECT_EQ(lines(w)->selectedItems().first()->text(0), "Glazed Carrots");
    EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), "$10.00");
    EXPECT_TRUE(child<QWidget>(w, "cmdOK")->isEnabled());
}

// A side with no entree above it in its group must stop the save before any part of the menu is
// written, including the note.
TEST_F(PlannerTest, SideDishesOutsideAnEntreeAreRefusedBeforeAnythingIsWritten)
{
    const qint64 m = addMenu(ann, QDate::currentDate(), "old note");
    addMenuLine(m, 100001, 3);
    frmMenu* w = openMenu(m);
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
    // Clicking an empty group's header moves the selection on, so the header is then selected by
    // hand to place the side directly under it.
    clickLine(w, "REFRIGERATOR");   // an empty group: the selection moves on, leaving none
    lines(w)->clearSelection();
    lines(w)->setCurrentItem(rowWithText(lines(w), "REFRIGERATOR"));
    rowWithText(lines(w), "REFRIGERATOR")->setSelected(true);
    addFromResults(w, {"Green Salad"});
    // The side sits right below REFRIGERATOR, with no entree between them.
    EXPECT_EQ(rowTexts(lines(w)).indexOf("   - Green Salad"), rowTexts(lines(w)).indexOf("REFRIGERATOR") + 1);
    click(w, "cmdOK");
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_EQ(ui->messages.last().prompt,
              "The Menu contains one or more side dishes that are not under an entree.\r\n\r\n"
              "To correct, move the side dish(es) under an entree or convert to an entree.");
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {m}).toString(), "old note");
    EXPECT_EQ(storedLines(m), QStringList{"3/1/100001/4/1/10"});
    EXPECT_TRUE(w->bChanged);
}

// Recipes whose titles begin like a storage header must still be placed, saved and read back as
// recipes. The header rows must also stay headers.
TEST_F(PlannerTest, RecipesTitledLikeAStorageHeaderStayRecipes)
{
    addRecipe({100005, "FREEZER Fudge", 1, 3, 6, 6});   // an entree served fresh
    addRecipe({100006, "Pot Pie", 1, 2, 8, 4});         // an entree kept in the refrigerator
    frmMenu* w = newMenu();
    addFromResults(w, {"FREEZER Fudge"});
    clickLine(w, "FREEZER Fudge");
    addFromResults(w, {"Glazed Carrots"});
    addFromResults(w, {"Roast Chicken"});
    addFromResults(w, {"Pot Pie"});
    EXPECT_EQ(rowTexts(lines(w)), (QStringList{"FRESH SERVE", "FREEZER Fudge", "   - Glazed Carrots", "Roast Chicken",
                                               "REFRIGERATOR", "Pot Pie", "FREEZER"}));
    click(w, "cmdOK");
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
    // Four lines are stored, with the side saved as part of FREEZER Fudge's group.
    EXPECT_EQ(storedLines(w->plEditID), (QStringList{"3/1/100005/6/1/6", "3/2/100002/4/1/3", "3/1/100001/4/1/10",
                                                     "2/1/100006/4/1/8"}));
    // Read back, the title still names a recipe.
    const qint64 id = w->plEditID;
    w->close();
    frmMenu* again = openMenu(id);
    EXPECT_EQ(rowTexts(lines(again)), (QStringList{"FRESH SERVE", "FREEZER Fudge", "   - Glazed Carrots",
                                                   "Roast Chicken", "REFRIGERATOR", "Pot Pie", "FREEZER"}));
    // Row 6 is the real FREEZER header, while row 1, whose text also starts with FREEZER, is a
    // recipe.
    EXPECT_TRUE(isHeaderRow(lines(again)->topLevelItem(6)));
    EXPECT_FALSE(isHeaderRow(lines(again)->topLevelItem(1)));
}

// A failing insert into the lines table must leave the menu row, its billing and its lines exactly
// as they were. The window must keep every unsaved edit.
TEST_F(PlannerTest, AFailedSaveIsReportedAndKeepsTheData)
{
    const qint64 m = addMenu(ann, QDate::currentDate(), "old note");
    addMenuLine(m, 100001, 3);
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Service', 100)", {m});
    // This trigger makes every insert into RecipesToMenus abort, so the save fails partway
    // through.
    exec("CREATE TRIGGER noLines BEFORE INSERT ON RecipesToMenus BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    frmMenu* w = openMenu(m);
    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("new note");
    addFromResults(w, {"Beef Stew"});
    click(w, "cmdOK");
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->messages.last().prompt.startsWith("The menu could not be saved.\r"));
    EXPECT_TRUE(w->bChanged);
    EXPECT_TRUE(child<QWidget>(w, "cmdOK")->isEnabled());
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtNotes")->toPlainText(), "new note");
    EXPECT_TRUE(rowWithText(lines(w), "Beef Stew"));
    // Nothing of the menu changed: not the row, the billing nor the lines.
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {m}).toString(), "old note");
    EXPECT_EQ(count("MenuBilling", m), 1);
    EXPECT_EQ(storedLines(m), QStringList{"3/1/100001/4/1/10"});

    // Closing asks; Yes with a failing save keeps the window open.
    ui->msgAnswers = {vbYes};
    EXPECT_FALSE(w->close());
    exec("DROP TRIGGER noLines");
    ui->msgAnswers = {vbYes};
    EXPECT_TRUE(w->close());
    // With the trigger gone the same Yes saves, appending Beef Stew's line after the existing one.
    EXPECT_EQ(storedLines(m), (QStringList{"3/1/100001/4/1/10", "1/1/100003/6/1/20"}));
}

TEST_F(PlannerTest, NavigationWrapsAndAsksAboutUnsavedChanges)
{
    const QDate today = QDate::currentDate();
    const qint64 first = addMenu(ann, today.addDays(1), "first");
    const qint64 second = addMenu(ann, today.addDays(2), "second");
    const qint64 third = addMenu(ann, today.addDays(3), "third");
    // Navigation runs over all menus in date order, wrapping at both ends.
    frmMenu* w = openMenu(second);   // no navigation set: all menus by date
    click(w, "cmdNext");
    EXPECT_EQ(w->plEditID, third);
    click(w, "cmdNext");
    // From the last menu, Next wraps to the first, and Prev from the first wraps back to the last.
    EXPECT_EQ(w->plEditID, first);
    click(w, "cmdPrev");
    EXPECT_EQ(w->plEditID, third);
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtNotes")->toPlainText(), "third");

    child<QPlainTextEdit>(w, "txtNotes")->setPlainText("edited");
    // Cancel at the save prompt keeps the window on the current menu.
    ui->msgAnswers = {vbCancel};
    click(w, "cmdFirst");
    EXPECT_EQ(w->plEditID, third);
    EXPECT_EQ(ui->messages.last().prompt, "Save changes first?");
    EXPECT_EQ(ui->messages.last().title, "Menu");
    // No discards the edit, leaving the stored note unchanged, and moves on with the changed flag
    // cleared.
    ui->msgAnswers = {vbNo};
    click(w, "cmdFirst");
    EXPECT_EQ(w->plEditID, first);
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {third}).toString(), "third");
    EXPECT_FALSE(w->bChanged);
}

// Going to another menu must clear the current-item panel, so no values of the old menu's selected
// line are left showing or can be edited.
TEST_F(PlannerTest, AnotherMenuShowsNoLineOfTheLastOneInTheCurrentItemPanel)
{
    const QDate today = QDate::currentDate();
    const qint64 first = addMenu(ann, today.addDays(1), "first");
    addMenuLine(first, 100001, 3);
    addMenuLine(first, 100002, 3, 2, 6);
    addMenu(ann, today.addDays(2), "second");
    frmMenu* w = openMenu(first);
    // The planning tab is selected so the line panel is the one in use.
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
    clickLine(w, "   - Glazed Carrots");
    ASSERT_EQ(child<QLineEdit>(w, "txtServings")->text(), "6");
    ASSERT_TRUE(child<QAbstractButton>(w, "opSide")->isChecked());
    for (const char* nav : {"cmdNext", "cmdPrev"}) {
        SCOPED_TRACE(nav);
        click(w, nav);
        EXPECT_FALSE(child<QWidget>(w, "FrameCurrent")->isEnabled());
        EXPECT_EQ(child<QLineEdit>(w, "txtServings")->text(), "");
        EXPECT_EQ(child<QLineEdit>(w, "txtlabels")->text(), "");
        EXPECT_FALSE(child<QAbstractButton>(w, "opEntree")->isChecked());
        EXPECT_FALSE(child<QAbstractButton>(w, "opSide")->isChecked());
        EXPECT_FALSE(w->bChanged);
    }
    // A line chosen again shows its own values, and its option stays exclusive.
    clickLine(w, "   - Glazed Carrots");
    EXPECT_EQ(child<QLineEdit>(w, "txtServings")->text(), "6");
    click(w, "opEntree");
    EXPECT_FALSE(child<QAbstractButton>(w, "opSide")->isChecked());
}

// Editing from the menu list hides the list, and closing the planner shows it again. The list is
// then reloaded from the database, with the planner's menu selected.
TEST_F(PlannerTest, ClosingRefreshesTheListAndSelectsTheMenu)
{
    const qint64 m = addMenu(ann, QDate::currentDate().addDays(1));
    auto* list = new frmMenuList;
    list->show();
    windowDirectory().fMenuList = list;
    auto* rows = list->findChild<QTreeView*>("lvResults");
    // The list shows menu IDs padded to four digits in column 2, e.g. 7 becomes "0007".
    selectRow(rows, QStringLiteral("%1").arg(m, 4, 10, QLatin1Char('0')), 2);
    click(list, "cmdEdit");
    frmMenu* w = windowOf<frmMenu>(windowDirectory().fMenu);
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(w->plEditID, m);
    // All menus are deleted and a new one is pointed at, so the selected row can only come from a
    // reload done at close.
    exec("DELETE FROM Menus");   // the list shows what the file holds when the planner closes
    const qint64 again = addMenu(ann, QDate::currentDate().addDays(2));
    w->plEditID = static_cast<qint32>(again);
    w->close();
    EXPECT_EQ(windowOf<frmMenu>(windowDirectory().fMenu), nullptr);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(selectedListRows(rows).size(), 1);
    EXPECT_EQ(selectedTexts(rows, 2).first().toInt(), again);
    windowDirectory().fMenuList = nullptr;
}

TEST_F(PlannerTest, ALongCustomerNameIsShownFromItsStart)
{
    // Both names are too long for the header box, so its text must be scrolled to show the start.
    const qint64 max = addCustomer("Maximilian-Alexander Friedrich", "von Hohenzollern-Sigmaringen-Wittelsbach");
    const qint64 bart = addCustomer("Bartholomew Jebediah", "Featherstonehaugh-Cholmondeley");
    frmMenu* w = openMenu(addMenu(max, QDate::currentDate()));
    auto* header = child<QLineEdit>(w, "TxtCustomerFirstnLast");
    auto* combo = child<QComboBox>(w, "dcCustomer");
    // This guards the test: if the text fit, a cursor at 0 would prove nothing.
    ASSERT_GT(header->fontMetrics().horizontalAdvance(header->text()), header->width());
    EXPECT_EQ(header->text(), "von Hohenzollern-Sigmaringen-Wittelsbach, Maximilian-Alexander Friedrich");
    EXPECT_EQ(header->cursorPosition(), 0);
    EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);

    // Another customer confirmed, and one refused, show from the start too.
    for (const int answer : {vbYes, vbNo}) {
        combo->setEditText(answer == vbYes ? "Featherstonehaugh-Cholmondeley, Bartholomew Jebediah" : "Smith, Ann");
        ui->msgAnswers = {answer};
        w->setChanged(true);
        click(w, "cmdOK");
        EXPECT_EQ(header->text(), "Featherstonehaugh-Cholmondeley, Bartholomew Jebediah");
        EXPECT_EQ(header->cursorPosition(), 0);
        EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);
    }
    EXPECT_EQ(scalar("SELECT CustomerID FROM Menus").toLongLong(), bart);
}

// Alt and a letter reach one control: on every tab and page of the planner no
// two captions shown, nor a caption and a menu title, share their letter.
TEST_F(PlannerTest, AccessKeysDoNotClashOnAnyTab)
{
    frmMenu* w = openMenu(addMenu(ann, QDate::currentDate()));
    // Takes the letter after the first '&' in lower case, e.g. "&Save" gives 's'. It returns a
    // null QChar when there is none.
    auto letter = [](const QString& caption) {
        const qsizetype at = caption.indexOf(QLatin1Char('&'));
        return at >= 0 && at + 1 < caption.size() ? caption.at(at + 1).toLower() : QChar();
    };
    auto* main = child<QTabWidget>(w, "sstMain");
    auto* planning = child<QTabWidget>(w, "sstPlanning");
    // Each pair is a main tab and a page of the planning tabs; pages other than 0 only matter on
    // main tab 1.
    const std::pair<int, int> views[] = {{0, 0}, {1, 0}, {1, 1}, {1, 2}, {2, 0}, {3, 0}};
    for (const auto& [tab, page] : views) {
        SCOPED_TRACE(std::to_string(tab) + "/" + std::to_string(page));
        main->setCurrentIndex(tab);
        planning->setCurrentIndex(page);
        QApplication::processEvents();
        QStringList captions;
        for (QAction* menu : w->menuBar()->actions())
            captions << menu->text();
        for (QLabel* l : w->findChildren<QLabel*>())
            if (l->buddy() && l->isVisible())
                captions << l->text();
        for (QAbstractButton* b : w->findChildren<QAbstractButton*>())
            if (b->isVisible())
                captions << b->text();
        // Maps each letter to the first caption that used it, so a clash can name both captions.
        QMap<QChar, QString> seen;
        for (const QString& c : captions) {
            const QChar key = letter(c);
            if (key.isNull())
                continue;
            EXPECT_FALSE(seen.contains(key)) << c.toStdString() << " and " << seen.value(key).toStdString();
            seen.insert(key, c);
        }
    }
}

TEST_F(PlannerTest, CustomerAndDateChangesAreConfirmed)
{
    // Bob gets a nutritional limit, so adding food to his menu raises the nutrition warning.
    const qint64 bob = addCustomer("Bob", "Jones");
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?, 1, '>', 100)", {bob});
    const qint64 m = addMenu(ann, QDate::currentDate());
    frmMenu* w = openMenu(m);
    auto* combo = child<QComboBox>(w, "dcCustomer");
    // A name that matches no customer is refused with a message, and the stored customer stays
    // Ann.
    combo->setEditText("Nobody");
    w->setChanged(true);
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.last().prompt, "You must choose a valid customer.");
    EXPECT_EQ(scalar("SELECT CustomerID FROM Menus").toLongLong(), ann);

    combo->setEditText("Jones, Bob");
    // No at the customer warning puts the combo back to the saved customer.
    ui->msgAnswers = {vbNo};
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.last().title, "Warning - Changing Customer");
    EXPECT_EQ(combo->currentText(), "Smith, Ann");

    combo->setEditText("Jones, Bob");
    ui->msgAnswers = {vbYes};
    click(w, "cmdOK");
    EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Jones, Bob");
    EXPECT_EQ(scalar("SELECT CustomerID FROM Menus").toLongLong(), bob);
    // The add checks now test the new customer's limits.
    bool warned = false;
    ui->modalHandlers["frmNutritionWarn"] = [&](QWidget* dlg) {
        warned = true;
        // Choosing not to add means the salad never appears in the lines.
        click(dlg, "cmdDontAdd");
    };
    addFromResults(w, {"Green Salad"});
    EXPECT_TRUE(warned);
    EXPECT_FALSE(rowWithText(lines(w), "   - Green Salad"));

    child<QDateEdit>(w, "txtServiceDate")->setDate(QDate::currentDate().addDays(3));
    w->setChanged(true);
    // No at the date warning restores the stored date, today; Yes saves the date three days ahead.
    ui->msgAnswers = {vbNo};
    click(w, "cmdOK");
    EXPECT_EQ(ui->messages.last().title, "Warning - Updating Service Date");
    EXPECT_EQ(child<QDateEdit>(w, "txtServiceDate")->date(), QDate::currentDate());
    child<QDateEdit>(w, "txtServiceDate")->setDate(QDate::currentDate().addDays(3));
    ui->msgAnswers = {vbYes};
    click(w, "cmdOK");
    EXPECT_EQ(scalar("SELECT \"Date\" FROM Menus").toString().left(10),
              QDate::currentDate().addDays(3).toString("yyyy-MM-dd"));
}

} // namespace

// The focus is checked only after the window is activated and its events are processed.
TEST_F(PlannerTest, OpensWithTheFocusWhereTypingGoes)
{
    // A new menu opens on the finder: typing goes into its Text box.
    frmMenu* w = newMenu();
    w->activateWindow();
    QApplication::processEvents();
    QWidget* f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->objectName(), "txtTitle");
    w->close();
}
