// Shopping-list generation without a window: scaling by servings, sub-recipes
// as batches to any depth, recipes left out, the default store section.

#include "menurows.h"
#include "menus/shoppinggeneration.h"

namespace {

class ShoppingGenerationTest : public MenuRowsTest {
protected:
    void SetUp() override
    {
        MenuRowsTest::SetUp();
        addRecipe({100001, "Roast Chicken", 1, 3, 10, 4});
        addRecipe({100002, "Glazed Carrots", 2, 3, 3, 4});
        addRecipe({100003, "Beef Stew", 1, 1, 20, 6});
        addRecipe({100004, "Green Salad", 4, 2, 8, 4});
        addIngredient(1, "Flour", 8);        // Bakery, order 6
        addIngredient(2, "Carrots", 2);      // Produce - Vegetables, order 1
        addIngredient(5, "Mystery", 999);    // no such section
    }
    static MenuLine line(qint64 recipe, double servings)
    {
        MenuLine l;
        l.recipeId = recipe;
        l.servings = servings;
        return l;
    }
    // "name|amount text|amount|unit|used in|section id|section|order" per item.
    static QStringList items(const ShoppingGeneration& made)
    {
        QStringList out;
        for (const ShoppingItem& i : made.items)
            out << QStringList{i.name, i.amountText, QString::number(i.amount), i.unit, i.usedIn,
                               QString::number(i.sectionId), i.sectionName, QString::number(i.sectionOrder)}
                       .join('|');
        return out;
    }
};

TEST_F(ShoppingGenerationTest, ScalesByServingsAndNestsSubRecipesAsBatches)
{
    addIngredientLine(100001, 1, 1, "sifted");            // Roast Chicken, 4 servings
    addIngredientLine(100001, 2, 0.1);
    addIngredientLine(100002, 2, 1, "sliced");            // Glazed Carrots, 4 servings
    addIngredientLine(100004, 0, 0.5, QString(), 100002); // Green Salad: half a batch of carrots
    addIngredientLine(100003, 0, 2, QString(), 100004);   // Beef Stew (6 servings): 2 batches of salad
    addIngredientLine(100003, 5, 1);

    const ShoppingGeneration made = generateShoppingItems({line(100001, 6), line(100003, 12), line(100001, 0)});
    // Beef Stew at twice its servings: 4 batches of salad, which hold 2
    // batches of carrots, each with 1 of carrots.
    EXPECT_EQ(items(made), (QStringList{
                               "Flour|1 1/2|1.5|1 oz.|Roast Chicken|8|Bakery|6",
                               "Carrots|1/4|0.15|1 oz.|Roast Chicken|2|Produce - Vegetables|1",
                               "Carrots|2|2|1 oz.|Glazed Carrots|2|Produce - Vegetables|1",
                               "Mystery|2|2|1 oz.|Beef Stew|23|Other|41",
                               "Flour||0|1 oz.|Roast Chicken|8|Bakery|6",
                               "Carrots||0|1 oz.|Roast Chicken|2|Produce - Vegetables|1",
                           }));
    EXPECT_EQ(made.items[0].prep, "sifted");
    EXPECT_TRUE(made.cycles.isEmpty());
    EXPECT_TRUE(made.noServings.isEmpty());
    EXPECT_TRUE(made.failure.isEmpty());
}

TEST_F(ShoppingGenerationTest, RecipesLeadingBackOrWithoutServingsAreLeftOutAndNamedOnce)
{
    addRecipe({100005, "Pie Without Servings", 1, 3, 5, 0});
    addIngredientLine(100005, 1, 3);
    addIngredientLine(100001, 0, 1, QString(), 100002);   // Roast Chicken uses Glazed Carrots,
    addIngredientLine(100002, 0, 1, QString(), 100001);   // which uses Roast Chicken
    addIngredientLine(100002, 2, 1);
    addIngredientLine(100004, 0, 1, QString(), 100004);   // a recipe that names itself

    const ShoppingGeneration made = generateShoppingItems(
        {line(100005, 4), line(100005, 2), line(100001, 4), line(100001, 4), line(100004, 4)});
    EXPECT_EQ(items(made), (QStringList{"Carrots|1|1|1 oz.|Glazed Carrots|2|Produce - Vegetables|1",
                                        "Carrots|1|1|1 oz.|Glazed Carrots|2|Produce - Vegetables|1"}));
    EXPECT_EQ(made.noServings, QStringList{"Pie Without Servings"});
    EXPECT_EQ(made.cycles, (QStringList{"Roast Chicken > Glazed Carrots > Roast Chicken", "Green Salad > Green Salad"}));
}

// A line whose recipe is no longer on file buys nothing and is named once,
// whether its ingredient lines went with it or were left behind.
TEST_F(ShoppingGenerationTest, ALineWhoseRecipeIsGoneIsNamedOnce)
{
    addIngredientLine(100001, 1, 1);
    addIngredientLine(100002, 2, 1);
    addIngredientLine(100009, 2, 5);   // lines left behind by a recipe deleted elsewhere
    exec("DELETE FROM Recipes WHERE RecipeID = 100002");
    exec("DELETE FROM RecipeIngredients WHERE RecipeID = 100002");
    const ShoppingGeneration made =
        generateShoppingItems({line(100001, 4), line(100002, 4), line(100009, 4), line(100002, 8)});
    EXPECT_EQ(items(made), QStringList{"Flour|1|1|1 oz.|Roast Chicken|8|Bakery|6"});
    EXPECT_EQ(made.unread, (QStringList{"Recipe 100002 (no longer in the data file)",
                                        "Recipe 100009 (no longer in the data file)"}));
    EXPECT_TRUE(made.noServings.isEmpty());
    EXPECT_TRUE(made.failure.isEmpty());
}

// Id 0 names none: a line without a unit buys its amount without one, and
// an ingredient without a location goes to the default section, whatever
// rows 0 another program added. A RECIPE line that names no recipe is named
// and buys nothing. A line with a real unit buys as before.
TEST_F(ShoppingGenerationTest, IdZeroBuysNoRowOfItAndARecipeLineWithoutItsRecipeIsNamed)
{
    exec("INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (0, 'zero unit', 1, 'v')");
    exec("INSERT INTO StoreSections (StoreSectionID, SectionName, SectionOrder) VALUES (0, 'Zero Aisle', 0)");
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Cost) VALUES (0, 'Zero Recipe', 1, 0)");
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID) "
         "VALUES (0, 1, 0, 9, '9', 1)");
    addIngredient(6, "Parsley", 0);
    struct Case {
        const char* what;
        const char* line;   // RecipeID 100001, 4 servings, bought for 8
        QStringList items;
        QStringList unread;
    };
    const Case cases[] = {
        {"a real unit", "(100001, 2, 0, 1, '1', 42)", {"Carrots|2|2|cup(s)|Roast Chicken|2|Produce - Vegetables|1"}, {}},
        {"no unit", "(100001, 2, 0, 1, '1', 0)", {"Carrots|2|2||Roast Chicken|2|Produce - Vegetables|1"}, {}},
        {"no location", "(100001, 6, 0, 1, '1', 42)", {"Parsley|2|2|cup(s)|Roast Chicken|23|Other|41"}, {}},
        {"RECIPE naming no recipe", "(100001, 0, 0, 1, '1', 57)", {},
         {"Roast Chicken, the line with unit RECIPE (names no recipe)"}},
        {"RECIPE with a Null recipe and an ingredient left", "(100001, 2, NULL, 1, '1', 57)", {},
         {"Roast Chicken, the line with unit RECIPE (names no recipe)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        exec("DELETE FROM RecipeIngredients WHERE RecipeID = 100001");
        exec(QString("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID) "
                     "VALUES %1").arg(c.line));
        const ShoppingGeneration made = generateShoppingItems({line(100001, 8)});
        EXPECT_EQ(items(made), c.items);
        EXPECT_EQ(made.unread, c.unread);
        EXPECT_TRUE(made.failure.isEmpty());
    }
}

} // namespace
