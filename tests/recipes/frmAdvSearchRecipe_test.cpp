// The advanced recipe search: the WHERE and FROM texts it builds, and the
// boxes it refuses.

#include "recipefixture.h"
#include "recipes/frmAdvSearchRecipe.h"

#include <QApplication>
#include <QTest>

namespace {

// Drives the advanced recipe search dialog through its boxes and checks the WHERE and FROM texts
// it leaves in sWhereClause and sTableClause after OK. Each BuildCase lists the boxes to fill,
// which fillIn applies by object name, and gives the exact texts expected, blanks included. Other
// tests cover boxes the dialog refuses: on a refusal bok stays false and the dialog stays open.
// They also cover the largest values accepted, the currency formatting a cost box gets when it
// loses focus, Cancel, and the lookup from parameter names to columns.
struct Fill {
    const char* widget;
    const char* value;   // text for boxes, item text for lists
};

// One parameterised case. name becomes the test name, fills are applied in order, and where and
// from are compared character for character, so double and trailing blanks count.
struct BuildCase {
    const char* name;
    std::vector<Fill> fills;
    const char* where;
    const char* from;
};

// Looks up each widget under w by object name. A line edit gets the text; a combo gets the index
// of the item with that text, and findText gives -1 when no item matches, which clears the combo.
// Other widget types are left alone.
void fillIn(QWidget* w, const std::vector<Fill>& fills)
{
    for (const Fill& f : fills) {
        QWidget* c = w->findChild<QWidget*>(QLatin1String(f.widget));
        // ASSERT_NE returns only from fillIn, so after a missing widget the caller goes on with
        // the remaining steps.
        ASSERT_NE(c, nullptr) << f.widget;
        if (auto* box = qobject_cast<QLineEdit*>(c))
            box->setText(QString::fromUtf8(f.value));
        else if (auto* combo = qobject_cast<QComboBox*>(c))
            combo->setCurrentIndex(combo->findText(QString::fromUtf8(f.value)));
    }
}

// The FROM text expected whenever an ingredient is searched. Recipes are joined to their lines and
// those lines to ingredients, leaving out lines whose IngredientID is 0. The double blank after
// Recipes and the trailing blank belong to the expected text.
const char* const kJoined = "((Recipes  inner join RecipeIngredients on RecipeIngredients.RecipeID= Recipes.RecipeID) "
                            "INNER JOIN Ingredients on RecipeIngredients.IngredientID=Ingredients.IngredientID AND RecipeIngredients.IngredientID <> 0) ";

// Lets gtest print a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const BuildCase& c, std::ostream* os)
{
    *os << c.name;
}

class AdvSearchBuild : public RecipeTest, public testing::WithParamInterface<BuildCase> {};

TEST_P(AdvSearchBuild, OkBuildsTheTexts)
{
    frmAdvSearchRecipe dlg;
    dlg.show();
    fillIn(&dlg, GetParam().fills);
    // OK has to set bok and hide the dialog before the clause texts are worth comparing.
    click(&dlg, "cmdOK");
    EXPECT_TRUE(dlg.bok);
    EXPECT_FALSE(dlg.isVisible());
    EXPECT_EQ(dlg.sWhereClause.toStdString(), GetParam().where);
    EXPECT_EQ(dlg.sTableClause.toStdString(), GetParam().from);
}

// The lambda turns each case name into the test name suffix, so names must be unique identifiers.
// The cases show the rules. An apostrophe is doubled, so Mom's becomes Mom''s, while a double
// quote passes unchanged. Keywords are split on commas, each is wrapped in semicolons, and empty
// ones are dropped. A cost of 12.5 becomes 12.50 plus a second condition that the cost is above
// zero. A comparison with no nutrient chosen adds nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, AdvSearchBuild,
    testing::Values(
        BuildCase{"Nothing", {}, "", "Recipes "},
        BuildCase{"StandardScope", {{"comboSearchWhat", "Standard Recipes"}}, "WHERE Recipes.RecipeID < 100000 ", "Recipes "},
        BuildCase{"TextsJoinedByAnd", {{"txtTitle", "soup"}, {"txtSource", "Mom's"}},
                  "WHERE Recipes.Title like '%soup%' AND Recipes.Source like '%Mom''s%' ", "Recipes "},
        BuildCase{"ServingSuggestionsIsPackage", {{"txtServingSuggestions", "x\"y"}},
                  "WHERE Recipes.Package like '%x\"y%' ", "Recipes "},
        BuildCase{"StorageTypeKeywords",
                  {{"comboStorage", "Freezer + Fresh Serve"}, {"comboType", "Soup"}, {"txtCategories", "Low Fat, Holiday"}},
                  "WHERE (Recipes.StorageID=1 or Recipes.StorageID=3) And Recipes.CategoryID=3  And "
                  "Recipes.keywords like '%;Low Fat;%'  And Recipes.keywords like '%;Holiday;%'  ",
                  "Recipes "},
        BuildCase{"EmptyKeywordsDropped", {{"txtCategories", "Low Fat, , Holiday, "}},
                  "WHERE Recipes.keywords like '%;Low Fat;%'  And Recipes.keywords like '%;Holiday;%'  ",
                  "Recipes "},
        BuildCase{"CostEndsWithTwoBlanks", {{"txtCost", "12.5"}},
                  "WHERE numonly(Recipes.Cost) <= 12.50 AND numonly(Recipes.Cost)>0  ", "Recipes "},
        BuildCase{"CostPerServing", {{"txtCostServing", "$15"}},
                  "WHERE numonly(numratio(Recipes.Cost, Recipes.Servings)) <= 15.00 AND numonly(Recipes.Cost)>0  ", "Recipes "},
        BuildCase{"Ingredient", {{"txtIngredient", "carrot"}}, "WHERE Ingredients.Name like '%carrot%' ", kJoined},
        BuildCase{"Nutrient", {{"DataComboParameter", "Calories"}, {"ComboComparison", "Less than"}, {"txtAmount", "500"}},
                  "WHERE numonly(Recipes.Calories)  <  500 ", "Recipes "},
        BuildCase{"ProteinEmptyAmountIsZero", {{"DataComboParameter", "grams(s) of Protein"}, {"ComboComparison", "Greater than"}},
                  "WHERE numonly(Recipes.Protein)  >  0 ", "Recipes "},
        BuildCase{"ComparisonWithoutParameter", {{"ComboComparison", "Less than"}, {"txtAmount", "5"}}, "", "Recipes "}),
    [](const testing::TestParamInfo<BuildCase>& i) { return std::string(i.param.name); });

class AdvSearchTest : public RecipeTest {};

// A box text OK must refuse. shownAfter is what the box holds afterwards, and beeps says whether
// the refusal sounds a beep.
struct RefuseCase {
    const char* box;
    const char* text;
    const char* shownAfter;
    bool beeps;
};

TEST_F(AdvSearchTest, OkRefusesBoxesOutOfRangeAndKeepsTheDialogOpen)
{
    // The cost boxes reset to $0.00 without a beep for 100000, 99999.995, negatives and
    // non-numbers. The amount box keeps its text and beeps instead. 99999.99 passes in
    // LimitsAreAccepted.
    const RefuseCase cases[] = {
        {"txtCost", "100000", "$0.00", false},
        {"txtCostServing", "99999.995", "$0.00", false},
        {"txtCost", "-1", "$0.00", false},
        {"txtCostServing", "1 OR 1=1", "$0.00", false},
        {"txtAmount", "1000000", "1000000", true},
        {"txtAmount", "5 OR 1=1", "5 OR 1=1", true},
    };
    for (const RefuseCase& c : cases) {
        // Each case gets a fresh dialog, so the text a refusal left in one case never reaches the
        // next.
        frmAdvSearchRecipe dlg;
        dlg.show();
        // Calories and Less than are chosen so that the amount box has a parameter to compare
        // against.
        fillIn(&dlg, std::vector<Fill>{{"DataComboParameter", "Calories"}, {"ComboComparison", "Less than"}, {c.box, c.text}});
        // The beep counter on ui keeps growing across cases, so only a rise during this click
        // counts.
        const int beeps = ui->beeps;
        click(&dlg, "cmdOK");
        EXPECT_FALSE(dlg.bok) << c.text;
        EXPECT_TRUE(dlg.isVisible()) << c.text;
        EXPECT_EQ(child<QLineEdit>(&dlg, c.box)->text().toStdString(), c.shownAfter);
        EXPECT_EQ(ui->beeps > beeps, c.beeps) << c.text;
    }
}

TEST_F(AdvSearchTest, LimitsAreAccepted)
{
    frmAdvSearchRecipe dlg;
    dlg.show();
    // 999999 is the largest amount tried and 99999.99 the largest cost. In the built text the cost
    // condition comes first, joined to the nutrient condition by AND.
    fillIn(&dlg, std::vector<Fill>{{"DataComboParameter", "Calories"}, {"ComboComparison", "Greater than"},
                                  {"txtAmount", "999999"}, {"txtCost", "99999.99"}});
    click(&dlg, "cmdOK");
    EXPECT_TRUE(dlg.bok);
    // Any cost the recipe editor stores can be searched for.
    EXPECT_EQ(dlg.sWhereClause,
              QStringLiteral("WHERE numonly(Recipes.Cost) <= 99999.99 AND numonly(Recipes.Cost)>0  AND numonly(Recipes.Calories)  >  999999 "));
    // A fresh dialog shows that 150 per serving is written with two decimals, inside numratio of
    // cost and servings.
    frmAdvSearchRecipe perServing;
    perServing.show();
    fillIn(&perServing, std::vector<Fill>{{"txtCostServing", "150"}});
    click(&perServing, "cmdOK");
    EXPECT_TRUE(perServing.bok);
    EXPECT_EQ(perServing.sWhereClause, QStringLiteral("WHERE numonly(numratio(Recipes.Cost, Recipes.Servings)) <= 150.00 AND numonly(Recipes.Cost)>0  "));
}

TEST_F(AdvSearchTest, LeavingACostBoxFormatsItAndCancelBuildsNothing)
{
    frmAdvSearchRecipe dlg;
    dlg.show();
    // The dialog has to be the active window for the key clicks and the focus checks to behave as
    // they do for a user.
    QApplication::setActiveWindow(&dlg);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
    auto* cost = child<QLineEdit>(&dlg, "txtCost");
    cost->setFocus();
    cost->setText(QStringLiteral("12.5"));
    // Tabbing out formats 12.5 as $12.50 and lets the focus move on.
    QTest::keyClick(cost, Qt::Key_Tab);
    EXPECT_EQ(cost->text(), QStringLiteral("$12.50"));
    EXPECT_FALSE(cost->hasFocus());
    // A refused text shows $0.00 and keeps the focus.
    cost->setFocus();
    cost->setText(QStringLiteral("100000"));
    QTest::keyClick(cost, Qt::Key_Tab);
    // Events are processed before hasFocus is read, so the check sees where the focus finally
    // settles.
    QCoreApplication::processEvents();
    EXPECT_EQ(cost->text(), QStringLiteral("$0.00"));
    EXPECT_TRUE(cost->hasFocus());
    // Cancel leaves bok false and both clause texts empty.
    click(&dlg, "cmdCancel");
    EXPECT_FALSE(dlg.bok);
    EXPECT_TRUE(dlg.sWhereClause.isEmpty());
    EXPECT_TRUE(dlg.sTableClause.isEmpty());
}

// The dialog is never shown; the check only reads the combo's items and calls the static
// parameterColumn. As the Protein check shows, the column comes back with a trailing blank.
TEST_F(AdvSearchTest, EveryParameterNameHasAColumn)
{
    frmAdvSearchRecipe dlg;
    auto* combo = child<QComboBox>(&dlg, "DataComboParameter");
    ASSERT_GT(combo->count(), 0);
    for (int i = 0; i < combo->count(); ++i)
        EXPECT_FALSE(frmAdvSearchRecipe::parameterColumn(combo->itemText(i)).isEmpty()) << combo->itemText(i).toStdString();
    EXPECT_EQ(frmAdvSearchRecipe::parameterColumn(QStringLiteral("grams(s) of Protein")), QStringLiteral("Recipes.Protein "));
}

} // namespace
