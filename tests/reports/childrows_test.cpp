// A report of one recipe, menu or customer reads the rows of that recipe,
// menu or customer alone: others added beside it change neither what it
// reads nor what it prints.

#include "reportfixture.h"

#include "reports/reportdispatcher.h"
#include "reports/reportregistry.h"
#include "rowsread.h"

namespace {

class ChildRowsTest : public ReportTest {
protected:
    struct Run {
        int rows;
        QStringList texts;
        int pages;
    };
    Run prepareAndPrint(int report, const QString& selection)
    {
        RowsRead read;
        ReportLayout* layout = prepareAnswered(report, selection);
        EXPECT_NE(layout, nullptr);
        if (!layout)
            return {};
        Run run{0, printed(*layout), int(layout->layoutPages().size())};
        run.rows = read.total();
        unloadReport(layout->name());
        return run;
    }
    // Forty recipes of ten lines each, twenty customers with favorites and a
    // menu of three lines each, none selected.
    void addOtherRecipesAndMenus()
    {
        for (int c = 0; c < 20; ++c) {
            exec("INSERT INTO Customers (CustomerID, FirstName, LastName, Deleted) VALUES (?, 'Other', ?, 0)",
                 {900 + c, QStringLiteral("Customer %1").arg(c)});
            exec("INSERT INTO FavoriteRecipes (CustomerID, RecipeID) VALUES (?, 10), (?, 13)", {900 + c, 900 + c});
        }
        for (int r = 0; r < 40; ++r) {
            exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) VALUES (?,?,1,1,4,5)",
                 {200000 + r, QStringLiteral("Other %1").arg(r)});
            for (int l = 1; l <= 10; ++l)
                exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
                     "Preparation, OrderID) VALUES (?,1,0,1,'1',1,'diced',?)",
                     {200000 + r, l});
        }
        for (int m = 0; m < 20; ++m) {
            exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) VALUES (?,?,'2024-06-01 00:00:00',9,0,9)",
                 {5000 + m, 900 + m});
            for (int l = 1; l <= 3; ++l)
                exec("INSERT INTO RecipesToMenus (MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
                     "VALUES (?,?,?,1,4,1,3)",
                     {5000 + m, 200000 + m, l == 1 ? 1 : 2});
            exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?, 'Meals', 9)", {5000 + m});
        }
    }
};

TEST_F(ChildRowsTest, OneRecipeOrMenuReadsAndPrintsTheSameBesideOtherRecipesAndMenus)
{
    const struct {
        int report;
        const char* selection;
    } cases[] = {
        {6, "10"},    // Recipe Detail
        {15, "10"},   // Recipe Export sheet
        {28, "10"},   // Recipe Brief
        {2, "100"},   // Menu Listing
        {17, "100"},  // Menu Cost
        {4, "100"},   // Menu Nutrition
        {20, "100"},  // Billing
        {10, "100"},  // Production
        {19, "customerid=1"},                    // Customer Detail
        {8, "customerid=1 or customerid=2"},     // Customer List
        {22, "customerid=1"},                    // Menu History
        {23, "customerid=2"},                    // Recipe History
    };
    // A first run reads what every later one finds ready (preferences, layouts).
    for (const auto& c : cases)
        prepareAndPrint(c.report, c.selection);
    std::vector<Run> before;
    for (const auto& c : cases)
        before.push_back(prepareAndPrint(c.report, c.selection));
    addOtherRecipesAndMenus();
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].report);
        const Run after = prepareAndPrint(cases[i].report, cases[i].selection);
        EXPECT_EQ(after.texts, before[i].texts);
        EXPECT_EQ(after.pages, before[i].pages);
        EXPECT_EQ(after.rows, before[i].rows);
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
