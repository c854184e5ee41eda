// Values another program wrote where the program's tables hold numbers are
// named once at start-up and in the log; the program goes on, and the rows
// holding them stay listed, the values shown empty.

#include "testenv.h"
#include "listrows.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "datafile/numbercheck.h"
#include "platform/msgbox.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTreeView>
#include <QTreeWidget>

namespace {

const QString kMessage = "Some values in the data file are not numbers where numbers belong; they count as "
                         "unreadable. ZLLog.txt names them. File > Restore puts back a backup.";

class NotNumbersTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        if (frmMain* mw = mainWindow())
            for (QWidget* w : {mw->fReci.data(), mw->fReciList.data(), mw->fIngrList.data(), mw->fMenuList.data()})
                delete w;
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }

    // The four values of the report, each in its own row.
    void writeOutsideValues()
    {
        exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
             "VALUES (100001, 'Bean Soup', 1, 1, 'four', 'cheap')");
        exec("INSERT INTO Ingredients (IngredientID, Name, Calories, Grouping) VALUES (100001, 'Zucchini', 'lots', 23)");
        exec("INSERT INTO Customers (FirstName, LastName) VALUES ('Ann', 'Lee')");
        exec("INSERT INTO Menus (MenuID, CustomerID, Date, SubTotal, Tax, Total) VALUES (7, 'bob', ?, 0, 0, 0)",
             {QDate::currentDate().addDays(3).startOfDay().toString("yyyy-MM-dd HH:mm:ss")});
        exec("INSERT INTO Menus (MenuID, CustomerID, Date, SubTotal, Tax, Total) VALUES (8, 1, ?, 0, 0, 0)",
             {QDate::currentDate().addDays(4).startOfDay().toString("yyyy-MM-dd HH:mm:ss")});
        resetVederID();
    }

    QStringList logLines() const
    {
        QFile log(path("ZLLog.txt"));
        if (!log.open(QIODevice::ReadOnly))
            return {};
        QStringList lines;
        for (const QString& line : QString::fromUtf8(log.readAll()).split("\r\n", Qt::SkipEmptyParts))
            lines << line.mid(20);   // after the time
        return lines;
    }

    static QTreeView* results(QWidget* w) { return w->findChild<QTreeView*>("lvResults"); }
    static void click(QWidget* w, const char* name) { w->findChild<QAbstractButton*>(name)->click(); }
};

} // namespace

TEST_F(NotNumbersTest, AreNamedAtStartUpAndTheirRowsStayListed)
{
    writeOutsideValues();
    ASSERT_TRUE(startProgram());
    frmMain* mw = mainWindow();
    ASSERT_NE(mw, nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, kMessage);
    EXPECT_EQ(ui->messages[0].title, "Zestrel");
    EXPECT_EQ(ui->messages[0].flags, vbExclamation | vbOKOnly);
    EXPECT_EQ(logLines(), (QStringList{
                              "Not a number where a number belongs: table Recipes, RecipeID 100001, column Servings.",
                              "Not a number where a number belongs: table Recipes, RecipeID 100001, column Cost.",
                              "Not a number where a number belongs: table Ingredients, IngredientID 100001, column Calories.",
                              "Not a number where a number belongs: table Menus, MenuID 7, column CustomerID.",
                          }));

    // Both menus are upcoming, the one without a customer's name too.
    mw->formActivate();
    EXPECT_EQ(mw->findChild<QTreeWidget*>("lvUpcoming")->topLevelItemCount(), 2);

    // The recipe is listed with its cost empty; its editor shows no servings.
    mw->mnuViewRecipes_Click();
    QWidget* recipes = mw->fReciList;
    ASSERT_NE(recipes, nullptr);
    const int recipe = listRowOf(results(recipes), "Bean Soup");
    ASSERT_GE(recipe, 0);
    EXPECT_EQ(listText(results(recipes), recipe, 2), "");
    // A nutrient written meanwhile shows empty too.
    exec("UPDATE Recipes SET Sodium='salty' WHERE RecipeID=100001");
    mw->RecipeDetail("edit", 100001, nullptr);
    ASSERT_NE(mw->fReci, nullptr);
    EXPECT_EQ(mw->fReci->findChild<QLineEdit*>("txtServings_0")->text(), "");
    EXPECT_EQ(mw->fReci->findChild<QLineEdit*>("txtSodium")->text(), "");

    mw->mnuViewIngredients_Click();
    ASSERT_NE(mw->fIngrList, nullptr);
    EXPECT_GE(listRowOf(results(mw->fIngrList), "Zucchini"), 0);

    // Both menus, on all service dates, the one without a customer's name too.
    mw->mnuViewMenus_Click();
    QWidget* menus = mw->fMenuList;
    ASSERT_NE(menus, nullptr);
    menus->findChild<QComboBox*>("comboServiceDate")->setCurrentIndex(1);
    click(menus, "cmdSearch");
    EXPECT_EQ(rowTexts(results(menus), 2), (QStringList{"0008", "0007"}));
    // The advanced search on all dates too.
    ui->modalHandlers["frmAdvSearchMenu"] = [](QWidget* dlg) { click(dlg, "cmdOK"); };
    click(menus, "cmdAdvancedSearch");
    EXPECT_EQ(rowTexts(results(menus), 2).size(), 2);
}

TEST_F(NotNumbersTest, AtMostAHundredAreNamedAndNumbersAndEmptyValuesAreNot)
{
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Cost, Calories) VALUES (100001, 'Plain', 4, 2.5, NULL)");
    exec("INSERT INTO Recipes (RecipeID, Title, Servings, Cost, Calories) VALUES (100002, 'Bytes', 4, x'00ff', '')");
    bool more = true;
    QVector<ValueNotANumber> found = valuesNotNumbers(VederID().deVidur(), 100, &more);
    EXPECT_FALSE(more);
    ASSERT_EQ(found.size(), 2);
    EXPECT_EQ(notANumberLogLine(found[0]),
              "Not a number where a number belongs: table Recipes, RecipeID 100002, column Cost.");
    EXPECT_EQ(found[1].column, "Calories");

    // A table without a key names the row.
    exec("INSERT INTO rptRecipeScaleIngredients (RecipeID, Amount) VALUES (100001, 'some')");
    found = valuesNotNumbers(VederID().deVidur(), 100, &more);
    ASSERT_EQ(found.size(), 3);
    EXPECT_EQ(found[2].table, "rptRecipeScaleIngredients");
    EXPECT_EQ(found[2].key, "row 1");

    for (int i = 0; i < 120; ++i)
        exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (?, 'x')", {200000 + i});
    exec("UPDATE Recipes SET Servings = 'many' WHERE RecipeID = 100001");
    exec("INSERT INTO Units (UnitID, UnitName, Cups) SELECT keywordID, 'u', 'some' FROM Keywords WHERE keywordID >= 200000");
    found = valuesNotNumbers(VederID().deVidur(), 100, &more);
    EXPECT_EQ(found.size(), 100);
    EXPECT_TRUE(more);

    // At start-up the log names the first hundred and says there are more.
    resetVederID();
    ASSERT_TRUE(startProgram());
    EXPECT_EQ(ui->messages.size(), 1);
    const QStringList lines = logLines();
    ASSERT_EQ(lines.size(), 101);
    EXPECT_EQ(lines.last(), "More values are not numbers where numbers belong; the first 100 are named.");
}

// A log that cannot be written leaves the message to name them: the first
// five, and how many more.
TEST_F(NotNumbersTest, WithoutALogTheMessageNamesThem)
{
    writeOutsideValues();
    exec("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
         "VALUES (100002, 'Pea Soup', 1, 1, 'two', 'dear')");
    exec("INSERT INTO Ingredients (IngredientID, Name, Calories, Grouping) VALUES (100002, 'Leek', 'few', 23)");
    resetVederID();
    ASSERT_TRUE(QDir(dir->path()).mkdir("ZLLog.txt"));   // cannot be opened as a file

    ASSERT_TRUE(startProgram());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "Some values in the data file are not numbers where numbers belong; they count as unreadable.\r"
              "\rTable Recipes, RecipeID 100001, column Servings."
              "\rTable Recipes, RecipeID 100001, column Cost."
              "\rTable Recipes, RecipeID 100002, column Servings."
              "\rTable Recipes, RecipeID 100002, column Cost."
              "\rTable Ingredients, IngredientID 100001, column Calories."
              "\r2 more values are not numbers."
              "\r\rZLLog.txt could not be written. File > Restore puts back a backup.");
    EXPECT_EQ(ui->messages[0].flags, vbExclamation | vbOKOnly);

    // One more is said as one.
    delete mainWindow();
    exec("DELETE FROM Ingredients WHERE IngredientID = 100002");
    resetVederID();
    ui->messages.clear();
    ASSERT_TRUE(startProgram());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("column Calories.\r1 more value is not a number.\r\r"))
        << ui->messages[0].prompt.toStdString();
}
