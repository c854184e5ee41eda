// The bill's boxes read typed amounts by the one number rule in the user's
// locale: a charge or tax is read, shown and saved at its typed size, and a
// text that is no number stays in its box with a beep.

#include "plannerfixture.h"

#include "data/money.h"
#include "numbercases.h"

#include <QLocale>
#include <QTableWidget>
#include <QTest>

namespace {

// Fixture for the bill's number tests. `saved` is a default-constructed QLocale, so it copies
// whatever default locale was in force when the fixture was built, and TearDown puts that locale
// back after each test changes it.
class BillNumbersTest : public PlannerTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        PlannerTest::TearDown();
    }
    // Adds a menu dated today for the fixture's customer, opens it and switches to the third tab.
    // The id is kept in `menu` so a test can query that menu's stored rows after saving.
    frmMenu* openBilling()
    {
        menu = addMenu(ann, QDate::currentDate());
        frmMenu* w = openMenu(menu);
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
        return w;
    }
    // Looked up with findChild directly, without the null check that child<> reports.
    static QTableWidget* grid(QWidget* w) { return w->findChild<QTableWidget*>("msfgBilling"); }
    static QLineEdit* editor(QWidget* w) { return w->findChild<QLineEdit*>("txtBilling"); }
    QLocale saved;
    // Stays 0 until openBilling runs.
    qint64 menu = 0;
};

TEST_F(BillNumbersTest, ChargesAndTaxFollowTheRuleInEveryLocale)
{
    // Each locale opens its own window, so every widget is built and read under that default
    // locale.
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        frmMenu* w = openBilling();
        auto* tax = child<QLineEdit>(w, "txtTax");
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            // An empty `v` means this text is no number under this locale's rule, and it picks
            // which branch of checks applies.
            const std::optional<double> v = l.expected(t);
            const QString typed = QString::fromUtf8(t.text);

            // A charge cell, left by Tab.
            grid(w)->setCurrentCell(0, 1);
            // Selecting the cell does not open the editor on its own; emitting cellClicked stands
            // in for the click that makes txtBilling the place to type.
            Q_EMIT grid(w)->cellClicked(0, 1);
            const QString before = grid(w)->item(0, 1)->text();
            editor(w)->setText(typed);
            // Beeps are counted just before the Tab, so any difference belongs to leaving this
            // cell.
            const int beeps = ui->beeps;
            QTest::keyClick(editor(w), Qt::Key_Tab);
            // Lets queued handling of leaving the editor finish before the cell, subtotal and
            // focus are checked.
            QApplication::processEvents();
            if (v) {
                // With only row 0 charged, the subtotal equals the charge. For example, "12.5"
                // under the C locale shows formatMoney(12.5) in both places.
                EXPECT_EQ(grid(w)->item(0, 1)->text(), formatMoney(*v));
                EXPECT_EQ(child<QLineEdit>(w, "txtSubTotal")->text(), formatMoney(*v));
                EXPECT_EQ(ui->beeps, beeps);
            } else {
                // A refused text changes nothing in the cell. The editor keeps the typed text and
                // the focus, and exactly one beep sounds.
                EXPECT_EQ(grid(w)->item(0, 1)->text(), before);
                EXPECT_EQ(editor(w)->text(), typed);
                EXPECT_EQ(QApplication::focusWidget(), editor(w));
                EXPECT_EQ(ui->beeps, beeps + 1);
                // Puts the old amount back and tabs out, so the editor is closed and the next case
                // starts from the same cell text.
                editor(w)->setText(before);
                QTest::keyClick(editor(w), Qt::Key_Tab);
            }

            // The tax box, left as the user leaves it.
            const QString sub = child<QLineEdit>(w, "txtSubTotal")->text();
            tax->setText(typed);
            // Emitting editingFinished stands in for the user leaving the box.
            Q_EMIT tax->editingFinished();
            // The tax box keeps the text as typed, whether it was accepted or not.
            EXPECT_EQ(tax->text(), typed);
            if (v)
                EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), formatMoney(parseMoney(sub) + *v));
            else
                EXPECT_EQ(ui->beeps, beeps + 2);   // the charge's, then the tax's
            QApplication::processEvents();   // a refused tax takes the focus back
            // Resets the tax to a formatted zero, so the next case's total starts from the
            // subtotal alone.
            tax->setText(formatMoney(0));
            Q_EMIT tax->editingFinished();
        }
        w->setChanged(false);
        delete w;
    }
}

// Servings typed in the user's signs are the servings stored, costed and
// shopped for.
TEST_F(BillNumbersTest, ServingsTypedInTheUsersSignsAreStoredAndShoppedFor)
{
    addIngredient(1, "Flour", 8);
    addIngredientLine(100001, 1, 1);   // Roast Chicken: 4 servings, 1 cup of flour
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        // Each locale tries a whole "8" and the same value written with its own decimal sign
        // ("8,0" for German, "8.0" otherwise); both must give the same result.
        for (const char* typed : {"8", l.german ? "8,0" : "8.0"}) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + typed);
            const qint64 m = addMenu(ann, QDate::currentDate());
            addMenuLine(m, 100001, 3);
            frmMenu* w = openMenu(m);
            clickLine(w, "Roast Chicken");
            child<QLineEdit>(w, "txtServings")->setText(QString::fromUtf8(typed));
            child<QLineEdit>(w, "txtlabels")->setText(QString::fromUtf8(typed));
            // Costing scales linearly with servings, so 8 servings cost twice the recipe's cost
            // for its 4 servings, which is 20.
            EXPECT_EQ(lines(w)->topLevelItem(1)->text(3), formatMoney(20));
            click(w, "cmdGenerateShoppingList");
            QTreeWidgetItem* flour = rowWithText(shopping(w), "Flour");
            ASSERT_NE(flour, nullptr);
            // 1 cup of flour per 4 servings, made for 8 servings, needs 2.
            EXPECT_EQ(flour->text(1), "2");
            click(w, "cmdOK");
            // Whichever form was typed, servings and labels are both stored as 8.
            EXPECT_EQ(storedLines(m), QStringList{"3/1/100001/8/8/20"});
            EXPECT_DOUBLE_EQ(scalar("SELECT Amount FROM MenuShoppingItems WHERE MenuID=?", {m}).toDouble(), 2);
            delete w;
        }
    }
}

// Every figure of a new menu, before and after its first line, is in the
// user's locale ("$0,00" in French and Brazilian Portuguese), from the first
// showing of the Planning tab.
TEST_F(BillNumbersTest, ANewMenusFiguresAreInTheUsersLocale)
{
    // Feijoada costs 57.30 for 4 servings. Added at its own servings, the line and the menu total
    // are the full 57.30.
    addRecipe({100005, QStringLiteral("Feijoada"), 1, 3, 57.30, 4});
    // The C locale is tested alongside four named locales.
    const QLocale locales[] = {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::German, QLocale::Germany), QLocale(QLocale::French, QLocale::France),
                               QLocale(QLocale::Portuguese, QLocale::Brazil)};
    for (const QLocale& l : locales) {
        SCOPED_TRACE(l.name().toStdString());
        QLocale::setDefault(l);
        frmMenu* w = newMenu();
        // Stops here if the new-menu dialog was cancelled, since there would be no window to
        // check.
        ASSERT_FALSE(w->cancelled());
        QApplication::processEvents();
        // Built under the current default locale, so each box is compared with that locale's own
        // zero.
        const QString zero = formatMoney(0);
        if (l.language() == QLocale::French || l.language() == QLocale::Portuguese)
            EXPECT_EQ(zero, "$0,00");
        for (const char* box : {"txtTotalCost", "txtTotalCostOverview", "txtSubTotal", "txtTax", "txtTotal"})
            EXPECT_EQ(child<QLineEdit>(w, box)->text(), zero) << box;
        // The bill's first charge cell shows the same zero.
        EXPECT_EQ(grid(w)->item(0, 1)->text(), zero);

        addFromResults(w, {"Feijoada"});
        if (l.language() == QLocale::Portuguese)
            EXPECT_EQ(formatMoney(57.30), "$57,30");
        EXPECT_EQ(child<QLineEdit>(w, "txtTotalCost")->text(), formatMoney(57.30));
        EXPECT_EQ(lines(w)->topLevelItem(1)->text(3), formatMoney(57.30));
        w->setChanged(false);
        delete w;
    }
}

// In German, '.' groups thousands and ',' marks decimals. 1.234,50 plus a tax of 8,40 shows
// $1.242,90 and is stored as the plain numbers 1234.5, 8.4 and 1242.9.
TEST_F(BillNumbersTest, GermanAmountsAreSavedAtTheirTypedSize)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    frmMenu* w = openBilling();
    grid(w)->setCurrentCell(0, 1);
    Q_EMIT grid(w)->cellClicked(0, 1);
    editor(w)->setText("1.234,50");
    QTest::keyClick(editor(w), Qt::Key_Tab);
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "$1.234,50");
    child<QLineEdit>(w, "txtTax")->setText("8,40");
    Q_EMIT child<QLineEdit>(w, "txtTax")->editingFinished();
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$1.242,90");
    click(w, "cmdOK");
    EXPECT_DOUBLE_EQ(scalar("SELECT ItemCharge FROM MenuBilling WHERE MenuID=?", {menu}).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT SubTotal FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1234.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 8.4);
    EXPECT_DOUBLE_EQ(scalar("SELECT Total FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1242.9);
}

} // namespace
