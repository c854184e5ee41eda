// The planner's bill: the cell editor, totals, tax and what the save stores.

#include "plannerfixture.h"
#include "celltooltip.h"

#include <QClipboard>
#include <QHeaderView>
#include <QPlainTextEdit>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

namespace {

class BillingTest : public PlannerTest {
protected:
    frmMenu* openBilling()
    {
        menu = addMenu(ann, QDate::currentDate());
        frmMenu* w = openMenu(menu);
        child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
        return w;
    }
    static QTableWidget* grid(QWidget* w) { return w->findChild<QTableWidget*>("msfgBilling"); }
    static QLineEdit* editor(QWidget* w) { return w->findChild<QLineEdit*>("txtBilling"); }
    static void edit(QWidget* w, int row, int col)
    {
        grid(w)->setCurrentCell(row, col);
        Q_EMIT grid(w)->cellClicked(row, col);
    }
    static QStringList cells(QWidget* w)
    {
        QStringList out;
        for (int r = 0; r < grid(w)->rowCount(); ++r)
            out << grid(w)->item(r, 0)->text() + "|" + grid(w)->item(r, 1)->text();
        return out;
    }
    qint64 menu = 0;
};

TEST_F(BillingTest, TabCommitsFormatsAndMovesOn)
{
    frmMenu* w = openBilling();
    EXPECT_EQ(cells(w), QStringList{"|$0.00"});
    edit(w, 0, 0);
    ASSERT_TRUE(editor(w)->isVisible());
    editor(w)->setText("Weekly service");
    QTest::keyClick(editor(w), Qt::Key_Tab);   // to the charge of the same row
    EXPECT_EQ(grid(w)->currentColumn(), 1);
    EXPECT_EQ(grid(w)->rowCount(), 1);
    editor(w)->setText("1234.5");
    QTest::keyClick(editor(w), Qt::Key_Tab);   // last row: a new blank row first
    EXPECT_EQ(cells(w), (QStringList{"Weekly service|$1,234.50", "|$0.00"}));
    EXPECT_EQ(grid(w)->currentRow(), 1);
    EXPECT_EQ(grid(w)->currentColumn(), 0);
    EXPECT_EQ(child<QLineEdit>(w, "txtSubTotal")->text(), "$1,234.50");
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$1,234.50");
    EXPECT_TRUE(w->bChanged);

    QTest::keyClick(editor(w), Qt::Key_Backtab);   // row 2 column 0: the charge above
    EXPECT_EQ(grid(w)->currentRow(), 0);
    EXPECT_EQ(grid(w)->currentColumn(), 1);
    // A charge that is no number stays in the editor, which keeps the focus.
    editor(w)->setText("abc");
    QTest::keyClick(editor(w), Qt::Key_Backtab);
    QApplication::processEvents();
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(editor(w)->text(), "abc");
    EXPECT_TRUE(editor(w)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), editor(w));
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "$1,234.50");
    EXPECT_EQ(grid(w)->currentColumn(), 1);
    editor(w)->setText("");   // no charge
    QTest::keyClick(editor(w), Qt::Key_Backtab);
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "$0.00");
    EXPECT_EQ(child<QLineEdit>(w, "txtSubTotal")->text(), "$0.00");
    QTest::keyClick(editor(w), Qt::Key_Backtab);   // row 1 column 0 stays
    EXPECT_EQ(grid(w)->currentRow(), 0);
    EXPECT_EQ(grid(w)->currentColumn(), 0);
}

TEST_F(BillingTest, UnchangedCellsAndPlusLeaveTheMenuUnchanged)
{
    frmMenu* w = openBilling();
    edit(w, 0, 1);
    QTest::keyClick(editor(w), Qt::Key_Return);
    EXPECT_FALSE(w->bChanged);
    click(w, "cmdBillingInsert");
    EXPECT_EQ(grid(w)->rowCount(), 2);
    EXPECT_FALSE(w->bChanged);
    // "-" on the only row leaves one blank row.
    click(w, "cmdBillingDelete");
    click(w, "cmdBillingDelete");
    EXPECT_EQ(cells(w), QStringList{"|$0.00"});
    EXPECT_TRUE(w->bChanged);
}

TEST_F(BillingTest, TaxIsCheckedWhenLeft)
{
    frmMenu* w = openBilling();
    edit(w, 0, 1);
    editor(w)->setText("100");
    QTest::keyClick(editor(w), Qt::Key_Return);
    auto* tax = child<QLineEdit>(w, "txtTax");
    tax->setText("5");
    Q_EMIT tax->editingFinished();
    EXPECT_EQ(tax->text(), "5");
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$105.00");
    // A tax that is no number stays as typed, with a beep, and the save
    // waits; no total shows meanwhile (not the sub-total and the old tax).
    tax->setText("x");
    Q_EMIT tax->editingFinished();
    EXPECT_EQ(tax->text(), "x");
    EXPECT_EQ(ui->beeps, 1);
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "");
    click(w, "cmdOK");   // the save waits for the tax
    EXPECT_TRUE(w->isVisible());
    EXPECT_TRUE(w->bChanged);
    tax->setText("");
    Q_EMIT tax->editingFinished();
    EXPECT_EQ(tax->text(), "$0.00");
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$100.00");
}

TEST_F(BillingTest, SaveStoresChargesTotalsAndTheValueStillInTheEditor)
{
    frmMenu* w = openBilling();
    const QStringList typed[] = {{"Service", "$1,234.50"}, {"", "0"}, {"Free delivery", "0"}, {"", "7.25"}};
    for (int r = 0; r < 4; ++r) {
        edit(w, r, 0);
        editor(w)->setText(typed[r][0]);
        QTest::keyClick(editor(w), Qt::Key_Tab);
        editor(w)->setText(typed[r][1]);
        QTest::keyClick(editor(w), Qt::Key_Tab);
    }
    child<QLineEdit>(w, "txtTax")->setText("$1,000.00");
    child<QPlainTextEdit>(w, "txtBillingNotes")->setPlainText("Pay by Friday");
    edit(w, 3, 1);
    editor(w)->setText("10");   // still in the editor when OK is pressed
    click(w, "cmdOK");
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                              "SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID",
                                              {menu});
    QStringList stored;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        stored << rs.value(0).toString() + "|" + QString::number(rs.value(1).toDouble());
    rs.close();
    EXPECT_EQ(stored, (QStringList{"Service|1234.5", "Free delivery|0", "|10"}));
    EXPECT_DOUBLE_EQ(scalar("SELECT SubTotal FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1244.5);
    EXPECT_DOUBLE_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1000);
    EXPECT_DOUBLE_EQ(scalar("SELECT Total FROM Menus WHERE MenuID=?", {menu}).toDouble(), 2244.5);
    EXPECT_EQ(scalar("SELECT BillingNotes FROM Menus WHERE MenuID=?", {menu}).toString(), "Pay by Friday ");
    // A second save does not keep adding blanks.
    w->setChanged(true);
    click(w, "cmdOK");
    EXPECT_EQ(scalar("SELECT BillingNotes FROM Menus WHERE MenuID=?", {menu}).toString(), "Pay by Friday ");
}

// What is stored is what the boxes show, or what was typed or stored: a
// charge at the cents it shows, a tax untouched as stored.
TEST_F(BillingTest, ChargesAreStoredAsShownAndAStoredTaxSurvivesAnotherChange)
{
    menu = addMenu(ann, QDate::currentDate());
    exec("UPDATE Menus SET SubTotal=0, Tax=1.005, Total=1.005 WHERE MenuID=?", {menu});
    frmMenu* w = openMenu(menu);
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    EXPECT_EQ(child<QLineEdit>(w, "txtTax")->text(), "$1.01");
    child<QPlainTextEdit>(w, "txtBillingNotes")->setPlainText("another change");
    click(w, "cmdOK");
    EXPECT_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1.005);

    edit(w, 0, 1);
    editor(w)->setText("0.125");
    QTest::keyClick(editor(w), Qt::Key_Return);
    EXPECT_EQ(grid(w)->item(0, 1)->text(), "$0.13");
    EXPECT_EQ(child<QLineEdit>(w, "txtTotal")->text(), "$1.14");
    click(w, "cmdOK");
    EXPECT_EQ(scalar("SELECT ItemCharge FROM MenuBilling WHERE MenuID=?", {menu}).toDouble(), 0.13);
    EXPECT_EQ(scalar("SELECT SubTotal FROM Menus WHERE MenuID=?", {menu}).toDouble(), 0.13);
    EXPECT_EQ(scalar("SELECT Tax FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1.005);
    EXPECT_EQ(scalar("SELECT Total FROM Menus WHERE MenuID=?", {menu}).toDouble(), 1.14);
}

} // namespace

namespace {

// The planner's notes take what is pasted as text: line breaks and tabs stay,
// other control characters become one blank; a note stored with them is
// shown and saved as it is until the cook edits it.
TEST_F(BillingTest, NotesPastedWithControlCharactersAreStoredAsText)
{
    frmMenu* w = openBilling();
    exec("UPDATE Menus SET ShoppingNotes = ? WHERE MenuID = ?", {QStringLiteral("stored\abell"), menu});
    w->close();
    w = openMenu(menu);
    EXPECT_EQ(child<QPlainTextEdit>(w, "txtShoppingNotes")->toPlainText(), "stored\abell");

    const struct {
        const char* box;
        const char* clip;
        const char* stored;
    } cases[] = {
        {"txtBillingNotes", "Line one\r\nLine two\abell\x01" "ctl", "Line one\nLine two bell ctl"},
        {"txtNotes", "Weekly\tservice", "Weekly\tservice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        auto* box = child<QPlainTextEdit>(w, c.box);
        box->clear();
        QApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        box->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(box, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box->toPlainText(), QString::fromLatin1(c.stored));
    }
    click(w, "cmdOK");
    // Billing notes are stored with their one trailing blank, as ever.
    EXPECT_EQ(scalar("SELECT BillingNotes FROM Menus WHERE MenuID=?", {menu}).toString(),
              QString::fromLatin1(cases[0].stored) + ' ');
    EXPECT_EQ(scalar("SELECT Note FROM Menus WHERE MenuID=?", {menu}).toString(), QString::fromLatin1(cases[1].stored));
    EXPECT_EQ(scalar("SELECT ShoppingNotes FROM Menus WHERE MenuID=?", {menu}).toString(), "stored\abell");
}

// A bill's cell cut short shows its whole text as its tool tip, as the
// finder's and the shopping list's do, the cell being edited or not; a cell
// shown whole shows none.
TEST_F(BillingTest, ACutCellShowsItsWholeTextAsItsToolTip)
{
    // Words the cell wraps onto more lines than its row holds.
    const QString longText = QStringLiteral("Extra charge for the weekend delivery to the cottage by the lake including "
                                            "parking, tolls, ice packs and the cool boxes, and the ferry both ways");
    menu = addMenu(ann, QDate::currentDate());
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, ?, 12.5), (?, 'Tip', 1)",
         {menu, longText, menu});
    frmMenu* w = openMenu(menu);
    child<QTabWidget>(w, "sstMain")->setCurrentIndex(2);
    QApplication::processEvents();
    QTableWidget* g = grid(w);
    ASSERT_GE(g->rowCount(), 2);
    ASSERT_EQ(g->item(0, 0)->text(), longText);
    for (const bool editing : {false, true}) {
        SCOPED_TRACE(editing ? "the cell being edited" : "not edited");
        if (editing) {
            edit(w, 0, 0);
            ASSERT_TRUE(editor(w)->isVisible());
        }
        if (!editing) {
            EXPECT_EQ(toolTipOf(g, g->model()->index(0, 0)), longText);
            EXPECT_EQ(toolTipOf(g, g->model()->index(1, 0)), QString());
            continue;
        }
        // The pointer rests on the cell editor standing over the cell.
        QToolTip::hideText();
        ASSERT_TRUE(QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 20000));
        const QPoint at = editor(w)->rect().center();
        QHelpEvent help(QEvent::ToolTip, at, editor(w)->mapToGlobal(at));
        QApplication::sendEvent(editor(w), &help);
        EXPECT_EQ(QToolTip::isVisible() ? QToolTip::text() : QString(), longText);
    }
    QToolTip::hideText();
    w->setChanged(false);
}

} // namespace
