// Backups of the data file: dated names, counters, never overwriting, the
// questions and reports, a missing data file, and the leftovers of a backup
// cut short.

#include "testenv.h"

#include "filesizelimit.h"

#include "data/backup.h"
#include "data/globals.h"
#include "platform/msgbox.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

// Fixture on ProgramFolderTest: path() and dir give the program folder and its data file, and ui
// records each message box shown (messages) and takes its scripted answers from msgAnswers.
class BackupTest : public ProgramFolderTest {
protected:
    // Dates in the form the backup names embed, e.g. 9 March 2026 gives 20260309, as the
    // backupFileName check shows.
    QString today() const { return QDate::currentDate().toString("yyyyMMdd"); }

    // A value read from a backup file through its own connection.
    static QString keywordIn(const QString& file, int id)
    {
        // Opens the copy read-only on its own connection, so what is read comes from the file's
        // bytes and not from the program's open connection; returns an empty string if the file
        // cannot be opened or has no such row.
        sqlite3* db = nullptr;
        QString out;
        if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
            sqlite3_stmt* st = nullptr;
            // If prepare fails, st stays null: the check below skips the step, and finalize
            // accepts a null statement.
            sqlite3_prepare_v2(db, "SELECT Keyword FROM Keywords WHERE keywordID=?", -1, &st, nullptr);
            sqlite3_bind_int(st, 1, id);
            if (st && sqlite3_step(st) == SQLITE_ROW)
                out = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
            sqlite3_finalize(st);
        }
        // Closed even when the open failed, because sqlite3_open_v2 can hand back a handle
        // together with an error.
        sqlite3_close_v2(db);
        return out;
    }
};

} // namespace

TEST_F(BackupTest, NamesCountUpPerTagAndNeverOverwrite)
{
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Picnic')");
    // Another file already holds the third name, in other letter case.
    QFile other(path("zlbackup-" + today() + "-b3.mdb"));
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("not ours");
    other.close();

    QStringList made;
    // Each tag counts on its own from 1: B gives B1, B2, then B4 past the taken B3; A and R each
    // start at 1.
    for (const char* tag : {"B", "B", "B", "A", "R"}) {
        QString created;
        // The true runs the backup without questions or reports; created receives the full path of
        // the new file.
        ASSERT_TRUE(doBackup(tag, true, &created)) << tag;
        made << QFileInfo(created).fileName();
    }
    const QString d = today();
    // Only the A names carry the extra -50 part.
    EXPECT_EQ(made, (QStringList{"ZLBACKUP-" + d + "-B1.MDB", "ZLBACKUP-" + d + "-B2.MDB", "ZLBACKUP-" + d + "-B4.MDB",
                                 "ZLBACKUP-" + d + "-A1-50.MDB", "ZLBACKUP-" + d + "-R1.MDB"}));
    // 9 for "ZLBACKUP-", 8 for the date, 3 for "-B1" and 4 for ".MDB" make 24; the A name adds
    // "-50" for 27.
    EXPECT_EQ(made[0].size(), 24);
    EXPECT_EQ(made[3].size(), 27);
    EXPECT_EQ(backupFileName("A", 2, QDate(2026, 3, 9)), "ZLBACKUP-20260309-A2-50.MDB");

    QFile kept(other.fileName());
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "not ours");
    // The copies are whole data files, taken while the data file is open.
    EXPECT_EQ(keywordIn(path(made[0]), 10500), "Picnic");
    EXPECT_EQ(keywordIn(path(made[4]), 10500), "Picnic");
    // A silent backup shows nothing when it succeeds.
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(BackupTest, CopyWithTheConnectionClosedAndAfterAnUncommittedChange)
{
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Picnic')");
    // With every connection closed, the backup still copies the data file.
    VederID().closeAll();
    VederID().deVidur().close();
    QString created;
    ASSERT_TRUE(doBackup("R", true, &created));
    EXPECT_EQ(keywordIn(created, 10500), "Picnic");

    // A change in an open transaction is not part of the copy.
    Transaction tx(VederID().deVidur());
    exec("UPDATE Keywords SET Keyword='Changed' WHERE keywordID=10500");
    ASSERT_TRUE(doBackup("B", true, &created));
    EXPECT_EQ(keywordIn(created, 10500), "Picnic");
}

TEST_F(BackupTest, InteractiveBackupAsksThenReports)
{
    const QString cr = "\r";
    // Cancel to the question means no copy is made and the call returns false.
    ui->msgAnswers = {vbCancel};
    EXPECT_FALSE(doBackup("B", false));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].title, "Backup Procedure");
    EXPECT_EQ(ui->messages[0].flags, vbOKCancel);
    EXPECT_EQ(ui->messages[0].prompt,
              "The backup procedure will make a copy of your data file, " + cr
                  + "and put the copy in your Zestrel folder so you can" + cr
                  + "burn the file to a CD or copy the file to a Zip Disk" + cr + "or some other media." + cr + cr
                  + "Do you wish to continue with the backup procedure?");
    EXPECT_TRUE(QDir(dir->path()).entryList({"ZLBACKUP*"}).isEmpty());

    ui->msgAnswers = {vbOK};
    ASSERT_TRUE(doBackup("B", false));
    // messages is not cleared, so this holds the earlier question, the new question and the report
    // at index 2.
    ASSERT_EQ(ui->messages.size(), 3);
    const QString name = "ZLBACKUP-" + today() + "-B1.MDB";
    EXPECT_EQ(ui->messages[2].title, "Zestrel Backup");
    EXPECT_EQ(ui->messages[2].flags, vbInformation);
    EXPECT_EQ(ui->messages[2].prompt, "Backup Procedure Complete." + cr + cr
                                          + "The following backup file has been created:" + cr + cr
                                          + QDir::toNativeSeparators(path(name)));
}

TEST_F(BackupTest, MissingDataFileShowsError202Once)
{
    // Both closes come before the file is removed.
    VederID().closeAll();
    VederID().deVidur().close();
    ASSERT_TRUE(QFile::remove(path("VIDUR.mdb")));
    for (bool silent : {true, false}) {
        SCOPED_TRACE(silent);
        ui->messages.clear();
        EXPECT_FALSE(doBackup("R", silent));
        // The silent run shows only the failure; the asking run shows its question first and then
        // the failure.
        ASSERT_EQ(ui->messages.size(), silent ? 1 : 2);
        EXPECT_EQ(ui->messages.last().title, "Backup Failed.");
    }
    EXPECT_TRUE(QDir(dir->path()).entryList({"ZLBACKUP*"}).isEmpty());
}

TEST_F(BackupTest, LeftoversOfABackupCutShortAreRemovedAndNeverListed)
{
    const QString d = today();
    // What a crash in the middle of a backup and of a restore leaves.
    for (const QString& name : {"ZLBACKUP-" + d + "-B1.MDB.part", "ZLBACKUP-" + d + "-B1.MDB.part-journal",
                                "zlbackup-" + d + "-r1.mdb.PART", QString("VIDUR.mdb.restoring")}) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("partial");
    }
    // Ends in .part but is no backup name, so it stays.
    QFile keep(path("notes.part"));
    ASSERT_TRUE(keep.open(QIODevice::WriteOnly));
    keep.close();

    QString created;
    ASSERT_TRUE(doBackup("B", true, &created));
    // The leftover B1.part does not take a number: the new copy is still B1.
    EXPECT_EQ(QFileInfo(created).fileName(), "ZLBACKUP-" + d + "-B1.MDB");
    // A restore's staged copy is left to the restore that makes this backup.
    EXPECT_EQ(QDir(dir->path()).entryList({"ZLBACKUP*", "*.restoring"}, QDir::Files, QDir::Name),
              (QStringList{"VIDUR.mdb.restoring", "ZLBACKUP-" + d + "-B1.MDB"}));
    EXPECT_TRUE(QFile::exists(path("notes.part")));
    QString stamp, why;
    // The check passes a whole copy and gives back its version stamp, which must equal the running
    // program's.
    EXPECT_TRUE(checkDataFileCopy(created, &stamp, &why)) << why.toStdString();
    EXPECT_EQ(stamp, versionStamp());

    // The same cleaning at start, before anything else looks at the folder.
    QFile again(path("ZLBACKUP-" + d + "-B2.MDB.part"));
    ASSERT_TRUE(again.open(QIODevice::WriteOnly));
    again.close();
    // Unlike cleaning during a backup, this also removes the staged .restoring copy, so only the
    // finished B1 is left.
    removeBackupLeftovers();
    EXPECT_EQ(QDir(dir->path()).entryList({"ZLBACKUP*", "*.restoring"}, QDir::Files),
              QStringList{"ZLBACKUP-" + d + "-B1.MDB"});
}

// A full disk (here the process's file size limit) leaves no backup, whole
// or partial, and says why.
TEST_F(BackupTest, AFullDiskLeavesNoPartialBackupAndSaysSo)
{
    const QString cr = "\r";
    ui->msgAnswers = {vbOK};
    bool written = true;
    {
        // Held in its own block, so the checks below run after full is destroyed.
        const FileSizeLimit full(8192);
        ASSERT_TRUE(full.ok);
        written = doBackup("B", false);
    }
    EXPECT_FALSE(written);
    // Hidden is included so that a hidden partial file would also fail the test.
    EXPECT_TRUE(QDir(dir->path()).entryList({"ZLBACKUP*"}, QDir::Files | QDir::Hidden).isEmpty());
    // The question, then the disk-full report; no success report.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "The backup file could not be written." + cr + cr
                                          + "The disk is full: free some space and try again.");
    EXPECT_EQ(ui->messages[1].title, "Zestrel Backup");
    // The failed copy leaves the data file itself whole.
    EXPECT_EQ(VederID().deVidur().scalar("PRAGMA integrity_check").toString(), "ok");
}

TEST_F(BackupTest, CheckOfACopyRefusesWhatCannotStandInForTheDataFile)
{
    QString good;
    ASSERT_TRUE(doBackup("B", true, &good));
    QFile src(good);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray whole = src.readAll();

    // Another SQLite file without the version row.
    const QString foreign = path("foreign.db");
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t (a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // A copy whose page of a table was overwritten.
    QByteArray damaged = whole;
    // Overwrites bytes 12288 to 16383, the fourth page at 4096 bytes a page; the size bound keeps
    // this inside a copy that is shorter.
    for (qsizetype i = 4096 * 3; i < 4096 * 4 && i < damaged.size(); ++i)
        damaged[i] = char(0xA5);

    const struct {
        const char* name;
        QByteArray content;
        const char* why;
    } cases[] = {
        {"empty.mdb", QByteArray(), "not a Zestrel data file"},
        {"one.mdb", QByteArray("x"), "not a Zestrel data file"},
        {"half.mdb", whole.left(whole.size() / 2), "damaged"},
        {"damaged.mdb", damaged, "damaged"},
        {"missing.mdb", QByteArray(), "missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Skipping the write is what leaves missing.mdb absent.
        if (QByteArray(c.name) != "missing.mdb") {
            QFile f(path(c.name));
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(c.content);
        }
        QString stamp, why;
        EXPECT_FALSE(checkDataFileCopy(path(c.name), &stamp, &why));
        EXPECT_TRUE(why.contains(c.why)) << why.toStdString();
        // The check only reads: any file that exists must keep its bytes.
        if (QFile::exists(path(c.name))) {
            QFile f(path(c.name));
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), c.content);   // only looked at
        }
    }
    QString stamp, why;
    // A valid SQLite file that opens but lacks the version row is still refused, for a different
    // reason.
    EXPECT_FALSE(checkDataFileCopy(foreign, &stamp, &why));
    EXPECT_TRUE(why.contains("no version stamp")) << why.toStdString();
}
