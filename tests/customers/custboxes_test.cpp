// Figures in the customer editor and the parameter dialog show whole at the
// windows' smallest size: the widest text a box takes or shows, in the
// font's widest digit, fits its text area.

#include "custtest.h"
#include "boxfit.h"

#include "customers/frmNutrParam.h"
#include "reports/reportformat.h"
#include "sharedui/figurefit.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>
#include <QTableWidget>

namespace {

class CustBoxesTest : public CustomerWindowTest {
protected:
    static void expectWhole(const QLineEdit* box, const QString& shape)
    {
        const QString widest = boxfit::widestDigits(box->font(), shape);
        EXPECT_TRUE(boxfit::showsWhole(box, widest))
            << widest.toStdString() << " needs " << QFontMetrics(box->font()).horizontalAdvance(widest)
            << " px, has " << boxfit::textWidth(box);
    }
};

} // namespace

TEST_F(CustBoxesTest, HistoryTotalsAndRangesShowWholeAtTheSmallestEditor)
{
    frmCustDetail* d = openDetail("edit", customer("Ann", "Lee"));
    ASSERT_TRUE(d);
    d->resize(0, 0);
    for (int tab : {3, 4}) {
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(tab);
        QApplication::processEvents();
    }
    // A customer's totals over the years, below ten million either way.
    for (const char* name : {"txtMhistCostTotal", "txtMhistChargeTotal"}) {
        SCOPED_TRACE(name);
        expectWhole(child<QLineEdit>(d, name), QStringLiteral("-$9,999,999.99"));
    }
    // The date boxes' own form, a four-digit year.
    const QString date = QDate(2027, 12, 28).toString(shortDateFormat());
    for (const char* name : {"txtMenuHistoryDateFrom", "MenuHistoryDateto", "txtReciHistFromDate", "txtReciHistToDate"}) {
        SCOPED_TRACE(name);
        expectWhole(child<QWidget>(d, name)->findChild<QLineEdit*>(), date);
    }
}

// The amount takes up to 999999, either sign, with decimals: fifteen figures
// are what the list and the dialog show of a stored amount.
TEST_F(CustBoxesTest, TheLimitsAmountShowsWholeAtTheSmallestDialog)
{
    frmNutrParam dlg;
    dlg.show();
    dlg.resize(0, 0);
    QApplication::processEvents();
    expectWhole(child<QLineEdit>(&dlg, "txtAmount"), QStringLiteral("-999,999.999999999"));
}

// Totals and figures past ten million show whole at the smallest editor: the
// boxes and the columns widen; none shows a head of the figure.
TEST_F(CustBoxesTest, HistoryFiguresPastTenMillionShowWholeAtTheSmallestEditor)
{
    const int ann = customer("Ann", "Lee");
    recipe(100001, "Stew");
    const struct {
        double cost, charge;
        const char* costShown;
        const char* chargeShown;
    } cases[] = {
        {25, 100, "$25.00", "$100.00"},
        {12345678901.23, 99999999999.99, "$12,345,678,901.23", "$99,999,999,999.99"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.costShown);
        exec("DELETE FROM RecipesToMenus");
        exec("DELETE FROM Menus");
        exec("INSERT INTO Menus (MenuID, CustomerID, Date, Total) VALUES (1, ?, '2024-01-10 00:00:00', ?)", {ann, c.charge});
        exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Cost) VALUES (1,100001,1,1,1,?)",
             {c.cost});
        frmCustDetail* d = openDetail("edit", ann);
        ASSERT_TRUE(d);
        d->resize(0, 0);
        child<QTabWidget>(d, "SSTab1")->setCurrentIndex(3);
        QApplication::processEvents();
        ASSERT_EQ(d->size(), d->minimumSize());
        const struct {
            const char* box;
            int column;
            const char* shown;
        } figures[] = {{"txtMhistCostTotal", 2, c.costShown}, {"txtMhistChargeTotal", 3, c.chargeShown}};
        auto* grid = child<QTableWidget>(d, "datagridMenuHistory");
        for (const auto& f : figures) {
            SCOPED_TRACE(f.box);
            auto* box = child<QLineEdit>(d, f.box);
            EXPECT_EQ(box->text(), f.shown);
            EXPECT_EQ(figurefit::shownText(box), f.shown);
            EXPECT_TRUE(boxfit::showsWhole(box, boxfit::widestDigits(box->font(), f.shown)));
            ASSERT_EQ(grid->item(0, f.column)->text(), f.shown);
            EXPECT_GE(grid->columnWidth(f.column), figurefit::cellWidth(grid, f.shown));
            EXPECT_LE(grid->geometry().right(), grid->parentWidget()->contentsRect().right());
        }
        d->close();
        QApplication::processEvents();
    }
}
