// Figures on paper: every number and amount of every report prints whole on
// one line, however wide the value its column holds, and a value another
// program stored as text in a number column prints empty, never as 0.

#include "reportfixture.h"

#include "data/globals.h"
#include "reports/reportdispatcher.h"
#include "reports/reportregistry.h"

#include <QDir>
#include <QHash>
#include <QLocale>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

// Whether `figure` stands on paper as it was printed: blanks or a line's
// ends around it, nothing of it on another line.
bool wholeOnPaper(const QString& paper, const QString& figure)
{
    const QRegularExpression whole(QStringLiteral("(^|\\s)") + QRegularExpression::escape(figure) + QStringLiteral("(\\s|$)"),
                                   QRegularExpression::MultilineOption);
    return whole.match(paper).hasMatch();
}

// A figure written in the C locale, in the form of the default locale.
QString inLocale(const QString& c)
{
    const QLocale l;
    if (l.decimalPoint() == QLatin1String("."))
        return c;
    QString out;
    for (const QChar ch : c)
        out += ch == u'.' ? l.decimalPoint() : ch == u',' ? l.groupSeparator() : QString(ch);
    return out;
}

class FiguresTest : public ReportTest {
protected:
    // The control of `it` in the layout's design.
    static const ReportControl* designOf(const ReportLayout& layout, const PlacedItem& it)
    {
        return const_cast<ReportLayout&>(layout).control(it.section, it.control);
    }

    static bool isFigure(const ReportControl& c)
    {
        return c.visible && (c.kind == ControlKind::Function
                             || (c.kind == ControlKind::TextBox
                                 && (c.figure || c.numeric || c.format == "currency" || c.format == "0"
                                     || c.format == "0.0" || c.format == "0.##")));
    }
};

TEST_F(FiguresTest, EveryFigureOfEveryReportPrintsWholeOnOneLineAtTheWidestItsColumnHolds)
{
    // Two recipes with every number as wide as its column holds: the
    // editor's boxes take eight characters; percentages of a recipe of one
    // calorie run to eight digits; a text amount as wide as amounts come.
    const char* const nutrients =
        "UPDATE Recipes SET Servings=9999, Cost=99999.99, TotalFat=99999.99, SatFat=99999.99, Cholesterol=99999999, "
        "Carbo=99999.99, Fiber=99999.99, Sugars=99999.99, Sodium=99999999, Protein=99999.99, VitaminC=99999999, "
        "Iron=99999999, Alcohol=99999.99, ExMeats=99999.99, ExStarches=99999.99, ExVegetables=99999.99, "
        "ExFruits=99999.99, ExNFMilk=99999.99, ExFats=99999.99, ExOtherCarbs=99999.99, DietPoints=99999999 "
        "WHERE RecipeID IN (10, 13)";
    exec(nutrients);
    exec("UPDATE Recipes SET Calories=99999999, VitaminA=99999.99, Calcium=9999.99 WHERE RecipeID=10");
    exec("UPDATE Recipes SET Calories=1, VitaminA=99999999, Calcium=99999999 WHERE RecipeID=13");
    exec("UPDATE RecipeIngredients SET Amount=9999.9375, TextAmount='9999 15/16' WHERE IngrRecipeID=0");
    exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, OrderID) "
         "VALUES (13, 4, 0, 9999.9375, '9999 15/16', 42, 1)");
    // A menu of a nine-digit id with both recipes as entrees and sides, its
    // servings, costs and charges as wide as they come.
    exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", SubTotal, Tax, Total) VALUES "
         "(999999999, 1, '2024-06-01 00:00:00', 9999999.99, 999999.99, 99999999.99)");
    exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
         "(501, 999999999, 10, 1, 1, 99999.99, 1, 999999.99), (502, 999999999, 13, 2, 3, 99999.99, 1, 999999.99), "
         "(503, 999999999, 13, 1, 3, 99999.99, 1, 999999.99), (504, 999999999, 10, 2, 1, 99999.99, 1, 999999.99)");
    exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (999999999, 'Meals', 999999.99)");

    const QStringList sheet = {"9999", "9999 15/16", "99999999", "99999.99", "9999.99", "100000.0",
                               "89999991", "39999996", "69999993"};
    const QStringList panel = {"99999999", "99999.99", "9999.99", "100000.0", "89999991", "39999996", "69999993"};
    struct Case {
        int report;
        QString selection;
        QStringList figures;   // in the C locale's form
    };
    const Case cases[] = {
        {6, "10,13", sheet},
        {28, "10,13", {"9999", "9999 15/16"}},
        {18, "10,13", {"9999", "10000"}},
        {27, "10,13", {"9999", "9999 15/16"}},
        {15, "10,13", {"9999", "9999 15/16"}},
        {4, "999999999", panel},
        {30, "999999999", {"99999999", "99999.99", "89999991", "39999996"}},
        {2, "999999999", {"99999.99"}},
        {12, "999999999", {"99999.99"}},
        {16, "999999999", {"99999.99"}},
        {17, "999999999", {"99999.99", "$999,999.99", "$3,999,999.96"}},
        {20, "999999999", {"$999,999.99", "$9,999,999.99", "$99,999,999.99"}},
        {10, "999999999", {"99999.99", "9999"}},
        {22, "customerid=1", {"999999999", "$3,999,999.96", "$99,999,999.99"}},
        {23, "customerid=1", {"4"}},
    };
    gbMenuNutritionSummary = gbMenuNutritionExchange = gbMenuNutritionDietPoints = true;
    QTemporaryDir out;
    for (const char* locale : {"C", "en_US", "de_DE"}) {
        SCOPED_TRACE(locale);
        QLocale::setDefault(QLocale(QLatin1String(locale)));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.report);
            ui->inputAnswers = {QStringLiteral("9999")};
            answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
            ReportLayout* layout = generateReport(c.report, c.selection);
            ASSERT_NE(layout, nullptr);
            const QVector<ReportPage> pages = layout->layoutPages();
            const QRectF area = layout->printableArea().adjusted(-1, -1, 1, 1);
            QStringList printed, figuresPrinted;
            QSet<const ReportControl*> seen;
            for (const ReportPage& page : pages)
                for (const PlacedItem& it : page) {
                    const ReportControl* design = designOf(*layout, it);
                    if (!it.isText() || !design || !isFigure(*design))
                        continue;
                    seen.insert(design);
                    figuresPrinted << it.text;
                    SCOPED_TRACE(it.control.toStdString() + " \"" + it.text.toStdString() + "\"");
                    EXPECT_EQ(it.lines.size(), 1);
                    EXPECT_GE(it.font.pointSizeF(), 7 - 0.001);
                    const QRectF ink = it.inkRect();
                    EXPECT_TRUE(area.contains(ink)) << "from " << ink.left() << " to " << ink.right();
                    // Beside nothing else printed: no text, rule or border under it.
                    for (const PlacedItem& o : page) {
                        if (&o == &it || (o.isText() ? false : o.kind == ControlKind::Image))
                            continue;
                        if (o.isText() || o.kind == ControlKind::Line || o.kind == ControlKind::Rectangle
                            || o.kind == ControlKind::Circle) {
                            const QRectF both = ink.intersected(o.inkRect().adjusted(-1, -1, 1, 1));
                            EXPECT_FALSE(both.width() > 1 && both.height() > it.lineHeight / 6)
                                << "over " << o.control.toStdString() << " \"" << o.text.toStdString() << "\"";
                        }
                    }
                }
            // Every number field of the report printed a value here.
            for (const ReportSection& s : layout->sections)
                for (const ReportControl& ctl : s.controls)
                    if (isFigure(ctl) && s.visible)
                        EXPECT_TRUE(seen.contains(&ctl)) << s.name.toStdString() << "." << ctl.name.toStdString()
                                                         << " printed nothing";
            for (const QString& f : c.figures)
                EXPECT_TRUE(figuresPrinted.contains(inLocale(f))) << f.toStdString() << " not printed: " << figuresPrinted.join("|").toStdString();
            // On paper, as a reader's tools read it back: each figure one word.
            if (QLatin1String(locale) != QLatin1String("en_US")) {
                const QString pdf = out.filePath(QStringLiteral("%1-%2.pdf").arg(layout->name(), locale));
                ASSERT_TRUE(layout->renderToPdf(pdf));
                const QString paper = pdfText(pdf);
                ASSERT_FALSE(paper.isEmpty());
                for (const QString& f : std::as_const(figuresPrinted))
                    EXPECT_TRUE(wholeOnPaper(paper, f)) << f.toStdString() << " not whole on paper";
            }
            unloadReport(layout->name());
        }
    }
    QLocale::setDefault(QLocale::c());
}

// The printed texts of one control, in page order.
QStringList textsOf(const QVector<ReportPage>& pages, const QString& control)
{
    QStringList out;
    for (const ReportPage& page : pages)
        for (const PlacedItem& it : page)
            if (it.control == control && it.isText())
                out << it.text;
    return out;
}

TEST_F(FiguresTest, ValuesAnotherProgramStoredAsTextPrintEmptyNeverAsZero)
{
    // Text where the tables hold numbers, as another program writes it.
    exec("INSERT INTO MenuBilling (ID, MenuID, ItemName, ItemCharge) VALUES (3, 100, 'Dessert', '12,50')");
    exec("UPDATE Menus SET Tax='4,33' WHERE MenuID=100");
    exec("UPDATE Menus SET Total='50,00' WHERE MenuID=101");
    exec("UPDATE Recipes SET Calories='lots', Servings='four' WHERE RecipeID=10");
    exec("UPDATE Recipes SET TotalFat='38,758' WHERE RecipeID=13");
    exec("UPDATE RecipesToMenus SET Cost='7,5' WHERE Sequence=1");
    exec("UPDATE RecipesToMenus SET Servings='eight' WHERE Sequence=2");
    exec("UPDATE RecipesToMenus SET Labels='two' WHERE Sequence=1");
    exec("UPDATE RecipeIngredients SET Amount='lots' WHERE ID=1");

    struct Case {
        int report;
        QString selection;
        QString control;
        QStringList printed;   // what the control prints, row by row, the unread ones left out
    };
    const Case cases[] = {
        // The bill: the dessert's charge and the tax print empty beside the
        // sub-total and total the menu row holds.
        {20, "100", "Text2", {"$40.00", "$5.00"}},
        {20, "100", "Text5", {}},
        {20, "100", "Text4", {"$45.00"}},
        {20, "100", "Text6", {"$50.00"}},
        // The costing: a line's cost and servings empty, and the total that
        // counts the unread cost too.
        {17, "100", "Text3", {"$1.00", "$12.00", "$0.25", "$12.00"}},
        {17, "100", "Text2", {"8", "8", "2", "8"}},
        {17, "100", "Function1", {}},
        // The recipe sheet: calories and servings, and the percentages
        // computed from a value that cannot be read.
        {6, "10,13", "txtCalories", {"300"}},
        {6, "10,13", "txtServings", {"8"}},
        {6, "10,13", "txtNut1", {"10"}},
        {6, "10,13", "txtPct1", {}},
        {6, "10,13", "txtPct2", {"53.3"}},
        // The menu's nutrition panels and the menu history's charges.
        {4, "100", "nstxtCalories", {"0"}},
        {4, "100", "nsTxtpf", {"0"}},
        {22, "customerid=1", "txtCost", {}},
        {22, "customerid=1", "Function1", {}},
        {22, "customerid=2", "txtCharge", {}},
        {22, "customerid=2", "Function2", {}},
        // The production list: the lines of a recipe whose servings, or of
        // a menu line whose servings cannot be read have no amounts.
        {10, "100", "txtTextAmount", {"1/2"}},
    };
    gbMenuNutritionSummary = gbMenuNutritionExchange = gbMenuNutritionDietPoints = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        SCOPED_TRACE(c.control.toStdString());
        ui->inputAnswers = {QStringLiteral("6")};
        answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        ReportLayout* layout = generateReport(c.report, c.selection);
        ASSERT_NE(layout, nullptr);
        const QVector<ReportPage> pages = layout->layoutPages();
        EXPECT_EQ(textsOf(pages, c.control), c.printed);
        EXPECT_FALSE(layout->printedTexts(pages).contains("$0.00"));
        unloadReport(layout->name());
    }

    // A count of labels that cannot be read prints one label for its line.
    answerLabels();
    ASSERT_NE(generateReport(7, "100"), nullptr);
    EXPECT_EQ(rows("SELECT RecipeName1, RecipeName2 FROM MenuLabels ORDER BY rowid"),
              QStringList({"Pot Roast|Rice Pilaf", "Rice Pilaf|Apple Pie"}));
    // The scaled recipe: the line whose amount cannot be read prints none,
    // and none of a recipe whose servings cannot be read.
    exec("UPDATE RecipeIngredients SET Amount='2 cups', TextAmount=NULL WHERE ID=4");
    ui->inputAnswers = {QStringLiteral("6")};
    ASSERT_NE(generateReport(18, "10,12"), nullptr);
    EXPECT_EQ(rows("SELECT IngrName, TextAmount FROM rptRecipeScaleIngredients ORDER BY IngrName"),
              QStringList({"Beefs|3", "Flours|<null>", "Gravy|<null>", "Onions|<null>"}));
}

TEST_F(FiguresTest, PhoneNumbersPrintOnOneLineAndOnlyALongerOneWrapsAtABlank)
{
    // Home and Work fit their column once smaller; Other does not even at 7
    // points between its borders, so it wraps at blanks.
    const QString french = QStringLiteral("04 78 12 34 56");
    const QString intl = QStringLiteral("+33 4 78 12 34 56");
    const QString longer = QStringLiteral("(503) 555-0188 ext. 4410 or ask at the desk");
    exec("UPDATE Customers SET HomePhone=?, WorkPhone=?, OtherPhone=? WHERE CustomerID=1", {french, intl, longer});
    exec("UPDATE Customers SET HomePhone='555-0202' WHERE CustomerID=2");
    QTemporaryDir out;
    for (const int report : {8, 19}) {
        SCOPED_TRACE(report);
        ReportLayout* layout = generateReport(report, "customerid=1 or customerid=2");
        ASSERT_NE(layout, nullptr);
        const QVector<ReportPage> pages = layout->layoutPages();
        // Each phone printed, with the column borders of its page.
        QHash<QString, const PlacedItem*> phones;
        QHash<const PlacedItem*, QVector<QRectF>> bordersBy;
        for (const ReportPage& page : pages) {
            QVector<QRectF> borders;
            for (const PlacedItem& it : page)
                if (it.kind == ControlKind::Line && it.rect.width() < 1)
                    borders << it.rect;
            for (const PlacedItem& it : page)
                if (it.isText() && it.control.endsWith(QLatin1String("Phone"))) {
                    phones.insert(it.wholeText(), &it);
                    bordersBy.insert(&it, borders);
                }
        }
        for (const QString& phone : {french, intl, QStringLiteral("555-0202")}) {
            const PlacedItem* it = phones.value(phone);
            ASSERT_NE(it, nullptr) << phone.toStdString();
            EXPECT_EQ(it->lines, QStringList{phone});
            // Within its column: no border runs through what it prints.
            const QRectF ink = it->inkRect();
            for (const QRectF& b : bordersBy.value(it))
                EXPECT_FALSE(b.left() > ink.left() && b.left() < ink.right() && b.top() < ink.bottom()
                             && b.bottom() > ink.top())
                    << phone.toStdString();
        }
        const PlacedItem* other = phones.value(longer);
        ASSERT_NE(other, nullptr);
        EXPECT_EQ(other->lines.join(' '), longer);
        if (report == 8)
            EXPECT_GT(other->lines.size(), 1);
        const QString pdf = QDir(out.path()).filePath(layout->name() + QStringLiteral(".pdf"));
        ASSERT_TRUE(layout->renderToPdf(pdf));
        const QString paper = pdfText(pdf);
        EXPECT_TRUE(wholeOnPaper(paper, french)) << paper.toStdString();
        EXPECT_TRUE(wholeOnPaper(paper, intl)) << paper.toStdString();
        unloadReport(layout->name());
    }
}

} // namespace
