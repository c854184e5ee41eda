// Report runs over values another program stored as text in number columns:
// every page and line is kept, the value prints empty (a label count prints
// one label), and each run says once which report, record and column it
// could not read.

#include "reportfixture.h"

#include "reports/reportformat.h"
#include "reports/showreports.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>

namespace {

struct RunCase {
    const char* name;
    QStringList changes;   // what another program wrote
    int section;
    const char* selection;
    const char* report;    // as the chooser lists it
    int pages;
    QStringList named;     // "%d" is the menu's service date
    QStringList onPaper;   // patterns that must print
    QStringList notOnPaper;
    const char* once = nullptr;   // a text printed exactly once
};

class UnreadRunTest : public ReportTest {
protected:
    // Presses `button` on `report` in a chooser of `section` for `selection`;
    // the chooser's later showings just close.
    void run(int section, const QString& selection, const QString& report, const char* button)
    {
        auto calls = std::make_shared<int>(0);
        ui->modalHandlers.insert("frmReports", [=](QWidget* w) {
            if ((*calls)++ > 0)
                return;
            auto* list = ctl<QListWidget>(w, "List1");
            const auto found = list->findItems(report, Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1) << report.toStdString();
            list->setCurrentItem(found.first());
            ctl<QPushButton>(w, button)->click();
        });
        showReports(section, nullptr, selection);
    }

    // The pages printed to `pdf`, each as pdftotext lays it out.
    static QStringList pagesOf(const QString& pdf)
    {
        QStringList pages = pdfText(pdf).split(QLatin1Char('\f'));
        if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
            pages.removeLast();
        return pages;
    }

    // The values a message names, one a line under its heading.
    static QStringList namedIn(const QString& message)
    {
        QStringList lines = message.split(QLatin1Char('\r'), Qt::SkipEmptyParts).mid(1);
        for (QString& l : lines)
            l = l.trimmed();
        return lines;
    }

    QString printToFile(const QString& name)
    {
        const QString pdf = QDir(dir->path()).filePath(name + QStringLiteral(".pdf"));
        ui->printHandler = [pdf](QPrinter& p) {
            p.setOutputFileName(pdf);
            return true;
        };
        return pdf;
    }
};

class UnreadRunCases : public UnreadRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(UnreadRunCases, KeepsEveryPageAndSaysOnceWhatItLeftEmpty)
{
    const RunCase& c = GetParam();
    for (const QString& sql : c.changes)
        exec(sql);
    ui->inputAnswers = {QStringLiteral("6")};
    answerLabels();
    const QString pdf = printToFile(QStringLiteral("run"));
    run(c.section, c.selection, c.report, "cmdPrint");

    const QStringList pages = pagesOf(pdf);
    EXPECT_EQ(pages.size(), c.pages);
    const QString paper = pages.join(QLatin1Char('\n'));
    for (const QString& p : c.onPaper)
        EXPECT_TRUE(paper.contains(QRegularExpression(p))) << p.toStdString() << "\n" << paper.toStdString();
    for (const QString& p : c.notOnPaper)
        EXPECT_FALSE(paper.contains(QRegularExpression(p))) << p.toStdString() << "\n" << paper.toStdString();
    if (c.once)
        EXPECT_EQ(paper.count(QLatin1String(c.once)), 1) << paper.toStdString();

    if (c.named.isEmpty()) {
        EXPECT_TRUE(ui->messages.isEmpty());
        return;
    }
    ASSERT_EQ(ui->messages.size(), 1);
    const QString& message = ui->messages[0].prompt;
    EXPECT_TRUE(message.startsWith(QStringLiteral("%1 could not read these values:").arg(c.report)))
        << message.toStdString();
    QStringList named;
    for (const QString& n : c.named)
        named << QString(n).replace(QLatin1String("%d"), shortDateText(QDate(2024, 3, 1)));
    EXPECT_EQ(namedIn(message), named);
}

// The onion's line without a unit, beside a unit row 0 another program added.
const QStringList kUnitIdZero = {"INSERT INTO Units (UnitID, UnitName, Cups, UnitType) VALUES (0,'zero unit',1,'v')",
                                 "UPDATE RecipeIngredients SET UnitID=0 WHERE ID=1"};

const QStringList kIdZeroRows = {
    "INSERT INTO Recipes (RecipeID, Title, Servings, Cost, CategoryID, StorageID) VALUES (0,'Stray Zero',2,3,1,1)",
    "INSERT INTO Ingredients (IngredientID, Name, PluralName) VALUES (0,'Stray Salt','Stray Salts')"};

// Menu 100 prints six production pages: Pot Roast, Gravy (used in it), Rice
// Pilaf twice and Apple Pie twice.
const RunCase kRuns[] = {
    {"AllRead", {}, 2, "100", "Production List", 6, {}, {"\\(Used in Pot Roast\\)"}, {}},
    {"MenuLineServings",
     {"UPDATE RecipesToMenus SET Servings='eight' WHERE Sequence=1"}, 2, "100", "Production List", 6,
     {"Ann Lee %d, the line of Pot Roast: Servings, left empty"},
     {"\\(Used in Pot Roast\\)"},
     {"Scaled Servings\\s+0\\b", "eight"}},
    {"SubRecipeLineAmount",
     {"UPDATE RecipeIngredients SET Amount='one', TextAmount=NULL WHERE ID=2"}, 2, "100", "Production List", 6,
     {"Ann Lee %d, Pot Roast, the line of Gravy: Amount, left empty"},
     {"\\(Used in Pot Roast\\)"},
     {"\\bone\\b", "Scaled Servings\\s+0\\b"}},
    // The sub-recipe's amounts count batches: they print; its servings do not.
    {"SubRecipeServings",
     {"UPDATE Recipes SET Servings='four' WHERE RecipeID=12"}, 2, "100", "Production List", 6,
     {"Ann Lee %d, Gravy: Servings, left empty"},
     {"\\(Used in Pot Roast\\)", "4\\s+cup\\(s\\) Flours"},
     {"Scaled Servings\\s+0\\b", "four"}},
    {"LabelCount",
     {"UPDATE RecipesToMenus SET Labels='two' WHERE Sequence=1"}, 2, "100", "Menu Labels", 1,
     {"Ann Lee %d, the line of Pot Roast: Labels, one label printed"},
     {"Pot Roast"}, {"two"}, "Pot Roast"},
    {"BillChargeAndTax",
     {"INSERT INTO MenuBilling (ID, MenuID, ItemName, ItemCharge) VALUES (3, 100, 'Dessert', '12,50')",
      "UPDATE Menus SET Tax='4,33' WHERE MenuID=100"},
     2, "100", "Menu Billing", 1,
     {"Ann Lee %d, Dessert: ItemCharge, left empty", "Ann Lee %d: Tax, left empty"},
     {"Dessert", "\\$50\\.00"}, {"\\$0\\.00", "12,50", "4,33"}},
    // The line's cost and the total it is a term of: named once.
    {"MenuCost",
     {"UPDATE RecipesToMenus SET Cost='7,5' WHERE Sequence=1"}, 2, "100", "Menu Cost", 1,
     {"Ann Lee %d, Pot Roast: Cost, left empty"},
     {"Total Cost", "\\$12\\.00"}, {"\\$0\\.00", "7,5"}},
    {"MenuLineType",
     {"UPDATE RecipesToMenus SET Type='side' WHERE Sequence=1"}, 2, "100", "Menu Listing", 1,
     {"Ann Lee %d, the line of Pot Roast: Type, printed as an entree"},
     {"Pot Roast"}, {"\\bside\\b"}},
    {"MenuLineStorage",
     {"UPDATE RecipesToMenus SET StorageID='cold' WHERE Sequence=1"}, 2, "100", "Menu Listing", 1,
     {"Ann Lee %d, the line of Pot Roast: StorageID, left empty"},
     {"Pot Roast"}, {"\\bcold\\b"}},
    {"ScaledRecipeAmount",
     {"UPDATE RecipeIngredients SET Amount='one', TextAmount=NULL WHERE ID=4"}, 4, "12", "Scaled Recipe", 1,
     {"Gravy, the line of Flour: Amount, left empty"},
     {"Flours"}, {"\\bone\\b"}},
    // A line's amount is what its text reads: Amount counts only behind a
    // Null text, within 0 to 99,999; one that does not read is never scaled.
    {"ScaledRecipeAllRead", {}, 4, "12", "Scaled Recipe", 1, {}, {"12\\s+cup\\(s\\) Flours"}, {}},
    {"ScaledRecipeCountsTheText",
     {"UPDATE RecipeIngredients SET Amount=200 WHERE ID=4"}, 4, "12", "Scaled Recipe", 1, {},
     {"12\\s+cup\\(s\\) Flours"}, {"1200"}},
    {"ScaledRecipeAmountBehindANullText",
     {"UPDATE RecipeIngredients SET Amount=0.5, TextAmount=NULL WHERE ID=4"}, 4, "12", "Scaled Recipe", 1, {},
     {"3\\s+cup\\(s\\) Flours"}, {}},
    {"ScaledRecipeAmountOutOfBound",
     {"UPDATE RecipeIngredients SET Amount=1e308, TextAmount=NULL WHERE ID=4"}, 4, "12", "Scaled Recipe", 1,
     {"Gravy, the line of Flour: Amount, left empty"},
     {"Flours"}, {"\\binf\\b", "e\\+?308"}},
    {"ScaledRecipeTextUnread",
     {"UPDATE RecipeIngredients SET TextAmount='a handful/2' WHERE ID=4"}, 4, "12", "Scaled Recipe", 1,
     {"Gravy, the line of Flour: Amount, printed as stored, not scaled"},
     {"a handful/2\\s+cup\\(s\\) Flours"}, {}},
    // Pot Roast (4 servings) on a menu of 8: the onion's 3/4 cup is 1 1/2 cups.
    {"ProductionCountsTheText",
     {"UPDATE RecipeIngredients SET Amount=200 WHERE ID=1"}, 2, "100", "Production List", 6, {},
     {"1 1/2\\s+cup\\(s\\) Onions"}, {"400"}},
    {"ProductionAmountOutOfBound",
     {"UPDATE RecipeIngredients SET Amount=1e308, TextAmount=NULL WHERE ID=1"}, 2, "100", "Production List", 6,
     {"Ann Lee %d, Pot Roast, the line of Onion: Amount, left empty"},
     {"\\(Used in Pot Roast\\)"}, {"\\binf\\b", "e\\+?308"}},
    {"ProductionTextUnread",
     {"UPDATE RecipeIngredients SET TextAmount='1e3' WHERE ID=1"}, 2, "100", "Production List", 6,
     {"Ann Lee %d, Pot Roast, the line of Onion: Amount, printed as stored, not scaled"},
     {"1e3\\s+cup\\(s\\) Onion"}, {"\\b2000\\b"}},
    // A recipe line whose ingredient, sub-recipe or unit cannot be read
    // keeps its place, its amount, unit and preparation; the name is empty.
    {"RecipeDetailAllRead", {}, 4, "10", "Recipe Detail", 1, {}, {"3/4\\s+cup\\(s\\) Onion, sliced", "Gravy"}, {}},
    {"RecipeDetailLineIngredient",
     {"UPDATE RecipeIngredients SET IngredientID='12 EUR' WHERE ID=1"}, 4, "10", "Recipe Detail", 1,
     {"Pot Roast, line 1: ingredient, left empty"},
     {"3/4\\s+cup\\(s\\) sliced", "Gravy"}, {"Onion", "EUR"}},
    {"WorksheetLineSubRecipe",
     {"UPDATE RecipeIngredients SET IngrRecipeID='12 EUR' WHERE ID=2"}, 4, "10", "Costing Worksheet", 1,
     {"Pot Roast, line 2: sub-recipe, left empty"},
     {"Onion\\s+sliced\\s+3/4"}, {"Gravy", "EUR"}},
    {"ScaledRecipeLineUnit",
     {"UPDATE RecipeIngredients SET UnitID='cup' WHERE ID=4"}, 4, "12", "Scaled Recipe", 1,
     {"Gravy, line 1: unit, left empty"},
     {"Flours"}, {"\\bcup\\b"}},
    // An id (not 0) that names no row on file: the line keeps its place, the
    // name empty, and the run names it.
    {"RecipeDetailIngredientGone",
     {"DELETE FROM Ingredients WHERE IngredientID=2"}, 4, "10", "Recipe Detail", 1,
     {"Pot Roast, line 1: ingredient 2, no longer in the data file, printed empty"},
     {"3/4\\s+cup\\(s\\)\\s*,?\\s*sliced", "Gravy"}, {"Onion"}},
    {"RecipeDetailSubRecipeGone",
     {"DELETE FROM Recipes WHERE RecipeID=12"}, 4, "10", "Recipe Detail", 1,
     {"Pot Roast, line 2: sub-recipe 12, no longer in the data file, printed empty"},
     {"Onion"}, {"Gravy"}},
    {"ScaledRecipeUnitGone",
     {"DELETE FROM Units WHERE UnitID=42"}, 4, "12", "Scaled Recipe", 1,
     {"Gravy, line 1: unit 42, no longer in the data file, printed empty"},
     {"Flours"}, {"\\bcup\\b"}},
    {"ProductionIngredientGone",
     {"DELETE FROM Ingredients WHERE IngredientID=2"}, 2, "100", "Production List", 6,
     {"Ann Lee %d, Pot Roast, a line: ingredient 2, no longer in the data file, printed empty"},
     {"\\(Used in Pot Roast\\)"}, {"Onion"}},
    // A recipe or ingredient row stored with id 0: a line's id 0 names none,
    // so neither prints on the lines that use no sub-recipe or ingredient.
    {"RecipeDetailWithRowsOfIdZero", kIdZeroRows, 4, "10", "Recipe Detail", 1, {},
     {"3/4\\s+cup\\(s\\) Onion, sliced", "Gravy"}, {"Stray"}},
    {"ScaledRecipeWithRowsOfIdZero", kIdZeroRows, 4, "10", "Scaled Recipe", 1, {},
     {"1 1/8\\s+cup\\(s\\) Onions, sliced", "RECIPE Gravy"}, {"Stray"}},
    {"WorksheetWithRowsOfIdZero", kIdZeroRows, 4, "10", "Costing Worksheet", 1, {},
     {"Onion\\s+sliced\\s+3/4", "Gravy"}, {"Stray"}},
    {"ProductionWithRowsOfIdZero", kIdZeroRows, 2, "100", "Production List", 6, {},
     {"\\(Used in Pot Roast\\)", "1 1/2\\s+cup\\(s\\) Onions, sliced"}, {"Stray"}},
    // A unit id 0 is none, whatever row holds 0: the line prints no unit.
    {"RecipeDetailUnitIdZero", kUnitIdZero, 4, "10", "Recipe Detail", 1, {}, {"3/4\\s+Onion, sliced"}, {"zero"}},
    {"ScaledRecipeUnitIdZero", kUnitIdZero, 4, "10", "Scaled Recipe", 1, {}, {"1 1/8\\s+Onions, sliced"}, {"zero"}},
    {"ProductionUnitIdZero", kUnitIdZero, 2, "100", "Production List", 6, {}, {"1 1/2\\s+Onions, sliced"}, {"zero"}},
    // A RECIPE line that names no recipe: named, printed without an amount,
    // and no sub-recipe page for it.
    {"ProductionRecipeLineWithoutRecipe",
     {"UPDATE RecipeIngredients SET IngrRecipeID=0 WHERE ID=2"}, 2, "100", "Production List", 5,
     {"Ann Lee %d, Pot Roast, a line: unit RECIPE, names no recipe, printed without an amount"},
     {"\\bRECIPE\\b", "1 1/2\\s+cup\\(s\\) Onions, sliced"}, {"\\(Used in Pot Roast\\)"}},
    // The recipe stored as 0 prints as itself, its title once.
    {"RecipeDetailOfTheRecipeIdZero",
     {"INSERT INTO Recipes (RecipeID, Title, Servings, Cost, CategoryID, StorageID) VALUES (0,'Stray Zero',2,3,1,1)",
      "INSERT INTO RecipeIngredients (ID, RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, OrderID) "
      "VALUES (20,0,2,0,2,'2',42,1)"},
     4, "0", "Recipe Detail", 1, {}, {"2\\s+cup\\(s\\) Onions"}, {}, "Stray Zero"},
    // A menu line whose recipe another program removed: no sheet, and the
    // line named once, however many lines of the menu use the recipe.
    {"ProductionRecipeRemoved",
     {"DELETE FROM Recipes WHERE RecipeID=11"}, 2, "100", "Production List", 4,
     {"Ann Lee %d: recipe 11, no longer in the data file, left out"},
     {"\\(Used in Pot Roast\\)", "Apple Pie"}, {"Rice"}},
    // A menu whose customer another program removed prints, the customer's
    // fields empty.
    {"MenuListingAllRead", {}, 2, "100", "Menu Listing", 1, {}, {"Ann Lee", "Pot Roast"}, {}},
    {"MenuListingCustomerRemoved",
     {"DELETE FROM Customers WHERE CustomerID=1"}, 2, "100", "Menu Listing", 1,
     {"%d: customer, no longer in the data file, printed empty"},
     {"Menu for", "Pot Roast", "Rice Pilaf"}, {"Ann", "Lee"}},
    {"BillCustomerRemoved",
     {"DELETE FROM Customers WHERE CustomerID=1"}, 2, "100", "Menu Billing", 1,
     {"%d: customer, no longer in the data file, printed empty"},
     {"Meals", "\\$50\\.00"}, {"Ann", "Elm St"}},
    {"ProductionCustomerUnread",
     {"UPDATE Menus SET CustomerID='Ann' WHERE MenuID=100"}, 2, "100", "Production List", 6,
     {"%d: CustomerID, left empty"},
     {"\\(Used in Pot Roast\\)"}, {"Ann", "Lee"}},
};

INSTANTIATE_TEST_SUITE_P(Runs, UnreadRunCases, ::testing::ValuesIn(kRuns),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UnreadRunTest, APreviewAndAPrintFromItAreOneRunAndEachCommandAnother)
{
    exec("UPDATE RecipesToMenus SET Servings='eight' WHERE Sequence=1");
    const QString pdf = printToFile(QStringLiteral("preview"));
    ui->modalHandlers.insert("rptMenuProduction", [](QWidget* w) {
        const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
        for (QAction* a : w->findChildren<QAction*>())
            if (a->text() == text)
                a->trigger();
    });
    run(2, "100", "Production List", "btnPreview");
    EXPECT_EQ(pagesOf(pdf).size(), 6);
    ASSERT_EQ(ui->messages.size(), 1);

    // Print to a file and an export are runs of their own.
    run(2, "100", "Production List", "cmdPrint");
    ui->fileAnswers = {QDir(dir->path()).filePath("export.txt")};
    run(2, "100", "Production List", "btnExport");
    ASSERT_EQ(ui->messages.size(), 3);
    EXPECT_EQ(ui->messages[1].prompt, ui->messages[0].prompt);
    EXPECT_EQ(ui->messages[2].prompt, ui->messages[0].prompt);

    // A print cancelled in its dialog puts nothing out and says nothing.
    ui->printHandler = {};
    ui->printAnswer = false;
    run(2, "100", "Production List", "cmdPrint");
    EXPECT_EQ(ui->messages.size(), 3);
}

TEST_F(UnreadRunTest, AMessageNamesFiveValuesAndCountsTheRest)
{
    exec("UPDATE Recipes SET Calories='a', TotalFat='b', SatFat='c', Cholesterol='d', Carbo='e', Sodium='f', "
         "Protein='g' WHERE RecipeID=10");
    printToFile(QStringLiteral("detail"));
    run(4, "10", "Recipe Detail", "cmdPrint");
    ASSERT_EQ(ui->messages.size(), 1);
    const QStringList named = namedIn(ui->messages[0].prompt);
    ASSERT_EQ(named.size(), 6) << ui->messages[0].prompt.toStdString();
    EXPECT_EQ(named[0], "Pot Roast: Calories, left empty");
    EXPECT_EQ(named[1], "Pot Roast: Total Fat, left empty");
    EXPECT_EQ(named[5], "and 2 more.");
}

} // namespace
