// What changes the planner's menu: a key typed into a charge or the service
// date does at once (Save is offered and stores it by its rule), an add the
// user declines does not.

#include "plannerfixture.h"

#include "data/localenumber.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QLocale>
#include <QTableWidget>
#include <QTest>

#include <functional>

namespace {

class TypedChangesTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        menu = addMenu(ann, QDate::currentDate().addDays(2), "Tuesday");
        addMenuLine(menu, 100001, 3);
    }
    void TearDown() override
    {
        QLocale::setDefault(saved);
        PlannerTest::TearDown();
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
    // A click on a cell of the first billing row, then keys typed over its text.
    static void typeInCell(QWidget* w, int column, const QString& text)
    {
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
        grid(w)->setCurrentCell(0, column);
        Q_EMIT grid(w)->cellClicked(0, column);
        ASSERT_TRUE(editor(w)->isVisible());
        QTest::keyClicks(editor(w), text);
    }
    static void ctrlS(QWidget* w)
    {
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : w, Qt::Key_S, Qt::ControlModifier);
        QApplication::processEvents();
    }
    // Save offered (button and File > Save Record), Print not.
    static bool saveOffered(QWidget* w)
    {
        const bool ok = child<QWidget>(w, "cmdOK")->isEnabled();
        EXPECT_EQ(child<QAction>(w, "mnuSave")->isEnabled(), ok);
        EXPECT_EQ(child<QWidget>(w, "cmdPrint")->isEnabled(), !ok);
        return ok;
    }
    // Closes the window; true when it went without a question.
    bool closesWithoutAsking(frmMenu* w)
    {
        ui->messages.clear();
        QPointer<frmMenu> guard(w);
        w->close();
        QApplication::processEvents();
        return ui->messages.isEmpty() && (!guard || !guard->isVisible());
    }
    QStringList storedCharges()
    {
        return storedRows("SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID", menu, u'|');
    }
    QString storedDate() { return scalar("SELECT \"Date\" FROM Menus WHERE MenuID=?", {menu}).toString().left(10); }

    QLocale saved;
    qint64 menu = 0;
};

const QLocale kLocales[] = {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)};

TEST_F(TypedChangesTest, TheFirstKeyInABillingCellOffersSaveAndCtrlSStoresIt)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        exec("DELETE FROM MenuBilling");
        frmMenu* w = open();
        ASSERT_FALSE(saveOffered(w));
        typeInCell(w, 1, "5");
        EXPECT_TRUE(saveOffered(w));
        QTest::keyClicks(editor(w), "0");
        ui->messages.clear();
        ctrlS(w);
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(storedCharges(), QStringList{"|50"});
        EXPECT_DOUBLE_EQ(scalar("SELECT SubTotal FROM Menus WHERE MenuID=?", {menu}).toDouble(), 50);
        EXPECT_FALSE(saveOffered(w));

        // An explanation too, typed and stored by the menu's Save Record.
        typeInCell(w, 0, "Weekly service");
        EXPECT_TRUE(saveOffered(w));
        trigger(w, "mnuSave");
        EXPECT_EQ(storedCharges(), QStringList{"Weekly service|50"});
        EXPECT_TRUE(closesWithoutAsking(w));
    }
}

TEST_F(TypedChangesTest, AChargeTypedAndGivenUpLeavesTheMenuUnchanged)
{
    frmMenu* w = open();
    typeInCell(w, 1, "7");
    ASSERT_TRUE(saveOffered(w));
    QTest::keyClick(editor(w), Qt::Key_Escape);
    EXPECT_FALSE(saveOffered(w));
    // Typed back to what the cell shows: taken as no change.
    typeInCell(w, 1, "7");
    QTest::keyClick(editor(w), Qt::Key_Backspace);
    QTest::keyClicks(editor(w), formatMoney(0));
    QTest::keyClick(editor(w), Qt::Key_Return);
    EXPECT_FALSE(saveOffered(w));
    EXPECT_TRUE(closesWithoutAsking(w));
    EXPECT_TRUE(storedCharges().isEmpty());
}

// "0,125" in C (and "0.125" in German) is an eighth typed in the other
// locale's signs, not 125: Ctrl+S refuses it in words and stores nothing.
TEST_F(TypedChangesTest, AChargeWithAFirstGroupOfZeroIsRefusedInWords)
{
    const struct {
        QLocale locale;
        const char* typed;
    } cases[] = {
        {QLocale::c(), "0,125"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "0,125"},
        {QLocale(QLocale::German, QLocale::Germany), "0.125"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        frmMenu* w = open();
        typeInCell(w, 1, c.typed);
        ui->messages.clear();
        ctrlS(w);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt,
                  QStringLiteral("The charge \"%1\" is not an amount: correct it or clear it.").arg(c.typed));
        EXPECT_TRUE(storedCharges().isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), editor(w));
        EXPECT_EQ(editor(w)->text(), c.typed);
        EXPECT_TRUE(saveOffered(w));
        w->setChanged(false);
        delete w;
    }
}

TEST_F(TypedChangesTest, AServiceDateChangedByKeysOffersSaveAndCtrlSAsksAndStoresIt)
{
    for (const QLocale& locale : kLocales) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        const QString before = storedDate();
        frmMenu* w = open();
        auto* date = child<QDateEdit>(w, "txtServiceDate");
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(0);
        date->setFocus();
        date->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(date, Qt::Key_Up);
        ASSERT_NE(date->date(), QDate::fromString(before, "yyyy-MM-dd"));
        EXPECT_TRUE(saveOffered(w));
        // Down again: the date shown is the menu's, and nothing changed.
        QTest::keyClick(date, Qt::Key_Down);
        EXPECT_FALSE(saveOffered(w));

        // No to the question keeps the date and the menu unchanged.
        QTest::keyClick(date, Qt::Key_Up);
        ui->messages.clear();
        ui->msgAnswers = {vbNo};
        ctrlS(w);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Warning - Updating Service Date");
        EXPECT_EQ(storedDate(), before);
        EXPECT_EQ(date->date(), QDate::fromString(before, "yyyy-MM-dd"));
        EXPECT_FALSE(saveOffered(w));

        // Yes stores it.
        date->setFocus();
        date->setCurrentSection(QDateTimeEdit::YearSection);
        QTest::keyClick(date, Qt::Key_Up);
        const QDate chosen = date->date();
        ui->messages.clear();
        ui->msgAnswers = {vbYes};
        ctrlS(w);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Warning - Updating Service Date");
        EXPECT_EQ(storedDate(), chosen.toString("yyyy-MM-dd"));
        EXPECT_FALSE(saveOffered(w));
        EXPECT_TRUE(closesWithoutAsking(w));
        exec("UPDATE Menus SET \"Date\"=? WHERE MenuID=?", {before + " 00:00:00", menu});
    }
}

// While Servings or Labels holds a text the line refuses, the line, its cost
// and Total Menu Cost show the line as it was when the focus entered the box,
// never a part of what is being typed; a text the line takes shows at once.
TEST_F(TypedChangesTest, ALineShowsOnlyTheCountsItTakes)
{
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::German, QLocale::Germany)}) {
        SCOPED_TRACE(locale.name().toStdString());
        QLocale::setDefault(locale);
        const QString half = QString(locale.decimalPoint()) + "5";
        frmMenu* w = open();
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
        clickLine(w, "Roast Chicken");   // 4 servings at $10.00, 1 label
        QTreeWidgetItem* row = lines(w)->topLevelItem(1);
        const auto shows = [&](const char* serv, const char* labels, double cost) {
            EXPECT_EQ(row->text(1), serv);
            EXPECT_EQ(row->text(2), labels);
            EXPECT_EQ(row->text(3), formatMoney(cost));
            EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), formatMoney(cost));
        };
        // Each box: a whole number taken, then a decimal refused, then the
        // whole number again; the servings stay as taken when Labels is typed in.
        const struct {
            const char* box;
            const char* typed;
            std::function<void()> taken, refused;
        } boxes[] = {
            {"txtServings", "2", [&] { shows("2", "1", 5); }, [&] { shows("4", "1", 10); }},
            {"txtlabels", "3", [&] { shows("2", "3", 5); }, [&] { shows("2", "1", 5); }},
        };
        for (const auto& b : boxes) {
            SCOPED_TRACE(b.box);
            auto* box = child<QLineEdit>(w, b.box);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, b.typed);
            b.taken();
            QTest::keyClicks(box, half);
            EXPECT_EQ(box->text(), b.typed + half);
            b.refused();
            QTest::keyClick(box, Qt::Key_Backspace);
            QTest::keyClick(box, Qt::Key_Backspace);
            b.taken();
        }
        ctrlS(w);
        EXPECT_EQ(storedLines(menu), QStringList{"3/1/100001/2/3/5"});
        EXPECT_TRUE(closesWithoutAsking(w));
        exec("UPDATE RecipesToMenus SET Servings=4, Labels=1, Cost=10");
    }
}

// A customer typed in another case is the menu's own: the save takes the
// name as stored, and nothing is left unsaved.
TEST_F(TypedChangesTest, TheOwnCustomerTypedInAnotherCaseLeavesNothingUnsaved)
{
    for (const bool save : {true, false}) {
        SCOPED_TRACE(save ? "Ctrl+S" : "the box left");
        frmMenu* w = open();
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(0);
        auto* combo = child<QComboBox>(w, "dcCustomer");
        combo->setFocus();
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), "smith, ann");
        ASSERT_EQ(combo->currentText(), "smith, ann");
        EXPECT_TRUE(saveOffered(w));
        ui->messages.clear();
        if (save)
            ctrlS(w);
        else
            QTest::keyClick(combo->lineEdit(), Qt::Key_Tab);
        EXPECT_TRUE(ui->messages.isEmpty());   // the customer is not changed: no warning
        EXPECT_EQ(combo->currentText(), "Smith, Ann");
        EXPECT_EQ(child<QLineEdit>(w, "TxtCustomerFirstnLast")->text(), "Smith, Ann");
        EXPECT_FALSE(saveOffered(w));
        EXPECT_TRUE(closesWithoutAsking(w));
        EXPECT_EQ(scalar("SELECT CustomerID FROM Menus WHERE MenuID=?", {menu}).toLongLong(), ann);
    }
}

// A recipe that breaks the customer's limits or exclusions and is declined
// leaves the menu as it was: nothing to save, nothing asked on closing.
TEST_F(TypedChangesTest, ADeclinedAddLeavesTheMenuUnchanged)
{
    addIngredient(1, "Peanuts");
    addIngredientLine(100003, 1, 1);   // Beef Stew holds peanuts
    exec("INSERT INTO ExcludeIngredients (CustomerID, IngredientID) VALUES (?, 1)", {ann});
    exec("UPDATE Recipes SET Calories=900 WHERE RecipeID=100003");
    const int calories = scalar("SELECT NutritionalParametersID FROM NutritionalParameters WHERE Name='Calories'").toInt();
    exec("INSERT INTO NutritionalParametersToCustomers (CustomerID, NutritionalParametersID, Comparison, Amount) "
         "VALUES (?,?,'>',500)",
         {ann, calories});
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, Amount, include, StoreSectionID) VALUES (?, 'rice', 1, -1, 2)",
         {menu});
    const struct {
        const char* how;
        bool overrideLimit;   // "Override and Add Recipe", else "Don't Add"
        std::deque<int> answers;
    } declines[] = {
        {"Don't Add", false, {}},
        {"Override then No", true, {vbNo}},
        {"Override then Enter", true, {ScriptedBackend::kEnter}},
    };
    for (const QLocale& locale : kLocales) {
        QLocale::setDefault(locale);
        for (const auto& d : declines) {
            SCOPED_TRACE(locale.name().toStdString() + " " + d.how);
            frmMenu* w = open();
            const QStringList linesBefore = storedLines(menu);
            ui->modalHandlers["frmNutritionWarn"] = [&d](QWidget* dlg) {
                click(dlg, d.overrideLimit ? "cmdAdd" : "cmdDontAdd");
            };
            ui->messages.clear();
            ui->msgAnswers = d.answers;
            child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
            addFromResults(w, {"Beef Stew"});
            EXPECT_EQ(ui->messages.size(), d.answers.size());
            EXPECT_FALSE(rowWithText(lines(w), "Beef Stew"));
            EXPECT_FALSE(w->bChanged);
            EXPECT_FALSE(w->bShoppingListStale);
            EXPECT_FALSE(saveOffered(w));
            EXPECT_TRUE(closesWithoutAsking(w));
            EXPECT_EQ(storedLines(menu), linesBefore);
        }
    }
    // One of two recipes added is an add: the menu is changed.
    frmMenu* w = open();
    ui->modalHandlers["frmNutritionWarn"] = [](QWidget* dlg) { click(dlg, "cmdDontAdd"); };
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(1);
    addFromResults(w, {"Beef Stew", "Green Salad"});
    EXPECT_TRUE(rowWithText(lines(w), "   - Green Salad"));
    EXPECT_TRUE(w->bChanged);
    EXPECT_TRUE(w->bShoppingListStale);
    EXPECT_TRUE(saveOffered(w));
    w->setChanged(false);
}

} // namespace
