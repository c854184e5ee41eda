// The data-file check: compaction, ZLInfo creation and the walk along the
// version chain, driven on a recording start-up window.

#include "testenv.h"
#include "printers.h"
#include "smalldisk.h"
#include "../datafile/loglines.h"
#include "../datafile/olddatafiles.h"

#include "data/globals.h"
#include "datafile/compaction.h"
#include "datafile/datafilecheck.h"
#include "datafile/startupwindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProgressBar>

namespace {

// A StartupWindow that stores status and update captions in order instead of drawing them;
// alignment and refresh do nothing, so tests can compare the captions the check showed.
class RecordingWindow : public StartupWindow {
public:
    void setStatus(const QString& caption) override { statuses << caption; }
    void setUpdateStatus(const QString& caption) override { updates << caption; }
    void setUpdateStatusAlignment(Qt::Alignment) override {}
    // A real QProgressBar member, so any range or value the check sets lands on a working widget.
    QProgressBar& progressBar() override { return bar; }
    void refresh() override {}

    // Each caption is appended in the order it was set; the tests clear the lists between cases.
    QStringList statuses, updates;
    QProgressBar bar;
};

class DataFileCheckTest : public ProgramFolderTest {
protected:
    // The chain of this release with every step recording its name.
    QVector<ChainLink> recordingChain()
    {
        // upgradeChain() is expected to have six links; a null entry in names marks a link that
        // runs no procedure, and the EXPECT checks that layout.
        QVector<ChainLink> chain = upgradeChain();
        const char* names[] = {"repair", "update20", nullptr, "update25", nullptr, "update26"};
        for (int i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(chain[i].runsProcedure, names[i] != nullptr);
            if (names[i])
                chain[i].procedure = [this, name = QString::fromLatin1(names[i])](StartupWindow&) {
                    ran << name;
                    return true;
                };
        }
        return chain;
    }

    // The stored version stamp, to be compared with versionStamp() of this release.
    QString stamp() { return scalar(QStringLiteral("SELECT theValue FROM ZLInfo WHERE theName='version'")).toString(); }

    QByteArray fileBytes(const QString& name)
    {
        QFile f(path(name));
        // A file that cannot be opened reads as empty.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Shared by every check in a test; a test that loops over cases clears the lists itself.
    RecordingWindow window;
    QStringList ran;
};

} // namespace

TEST_F(DataFileCheckTest, ChainRunsEachStepOnceInOrderThenStamps)
{
    struct Case {
        QString stored;
        QStringList steps;
    };
    // Each stored stamp runs the steps that come after it: 1.3 build 203 from update20 on, both
    // 2.0 builds from update25, both 2.5 builds update26 only; repair runs for none of these
    // stamped files.
    const Case cases[] = {
        {"1.3 build 203", {"update20", "update25", "update26"}},
        {"2.0 build 36", {"update25", "update26"}},
        {"2.0 build 37", {"update25", "update26"}},
        {"2.5 build 48", {"update26"}},
        {"2.5 build 49", {"update26"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        ran.clear();
        window.statuses.clear();
        // Each case writes its own stamp over the one that the previous case's check left, so the
        // cases do not depend on one another.
        exec(QStringLiteral("UPDATE ZLInfo SET theValue=? WHERE theName='version'"), {c.stored});
        EXPECT_TRUE(checkDataFile(window, recordingChain()));
        EXPECT_EQ(ran, c.steps);
        EXPECT_EQ(stamp(), versionStamp());
        // 'Previous Updates...' is the last status once the chain has run.
        EXPECT_EQ(window.statuses.last(), "Previous Updates...");
        EXPECT_TRUE(ui->messages.isEmpty());
    }
}

TEST_F(DataFileCheckTest, FileWithoutSettingsTableGetsItAndTheWholeChain)
{
    // A file with no ZLInfo table has no stamp, so it gets the table and every procedure step,
    // starting with repair.
    makeUnstampedFile(VederID().deVidur());
    EXPECT_TRUE(checkDataFile(window, recordingChain()));
    EXPECT_EQ(ran, (QStringList{"repair", "update20", "update25", "update26"}));
    EXPECT_EQ(stamp(), versionStamp());
    // The statuses show the order of the work: compaction, version check, start, updates.
    EXPECT_EQ(window.statuses, (QStringList{"Compacting the Data File and Checking for errors",
                                            "Checking Data File Version", "Starting...", "Previous Updates..."}));
}

// A file from before the stamps is copied before anything is written into
// it: on a disk too full for the copy it keeps its tables and rows, as the
// message says; with room it gets its settings table and the whole chain.
TEST_F(DataFileCheckTest, FileWithoutSettingsTableIsCopiedBeforeAnythingIsWritten)
{
    makeUnstampedFile(VederID().deVidur());
    exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, Servings) VALUES (100001, 'Bread', 4)"));
    // Schema, Recipes rows and the Ingredients count put into one string, to show that a refused
    // start left the file as it was.
    const auto contents = [this] {
        return describeSchema(VederID().deVidur()) + QLatin1Char('\n')
             + scalar(QStringLiteral("SELECT group_concat(RecipeID || ' ' || Title, '|') FROM Recipes")).toString()
             + QLatin1Char('\n') + scalar(QStringLiteral("SELECT count(*) FROM Ingredients")).toString();
    };
    const QString before = contents();
    ASSERT_FALSE(before.contains(QStringLiteral("ZLInfo")));
    const auto backups = [this] { return QDir(dir->path()).entryList({"ZLBACKUP*"}, QDir::Files); };

    struct Case {
        const char* disk;
        sqlite3_int64 freeBytes;
        bool started;
    };
    // 32 KB is 32768 bytes, too little for the copy; 1 << 40 bytes, one tebibyte, is room enough.
    for (const Case& c : {Case{"32 KB free", 32 * 1024, false}, Case{"room for the copy", sqlite3_int64(1) << 40, true}}) {
        SCOPED_TRACE(c.disk);
        ran.clear();
        ui->messages.clear();
        // The file is closed before and after each check, so every case starts from a closed file.
        VederID().deVidur().close();
        bool started = false;
        {
            // The free-space limit lasts only for this block, so the checks after it read the
            // folder normally.
            SmallDisk disk(c.freeBytes);
            ASSERT_TRUE(disk.ok);
            started = checkDataFile(window, recordingChain());
            VederID().deVidur().close();
        }
        EXPECT_EQ(started, c.started);
        if (c.started) {
            EXPECT_EQ(ran, (QStringList{"repair", "update20", "update25", "update26"}));
            EXPECT_EQ(stamp(), versionStamp());
            EXPECT_TRUE(ui->messages.isEmpty());
            // Exactly one backup: the copy taken before ZLInfo was written.
            ASSERT_EQ(backups().size(), 1);
            // The copy is the file as it was.
            Connection copy;
            copy.open(path(backups().first()));
            // The copy has no ZLInfo table but keeps the Bread row, so it was taken before
            // anything was written.
            EXPECT_EQ(copy.scalar(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE name='ZLInfo'")).toInt(), 0);
            EXPECT_EQ(copy.scalar(QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID=100001")).toString(), "Bread");
            copy.close();
        } else {
            // Nothing ran, exactly one message explains the refusal, the contents are the same as
            // before and no backup was kept.
            EXPECT_TRUE(ran.isEmpty());
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_TRUE(ui->messages[0].prompt.startsWith(
                QStringLiteral("The data file could not be copied before it is brought up to this release, so it has "
                               "been left as it was.")))
                << ui->messages[0].prompt.toStdString();
            EXPECT_EQ(contents(), before);
            EXPECT_TRUE(backups().isEmpty());
        }
    }
}

TEST_F(DataFileCheckTest, FileOfThisReleaseWithoutTheSearchIndexGetsIt)
{
    const QString count = "SELECT count(*) FROM sqlite_master WHERE type='index' AND name='RecipeIngredientsIngredientRecipe'";
    ASSERT_EQ(scalar(count).toInt(), 1);   // a fresh file has it
    exec(QStringLiteral("DROP INDEX RecipeIngredientsIngredientRecipe"));
    // The index is restored without any chain step, since the stamp already matches this release.
    EXPECT_TRUE(checkDataFile(window, recordingChain()));
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(scalar(count).toInt(), 1);
    // A second check neither drops the index nor adds a second one.
    EXPECT_TRUE(checkDataFile(window, recordingChain()));   // and keeps it
    EXPECT_EQ(scalar(count).toInt(), 1);
}

TEST_F(DataFileCheckTest, MissingStepRefusesBeforeAnyStepRuns)
{
    auto chain = recordingChain();
    // With the stored 1.3 stamp the chain needs update25, and its procedure is now null.
    chain[3].procedure = nullptr;   // the version 2.5 upgrade
    exec(QStringLiteral("UPDATE ZLInfo SET theValue='1.3 build 203' WHERE theName='version'"));

    EXPECT_FALSE(checkDataFile(window, chain));
    // The refusal comes before update20 runs, so no step ran and the old stamp stays.
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(stamp(), "1.3 build 203");
    ASSERT_EQ(ui->messages.size(), 1);
    // One message, the error numbered 100.
    EXPECT_TRUE(ui->messages.front().prompt.startsWith("Zestrel Error: 100"));
}

TEST_F(DataFileCheckTest, CompactionShrinksTheFileAndKeepsTheData)
{
    exec(QStringLiteral("CREATE TABLE Filler (x BLOB)"));
    // 200 rows of 4000 bytes, about 800 KB, are deleted and leave free pages; the Customers row
    // then checks that the data survives.
    for (int i = 0; i < 200; ++i)
        exec(QStringLiteral("INSERT INTO Filler VALUES (zeroblob(4000))"));
    exec(QStringLiteral("DELETE FROM Filler"));
    exec(QStringLiteral("INSERT INTO Customers (FirstName, LastName) VALUES ('Ann', 'Lee')"));
    const qint64 before = QFileInfo(path("VIDUR.mdb")).size();
    // A copy left over from an earlier start does not stop the compaction.
    QFile stale(path("vidur-temp.mdb"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.write("left over");
    stale.close();

    EXPECT_TRUE(compactDataFile());
    // The compaction leaves the data connection closed.
    EXPECT_FALSE(VederID().deVidur().isOpen());
    EXPECT_LT(QFileInfo(path("VIDUR.mdb")).size(), before);
    // The leftover copy under the lower-case name is gone, and so is any copy under the upper-case
    // name.
    EXPECT_FALSE(QFileInfo::exists(path("vidur-temp.mdb")));
    EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));
    EXPECT_EQ(scalar("SELECT LastName FROM Customers WHERE FirstName='Ann'").toString(), "Lee");
}

TEST_F(DataFileCheckTest, FileWithoutFreePagesIsNotCopied)
{
    // A fresh file has no free pages, so there is nothing to give back.
    ASSERT_EQ(scalar(QStringLiteral("PRAGMA freelist_count")).toInt(), 0);
    VederID().deVidur().close();
    const QDateTime written = QFileInfo(path("VIDUR.mdb")).lastModified();
    const QByteArray original = fileBytes("VIDUR.mdb");

    EXPECT_FALSE(compactDataFile());
    EXPECT_EQ(fileBytes("VIDUR.mdb"), original);
    // Same bytes and same modification time: the file was not rewritten, and no temporary copy was
    // made.
    EXPECT_EQ(QFileInfo(path("VIDUR.mdb")).lastModified(), written);
    EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));
}

TEST_F(DataFileCheckTest, FailedCompactionKeepsTheOriginalAndGoesOn)
{
    // The temporary name is taken by something that cannot be removed.
    ASSERT_TRUE(QDir(dir->path()).mkpath("VIDUR-TEMP.mdb/inside"));
    const QByteArray original = fileBytes("VIDUR.mdb");

    EXPECT_FALSE(compactDataFile());
    EXPECT_EQ(fileBytes("VIDUR.mdb"), original);

    // Called without a chain it uses its default; the failed compaction neither stops the check
    // nor shows a message, and the file is still stamped.
    EXPECT_TRUE(checkDataFile(window));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_EQ(stamp(), versionStamp());
}

TEST_F(DataFileCheckTest, CompactionOfAnUnreadableFileLeavesItAlone)
{
    resetVederID();
    QFile f(path("VIDUR.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // 8192 bytes of 'z' lack the SQLite header, so the file cannot be opened as a database.
    f.write(QByteArray(8192, 'z'));
    f.close();

    EXPECT_FALSE(compactDataFile());
    // The file is kept byte for byte and no temporary copy is left.
    EXPECT_EQ(fileBytes("VIDUR.mdb"), QByteArray(8192, 'z'));
    EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));
}

// A file from before the stamps whose settings table cannot be created ends
// the start-up in words (it cannot be told from a file of another release),
// and the log names the step.
TEST_F(DataFileCheckTest, SettingsTableThatCannotBeCreatedIsSaid)
{
    makeUnstampedFile(VederID().deVidur());
    // A view named ZLInfo takes the name, so creating the ZLInfo table fails.
    exec(QStringLiteral("CREATE VIEW ZLInfo AS SELECT 'version' AS theName, 'x' AS theValue"));
    // The failure comes out as a DataError; no step runs and no box is shown, and two log lines
    // name the step and the table.
    EXPECT_THROW(checkDataFile(window, recordingChain()), DataError);
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_EQ(logLines(path("ZLLog.txt")), (QStringList{"Table Creation", "ZLInfo could not be created."}));
    EXPECT_TRUE(ui->messages.isEmpty());
}
