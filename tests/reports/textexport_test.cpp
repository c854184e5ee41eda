// A report exported as text keeps each field in its column, so a value
// stands under its heading whether or not the fields before it are empty;
// a preview is titled with the report it shows.

#include "reportfixture.h"

#include "reports/reportdispatcher.h"
#include "reports/showreports.h"

#include <QListWidget>
#include <QPushButton>

namespace {

class TextExportTest : public ReportTest {};

struct ColumnCase {
    const char* name;
    int report;
    const char* selection;
    QStringList headings;   // left to right, as the heading line prints them
    const char* row;        // the line whose first field this is
    QList<QPair<const char*, const char*>> under;   // a value of the row, and its heading
};

const ColumnCase kColumns[] = {
    // Every field filled, as before.
    {"WorksheetLineFilled", 27, "10", {"Item", "Prep", "Amt", "Unit", "Cost"}, "Onion",
     {{"sliced", "Prep"}, {"3/4", "Amt"}, {"cup(s)", "Unit"}}},
    // No preparation: the amount and unit stay in their columns.
    {"WorksheetLineWithoutPreparation", 27, "10", {"Item", "Prep", "Amt", "Unit", "Cost"}, "Gravy",
     {{"1", "Amt"}, {"RECIPE", "Unit"}}},
    {"MenuCost", 17, "100", {"Recipe", "Servings", "Cost"}, "Pot Roast", {{"8", "Servings"}, {"$20.00", "Cost"}}},
    // No other phone: the e-mail stays under its heading.
    {"CustomerListWithoutOtherPhone", 8, "", {"Home Phone", "Work Phone", "Other Phone", "Email"}, "Lee, Ann Q",
     {{"555-0100", "Home Phone"}, {"555-0101", "Work Phone"}, {"ann@example.com", "Email"}}},
    {"RecipeHistory", 23, "customerid=2", {"Recipe Name", "Times Served", "Last Served"}, "Apple Pie",
     {{"1", "Times Served"}}},
};

class TextColumns : public TextExportTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TextColumns, EachValueStandsUnderItsHeading)
{
    const ColumnCase& c = GetParam();
    ReportLayout* layout = prepareAnswered(c.report, c.selection);
    ASSERT_NE(layout, nullptr);
    const QStringList lines = layout->exportText().split(QStringLiteral("\r\n"));
    const QString all = lines.join(QLatin1Char('\n'));
    qsizetype heading = -1;
    for (qsizetype i = 0; i < lines.size() && heading < 0; ++i)
        if (std::all_of(c.headings.begin(), c.headings.end(), [&](const QString& h) { return lines[i].contains(h); }))
            heading = i;
    ASSERT_GE(heading, 0) << all.toStdString();
    qsizetype row = -1;
    for (qsizetype i = heading + 1; i < lines.size() && row < 0; ++i)
        if (lines[i].trimmed().startsWith(QLatin1String(c.row)))
            row = i;
    ASSERT_GE(row, 0) << all.toStdString();
    const QString& head = lines[heading];
    const QString& line = lines[row];
    const qsizetype after = line.indexOf(QLatin1String(c.row)) + qsizetype(strlen(c.row));
    for (const auto& [value, title] : c.under) {
        SCOPED_TRACE(value);
        const qsizetype at = line.indexOf(QLatin1String(value), after);
        ASSERT_GE(at, 0) << line.toStdString();
        // Within its heading's column: after the heading before it, before the next one.
        const qsizetype i = c.headings.indexOf(QLatin1String(title));
        const qsizetype from = i > 0 ? head.indexOf(c.headings[i - 1]) + c.headings[i - 1].size() : 0;
        const qsizetype to = i + 1 < c.headings.size() ? head.indexOf(c.headings[i + 1]) : head.size() + 20;
        EXPECT_TRUE(at >= from && at < to) << head.toStdString() << "\n" << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, TextColumns, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextExportTest, APreviewIsTitledWithTheReportItShows)
{
    const struct {
        int section;
        const char* selection;
        const char* report;   // as the chooser lists it
        const char* layout;
        const char* title;
    } cases[] = {
        {4, "10", "Recipe Detail", "rptRecipeDetail", "Recipe Detail"},
        {4, "10", "Costing Worksheet", "rptRecipeWorksheet", "Costing Worksheet"},
        {5, "customerid=1", "Menu History", "rptCustMenuHistory", "Customer Menu History"},
        {5, "customerid=1", "Recipe History", "rptCustRecipeHistory", "Customer Recipe History"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        QString title;
        ui->modalHandlers.insert(QLatin1String(c.layout), [&](QWidget* w) {
            title = w->windowTitle();
            w->close();
        });
        auto calls = std::make_shared<int>(0);
        ui->modalHandlers.insert("frmReports", [&, calls](QWidget* w) {
            if ((*calls)++ > 0)
                return;
            auto* list = ctl<QListWidget>(w, "List1");
            const auto found = list->findItems(QLatin1String(c.report), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            ctl<QPushButton>(w, "btnPreview")->click();
            ctl<QPushButton>(w, "cmdClose")->click();
        });
        showReports(c.section, nullptr, c.selection);
        EXPECT_EQ(title.toStdString(), c.title);
    }
}

} // namespace
