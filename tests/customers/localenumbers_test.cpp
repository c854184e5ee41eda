// A customer's nutritional limit is read by the one number rule in the
// user's locale.

#include "custtest.h"

#include "customers/frmNutrParam.h"
#include "numbercases.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// saved holds the default locale at the time the fixture is built; TearDown puts it back so the
// locales set by the test do not leak into later tests.
class LimitNumbersTest : public CustomerWindowTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        CustomerWindowTest::TearDown();
    }
    QLocale saved;
};

TEST_F(LimitNumbersTest, TheLimitFollowsTheRuleInEveryLocale)
{
    // expected gives the value the rule reads from the text in this locale, or nothing when the
    // text is not a number there.
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            const std::optional<double> v = l.expected(t);
            frmNutrParam dlg;
            dlg.psNPCommand = "new";
            dlg.show();
            dlg.findChild<QLineEdit*>("txtAmount")->setText(QString::fromUtf8(t.text));
            // Taking the count just before the click means only this click's beep is counted: an
            // accepted number adds none and a rejected one adds exactly one.
            const int beeps = ui->beeps;
            dlg.findChild<QPushButton*>("cmdOK")->click();
            EXPECT_EQ(dlg.bok, v.has_value());
            EXPECT_EQ(ui->beeps, beeps + (v ? 0 : 1));
            if (v)
                EXPECT_DOUBLE_EQ(dlg.pdNPAmount, *v);
        }
    }
}

} // namespace
