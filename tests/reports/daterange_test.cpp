// The date-range dialog shows the user's date and hands the two dates on
// apart; the history reports print them as their rows print dates.

#include "reportfixture.h"

#include "reports/frmChooseDateRange.h"
#include "reports/reportdispatcher.h"
#include "reports/reportformat.h"
#include "reports/reportregistry.h"

#include <QDateEdit>
#include <QFontMetrics>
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

// The C locale's short form holds blanks ("1 Jan 2024"): the dates still
// reach the history command whole, and the caption prints them in the form
// of the rows beneath it.
TEST_F(DateRangeTest, HistoryCaptionPrintsTheRangeAsTheRowsPrintDates)
{
    const struct { QLocale locale; const char* shown; const char* caption; const char* row; } cases[] = {
        {QLocale::c(), "1 Jan 2024", "Date Range: 1 Jan 2024 to 31 Dec 2024", "1 Mar 2024"},
        {QLocale(QLocale::English, QLocale::UnitedStates), "1/1/2024", "Date Range: 1/1/2024 to 12/31/2024", "3/1/2024"},
        {QLocale(QLocale::German, QLocale::Germany), "01.01.2024", "Date Range: 01.01.2024 to 31.12.2024", "01.03.2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale.name().toStdString());
        QLocale::setDefault(c.locale);
        QString shown;
        int titleRoom = 0;
        ui->modalHandlers.insert(QStringLiteral("frmChooseDateRange"), [&](QWidget* w) {
            auto* from = ctl<QDateEdit>(w, "txtFromDate");
            from->setDate(QDate(2024, 1, 1));
            shown = from->text();
            ctl<QDateEdit>(w, "txtToDate")->setDate(QDate(2024, 12, 31));
            QFont bold = w->font();
            bold.setBold(true);
            titleRoom = w->width() - QFontMetrics(bold).horizontalAdvance(w->windowTitle());
            ctl<QPushButton>(w, "OKButton")->click();
        });
        for (const int report : {22, 23}) {
            unloadAllReports();
            ReportLayout* layout = generateReport(report, "customerid=1");
            ASSERT_NE(layout, nullptr) << report;
            const QStringList texts = printed(*layout);
            EXPECT_TRUE(texts.contains(c.caption)) << texts.join(" | ").toStdString();
            // Menu 100 of 1 March 2024 lies in the range, menu 102 of 2023 does not.
            EXPECT_TRUE(texts.contains(c.row)) << texts.join(" | ").toStdString();
            EXPECT_FALSE(texts.join(' ').contains("2023")) << texts.join(" | ").toStdString();
        }
        EXPECT_EQ(shown, c.shown);
        // The title bar holds the title beside its icon and buttons.
        EXPECT_GE(titleRoom, 80);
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
    const auto range = chooseDateRange();
    ASSERT_TRUE(range);
    EXPECT_EQ(range->from, QDate(2027, 3, 1));
    EXPECT_EQ(range->to, QDate(2027, 4, 1));
}

} // namespace
