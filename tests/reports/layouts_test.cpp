// The dispatcher prepares each report of the catalogue and its layout prints.

#include "reportfixture.h"

#include "data/globals.h"
#include "reports/layoutinit.h"
#include "reports/reportdispatcher.h"
#include "reports/reportformat.h"
#include "reports/reportglobals.h"
#include "reports/reportregistry.h"

#include <QFileInfo>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

namespace {

// Adds nothing to ReportTest, so each test here runs on the fixture's rows, its ui record of
// messages and modal handlers, and helpers such as generateReport, printed and exec as they stand.
class LayoutTest : public ReportTest {};

// One row of the catalogue table: the report number and selection passed to prepareAnswered, the
// layout name the report must resolve to, texts each of which must equal some whole printed text,
// and substrings that must appear nowhere in the joined output.
struct LayoutCase {
    int report;
    const char* selection;
    const char* layout;
    QStringList expected;
    QStringList absent;
};

TEST_F(LayoutTest, EveryReportPreparesAndRendersToPdf)
{
    // Built with shortDateText rather than written out, so the expected date follows whatever
    // default locale is in force when the test runs.
    const QString march = shortDateText(QDate(2024, 3, 1));
    const LayoutCase cases[] = {
        {2, "100", "rptMenuListing", {"Menu for", "Ann Lee", march, "Pot Roast", "Slow roast", "Rice Pilaf", "Apple Pie", "Ring twice", "Freezer"}, {}},
        {3, "100", "rptMenuInstructions", {"Cooking/Reheating Instructions for", "Oven 20 min", "Serve cold"}, {"Ring twice"}},
        {12, "100", "rptMenuListing2", {"Menu for", "Pot Roast", "Ring twice"}, {}},
        {14, "100", "rptMenuListing3", {"Pot Roast", "Buttery rice"}, {}},
        {16, "100", "rptMenuListing4", {"Pot Roast"}, {"Ring twice"}},
        {4, "100", "rptMenuNutrition", {"Nutrition for", "Nutrition Facts", "22.5", "Diet Points: ", "7"}, {}},
        {30, "100", "rptMenuNutrition2", {"Nutritional Summary for", "All nutrition is displayed per serving"}, {"Alcohol (g)"}},
        {17, "100", "rptMenuCost", {"Menu cost for", "$20.00", "$45.25"}, {}},
        {20, "100", "rptMenuBilling", {"Bill To", "Meals", "$40.00", "$50.00", shortDateText(QDate(2024, 3, 1)), "Thank you", "1/1"}, {}},
        {29, "100", "rptMenuShopping", {"Shopping List for", "Onions", "Beef", "Buy early"}, {"Salt"}},
        {10, "100", "rptMenuProduction", {"Production Report for", "1 1/2", "cup(s) Onions, sliced", "(Used in Pot Roast)", "of", "4"}, {}},
        {6, "10", "rptRecipeDetail", {"Pot Roast", "Nutrition Facts", "Brown the beef.", "Grandma", "With bread", "2.2", "22.5"}, {}},
        {28, "10", "rptRecipeBrief", {"Directions:", "3/4", "cup(s) Onion, sliced"}, {"Grandma"}},
        {15, "10", "rptRecipeExport", {"Type:", "Entree", "Onion", "Gravy", "Categories:"}, {}},
        {27, "10", "rptRecipeWorksheet", {"Total Cost: ", "Onion", "Gravy", "3/4"}, {}},
        {31, "10,11,13", "rptRecipeList", {"Entree", "Pot Roast", "Side Dish", "Dessert", "of"}, {"Gravy"}},
        {18, "10", "rptRecipeScale", {"Scaled Servings", "6", "1 1/8", "cup(s) Onions, sliced"}, {}},
        {8, "customerid=1 or customerid=2", "rptCustList", {"Customer List", "Lee, Ann Q", "Baker, Carl", "555-0100"}, {"Adams, Abe"}},
        {19, "customerid=1", "rptCustDetail", {"Favorite Recipes:", "Apple Pie", "Likes it hot"}, {"Baker, Carl"}},
        {22, "", "rptCustMenuHistory", {"Ann Lee", "$45.25", "$50.00", "Date Range: " + shortDateText(QDate(2024, 1, 1)) + " to " + shortDateText(QDate(2024, 12, 31))}, {}},
        {23, "customerid=2", "rptCustRecipeHistory", {"Carl Baker", "Apple Pie", "1"}, {"Ann Lee"}},
        {9, "", "rptCustLabels", {"Ann Q Lee", "Carl Baker", "CA 90001"}, {"Dora"}},
        {7, "100", "rptMenuLabels", {"Pot Roast", "Oven 20 min", "Servings _________"}, {}},
        {24, "11", "rptMenuLabels", {"Rice Pilaf", "Microwave"}, {}},
    };
    // All three nutrition blocks are switched on so the menu nutrition report prints "Diet Points:
    // " and its value; with gbMenuNutritionDietPoints false that control is hidden.
    gbMenuNutritionSummary = gbMenuNutritionExchange = gbMenuNutritionDietPoints = true;
    QTemporaryDir out;
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.report);
        ReportLayout* layout = prepareAnswered(c.report, c.selection);
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->name(), c.layout);
        // Named by report number rather than layout name, since reports 7 and 24 both resolve to
        // rptMenuLabels and one file would overwrite the other.
        const QString pdf = out.filePath(QString::number(c.report) + ".pdf");
        ASSERT_TRUE(layout->renderToPdf(pdf));
        // A floor of 1000 bytes rules out an empty or truncated file; what the report says is
        // checked by the text tests below.
        EXPECT_GT(QFileInfo(pdf).size(), 1000);
        const QStringList texts = printed(*layout);
        // An expected entry must match a whole printed text, while an absent entry fails on any
        // substring of the output joined by newlines, so "Ring twice" is barred even inside a
        // longer text.
        for (const QString& t : c.expected)
            EXPECT_TRUE(texts.contains(t)) << t.toStdString() << " not in " << texts.join(" | ").toStdString();
        for (const QString& t : c.absent)
            EXPECT_FALSE(texts.join("\n").contains(t)) << t.toStdString();
        // Dropping the loaded layout lets the next case, or the next test, rebuild it from the
        // globals then in force.
        unloadReport(layout->name());
    }
    // A refusal would already fail ASSERT_NE above; this also catches any message posted by a
    // report that still produced a layout.
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(LayoutTest, PagesBreakAfterEachMenuAndRecipe)
{
    // Gives menu 102 a recipe so both selected menus have rows; the menu listing then lays out one
    // page per menu.
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(8,102,10,1,1,4,1,10)");
    ReportLayout* listing = generateReport(2, "100,102");
    ASSERT_NE(listing, nullptr);
    EXPECT_EQ(listing->layoutPages().size(), 2);
    // A second run splices into the design text, not into the first run's source.
    ReportLayout* again = generateReport(12, "102");
    ASSERT_NE(again, nullptr);
    // One record shows the earlier selection 100,102 did not carry over into the rerun.
    EXPECT_EQ(VederID().rs("MenuReport").recordCount(), 1);
    EXPECT_TRUE(VederID().rs("MenuReport").source().contains("WHERE Menus.MenuID in (102)"));
    // The design text keeps its placeholder list (-1), so every later run finds it to replace; its
    // "Where" differs in case from the spliced "WHERE", and each contains is case-sensitive.
    EXPECT_TRUE(gsRptSqlMenuReport.contains("Where Menus.MenuID in (-1)"));

    ReportLayout* sheets = generateReport(6, "10,11");
    ASSERT_NE(sheets, nullptr);
    // The recipe sheet starts a page per recipe, giving two pages for two recipes, while the
    // export below keeps both on one.
    EXPECT_EQ(sheets->layoutPages().size(), 2);
    ReportLayout* plain = generateReport(15, "10,11");
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->layoutPages().size(), 1);

    // The engine paints onto any device: a page as an image has ink on it.
    QImage page(850, 1100, QImage::Format_RGB32);
    // Filled white first, so only what paint draws can count as dark.
    page.fill(Qt::white);
    QPainter p(&page);
    // The scale 100.0/1440 maps 1440 layout units to 100 pixels, so the 850 by 1100 image spans
    // 8.5 by 11 steps of 1440 units.
    sheets->paint(p, sheets->layoutPages().first(), 100.0 / 1440);
    p.end();
    int dark = 0;
    // Samples every second pixel both ways, 425 by 550 = 233,750 samples; a sample counts as ink
    // when its gray value is below 128.
    for (int y = 0; y < page.height(); y += 2)
        for (int x = 0; x < page.width(); x += 2)
            dark += qGray(page.pixel(x, y)) < 128;
    EXPECT_GT(dark, 100);
}

TEST_F(LayoutTest, ProductionSheetPrintsScaledServingsWithAtMostTwoDecimalsInTheLocalesSigns)
{
    // Gravy, written for 4, goes into Pot Roast 2/3 batch at a time: 8 servings
    // of the roast need it 1 1/3 times, 5.333... servings.
    exec("UPDATE Recipes SET Servings=4 WHERE RecipeID=12");
    // Amount is stored as the real 2.0/3, so 8 servings give 16/3; TextAmount only supplies the
    // printed fraction.
    exec("UPDATE RecipeIngredients SET Amount=2.0/3, TextAmount='2/3' WHERE ID=2");
    // The default locale is set before each run, so "C" and en_US print a point and de_DE a comma,
    // each with two decimals.
    for (const auto& [locale, gravy] : {std::pair{"C", "5.33"}, std::pair{"en_US", "5.33"}, std::pair{"de_DE", "5,33"}}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        ReportLayout* production = generateReport(10, "100");
        ASSERT_NE(production, nullptr);
        QStringList servings;
        for (const ReportPage& page : production->layoutPages())
            for (const PlacedItem& it : page)
                if (it.control == "Text3")
                    servings << it.text;
        // Only the first two Text3 texts are compared: the roast's own 8 servings, then its
        // gravy's.
        EXPECT_EQ(servings.mid(0, 2), QStringList({"8", gravy}));   // the roast, then its gravy
        unloadReport(production->name());
    }
    QLocale::setDefault(QLocale::system());
    // The stored value is 16/3 unrounded; only the printed text is cut to two decimals.
    EXPECT_DOUBLE_EQ(scalar("SELECT NewServings FROM rptMenuProduction WHERE RecipeID=12").toDouble(), 16.0 / 3);
}

TEST_F(LayoutTest, DispatcherRefusalsAndMessages)
{
    // History without menus in the range: error 501.
    answerDateRange(QDate(2020, 1, 1), QDate(2020, 12, 31));
    // No menu falls in 2020, so history report 22 is refused with exactly one message.
    EXPECT_EQ(generateReport(22, ""), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt.contains("There is no data available to generate this report."), true);
    // A cancelled range: nothing, no message.
    ui->modalHandlers.insert("frmChooseDateRange", [](QWidget* w) { ctl<QPushButton>(w, "CancelButton")->click(); });
    // The cancel after the earlier refusal leaves the count at one.
    EXPECT_EQ(generateReport(23, ""), nullptr);
    EXPECT_EQ(ui->messages.size(), 1);

    ui->messages.clear();
    // Report 5 is refused as not implemented; report 7 with two menus is refused before its label
    // options dialog opens, as the modalsShown check confirms.
    EXPECT_EQ(generateReport(5, "100"), nullptr);
    EXPECT_EQ(generateReport(7, "100,101"), nullptr);
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].prompt, "Report not yet implemented.");
    EXPECT_EQ(ui->messages[1].prompt, "Recipe Labels may only printed for a single menu at a time.");
    EXPECT_FALSE(ui->modalsShown.contains("frmLabels"));

    // A menu no longer on file is said; a cancelled servings prompt gives nothing, no message.
    ui->messages.clear();
    // Menu 999 has no row, so the listing is refused with its own message.
    EXPECT_EQ(generateReport(2, "999"), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The menu is no longer in the data file.");
    ui->messages.clear();
    EXPECT_EQ(generateReport(18, "10"), nullptr);
    EXPECT_TRUE(ui->messages.isEmpty());

    // Selections are ids the program built: anything else never reaches SQL or a filter.
    for (const char* bad : {"100) OR (1=1", "100;DELETE FROM Menus", "", "1,,2"})
        EXPECT_EQ(generateReport(17, bad), nullptr) << bad;
    EXPECT_EQ(generateReport(8, "customerid=1 or 1=1"), nullptr);
    EXPECT_EQ(generateReport(8, "LastName LIKE 'L*'"), nullptr);
    // Menus still holds three rows, so the DELETE text in a selection ran nothing.
    EXPECT_EQ(scalar("SELECT count(*) FROM Menus").toInt(), 3);
    // Blanks around ids are accepted rather than refused.
    EXPECT_NE(generateReport(17, " 100 , 101 "), nullptr);
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(LayoutTest, CustomerReportsPrintOnlyCustomersOnFile)
{
    // Dora Cole was deleted after the list was shown: chosen alone she
    // prints nothing; chosen with Ann, only Ann prints; no history, list
    // or label of all customers names her.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) VALUES (103, 3, '2024-05-01 00:00:00', 9, 0, 9)");
    // Gives the deleted customer a 2024 menu with a recipe, so only the on-file check, not a lack
    // of data, keeps that customer out of the history reports.
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(30, 103, 13, 1, 3, 8, 1, 12)");
    EXPECT_EQ(generateReport(19, "customerid=3"), nullptr);
    EXPECT_EQ(generateReport(8, "customerid=3"), nullptr);
    const int reports[] = {19, 8, 22, 23, 9};
    // Every report runs twice: once with a selection naming the deleted customer beside the first,
    // once with an empty selection.
    for (const QString& selection : {QStringLiteral("customerid=1 or customerid=3"), QString()}) {
        for (int report : reports) {
            SCOPED_TRACE(report);
            // Answered before every run, since the history reports open the date range dialog.
            answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
            ReportLayout* layout = generateReport(report, selection);
            ASSERT_NE(layout, nullptr);
            const QString all = printed(*layout).join(QLatin1Char('\n'));
            EXPECT_TRUE(all.contains("Ann")) << all.toStdString();
            EXPECT_FALSE(all.contains("Dora")) << all.toStdString();
            unloadReport(layout->name());
        }
    }
    answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
    // The deleted customer's history alone is refused with the no-data message rather than printed
    // empty.
    EXPECT_EQ(generateReport(22, "customerid=3"), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.contains("There is no data available to generate this report."));
}

TEST_F(LayoutTest, ChefHeadingFollowsThePreferences)
{
    struct Case {
        const char* size;
        const char* style;
        double companySize;
        const char* footer;
    };
    // Size and style are matched case by case: "Medium" gives 14.25, "Larger" 16.25, "Small"
    // 13.25, while "small" falls back to 14.25 and "top and bottom", like "Top Only", prints no
    // footer.
    const Case cases[] = {
        {"Medium", "Top and Bottom", 14.25, "Chez Ann\r\nAnn\r\n1 Elm St\r\nweb.example"},
        {"Larger", "Top Only", 16.25, ""},
        {"small", "top and bottom", 14.25, ""},
        {"Small", "Top and Bottom", 13.25, "Chez Ann\r\nAnn\r\n1 Elm St\r\nweb.example"},
    };
    // Email and phone are emptied on every pass, so the footer holds exactly four parts joined by
    // CRLF.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        gsChefCompany = "Chez Ann";
        gsChefName = "Ann";
        gsChefAddress1 = "1 Elm St";
        gsChefWebAddress = "web.example";
        gsChefEmail.clear();
        gsChefPhone.clear();
        gsChefInfoFont = "Liberation Serif";
        gsChefInfoSize = c.size;
        gsChefInfoStyle = c.style;
        // The layout reads these preferences when it is built, so it is unloaded before each
        // rebuild.
        unloadReport("rptMenuListing");
        ReportLayout* l = reportLayout("rptMenuListing");
        ReportControl* company = l->control("MenuReport_Header", "lblCompany");
        EXPECT_EQ(company->caption, "Chez Ann");
        EXPECT_DOUBLE_EQ(company->font.pointSizeF(), c.companySize);
        EXPECT_EQ(company->font.family(), "Liberation Serif");
        EXPECT_EQ(l->control("MenuReport_Footer", "lblBottom")->caption, c.footer);
        EXPECT_FALSE(l->control("MenuReport_Header", "imageLogo")->picture.isNull());
    }
    // The bill's contact block starts with a line break and has no chef's name.
    unloadReport("rptMenuBilling");
    // The bill's block starts with the break where the chef's name would stand.
    EXPECT_EQ(reportLayout("rptMenuBilling")->control("rptMenuBilling_Header", "lblChefInfo")->caption,
              "\r\n1 Elm St\r\nweb.example");
}

TEST_F(LayoutTest, NutritionOptionsHideBlocksAndCloseUp)
{
    struct Case {
        bool summary, exchange, dietPoints;
        int entree, side, dietTop;
    };
    // Each hidden block closes up by a fixed amount: 6930 less 4386 for the summary, 1650 for
    // exchanges and 230 for diet points; with all three gone, 6930 − 6266 = 664. The side section
    // stays 24 below the entree, and dietTop moves up by the same amounts.
    const Case cases[] = {
        {true, true, true, 6930, 6906, 6624},   {false, true, true, 2544, 2520, 2238},
        {true, false, true, 5280, 5256, 4974},  {true, true, false, 6700, 6676, 0},
        {false, false, false, 664, 640, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entree);
        gbMenuNutritionSummary = c.summary;
        gbMenuNutritionExchange = c.exchange;
        gbMenuNutritionDietPoints = c.dietPoints;
        unloadReport("rptMenuNutrition");
        ReportLayout* l = reportLayout("rptMenuNutrition");
        EXPECT_EQ(l->sectionAt(4).height, c.entree);
        EXPECT_EQ(l->sectionAt(5).height, c.side);
        const ReportControl* dp = l->control("MenuReportNutritionItems_Header", "dpTBDietPoints");
        EXPECT_EQ(dp->top, c.dietTop);
        EXPECT_EQ(dp->visible, c.dietPoints);
        EXPECT_EQ(l->control("MenuReportNutritionItemsSides_Detail", "nssTitle1")->visible, c.summary);
        // Text3 in the items header stays visible whatever the options.
        EXPECT_EQ(l->control("MenuReportNutritionItems_Header", "Text3")->visible, true);
    }
    // The summary layout ignores the options.
    EXPECT_EQ(reportLayout("rptMenuNutrition2")->sectionAt(4).height, 1290);
}

TEST_F(LayoutTest, ShoppingItemsWhoseSectionIsGoneArePrintedUnderOther)
{
    // Files of earlier releases hold items of deleted sections.
    exec("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, include, usedInTitle, StoreSectionID) VALUES "
         "(100,'Anise','1',-1,'Pot Roast',999),(100,'Pepper','1',-1,'Pot Roast',23)");
    ReportLayout* layout = prepareAnswered(29, "100");
    ASSERT_NE(layout, nullptr);
    const QStringList texts = printed(*layout);
    // A single Other heading, with Anise after it, shows the item of section 999 was placed under
    // Other rather than dropped or given a heading of its own.
    EXPECT_EQ(texts.count("Other"), 1) << texts.join(" | ").toStdString();
    const qsizetype other = texts.indexOf("Other");
    EXPECT_GT(texts.indexOf("Anise"), other);
    EXPECT_GT(texts.indexOf("Pepper"), texts.indexOf("Anise"));
}

TEST_F(LayoutTest, CaptionsAndColumnsSetAtCreation)
{
    // The option is read when the layout is built, so true takes effect only after the unload
    // below.
    gbShoppingShowRecipe = false;
    EXPECT_FALSE(reportLayout("rptMenuShopping")->control("MenuReportShoppingItems_Detail", "txtRecipe")->visible);
    gbShoppingShowRecipe = true;
    unloadReport("rptMenuShopping");
    EXPECT_TRUE(reportLayout("rptMenuShopping")->control("MenuReportShoppingItems_Detail", "txtRecipe")->visible);

    gsChefInfoFont = "Liberation Serif";
    // The control is found by position: the first control of the third section.
    const ReportLayout* labels = reportLayout("rptMenuLabels3");
    EXPECT_EQ(labels->sections[2].controls[0].font.family(), "Liberation Serif");
    EXPECT_DOUBLE_EQ(labels->sections[2].controls[0].font.pointSizeF(), 12);

    // The caption takes these strings exactly as set, whatever the default locale.
    gsReportDateFrom = "1/1/1999";
    gsReportDateTo = "5/6/2027";
    EXPECT_EQ(reportLayout("rptCustMenuHistory")->control("Section1", "lblDateRange")->caption,
              "Date Range: 1/1/1999 to 5/6/2027");
    EXPECT_EQ(reportLayout("rptCustRecipeHistory")->control("Customer", "lblDateRange")->caption,
              "Date Range: 1/1/1999 to 5/6/2027");
}

TEST_F(LayoutTest, LargeFontLabelsPrintTheLongDateInTheLocalesOrder)
{
    // English keeps the month first; other languages write the day first,
    // as their long date does, without the weekday.
    const struct {
        const char* locale;
        const char* date;
    } cases[] = {
        {"en_US", "March 1, 2024"}, {"C", "March 1, 2024"},     {"it_IT", "1 marzo 2024"},
        {"de_DE", "1. März 2024"},  {"pl_PL", "1 marca 2024"}, {"es_ES", "1 de marzo de 2024"},
    };
    // Kept so the locale can be restored after the loop.
    const QLocale saved;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
        // All layouts are unloaded because the locale is read when a layout is built; the
        // large-font option makes report 7 resolve to rptMenuLabels2.
        unloadAllReports();
        answerLabels([](QWidget* w) { ctl<QRadioButton>(w, "opLargeFonts")->setChecked(true); });
        ReportLayout* layout = generateReport(7, "100");
        ASSERT_NE(layout, nullptr);
        EXPECT_EQ(layout->name(), "rptMenuLabels2");
        const QStringList texts = printed(*layout);
        // fromUtf8 keeps non-ASCII letters such as the German "ä" intact in the expected text.
        EXPECT_TRUE(texts.contains(QString::fromUtf8(c.date))) << texts.join(" | ").toStdString();
    }
    QLocale::setDefault(saved);
}

} // namespace
