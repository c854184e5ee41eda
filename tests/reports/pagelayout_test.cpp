// The layout checker: every report of the catalogue, prepared on texts as
// long as cooks write them, prints every line of them, inside the printable
// area, with no text printed over another.

#include "reportfixture.h"

#include "data/globals.h"
#include "reports/reportdispatcher.h"
#include "reports/reportregistry.h"

#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace {

const char* const kWords[] = {"stir", "the", "onions", "gently", "until", "golden", "then", "add", "warm", "stock",
                              "and", "simmer", "covered", "for", "twenty", "minutes", "season", "with", "salt",
                              "pepper", "fold", "in", "herbs", "just", "before", "serving"};

// Numbered paragraphs of varied length, CR LF between them; each starts with
// a tag of its own so a lost or reordered one shows.
QString longText(const QString& tag, int paragraphs)
{
    QStringList out;
    for (int p = 1; p <= paragraphs; ++p) {
        QStringList words{tag + QString::number(p)};
        const int n = 6 + (p * 7) % 31;
        for (int w = 0; w < n; ++w)
            words << QLatin1String(kWords[(p + w * 3) % std::size(kWords)]);
        out << words.join(QLatin1Char(' ')) + QLatin1Char('.');
    }
    return out.join(QStringLiteral("\r\n"));
}

QStringList words(const QString& text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    return text.split(blanks, Qt::SkipEmptyParts);
}

// The first word of `needle` that `hay` does not hold in order, empty when all are there.
QString firstMissing(const QStringList& hay, const QStringList& needle)
{
    qsizetype at = 0;
    for (const QString& w : needle) {
        at = hay.indexOf(w, at);
        if (at < 0)
            return w;
        ++at;
    }
    return {};
}

QString pdfText(const QString& pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    if (!p.waitForFinished(30000))
        return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

class PageLayoutTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        directions = longText("dir", 110);
        reheating = longText("heat", 14);
        description = longText("desc", 3);
        package = longText("pack", 6);
        customerNotes = longText("note", 75);
        menuNote = longText("menu", 70);
        billingNotes = longText("bill", 12);
        shoppingNotes = longText("shop", 12);
        exec("UPDATE Recipes SET Directions=?, ReheatingInstr=?, Description=?, Package=?, Source=? WHERE RecipeID=10",
             {directions, reheating, description, package, longText("src", 2)});
        exec("UPDATE Recipes SET ReheatingInstr=?, Directions=? WHERE RecipeID IN (11,13)", {reheating, directions});
        exec("UPDATE Customers SET Notes=? WHERE CustomerID=1", {customerNotes});
        exec("UPDATE Menus SET Note=?, BillingNotes=?, ShoppingNotes=? WHERE MenuID=100",
             {menuNote, billingNotes, shoppingNotes});
        for (int i = 3; i <= 60; ++i)
            exec("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (100, ?, ?)",
                 {QStringLiteral("Item %1 of the week").arg(i), i * 1.25});
        // Forty menus of one customer.
        for (int i = 0; i < 40; ++i) {
            const int menu = 200 + i;
            exec("INSERT INTO Menus (MenuID, CustomerID, \"Date\", Note, SubTotal, Tax, Total) VALUES (?,2,?,?,10,1,11)",
                 {menu, QDate(2024, 5, 1).addDays(i).toString("yyyy-MM-dd 00:00:00"), longText("m" + QString::number(i), 2)});
            exec("INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) VALUES "
                 "(?,?,13,1,3,4,1,6),(?,?,11,2,2,4,1,0.5)",
                 {1000 + 2 * i, menu, 1001 + 2 * i, menu});
        }
    }

    // Every page item inside the printable area and no two texts over each other.
    static void checkPlacement(const ReportLayout& layout, const QVector<ReportPage>& pages)
    {
        const QRectF area = layout.printableArea().adjusted(-1, -1, 1, 1);
        for (int p = 0; p < pages.size(); ++p) {
            const ReportPage& page = pages[p];
            for (int i = 0; i < page.size(); ++i) {
                const PlacedItem& a = page[i];
                const QRectF r = a.inkRect();
                EXPECT_TRUE(r.left() >= area.left() && r.right() <= area.right() && r.top() >= area.top()
                            && r.bottom() <= area.bottom())
                    << "page " << p + 1 << ": " << a.section.toStdString() << "." << a.control.toStdString()
                    << " outside the printable area at top " << r.top() << ", bottom " << r.bottom();
                if (!a.isText())
                    continue;
                EXPECT_FALSE(a.kind == ControlKind::Label && a.hiddenLines > 0)
                    << a.section.toStdString() << "." << a.control.toStdString() << " cuts its caption after \""
                    << a.text.toStdString() << "\"";
                for (int j = i + 1; j < page.size(); ++j) {
                    const PlacedItem& b = page[j];
                    if (!b.isText())
                        continue;
                    // Line boxes may touch where one's descent meets the other's
                    // ascent: glyphs stay clear of a sixth of a line there.
                    const QRectF both = r.intersected(b.inkRect());
                    const double slack = qMin(a.lineHeight, b.lineHeight) / 6;
                    EXPECT_FALSE(both.width() > 1 && both.height() > slack)
                        << "page " << p + 1 << ": " << a.control.toStdString() << " \"" << a.lines.value(0).toStdString()
                        << "\" (" << a.lines.join("/").toStdString() << " " << r.width() << "x" << r.height() << " at " << r.left() << ") over " << b.control.toStdString() << " \"" << b.lines.value(0).toStdString() << "\"";
                }
            }
        }
    }

    QString directions, reheating, description, package, customerNotes, menuNote, billingNotes, shoppingNotes;
};

TEST_F(PageLayoutTest, EveryReportPrintsAllItsTextInsideThePageWithoutOverprinting)
{
    struct Case {
        int report;
        QString selection;
        QStringList texts;   // the long texts the report prints in full
    };
    QStringList forty;
    for (int i = 0; i < 40; ++i)
        forty << QString::number(200 + i);
    const Case cases[] = {
        {2, "100", {menuNote, description}},
        {3, "100", {reheating}},
        {12, "100", {menuNote}},
        {14, "100", {menuNote, description}},
        {16, "100", {description}},
        {2, forty.join(','), {longText("m39", 2)}},
        {4, "100", {}},
        {30, "100", {}},
        {17, forty.join(','), {}},
        {20, "100", {billingNotes}},
        {29, "100", {shoppingNotes}},
        {10, "100", {directions, reheating}},
        {6, "10", {description, directions, reheating, package}},
        {28, "10", {directions, reheating}},
        {15, "10,11", {description, directions, longText("src", 2), package, reheating}},
        {27, "10", {}},
        {31, "10,11,13", {description}},
        {18, "10", {directions, reheating}},
        {8, "", {}},
        {19, "customerid=1", {customerNotes}},
        {22, "", {}},
        {23, "", {}},
        {9, "", {}},
        {7, "100", {}},
        {24, "10,11", {}},
    };
    gbMenuNutritionSummary = gbMenuNutritionExchange = gbMenuNutritionDietPoints = true;
    QTemporaryDir out;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        ReportLayout* layout = prepareAnswered(c.report, c.selection);
        ASSERT_NE(layout, nullptr);
        const QVector<ReportPage> pages = layout->layoutPages();
        checkPlacement(*layout, pages);

        const QString pdf = out.filePath(QStringLiteral("%1-%2.pdf").arg(layout->name()).arg(c.selection.size()));
        ASSERT_TRUE(layout->renderToPdf(pdf));
        const QStringList onPaper = words(pdfText(pdf));
        ASSERT_FALSE(onPaper.isEmpty()) << "pdftotext gave nothing for " << pdf.toStdString();
        const QStringList laidOut = words(layout->printedTexts(pages).join(QLatin1Char(' ')));
        for (const QString& text : c.texts) {
            EXPECT_EQ(firstMissing(laidOut, words(text)), QString()) << layout->name().toStdString();
            EXPECT_EQ(firstMissing(onPaper, words(text)), QString()) << layout->name().toStdString();
        }
        unloadReport(layout->name());
    }
    EXPECT_TRUE(ui->messages.isEmpty());
}

// Items of these controls on each page, those with text only unless `all`.
QVector<int> perPage(const QVector<ReportPage>& pages, const QStringList& controls, bool all = false)
{
    QVector<int> counts;
    for (const ReportPage& page : pages) {
        int n = 0;
        for (const PlacedItem& it : page)
            n += controls.contains(it.control) && (all || it.isText());
        counts << n;
    }
    return counts;
}

TEST_F(PageLayoutTest, LongSectionsSplitBetweenLinesAndKeptSectionsMoveWhole)
{
    ReportLayout* sheet = generateReport(6, "10");
    ASSERT_NE(sheet, nullptr);
    const QVector<ReportPage> pages = sheet->layoutPages();
    // The footer is not kept together: directions start under the ingredients
    // and run on over the next pages, the blocks below following them.
    EXPECT_EQ(perPage(pages, {"lblDirections"}).value(0), 1);
    const QVector<int> directions = perPage(pages, {"txtDirections"});
    EXPECT_GE(std::count(directions.begin(), directions.end(), 1), 3);
    EXPECT_EQ(perPage(pages, {"lblNutritionFacts"}).indexOf(1), directions.lastIndexOf(1));

    // Kept-together customer blocks never break, on a list longer than a page.
    for (int i = 0; i < 30; ++i)
        exec("INSERT INTO Customers (FirstName, LastName, Address, CityID, StateID, Zip, Deleted) VALUES (?,?,?,1,5,'90001',0)",
             {QStringLiteral("Cust%1").arg(i), QStringLiteral("Zed%1").arg(i), QStringLiteral("%1 Main St").arg(i)});
    ReportLayout* list = generateReport(8, "");
    ASSERT_NE(list, nullptr);
    const QVector<ReportPage> listPages = list->layoutPages();
    EXPECT_GT(listPages.size(), 1);
    EXPECT_EQ(perPage(listPages, {"txtFullName"}), perPage(listPages, {"Line9"}, true));
}

TEST_F(PageLayoutTest, LabelSheetsHoldTenStorageAndThirtyMailingLabelsAPage)
{
    answerLabels([](QWidget* w) { ctl<QLineEdit>(w, "txtRecipeAmount")->setText("12"); });
    ReportLayout* storage = generateReport(24, "10,11");
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(perPage(storage->layoutPages(), {"txtRecipeName1", "txtRecipeName2"}), QVector<int>({10, 10, 4}));

    for (int i = 0; i < 28; ++i)
        exec("INSERT INTO Customers (FirstName, LastName, Deleted) VALUES (?, 'Zed', 0)", {QStringLiteral("C%1").arg(i)});
    ReportLayout* mailing = generateReport(9, "");
    ASSERT_NE(mailing, nullptr);
    EXPECT_EQ(perPage(mailing->layoutPages(), {"txtName1", "txtName2", "txtName3"}), QVector<int>({30, 1}));
}

TEST_F(PageLayoutTest, ShapesPaintTheirBackColourAndHeavyFacesAreHeavy)
{
    ReportLayout* production = generateReport(10, "100");
    ASSERT_NE(production, nullptr);
    QImage page(850, 1100, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter p(&page);
    production->paint(p, production->layoutPages().first(), 1, 1, 100.0 / 1440);
    p.end();
    // The middle of the band under the heading is ink, not an outline.
    EXPECT_LT(qGray(page.pixel((355 + 72 + 5000) * 100 / 1440, (355 + 648 + 75) * 100 / 1440)), 64);

    const QFontInfo heavy(reportFont("Arial Black 12.75", QFont()));
    const QFontInfo regular(reportFont("Arial 12.75", QFont()));
    EXPECT_GE(heavy.weight(), int(QFont::ExtraBold));
    EXPECT_EQ(regular.weight(), int(QFont::Normal));
}

} // namespace
