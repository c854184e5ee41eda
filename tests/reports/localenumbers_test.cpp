// The label options' margins are read by the one number rule in the user's
// locale: a number above 0.75 inch is answered with the margin message, a
// text that is no number with a beep.

#include "reportfixture.h"

#include "numbercases.h"
#include "platform/msgbox.h"
#include "reports/frmLabels.h"
#include "reports/reportdispatcher.h"

#include <QLineEdit>
#include <QLocale>
#include <QApplication>
#include <QKeyEvent>

namespace {

// Typing as the user does: a key press with its text for each character.
void typeKeys(QWidget* w, const QString& text)
{
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, c.toUpper().unicode(), Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    }
}

class MarginNumbersTest : public ReportTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        ReportTest::TearDown();
    }
    QLocale saved;
};

TEST_F(MarginNumbersTest, MarginsFollowTheRuleInEveryLocale)
{
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        frmLabels dlg;
        dlg.show();
        dlg.activateWindow();
        QCoreApplication::processEvents();
        auto* top = ctl<QLineEdit>(&dlg, "txtTopMargin");
        auto* left = ctl<QLineEdit>(&dlg, "txtLeftMargin");
        auto tryText = [&](const QString& text) {
            ui->messages.clear();
            const int beeps = ui->beeps;
            top->setFocus();
            top->selectAll();
            typeKeys(top, text);
            left->setFocus();
            QCoreApplication::processEvents();
            const bool kept = QApplication::focusWidget() == top;
            return std::tuple{ui->beeps - beeps, int(ui->messages.size()), kept};
        };
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            const bool number = l.expected(t).has_value();
            // Every number of the table is above 0.75 inch.
            EXPECT_EQ(tryText(QString::fromUtf8(t.text)), std::tuple(number ? 0 : 1, number ? 1 : 0, true));
        }
        SCOPED_TRACE(l.locale.name().toStdString());
        EXPECT_EQ(tryText(l.german ? "0,5\"" : "0.5\""), std::tuple(0, 0, false));
        EXPECT_EQ(tryText(l.german ? "0.5" : "0,5"), std::tuple(1, 0, true));
        top->setText(l.german ? "0,5" : "0.5");
        dlg.hide();
    }
}

} // namespace

TEST_F(MarginNumbersTest, MarginsShowTheLocalesSignsAtEveryOpening)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    QStringList shown;
    answerLabels([&](QWidget* w) { shown << ctl<QLineEdit>(w, "txtTopMargin")->text(); });
    for (int i = 0; i < 2; ++i)
        ASSERT_NE(generateReport(24, "10"), nullptr);
    EXPECT_EQ(shown, (QStringList{"0,35\"", "0,35\""}));
}
