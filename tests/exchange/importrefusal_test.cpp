// The import reads the whole file or refuses it: an amount text the grid
// refuses, an Amount out of bounds on a line without a text, servings that
// are not a whole number from 1, a number not written plainly, or a body
// other than an IngrList followed by one RecipeList stops it before anything
// is written, naming what is wrong with the value quoted short; the data
// file keeps every byte.

#include "exchangefixture.h"

#include "exchange/importrecipes.h"
#include "platform/msgbox.h"

#include <QLocale>

namespace {

// Fixture for the refusal tables: each case goes through importBody, which starts every import
// from the same data file, so what one case imports cannot change what the next one is read
// against.
class ImportRefusalTest : public ExchangeTest {
protected:
    // Reads the data file as raw bytes so that a refusal can be checked as changing nothing at
    // all, not only as adding no rows.
    QByteArray dataFileBytes() { return read(path(QStringLiteral("VIDUR.mdb"))); }

    // Imports a hand-written body into a fresh file holding Flour; true when
    // it imported. A refusal must be the one message naming `says`, with the
    // data file kept byte for byte.
    bool importBody(const QString& name, const QByteArray& body, const QString& says)
    {
        // Each case starts from a fresh data file. Flour is then added under id 5, the
        // IngredientID that recipeList's first line names, so that line always finds an ingredient
        // on file. The case "an ingredient neither in the file nor on file" changes that id to 9
        // and is refused.
        freshDataFile();
        addIngredient(5, QStringLiteral("Flour"));
        // The case tables hold only the body; exportFile builds the file around it before it is
        // written under `name`.
        write(file(name), exportFile(body));
        // Clearing first makes size() and last() below count only the messages of this import. The
        // pushed file is the answer the import gets when it asks which file to read.
        ui->messages.clear();
        ui->fileAnswers.push_back(file(name));
        // The snapshot is taken after Flour is added, so the byte comparison covers only what the
        // import itself writes.
        const QByteArray before = dataFileBytes();
        const bool imported = doImportRecipes();
        // Every import is expected to say something, whether it imports or refuses. With no
        // message the check fails and the helper returns early, because last() must not be called
        // on an empty list.
        EXPECT_FALSE(ui->messages.isEmpty());
        if (ui->messages.isEmpty())
            return imported;
        // The last message is taken because a successful import is checked only by its final
        // message; a refusal must also be the only message.
        const ShownMessage said = ui->messages.last();
        // An empty `says` means the case must import. The prompt is streamed into the failure
        // output so that an unexpected refusal shows its reason.
        if (says.isEmpty()) {
            EXPECT_TRUE(imported);
            EXPECT_EQ(said.title, QStringLiteral("Import Successful")) << said.prompt.toStdString();
            return imported;
        }
        // A refusal is one message with the fixed lead-in and then `says`. For example, with name
        // soup.zle and says "\"0.25\" is not an amount for TextAmount, in the recipe \"Soup\".",
        // the prompt is "The file \"soup.zle\" cannot be imported.\r\n\r\nThe file is damaged. "
        // followed by that sentence.
        EXPECT_FALSE(imported);
        EXPECT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(said.title, QStringLiteral("Import"));
        EXPECT_EQ(said.prompt.toStdString(),
                  (QStringLiteral("The file \"%1\" cannot be imported.\r\n\r\nThe file is damaged. ").arg(name) + says)
                      .toStdString());
        // Byte equality against the snapshot is what the cases mean by "nothing written".
        EXPECT_TRUE(dataFileBytes() == before);
        return imported;
    }
};

// Kale, then Soup using Flour (a standard ingredient) and Kale. A null
// `amount` or `servings` leaves its element out; `recipe` and `ingredient`
// add elements to Soup and Kale.
QByteArray ingredientList(const QByteArray& ingredient = {})
{
    // Kale's IngredientID 300001 is the id that Soup's second line names. Extra `ingredient` bytes
    // go after Name, inside Kale's element, for example "<Iron>1.5</Iron>\r\n".
    return "<IngrList><Ingredient><IngredientID>300001</IngredientID>\r\n<Name>Kale</Name>\r\n" + ingredient
           + "</Ingredient>\r\n</IngrList>\r\n";
}

// The first line is Flour (id 5, TextAmount 1, OrderID 1). The second is Kale, with OrderID 2,
// which the queries use to select it. `recipe` bytes go right after Cost. An empty `servings`
// writes an empty Servings element, which is not the same as a null that leaves the element out.
// Both forms are refused the same way.
QByteArray recipeList(const char* amount, const char* servings = "4", const QByteArray& recipe = {},
                      const char* amountNumber = "2")
{
    // The chain starts from a QByteArray so that each const char* piece is appended as bytes. The
    // conditional parts yield an empty QByteArray when their pointer is null.
    return QByteArray("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Title>Soup</Title>\r\n")
           + (servings ? QByteArray("<Servings>") + servings + "</Servings>\r\n" : QByteArray())
           + "<Cost>1</Cost>\r\n" + recipe
           + "<RecipeIngredientList>"
             "<RecipeIngredient><IngredientID>5</IngredientID>\r\n<TextAmount>1</TextAmount>\r\n"
             "<OrderID>1</OrderID>\r\n</RecipeIngredient>\r\n"
             "<RecipeIngredient><IngredientID>300001</IngredientID>\r\n<Amount>"
           + amountNumber + "</Amount>\r\n"
           + (amount ? QByteArray("<TextAmount>") + amount + "</TextAmount>\r\n" : QByteArray())
           + "<OrderID>2</OrderID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n"
             "</RecipeList>\r\n";
}

// Every case runs twice, once in the C locale and once in German, and each must end with the same
// result in both.
TEST_F(ImportRefusalTest, AFileIsImportedWholeOrRefusedWithNothingWritten)
{
    // The destructor puts the C locale back whenever the test leaves, including through the
    // ASSERT_EQ near the end. Without it, a German default could leak into later tests.
    struct LocaleBack {
        ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
    } back;
    // The suffix shared by the cases about the form of the body: the element or stray text named
    // in front of it is what stands out of place.
    const QString outOfPlace = QStringLiteral(" is out of place: an export holds one IngrList or none, then one RecipeList.");
    const QString noExponent = QStringLiteral("a number in an export file is written without an exponent");
    // The 8 MiB value (8 * 1024 * 1024 = 8388608 bytes of 'x') is expected to be quoted only as
    // its first 20 characters and an ellipsis. This is checked by the case "an 8 MB value, quoted
    // cut".
    const QByteArray hugeIron = "<Iron>" + QByteArray(8 * 1024 * 1024, 'x') + "</Iron>\r\n";
    // Thirty T's replace "Soup" in the title. The refusal quotes the first 20 and an ellipsis, the
    // same cut that is applied to quoted values.
    const QByteArray longTitle(30, 'T');
    // The expected results show how the import handles Amount and TextAmount. When the text is
    // readable, the text decides the amount: "1 1/2" stores 1.5. When the text is missing or
    // empty, the Amount is used and the stored text is written from it. For example, Amount 2.5
    // stores "2 1/2", and Amount 0.2 stores 0.25 with the text "1/4". Amount 0 stores 0 with an
    // empty text. The largest accepted amount is 99999; "100000" and "99999 1/2" are refused.
    const struct {
        const char* what;
        QByteArray body;
        QString says;                  // the end of the refusal; empty: imported
        // The stored Amount is compared with EXPECT_EQ on doubles. Every expected value here (1.5,
        // 99999, 2, 2.5, 0.25, 0) is exact in binary.
        double amount = 0;             // what an imported Kale line stores
        const char* text = nullptr;    // and its amount text, when checked
    } cases[] = {
        {"readable", ingredientList("<Iron>1.5</Iron>\r\n") + recipeList("1 1/2"), {}, 1.5, "1 1/2"},
        {"the largest amount", ingredientList() + recipeList("99999"), {}, 99999},
        {"servings written with a point", ingredientList() + recipeList("2", "4.0"), {}, 2},
        // Amount texts: only what the ingredient grid takes.
        {"a decimal", ingredientList() + recipeList("0.25"), "\"0.25\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"words over a number", ingredientList() + recipeList("a handful/2"),
         "\"a handful/2\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"a signed fraction", ingredientList() + recipeList("-1/2"), "\"-1/2\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"two slashes", ingredientList() + recipeList("1/2/3"), "\"1/2/3\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"a unit in the text", ingredientList() + recipeList("2 cups/3"),
         "\"2 cups/3\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"exponent over a number", ingredientList() + recipeList("1e3/2"), "\"1e3/2\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"exponent", ingredientList() + recipeList("1e308"), "\"1e308\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"inf", ingredientList() + recipeList("inf"), "\"inf\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"nan", ingredientList() + recipeList("nan"), "\"nan\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"twenty nines", ingredientList() + recipeList("99999999999999999999"),
         "\"99999999999999999999\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"above the largest", ingredientList() + recipeList("100000"),
         "\"100000\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"a fraction above the largest", ingredientList() + recipeList("99999 1/2"),
         "\"99999 1/2\" is not an amount for TextAmount, in the recipe \"Soup\"."},
        {"a long title, cut", ingredientList() + recipeList("abc").replace("Soup", longTitle),
         "\"abc\" is not an amount for TextAmount, in the recipe \"TTTTTTTTTTTTTTTTTTTT…\"."},
        // Without a text the Amount is the amount, and the text its kitchen fraction.
        {"no text", ingredientList() + recipeList(nullptr, "4", {}, "2.5"), {}, 2.5, "2 1/2"},
        {"an empty text", ingredientList() + recipeList("", "4", {}, "0.2"), {}, 0.25, "1/4"},
        {"an empty text and Amount 0", ingredientList() + recipeList("", "4", {}, "0"), {}, 0, ""},
        {"no text, Amount above the largest", ingredientList() + recipeList(nullptr, "4", {}, "100000"),
         "The Amount \"100000\" of a line without an amount text is not from 0 to 99999, in the recipe \"Soup\"."},
        {"an empty text, Amount below 0", ingredientList() + recipeList("", "4", {}, "-2"),
         "The Amount \"-2\" of a line without an amount text is not from 0 to 99999, in the recipe \"Soup\"."},
        {"no text, Amount 1e308", ingredientList() + recipeList(nullptr, "4", {}, "1e308"),
         "\"1e308\" is not a value for Amount: " + noExponent + ", in the recipe \"Soup\"."},
        // Servings: a whole number from 1, written plainly.
        {"servings empty", ingredientList() + recipeList("1", ""), "No Servings are given, in the recipe \"Soup\"."},
        {"servings left out", ingredientList() + recipeList("1", nullptr), "No Servings are given, in the recipe \"Soup\"."},
        {"servings text", ingredientList() + recipeList("1", "abc"), "\"abc\" is not a number of Servings, in the recipe \"Soup\"."},
        {"servings 0", ingredientList() + recipeList("1", "0"), "Servings \"0\" are fewer than 1, in the recipe \"Soup\"."},
        {"servings 0.5001", ingredientList() + recipeList("1", "0.5001"), "Servings \"0.5001\" are fewer than 1, in the recipe \"Soup\"."},
        {"servings -2", ingredientList() + recipeList("1", "-2"), "Servings \"-2\" are fewer than 1, in the recipe \"Soup\"."},
        {"servings 2.5", ingredientList() + recipeList("1", "2.5"), "Servings \"2.5\" are not a whole number, in the recipe \"Soup\"."},
        {"servings 1e20", ingredientList() + recipeList("1", "1e20"),
         "\"1e20\" is not a number of Servings: " + noExponent + ", in the recipe \"Soup\"."},
        {"servings 1e3", ingredientList() + recipeList("1", "1e3"),
         "\"1e3\" is not a number of Servings: " + noExponent + ", in the recipe \"Soup\"."},
        {"servings inf", ingredientList() + recipeList("1", "inf"),
         "\"inf\" is not a number of Servings: it is no finite number, in the recipe \"Soup\"."},
        {"servings beyond a count", ingredientList() + recipeList("1", "99999999999"),
         "Servings \"99999999999\" are more than 2147483647, in the recipe \"Soup\"."},
        // Every other number of a recipe or an ingredient.
        {"a recipe's figure with an exponent", ingredientList() + recipeList("1", "4", "<Calories>1e3</Calories>\r\n"),
         "\"1e3\" is not a value for Calories: " + noExponent + ", in the recipe \"Soup\"."},
        {"an ingredient's figure nan", ingredientList("<Iron>nan</Iron>\r\n") + recipeList("1"),
         "\"nan\" is not a value for Iron: it is no finite number, in the ingredient \"Kale\"."},
        {"a weight beyond any figure", ingredientList("<UnitQuantity>" + QByteArray(400, '9') + "</UnitQuantity>\r\n") + recipeList("1"),
         "\"99999999999999999999…\" is not a value for UnitQuantity: it is too large, in the ingredient \"Kale\"."},
        {"an 8 MB value, quoted cut", ingredientList(hugeIron) + recipeList("1"),
         "\"xxxxxxxxxxxxxxxxxxxx…\" is not a value for Iron, in the ingredient \"Kale\"."},
        // The form of the body.
        {"two recipe lists", ingredientList() + recipeList("1") + recipeList("2").replace("Soup", "Stew").replace("100001", "100002"),
         QStringLiteral("The element RecipeList") + outOfPlace},
        {"ingredients after the recipes", recipeList("1") + ingredientList(), QStringLiteral("The element IngrList") + outOfPlace},
        {"another element", ingredientList() + "<Notes>x</Notes>\r\n" + recipeList("1"), QStringLiteral("The element Notes") + outOfPlace},
        {"text between", ingredientList() + "stray\r\n" + recipeList("1"), QStringLiteral("The text \"stray\"") + outOfPlace},
        {"another element in the list", ingredientList() + recipeList("1").replace("<RecipeList>", "<RecipeList><Recipes>x</Recipes>\r\n"),
         "The element Recipes is out of place in a RecipeList."},
    };
    // The file's numbers read alike whatever the cook's language.
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::German, QLocale::Germany)}) {
        // The German locale writes decimals with a comma. The same table must pass there too, so
        // "1.5" in the file must still be read as one and a half, and "4.0" as four servings.
        QLocale::setDefault(locale);
        for (const auto& c : cases) {
            // The trace names both the locale and the case, for example "de_DE: a decimal", so a
            // failure points to the pass it came from.
            SCOPED_TRACE(locale.name().toStdString() + ": " + c.what);
            // Refusals are fully checked inside importBody, so only the cases that were meant to
            // import, and did, go on to have their stored line read back.
            if (!importBody(QStringLiteral("soup.zle"), c.body, c.says) || !c.says.isEmpty())
                continue;
            // OrderID 2 picks Kale's line, the only line whose Amount and text the cases vary.
            EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM RecipeIngredients WHERE OrderID = 2")).toDouble(), c.amount);
            // A null `text` skips the TextAmount check. The cases that give a text are those where
            // the stored text is derived or kept as written.
            if (c.text)
                EXPECT_EQ(scalar(QStringLiteral("SELECT TextAmount FROM RecipeIngredients WHERE OrderID = 2")).toString(),
                          QString::fromUtf8(c.text));
        }
    }
    // The locale is reset before the last check, so it runs in the C locale. LocaleBack resets it
    // again on exit.
    QLocale::setDefault(QLocale::c());

    // Without a RecipeList there is nothing to import, as before.
    freshDataFile();
    // A body of only an IngrList has no RecipeList. It is not refused as damaged but answered with
    // its own message.
    write(file(QStringLiteral("none.zle")), exportFile(ingredientList()));
    ui->messages.clear();
    ui->fileAnswers.push_back(file(QStringLiteral("none.zle")));
    const QByteArray before = dataFileBytes();
    // ASSERT_EQ ends the test unless there is exactly one message, so messages[0] is read only
    // when it exists.
    EXPECT_FALSE(doImportRecipes());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("No Recipes to Import"));
    // Even this non-import must leave the data file byte for byte as it was.
    EXPECT_TRUE(dataFileBytes() == before);
}

} // namespace

namespace {

// Kale and Soup as above, with Soup's own elements or its second line
// (Kale's) changed in place, or Kale given more elements.
QByteArray soup(const char* from, const char* to)
{
    // QByteArray::replace changes every occurrence of `from`. The cases pass strings that occur
    // once in this body, such as "<Cost>1</Cost>" or "<OrderID>1</OrderID>". Replacing with an
    // empty array deletes the element, which is how "no title" and "a cost left out" are built.
    QByteArray body = ingredientList() + recipeList("1");
    return body.replace(from, to);
}
QByteArray kale(const QByteArray& elements)
{
    // Soup keeps the readable text "1" on Kale's line, so only Kale's added elements can cause a
    // refusal.
    return ingredientList(elements) + recipeList("1");
}
QByteArray kaleLine(const char* elements)
{
    // Only Kale's line has OrderID 2, so `elements` are added to that line alone. For example,
    // "<UnitID>62</UnitID>" gives
    // "<OrderID>2</OrderID>\r\n<UnitID>62</UnitID>\r\n</RecipeIngredient>". kaleLine("") only adds
    // a blank line, as a body for further replacing.
    return soup("<OrderID>2</OrderID>", QByteArray("<OrderID>2</OrderID>\r\n") + elements);
}

// A value no editor takes stops the import whole, named with its recipe or
// ingredient and quoted short, and the data file keeps every byte; a value
// an editor takes goes in as it stands.
TEST_F(ImportRefusalTest, ValuesNoEditorTakesStopTheImportWhole)
{
    struct LocaleBack {
        ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
    } back;
    // The Italian locale writes a comma for decimals and a point for thousands. The expected cost
    // range is given in those figures, while the file's "99999.99" is still read with a point as
    // the decimal mark.
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const QString inSoup = QStringLiteral(", in the recipe \"Soup\".");
    const QString inKale = QStringLiteral(", in the ingredient \"Kale\".");
    const QString noSign = QStringLiteral("a figure is written without a sign and is never below 0");
    // The range in the cook's own figures.
    const QString costRange = QStringLiteral("a cost is from $0,00 to $99.999,99");
    const QString digits = QStringLiteral("an id is a whole number written in digits alone");
    // The case table. Some accept/refuse pairs: TotalFat "12345.67" has eight characters and is
    // stored, while "123456.78" has nine and is refused. The same 19-digit Calories value is
    // stored on an ingredient but refused as a recipe's per-serving figure. "-0" and "+5" are
    // refused because a figure must have no sign at all. ExMeats "1,5" is stored as 1.5.
    const struct {
        const char* what;
        QByteArray body;
        QString says;                 // the end of the refusal; empty: imported
        // The query "CategoryID * 10 + StorageID" checks both kept ids in one value: 9 * 10 + 7 =
        // 97.
        const char* stored = nullptr; // an imported file: a query of Soup or Kale
        QVariant value = {};          // and what it gives
    } cases[] = {
        // What an editor takes goes in.
        {"an ordinary file", kale("<UnitQuantity>100</UnitQuantity>\r\n<Iron>0</Iron>\r\n<Cup_1>12.5</Cup_1>\r\n"), {},
         "SELECT Cup_1 FROM Ingredients WHERE Name = 'Kale'", 12.5},
        {"cost 0", soup("<Cost>1</Cost>", "<Cost>0</Cost>"), {}, "SELECT Cost FROM Recipes", 0.0},
        {"the largest cost", soup("<Cost>1</Cost>", "<Cost>99999.99</Cost>"), {}, "SELECT Cost FROM Recipes", 99999.99},
        {"a per-serving figure of eight characters", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<TotalFat>12345.67</TotalFat>"),
         {}, "SELECT TotalFat FROM Recipes", 12345.67},
        {"an ingredient's figure of any length", kale("<Calories>9223372036854775808</Calories>\r\n"), {},
         "SELECT Calories FROM Ingredients WHERE Name = 'Kale'", 9223372036854775808.0},
        {"exchanges and diet points", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ExMeats>1,5</ExMeats>\r\n<DietPoints>3</DietPoints>"),
         {}, "SELECT ExMeats FROM Recipes", 1.5},
        {"a type and storage no row names", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<CategoryID>9</CategoryID>\r\n<StorageID>7</StorageID>"),
         {}, "SELECT CategoryID * 10 + StorageID FROM Recipes", 97},
        {"a unit on file", kaleLine("<UnitID>62</UnitID>"), {}, "SELECT UnitID FROM RecipeIngredients WHERE OrderID = 2", 62},
        // A recipe or ingredient without its name.
        {"no title", soup("<Title>Soup</Title>\r\n", ""), "The recipe with RecipeID 100001 has no Title."},
        {"an empty title", soup("<Title>Soup</Title>", "<Title></Title>"), "The recipe with RecipeID 100001 has no Title."},
        {"a title of blanks", soup("<Title>Soup</Title>", "<Title>   </Title>"),
         "The recipe with RecipeID 100001 has a Title of blanks only."},
        {"an empty ingredient name", soup("<Name>Kale</Name>", "<Name></Name>"),
         "The ingredient with IngredientID 300001 has no Name."},
        {"no ingredient name", soup("<Name>Kale</Name>\r\n", ""),
         "The ingredient with IngredientID 300001 has no Name."},
        // Costs and figures an editor refuses.
        {"a cost of 123456789", soup("<Cost>1</Cost>", "<Cost>123456789</Cost>"),
         "\"123456789\" is not a value for Cost: " + costRange + inSoup},
        {"a cost of -5", soup("<Cost>1</Cost>", "<Cost>-5</Cost>"), "\"-5\" is not a value for Cost: " + costRange + inSoup},
        {"a cost just above the largest", soup("<Cost>1</Cost>", "<Cost>100000</Cost>"),
         "\"100000\" is not a value for Cost: " + costRange + inSoup},
        {"a negative serving size", kale("<UnitQuantity>-100</UnitQuantity>\r\n"),
         "\"-100\" is not a value for UnitQuantity: " + noSign + inKale},
        {"a weight of -0", kale("<Cup_1>-0</Cup_1>\r\n"), "\"-0\" is not a value for Cup_1: " + noSign + inKale},
        {"a signed nutrient", kale("<VitaminA>+5</VitaminA>\r\n"), "\"+5\" is not a value for VitaminA: " + noSign + inKale},
        {"a negative exchange", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ExMeats>-1.5</ExMeats>"),
         "\"-1.5\" is not a value for ExMeats: " + noSign + inSoup},
        {"negative diet points", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<DietPoints>-2</DietPoints>"),
         "\"-2\" is not a value for DietPoints: " + noSign + inSoup},
        {"a per-serving figure too long for its box", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<Calories>9223372036854775808</Calories>"),
         "\"9223372036854775808\" is not a value for Calories: it does not fit its box of 8 characters" + inSoup},
        {"a per-serving figure one character over", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<TotalFat>123456.78</TotalFat>"),
         "\"123456.78\" is not a value for TotalFat: it does not fit its box of 8 characters" + inSoup},
        {"a negative per-serving figure", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<Sodium>-3</Sodium>"),
         "\"-3\" is not a value for Sodium: " + noSign + inSoup},
        // Ids that are not whole, and lines that name nothing.
        {"an ingredient id of .5", kaleLine("").replace("<IngredientID>300001</IngredientID>\r\n<Amount>", "<IngredientID>.5</IngredientID>\r\n<Amount>"),
         "\".5\" is not a value for IngredientID: " + digits + inSoup},
        {"a type id of 1.0", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<CategoryID>1.0</CategoryID>"),
         "\"1.0\" is not a value for CategoryID: " + digits + inSoup},
        {"a unit no row names", kaleLine("<UnitID>999</UnitID>"),
         "The UnitID \"999\" of a line names no unit in this data file" + inSoup},
        {"an ingredient neither in the file nor on file", soup("<IngredientID>5</IngredientID>", "<IngredientID>9</IngredientID>"),
         "The IngredientID \"9\" of a line names no ingredient in the file or in this data file" + inSoup},
        {"a sub-recipe neither in the file nor on file", kaleLine("<IngrRecipeID>200009</IngrRecipeID>"),
         "The IngrRecipeID \"200009\" of a line names no recipe in the file or in this data file" + inSoup},
    };
    // Each case gets a fresh data file through importBody. The query is run only for cases that
    // were meant to import and did.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (importBody(QStringLiteral("values.zle"), c.body, c.says) && c.says.isEmpty())
            EXPECT_EQ(scalar(QString::fromUtf8(c.stored)), c.value);
    }
}


// What the recipe and ingredient saves refuse stops the import whole too,
// said in words naming the recipe or ingredient and the value: a RECIPE line
// that names no recipe, a name of blanks, an exchange or diet points too long
// for their box, diet points that are not whole, a recipe without a cost.
TEST_F(ImportRefusalTest, WhatTheSaveRefusesStopsTheImportWhole)
{
    // Stock, a second recipe of the file, for Soup's second line to use.
    const auto withStock = [](QByteArray body) {
        // Stock is added as a second recipe of the file, just before the closing RecipeList, so a
        // line of Soup can name a recipe that exists only in the file being imported.
        return body.replace("</RecipeList>", "<Recipe><RecipeID>100002</RecipeID>\r\n<Title>Stock</Title>\r\n"
                                             "<Servings>2</Servings>\r\n<Cost>3</Cost>\r\n</Recipe>\r\n</RecipeList>");
    };
    const QString inSoup = QStringLiteral(", in the recipe \"Soup\".");
    // The expected messages show UnitID 57 being taken as the unit RECIPE, which must name a
    // recipe through IngrRecipeID. An id of 0, an empty id and a missing id are each refused with
    // their own wording.
    const QString noRecipe = QStringLiteral("A line with the unit RECIPE names no recipe: ");
    const QString tooLong = QStringLiteral("it does not fit its box of 8 characters");
    // The RECIPE case reads Stock's title back through a join on IngrRecipeID. This checks that
    // the line points to the imported Stock, whatever id Stock was given in the data file, rather
    // than expecting the number 100002.
    const struct {
        const char* what;
        QByteArray body;
        QString says;                 // the end of the refusal; empty: imported
        const char* stored = nullptr; // an imported file: a query and what it gives
        // The blank-name cases show that a tab, a line break, or a mix of these with spaces all
        // count as blanks only.
        QVariant value = {};
    } cases[] = {
        {"a line with a real unit", kaleLine("<UnitID>58</UnitID>"), {},
         "SELECT UnitID FROM RecipeIngredients WHERE OrderID = 2", 58},
        {"a RECIPE line naming a recipe of the file",
         withStock(soup("<IngredientID>300001</IngredientID>\r\n<Amount>",
                        "<IngredientID>0</IngredientID>\r\n<UnitID>57</UnitID>\r\n<IngrRecipeID>100002</IngrRecipeID>\r\n<Amount>")),
         {}, "SELECT t.Title FROM RecipeIngredients l JOIN Recipes t ON t.RecipeID = l.IngrRecipeID WHERE l.OrderID = 2",
         QStringLiteral("Stock")},
        {"a RECIPE line with IngrRecipeID 0", kaleLine("<UnitID>57</UnitID>\r\n<IngrRecipeID>0</IngrRecipeID>"),
         noRecipe + "IngrRecipeID \"0\"" + inSoup},
        {"a RECIPE line with IngrRecipeID empty", kaleLine("<UnitID>57</UnitID>\r\n<IngrRecipeID></IngrRecipeID>"),
         noRecipe + "IngrRecipeID \"\"" + inSoup},
        {"a RECIPE line without IngrRecipeID", kaleLine("<UnitID>57</UnitID>"),
         noRecipe + "it has no IngrRecipeID" + inSoup},
        {"a name of blanks", soup("<Name>Kale</Name>", "<Name>   </Name>"),
         "The ingredient with IngredientID 300001 has a Name of blanks only."},
        {"a name of a tab", soup("<Name>Kale</Name>", "<Name>\t</Name>"),
         "The ingredient with IngredientID 300001 has a Name of blanks only."},
        {"a name of a line break", soup("<Name>Kale</Name>", "<Name>\r\n</Name>"),
         "The ingredient with IngredientID 300001 has a Name of blanks only."},
        {"a title of a tab and a line break", soup("<Title>Soup</Title>", "<Title> \t\r\n</Title>"),
         "The recipe with RecipeID 100001 has a Title of blanks only."},
        {"an exchange of eight characters", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ExFats>12345.67</ExFats>"), {},
         "SELECT ExFats FROM Recipes", 12345.67},
        {"an exchange too long", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ExFats>99999999999</ExFats>"),
         "\"99999999999\" is not a value for ExFats: " + tooLong + inSoup},
        {"an exchange of too many decimals", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ExOtherCarbs>0.123456789</ExOtherCarbs>"),
         "\"0.123456789\" is not a value for ExOtherCarbs: " + tooLong + inSoup},
        {"diet points too long", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<DietPoints>123456789</DietPoints>"),
         "\"123456789\" is not a value for DietPoints: " + tooLong + inSoup},
        {"a cost left out", soup("<Cost>1</Cost>\r\n", ""), "No Cost is given" + inSoup},
        {"an empty cost", soup("<Cost>1</Cost>", "<Cost></Cost>"), "No Cost is given" + inSoup},
    };
    // As in the previous table, stored values are read only after an import that was meant to
    // happen and did.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (importBody(QStringLiteral("saved.zle"), c.body, c.says) && c.says.isEmpty())
            EXPECT_EQ(scalar(QString::fromUtf8(c.stored)), c.value);
    }
}

// Diet points are a whole number, as their column and every report keep
// them: a fraction is refused, never rounded into one.
TEST_F(ImportRefusalTest, DietPointsThatAreNotWholeStopTheImport)
{
    // "3" and "3.0" both store the whole number 3. "3.7" and "0.0001" are refused rather than
    // rounded. "2,5" is read as two and a half and refused, not read as 25.
    const QString notWhole = QStringLiteral("diet points are a whole number, in the recipe \"Soup\".");
    const struct {
        const char* written;
        QString says;   // empty: imported as 3
    } cases[] = {
        {"3", {}},
        {"3.0", {}},
        {"3.7", "\"3.7\" is not a value for DietPoints: " + notWhole},
        {"2,5", "\"2,5\" is not a value for DietPoints: " + notWhole},
        {"0.0001", "\"0.0001\" is not a value for DietPoints: " + notWhole},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.written);
        // DietPoints is added right after Soup's Cost. Nothing else in the body changes, so a
        // refusal can only come from the written points.
        const QByteArray body = soup("<Cost>1</Cost>", QByteArray("<Cost>1</Cost>\r\n<DietPoints>") + c.written + "</DietPoints>");
        if (importBody(QStringLiteral("points.zle"), body, c.says) && c.says.isEmpty())
            EXPECT_EQ(scalar(QStringLiteral("SELECT DietPoints FROM Recipes")), QVariant(3));
    }
}

// A word is never a number: "True" and "False" are read only where the
// export writes them, in a Yes/No element.
TEST_F(ImportRefusalTest, AWordWhereANumberStandsStopsTheImport)
{
    // Only Yes/No elements such as ToUpload take the words. The expected rows show True stored as
    // -1 and False as 0.
    const QString inSoup = QStringLiteral(", in the recipe \"Soup\".");
    // The cases show that words in any letter case ("False", "false", "TRUE") are refused wherever
    // a number stands. The refusal for an id such as UnitID adds the digits-only explanation.
    const struct {
        const char* what;
        QByteArray body;
        QString says;                 // empty: imported
        const char* stored = nullptr;
        QVariant value = {};
    } cases[] = {
        {"ToUpload True", kale("<ToUpload>True</ToUpload>\r\n"), {}, "SELECT ToUpload FROM Ingredients WHERE Name = 'Kale'", -1},
        {"ToUpload False", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ToUpload>False</ToUpload>"), {},
         "SELECT ToUpload FROM Recipes", 0},
        {"Cost False", soup("<Cost>1</Cost>", "<Cost>False</Cost>"), "\"False\" is not a value for Cost" + inSoup},
        {"Cost false", soup("<Cost>1</Cost>", "<Cost>false</Cost>"), "\"false\" is not a value for Cost" + inSoup},
        {"Cost True", soup("<Cost>1</Cost>", "<Cost>True</Cost>"), "\"True\" is not a value for Cost" + inSoup},
        {"OrderID False", soup("<OrderID>1</OrderID>", "<OrderID>False</OrderID>"),
         "\"False\" is not a value for OrderID" + inSoup},
        {"Amount True", soup("<Amount>2</Amount>", "<Amount>True</Amount>"),
         "\"True\" is not a value for Amount" + inSoup},
        {"Servings True", soup("<Servings>4</Servings>", "<Servings>True</Servings>"),
         "\"True\" is not a number of Servings" + inSoup},
        {"ExMeats False", soup("<Cost>1</Cost>", "<Cost>1</Cost>\r\n<ExMeats>False</ExMeats>"),
         "\"False\" is not a value for ExMeats" + inSoup},
        {"an ingredient's Calories TRUE", kale("<Calories>TRUE</Calories>\r\n"),
         "\"TRUE\" is not a value for Calories, in the ingredient \"Kale\"."},
        {"a unit's id False", kaleLine("<UnitID>False</UnitID>"),
         "\"False\" is not a value for UnitID: an id is a whole number written in digits alone" + inSoup},
    };
    // Each case starts from a fresh data file in importBody. The stored value is checked only for
    // the two ToUpload cases that import.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        if (importBody(QStringLiteral("words.zle"), c.body, c.says) && c.says.isEmpty())
            EXPECT_EQ(scalar(QString::fromUtf8(c.stored)), c.value);
    }
}

} // namespace
