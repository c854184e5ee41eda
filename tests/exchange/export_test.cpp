// Recipe export: sub-recipes, the refusal of standard recipes, the file's
// elements, values and digest, and the overwrite question.

#include "exchangefixture.h"

#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "platform/msgbox.h"
#include "rowsread.h"

#include "filesizelimit.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <sqlite3.h>
#include <QStandardPaths>

namespace {

// Tests doExportRecipes, and imports of what it wrote, over rows added in SetUp. Ingredient 5 and
// recipe 50 act as standard rows, and the rest are user rows. Main (100005) uses ingredient
// 100007, ingredient 5 and Sub (100008), Sub uses ingredient 5, and Plain (100009) has no lines.
// Each test queues ui->fileAnswers and ui->msgAnswers before the call and reads the ids list
// afterwards, because the export may add sub-recipes to it or remove recipes from it.
// ui->messages, fileTitles and fileStarts record what was shown.
class ExportTest : public ExchangeTest {
protected:
    void SetUp() override
    {
        // The base setup comes first, so the data file exists before rows are inserted.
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
    // Sub is appended after the selected recipes because Main uses it.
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
    // The reserved characters are escaped, and an empty PluralName is still written.
    EXPECT_TRUE(text.contains(QStringLiteral("<Name>Salt &amp; &lt;Pepper&gt;</Name>\r\n<PluralName></PluralName>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Grouping>57</Grouping>\r\n")));
    // The stored -1 of ToUpload is written as True; recipes' 0 appears below as False.
    EXPECT_TRUE(text.contains(QStringLiteral("<ToUpload>True</ToUpload>\r\n")));
    // Recipes: empty columns left out, zeros, numbers and memo line ends kept.
    EXPECT_EQ(text.count(QStringLiteral("<Recipe>")), 3);
    // The stored "&amp;" is escaped again, and the directions' CR LF stays inside the element.
    EXPECT_TRUE(text.contains(QStringLiteral("<Recipe><RecipeID>100005</RecipeID>\r\n<Title>Main</Title>\r\n"
                                             "<Directions>Mix &amp;amp; stir\r\nBake</Directions>\r\n<CategoryID>1</CategoryID>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Description>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<Cost>12.75</Cost>\r\n")));
    EXPECT_TRUE(text.contains(QStringLiteral("<ToUpload>False</ToUpload>\r\n")));
    // Lines without ID and RecipeID; a plain line carries IngrRecipeID 0.
    EXPECT_FALSE(text.contains(QStringLiteral("<ID>")));
    EXPECT_TRUE(text.contains(QStringLiteral("<RecipeIngredientList><RecipeIngredient><IngredientID>100007</IngredientID>\r\n"
                                             "<IngrRecipeID>0</IngrRecipeID>\r\n<Amount>1.5</Amount>\r\n")));
    // Sub-recipe lines carry IngredientID 0 beside the sub-recipe's id.
    EXPECT_TRUE(text.contains(QStringLiteral("<IngredientID>0</IngredientID>\r\n<IngrRecipeID>100008</IngrRecipeID>")));
    // A recipe without lines has no list element.
    EXPECT_TRUE(text.contains(QStringLiteral("<Title>Plain</Title>")));
    // Only Main and Sub have lines, so two lists.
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
    // The first selection holds standard recipe 50 itself, and the second holds a recipe that uses
    // 50 as a sub-recipe; both get the same refusal.
    for (const QList<qint64>& selection : {QList<qint64>{100009, 50}, QList<qint64>{100010}}) {
        ui->messages.clear();
        QList<qint64> ids = selection;
        EXPECT_FALSE(doExportRecipes(ids));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, QStringLiteral("Cannot Export Standard Recipes."));
        EXPECT_EQ(ui->messages[0].prompt,
                  QStringLiteral("One or more standard recipes have been selected \r\nor a recipe has a standard recipe "
                                 "as an ingredient.\r\nStandard recipes cannot be exported."));
    }
    // Neither refusal opened a save dialog.
    EXPECT_TRUE(ui->fileTitles.isEmpty());
}

TEST_F(ExportTest, RecipesWithStandardIngredientsOnlyHaveNoIngredientList)
{
    QList<qint64> ids{100008};
    ui->fileAnswers.push_back(file(QStringLiteral("sub.zle")));
    // Sub uses only ingredient 5, which is not written, so the file has no ingredient list.
    doExportRecipes(ids);
    const QByteArray bytes = read(file(QStringLiteral("sub.zle")));
    EXPECT_FALSE(bytes.contains("<IngrList>"));
    EXPECT_TRUE(bytes.contains("<export><RecipeList><Recipe><RecipeID>100008</RecipeID>"));
    ASSERT_EQ(ui->messages.size(), 1);
    // With no ingredient written, the report leaves out its ingredient line.
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Export Successful.\r\nRecipe(s) Exported: 1"));
}

TEST_F(ExportTest, ExistingFileIsReplacedOnlyAfterYes)
{
    const QString target = file(QStringLiteral("old.zle"));
    write(target, "earlier content");
    QList<qint64> ids{100009};
    ui->fileAnswers.push_back(target);
    // No to the overwrite question leaves the earlier content untouched.
    ui->msgAnswers.push_back(vbNo);
    doExportRecipes(ids);
    EXPECT_EQ(read(target), QByteArray("earlier content"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("File already exists.  Overwrite?"));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("File Exists"));
    // glMsgAnswer keeps the last answer given to a message.
    EXPECT_EQ(glMsgAnswer, vbNo);

    ui->fileAnswers.push_back(target);
    ui->msgAnswers.push_back(vbYes);
    doExportRecipes(ids);
    EXPECT_TRUE(read(target).startsWith("<exportcode>"));
    EXPECT_FALSE(read(target).contains("earlier"));
}

// A name whose suffix is not ".zle" gets it before the overwrite question,
// which then concerns the file written; ".zle" in any case is kept.
TEST_F(ExportTest, EveryExportFileEndsInZle)
{
    // The suffix test ignores case; any other suffix is kept and ".zle" is appended after it.
    const struct {
        const char* typed;
        const char* written;
    } cases[] = {
        {"pasta.v1.2", "pasta.v1.2.zle"}, {"pasta", "pasta.zle"},     {"notes.txt", "notes.txt.zle"},
        {"PASTA.ZLE", "PASTA.ZLE"},       {"Menu.Zle", "Menu.Zle"},   {"soup.zle", "soup.zle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        QList<qint64> ids{100009};
        ui->messages.clear();
        ui->fileAnswers.push_back(file(c.typed));
        doExportRecipes(ids);
        EXPECT_TRUE(read(file(c.written)).startsWith("<exportcode>"));
        // The typed name exists only when it was already the written one.
        EXPECT_EQ(QFile::exists(file(c.typed)), QString(c.typed) == c.written);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, QStringLiteral("Export Successful"));
    }
    // The final name exists: asked, and No keeps it.
    write(file("pasta.v1.2.zle"), "earlier content");
    QList<qint64> ids{100009};
    ui->messages.clear();
    // The typed name gains ".zle", and the overwrite question concerns that existing file.
    ui->fileAnswers.push_back(file("pasta.v1.2"));
    ui->msgAnswers.push_back(vbNo);
    doExportRecipes(ids);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("File already exists.  Overwrite?"));
    EXPECT_EQ(read(file("pasta.v1.2.zle")), QByteArray("earlier content"));
    EXPECT_FALSE(QFile::exists(file("pasta.v1.2")));
}

// A full disk (here the process's file size limit): the earlier file stays
// whole, nothing else is left in its folder, and the message says why.
TEST_F(ExportTest, AFullDiskKeepsTheEarlierFileAndSaysSo)
{
    const QString target = file(QStringLiteral("old.zle"));
    write(target, "earlier content");
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(target);
    ui->msgAnswers.push_back(vbYes);
    {
        // 300 bytes is fewer than Main's export needs, so the write fails partway; ok reports
        // whether the limit could be set.
        const FileSizeLimit full(300);
        ASSERT_TRUE(full.ok);
        doExportRecipes(ids);
    }
    EXPECT_EQ(read(target), QByteArray("earlier content"));
    // Hidden files are listed too, so a partial or temporary file left beside old.zle would show.
    EXPECT_EQ(QDir(files->path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("old.zle")});
    // Two messages: the overwrite question and the error.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, QStringLiteral("The export file could not be written.\r\n\r\n"
                                                     "The disk is full: free some space and try again."))
        << ui->messages[1].prompt.toStdString();
    EXPECT_EQ(ui->messages[1].title, QStringLiteral("Export")) << ui->messages[1].prompt.toStdString();
}

TEST_F(ExportTest, CancelledDialogWritesNothing)
{
    QList<qint64> ids{100009};
    // An empty answer stands for a cancelled save dialog.
    ui->fileAnswers.push_back(QString());
    doExportRecipes(ids);
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(QDir(files->path()).isEmpty());
}

// Sub-recipes of sub-recipes go into the file, each once, and come back on
// import with every line pointing at its recipe's new id.
TEST_F(ExportTest, SubRecipesOfEveryDepthTravelAndComeBack)
{
    addRecipe(100011, QStringLiteral("Base"));
    // Base is reached twice, through Sub and from Main directly, yet it must be written once.
    addLine(100008, 0, 2, 100011);    // Main > Sub > Base
    addLine(100005, 0, 4, 100011);    // and Main > Base directly
    addLine(100011, 5, 1);
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(file(QStringLiteral("deep.zle")));
    doExportRecipes(ids);
    // The set comparison together with the size shows that ids holds each recipe once.
    EXPECT_EQ(QSet<qint64>(ids.cbegin(), ids.cend()), (QSet<qint64>{100005, 100008, 100011}));
    EXPECT_EQ(ids.size(), 3);
    EXPECT_EQ(QString::fromLatin1(read(file(QStringLiteral("deep.zle")))).count(QStringLiteral("<Recipe>")), 3);
    EXPECT_TRUE(ui->messages.last().prompt.endsWith(QStringLiteral("Recipe(s) Exported: 3")));

    freshDataFile();
    // The fresh data file gets Flour back under id 5, which lines of all three recipes name.
    addIngredient(5, QStringLiteral("Flour"));
    ui->messages.clear();
    ui->fileAnswers.push_back(file(QStringLiteral("deep.zle")));
    ASSERT_TRUE(doImportRecipes());
    // One ingredient (100007) and three recipes are imported.
    EXPECT_EQ(ui->messages.last().prompt,
              QStringLiteral("Import Successful.\r\n\r\nIngredients Imported: 1\r\nRecipes Imported: 3"));
    // The import gives recipes new ids, so recipes are found by title.
    auto idOf = [&](const char* title) {
        return scalar(QStringLiteral("SELECT RecipeID FROM Recipes WHERE Title = ?"), {QString::fromLatin1(title)}).toLongLong();
    };
    // This collects the sub-recipe ids a recipe's lines point at, in OrderID order.
    auto subsOf = [&](const char* title) {
        QList<qint64> subs;
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
            QStringLiteral("SELECT IngrRecipeID FROM RecipeIngredients WHERE RecipeID = ? AND IngrRecipeID > 0 ORDER BY OrderID"),
            {idOf(title)});
        for (; !rs.eof(); rs.moveNext())
            subs << rs.value(0).toLongLong();
        rs.close();
        return subs;
    };
    EXPECT_EQ(subsOf("Main"), (QList<qint64>{idOf("Sub"), idOf("Base")}));
    EXPECT_EQ(subsOf("Sub"), QList<qint64>{idOf("Base")});
    // There are seven lines: four in Main, two in Sub and one in Base.
    EXPECT_EQ(count(QStringLiteral("RecipeIngredients")), 7);
}

// A standard recipe deeper down, or recipes that use each other, refuse the
// export before the file is asked for.
TEST_F(ExportTest, DeepStandardRecipesAndCyclesAreRefused)
{
    addRecipe(100011, QStringLiteral("Base"));
    addLine(100008, 0, 2, 100011);
    // The standard recipe sits two levels below the selected Main.
    addLine(100011, 0, 1, 50);
    QList<qint64> ids{100005};
    EXPECT_FALSE(doExportRecipes(ids));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Cannot Export Standard Recipes."));

    // Base's line now points at Main, closing the loop Main, Sub, Base, Main.
    exec(QStringLiteral("UPDATE RecipeIngredients SET IngrRecipeID = 100005 WHERE RecipeID = 100011"));
    ui->messages.clear();
    ids = {100009, 100005};
    // Plain is listed first, yet the cycle is reported starting from Main.
    EXPECT_FALSE(doExportRecipes(ids));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Cannot Export Recipes"));
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("These recipes use each other as ingredients:\r\n"
                                                     "\"Main\" uses \"Sub\" uses \"Base\" uses \"Main\"\r\n"
                                                     "A recipe that uses itself cannot be exported."));
    EXPECT_TRUE(ui->fileTitles.isEmpty());
}

TEST_F(ExportTest, RecipesBesideTheExportedOnesAreNeitherReadNorWritten)
{
    // exportTo counts the rows RowsRead sees during one export of Main and Plain and returns the
    // written bytes.
    auto exportTo = [&](const QString& name, int* rows) {
        QList<qint64> ids{100005, 100009};
        ui->fileAnswers.push_back(file(name));
        RowsRead counted;
        doExportRecipes(ids);
        *rows = counted.total();
        return read(file(name));
    };
    int rowsBefore = 0, rowsAfter = 0;
    const QByteArray before = exportTo(QStringLiteral("before.zle"), &rowsBefore);
    ASSERT_FALSE(before.isEmpty());
    // Thirty unrelated recipes with ten lines each, alternating ingredients 5 and 100007.
    for (int r = 0; r < 30; ++r) {
        addRecipe(200000 + r, QStringLiteral("Other %1").arg(r));
        for (int l = 1; l <= 10; ++l)
            addLine(200000 + r, l % 2 ? 5 : 100007, l);
    }
    const QByteArray after = exportTo(QStringLiteral("after.zle"), &rowsAfter);
    // Identical bytes and row counts show that the other recipes were neither written nor read.
    EXPECT_EQ(after, before);
    EXPECT_EQ(rowsAfter, rowsBefore);
}

// Before its file dialog the export reads each recipe and each line once,
// for both of its checks together, and every row under the wait cursor.
TEST_F(ExportTest, TheChecksBeforeTheDialogReadEachRowOnceUnderTheWaitCursor)
{
    // The check mark brings up the characters' question, so both checks run before the dialog.
    exec(QStringLiteral("UPDATE Recipes SET Title = 'Main \u2713' WHERE RecipeID = 100005"));
    struct Watch {
        QHash<QString, int> rows;
        int withoutWaitCursor = 0;
    } watch;
    sqlite3* db = VederID().deVidur().handle();
    // The callback runs once for each row a statement returns. It counts rows under the first four
    // words of the statement's SQL, counts rows read while the override cursor is absent or not a
    // wait cursor, and returns 0.
    sqlite3_trace_v2(db, SQLITE_TRACE_ROW, [](unsigned, void* self, void* stmt, void*) {
        auto* w = static_cast<Watch*>(self);
        ++w->rows[QString::fromUtf8(sqlite3_sql(static_cast<sqlite3_stmt*>(stmt))).section(QLatin1Char(' '), 0, 3)];
        const QCursor* cursor = QApplication::overrideCursor();
        if (!cursor || cursor->shape() != Qt::WaitCursor)
            ++w->withoutWaitCursor;
        return 0;
    }, &watch);
    QList<qint64> ids{100005, 100009};
    ui->fileAnswers.push_back(QString());   // the dialog cancelled: only the checks ran
    ui->msgAnswers.push_back(vbYes);         // to the characters' question
    doExportRecipes(ids);
    // The trace is removed before the assertions, so later queries are not counted.
    sqlite3_trace_v2(db, 0, nullptr, nullptr);

    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith(QStringLiteral("Some characters cannot be written")));
    EXPECT_EQ(ui->fileTitles.size(), 1);
    // Main, Sub and Plain: three recipe rows.
    EXPECT_EQ(watch.rows.value(QStringLiteral("SELECT * FROM Recipes")), 3);             // Main, Sub, Plain
    EXPECT_EQ(watch.rows.value(QStringLiteral("SELECT * FROM RecipeIngredients")), 4);   // Main's 3, Sub's 1
    EXPECT_EQ(watch.withoutWaitCursor, 0);
}

} // namespace

namespace {

TEST_F(ExportTest, ExportAndImportStartInTheFolderLastUsed)
{
    QList<qint64> ids{100009};
    ui->fileAnswers.push_back(file(QStringLiteral("first.zle")));
    doExportRecipes(ids);
    ui->fileAnswers.push_back(QString());   // the import's open dialog cancelled
    // A cancelled open dialog makes the import return false.
    EXPECT_FALSE(doImportRecipes());
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // The first dialog opens in the documents folder (the home folder on a
    // machine without one), the next one where the last file was chosen; the
    // folder is kept in the settings.
    const QString folder = QFileInfo(file(QStringLiteral("first.zle"))).absolutePath();
    // fileStarts records the folder each dialog opened in: first the documents or home folder,
    // then the folder of the exported file.
    EXPECT_EQ(ui->fileStarts,
              QStringList({QFileInfo(documents).isDir() ? documents : QDir::homePath(), folder}));
    EXPECT_EQ(ui->settings.value(QStringLiteral("Settings/ExchangeFolder")), folder);
}

} // namespace

// A value the import would refuse is named, and the export asks whether to
// write the other recipes: those holding such a value, using such an
// ingredient or using such a recipe at any depth are left out; No writes
// nothing.
TEST_F(ExportTest, RecipesTheImportWouldRefuseAreLeftOutOrNothingIsWritten)
{
    // Main uses Sub, whose Servings another program wrote as text.
    exec(QStringLiteral("UPDATE Recipes SET Servings = 'four' WHERE RecipeID = 100008"));
    const QString target = file(QStringLiteral("out.zle"));

    // Main uses Sub, so both are affected and only Plain could still go.
    QList<qint64> ids{100005, 100009};
    ui->msgAnswers.push_back(vbNo);
    doExportRecipes(ids);
    EXPECT_FALSE(QFileInfo::exists(target));
    // No was answered before any save dialog was opened.
    EXPECT_TRUE(ui->fileTitles.isEmpty());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Export"));
    EXPECT_EQ(ui->messages[0].flags, vbYesNo | vbQuestion | vbDefaultButton2);
    EXPECT_EQ(ui->messages[0].prompt,
              QStringLiteral("These values cannot be read by an import:\rRecipe \"Sub\": Servings \"four\"\r\r"
                             "Export the other recipes? The recipes that hold these values or use them are left out."));

    ui->messages.clear();
    ids = {100005, 100009};
    ui->msgAnswers.push_back(vbYes);
    ui->fileAnswers.push_back(target);
    doExportRecipes(ids);
    // Main is dropped because it uses Sub, which holds the value, and only Plain remains.
    EXPECT_EQ(ids, QList<qint64>{100009});
    const QString text = QString::fromLatin1(read(target));
    EXPECT_TRUE(text.contains(QStringLiteral("<Title>Plain</Title>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Title>Main</Title>")));
    EXPECT_FALSE(text.contains(QStringLiteral("<Title>Sub</Title>")));
    // Only Main used ingredient 100007, so no ingredient list is written.
    EXPECT_FALSE(text.contains(QStringLiteral("<IngrList>")));   // only Main used the user ingredient
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, QStringLiteral("Export Successful.\r\nRecipe(s) Exported: 1"));

    // The file it wrote is one its import takes.
    freshDataFile();
    ui->messages.clear();
    ui->fileAnswers.push_back(target);
    // The import accepts the file that holds only Plain.
    EXPECT_TRUE(doImportRecipes());
    EXPECT_EQ(count(QStringLiteral("Recipes")), 1);
}

// Each kind of value the import refuses is found where it stands; the
// question names five, then how many more.
TEST_F(ExportTest, EveryValueTheImportRefusesIsNamed)
{
    // Each case changes one value, gives the SQL that restores it, and gives the text the question
    // must name.
    const struct {
        const char* change;
        const char* undo;
        const char* named;
    } cases[] = {
        {"UPDATE Ingredients SET Calories = 'many' WHERE IngredientID = 100007",
         "UPDATE Ingredients SET Calories = 250.5 WHERE IngredientID = 100007",
         "Ingredient \"Salt & <Pepper>\": Calories \"many\""},
        {"UPDATE RecipeIngredients SET TextAmount = 'a handful' WHERE RecipeID = 100005 AND OrderID = 1",
         "UPDATE RecipeIngredients SET TextAmount = '1 1/2' WHERE RecipeID = 100005 AND OrderID = 1",
         "Recipe \"Main\", a line: TextAmount \"a handful\""},
        {"UPDATE RecipeIngredients SET IngrRecipeID = 'abc' WHERE RecipeID = 100005 AND OrderID = 3",
         "UPDATE RecipeIngredients SET IngrRecipeID = 100008 WHERE RecipeID = 100005 AND OrderID = 3",
         "Recipe \"Main\", a line: IngrRecipeID \"abc\""},
        {"UPDATE Recipes SET Cost = '12 EUR' WHERE RecipeID = 100005",
         "UPDATE Recipes SET Cost = 12.75 WHERE RecipeID = 100005", "Recipe \"Main\": Cost \"12 EUR\""},
        {"UPDATE RecipeIngredients SET TextAmount = '1e308' WHERE RecipeID = 100005 AND OrderID = 1",
         "UPDATE RecipeIngredients SET TextAmount = '1 1/2' WHERE RecipeID = 100005 AND OrderID = 1",
         "Recipe \"Main\", a line: TextAmount \"1e308\""},
        {"UPDATE Recipes SET Servings = 0 WHERE RecipeID = 100005",
         "UPDATE Recipes SET Servings = 4 WHERE RecipeID = 100005", "Recipe \"Main\": Servings \"0\""},
        {"UPDATE Recipes SET Servings = NULL WHERE RecipeID = 100005",
         "UPDATE Recipes SET Servings = 4 WHERE RecipeID = 100005", "Recipe \"Main\": Servings \"\""},
        {"UPDATE RecipeIngredients SET TextAmount = '1.5' WHERE RecipeID = 100005 AND OrderID = 1",
         "UPDATE RecipeIngredients SET TextAmount = '1 1/2' WHERE RecipeID = 100005 AND OrderID = 1",
         "Recipe \"Main\", a line: TextAmount \"1.5\""},
        {"UPDATE RecipeIngredients SET TextAmount = NULL, Amount = 100000 WHERE RecipeID = 100005 AND OrderID = 1",
         "UPDATE RecipeIngredients SET TextAmount = '1 1/2', Amount = 1.5 WHERE RecipeID = 100005 AND OrderID = 1",
         "Recipe \"Main\", a line: Amount \"100000\""},
        {"UPDATE Recipes SET Cost = 1e999 WHERE RecipeID = 100005",
         "UPDATE Recipes SET Cost = 12.75 WHERE RecipeID = 100005", "Recipe \"Main\": Cost \"inf\""},
        // What no editor takes: a cost out of range, a figure below 0 or too
        // long for its box, a missing name, an id not whole, a gone row.
        {"UPDATE Recipes SET Cost = -5 WHERE RecipeID = 100005",
         "UPDATE Recipes SET Cost = 12.75 WHERE RecipeID = 100005", "Recipe \"Main\": Cost \"-5\""},
        {"UPDATE Recipes SET Cost = 123456789 WHERE RecipeID = 100005",
         "UPDATE Recipes SET Cost = 12.75 WHERE RecipeID = 100005", "Recipe \"Main\": Cost \"123456789\""},
        {"UPDATE Recipes SET Title = '' WHERE RecipeID = 100005",
         "UPDATE Recipes SET Title = 'Main' WHERE RecipeID = 100005", "Recipe \"\": Title \"\""},
        {"UPDATE Recipes SET Title = NULL WHERE RecipeID = 100005",
         "UPDATE Recipes SET Title = 'Main' WHERE RecipeID = 100005", "Recipe \"\": Title \"\""},
        {"UPDATE Ingredients SET Name = '' WHERE IngredientID = 100007",
         "UPDATE Ingredients SET Name = 'Salt & <Pepper>' WHERE IngredientID = 100007", "Ingredient \"\": Name \"\""},
        {"UPDATE Ingredients SET UnitQuantity = -100 WHERE IngredientID = 100007",
         "UPDATE Ingredients SET UnitQuantity = 100 WHERE IngredientID = 100007",
         "Ingredient \"Salt & <Pepper>\": UnitQuantity \"-100\""},
        {"UPDATE Recipes SET ExMeats = -1 WHERE RecipeID = 100008",
         "UPDATE Recipes SET ExMeats = NULL WHERE RecipeID = 100008", "Recipe \"Sub\": ExMeats \"-1\""},
        {"UPDATE Recipes SET Calories = 1e10 WHERE RecipeID = 100005",
         "UPDATE Recipes SET Calories = 310.25 WHERE RecipeID = 100005", "Recipe \"Main\": Calories \"10000000000\""},
        {"UPDATE RecipeIngredients SET IngredientID = 0.5 WHERE RecipeID = 100005 AND OrderID = 2",
         "UPDATE RecipeIngredients SET IngredientID = 5 WHERE RecipeID = 100005 AND OrderID = 2",
         "Recipe \"Main\", a line: IngredientID \"0.5\""},
        {"UPDATE RecipeIngredients SET IngredientID = 77 WHERE RecipeID = 100005 AND OrderID = 2",
         "UPDATE RecipeIngredients SET IngredientID = 5 WHERE RecipeID = 100005 AND OrderID = 2",
         "Recipe \"Main\", a line: IngredientID \"77\""},
        {"UPDATE RecipeIngredients SET IngrRecipeID = 100077 WHERE RecipeID = 100005 AND OrderID = 3",
         "UPDATE RecipeIngredients SET IngrRecipeID = 100008 WHERE RecipeID = 100005 AND OrderID = 3",
         "Recipe \"Main\", a line: IngrRecipeID \"100077\""},
        {"UPDATE RecipeIngredients SET UnitID = 999 WHERE RecipeID = 100005 AND OrderID = 1",
         "UPDATE RecipeIngredients SET UnitID = 1 WHERE RecipeID = 100005 AND OrderID = 1",
         "Recipe \"Main\", a line: UnitID \"999\""},
        // What the saves refuse: a RECIPE line naming no recipe, a name of
        // blanks, an exchange or diet points too long for the box, diet
        // points not whole, no cost; and a word in a number.
        {"UPDATE RecipeIngredients SET IngrRecipeID = 0 WHERE RecipeID = 100005 AND OrderID = 3",
         "UPDATE RecipeIngredients SET IngrRecipeID = 100008 WHERE RecipeID = 100005 AND OrderID = 3",
         "Recipe \"Main\", a line: IngrRecipeID \"0\""},
        {"UPDATE RecipeIngredients SET IngrRecipeID = NULL WHERE RecipeID = 100005 AND OrderID = 3",
         "UPDATE RecipeIngredients SET IngrRecipeID = 100008 WHERE RecipeID = 100005 AND OrderID = 3",
         "Recipe \"Main\", a line: IngrRecipeID \"\""},
        {"UPDATE Ingredients SET Name = ' \t' WHERE IngredientID = 100007",
         "UPDATE Ingredients SET Name = 'Salt & <Pepper>' WHERE IngredientID = 100007", "Ingredient \" \t\": Name \" \t\""},
        {"UPDATE Recipes SET Title = char(10) WHERE RecipeID = 100005",
         "UPDATE Recipes SET Title = 'Main' WHERE RecipeID = 100005", "Recipe \"\n\": Title \"\n\""},
        {"UPDATE Recipes SET ExFats = 99999999999 WHERE RecipeID = 100005",
         "UPDATE Recipes SET ExFats = NULL WHERE RecipeID = 100005", "Recipe \"Main\": ExFats \"99999999999\""},
        {"UPDATE Recipes SET DietPoints = 123456789 WHERE RecipeID = 100005",
         "UPDATE Recipes SET DietPoints = NULL WHERE RecipeID = 100005", "Recipe \"Main\": DietPoints \"123456789\""},
        {"UPDATE Recipes SET DietPoints = 2.5 WHERE RecipeID = 100005",
         "UPDATE Recipes SET DietPoints = NULL WHERE RecipeID = 100005", "Recipe \"Main\": DietPoints \"2.5\""},
        {"UPDATE Recipes SET Cost = '' WHERE RecipeID = 100005",
         "UPDATE Recipes SET Cost = 12.75 WHERE RecipeID = 100005", "Recipe \"Main\": Cost \"\""},
        {"UPDATE RecipeIngredients SET OrderID = 'False' WHERE RecipeID = 100005 AND OrderID = 2",
         "UPDATE RecipeIngredients SET OrderID = 2 WHERE RecipeID = 100005 AND OrderID = 'False'",
         "Recipe \"Main\", a line: OrderID \"False\""},
    };
    // In every case Main is left out and Plain exported. For the Sub case this happens because
    // Main uses Sub.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        exec(QString::fromUtf8(c.change));
        QList<qint64> ids{100005, 100009};
        ui->messages.clear();
        ui->msgAnswers.push_back(vbYes);
        ui->fileAnswers.push_back(file(QStringLiteral("kinds.zle")));
        doExportRecipes(ids);
        ASSERT_FALSE(ui->messages.isEmpty());
        EXPECT_TRUE(ui->messages[0].prompt.contains(QString::fromUtf8(c.named))) << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(ids, QList<qint64>{100009});
        // The value is restored so the next case starts from the fixture's rows.
        exec(QString::fromUtf8(c.undo));
    }

    // Eight values: five named, then the rest counted.
    exec(QStringLiteral("UPDATE Recipes SET Servings = 'x', Cost = 'y', Calories = 'z', Sodium = 'w' "
                        "WHERE RecipeID IN (100005, 100008)"));
    // Main alone is selected; with Sub it holds all eight bad values.
    QList<qint64> ids{100005};
    ui->messages.clear();
    const auto dialogs = ui->fileTitles.size();
    doExportRecipes(ids);
    ASSERT_EQ(ui->messages.size(), 1);
    const QString prompt = ui->messages[0].prompt;
    // Only five items are named; the other three are counted in one line.
    EXPECT_EQ(prompt.count(QStringLiteral("\rRecipe ")), 5);
    EXPECT_TRUE(prompt.contains(QStringLiteral("\rand 3 more\r"))) << prompt.toStdString();
    // Nothing is left to export: said, and nothing asked.
    EXPECT_EQ(ui->messages[0].flags, vbOKOnly | vbExclamation);
    EXPECT_TRUE(prompt.endsWith(QStringLiteral("nothing was exported.")));
    // The count of dialogs is unchanged: no save dialog opened.
    EXPECT_EQ(ui->fileTitles.size(), dialogs);
}
