// The recipe list's Cost column and the planner finder's Cost/Serv sort by
// the value they show, both ways; a cost that cannot be read sorts apart
// from the figures, never as 0.

#include "recipefixture.h"

#include "data/recordset.h"
#include "recipes/recipelistmodel.h"

#include <QHeaderView>
#include <QTreeView>

namespace {

class CostSortTest : public RecipeTest {
protected:
    void SetUp() override
    {
        RecipeTest::SetUp();
        // As the list showed them by text: $0.00, $1,006.00, $1,250.46, $18.00, $2.25;
        // a text the cost cannot be read from; no servings: no cost per serving.
        const std::pair<const char*, double> costs[] = {
            {"Zero", 0}, {"Thousand", 1006}, {"Dear", 1250.46}, {"Eighteen", 18}, {"Cheap", 2.25}};
        qint64 id = 100001;
        for (const auto& [title, cost] : costs)
            addRecipe({id++, title, 1, 2, cost, {}, {}, 2});
        addRecipe({id++, "Worded", 1, 2, 0, {}, {}, 2});
        exec("UPDATE Recipes SET Cost='abc' WHERE Title='Worded'");
        addRecipe({id++, "No Servings", 1, 2, 5, {}, {}, 0});
    }
    // The titles in the order the model lists them after `clicks` on the cost heading.
    QStringList sortedTitles(RecipeListModel::Kind kind, int clicks)
    {
        QTreeView view;
        auto* model = new RecipeListModel(&view, kind);
        RecordSet rows(&VederID().deVidur());
        model->search(QStringLiteral("Recipes "), QStringLiteral(" "), rows);
        for (int i = 0; i < clicks; ++i)
            view.header()->sectionClicked(RecipeListModel::CostColumn);
        costsShown = rowTexts(&view, RecipeListModel::CostColumn);
        return rowTexts(&view);
    }
    QStringList costsShown;
};

} // namespace

TEST_F(CostSortTest, CostsSortByTheirValueBothWaysAndUnreadOnesApart)
{
    struct Case {
        const char* what;
        RecipeListModel::Kind kind;
        int clicks;
        QStringList titles;
        QStringList costs;
    } const cases[] = {
        {"list, by title (as it opens)", RecipeListModel::Kind::List, 0,
         {"Cheap", "Dear", "Eighteen", "No Servings", "Thousand", "Worded", "Zero"},
         {"$2.25", "$1,250.46", "$18.00", "$5.00", "$1,006.00", "", "$0.00"}},
        // The cost that cannot be read stays after the figures, either way.
        {"list, cost ascending", RecipeListModel::Kind::List, 1,
         {"Zero", "Cheap", "No Servings", "Eighteen", "Thousand", "Dear", "Worded"},
         {"$0.00", "$2.25", "$5.00", "$18.00", "$1,006.00", "$1,250.46", ""}},
        {"list, cost descending", RecipeListModel::Kind::List, 2,
         {"Dear", "Thousand", "Eighteen", "No Servings", "Cheap", "Zero", "Worded"},
         {"$1,250.46", "$1,006.00", "$18.00", "$5.00", "$2.25", "$0.00", ""}},
        // Per serving (2 each); no servings gives no figure, sorted apart too,
        // ties keeping their places.
        {"finder, cost ascending", RecipeListModel::Kind::Finder, 1,
         {"Zero", "Cheap", "Eighteen", "Thousand", "Dear", "No Servings", "Worded"},
         {"$0.00", "$1.12", "$9.00", "$503.00", "$625.23", "", ""}},
        {"finder, cost descending", RecipeListModel::Kind::Finder, 2,
         {"Dear", "Thousand", "Eighteen", "Cheap", "Zero", "No Servings", "Worded"},
         {"$625.23", "$503.00", "$9.00", "$1.12", "$0.00", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(sortedTitles(c.kind, c.clicks), c.titles);
        EXPECT_EQ(costsShown, c.costs);
    }
}
