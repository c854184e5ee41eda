// What the cook typed prints as typed: a report's codes (date of printing,
// page, pages, title) are replaced in the layouts' own captions only, on
// paper and in both exports, and a caption's lines are measured as printed.

#include "reportfixture.h"

#include "data/globals.h"
#include "reports/reportdispatcher.h"
#include "reports/reportformat.h"
#include "reports/reporttext.h"

#include <QDir>
#include <QRegularExpression>

namespace {

const QString kTitle = "Marinara Sauce 100%pure %d%i";
const QString kDescription = "Melt 70%dark chocolate with 100%pure olive oil %p of %P";
const QString kBilled = "10%discount %d %p/%P %i";
const QString kFirst = "Ann %i";
const QString kLast = "Lee %p%P";
const QString kCompany = "Chez 100%pure %d";
const QDate kPrinted(2026, 12, 14);

struct TypedCase {
    const char* name;
    int report;
    const char* selection;
    QStringList typed;   // each printed whole, as typed
    QStringList codes;   // patterns the layout's own captions print; "%today" is the date of printing
};

class TypedTextTest : public ReportTest, public ::testing::WithParamInterface<TypedCase> {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        exec("UPDATE Recipes SET Title='" + kTitle + "', Description='" + kDescription + "' WHERE RecipeID=10");
        exec("UPDATE MenuBilling SET ItemName='" + kBilled + "' WHERE ID=1");
        exec("UPDATE Customers SET FirstName='" + kFirst + "', LastName='" + kLast + "' WHERE CustomerID=1");
        gsChefCompany = kCompany;
    }

    // The report's text on paper, as text and as HTML, tags and entities gone.
    QStringList outputs(const ReportLayout& layout)
    {
        const QString pdf = QDir(dir->path()).filePath("typed.pdf");
        EXPECT_TRUE(layout.renderToPdf(pdf));
        QString html = layout.exportHtml();
        html.replace("<br>", "\n").remove(QRegularExpression("<[^>]*>"));
        html.replace("&nbsp;", " ").replace("&lt;", "<").replace("&gt;", ">").replace("&quot;", "\"").replace("&amp;", "&");
        return {pdfText(pdf), layout.exportText(), html};
    }
};

TEST_P(TypedTextTest, PrintsWhatWasTypedAndReplacesTheLayoutsOwnCodes)
{
    const TypedCase& c = GetParam();
    ReportLayout* layout = generateReport(c.report, c.selection);
    ASSERT_NE(layout, nullptr);
    layout->printDate = kPrinted;
    const QStringList names{"PDF", "text", "HTML"};
    const QStringList out = outputs(*layout);
    for (int i = 0; i < out.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        for (const QString& typed : c.typed)
            EXPECT_TRUE(out[i].contains(typed)) << typed.toStdString() << "\n" << out[i].toStdString();
        for (QString code : c.codes) {
            code.replace("%today", QRegularExpression::escape(shortDateText(kPrinted)));
            EXPECT_TRUE(out[i].contains(QRegularExpression(code))) << code.toStdString() << "\n" << out[i].toStdString();
        }
    }
    // A caption's lines are measured on the text as it prints.
    for (const ReportPage& page : layout->layoutPages())
        for (const PlacedItem& it : page)
            for (int l = 0; l < it.lines.size() && !it.pageCodes.isEmpty(); ++l) {
                EXPECT_FALSE(it.lines[l].contains('%')) << it.lines[l].toStdString();
                EXPECT_NEAR(it.lineWidths[l], textWidth(it.lines[l], it.font), 0.5) << it.control.toStdString();
            }
}

const TypedCase kTyped[] = {
    {"RecipeList", 31, "10", {kTitle, kDescription, kCompany}, {"\\b1\\s+of\\s+1\\b"}},
    {"RecipeDetail", 6, "10", {kTitle, kDescription}, {}},
    {"Bill", 20, "100", {kBilled, kFirst + " " + kLast, kCompany}, {"%today", "\\b1/1\\b"}},
    {"CustomerList", 8, "customerid=1", {kLast + ", " + kFirst}, {"Customer List", "%today", "(^|\\n)\\s*1\\s*(\\n|$)"}},
};

TEST_F(TypedTextTest, StoredControlCharactersPrintAsOneBlankAndLineBreaksEndInTheFilesLineEnding)
{
    // Billing notes another program stored with BEL and \x01 among their
    // words and bare LF line breaks; a tab stays as typed.
    exec("UPDATE Menus SET BillingNotes=? WHERE MenuID=100",
         {QStringLiteral("Line one\nLine two\x07" "bell\x01\x02" "ctl\r\nPaid\tin cash")});
    ReportLayout* layout = generateReport(20, "100");
    ASSERT_NE(layout, nullptr);
    const QStringList out = outputs(*layout);
    for (const QString& o : out) {
        EXPECT_TRUE(o.contains("Line two bell ctl")) << o.toStdString();
        // pdftotext ends each page with a form feed of its own.
        EXPECT_FALSE(o.contains(QRegularExpression("[\\x01-\\x08\\x0B\\x0E-\\x1F\\x7F]"))) << o.toStdString();
    }
    // The text export: every line ends CRLF, the note's own breaks too, each
    // line of the note in the note's column.
    const QString text = out[1];
    EXPECT_TRUE(text.contains(QRegularExpression("\n( *)Line one\r\n\\1Line two bell ctl\r\n\\1Paid\tin cash")))
        << text.toStdString();
    EXPECT_FALSE(text.contains(QRegularExpression("[^\\r]\\n")));
}


INSTANTIATE_TEST_SUITE_P(Reports, TypedTextTest, ::testing::ValuesIn(kTyped),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
