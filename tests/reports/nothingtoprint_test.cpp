// Reports with nothing to put out say why by Preview, Print and Export and
// open nothing: no prompt, no preview, no print or file dialog.

#include "reportfixture.h"

#include "reports/showreports.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>

namespace {

const char* const kButtons[] = {"btnPreview", "cmdPrint", "btnExport"};

class NothingToPrintTest : public ReportTest {
protected:
    // Presses `button` on `report` in a chooser of `section` for `selection`.
    void run(int section, const QString& selection, const QString& report, const char* button)
    {
        auto calls = std::make_shared<int>(0);
        ui->modalHandlers.insert("frmReports", [=](QWidget* w) {
            if ((*calls)++ > 0)
                return;
            auto* list = ctl<QListWidget>(w, "List1");
            const auto found = list->findItems(report, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << report.toStdString();
            list->setCurrentItem(found.first());
            ctl<QPushButton>(w, button)->click();
        });
        showReports(section, nullptr, selection);
    }

    QStringList reportsOf(int section)
    {
        return rows(QStringLiteral("SELECT ReportName FROM Reports WHERE ReportActiveYN <> 0 AND ReportSection = %1 "
                                   "AND ReportNumber NOT IN (1, 5, 11)")
                        .arg(section));
    }

    // Runs `report` by each button and checks that it said `message` alone
    // and opened nothing but what `alsoShown` names.
    void expectNothingOpens(int section, const QString& selection, const QString& report, const QString& message,
                            const QStringList& alsoShown = {})
    {
        for (const char* button : kButtons) {
            SCOPED_TRACE(report.toStdString() + " " + button);
            ui->messages.clear();
            ui->modalsShown.clear();
            ui->fileTitles.clear();
            ui->inputPrompts.clear();
            int printDialogs = 0;
            ui->printHandler = [&](QPrinter&) {
                ++printDialogs;
                return false;
            };
            run(section, selection, report, button);
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, message);
            QStringList shown = ui->modalsShown;
            shown.removeAll(QStringLiteral("frmReports"));
            EXPECT_EQ(shown, alsoShown);
            EXPECT_TRUE(ui->fileTitles.isEmpty());
            EXPECT_TRUE(ui->inputPrompts.isEmpty());
            EXPECT_EQ(printDialogs, 0);
        }
    }
};

TEST_F(NothingToPrintTest, EveryRecipeReportOnARemovedRecipeSaysSo)
{
    // Pot Roast is shown in its list, then another program removes it.
    exec("DELETE FROM Recipes WHERE RecipeID=10");
    const QStringList reports = reportsOf(4);
    ASSERT_EQ(reports.size(), 7);
    for (const QString& report : reports)
        expectNothingOpens(4, "10", report, QStringLiteral("The recipe is no longer in the data file."));
    // One of several gone: said, and nothing printed of the others either.
    expectNothingOpens(4, "10,12", QStringLiteral("Recipe Detail"),
                       QStringLiteral("One of the selected recipes is no longer in the data file."));
}

TEST_F(NothingToPrintTest, EveryMenuReportOnARemovedMenuSaysSo)
{
    exec("DELETE FROM Menus WHERE MenuID=100");
    const QStringList reports = reportsOf(2);
    ASSERT_EQ(reports.size(), 12);
    for (const QString& report : reports)
        expectNothingOpens(2, "100", report, QStringLiteral("The menu is no longer in the data file."));
}

TEST_F(NothingToPrintTest, ARecordOnFilePrintsAsBefore)
{
    int printDialogs = 0;
    ui->printHandler = [&](QPrinter&) {
        ++printDialogs;
        return false;
    };
    run(4, "10,12", QStringLiteral("Recipe Detail"), "cmdPrint");
    run(2, "100", QStringLiteral("Menu Listing"), "cmdPrint");
    EXPECT_EQ(printDialogs, 2);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages.value(0).prompt.toStdString();
}

TEST_F(NothingToPrintTest, LabelsWithNothingToPrintSaySo)
{
    const QString none = QStringLiteral("There is no data available to generate this report.");
    // A menu whose only line has no labels; skipped places alone are no labels.
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(30,102,10,1,1,4,0,10)");
    answerLabels([](QWidget* w) { ctl<QLineEdit>(w, "txtSkipped")->setText("3"); });
    expectNothingOpens(2, "102", QStringLiteral("Menu Labels"), none, {QStringLiteral("frmLabels")});
    // No labels per recipe.
    answerLabels([](QWidget* w) { ctl<QLineEdit>(w, "txtRecipeAmount")->setText("0"); });
    expectNothingOpens(4, "10", QStringLiteral("Recipe Labels"), none, {QStringLiteral("frmLabels")});
}

} // namespace
