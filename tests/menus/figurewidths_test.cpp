// Every figure of the planner shows whole at the window's smallest size: the
// widest text a box takes and the widest figure the planner works out, in
// the font's widest digit; never a head or a tail alone.

#include "boxfit.h"
#include "plannerfixture.h"

#include "data/money.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QTest>

namespace {

class FigureWidthsTest : public PlannerTest {
protected:
    void SetUp() override
    {
        PlannerTest::SetUp();
        addRecipe({100009, QStringLiteral("Banquet"), 1, 3, 99999.99, 1});
        menu = addMenu(ann, QDate::currentDate());
        addMenuLine(menu, 100009, 3, 1, 1, 99999.99);
    }
    frmMenu* open()
    {
        frmMenu* w = openMenu(menu);
        w->activateWindow();
        smallest(w);
        return w;
    }
    // The window at its smallest size, laid out.
    static void smallest(QWidget* w)
    {
        w->resize(1, 1);
        QApplication::processEvents();
    }
    static QTabWidget* tabs(QWidget* w) { return child<QTabWidget>(w, "sstMain"); }
    static QTableWidget* grid(QWidget* w) { return w->findChild<QTableWidget*>("msfgBilling"); }
    static QLineEdit* editor(QWidget* w) { return w->findChild<QLineEdit*>("txtBilling"); }
    static void openCharge(QWidget* w, int row)
    {
        tabs(w)->setCurrentIndex(2);
        grid(w)->setCurrentCell(row, 1);
        Q_EMIT grid(w)->cellClicked(row, 1);
        ASSERT_TRUE(editor(w)->isVisible());
    }
    qint64 menu = 0;
};

// A box shows its text whole in the widest digit.
::testing::AssertionResult boxShowsWhole(const QLineEdit* box)
{
    const QString widest = boxfit::widestDigits(box->font(), box->text());
    if (boxfit::showsWhole(box, widest))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << box->objectName().toStdString() << " is " << boxfit::textWidth(box)
                                         << " px wide for \"" << widest.toStdString() << "\"";
}

// A cell of a column shows a text whole, in the widest digit: the view does
// not cut it short.
::testing::AssertionResult cellShowsWhole(QAbstractItemView* view, QHeaderView* header, int column, const QString& text)
{
    const QString widest = boxfit::widestDigits(view->font(), text);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int gridLine = qobject_cast<QTableView*>(view) ? 1 : 0;
    const int room = header->sectionSize(column) - gridLine - 2 * margin;
    if (QFontMetrics(view->font()).horizontalAdvance(widest) <= room)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "column " << column << " has " << room << " px for \""
                                         << widest.toStdString() << "\"";
}

// What a box takes at most, typed in the widest digit, shows whole; a key
// more is not taken.
TEST_F(FigureWidthsTest, ATypedBoxShowsTheWidestTextItTakes)
{
    frmMenu* w = open();
    tabs(w)->setCurrentIndex(1);
    clickLine(w, "Banquet");
    const struct {
        const char* box;
        int tab;
        int most;   // characters
    } cases[] = {{"txtServings", 1, 3}, {"txtlabels", 1, 3}, {"txtTax", 2, 11}, {"txtBilling", 2, 11}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.box);
        tabs(w)->setCurrentIndex(c.tab);
        if (QString(c.box) == "txtBilling")
            openCharge(w, 0);
        smallest(w);
        auto* box = child<QLineEdit>(w, c.box);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, boxfit::widestDigits(box->font(), QString(c.most + 1, u'9')));
        EXPECT_EQ(box->text().size(), c.most);
        EXPECT_TRUE(boxShowsWhole(box));
        box->selectAll();
        QTest::keyClicks(box, "1");
    }
    w->setChanged(false);
}

// The figures the planner works out (a line's cost, the totals, a charge)
// show whole however wide they grow.
TEST_F(FigureWidthsTest, EveryFigureWorkedOutShowsWhole)
{
    for (int i = 0; i < 9; ++i)
        exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Banquet', 99999.99)", {menu});
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Stored by another program', 123456789.5)",
         {menu});
    frmMenu* w = open();

    // 999 servings of a recipe costing $99,999.99 for one.
    tabs(w)->setCurrentIndex(1);
    clickLine(w, "Banquet");
    auto* servings = child<QLineEdit>(w, "txtServings");
    servings->setFocus();
    servings->selectAll();
    QTest::keyClicks(servings, "999");
    smallest(w);
    QTreeWidgetItem* row = rowWithText(lines(w), "Banquet");
    ASSERT_EQ(row->text(3), formatMoney(99899990.01));
    EXPECT_TRUE(cellShowsWhole(lines(w), lines(w)->header(), 3, row->text(3)));
    EXPECT_TRUE(boxShowsWhole(child<QLineEdit>(w, "txtTotalCost")));

    // A charge typed in the blank row, and a tax: the totals are worked out.
    openCharge(w, 10);
    QTest::keyClicks(editor(w), "99999.99");
    QTest::keyClick(editor(w), Qt::Key_Tab);
    auto* tax = child<QLineEdit>(w, "txtTax");
    tax->setFocus();
    tax->selectAll();
    QTest::keyClicks(tax, "-99999.99");
    QTest::keyClick(tax, Qt::Key_Tab);
    smallest(w);
    EXPECT_GE(child<QLineEdit>(w, "txtSubTotal")->text().size(), 15);   // "$124,456,789.40"
    for (const char* box : {"txtSubTotal", "txtTax", "txtTotal"})
        EXPECT_TRUE(boxShowsWhole(child<QLineEdit>(w, box)));
    for (int r = 0; r < grid(w)->rowCount(); ++r)
        EXPECT_TRUE(cellShowsWhole(grid(w), grid(w)->horizontalHeader(), 1, grid(w)->item(r, 1)->text()));

    // The overview's copy, as shown after the save.
    click(w, "cmdOK");
    tabs(w)->setCurrentIndex(0);
    smallest(w);
    auto* overview = child<QTreeWidget>(w, "lvOverview");
    EXPECT_TRUE(cellShowsWhole(overview, overview->header(), 3, rowWithText(overview, "Banquet")->text(3)));
    EXPECT_TRUE(boxShowsWhole(child<QLineEdit>(w, "txtTotalCostOverview")));
}

} // namespace
