// A data file that lost a table or a column: start-up names what is missing,
// logs it and offers the restore window; later damage errors tell the user
// what to do, while a full disk, a read-only or a busy file does not.

#include "testenv.h"
#include "../datafile/loglines.h"
#include "../datafile/olddatafiles.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/backup.h"
#include "data/errors.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <sqlite3.h>

#include <functional>

namespace {

class DamagedFileTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }
    QStringList log() const { return logLines(path("ZLLog.txt")); }
    QString table(const QString& name)
    {
        return scalar("SELECT name FROM sqlite_master WHERE type='table' AND name=?", {name}).toString();
    }
};

TEST_F(DamagedFileTest, StartUpNamesWhatIsMissingAndOffersTheRestore)
{
    enum Answer { No, RestoreClosed, Restored };
    struct Case {
        const char* damage;
        const char* missing;
        Answer answer;
    };
    const Case cases[] = {
        {"DROP TABLE StorageTypes", "StorageTypes", No},
        {"DROP TABLE StorageTypes", "StorageTypes", RestoreClosed},
        {"DROP TABLE StorageTypes", "StorageTypes", Restored},
        {"ALTER TABLE Units DROP COLUMN Cups", "Units.Cups", No},
        {"DROP INDEX CustomersLastName; ALTER TABLE Customers DROP COLUMN LastName", "Customers.LastName", RestoreClosed},
        {"ALTER TABLE Units DROP COLUMN Cups", "Units.Cups", Restored},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.damage + std::string(" / ") + std::to_string(c.answer));
        QString backup;
        ASSERT_TRUE(doBackup("B", true, &backup));
        for (const QString& statement : QString(c.damage).split(';'))
            exec(statement);
        VederID().closeAll();
        VederID().deVidur().close();
        QFile::remove(path("ZLLog.txt"));
        ui->messages.clear();
        ui->started.clear();
        ui->modalsShown.clear();
        ui->msgAnswers = {c.answer == No ? vbNo : vbYes};
        ui->modalHandlers["frmRestore"] = [&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("List1");
            if (c.answer == RestoreClosed || list->count() == 0) {
                w->findChild<QPushButton*>("cmdCancel")->click();
                return;
            }
            list->setCurrentRow(0);
            list->item(0)->setSelected(true);
            w->findChild<QPushButton*>("cmdRestore")->click();
        };

        EXPECT_FALSE(startProgram());
        EXPECT_EQ(mainWindow(), nullptr);
        ASSERT_GE(ui->messages.size(), 1);
        EXPECT_EQ(ui->messages[0].title, "Zestrel");
        EXPECT_EQ(ui->messages[0].prompt, QStringLiteral("The data file is damaged: %1 is missing.\r\rRestore a backup now?")
                                              .arg(c.missing));
        EXPECT_TRUE(log().contains(QStringLiteral("The data file is damaged: %1 is missing.").arg(c.missing)))
            << log().join('\n').toStdString();
        EXPECT_EQ(ui->modalsShown.count("frmRestore"), c.answer == No ? 0 : 1);
        if (c.answer == Restored) {
            // The backup is back, and a new copy of the program opens it.
            EXPECT_EQ(ui->started, QStringList{QCoreApplication::applicationFilePath()});
            EXPECT_EQ(table("StorageTypes"), "StorageTypes");
            EXPECT_TRUE(scalar("SELECT Cups FROM Units WHERE UnitID=42").isValid());
        } else {
            EXPECT_TRUE(ui->started.isEmpty());
            // Put the file right for the next case.
            VederID().closeAll();
            VederID().deVidur().close();
            ASSERT_TRUE(QFile::remove(path("VIDUR.mdb")));
            ASSERT_TRUE(QFile::copy(backup, path("VIDUR.mdb")));
        }
        for (const QString& f : QDir(dir->path()).entryList({"ZLBACKUP*"}))
            QFile::remove(path(f));
    }
}

TEST_F(DamagedFileTest, AWholeFileStartsWithoutAQuestion)
{
    EXPECT_TRUE(startProgram());
    EXPECT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(ui->messages.isEmpty() || !ui->messages[0].prompt.contains("damaged"));
    EXPECT_FALSE(log().join('\n').contains("damaged"));
}

TEST_F(DamagedFileTest, AnOlderFileUpgradedAtStartIsWhole)
{
    makeUnstampedFile(VederID().deVidur());
    EXPECT_TRUE(startProgram());
    EXPECT_NE(mainWindow(), nullptr);
    EXPECT_FALSE(log().join('\n').contains("damaged"));
}

// Which database errors carry the sentence that tells what to do.
TEST_F(DamagedFileTest, OnlyDamageErrorsCarryTheRestoreSentence)
{
    struct Case {
        int code;
        const char* message;
        bool damage;
    };
    const Case cases[] = {
        {SQLITE_CORRUPT, "database disk image is malformed", true},
        {SQLITE_CORRUPT_INDEX, "database disk image is malformed", true},
        {SQLITE_NOTADB, "file is not a database", true},
        {SQLITE_ERROR, "no such table: StorageTypes", true},
        {SQLITE_ERROR, "no such column: Units.Cups", true},
        {0, "no such column: LastName", true},
        {SQLITE_FULL, "database or disk is full", false},
        {SQLITE_READONLY, "attempt to write a readonly database", false},
        {SQLITE_BUSY, "database is locked", false},
        {SQLITE_IOERR_WRITE, "disk I/O error", false},
        {SQLITE_CONSTRAINT, "UNIQUE constraint failed: Units.UnitID", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const DataError e(c.message, c.code);
        EXPECT_EQ(e.message().endsWith("\r\rThe data file may be damaged: File > Restore puts back a backup."), c.damage)
            << e.message().toStdString();
        // Passed on again, the sentence is not doubled.
        EXPECT_EQ(DataError(e.message()).message(), e.message());
    }

    // The same from SQLite itself.
    auto failure = [this](const std::function<void()>& run) {
        try {
            run();
        } catch (const DataError& e) {
            return e.message();
        }
        return QString();
    };
    const QString lost = failure([&] { exec("SELECT Name FROM StorageTypes WHERE Missing = 1"); });
    EXPECT_TRUE(lost.startsWith("no such column: Missing")) << lost.toStdString();
    EXPECT_TRUE(lost.endsWith(damageSentence()));
    exec("CREATE TABLE Filler (x BLOB)");
    exec("PRAGMA max_page_count = " + scalar("PRAGMA page_count").toString());
    const QString full = failure([&] {
        for (;;)
            exec("INSERT INTO Filler VALUES (randomblob(500))");
    });
    exec("PRAGMA max_page_count = 1073741823");
    EXPECT_EQ(full, "database or disk is full");
    exec("PRAGMA query_only = 1");
    const QString readOnly = failure([&] { exec("DELETE FROM Filler"); });
    exec("PRAGMA query_only = 0");
    EXPECT_EQ(readOnly, "attempt to write a readonly database");
}

} // namespace
