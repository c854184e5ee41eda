// Recipe import: a round trip into a fresh data file, duplicate checks,
// and files that are refused or fail without changing the data file.

#include "exchangefixture.h"

#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QLocale>
#include <QTreeWidget>

namespace {

class ImportTest : public ExchangeTest {
protected:
    // Answers a duplicates window: records its caption and rows, then presses
    // the button.
    void answerDuplicates(const char* button)
    {
        ui->modalHandlers.insert(QStringLiteral("frmImportDuplicates"), [this, button](QWidget* w) {
            QStringList rows;
            auto* lv = w->findChild<QTreeWidget*>(QStringLiteral("lvResults"));
            for (int i = 0; lv && i < lv->topLevelItemCount(); ++i)
                rows << lv->topLevelItem(i)->text(0);
            duplicates << w->windowTitle() + QStringLiteral(": ") + rows.join(QLatin1Char('|'));
            w->findChild<QAbstractButton*>(QLatin1String(button))->click();
        });
    }
    bool import(const QString& path)
    {
        ui->fileAnswers.push_back(path);
        return doImportRecipes();
    }
    qint64 idOf(const QString& table, const QString& idColumn, const QString& nameColumn, const QString& name)
    {
        return scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(idColumn, table, nameColumn), {name})
            .toLongLong();
    }
    QStringList duplicates;
};

TEST_F(ImportTest, RoundTripRenumbersIdsAndRepointsLines)
{
    addIngredient(5, QStringLiteral("Flour"));
    addIngredient(100007, QStringLiteral("Salt & Pepper"), 57);
    addIngredient(100009, QStringLiteral("Basil"), 42);
    addRecipe(100005, QStringLiteral("Main"), QStringLiteral("Mix & stir\r\nBake <hot>"));
    addRecipe(100008, QStringLiteral("Sub"));
    addLine(100005, 100007, 1);
    addLine(100005, 5, 2);
    addLine(100005, 0, 3, 100008);
    addLine(100008, 100009, 1);
    exec(QStringLiteral("UPDATE Recipes SET DietPoints = 3, ExFats = 2.25 WHERE RecipeID = 100005"));
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(file(QStringLiteral("rt.zle")));
    doExportRecipes(ids);

    freshDataFile();
    addIngredient(5, QStringLiteral("Flour"));
    addIngredient(6, QStringLiteral("Basil"));
    ui->messages.clear();
    answerDuplicates("cmdImport");
    EXPECT_TRUE(import(file(QStringLiteral("rt.zle"))));

    EXPECT_EQ(ui->fileTitles.last(), QStringLiteral("Open File..."));
    EXPECT_EQ(duplicates, QStringList{QStringLiteral("Duplicate Ingredients Possible: Basil")});
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Zestrel is about to import 2 recipe(s)\r\nContinue?"));
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("Import"));
    EXPECT_EQ(ui->messages[1].title, QStringLiteral("Import Successful"));
    EXPECT_EQ(ui->messages[1].prompt,
              QStringLiteral("Import Successful.\r\n\r\nIngredients Imported: 2\r\nRecipes Imported: 2"));

    // New ids from 100001; store sections above 42 become 23.
    const qint64 salt = idOf(QStringLiteral("Ingredients"), QStringLiteral("IngredientID"), QStringLiteral("Name"),
                             QStringLiteral("Salt & Pepper"));
    const qint64 basil = scalar(QStringLiteral("SELECT IngredientID FROM Ingredients WHERE Name = 'Basil' AND IngredientID > 100000")).toLongLong();
    EXPECT_EQ(QSet<qint64>({salt, basil}), QSet<qint64>({100001, 100002}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Grouping FROM Ingredients WHERE IngredientID = ?"), {salt}).toInt(), 23);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Grouping FROM Ingredients WHERE IngredientID = ?"), {basil}).toInt(), 42);
    EXPECT_EQ(scalar(QStringLiteral("SELECT ToUpload FROM Ingredients WHERE IngredientID = ?"), {salt}).toInt(), -1);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Calories FROM Ingredients WHERE IngredientID = ?"), {salt}).toDouble(), 250.5);

    const qint64 main = idOf(QStringLiteral("Recipes"), QStringLiteral("RecipeID"), QStringLiteral("Title"), QStringLiteral("Main"));
    const qint64 sub = idOf(QStringLiteral("Recipes"), QStringLiteral("RecipeID"), QStringLiteral("Title"), QStringLiteral("Sub"));
    EXPECT_EQ(QSet<qint64>({main, sub}), QSet<qint64>({100001, 100002}));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Directions FROM Recipes WHERE RecipeID = ?"), {main}).toString(),
              QStringLiteral("Mix & stir\r\nBake <hot>"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT Cost FROM Recipes WHERE RecipeID = ?"), {main}).toDouble(), 12.75);
    EXPECT_EQ(scalar(QStringLiteral("SELECT DietPoints FROM Recipes WHERE RecipeID = ?"), {main}), QVariant(3));
    EXPECT_EQ(scalar(QStringLiteral("SELECT ExFats FROM Recipes WHERE RecipeID = ?"), {main}).toDouble(), 2.25);
    EXPECT_TRUE(scalar(QStringLiteral("SELECT Description IS NULL FROM Recipes WHERE RecipeID = ?"), {main}).toBool());

    // Lines: the new ingredient and sub-recipe ids, standard ids unchanged, 0 stays 0.
    auto lines = [&](qint64 recipe) {
        QStringList out;
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
            QStringLiteral("SELECT IngredientID, IngrRecipeID, UnitID, TextAmount, Amount, OrderID FROM RecipeIngredients "
                           "WHERE RecipeID = ? ORDER BY OrderID"), {recipe});
        for (; !rs.eof(); rs.moveNext())
            out << QStringLiteral("%1/%2/%3/%4/%5/%6").arg(rs.value(0).toString(), rs.value(1).toString(), rs.value(2).toString(),
                                                       rs.value(3).toString(), rs.value(4).toString(), rs.value(5).toString());
        rs.close();
        return out;
    };
    EXPECT_EQ(lines(main), (QStringList{QStringLiteral("%1/0/1/1 1/2/1.5/1").arg(salt), QStringLiteral("5/0/1/1 1/2/1.5/2"),
                                        QStringLiteral("0/%1/57/1 1/2/1.5/3").arg(sub)}));
    EXPECT_EQ(lines(sub), QStringList{QStringLiteral("%1/0/1/1 1/2/1.5/1").arg(basil)});

    // A second import stores second copies under further ids.
    ui->messages.clear();
    duplicates.clear();
    EXPECT_TRUE(import(file(QStringLiteral("rt.zle"))));
    EXPECT_EQ(duplicates.size(), 2);   // ingredients, then recipes
    EXPECT_EQ(duplicates[1], QStringLiteral("Duplicate Recipes Possible: Main|Sub"));
    EXPECT_EQ(count(QStringLiteral("Recipes")), 4);
    EXPECT_EQ(scalar(QStringLiteral("SELECT MAX(RecipeID) FROM Recipes")).toLongLong(), 100004);
    EXPECT_EQ(count(QStringLiteral("RecipeIngredients")), 8);
}

TEST_F(ImportTest, CancelInADuplicatesWindowImportsNothing)
{
    addIngredient(100007, QStringLiteral("Basil"));
    addRecipe(100005, QStringLiteral("Main"));
    addLine(100005, 100007, 1);
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(file(QStringLiteral("c.zle")));
    doExportRecipes(ids);
    ui->messages.clear();

    answerDuplicates("cmdCancel");
    EXPECT_FALSE(import(file(QStringLiteral("c.zle"))));
    EXPECT_EQ(duplicates.size(), 1);
    EXPECT_TRUE(ui->messages.isEmpty());   // no confirmation question
    EXPECT_EQ(count(QStringLiteral("Ingredients")), 1);
    EXPECT_EQ(count(QStringLiteral("Recipes")), 1);
}

// Files refused before anything is asked or written: a changed length or
// digest, files that are no export files, a damaged structure.
TEST_F(ImportTest, ChangedOrMalformedFilesAreRefusedWithAMessage)
{
    addRecipe(100005, QStringLiteral("Main"));
    QList<qint64> ids{100005};
    ui->fileAnswers.push_back(file(QStringLiteral("good.zle")));
    doExportRecipes(ids);
    const QByteArray good = read(file(QStringLiteral("good.zle")));
    QByteArray otherDigest = good;
    otherDigest[12] = otherDigest[12] == 'a' ? 'b' : 'a';

    const struct {
        const char* what;
        QByteArray bytes;
        const char* says = "";
    } cases[] = {
        {"one character more", QByteArray(good).replace("<Title>Main", "<Title>Mains")},
        {"digest edited", otherDigest},
        {"empty file", QByteArray()},
        {"not an export file", QByteArray("\x00\x01<<>>></</garbage", 18)},
        {"end tag missing", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>x</Recipe>\r\n</RecipeList>\r\n")},
        {"unknown column", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n<Bogus'); DROP TABLE Recipes;--</Bogus'); DROP TABLE Recipes;-->\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"not a number", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>cheap</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"recipe without id", exportFile("<RecipeList><Recipe><Title>x</Title>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"digits grouped", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1,234.5</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"second RecipeID", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<RecipeID>100002</RecipeID>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n"), "A recipe holds the element RecipeID twice."},
        {"column twice", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n<cost>2</cost>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"second IngredientID", exportFile("<IngrList><Ingredient><IngredientID>300001</IngredientID>\r\n<IngredientID>300002</IngredientID>\r\n</Ingredient>\r\n</IngrList>\r\n"
                                           "<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"line column twice", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList><RecipeIngredient>"
                                         "<IngredientID>5</IngredientID>\r\n<IngredientID>6</IngredientID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"same recipe id twice", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n"
                                            "<Recipe><RecipeID>100001.0</RecipeID>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n")},
        {"recipes using each other", exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>A</Title>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList><RecipeIngredient>"
                                                "<IngrRecipeID>100002</IngrRecipeID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n"
                                                "<Recipe><RecipeID>100002</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>B</Title>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList><RecipeIngredient>"
                                                "<IngrRecipeID>100001</IngrRecipeID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n</RecipeList>\r\n"),
         "These recipes use each other as ingredients: \"A\", \"B\"."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        write(file(QStringLiteral("bad.zle")), c.bytes);
        ui->messages.clear();
        EXPECT_FALSE(import(file(QStringLiteral("bad.zle"))));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, QStringLiteral("Import"));
        EXPECT_TRUE(ui->messages[0].prompt.startsWith(QStringLiteral("The file \"bad.zle\" cannot be imported.")));
        EXPECT_TRUE(ui->messages[0].prompt.endsWith(QString::fromUtf8(c.says))) << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(count(QStringLiteral("Recipes")), 1);
    }
    // The unchanged file passes the check.
    ui->messages.clear();
    answerDuplicates("cmdImport");
    ui->msgAnswers.push_back(vbNo);
    EXPECT_FALSE(import(file(QStringLiteral("good.zle"))));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt.toStdString(), std::string( "Zestrel is about to import 1 recipe(s)\r\nContinue?"));
}

TEST_F(ImportTest, StandardRecipesAlreadyHeldAreNotImportedAgain)
{
    addRecipe(50, QStringLiteral("Standard Stock"));
    const QByteArray body =
        "<RecipeList><Recipe><RecipeID>50</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Standard Stock</Title>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>200001</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Soup</Title>\r\n<Cost>2</Cost>\r\n"
        "<RecipeIngredientList><RecipeIngredient><IngredientID>0</IngredientID>\r\n<IngrRecipeID>50</IngrRecipeID>\r\n"
        "<UnitID>57</UnitID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>200002</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Stew &amp; Dumplings</Title>\r\n<Cost>3</Cost>\r\n</Recipe>\r\n"
        "</RecipeList>\r\n";
    write(file(QStringLiteral("std.zle")), exportFile(body));
    EXPECT_TRUE(import(file(QStringLiteral("std.zle"))));
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Zestrel is about to import 2 recipe(s)\r\nContinue?"));
    EXPECT_EQ(ui->messages[1].prompt, QStringLiteral("Import Successful.\r\n\r\nRecipes Imported: 2"));
    EXPECT_EQ(count(QStringLiteral("Recipes")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID = 100002")).toString(),
              QStringLiteral("Stew & Dumplings"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT IngrRecipeID FROM RecipeIngredients WHERE RecipeID = 100001")).toInt(), 50);

    // Only standard recipes that are held: nothing to import.
    write(file(QStringLiteral("only.zle")),
          exportFile("<RecipeList><Recipe><RecipeID>50</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Standard Stock</Title>\r\n"
                     "<Cost>1</Cost>\r\n</Recipe>\r\n</RecipeList>\r\n"));
    ui->messages.clear();
    EXPECT_FALSE(import(file(QStringLiteral("only.zle"))));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, QStringLiteral("No Recipes to Import"));
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Recipes in this file have already been imported."));
    EXPECT_EQ(glMsgAnswer, vbNo);
}

// A recipe the data file refuses is left out with its lines, and so is a
// recipe that uses it; the others go in and the report counts both.
TEST_F(ImportTest, AFailingRecipeIsLeftOutWholeAndTheImportGoesOn)
{
    // A row refused by the data file itself, past every check of the file.
    exec(QStringLiteral("CREATE TRIGGER RefuseOne BEFORE INSERT ON Recipes WHEN NEW.Title = 'Refused' "
                        "BEGIN SELECT RAISE(ABORT, 'refused by the data file'); END"));
    const QByteArray line = "<UnitID>1</UnitID>\r\n<OrderID>1</OrderID>\r\n";
    const QByteArray body =
        "<IngrList><Ingredient><IngredientID>300001</IngredientID>\r\n<Name>Thyme</Name>\r\n</Ingredient>\r\n</IngrList>\r\n"
        "<RecipeList>"
        "<Recipe><RecipeID>200001</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Soup</Title>\r\n<Cost>2</Cost>\r\n<RecipeIngredientList>"
        "<RecipeIngredient><IngredientID>300001</IngredientID>\r\n<IngrRecipeID>0</IngrRecipeID>\r\n" + line + "</RecipeIngredient>\r\n"
        "<RecipeIngredient><IngredientID>0</IngredientID>\r\n<IngrRecipeID>200003</IngrRecipeID>\r\n" + line + "</RecipeIngredient>\r\n"
        "</RecipeIngredientList>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>200002</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Refused</Title>\r\n<Cost>5</Cost>\r\n<RecipeIngredientList>"
        "<RecipeIngredient><IngredientID>300001</IngredientID>\r\n" + line + "</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>200003</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Broth</Title>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList>"
        "<RecipeIngredient><IngredientID>300001</IngredientID>\r\n" + line + "</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>200004</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Stew</Title>\r\n<Cost>3</Cost>\r\n<RecipeIngredientList>"
        "<RecipeIngredient><IngredientID>0</IngredientID>\r\n<IngrRecipeID>200002</IngrRecipeID>\r\n" + line + "</RecipeIngredient>\r\n"
        "</RecipeIngredientList>\r\n</Recipe>\r\n"
        "</RecipeList>\r\n";
    write(file(QStringLiteral("fail.zle")), exportFile(body));
    EXPECT_TRUE(import(file(QStringLiteral("fail.zle"))));

    ASSERT_EQ(ui->messages.size(), 4);
    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Zestrel is about to import 4 recipe(s)\r\nContinue?"));
    EXPECT_EQ(ui->messages[1].prompt,
              QStringLiteral("Error: 1811\r\n\r\nrefused by the data file\r\n\r\n"
                             "The recipe \"Refused\" was not imported."));
    EXPECT_TRUE(ui->messages[2].prompt.startsWith(QStringLiteral("Error: 787\r\n\r\n")));
    EXPECT_TRUE(ui->messages[2].prompt.contains(QStringLiteral("\"Refused\"")));
    EXPECT_TRUE(ui->messages[2].prompt.endsWith(QStringLiteral("The recipe \"Stew\" was not imported.")));
    EXPECT_EQ(ui->messages[3].title, QStringLiteral("Import Finished"));
    EXPECT_EQ(ui->messages[3].prompt, QStringLiteral("Import Finished.\r\n\r\nIngredients Imported: 1\r\n"
                                                     "Recipes Imported: 2\r\nRecipes Left Out: 2"));

    // The sub-recipe went in first; every line points at a row that exists.
    const qint64 broth = idOf(QStringLiteral("Recipes"), QStringLiteral("RecipeID"), QStringLiteral("Title"), QStringLiteral("Broth"));
    const qint64 soup = idOf(QStringLiteral("Recipes"), QStringLiteral("RecipeID"), QStringLiteral("Title"), QStringLiteral("Soup"));
    EXPECT_EQ(broth, 100001);
    EXPECT_EQ(soup, 100002);
    EXPECT_EQ(count(QStringLiteral("Recipes")), 2);
    EXPECT_EQ(count(QStringLiteral("RecipeIngredients")), 3);
    EXPECT_EQ(scalar(QStringLiteral("SELECT IngrRecipeID FROM RecipeIngredients WHERE RecipeID = ? AND IngrRecipeID > 0"), {soup})
                  .toLongLong(), broth);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM RecipeIngredients WHERE RecipeID NOT IN (SELECT RecipeID FROM Recipes) "
                                    "OR (IngredientID > 0 AND IngredientID NOT IN (SELECT IngredientID FROM Ingredients)) "
                                    "OR (IngrRecipeID > 0 AND IngrRecipeID NOT IN (SELECT RecipeID FROM Recipes))")).toInt(), 0);
    EXPECT_FALSE(VederID().deVidur().inTransaction());
}

// Ids of 100000 or less name the standard rows this data file holds; any
// other row of the file takes a new id above the standard range.
TEST_F(ImportTest, FileIdsNeverClaimTheStandardRange)
{
    addIngredient(5, QStringLiteral("Flour"));
    addRecipe(50, QStringLiteral("Standard Stock"));
    addRecipe(99999, QStringLiteral("Last Standard"));   // the next new id would be 100000
    const QByteArray body =
        "<IngrList><Ingredient><IngredientID>5</IngredientID>\r\n<Name>Flour</Name>\r\n</Ingredient>\r\n"
        "<Ingredient><IngredientID>7</IngredientID>\r\n<Name>Forged</Name>\r\n</Ingredient>\r\n</IngrList>\r\n"
        "<RecipeList>"
        "<Recipe><RecipeID>50</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Standard Stock</Title>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>60</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Claims 60</Title>\r\n<Cost>1</Cost>\r\n</Recipe>\r\n"
        "<Recipe><RecipeID>200001</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Uses Them</Title>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList>"
        "<RecipeIngredient><IngredientID>5</IngredientID>\r\n<OrderID>1</OrderID>\r\n</RecipeIngredient>\r\n"
        "<RecipeIngredient><IngredientID>7</IngredientID>\r\n<OrderID>2</OrderID>\r\n</RecipeIngredient>\r\n"
        "<RecipeIngredient><IngredientID>0</IngredientID>\r\n<IngrRecipeID>50</IngrRecipeID>\r\n<OrderID>3</OrderID>\r\n</RecipeIngredient>\r\n"
        "<RecipeIngredient><IngredientID>0</IngredientID>\r\n<IngrRecipeID>60</IngrRecipeID>\r\n<OrderID>4</OrderID>\r\n</RecipeIngredient>\r\n"
        "</RecipeIngredientList>\r\n</Recipe>\r\n"
        "</RecipeList>\r\n";
    write(file(QStringLiteral("forged.zle")), exportFile(body));
    answerDuplicates("cmdImport");
    EXPECT_TRUE(import(file(QStringLiteral("forged.zle"))));

    EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Zestrel is about to import 2 recipe(s)\r\nContinue?"));
    EXPECT_EQ(ui->messages.last().prompt, QStringLiteral("Import Successful.\r\n\r\nIngredients Imported: 1\r\n"
                                                         "Recipes Imported: 2"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Recipes WHERE RecipeID <= 100000")).toInt(), 2);
    EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM Ingredients WHERE IngredientID <= 100000")).toInt(), 1);
    EXPECT_EQ(idOf(QStringLiteral("Ingredients"), QStringLiteral("IngredientID"), QStringLiteral("Name"), QStringLiteral("Forged")), 100001);
    const qint64 claims = idOf(QStringLiteral("Recipes"), QStringLiteral("RecipeID"), QStringLiteral("Title"), QStringLiteral("Claims 60"));
    EXPECT_EQ(claims, 100001);
    const qint64 user = idOf(QStringLiteral("Recipes"), QStringLiteral("RecipeID"), QStringLiteral("Title"), QStringLiteral("Uses Them"));
    QStringList lines;
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
        QStringLiteral("SELECT IngredientID, IngrRecipeID FROM RecipeIngredients WHERE RecipeID = ? ORDER BY OrderID"), {user});
    for (; !rs.eof(); rs.moveNext())
        lines << rs.value(0).toString() + QLatin1Char('/') + rs.value(1).toString();
    rs.close();
    EXPECT_EQ(lines, (QStringList{QStringLiteral("5/"), QStringLiteral("100001/"), QStringLiteral("0/50"),
                                  QStringLiteral("0/%1").arg(claims)}));
}

// Records what the progress window shows: its caption, and the recipe's
// name with the bar's value and maximum at every step.
class ProgressWatch : public QObject {
public:
    ProgressWatch() { qApp->installEventFilter(this); }
    ~ProgressWatch() override { qApp->removeEventFilter(this); }
    QStringList captions, steps;
    QList<int> widths;   // the window's at each step

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        auto* w = qobject_cast<QWidget*>(o);
        if (e->type() == QEvent::Show && w && w->objectName() == QLatin1String("frmImportExport")) {
            captions << w->windowTitle();
            auto* bar = w->findChild<QProgressBar*>(QStringLiteral("pgRecipes"));
            auto* label = w->findChild<QLabel*>(QStringLiteral("lblRecipeName"));
            connect(bar, &QProgressBar::valueChanged, this, [this, w, bar, label](int v) {
                steps << QStringLiteral("%1 %2/%3").arg(label->text()).arg(v).arg(bar->maximum());
                widths << w->width();
            });
        }
        return false;
    }
};

TEST_F(ImportTest, ImportShowsEachRecipeInTheProgressWindow)
{
    addRecipe(100005, QStringLiteral("Main"));
    addRecipe(100008, QStringLiteral("Sub & Co"));
    addRecipe(100009, QStringLiteral("Plain"));
    addLine(100005, 0, 1, 100008);
    QList<qint64> ids{100005, 100009};
    ui->fileAnswers.push_back(file(QStringLiteral("p.zle")));
    doExportRecipes(ids);
    freshDataFile();

    ProgressWatch watch;
    EXPECT_TRUE(import(file(QStringLiteral("p.zle"))));
    EXPECT_EQ(watch.captions, QStringList{QStringLiteral("Importing Recipes")});
    ASSERT_EQ(watch.steps.size(), 4);
    // The sub-recipe first; the bar grows with the part of the file done.
    EXPECT_TRUE(watch.steps[0].startsWith(QStringLiteral("Sub & Co ")));
    int last = 0, maximum = 0;
    for (const QString& step : watch.steps) {
        const QStringList parts = step.section(QLatin1Char(' '), -1).split(QLatin1Char('/'));
        EXPECT_GT(parts[0].toInt(), last) << step.toStdString();
        last = parts[0].toInt();
        maximum = parts[1].toInt();
    }
    EXPECT_EQ(last, maximum);
    EXPECT_TRUE(watch.steps[1].startsWith(QStringLiteral("Main ")) || watch.steps[1].startsWith(QStringLiteral("Plain ")));
    for (QWidget* w : QApplication::topLevelWidgets())
        EXPECT_FALSE(w->objectName() == QLatin1String("frmImportExport") && w->isVisible());
}

// A damaged file's huge title is shown elided: the window keeps its width
// and the label never holds the whole title.
TEST_F(ImportTest, AHugeTitleIsElidedInTheProgressWindow)
{
    addIngredient(5, QStringLiteral("Flour"));
    const QByteArray title(209000, '\xC3');
    write(file(QStringLiteral("huge.zle")),
          exportFile("<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Title>" + title
                     + "</Title>\r\n<Servings>4</Servings>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList>"
                       "<RecipeIngredient><IngredientID>5</IngredientID>\r\n<TextAmount>1</TextAmount>\r\n"
                       "</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n</RecipeList>\r\n"));
    ProgressWatch watch;
    EXPECT_TRUE(import(file(QStringLiteral("huge.zle"))));
    EXPECT_EQ(scalar(QStringLiteral("SELECT length(Title) FROM Recipes")).toLongLong(), 209000);
    ASSERT_FALSE(watch.steps.isEmpty());
    const QString shown = watch.steps[0].section(QLatin1Char(' '), 0, -2);
    EXPECT_TRUE(shown.startsWith(QString(3, QChar(0xC3)))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QChar(0x2026))) << shown.toStdString();
    EXPECT_LT(shown.size(), 400);
    for (int width : std::as_const(watch.widths))
        EXPECT_LT(width, 1000);
}

// Numbers mean the same whichever language the writing and the reading
// computer use; a decimal comma is read as one, never as a digit group.
TEST_F(ImportTest, NumbersMeanTheSameUnderEveryLocale)
{
    struct LocaleBack {
        ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
    } back;
    const QLocale german(QLocale::German, QLocale::Germany), english(QLocale::English, QLocale::UnitedStates);
    for (const auto& [writer, reader] : {std::pair{german, english}, std::pair{english, german}}) {
        SCOPED_TRACE(writer.name().toStdString() + " to " + reader.name().toStdString());
        freshDataFile();
        exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, Cost, Servings) VALUES (100005, 'Main', 2.125, 4)"));
        exec(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, OrderID) "
                            "VALUES (100005, 5, 0, 1.125, 1)"));
        addIngredient(5, QStringLiteral("Flour"));
        QLocale::setDefault(writer);
        QList<qint64> ids{100005};
        ui->fileAnswers.push_back(file(QStringLiteral("num.zle")));
        doExportRecipes(ids);
        const QByteArray bytes = read(file(QStringLiteral("num.zle")));
        EXPECT_TRUE(bytes.contains("<Cost>2.125</Cost>"));
        EXPECT_TRUE(bytes.contains("<Amount>1.125</Amount>"));

        QLocale::setDefault(reader);
        answerDuplicates("cmdImport");
        ui->messages.clear();
        EXPECT_TRUE(import(file(QStringLiteral("num.zle"))));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Cost FROM Recipes WHERE RecipeID = 100006")).toDouble(), 2.125);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM RecipeIngredients WHERE RecipeID = 100006")).toDouble(), 1.125);

        // A file written with decimal commas reads the same.
        write(file(QStringLiteral("comma.zle")),
              exportFile("<RecipeList><Recipe><RecipeID>200001</RecipeID>\r\n<Servings>4</Servings>\r\n<Title>Comma</Title>\r\n<Cost>2,125</Cost>\r\n"
                         "<RecipeIngredientList><RecipeIngredient><IngredientID>5</IngredientID>\r\n<Amount>1,125</Amount>\r\n"
                         "</RecipeIngredient>\r\n</RecipeIngredientList>\r\n</Recipe>\r\n</RecipeList>\r\n"));
        EXPECT_TRUE(import(file(QStringLiteral("comma.zle"))));
        EXPECT_EQ(scalar(QStringLiteral("SELECT Cost FROM Recipes WHERE Title = 'Comma'")).toDouble(), 2.125);
        EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM RecipeIngredients WHERE RecipeID = "
                                        "(SELECT RecipeID FROM Recipes WHERE Title = 'Comma')")).toDouble(), 1.125);
    }
}

} // namespace

// A line's amount text is read by the grid's rule: a text it refuses
// refuses the file whole, naming the text and the recipe; a text it reads
// is the amount stored, whatever the file's Amount says.
TEST_F(ImportTest, TheAmountTextDecidesTheLinesAmount)
{
    addIngredient(5, QStringLiteral("Flour"));
    const auto fileWith = [](const char* textAmount) {
        return exportFile(QByteArray("<IngrList><Ingredient><IngredientID>300001</IngredientID>\r\n<Name>Kale</Name>\r\n"
                                     "</Ingredient>\r\n</IngrList>\r\n<RecipeList><Recipe><RecipeID>100001</RecipeID>\r\n<Servings>4</Servings>\r\n"
                                     "<Title>Soup</Title>\r\n<Cost>1</Cost>\r\n<RecipeIngredientList>"
                                     "<RecipeIngredient><IngredientID>5</IngredientID>\r\n<Amount>1</Amount>\r\n"
                                     "<TextAmount>1</TextAmount>\r\n<OrderID>1</OrderID>\r\n</RecipeIngredient>\r\n"
                                     "<RecipeIngredient><IngredientID>300001</IngredientID>\r\n<Amount>2</Amount>\r\n"
                                     "<TextAmount>")
                          + textAmount
                          + "</TextAmount>\r\n<OrderID>2</OrderID>\r\n</RecipeIngredient>\r\n</RecipeIngredientList>\r\n"
                            "</Recipe>\r\n</RecipeList>\r\n");
    };

    for (const char* text : {"a handful", "1/0", "3 4", "2a", "1.5"}) {
        SCOPED_TRACE(text);
        write(file(QStringLiteral("bad.zle")), fileWith(text));
        ui->messages.clear();
        EXPECT_FALSE(import(file(QStringLiteral("bad.zle"))));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.endsWith(
            QStringLiteral("The file is damaged. \"%1\" is not an amount for TextAmount, in the recipe \"Soup\".")
                .arg(QLatin1String(text))))
            << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(count(QStringLiteral("Recipes")), 0);
        EXPECT_EQ(count(QStringLiteral("Ingredients")), 1);
        EXPECT_EQ(count(QStringLiteral("RecipeIngredients")), 0);
    }

    // Amount 2 in the file, but the text says otherwise.
    const struct {
        const char* text;
        double stored;
    } reads[] = {{"1 1/2", 1.5}, {"3/4", 0.75}, {"2", 2}};
    for (const auto& r : reads) {
        SCOPED_TRACE(r.text);
        write(file(QStringLiteral("good.zle")), fileWith(r.text));
        answerDuplicates("cmdImport");
        EXPECT_TRUE(import(file(QStringLiteral("good.zle"))));
        const qint64 recipe = scalar(QStringLiteral("SELECT MAX(RecipeID) FROM Recipes")).toLongLong();
        EXPECT_EQ(scalar(QStringLiteral("SELECT Amount FROM RecipeIngredients WHERE RecipeID = ? AND OrderID = 2"),
                         {recipe})
                      .toDouble(),
                  r.stored);
        EXPECT_EQ(scalar(QStringLiteral("SELECT TextAmount FROM RecipeIngredients WHERE RecipeID = ? AND OrderID = 2"),
                         {recipe})
                      .toString(),
                  QLatin1String(r.text));
    }
}

namespace {

// Titles and ingredient names are compared as the cook reads them, whatever
// characters they hold: exported and imported into the same data file, each
// gets its duplicates window; after No to the question nothing is written.
TEST_F(ImportTest, DuplicatesAreFoundByTheNameTheCookReads)
{
    struct LocaleBack {
        ~LocaleBack() { QLocale::setDefault(QLocale::c()); }
    } back;
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
    const struct {
        const char* title;
        const char* ingredient;
    } cases[] = {
        {"Plain Pasta", "Basil"},
        {"Pasta & <Sugo> 'Nonna'", "Salt & <Pepper>"},
        {"Fish > Chips \"fried\"", "Oil &amp; Vinegar"},
        // An entity's text typed by the cook is read back as typed.
        {"Tom &lt;Yum&gt;", "Fish &lt;fresh&gt;"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        freshDataFile();
        const QString same = file(QString::fromUtf8(c.ingredient).left(4) + QStringLiteral(".zle"));
        const QString title = QString::fromUtf8(c.title), ingredient = QString::fromUtf8(c.ingredient);
        addIngredient(100007, ingredient);
        addRecipe(100005, title);
        addLine(100005, 100007, 1);
        QList<qint64> ids{100005};
        ui->messages.clear();
        ui->fileAnswers.push_back(same);
        doExportRecipes(ids);
        ASSERT_EQ(ui->messages.size(), 1);
        ASSERT_EQ(ui->messages[0].title, QStringLiteral("Export Successful"));

        duplicates.clear();
        ui->messages.clear();
        answerDuplicates("cmdImport");
        ui->msgAnswers.push_back(vbNo);
        const QByteArray before = read(path(QStringLiteral("VIDUR.mdb")));
        EXPECT_FALSE(import(same));
        EXPECT_EQ(duplicates, (QStringList{QStringLiteral("Duplicate Ingredients Possible: ") + ingredient,
                                           QStringLiteral("Duplicate Recipes Possible: ") + title}));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("Zestrel is about to import 1 recipe(s)\r\nContinue?"));
        EXPECT_TRUE(read(path(QStringLiteral("VIDUR.mdb"))) == before);
    }
}

} // namespace
