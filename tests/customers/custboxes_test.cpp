// Figures in the customer editor and the parameter dialog show whole at the
// windows' smallest size: the widest text a box takes or shows, in the
// font's widest digit, fits its text area.

#include "custtest.h"
#include "boxfit.h"

#include "customers/frmNutrParam.h"
#include "reports/reportformat.h"

#include <QDate>
#include <QLineEdit>
#include <QTabWidget>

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
