// The date-range dialog shows the user's date, and hands the report a text
// without blanks inside its dates, which the report splits at the first blank.

#include "reportfixture.h"

#include "reports/frmChooseDateRange.h"
#include "reports/reportformat.h"

#include <QDateEdit>
#include <QLocale>
#include <QPushButton>
#include <QTest>

namespace {

class DateRangeTest : public ReportTest {
protected:
    void TearDown() override
    {
        QLocale::setDefault(saved);
        ReportTest::TearDown();
    }
    QLocale saved;
};

TEST_F(DateRangeTest, BoxesShowTheLocalesDateAndTheTextHasOneBlank)
{
    const struct { QLocale locale; const char* shown; const char* handed; } cases[] = {
        {QLocale::c(), "1 Jan 1999", "1999-01-01 2024-12-31"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1/1/1999", "1/1/1999 12/31/2024"},
        {QLocale(QLocale::German, QLocale::Germany), "01.01.1999", "01.01.1999 31.12.2024"},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        QString shown;
        ui->modalHandlers.insert(QStringLiteral("frmChooseDateRange"), [&shown](QWidget* w) {
            shown = ctl<QDateEdit>(w, "txtFromDate")->text();
            ctl<QDateEdit>(w, "txtToDate")->setDate(QDate(2024, 12, 31));
            ctl<QPushButton>(w, "OKButton")->click();
        });
        const QString handed = chooseDateRange();
        EXPECT_EQ(shown, QLatin1String(c.shown)) << c.locale.name().toStdString();
        EXPECT_EQ(handed, QLatin1String(c.handed)) << c.locale.name().toStdString();
        const qsizetype blank = handed.indexOf(u' ');
        EXPECT_EQ(dateFromRangeText(handed.left(blank)), QDate(1999, 1, 1));
        EXPECT_EQ(dateFromRangeText(handed.mid(blank + 1)), QDate(2024, 12, 31));
    }
}

// A whole date typed with its separators is read as typed, not moved past a
// part the box completed by itself.
TEST_F(DateRangeTest, ADateTypedWithItsSeparatorsIsReadAsTyped)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    ui->modalHandlers.insert(QStringLiteral("frmChooseDateRange"), [](QWidget* w) {
        for (const char* name : {"txtFromDate", "txtToDate"}) {
            auto* box = ctl<QDateEdit>(w, name);
            box->setFocus(Qt::TabFocusReason);
            box->setCurrentSectionIndex(0);
            box->setSelectedSection(box->sectionAt(0));
            QTest::keyClicks(box, name == std::string("txtFromDate") ? "01.03.2027" : "1.4.2027");
        }
        ctl<QPushButton>(w, "OKButton")->click();
    });
    EXPECT_EQ(chooseDateRange(), "01.03.2027 01.04.2027");
}

} // namespace
