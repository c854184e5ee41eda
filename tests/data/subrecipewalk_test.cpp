// The sub-recipe walk: lines in order through sub-recipes, paths, scaling,
// the depth limit and the end of a cycle.

#include "datafolder.h"

#include "data/subrecipewalk.h"

#include <cmath>

namespace {

// One line as the walk met it.
struct Met {
    int depth;
    QString path;      // " > " joined
    int ingredient;    // 0 on a sub-recipe line
    double scaled;     // the line's amount times the batches of its recipe
};
bool operator==(const Met& a, const Met& b)
{
    return a.depth == b.depth && a.path == b.path && a.ingredient == b.ingredient && std::abs(a.scaled - b.scaled) < 1e-9;
}
void PrintTo(const Met& m, std::ostream* os)
{
    *os << m.depth << " '" << m.path.toStdString() << "' " << m.ingredient << " " << m.scaled;
}

class SubRecipeWalkTest : public DataFolderTest {
protected:
    void recipe(int id, const QString& title, QVariant servings)
    {
        exec("INSERT INTO Recipes (RecipeID, Title, Servings, Cost) VALUES (?,?,?,0)", {id, title, servings});
    }
    // An ingredient line (ingredient id as the line's IngredientID) or, with
    // `sub`, a line of `amount` batches of recipe `sub`.
    void line(int recipeId, int order, double amount, int ingredient, int sub = 0)
    {
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, UnitID, OrderID) "
             "VALUES (?,?,?,?,?,?)",
             {recipeId, ingredient, sub, amount, sub ? 57 : 42, order});
    }

    QList<Met> walk(int recipeId, double servings, int maxDepth, QStringList* cycles = nullptr)
    {
        SubRecipeWalk w(VederID().deVidur(),
                        "SELECT IngredientID, IngrRecipeID, Amount FROM RecipeIngredients WHERE RecipeID = ? "
                        "ORDER BY OrderID",
                        maxDepth);
        QList<Met> met;
        w.onLine = [&](const WalkedRecipe& r, const WalkedLine& l) {
            met.append({r.depth, r.path.join(" > "), l.subRecipeId() ? 0 : l.value("ingredientid").toInt(),
                        l.amount() * r.batches()});
        };
        w.walk(recipeId, servings);
        if (cycles)
            *cycles = w.cycles();
        return met;
    }
};

TEST_F(SubRecipeWalkTest, LinesInOrderThroughTwoLevelsScaledAndNamed)
{
    recipe(1, "Chicken", 4);      // wanted for 8: 2 batches
    recipe(2, "Dukkah", 10);
    recipe(3, "Spice Mix", 2);
    line(1, 1, 1, 101);
    line(1, 2, 0.75, 0, 2);       // 3/4 batch of Dukkah
    line(1, 3, 3, 102);
    line(2, 1, 2, 201);
    line(2, 2, 4, 0, 3);          // 4 batches of Spice Mix
    line(3, 1, 0.5, 301);

    const QList<Met> every = walk(1, 8, SubRecipeWalk::kEveryDepth);
    const QList<Met> expected = {
        {0, "", 101, 2},
        {0, "", 0, 1.5},                          // 0.75 x 2 batches of Dukkah
        {1, "Dukkah", 201, 3},                    // 2 x 1.5
        {1, "Dukkah", 0, 6},                      // 4 x 1.5 batches of Spice Mix
        {2, "Dukkah > Spice Mix", 301, 3},        // 0.5 x 6
        {0, "", 102, 6},
    };
    EXPECT_EQ(every, expected);

    // One level: the sub-recipe's own lines, not theirs.
    QList<Met> oneLevel = expected;
    oneLevel.removeAt(4);
    EXPECT_EQ(walk(1, 8, 1), oneLevel);
    EXPECT_EQ(walk(1, 8, 0), (QList<Met>{expected[0], expected[1], expected[5]}));
}

TEST_F(SubRecipeWalkTest, ACycleEndsItsBranchAndIsNamedOnce)
{
    recipe(1, "A", 1);
    recipe(2, "B", 1);
    recipe(3, "C", 1);
    line(1, 1, 1, 0, 2);
    line(2, 1, 1, 0, 3);
    line(3, 1, 1, 0, 1);   // back to A
    line(3, 2, 1, 0, 2);   // back to B
    line(3, 3, 1, 333);
    line(1, 2, 1, 0, 3);   // C again, from A
    QStringList cycles;
    const QList<Met> met = walk(1, 1, SubRecipeWalk::kEveryDepth, &cycles);
    EXPECT_EQ(cycles, (QStringList{"A > B > C > A", "B > C > B", "A > C > A", "C > B > C"}));
    QStringList found;
    for (const Met& m : met)
        if (m.ingredient == 333)
            found << m.path;
    EXPECT_EQ(found, (QStringList{"B > C", "C"}));
}

TEST_F(SubRecipeWalkTest, ARecipeCanBePassedOver)
{
    recipe(1, "Menu Dish", 2);
    recipe(2, "No Servings", 0);
    line(1, 1, 1, 0, 2);
    line(1, 2, 1, 11);
    line(2, 1, 1, 22);
    SubRecipeWalk w(VederID().deVidur(), "SELECT IngredientID, IngrRecipeID, Amount FROM RecipeIngredients "
                                         "WHERE RecipeID = ? ORDER BY OrderID",
                    SubRecipeWalk::kEveryDepth);
    QStringList entered;
    QList<int> lines;
    w.onRecipe = [&](const WalkedRecipe& r) {
        entered << r.title;
        return r.servings > 0;
    };
    w.onLine = [&](const WalkedRecipe&, const WalkedLine& l) { lines << l.value("IngredientID").toInt(); };
    w.walk(1, 2);
    EXPECT_EQ(entered, (QStringList{"Menu Dish", "No Servings"}));
    EXPECT_EQ(lines, (QList<int>{0, 11}));
}

// Text where an id or an amount belongs, or an id that names no row: the
// line is handed on marked, not taken as 0 (an ingredient line) nor
// entered, and named once.
TEST_F(SubRecipeWalkTest, ALineThatCannotBeReadIsNamedAndNotEntered)
{
    recipe(1, "Satay", 4);
    recipe(2, "Peanut Sauce", "four");
    line(1, 1, 1, 0, 2);
    line(1, 2, 1, 0, 2);
    line(1, 3, 1, 11);
    line(2, 1, 1, 22);
    line(1, 4, 1, 99);   // names no ingredient on file
    exec("INSERT INTO Ingredients (IngredientID, Name) VALUES (11, 'Peanuts'), (22, 'Lime')");
    exec("UPDATE RecipeIngredients SET IngrRecipeID='Peanut sauce' WHERE RecipeID=1 AND OrderID=1");
    exec("UPDATE RecipeIngredients SET Amount='2 cups' WHERE RecipeID=1 AND OrderID=3");
    for (const bool amountsCount : {true, false}) {
        SCOPED_TRACE(amountsCount);
        SubRecipeWalk w(VederID().deVidur(), "SELECT IngredientID, IngrRecipeID, Amount FROM RecipeIngredients "
                                             "WHERE RecipeID = ? ORDER BY OrderID",
                        SubRecipeWalk::kEveryDepth);
        w.amountsCount = amountsCount;
        QStringList met;
        bool servingsUnread = false;
        w.onRecipe = [&](const WalkedRecipe& r) {
            if (r.depth > 0)
                servingsUnread = r.servingsUnread && r.servings == 0;
            return true;
        };
        w.onLine = [&](const WalkedRecipe& r, const WalkedLine& l) {
            met << QStringLiteral("%1 %2 %3").arg(r.title).arg(int(l.unreadable())).arg(l.subRecipeId());
        };
        w.walk(1, 4);
        EXPECT_EQ(met.join('|').toStdString(), QStringList({"Satay 1 0", "Satay 0 2", "Peanut Sauce 0 0",
                                    QStringLiteral("Satay %1 0").arg(int(amountsCount)), "Satay 1 0"})
                                                   .join('|')
                                                   .toStdString());
        EXPECT_TRUE(servingsUnread);
        QStringList unread{"Satay, the line with sub-recipe \"Peanut sauce\""};
        if (amountsCount)
            unread << "Satay, the line with amount \"2 cups\"";
        unread << "Satay, the line with ingredient 99 (no longer in the data file)";
        EXPECT_EQ(w.unreadLines().join('|').toStdString(), unread.join('|').toStdString());
    }
}

} // namespace

namespace {

// A sub-recipe line is counted in batches whatever its unit says: a unit
// no longer on file does not keep the walk out of the sub-recipe. An id is
// looked up whole, never cut to 32 bits.
TEST_F(SubRecipeWalkTest, AGoneIdIsLookedUpWholeAndOnlyWhereTheLineUsesIt)
{
    recipe(1, "Satay", 4);
    recipe(2, "Peanut Sauce", 4);
    exec("INSERT INTO Ingredients (IngredientID, Name) VALUES (12, 'Peanuts')");
    line(1, 1, 1, 0, 2);
    line(1, 2, 1, 12);
    line(2, 1, 1, 12);
    exec("UPDATE RecipeIngredients SET UnitID = 999 WHERE RecipeID = 1 AND OrderID = 1");
    exec("UPDATE RecipeIngredients SET IngredientID = 4294967308 WHERE RecipeID = 1 AND OrderID = 2");
    SubRecipeWalk w(VederID().deVidur(),
                    "SELECT IngredientID, IngrRecipeID, Amount, UnitID FROM RecipeIngredients "
                    "WHERE RecipeID = ? ORDER BY OrderID",
                    SubRecipeWalk::kEveryDepth);
    QStringList met;
    w.onLine = [&](const WalkedRecipe& r, const WalkedLine& l) {
        met << QStringLiteral("%1 %2").arg(r.title).arg(int(l.unreadable()));
    };
    w.walk(1, 4);
    EXPECT_EQ(met.join('|').toStdString(), "Satay 0|Peanut Sauce 0|Satay 1");
    EXPECT_EQ(w.unreadLines().join('|').toStdString(),
              "Satay, the line with ingredient 4294967308 (no longer in the data file)");
}

} // namespace
