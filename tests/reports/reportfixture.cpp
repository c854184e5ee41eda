/*
 * Prepares every report test: it clears loaded layouts and report globals, then fills a small data
 * set through exec, and unloads the layouts again afterwards. The helpers return query results as
 * strings. Other helpers answer the modal dialogs a report opens by registering handlers under the
 * dialog's name in ui->modalHandlers, and these must be in place before generateReport runs.
 * prepareAnswered queues every answer, generates the report, then drops any answers that were not
 * used.
 */
#include "reportfixture.h"

#include "reports/frmChooseDateRange.h"
#include "reports/frmLabels.h"
#include "reports/reportdispatcher.h"
#include "reports/reportglobals.h"
#include "reports/reportregistry.h"

#include <QDateEdit>
#include <QProcess>
#include <QPushButton>

// Runs pdftotext with -layout and writes to standard output ("-"). If the tool cannot start or
// does not finish within 30 seconds, the result is empty.
QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

void ReportTest::SetUp()
{
    ProgramFolderTest::SetUp();
    // Layouts and report globals left by an earlier test are cleared before the data goes in.
    unloadAllReports();
    resetReportGlobals();
    exec("INSERT INTO Cities (CityID, CityName) VALUES (1,'Springfield'),(2,'Albany')");
    // Customer 3 is marked deleted (-1). Customer 4 has empty strings or NULLs in place of a
    // middle initial, address, city, state and zip.
    exec("INSERT INTO Customers (CustomerID, FirstName, LastName, MiddleInitial, Address, CityID, StateID, Zip, "
         "HomePhone, WorkPhone, E_mail, Notes, Deleted) VALUES "
         "(1,'Ann','Lee','Q','1 Elm St',1,5,'90001','555-0100','555-0101','ann@example.com','Likes it hot',0),"
         "(2,'Carl','Baker',NULL,'2 Oak St',2,32,NULL,'555-0202','555-0203',NULL,NULL,0),"
         "(3,'Dora','Cole','C','3 Ash St',1,5,'90003','555-0303',NULL,NULL,NULL,-1),"
         "(4,'Abe','Adams','',NULL,NULL,NULL,'',NULL,NULL,NULL,NULL,0)");
    exec("INSERT INTO Ingredients (IngredientID, Name, PluralName, Grouping) VALUES "
         "(1,'Beef','Beefs',4),(2,'Onion','Onions',2),(3,'Rice','Rice',23),(4,'Flour','Flours',23)");
    // Pot Roast serves 4, Rice Pilaf 2, Gravy 1 and Apple Pie 8. These are the bases that the
    // staging tests scale from.
    exec("INSERT INTO Recipes (RecipeID, Title, Description, Directions, ReheatingInstr, Source, Package, Keywords, "
         "CategoryID, StorageID, Servings, Cost, Calories, TotalFat, Carbo, Protein, Alcohol, ExMeats, DietPoints) VALUES "
         "(10,'Pot Roast','Slow roast','Brown the beef.','Oven 20 min','Grandma','With bread',';Beef;',1,1,4,10,400,10,12,12,0,2.25,7),"
         "(11,'Rice Pilaf','Buttery rice','Simmer.','Microwave',NULL,NULL,NULL,2,2,2,0.25,0,0,0,0,0,0,0),"
         "(12,'Gravy','Brown gravy','Whisk.',NULL,NULL,NULL,NULL,6,2,1,1,100,2,5,1,0,0,1),"
         "(13,'Apple Pie','Pie','Bake.','Serve cold',NULL,NULL,NULL,5,3,8,12,300,12,40,3,0,0,9)");
    exec("INSERT INTO RecipeIngredients (ID, RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
         "Preparation, OrderID) VALUES "
         "(1,10,2,0,0.75,'3/4',42,'sliced',1),"
         "(2,10,0,12,1,'1',57,'',2),"
         "(3,11,3,0,0.5,'1/2',42,NULL,1),"
         "(4,12,4,0,2,'2',42,'',1),"
         "(5,12,1,0,0.5,'1/2',NULL,'cubed',2)");
    // Menu 102 is dated 2023, outside the 2024 range that prepareAnswered answers.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", Note, SubTotal, Tax, Total, BillingNotes, ShoppingNotes) VALUES "
         "(100,1,'2024-03-01 00:00:00','Ring twice',45,5,50,'Thank you','Buy early'),"
         "(101,2,'2024-04-01 00:00:00',NULL,30,0,30,NULL,NULL),"
         "(102,1,'2023-01-01 00:00:00',NULL,0,0,0,NULL,NULL)");
    // Menu 100: Pot Roast with two sides, then Rice Pilaf as an entree with one side.
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(1,100,10,1,1,8,2,20),(2,100,11,2,2,8,1,1),(3,100,13,2,3,8,0,12),(4,100,11,1,2,2,1,0.25),"
         "(5,100,13,2,3,8,1,12),(6,101,13,1,3,8,3,12)");
    exec("INSERT INTO MenuBilling (ID, MenuID, ItemName, ItemCharge) VALUES (1,100,'Meals',40),(2,100,'Delivery',5)");
    exec("INSERT INTO MenuShoppingItems (id, MenuID, ItemName, TextAmount, Prep, include, unit, usedInTitle, StoreSectionID) VALUES "
         "(1,100,'Onions','2','sliced',-1,NULL,'Pot Roast',2),"
         "(2,100,'Beef','4','',-1,'1 oz.','Pot Roast',4),"
         "(3,100,'Salt','1','',0,'tsp','Pot Roast',23)");
    exec("INSERT INTO FavoriteRecipes (id, CustomerID, RecipeID) VALUES (1,1,10),(2,1,13)");
}

void ReportTest::TearDown()
{
    // Layouts are unloaded before the base class tears down its program folder.
    unloadAllReports();
    ProgramFolderTest::TearDown();
}

QStringList ReportTest::rows(const QString& sql)
{
    QStringList out;
    RecordSet& r = DataEnvironment::runAdHoc(VederID().rsSelectQuery3(), sql);
    // An empty result returns before moveFirst, so an empty record set is never walked.
    if (r.recordCount() == 0)
        return out;
    for (r.moveFirst(); !r.eof(); r.moveNext()) {
        QStringList cols;
        for (int i = 0; i < r.fieldCount(); ++i)
            cols << (r.value(i).isNull() ? QStringLiteral("<null>") : r.value(i).toString());
        out << cols.join(QLatin1Char('|'));
    }
    return out;
}

QStringList ReportTest::printed(const ReportLayout& layout)
{
    // Pages are laid out from the layout's current data before their texts are taken.
    return layout.printedTexts(layout.layoutPages());
}

void ReportTest::answerDateRange(const QDate& from, const QDate& to)
{
    // The dates are captured by value, so the handler stays valid after this call returns.
    ui->modalHandlers.insert(QStringLiteral("frmChooseDateRange"), [from, to](QWidget* w) {
        ctl<QDateEdit>(w, "txtFromDate")->setDate(from);
        ctl<QDateEdit>(w, "txtToDate")->setDate(to);
        ctl<QPushButton>(w, "OKButton")->click();
    });
}

void ReportTest::answerLabels(std::function<void(QWidget*)> fill)
{
    ui->modalHandlers.insert(QStringLiteral("frmLabels"), [fill](QWidget* w) {
        // With no fill, the options are accepted exactly as the dialog opened them.
        if (fill)
            fill(w);
        ctl<QPushButton>(w, "cmdOK")->click();
    });
}

ReportLayout* ReportTest::prepareAnswered(int report, const QString& selection)
{
    // Queues "6" for the servings prompt.
    ui->inputAnswers = {QString("6")};
    answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    answerLabels();
    ReportLayout* layout = generateReport(report, selection);
    // Unused answers are cleared so they cannot answer a prompt in a later report.
    ui->inputAnswers.clear();
    return layout;
}
