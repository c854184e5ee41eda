// Recipe export: sub-recipes, the refusal of standard recipes, the file's
// elements, values and digest, and the overwrite question.

#include "exchangefixture.h"

#include "exchange/exportrecipes.h"
#include "platform/msgbox.h"

namespace {

class ExportTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        ExchangeTest::SetUp();
        addIngredient(5, QStringLiteral("Flour"));
        addIngredient(100007, QStringLiteral("Salt & <Pepper>"), 57);
        addRecipe(50, QStringLiteral("Standard Stock"));
        addRecipe(100005, QStringLiteral("Main"), QStringLiteral("Mix &amp; stir\r\nBake"));
        addRecipe(100008, QStringLiteral("Sub"));
        addRecipe(100009, QStringLiteral("Plain"));
        addLine(100005, 100007, 1);
        addLine(100005, 5, 2);
        addLine(100005, 0, 3, 100008);
        addLine(100008, 5, 1);
    }
};

TEST_F(ExportTest, WritesSubRecipesIngredientsAndDigest)
{
    QList<qint64> ids{100005, 100009};
    ui->fileAnswers.push_back(file(QStringLiteral("out.zle")));
    EXPECT_FALSE(doExportRecipes(ids));
    EXPECT_EQ(ids, (QList<qint64>{100005, 100009, 100008}));
    EXPECT_EQ(ui->fileTitles, QStringList{QStringLiteral("Save Export As...")});

    const QByteArray bytes = read(file(QStringLiteral("out.zle")));
    ASSERT_FALSE(bytes.isEmpty());
    // The digest covers the file's length, which is the body's plus 80.
    EXPECT_TRUE(bytes.startsWith("<exportcode>" + digestForFileLength(bytes.size()).toLatin1() + "</exportcode>\r\n<export><IngrList><Ingredient><IngredientID>100007</IngredientID>\r\n"));
    EXPECT_TRUE(bytes.endsWith("</RecipeList>\r\n</export>\r\n\r\n"));
    const QString text = QString::fromLatin1(bytes);
    // Only user ingredients; every ingredient column, empty ones included.
    EXPECT_EQ(text.count(QStringLiteral("<Ingredient>")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("<Name>Salt &amp; &lt;Pepper&gt;</Name>\r\n<PluralName></PluralName>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Grouping>57</Grouping>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ToUpload>True</ToUpload>\r\n")));
    // Recipes: empty columns left out, zeros, numbers and memo line ends kept.
    EXPECT_EQ(text.count(QStringLiteral("<Recipe>")), 3);
    EXPECT_TRUE(text.contains(QStringLiteral("<Recipe><RecipeID>100005</RecipeID>\r\n<Title>Main</Title>\r\n"
                                             "<Directions>Mix &amp;amp; stir\r\nBake</Directions>\r\n<CategoryID>1</CategoryID>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Description>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Cost>12.75</Cost>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ToUpload>False</ToUpload>\r\n")));
    // Lines without ID and RecipeID; a plain line carries IngrRecipeID 0.
    EXPECT_FALSE(text.contains(QStringLiteral("<ID>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<RecipeIngredientList><RecipeIngredient><IngredientID>100007</IngredientID>\r\n"
                                             "<IngrRecipeID>0</IngrRecipeID>\r\n<Amount>1.5</Amount>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<IngredientID>0</IngredientID>\r\n<IngrRecipeID>100008</IngrRecipeID>")));
    // A recipe without lines has no list element.
    EXPECT_TRUE(text.contains(QStringLiteral("<Title>Plain</Title>")));
    EXPECT_EQ(text.count(QStringLiteral("<RecipeIngredientList>")), 2);

    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Export Successful"));
    EXPECT_EQ(ui->messages[0].prompt,
              QStringLiteral("Export Successful.\r\nIngredient(s) Exported: 1\r\nRecipe(s) Exported: 3"));
    EXPECT_EQ(ui->messages[0].flags, vbOKOnly | vbInformation);
}

TEST_F(ExportTest, StandardRecipesAreRefusedBeforeAnyDialog)
{
    addRecipe(100010, QStringLiteral("Uses Standard"));
    addLine(100010, 0, 1, 50);
    for (const QList<qint64>& selection : {QList<qint64>{100009, 50}, QList<qint64>{100010}}) {
        ui->messages.clear();
        QList<qint64> ids = selection;
        EXPECT_FALSE(doExportRecipes(ids));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, QStringLiteral("Cannot Export Standard Recipes."));
        EXPECT_EQ(ui->messages[0].prompt,
                  QStringLiteral("One or more standard recipes have been selected \r\nor a recipe has a standard recipe "
                                 "as an ingrediet.\r\nStandard recipes cannot be exported."));
    }
    EXPECT_TRUE(ui->fileTitles.isEmpty());
}

TEST_F(ExportTest, RecipesWithStandardIngredientsOnlyHaveNoIngredientList)
{
    QList<qint64> ids{100008};
    ui->fileAnswers.push_back(file(QStringLiteral("sub.zle")));
    doExportRecipes(ids);
    const QByteArray bytes = read(file(QStringLiteral("sub.zle")));
    EXPECT_FALSE(bytes.contains("<IngrList>"));
    EXPECT_TRUE(bytes.contains("<export><RecipeList><Recipe><RecipeID>100008</RecipeID>"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Export Successful.\r\nRecipe(s) Exported: 1"));
}

TEST_F(ExportTest, ExistingFileIsReplacedOnlyAfterYes)
{
    const QString target = file(QStringLiteral("old.zle"));
    write(target, "earlier content");
    QList<qint64> ids{100009};
    ui->fileAnswers.push_back(target);
    ui->msgAnswers.push_back(vbNo);
    doExportRecipes(ids);
    EXPECT_EQ(read(target), QByteArray("earlier content"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("File already exists.  Overwrite?"));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("File Exists"));
    EXPECT_EQ(glMsgAnswer, vbNo);

    ui->fileAnswers.push_back(target);
    ui->msgAnswers.push_back(vbYes);
    doExportRecipes(ids);
    EXPECT_TRUE(read(target).startsWith("<exportcode>"));
    EXPECT_FALSE(read(target).contains("earlier"));
}

TEST_F(ExportTest, CancelledDialogWritesNothing)
{
    QList<qint64> ids{100009};
    ui->fileAnswers.push_back(QString());
    doExportRecipes(ids);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(QDir(files->path()).isEmpty());
}

} // namespace
