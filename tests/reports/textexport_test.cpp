// A report exported as text keeps each field in its column, so a value
// stands under its heading whether or not the fields before it are empty;
// a preview is titled with the report it shows.

#include "reportfixture.h"

#include "reports/reportdispatcher.h"
#include "reports/showreports.h"
#include "reports/textexport.h"

#include <QListWidget>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>

namespace {

class TextExportTest : public ReportTest {};

struct ColumnCase {
    const char* name;
    int report;
    const char* selection;
    QStringList headings;   // left to right, as the heading line prints them
    const char* row;        // the line whose first field this is
    QList<QPair<const char*, const char*>> under;   // a value of the row, and its heading
};

const ColumnCase kColumns[] = {
    // Every field filled, as before.
    {"WorksheetLineFilled", 27, "10", {"Item", "Prep", "Amt", "Unit", "Cost"}, "Onion",
     {{"sliced", "Prep"}, {"3/4", "Amt"}, {"cup(s)", "Unit"}}},
    // No preparation: the amount and unit stay in their columns.
    {"WorksheetLineWithoutPreparation", 27, "10", {"Item", "Prep", "Amt", "Unit", "Cost"}, "Gravy",
     {{"1", "Amt"}, {"RECIPE", "Unit"}}},
    {"MenuCost", 17, "100", {"Recipe", "Servings", "Cost"}, "Pot Roast", {{"8", "Servings"}, {"$20.00", "Cost"}}},
    // No other phone: the e-mail stays under its heading.
    {"CustomerListWithoutOtherPhone", 8, "", {"Home Phone", "Work Phone", "Other Phone", "Email"}, "Lee, Ann Q",
     {{"555-0100", "Home Phone"}, {"555-0101", "Work Phone"}, {"ann@example.com", "Email"}}},
    {"RecipeHistory", 23, "customerid=2", {"Recipe Name", "Times Served", "Last Served"}, "Apple Pie",
     {{"1", "Times Served"}}},
};

class TextColumns : public TextExportTest, public ::testing::WithParamInterface<ColumnCase> {};

TEST_P(TextColumns, EachValueStandsUnderItsHeading)
{
    const ColumnCase& c = GetParam();
    ReportLayout* layout = prepareAnswered(c.report, c.selection);
    ASSERT_NE(layout, nullptr);
    const QStringList lines = layout->exportText().split(QStringLiteral("\r\n"));
    const QString all = lines.join(QLatin1Char('\n'));
    qsizetype heading = -1;
    for (qsizetype i = 0; i < lines.size() && heading < 0; ++i)
        if (std::all_of(c.headings.begin(), c.headings.end(), [&](const QString& h) { return lines[i].contains(h); }))
            heading = i;
    ASSERT_GE(heading, 0) << all.toStdString();
    qsizetype row = -1;
    for (qsizetype i = heading + 1; i < lines.size() && row < 0; ++i)
        if (lines[i].trimmed().startsWith(QLatin1String(c.row)))
            row = i;
    ASSERT_GE(row, 0) << all.toStdString();
    const QString& head = lines[heading];
    const QString& line = lines[row];
    const qsizetype after = line.indexOf(QLatin1String(c.row)) + qsizetype(strlen(c.row));
    for (const auto& [value, title] : c.under) {
        SCOPED_TRACE(value);
        const qsizetype at = line.indexOf(QLatin1String(value), after);
        ASSERT_GE(at, 0) << line.toStdString();
        // Within its heading's column: after the heading before it, before the next one.
        const qsizetype i = c.headings.indexOf(QLatin1String(title));
        const qsizetype from = i > 0 ? head.indexOf(c.headings[i - 1]) + c.headings[i - 1].size() : 0;
        const qsizetype to = i + 1 < c.headings.size() ? head.indexOf(c.headings[i + 1]) : head.size() + 20;
        EXPECT_TRUE(at >= from && at < to) << head.toStdString() << "\n" << line.toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, TextColumns, ::testing::ValuesIn(kColumns),
                         [](const auto& info) { return std::string(info.param.name); });

// Read column by column, a row gives back each of its values whole: a long
// one wrapped within its column, the values after it in theirs. A column
// starts where its heading or the short reference row's value starts,
// whichever is further left, and ends where the next one starts.
struct ColumnRead {
    const char* name;
    const char* locale;       // empty: as the tests run
    int report;
    const char* selection;
    const char* setup;        // SQL run first
    QStringList headings;     // left to right; none where the layout prints none
    const char* aligned;      // per column: 'L' every line starts at the column, else anywhere in it
    QStringList reference;    // a short row
    QStringList row;          // the row read, "" for an empty value
};

const char* const kTomatoSalad =
    "INSERT INTO Ingredients (IngredientID, Name, PluralName) VALUES (9,'olive oil','olive oil');"
    "INSERT INTO Recipes (RecipeID, Title, Servings, Cost) VALUES (20,'Tomato Salad',4,3);"
    "INSERT INTO RecipeIngredients (ID, RecipeID, IngredientID, IngrRecipeID, Amount, TextAmount, UnitID, "
    "Preparation, OrderID) VALUES (20,20,9,0,1,'1',58,'cold pressed',1),(21,20,9,0,1,'1',55,'cold pressed',2),"
    "(22,20,9,0,1,'1',42,'warmed',3)";
const char* const kLongCustomer =
    "UPDATE Customers SET OtherPhone = '555-0102' WHERE CustomerID = 1;"
    "INSERT INTO Customers (CustomerID, FirstName, LastName, MiddleInitial, HomePhone, WorkPhone, OtherPhone, "
    "E_mail, Deleted) VALUES (5,'Maximiliana Esperança','de Albuquerque Cavalcanti Figueiredo','M','555-0500',"
    "'555-0501','555-0502','max@example.com',0)";
const char* const kLongTitle =
    "Slow-Braised Beef Short Ribs with Red Wine Reduction, Roasted Root Vegetables, Creamy Parmesan Polenta and "
    "Gremolata";
const QStringList kPhones{"Name & Address", "Home Phone", "Work Phone", "Other Phone", "Email"};
const QStringList kAnn{"Lee, Ann Q", "555-0100", "555-0101", "555-0102", "ann@example.com"};

const ColumnRead kReads[] = {
    // Lined up before as now.
    {"RecipeExportCupLine", "sv_SE", 15, "20", kTomatoSalad, {}, "LLLL",
     {"1", "gram(s)", "olive oil", "cold pressed"}, {"1", "cup(s)", "olive oil", "warmed"}},
    {"CustomerListShortNames", "", 8, "", kLongCustomer, kPhones, "LLLLL", kAnn,
     {"Baker, Carl", "555-0202", "555-0203", "", ""}},
    {"MenuCostShortTitle", "", 17, "100", "", {"Recipe", "Servings", "Cost"}, "LCR", {"Pot Roast", "8", "$20.00"},
     {"Rice Pilaf", "8", "$1.00"}},
    // A unit longer than its box on paper at 16 characters to the inch.
    {"RecipeExportTablespoonLine", "sv_SE", 15, "20", kTomatoSalad, {}, "LLLL",
     {"1", "gram(s)", "olive oil", "cold pressed"}, {"1", "tablespoon(s)", "olive oil", "cold pressed"}},
    // A name and a title far longer than their columns.
    {"CustomerListLongName", "", 8, "", kLongCustomer, kPhones, "LLLLL", kAnn,
     {"de Albuquerque Cavalcanti Figueiredo, Maximiliana Esperança M", "555-0500", "555-0501", "555-0502",
      "max@example.com"}},
    {"MenuCostLongTitle", "",
     17, "100",
     "INSERT INTO Recipes (RecipeID, Title, Servings, Cost) VALUES (14,'Slow-Braised Beef Short Ribs with Red Wine "
     "Reduction, Roasted Root Vegetables, Creamy Parmesan Polenta and Gremolata',4,3.5);"
     "INSERT INTO RecipesToMenus (Sequence, MenuID, RecipeID, Type, StorageID, Servings, Labels, Cost) "
     "VALUES (7,100,14,2,1,4,1,3.5)",
     {"Recipe", "Servings", "Cost"}, "LCR", {"Pot Roast", "8", "$20.00"}, {kLongTitle, "4", "$3.50"}},
};

void PrintTo(const ColumnRead& c, std::ostream* os)
{
    *os << c.name;
}

class ColumnReads : public TextExportTest, public ::testing::WithParamInterface<ColumnRead> {};

TEST_P(ColumnReads, EachValueReadsWholeFromItsColumn)
{
    const ColumnRead& c = GetParam();
    const QLocale saved;
    if (*c.locale)
        QLocale::setDefault(QLocale(QLatin1String(c.locale)));
    for (const QString& sql : QString::fromUtf8(c.setup).split(';', Qt::SkipEmptyParts))
        exec(sql);
    ReportLayout* layout = prepareAnswered(c.report, c.selection);
    QLocale::setDefault(saved);
    ASSERT_NE(layout, nullptr);
    const QString text = layout->exportText();
    // Every line ends CR LF.
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\n'));
    EXPECT_EQ(text.count(QStringLiteral("\r\n")), text.count(u'\r'));
    const QStringList lines = text.split(QStringLiteral("\r\n"));
    const std::string all = lines.join(QLatin1Char('\n')).toStdString();

    // Where each column starts: at the heading or the reference row's value.
    qsizetype from = 0;
    QVector<qsizetype> heads;
    if (!c.headings.isEmpty()) {
        for (; from < lines.size(); ++from) {
            heads.clear();
            qsizetype at = 0;
            for (const QString& h : c.headings) {
                at = lines[from].indexOf(h, at);
                if (at < 0)
                    break;
                heads << at;
                at += h.size();
            }
            if (heads.size() == c.headings.size())
                break;
        }
        ASSERT_LT(from, lines.size()) << all;
    }
    QVector<qsizetype> left;
    for (qsizetype r = from; r < lines.size() && left.size() < c.reference.size(); ++r) {
        left.clear();
        qsizetype at = 0;
        for (const QString& v : c.reference) {
            at = lines[r].indexOf(v, at);
            if (at < 0)
                break;
            left << at;
            at += v.size();
        }
    }
    ASSERT_EQ(left.size(), c.reference.size()) << all;
    for (int i = 0; i < heads.size(); ++i)
        left[i] = qMin(left[i], heads[i]);
    const auto slice = [&](const QString& line, int i) {
        const qsizetype to = i + 1 < left.size() ? left[i + 1] : line.size();
        return line.mid(left[i], qMax<qsizetype>(0, to - left[i]));
    };
    // Each heading stands within its column.
    for (int i = 0; i < heads.size(); ++i)
        EXPECT_EQ(slice(lines[from], i).trimmed(), c.headings[i]) << lines[from].toStdString();

    // The row's first line: each column holds the start of its value.
    qsizetype row = -1;
    for (qsizetype r = from + 1; r < lines.size() && row < 0; ++r) {
        bool starts = true;
        for (int i = 0; i < c.row.size() && starts; ++i) {
            const QString s = slice(lines[r], i).trimmed();
            starts = c.row[i].isEmpty() ? s.isEmpty() : !s.isEmpty() && c.row[i].startsWith(s);
        }
        if (starts)
            row = r;
    }
    ASSERT_GE(row, 0) << all;
    for (int i = 0; i < c.row.size(); ++i) {
        SCOPED_TRACE(c.row[i].toStdString());
        // Down its column until the value is read: a left-aligned line starts at the column.
        QStringList pieces;
        for (qsizetype r = row; r < lines.size() && pieces.join(' ').size() < c.row[i].size(); ++r) {
            QString s = slice(lines[r], i);
            s = c.aligned[i] == 'L' ? s.remove(QRegularExpression(" +$")) : s.trimmed();
            if (s.isEmpty())
                break;
            pieces << s;
        }
        EXPECT_EQ(pieces.join(' ').toStdString(), c.row[i].toStdString()) << all;
    }
}

INSTANTIATE_TEST_SUITE_P(Reports, ColumnReads, ::testing::ValuesIn(kReads),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TextWrap, LinesHoldTheirWidthAndEveryCharacter)
{
    const struct {
        const char* text;
        int width;
        QStringList lines;
    } cases[] = {
        {"olive oil", 20, {"olive oil"}},
        {"olive oil", 9, {"olive oil"}},
        {"cold pressed olive oil", 12, {"cold pressed", "olive oil"}},
        // Blanks inside a line stay; those at a break go.
        {"a  b    c", 4, {"a  b", "c"}},
        // A word longer than the column breaks at its edge, the rest runs on.
        {"12 oz. container(s)", 5, {"12", "oz.", "conta", "iner(", "s)"}},
        {"Esperança M", 4, {"Espe", "ranç", "a M"}},
        {"", 5, {""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(wrapToWidth(QString::fromUtf8(c.text), c.width), c.lines);
    }
    // A character of two halves is never parted.
    const QString clef = QStringLiteral("ab") + QString::fromUcs4(U"\U0001D11E") + QStringLiteral("cd");
    EXPECT_EQ(wrapToWidth(clef, 3), (QStringList{"ab", QString::fromUcs4(U"\U0001D11E") + "c", "d"}));
}

TEST_F(TextExportTest, APreviewIsTitledWithTheReportItShows)
{
    const struct {
        int section;
        const char* selection;
        const char* report;   // as the chooser lists it
        const char* layout;
        const char* title;
    } cases[] = {
        {4, "10", "Recipe Detail", "rptRecipeDetail", "Recipe Detail"},
        {4, "10", "Costing Worksheet", "rptRecipeWorksheet", "Costing Worksheet"},
        {5, "customerid=1", "Menu History", "rptCustMenuHistory", "Customer Menu History"},
        {5, "customerid=1", "Recipe History", "rptCustRecipeHistory", "Customer Recipe History"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.report);
        answerDateRange(QDate(2024, 1, 1), QDate(2024, 12, 31));
        QString title;
        ui->modalHandlers.insert(QLatin1String(c.layout), [&](QWidget* w) {
            title = w->windowTitle();
            w->close();
        });
        auto calls = std::make_shared<int>(0);
        ui->modalHandlers.insert("frmReports", [&, calls](QWidget* w) {
            if ((*calls)++ > 0)
                return;
            auto* list = ctl<QListWidget>(w, "List1");
            const auto found = list->findItems(QLatin1String(c.report), Qt::MatchExactly);
            ASSERT_EQ(found.size(), 1);
            list->setCurrentItem(found.first());
            ctl<QPushButton>(w, "btnPreview")->click();
            ctl<QPushButton>(w, "cmdClose")->click();
        });
        showReports(c.section, nullptr, c.selection);
        EXPECT_EQ(title.toStdString(), c.title);
    }
}

} // namespace
