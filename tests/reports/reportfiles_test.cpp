// Report files the user names (Print to File from the chooser and from the
// preview, and every export format) are written whole or not at all, and a
// failed write says what happened.

#include "reportfixture.h"

#include "filesizelimit.h"

#include "platform/msgbox.h"
#include "reports/reportdispatcher.h"
#include "reports/reportregistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QPrinter>

namespace {

// The disk-full sentence that comes after the failed path's ".\r" in the message for every way.
const QString kDiskFull = "The disk is full: free some space and try again.";

// Each test starts with the layout named rptMenuCost already generated for selection "100". The
// export folder setting points at the test's own folder, so the print dialog proposes a name
// inside it.
class ReportFilesTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        ui->settings.insert("Settings/ReportExportFolder", dir->path());
        layout = reportLayout("rptMenuCost");
        // An ASSERT in SetUp stops the test before its body when the report cannot be generated,
        // so no test body runs with a null layout.
        ASSERT_NE(generateReport(17, "100"), nullptr);
    }

    // The preview's printer button, pressed with `act` around it.
    void printFromPreview(const std::function<void(const std::function<void()>&)>& act)
    {
        // The handler runs while show() blocks on the modal preview, so capturing `act` by
        // reference is enough. It is removed afterwards so later shows of the same layout are not
        // intercepted.
        ui->modalHandlers.insert("rptMenuCost", [&](QWidget* w) {
            // The button is found by its translated text in the QPrintPreviewDialog context. If
            // several actions match, the last one wins; if none matches, the handler fails.
            const QString text = QCoreApplication::translate("QPrintPreviewDialog", "Print");
            QAction* print = nullptr;
            for (QAction* a : w->findChildren<QAction*>())
                if (a->text() == text)
                    print = a;
            ASSERT_NE(print, nullptr);
            // `act` decides what surrounds the press, for example a size limit, or swapping the
            // print handler just before it.
            act([print] { print->trigger(); });
        });
        layout->show(nullptr);
        ui->modalHandlers.remove("rptMenuCost");
    }

    // The ways a report reaches a file the user named, each with the
    // message's opening and title when it fails.
    struct Way {
        const char* name;
        const char* failed;
        const char* title;
    };
    // Print and preview share the print wording and the title "Print"; the three export formats
    // share the export wording and "Export".
    static constexpr Way kWays[] = {
        {"print", "The report could not be printed to", "Print"},
        {"preview", "The report could not be printed to", "Print"},
        {"text", "The report could not be written to", "Export"},
        {"html", "The report could not be written to", "Export"},
        {"pdf", "The report could not be written to", "Export"},
    };

    // Writes the report to `file` the named way; `around` runs the write.
    bool writeTo(const QString& way, const QString& file, const std::function<void(const std::function<void()>&)>& around)
    {
        bool ok = false;
        // Answers the print dialog as the user would: it names the file and accepts.
        ui->printHandler = [file](QPrinter& p) {
            p.setOutputFileName(file);
            return true;
        };
        // The preview path returns no result, so success is judged by the file. More than 100
        // bytes counts as written, while the 16-byte "the earlier file" does not.
        if (way == "preview") {
            printFromPreview([&](const std::function<void()>& press) { around(press); });
            return QFileInfo(file).size() > 100;
        }
        // Format codes for exportReport: "html" gives 1, "pdf" gives 2 and "text" gives 3. "print"
        // also gets 3 but never uses it.
        const int format = way == "html" ? 1 : way == "pdf" ? 2 : 3;
        around([&] { ok = way == "print" ? layout->printReport(true) : layout->exportReport(format, file, true, false); });
        return ok;
    }

    static QByteArray read(const QString& file)
    {
        QFile f(file);
        // A file that cannot be opened reads as "<missing>", which never equals the content a test
        // expects.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
    }
    static void write(const QString& file, const QByteArray& bytes)
    {
        QFile f(file);
        // An ASSERT inside a void helper fails the test and returns from write without writing
        // anything.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }
    static QString suffix(const QString& way)
    {
        return way == "text" ? ".txt" : way == "html" ? ".htm" : ".pdf";
    }

    ReportLayout* layout = nullptr;
};

TEST_F(ReportFilesTest, AFullDiskKeepsTheEarlierFileAndSaysSo)
{
    // Each way writes in its own subfolder, so the listing check sees only that way's file.
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const QString folder = QDir(dir->path()).filePath(way.name);
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString file = QDir(folder).filePath(QString("Menu Costing") + suffix(way.name));
        write(file, "the earlier file");
        ui->messages.clear();
        const bool ok = writeTo(way.name, file, [](const std::function<void()>& run) {
            // The write runs only within the life of a FileSizeLimit of 200. Asserting `ok` keeps
            // a limit that could not be set from letting the case pass without being tested.
            const FileSizeLimit full(200);
            ASSERT_TRUE(full.ok);
            run();
        });
        EXPECT_FALSE(ok);
        EXPECT_EQ(read(file), "the earlier file");
        // Hidden files are listed too, so any temporary or partial file left beside the target
        // fails the check.
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
        ASSERT_EQ(ui->messages.size(), 1);
        // The expected prompt is the way's opening, the native path, ".\r" and the disk-full
        // sentence, for example "The report could not be written to <path>.\rThe disk is full:
        // ...".
        EXPECT_EQ(ui->messages[0].prompt,
                  QString(way.failed) + " " + QDir::toNativeSeparators(file) + ".\r" + kDiskFull)
            << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(ui->messages[0].title, way.title) << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(ui->messages[0].flags & 0x70, vbExclamation);

        // With room again the same write replaces the file whole.
        ui->messages.clear();
        EXPECT_TRUE(writeTo(way.name, file, [](const std::function<void()>& run) { run(); }));
        const QByteArray bytes = read(file);
        // PDF content is binary, so only its header and trailer are checked. Text and HTML must
        // contain a recipe title from menu 100.
        if (suffix(way.name) == ".pdf") {
            EXPECT_TRUE(bytes.startsWith("%PDF"));
            EXPECT_TRUE(bytes.trimmed().endsWith("%%EOF"));
        } else {
            EXPECT_TRUE(bytes.contains("Pot Roast"));
        }
        EXPECT_TRUE(ui->messages.isEmpty());
        EXPECT_EQ(QDir(folder).entryList(QDir::Files | QDir::Hidden), QStringList{QFileInfo(file).fileName()});
    }
}

TEST_F(ReportFilesTest, AFolderThatIsNotThereOrCannotBeWrittenIsNamed)
{
    const QString missing = QDir(dir->path()).filePath("gone");
    const QString locked = QDir(dir->path()).filePath("locked");
    ASSERT_TRUE(QDir().mkpath(locked));
    // With owner read and execute only, the folder can be listed but not written.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    // The superuser writes into any folder.
    const bool lockedHolds = !QFile(QDir(locked).filePath("probe")).open(QIODevice::WriteOnly);
    for (const Way& way : kWays) {
        SCOPED_TRACE(way.name);
        const QString name = QString("Menu Costing") + suffix(way.name);
        ui->messages.clear();
        // The folder "gone" is never created, so every way must fail and name it.
        EXPECT_FALSE(writeTo(way.name, QDir(missing).filePath(name), [](const std::function<void()>& run) { run(); }));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.endsWith("\rThe folder " + QDir::toNativeSeparators(missing)
                                                    + " is not there: choose another folder and try again."))
            << ui->messages[0].prompt.toStdString();
        if (!lockedHolds)
            continue;
        ui->messages.clear();
        EXPECT_FALSE(writeTo(way.name, QDir(locked).filePath(name), [](const std::function<void()>& run) { run(); }));
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.endsWith("\rThe folder " + QDir::toNativeSeparators(locked)
                                                    + " cannot be written: choose another folder or check its permissions."))
            << ui->messages[0].prompt.toStdString();
    }
    // Write permission is given back before the test ends.
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// The preview's printer button goes through the print dialog the chooser's
// Print... uses, proposing the same file, and a bare name becomes a PDF's.
TEST_F(ReportFilesTest, ThePreviewsPrinterButtonProposesWhatPrintProposes)
{
    QString proposedByPrint, proposedByPreview;
    // Returning false cancels the dialog, so printReport reports failure, but the proposed name
    // has already been recorded.
    ui->printHandler = [&](QPrinter& p) {
        proposedByPrint = p.outputFileName();
        return false;
    };
    EXPECT_FALSE(layout->printReport(true));
    const QString folder = QDir(dir->path()).filePath("week 12");
    ASSERT_TRUE(QDir().mkpath(folder));
    printFromPreview([&](const std::function<void()>& press) {
        // The handler is swapped inside the press. The preview's dialog then records its own
        // proposal and answers with the bare name "costs" in a new folder.
        ui->printHandler = [&](QPrinter& p) {
            proposedByPreview = p.outputFileName();
            p.setOutputFileName(QDir(folder).filePath("costs"));
            return true;
        };
        press();
    });
    // The proposal is the export folder set in SetUp plus "Menu Costing.pdf".
    EXPECT_EQ(proposedByPrint, QDir(dir->path()).filePath("Menu Costing.pdf"));
    EXPECT_EQ(proposedByPreview, proposedByPrint);
    EXPECT_TRUE(read(QDir(folder).filePath("costs.pdf")).startsWith("%PDF"));
    EXPECT_FALSE(QFile::exists(QDir(folder).filePath("costs")));
    // Like Print..., the preview's print is where the next one starts.
    EXPECT_EQ(ui->settings.value("Settings/ReportExportFolder"), folder);
    EXPECT_TRUE(ui->messages.isEmpty());
}

} // namespace
