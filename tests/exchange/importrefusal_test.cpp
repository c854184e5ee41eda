// The import reads the whole file or refuses it: an amount the amount rule
// cannot read, a recipe without servings of 1 or more, or a body other than
// an IngrList followed by one RecipeList stops it before anything is
// written, naming what is wrong; the data file keeps every byte.

#include "exchangefixture.h"

#include "exchange/importrecipes.h"
#include "platform/msgbox.h"

namespace {

class ImportRefusalTest : public ExchangeTest {
protected:
    QByteArray dataFileBytes() { return read(path(QStringLiteral("VIDUR.mdb"))); }
};

// Kale, then Soup using Flour (a standard ingredient) and Kale. `servings`
// null leaves the element out.
QByteArray ingredientList()
{
    return "<IngrList><Ingredient><IngredientID>300001</IngredientID>\r\n<Name>Kale</Name>\r\n</Ingredient>\r\n"
           "</IngrList>\r\n";
}

QByteArray recipeList(const char* amount, const char* servings = "4")
{
    return QByteArray("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Title>Soup</Title>\r\n")
           + (servings ? QByteArray("<Servings>") + servings + "</Servings>\r\n" : QByteArray())
           + "<Cost>1</Cost>\r\n<RecipeIngredientList>"
             "<RecipeIngredient><IngredientID>5</IngredientID>\r\n<TextAmount>1</TextAmount>\r\n"
             "<OrderID>1</OrderID>\r\n</RecipeIngredient>\r\n"
             "<RecipeIngredient><IngredientID>300001</IngredientID>\r\n<Amount>2</Amount>\r\n<TextAmount>"
           + amount
           + "</TextAmount>\r\n<OrderID>2</OrderID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n"
             "</RecipeList>\r\n";
}

TEST_F(ImportRefusalTest, AFileIsImportedWholeOrRefusedWithNothingWritten)
{
    addIngredient(5, QStringLiteral("Flour"));
    const QString outOfPlace = QStringLiteral(" is out of place: an export holds one IngrList or none, then one RecipeList.");
    const struct {
        const char* what;
        QByteArray body;
        QString says;          // the end of the refusal; empty: imported
        double amount = 0;     // what an imported Kale line stores
    } cases[] = {
        {"readable", ingredientList() + recipeList("1 1/2"), {}, 1.5},
        {"the largest amount", ingredientList() + recipeList("99999"), {}, 99999},
        {"a decimal", ingredientList() + recipeList("0.25"), {}, 0.25},
        {"servings made whole to 1", ingredientList() + recipeList("2", "0.5001"), {}, 2},
        {"exponent", ingredientList() + recipeList("1e308"), "\"1e308\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"small exponent", ingredientList() + recipeList("1e2"), "\"1e2\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"inf", ingredientList() + recipeList("inf"), "\"inf\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"nan", ingredientList() + recipeList("nan"), "\"nan\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"twenty nines", ingredientList() + recipeList("99999999999999999999"),
         "\"99999999999999999999\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"above the largest", ingredientList() + recipeList("100000"),
         "\"100000\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"a fraction above the largest", ingredientList() + recipeList("99999 1/2"),
         "\"99999 1/2\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"servings empty", ingredientList() + recipeList("1", ""), "No Servings are given, in the recipe \"Soup\"."},
        {"servings left out", ingredientList() + recipeList("1", nullptr), "No Servings are given, in the recipe \"Soup\"."},
        {"servings text", ingredientList() + recipeList("1", "abc"), "\"abc\" is not a number of Servings, in the recipe \"Soup\"."},
        {"servings 0", ingredientList() + recipeList("1", "0"), "Servings \"0\" are fewer than 1, in the recipe \"Soup\"."},
        {"servings 0.4", ingredientList() + recipeList("1", "0.4"), "Servings \"0.4\" are fewer than 1, in the recipe \"Soup\"."},
        {"servings -2", ingredientList() + recipeList("1", "-2"), "Servings \"-2\" are fewer than 1, in the recipe \"Soup\"."},
        {"two recipe lists", ingredientList() + recipeList("1") + recipeList("2").replace("Soup", "Stew").replace("100001", "100002"),
         QStringLiteral("The element RecipeList") + outOfPlace},
        {"ingredients after the recipes", recipeList("1") + ingredientList(), QStringLiteral("The element IngrList") + outOfPlace},
        {"another element", ingredientList() + "<Notes>x</Notes>\r\n" + recipeList("1"), QStringLiteral("The element Notes") + outOfPlace},
        {"text between", ingredientList() + "stray\r\n" + recipeList("1"), QStringLiteral("The text \"stray\"") + outOfPlace},
        {"another element in the list", ingredientList() + recipeList("1").replace("<RecipeList>", "<RecipeList><Recipes>x</Recipes>\r\n"),
         "The element Recipes is out of place in a RecipeList."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshDataFile();
        addIngredient(5, QStringLiteral("Flour"));
        write(file(QStringLiteral("soup.zle")), exportFile(c.body));
        ui->messages.clear();
        ui->fileAnswers.push_back(file(QStringLiteral("soup.zle")));
        const QByteArray before = dataFileBytes();
        const bool imported = doImportRecipes();
        ASSERT_FALSE(ui->messages.isEmpty());
        const ShownMessage said = ui->messages.last();
        if (c.says.isEmpty()) {
            EXPECT_TRUE(imported);
            EXPECT_EQ(said.title, QStringLiteral("Import Successful")) << said.prompt.toStdString();
            EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM RecipeIngredients WHERE OrderID = 2")).toDouble(), c.amount);
            continue;
        }
        EXPECT_FALSE(imported);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(said.title, QStringLiteral("Import"));
        EXPECT_EQ(said.prompt.toStdString(),
                  (QStringLiteral("The file \"soup.zle\" cannot be imported.\r\n\r\nThe file is damaged. ") + c.says)
                      .toStdString());
        EXPECT_TRUE(dataFileBytes() == before);
    }

    // Without a RecipeList there is nothing to import, as before.
    freshDataFile();
    write(file(QStringLiteral("none.zle")), exportFile(ingredientList()));
    ui->messages.clear();
    ui->fileAnswers.push_back(file(QStringLiteral("none.zle")));
    const QByteArray before = dataFileBytes();
    EXPECT_FALSE(doImportRecipes());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("No Recipes to Import"));
    EXPECT_TRUE(dataFileBytes() == before);
}

} // namespace
