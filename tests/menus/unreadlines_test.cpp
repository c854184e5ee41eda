// Recipe lines holding text where an id or an amount belongs: the exclusion
// check, the customer-change check and the shopping list name each such line
// and never read it as 0 (no hit missed in silence, no nameless item).

#include "menurows.h"
#include "menus/customerchangecheck.h"
#include "menus/exclusioncheck.h"
#include "menus/shoppinggeneration.h"

#include <cmath>

namespace {

class UnreadLinesTest : public MenuRowsTest {
protected:
    void SetUp() override
    {
        MenuRowsTest::SetUp();
        addIngredient(1, "Peanuts", 2);
        addIngredient(2, "Rice", 8);
        addRecipe({100001, "Satay Noodles", 1, 3, 10, 4});
        addRecipe({100002, "Peanut Sauce", 6, 2, 2, 4});
        addIngredientLine(100001, 2, 2);
        addIngredientLine(100001, 0, 1, QString(), 100002);
        addIngredientLine(100002, 1, 1, "crushed");
    }
    static QStringList names(const ShoppingGeneration& made)
    {
        QStringList out;
        for (const ShoppingItem& i : made.items)
            out << i.name + '|' + i.amountText + '|' + i.usedIn;
        return out;
    }
};

TEST_F(UnreadLinesTest, EachReaderNamesTheLineItCouldNotRead)
{
    const struct {
        const char* name;
        const char* damage;
        QStringList hits;      // what the exclusion check still finds
        QStringList unread;    // the lines it names
        QStringList items;     // the shopping list of Satay Noodles for 8
        QStringList shoppingUnread;
    } cases[] = {
        {"sub-recipe id",
         "UPDATE RecipeIngredients SET IngrRecipeID='Peanut sauce' WHERE RecipeID=100001 AND IngrRecipeID=100002",
         {},
         {"Satay Noodles, the line with sub-recipe \"Peanut sauce\""},
         {"Rice|4|Satay Noodles"},
         {"Satay Noodles, the line with sub-recipe \"Peanut sauce\""}},
        {"ingredient id inside a sub-recipe",
         "UPDATE RecipeIngredients SET IngredientID='Peanuts' WHERE RecipeID=100002",
         {},
         {"Satay Noodles > Peanut Sauce, the line with ingredient \"Peanuts\""},
         {"Rice|4|Satay Noodles"},
         {"Satay Noodles > Peanut Sauce, the line with ingredient \"Peanuts\""}},
        // An amount hides no ingredient from the check, but cannot be bought.
        {"amount", "UPDATE RecipeIngredients SET TextAmount='a handful' WHERE RecipeID=100002",
         {"Peanuts (crushed) in Peanut Sauce"},
         {},
         {"Rice|4|Satay Noodles"},
         {"Satay Noodles > Peanut Sauce, the line with amount \"a handful\""}},
        {"a sub-recipe's servings", "UPDATE Recipes SET Servings='four' WHERE RecipeID=100002",
         {"Peanuts (crushed) in Peanut Sauce"},
         {},
         {"Rice|4|Satay Noodles"},
         {"Peanut Sauce, its servings"}},
        {"none", "SELECT 1", {"Peanuts (crushed) in Peanut Sauce"}, {}, {"Rice|4|Satay Noodles", "Peanuts|2|Peanut Sauce"}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("SAVEPOINT damage");
        exec(c.damage);
        const ExclusionCheck checked = checkExclusions(VederID().deVidur(), 100001, {1});
        EXPECT_EQ(checked.hits, c.hits);
        EXPECT_EQ(checked.unread, c.unread);

        // The customer-change check names the recipe as not checked.
        const QList<RecipeBreach> breaches = recipesBreaking(VederID().deVidur(), {100001}, {1}, {});
        if (c.hits.isEmpty() && c.unread.isEmpty()) {
            EXPECT_TRUE(breaches.isEmpty());
        } else {
            ASSERT_EQ(breaches.size(), 1);
            EXPECT_EQ(breaches[0].hits, c.hits);
            EXPECT_EQ(breaches[0].unreadLines, c.unread);
        }

        MenuLine line;
        line.recipeId = 100001;
        line.servings = 8;
        const ShoppingGeneration made = generateShoppingItems({line});
        EXPECT_EQ(names(made), c.items);
        EXPECT_EQ(made.unread, c.shoppingUnread);
        for (const ShoppingItem& i : made.items)
            EXPECT_FALSE(i.name.isEmpty());
        exec("ROLLBACK TO damage");
        exec("RELEASE damage");
    }
}

TEST_F(UnreadLinesTest, ALineNamingNoIngredientOnFileAddsNoNamelessItem)
{
    addIngredientLine(100001, 77, 1);
    MenuLine line;
    line.recipeId = 100001;
    line.servings = 4;
    const ShoppingGeneration made = generateShoppingItems({line});
    EXPECT_EQ(names(made), (QStringList{"Rice|2|Satay Noodles", "Peanuts|1|Peanut Sauce"}));
    EXPECT_EQ(made.unread, QStringList{"Satay Noodles, the line with ingredient 77 (no longer in the data file)"});
}

// The list buys what a line's amount text reads (Amount only behind a Null
// text), scaled from 4 servings to 8; a line whose amount or reference does
// not read is named and buys nothing. The exclusion check looks for
// ingredients only: a gone ingredient hides none and cannot be excluded.
TEST_F(UnreadLinesTest, TheListBuysWhatEachLineReadsAndNamesTheRest)
{
    const struct {
        const char* name;
        const char* damage;   // on Peanut Sauce's line of 1 peanut
        const char* peanuts;  // what is bought of it; null: nothing
        QStringList shoppingUnread;
        QStringList exclusionUnread;
    } cases[] = {
        {"text and Amount agree", "SELECT 1", "2", {}, {}},
        {"Amount disagrees with the text", "UPDATE RecipeIngredients SET Amount=200 WHERE RecipeID=100002", "2", {}, {}},
        {"Null text", "UPDATE RecipeIngredients SET TextAmount=NULL, Amount=3 WHERE RecipeID=100002", "6", {}, {}},
        {"empty text: the blank amount", "UPDATE RecipeIngredients SET TextAmount='', Amount=5 WHERE RecipeID=100002",
         "", {}, {}},
        {"Amount past the bound behind a Null text",
         "UPDATE RecipeIngredients SET TextAmount=NULL, Amount=1e308 WHERE RecipeID=100002", nullptr,
         {"Satay Noodles > Peanut Sauce, the line with amount \"1e+308\""}, {}},
        {"text past the bound", "UPDATE RecipeIngredients SET TextAmount='100000' WHERE RecipeID=100002", nullptr,
         {"Satay Noodles > Peanut Sauce, the line with amount \"100000\""}, {}},
        {"text with a sign", "UPDATE RecipeIngredients SET TextAmount='-2', Amount=-2 WHERE RecipeID=100002", nullptr,
         {"Satay Noodles > Peanut Sauce, the line with amount \"-2\""}, {}},
        {"gone unit", "UPDATE RecipeIngredients SET UnitID=9999 WHERE RecipeID=100002", nullptr,
         {"Satay Noodles > Peanut Sauce, the line with unit 9999 (no longer in the data file)"}, {}},
        {"gone ingredient", "DELETE FROM Ingredients WHERE IngredientID=1", nullptr,
         {"Satay Noodles > Peanut Sauce, the line with ingredient 1 (no longer in the data file)"}, {}},
        {"gone sub-recipe", "DELETE FROM Recipes WHERE RecipeID=100002", nullptr,
         {"Satay Noodles, the line with sub-recipe 100002 (no longer in the data file)"},
         {"Satay Noodles, the line with sub-recipe 100002 (no longer in the data file)"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        exec("SAVEPOINT damage");
        exec(c.damage);
        MenuLine line;
        line.recipeId = 100001;
        line.servings = 8;
        const ShoppingGeneration made = generateShoppingItems({line});
        QStringList expected{"Rice|4|Satay Noodles"};
        if (c.peanuts)
            expected << QStringLiteral("Peanuts|%1|Peanut Sauce").arg(c.peanuts);
        EXPECT_EQ(names(made), expected);
        EXPECT_EQ(made.unread, c.shoppingUnread);
        for (const ShoppingItem& i : made.items)
            EXPECT_TRUE(std::isfinite(i.amount) && i.amount <= 8) << i.amount;

        // Peanuts excluded: found wherever the line reads as an ingredient on file.
        const ExclusionCheck checked = checkExclusions(VederID().deVidur(), 100001, {1});
        EXPECT_EQ(checked.unread, c.exclusionUnread);
        exec("ROLLBACK TO damage");
        exec("RELEASE damage");
    }
}

TEST_F(UnreadLinesTest, WordsForOneLineAndForSeveral)
{
    EXPECT_EQ(unreadLinesWords({"A, the line with ingredient \"x\""}),
              "a line of it could not be read (A, the line with ingredient \"x\")");
    EXPECT_EQ(unreadLinesWords({"A, x", "B, y"}), "lines of it could not be read (A, x; B, y)");
}

} // namespace
