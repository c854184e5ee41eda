// The report chooser and its opener, with preview, print and export through
// the scripted platform.

#include "reportfixture.h"

#include "data/errors.h"
#include "platform/msgbox.h"
#include "reports/frmReports.h"
#include "reports/reportdispatcher.h"
#include "reports/reportregistry.h"
#include "reports/showreports.h"

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QScrollBar>
#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

namespace {

// The fixture adds two helpers for driving the modal chooser. onChooser queues the action to take
// on it, and pick selects one list entry by its exact text.
class ChooserTest : public ReportTest {
protected:
    // Acts on the chooser once; its later showings (after a print) just close.
    void onChooser(std::function<void(QWidget*)> act)
    {
        // The counter lives in a shared_ptr so every copy of the stored handler counts the same
        // showings of the chooser.
        auto calls = std::make_shared<int>(0);
        ui->modalHandlers.insert("frmReports", [act, calls](QWidget* w) {
            // Post-increment means the first showing sees 0 and runs act, and the count becomes 1.
            // Every later showing sees 1 or more and skips it.
            if ((*calls)++ == 0)
                act(w);
        });
    }
    static void pick(QWidget* w, const QString& name)
    {
        auto* list = ctl<QListWidget>(w, "List1");
        const auto found = list->findItems(name, Qt::MatchExactly);
        // This ASSERT sits in a void helper, so a failure returns only from pick. The calling test
        // goes on with whatever entry was current.
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        list->setCurrentItem(found.first());
    }
};

TEST_F(ChooserTest, ListsTheActiveReportsOfTheSection)
{
    // With report 28 switched off, both lists below must leave it out, and the count in the
    // database check drops with it.
    exec("UPDATE Reports SET ReportActiveYN=0 WHERE ReportNumber=28");
    frmReports chooser(4, "10");
    auto* list = ctl<QListWidget>(&chooser, "List1");
    QStringList names;
    QList<int> numbers;
    for (int i = 0; i < list->count(); ++i) {
        names << list->item(i)->text();
        numbers << list->item(i)->data(Qt::UserRole).toInt();
    }
    // The names come out in alphabetical order while the numbers do not. This shows the list sorts
    // by name and keeps each report's number in Qt::UserRole.
    EXPECT_EQ(names, QStringList({"Costing Worksheet", "Recipe Detail", "Recipe Export", "Recipe Labels", "Recipe List",
                                  "Scaled Recipe"}));
    EXPECT_EQ(numbers, QList<int>({27, 6, 15, 24, 31, 18}));
    // The first entry is selected with its name and description.
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(ctl<QLabel>(&chooser, "lblReportName")->text(), "Costing Worksheet");
    EXPECT_EQ(ctl<QLabel>(&chooser, "lblDescription")->text(),
              "Worksheet that helps determine the cost of a recipe based on its ingredients.");
    // Moving the selection must refresh the name label as well as the first selection.
    list->setCurrentRow(2);
    EXPECT_EQ(ctl<QLabel>(&chooser, "lblReportName")->text(), "Recipe Export");

    // Section 0 lists the active reports of every section at once.
    frmReports all(0, {});
    // The expected count is read from the same table, so it follows the fixture's data. Active
    // rows are those with ReportActiveYN=-1.
    EXPECT_EQ(ctl<QListWidget>(&all, "List1")->count(), scalar("SELECT count(*) FROM Reports WHERE ReportActiveYN=-1").toInt());
    EXPECT_EQ(ctl<QListWidget>(&all, "List1")->item(0)->data(Qt::UserRole).toInt(), 20);   // section 2 first, by name: "Menu Billing"
}

TEST_F(ChooserTest, SectionWithoutReportsShowsItsMessageAndReturnsToTheCaller)
{
    QWidget caller;
    caller.show();
    // Section 3 has no active reports here, so showReports answers with a message instead of the
    // chooser.
    showReports(3, &caller, "IngredientID=1");
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "No reports available.");
    EXPECT_EQ(ui->messages[0].flags, 48);
    // The caller is visible once showReports returns, even though no chooser was shown.
    EXPECT_TRUE(caller.isVisible());
}

TEST_F(ChooserTest, PreviewShowsTheLayoutWindowOverTheChooser)
{
    QWidget caller;
    caller.show();
    bool callerHidden = false;
    onChooser([&](QWidget* w) {
        // The check runs while the chooser is modal, so it proves the caller is hidden during the
        // choice. The check after showReports proves it is shown again.
        callerHidden = !caller.isVisible();
        pick(w, "Menu Listing");
        ctl<QPushButton>(w, "btnPreview")->click();
        // Preview runs its window modally and returns to the chooser, which is still visible.
        EXPECT_TRUE(w->isVisible());
        ctl<QPushButton>(w, "cmdClose")->click();
    });
    showReports(2, &caller, "100");
    EXPECT_TRUE(callerHidden);
    EXPECT_TRUE(caller.isVisible());
    // The layout window is recorded under its report name after the chooser. This is how the test
    // knows the preview really opened.
    EXPECT_EQ(ui->modalsShown, QStringList({"frmReports", "rptMenuListing"}));
    EXPECT_FALSE(reportLoaded("rptMenuListing"));   // unloaded after use
}

TEST_F(ChooserTest, PrintGoesThroughThePrintDialogAndComesBack)
{
    ui->printAnswer = false;   // cancelled: nothing printed, the chooser shows again
    onChooser([&](QWidget* w) {
        pick(w, "Menu Cost");
        ctl<QPushButton>(w, "cmdPrint")->click();
    });
    // A null caller is allowed; there is then nothing to hide or show again.
    showReports(2, nullptr, "100");
    // The chooser shows twice: once for the pick and once again after the cancelled print. The
    // second showing is skipped by onChooser's counter.
    EXPECT_EQ(ui->modalsShown, QStringList({"frmReports", "frmReports"}));
    EXPECT_FALSE(reportLoaded("rptMenuCost"));

    // A double click prints like Print (to the file the dialog proposes).
    ui->modalsShown.clear();
    // This points the proposed print file at the test folder, so the double-click print writes
    // nowhere else.
    ui->settings.insert("Settings/ReportExportFolder", dir->path());
    ui->printAnswer = true;
    onChooser([&](QWidget* w) {
        auto* list = ctl<QListWidget>(w, "List1");
        pick(w, "Menu Cost");
        // The signal is emitted directly instead of simulating two mouse clicks on the item.
        emit list->itemDoubleClicked(list->currentItem());
    });
    showReports(2, nullptr, "100");
    EXPECT_EQ(ui->modalsShown, QStringList({"frmReports", "frmReports"}));

    // No data: the chooser stays as it was.
    ui->modalsShown.clear();
    onChooser([&](QWidget* w) {
        pick(w, "Menu Cost");
        ctl<QPushButton>(w, "cmdPrint")->click();
    });
    // Selection 999 matches no menu, so the report has no data to print.
    showReports(2, nullptr, "999");
    // A single showing means the chooser was never closed and reopened around the failed print.
    EXPECT_EQ(ui->modalsShown, QStringList({"frmReports"}));
}

TEST_F(ChooserTest, ExportWritesTheFormatTheNameOrTheDialogPicks)
{
    // The filter numbers, read from the cases, are 1 for HTML, 2 for PDF and 3 for text.
    struct Case {
        int filter;          // picked in the dialog; 0: the one offered
        const char* typed;
        const char* written;
        const char* startsWith;
    };
    // In order: the dialog offers the type of the last export.
    const Case cases[] = {
        {0, "plain", "plain.txt", ""},              // first use: text
        {1, "page", "page.htm", "<!DOCTYPE html>"},
        {0, "again", "again.htm", "<!DOCTYPE html>"},
        {3, "invoice.pdf", "invoice.pdf", "%PDF"},  // a typed suffix on offer picks its format
        {2, "notes.txt", "notes.txt", ""},
        {2, "shared", "shared.pdf", "%PDF"},
        {3, "site.html", "site.html", "<!DOCTYPE html>"},
        {0, "Smith.Jones", "Smith.Jones.htm", "<!DOCTYPE html>"},   // a suffix not on offer is part of the name
        {2, "Rechnung 18.12.2026", "Rechnung 18.12.2026.pdf", "%PDF"},
        {3, "menu v2.1", "menu v2.1.txt", ""},
    };
    // The cases depend on their order. For example, case two picks HTML, so case three, which
    // picks nothing, still writes again.htm. In the same way, Smith.Jones follows an HTML case and
    // gets .htm.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        ui->fileAnswers = {path(c.typed)};
        if (c.filter)
            ui->filterAnswers = {c.filter};
        // The chooser handler captures by reference, so each pass must run showReports before the
        // loop variable changes.
        onChooser([&](QWidget* w) {
            pick(w, "Menu Export");
            ctl<QPushButton>(w, "btnExport")->click();
        });
        showReports(2, nullptr, "100");
        QFile f(path(c.written));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const QByteArray bytes = f.readAll();
        EXPECT_TRUE(bytes.startsWith(c.startsWith));
        // For text exports the expected prefix is empty and proves nothing. So the content is
        // checked instead: the report's own words, and no HTML paragraph tags.
        if (!*c.startsWith) {
            EXPECT_TRUE(bytes.contains("Menu for"));
            EXPECT_FALSE(bytes.contains("<p>"));
        }
    }
    // No file is left under the bare typed name, and a typed .pdf suffix is never followed by a
    // second suffix.
    EXPECT_FALSE(QFile::exists(path("page")));
    EXPECT_FALSE(QFile::exists(path("invoice.pdf.txt")));
    EXPECT_TRUE(ui->messages.isEmpty());
    // The first export starts in the documents folder, each later one where
    // the last one wrote; folder and type are kept in the settings.
    ASSERT_EQ(ui->fileStarts.size(), int(std::size(cases)));
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // When the documents location is not an existing folder, the first dialog starts in the home
    // folder.
    EXPECT_EQ(ui->fileStarts[0], QFileInfo(documents).isDir() ? documents : QDir::homePath());
    EXPECT_EQ(ui->fileStarts[1], QFileInfo(path("plain")).absolutePath());
    EXPECT_EQ(ui->settings.value("Settings/ReportExportFolder"), QFileInfo(path("plain")).absolutePath());
    // The last case wrote menu v2.1.txt, so the type kept for the next export is Text.
    EXPECT_EQ(ui->settings.value("Settings/ReportExportType"), "Text");
    // This queues the text filter for the replacement checks below, so typing plain targets
    // plain.txt, the file written just before.
    ui->filterAnswers = {3};

    // An existing file: replaced only after Yes to a question that names it.
    for (int answer : {vbNo, vbYes}) {
        QFile old(path("plain.txt"));
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        ui->messages.clear();
        ui->msgAnswers = {answer};
        ui->fileAnswers = {path("plain")};
        onChooser([&](QWidget* w) {
            pick(w, "Menu Export");
            ctl<QPushButton>(w, "btnExport")->click();
        });
        showReports(2, nullptr, "100");
        ASSERT_EQ(ui->messages.size(), 1);
        // The question names the full path with the platform's native separators, not just the
        // file name.
        EXPECT_TRUE(ui->messages[0].prompt.contains(QDir::toNativeSeparators(path("plain.txt"))));
        EXPECT_EQ(ui->messages[0].flags & 7, vbYesNo);
        ASSERT_TRUE(old.open(QIODevice::ReadOnly));
        // The old contents remain exactly when the answer was No.
        EXPECT_EQ(old.readAll() == "old", answer == vbNo);
    }
}

TEST_F(ChooserTest, PrintToFileAddsThePdfSuffixAndAsksBeforeReplacingWhatItNames)
{
    // An export to a folder: Print to File proposes that folder.
    const QString folder = QDir(dir->path()).filePath("bills");
    ASSERT_TRUE(QDir().mkpath(folder));
    const auto in = [&](const QString& name) { return QDir(folder).filePath(name); };
    ui->fileAnswers = {in("week")};
    onChooser([&](QWidget* w) {
        pick(w, "Menu Cost");
        ctl<QPushButton>(w, "btnExport")->click();
    });
    showReports(2, nullptr, "100");
    ASSERT_TRUE(QFile::exists(in("week.txt")));

    // The ASSERT inside this lambda returns only from the lambda when the open fails.
    const auto write = [](const QString& file) {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("old");
    };
    const auto isOld = [](const QString& file) {
        QFile f(file);
        return f.open(QIODevice::ReadOnly) && f.readAll() == "old";
    };
    struct Case {
        const char* typed;
        const char* written;
        bool exists;
        int answer;     // to the question, when one is asked
        bool asked;
    };
    // The written name adds .pdf unless the typed name already ends in it. For example, notes.txt
    // becomes notes.txt.pdf, because text is not a format Print to File offers.
    const Case cases[] = {
        {"druck", "druck.pdf", true, vbNo, true},    // No: nothing written
        {"druck", "druck.pdf", true, vbYes, true},
        {"druck.pdf", "druck.pdf", true, 0, false},   // the print dialog asked about this name
        {"Rechnung 18.12.2026", "Rechnung 18.12.2026.pdf", true, vbNo, true},
        {"menu v2.1", "menu v2.1.pdf", false, 0, false},
        {"notes.txt", "notes.txt.pdf", false, 0, false},   // a file of no format Print to File offers
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        // The target file is created first so that a replacement question has something to ask
        // about.
        if (c.exists)
            write(in(c.written));
        ui->messages.clear();
        ui->msgAnswers.clear();
        if (c.answer)
            ui->msgAnswers = {c.answer};
        QString proposed;
        // The handler acts as the print dialog. It records the name offered, then replaces it with
        // what the user typed.
        ui->printHandler = [&](QPrinter& p) {
            proposed = p.outputFileName();
            p.setOutputFileName(in(c.typed));
            return true;
        };
        onChooser([&](QWidget* w) {
            pick(w, "Menu Cost");
            ctl<QPushButton>(w, "cmdPrint")->click();
        });
        showReports(2, nullptr, "100");
        EXPECT_EQ(proposed, in("Menu Costing.pdf"));
        // A question comes only when a suffix was added and the resulting file already exists. A
        // name ending in .pdf was already approved in the dialog.
        ASSERT_EQ(ui->messages.size(), c.asked ? 1 : 0);
        if (c.asked) {
            EXPECT_EQ(ui->messages[0].prompt,
                      QDir::toNativeSeparators(in(c.written)) + " already exists.\rDo you want to replace it?");
            EXPECT_EQ(ui->messages[0].flags & 7, vbYesNo);
            // The second button is the default, so pressing Enter does not replace the file.
            EXPECT_EQ(ui->messages[0].flags & vbDefaultButton2, vbDefaultButton2);
        }
        // The file survives only when a question was asked and answered No. Every other case must
        // hold a fresh PDF.
        const bool kept = c.asked && c.answer == vbNo;
        EXPECT_EQ(isOld(in(c.written)), kept);
        if (!kept) {
            QFile f(in(c.written));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_TRUE(f.readAll().startsWith("%PDF"));
        }
        // A file under the typed name exists only when no suffix was added, so nothing is written
        // twice.
        EXPECT_EQ(QFile::exists(in(c.typed)), QString(c.typed) == c.written);
    }

    // A print to another folder is where the next export starts.
    const QString other = QDir(dir->path()).filePath("archive");
    ASSERT_TRUE(QDir().mkpath(other));
    ui->printHandler = [&](QPrinter& p) {
        p.setOutputFileName(QDir(other).filePath("Menu Costing.pdf"));
        return true;
    };
    onChooser([&](QWidget* w) {
        pick(w, "Menu Cost");
        ctl<QPushButton>(w, "cmdPrint")->click();
    });
    showReports(2, nullptr, "100");
    // Only the starting folder of the next export matters, so earlier starts are cleared and no
    // file answer is queued.
    ui->fileStarts.clear();
    ui->fileAnswers = {};
    onChooser([&](QWidget* w) {
        pick(w, "Menu Cost");
        ctl<QPushButton>(w, "btnExport")->click();
    });
    showReports(2, nullptr, "100");
    EXPECT_EQ(ui->fileStarts, QStringList({other}));
}

TEST_F(ChooserTest, EveryReportNameAndCaptionIsWholeAtTheOpeningAndSmallestSizes)
{
    // Every section, and all of them at once (the longest names together).
    for (const int section : {0, 2, 4, 5}) {
        for (const bool smallest : {false, true}) {
            SCOPED_TRACE(std::to_string(section) + (smallest ? " smallest" : " opening"));
            frmReports chooser(section, "100");
            chooser.show();
            // Sizes are measured only after the window is really on screen, because before that
            // geometry is not final.
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
            if (smallest)
                chooser.resize(0, 0);
            // Pending layout events are handled so the checks see the resized widgets.
            QApplication::processEvents();
            auto* list = ctl<QListWidget>(&chooser, "List1");
            EXPECT_FALSE(list->horizontalScrollBar()->isVisible());
            for (int i = 0; i < list->count(); ++i) {
                SCOPED_TRACE(list->item(i)->text().toStdString());
                EXPECT_LE(list->sizeHintForIndex(list->model()->index(i, 0)).width(), list->viewport()->width());
                EXPECT_LE(list->fontMetrics().horizontalAdvance(list->item(i)->text()),
                          list->visualItemRect(list->item(i)).width());
            }
            // Labels that wrap can fit by breaking lines, so only single-line labels with text
            // must fit their width.
            for (const QLabel* l : chooser.findChildren<QLabel*>())
                if (!l->wordWrap() && !l->text().isEmpty())
                    EXPECT_LE(l->fontMetrics().horizontalAdvance(l->text()), l->contentsRect().width())
                        << l->objectName().toStdString();
            for (const QPushButton* b : chooser.findChildren<QPushButton*>())
                EXPECT_GE(b->width(), b->sizeHint().width()) << b->objectName().toStdString();
            for (const QGroupBox* g : chooser.findChildren<QGroupBox*>())
                EXPECT_GE(g->width(), g->minimumSizeHint().width()) << g->objectName().toStdString();
        }
    }
}

TEST_F(ChooserTest, StaysWhereAndAsLargeAsItOpenedWhileTheListIsClickedThrough)
{
    frmReports chooser(0, "100");
    chooser.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&chooser));
    auto* list = ctl<QListWidget>(&chooser, "List1");
    auto* exportButton = ctl<QPushButton>(&chooser, "btnExport");
    // Enough entries are required so that many descriptions of different lengths are shown in
    // turn.
    ASSERT_GT(list->count(), 10);
    const QRect opened = chooser.geometry();
    // The button's position inside the chooser catches layout shifts that would not change the
    // window's own geometry.
    const QPoint exportAt = exportButton->mapTo(&chooser, QPoint());
    list->setFocus();
    for (int i = 1; i < list->count(); ++i) {
        QTest::keyClick(list, Qt::Key_Down);
        QCoreApplication::processEvents();
        ASSERT_EQ(list->currentRow(), i);
        EXPECT_EQ(chooser.geometry(), opened) << list->currentItem()->text().toStdString();
        EXPECT_EQ(exportButton->mapTo(&chooser, QPoint()), exportAt);
    }
    // Clicked with the mouse, back at the top.
    list->scrollToTop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCoreApplication::processEvents();
    EXPECT_EQ(list->currentRow(), 0);
    EXPECT_EQ(chooser.geometry(), opened);
}

TEST_F(ChooserTest, PrintingReportsAPrinterThatCannotBeOpened)
{
    ui->settings.insert("Settings/ReportExportFolder", dir->path());
    ReportLayout* layout = reportLayout("rptMenuCost");
    // The layout must be filled with data before printReport is called, hence the ASSERT.
    ASSERT_NE(generateReport(17, "100"), nullptr);
    // Printed to a file the dialog chose.
    ui->printHandler = [this](QPrinter& p) {
        p.setOutputFileName(path("printed.pdf"));
        return true;
    };
    EXPECT_TRUE(layout->printReport(true));
    // More than a thousand bytes shows that real pages were written, not just an empty file.
    EXPECT_GT(QFileInfo(path("printed.pdf")).size(), 1000);
    // A bare name printed to a file is a PDF's.
    ui->printHandler = [this](QPrinter& p) {
        p.setOutputFileName(path("bare"));
        return true;
    };
    EXPECT_TRUE(layout->printReport(true));
    EXPECT_FALSE(QFile::exists(path("bare")));
    QFile bare(path("bare.pdf"));
    ASSERT_TRUE(bare.open(QIODevice::ReadOnly));
    EXPECT_TRUE(bare.readAll().startsWith("%PDF"));
    EXPECT_TRUE(ui->messages.isEmpty());

    ui->printHandler = [this](QPrinter& p) {
        p.setOutputFileName(path("no such folder/printed.pdf"));
        return true;
    };
    // A folder that does not exist makes the print fail. It returns false and reports a single
    // message.
    EXPECT_FALSE(layout->printReport(true));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("The report could not be printed"));
    EXPECT_EQ(ui->messages[0].flags & 0x70, vbExclamation);
}

TEST_F(ChooserTest, DatabaseErrorEndsInTheErrorMessageAndTheChooserComesBack)
{
    // Dropping the table makes every action on Menu Listing fail in the database.
    exec("DROP TABLE rptMenu");
    for (const char* button : {"cmdPrint", "btnPreview", "btnExport"}) {
        SCOPED_TRACE(button);
        ui->messages.clear();
        ui->modalsShown.clear();
        QWidget caller;
        caller.show();
        bool chooserBack = false;
        onChooser([&](QWidget* w) {
            pick(w, "Menu Listing");
            ctl<QPushButton>(w, button)->click();
            // This is read right after the click, while the handler still runs, to show the
            // chooser survived the error.
            chooserBack = w->isVisible();
            ctl<QPushButton>(w, "cmdClose")->click();
        });
        showReports(2, &caller, "100");
        EXPECT_TRUE(chooserBack);
        EXPECT_TRUE(caller.isVisible());
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Zestrel Error");
        // The error in words; the engine's text, naming the table, is logged.
        EXPECT_TRUE(ui->messages[0].prompt.startsWith("Zestrel Error: "));
        // The prompt ends with two carriage returns and damageSentence(), while the engine's own
        // text goes only to the log.
        EXPECT_TRUE(ui->messages[0].prompt.endsWith("\r\r" + damageSentence())) << ui->messages[0].prompt.toStdString();
        QFile log(path("ZLLog.txt"));
        ASSERT_TRUE(log.open(QIODevice::ReadOnly));
        EXPECT_TRUE(log.readAll().contains("no such table: rptMenu"));
        // Only the chooser was shown, so no report window opened after the error.
        EXPECT_EQ(ui->modalsShown, QStringList({"frmReports"}));
    }
}

} // namespace
