#pragma once
// A small data file for the reports: customers (one deleted, one without a
// middle initial), recipes with a sub-recipe, two menus with entrees and
// sides, billing rows and shopping items.

#include "data/vederid.h"
#include "reports/reportlayout.h"
#include "testenv.h"

#include <QStringList>
#include <QWidget>
#include <functional>

// The text of a PDF as pdftotext lays it out; pages end with a form feed.
QString pdfText(const QString& pdf);

// A control of a window, found by its name.
template <class T>
T* ctl(QWidget* w, const char* name)
{
    T* c = w->findChild<T*>(QLatin1String(name));
    EXPECT_NE(c, nullptr) << name;
    return c;
}

class ReportTest : public ProgramFolderTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Every row of a query, columns joined by "|", nulls as "<null>".
    QStringList rows(const QString& sql);
    // The texts the layout prints for the data its command holds now.
    static QStringList printed(const ReportLayout& layout);
    // Answers the next date-range dialog with OK on these dates.
    void answerDateRange(const QDate& from, const QDate& to);
    // Answers the next label options with OK after `fill` set the boxes.
    void answerLabels(std::function<void(QWidget*)> fill = {});
    // Runs the dispatcher with every prompt answered: 6 servings, the year 2024
    // as the date range, the label options as they open.
    ReportLayout* prepareAnswered(int report, const QString& selection);
};
