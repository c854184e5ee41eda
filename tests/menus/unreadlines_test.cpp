// Recipe lines holding text where an id or an amount belongs: the exclusion
// check, the customer-change check and the shopping list name each such line
// and never read it as 0 (no hit missed in silence, no nameless item).

#include "menurows.h"
#include "menus/customerchangecheck.h"
#include "menus/exclusioncheck.h"
#include "menus/shoppinggeneration.h"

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
        {"amount", "UPDATE RecipeIngredients SET Amount='a handful' WHERE RecipeID=100002",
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
    EXPECT_EQ(made.unread, QStringList{"Satay Noodles, the line with ingredient 77 (not on file)"});
}

TEST_F(UnreadLinesTest, WordsForOneLineAndForSeveral)
{
    EXPECT_EQ(unreadLinesWords({"A, the line with ingredient \"x\""}),
              "a line of it could not be read (A, the line with ingredient \"x\")");
    EXPECT_EQ(unreadLinesWords({"A, x", "B, y"}), "lines of it could not be read (A, x; B, y)");
}

} // namespace
