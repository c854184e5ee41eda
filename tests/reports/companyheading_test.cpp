// The company name pasted in Preferences with its line breaks is stored and
// printed on one line in a report heading.

#include "reportfixture.h"

#include "data/globals.h"
#include "reports/reportregistry.h"
#include "sharedui/frmOptions.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// The fixture adds nothing to ReportTest.
class CompanyHeadingTest : public ReportTest {};

} // namespace

TEST_F(CompanyHeadingTest, APastedCompanyNamePrintsOnOneLine)
{
    QTemporaryDir out;
    // Each separator is tried in turn: newline, carriage return with newline, and tab.
    for (const char* breakText : {"\n", "\r\n", "\t"}) {
        const QString sep = QString::fromLatin1(breakText);
        // The trace shows the separator in hex, because the raw control characters would not be
        // readable.
        SCOPED_TRACE(QByteArray(breakText).toHex().toStdString());
        {
            frmOptions w;
            w.show();
            auto* company = ctl<QLineEdit>(&w, "txtCompany");
            // A trailing separator is included as well. The text below shows it is dropped, while
            // the inner ones become single spaces.
            QApplication::clipboard()->setText("Zest" + sep + "Kitchen" + sep + "Catering" + sep);
            company->setFocus(Qt::OtherFocusReason);
            company->selectAll();
            QTest::keyClick(company, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(company->text(), "Zest Kitchen Catering");
            // Apply is what stores the name, both in the ZLInfo table and in gsChefCompany.
            ctl<QPushButton>(&w, "cmdApply")->click();
        }
        EXPECT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='company'").toString(), "Zest Kitchen Catering");
        EXPECT_EQ(gsChefCompany, "Zest Kitchen Catering");

        ReportLayout* layout = prepareAnswered(31, "10");
        ASSERT_NE(layout, nullptr);
        const QString pdf = out.filePath(QStringLiteral("heading.pdf"));
        // The report is rendered to PDF, and pdfText extracts its text to search for the heading.
        ASSERT_TRUE(layout->renderToPdf(pdf));
        const QString text = pdfText(pdf);
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains("Zest Kitchen Catering")) << text.left(600).toStdString();
        unloadReport(layout->name());
    }
}
