// The program's own rewrites of the data file (the start-up compaction and
// the restore) keep who may use it and where it lives, its backups are no
// more readable than it, and a file whose index no longer matches its table
// is named at start-up and by File > Backup, which keeps no copy of it.

#include "testenv.h"
#include "indexdamage.h"
#include "../datafile/loglines.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/backup.h"
#include "data/globals.h"
#include "datafile/compaction.h"
#include "platform/msgbox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Permission bits, owner and group of one file as stat reports them; the defaulted == lets a
// single EXPECT_EQ compare all three at once.
struct Access {
    unsigned mode;
    unsigned owner;
    unsigned group;
    bool operator==(const Access&) const = default;
};

// Lets googletest print an Access when a comparison fails: the mode in octal (0600 prints as 600),
// then owner:group in decimal, because std::dec is restored after the mode.
void PrintTo(const Access& a, std::ostream* os)
{
    *os << std::oct << a.mode << std::dec << " " << a.owner << ":" << a.group;
}

// stat follows a symbolic link, so a path that is a link reports the access of the file it leads
// to.
Access accessOf(const QString& file)
{
    struct stat st {};
    // A file that cannot be stat'ed gives all zeros, which matches none of the modes these tests
    // expect, so the check fails instead of the test stopping.
    if (::stat(QFile::encodeName(file).constData(), &st) != 0)
        return {0, 0, 0};
    // Masking with 07777 keeps the permission, setuid, setgid and sticky bits and drops the
    // file-type bits, so a regular rw------- file gives 0600 rather than 0100600.
    return {unsigned(st.st_mode & 07777), unsigned(st.st_uid), unsigned(st.st_gid)};
}

// Deletes the main window before the base tear-down, and adds helpers that shape the data file on
// disk and read back bytes, backups and access.
class DataFileAccessTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }
    void closeDataFile()
    {
        // Closes all that VederID() keeps open, then its deVidur() connection, so that chmod,
        // chown or rename on disk and the next start meet a closed file.
        VederID().closeAll();
        VederID().deVidur().close();
    }
    // Pages a compaction gives back; the data file is closed afterwards.
    void addFreePages()
    {
        exec("CREATE TABLE Filler (x BLOB)");
        // 50 rows of 4000 zero bytes, about 200,000 bytes, are dropped with their table; their
        // pages stay on the free list, and that is what a compaction can give back.
        for (int i = 0; i < 50; ++i)
            exec("INSERT INTO Filler VALUES (zeroblob(4000))");
        exec("DROP TABLE Filler");
        // A free-list count above zero is what lets the later size checks show that the file
        // really was rewritten.
        ASSERT_GT(scalar("PRAGMA freelist_count").toInt(), 0);
        closeDataFile();
    }
    QByteArray bytes(const QString& file) const
    {
        QFile f(file);
        // A missing or unreadable file reads as empty, so comparing it with the original bytes
        // fails instead of stopping the test.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Backup names carry the date as eight digits, year then month then day, so the expected names
    // are built from today's date.
    QString today() const { return QDate::currentDate().toString("yyyyMMdd"); }
    // Only files whose names start with ZLBACKUP, sorted by name, so the list can be compared with
    // an expected list.
    QStringList backups() const { return QDir(dir->path()).entryList({"ZLBACKUP*"}, QDir::Files, QDir::Name); }
    // ASSERT inside a static void helper ends only the helper; a chmod that fails is still
    // recorded as a failure of the test.
    static void chmodTo(const QString& file, unsigned mode) { ASSERT_EQ(::chmod(QFile::encodeName(file), mode), 0); }
    // Runs a menu command as a click would, finding the QAction by its object name under the main
    // window.
    void trigger(const char* action) { mainWindow()->findChild<QAction*>(action)->trigger(); }
    // Lines for the index to hold; the data file is closed afterwards.
    void addLines()
    {
        // The recursive CTE counts 1 to 30, giving recipes 100001 to 100030 titled 'Recipe 01' to
        // 'Recipe 30' at cost 0.
        exec("INSERT INTO Recipes (RecipeID, Title, Cost) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
             "WHERE i < 30) SELECT 100000 + i, printf('Recipe %02d', i), 0 FROM n");
        // Every recipe, these and any that were already there, gets one line that uses the lowest
        // ingredient id, so RecipeIngredients has rows for its indexes to hold.
        exec("INSERT INTO RecipeIngredients (RecipeID, IngredientID, Amount, UnitID, OrderID) "
             "SELECT RecipeID, (SELECT min(IngredientID) FROM Ingredients), 1, 1, 1 FROM Recipes");
        ASSERT_GT(scalar("SELECT count(*) FROM RecipeIngredients").toInt(), 0);
        closeDataFile();
    }
};

} // namespace

TEST_F(DataFileAccessTest, APrivateFileStaysPrivateThroughStartUpAndEveryBackup)
{
    addFreePages();
    const QString data = path("VIDUR.mdb");
    // The mode is set before the start, so the compaction must carry 0600 over to the file it
    // rewrites.
    chmodTo(data, 0600);
    const Access own = accessOf(data);
    const qint64 before = QFileInfo(data).size();

    ASSERT_TRUE(startProgram());
    // A smaller size shows that the free pages were dropped, so the access check on the next line
    // applies to a file that was rewritten, not one left as it was.
    EXPECT_LT(QFileInfo(data).size(), before);   // compacted
    EXPECT_EQ(accessOf(data), own);

    // Each tag makes its own backup file, and each must come out 0600 like the data file.
    for (const char* tag : {"A", "R"}) {
        QString created;
        ASSERT_TRUE(doBackup(tag, true, &created)) << tag;
        EXPECT_EQ(accessOf(created).mode, 0600u) << tag;
    }
    // The answer to the single box that the menu backup shows.
    ui->msgAnswers = {vbOK};
    trigger("mnuFileBackup");
    const QString b1 = path("ZLBACKUP-" + today() + "-B1.MDB");
    // If no file was made, the last prompt is printed to show why.
    ASSERT_TRUE(QFileInfo::exists(b1)) << ui->messages.last().prompt.toStdString();
    EXPECT_TRUE(ui->messages.last().prompt.startsWith("Backup Procedure Complete."));
    EXPECT_EQ(accessOf(b1).mode, 0600u);

    // A file its group may read gives backups its group may read, no more.
    chmodTo(data, 0640);
    QString created;
    ASSERT_TRUE(doBackup("B", true, &created));
    // A backup's mode follows the data file's mode at the time of the backup: 0640 now, where it
    // was 0600 before.
    EXPECT_EQ(accessOf(created).mode, 0640u);
}

TEST_F(DataFileAccessTest, AnotherUsersFileIsCompactedOnlyWhenItCanBeGivenBack)
{
    addFreePages();
    const QString data = path("VIDUR.mdb");
    // Giving the file to another uid and gid needs the test process to have the right to chown;
    // the ASSERT stops the test where it does not.
    ASSERT_EQ(::chown(QFile::encodeName(data), 4321, 4322), 0);
    // 0666 still lets the program read and write the file, so the only step that can fail is
    // giving the copy back its owner, group and mode.
    chmodTo(data, 0666);
    const QByteArray original = bytes(data);

    // An ordinary user cannot give the compacted copy to the file's owner.
    ui->ordinaryUser = true;
    EXPECT_FALSE(compactDataFile());
    EXPECT_EQ(bytes(data), original);
    EXPECT_EQ(accessOf(data), (Access{0666, 4321, 4322}));
    // The refused compaction leaves the same bytes, the same owner, group and mode, and no
    // VIDUR-TEMP.mdb copy behind.
    EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));
    const QStringList log = logLines(path("ZLLog.txt"));
    // Exactly one log line, naming the native path and the system's text for EPERM.
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], "The data file " + QDir::toNativeSeparators(data)
                          + " was not compacted: its compacted copy could not be given the file's owner, group and "
                            "rights (" + QString::fromLocal8Bit(std::strerror(EPERM)) + ").");

    // One who may is given the compacted file as the owner had it.
    ui->ordinaryUser = false;
    EXPECT_TRUE(compactDataFile());
    EXPECT_LT(QFileInfo(data).size(), original.size());
    // The file shrank, yet it keeps 0666 and the owner 4321:4322 it had before.
    EXPECT_EQ(accessOf(data), (Access{0666, 4321, 4322}));
}

TEST_F(DataFileAccessTest, ALinkedDataFileIsRewrittenWhereTheLinkLeads)
{
    addFreePages();
    // A known keyword written before the file is moved lets the restore below be judged by its
    // value.
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Before')");
    closeDataFile();
    QTemporaryDir elsewhere;
    const QString kitchen = elsewhere.filePath("kitchen.mdb");
    ASSERT_TRUE(QFile::rename(path("VIDUR.mdb"), kitchen));
    // The file is moved to another directory and VIDUR.mdb becomes a symbolic link to it; on Unix
    // QFile::link makes a symlink.
    ASSERT_TRUE(QFile::link(kitchen, path("VIDUR.mdb")));
    chmodTo(kitchen, 0600);
    const qint64 before = QFileInfo(kitchen).size();

    ASSERT_TRUE(startProgram());
    EXPECT_TRUE(QFileInfo(path("VIDUR.mdb")).isSymLink());
    // The start-up still leaves a link, and it leads to the same target.
    EXPECT_EQ(QFileInfo(path("VIDUR.mdb")).symLinkTarget(), kitchen);
    EXPECT_LT(QFileInfo(kitchen).size(), before);
    EXPECT_EQ(accessOf(kitchen).mode, 0600u);
    // The other directory holds only kitchen.mdb, so no temporary copy was made or left beside the
    // target.
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"kitchen.mdb"});
    // Nor was a temporary copy left in the program folder, next to the link.
    EXPECT_FALSE(QFileInfo::exists(path("VIDUR-TEMP.mdb")));

    // The restore puts the backup in the linked file too, and backs it up first.
    QString saved;
    // The backup holds 'Before'; the change to 'After' that follows lets the restore be seen.
    ASSERT_TRUE(doBackup("B", true, &saved));
    exec("UPDATE Keywords SET Keyword='After' WHERE keywordID=10500");
    // When the restore window is shown modally, the handler selects the first backup in List1 and
    // clicks Restore.
    ui->modalHandlers["frmRestore"] = [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("List1");
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
        w->findChild<QPushButton*>("cmdRestore")->click();
    };
    trigger("mnuFileRestore");
    // Runs pending deferred deletions, so objects that the restore scheduled with deleteLater are
    // gone before the checks.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // \r is the line break used inside the program's message prompts.
    EXPECT_EQ(ui->messages.last().prompt, "Restore complete.\r\rThe system must restart Zestrel.\r\rClick OK when ready.");
    EXPECT_TRUE(QFileInfo(path("VIDUR.mdb")).isSymLink());
    EXPECT_EQ(accessOf(kitchen).mode, 0600u);
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"kitchen.mdb"});
    // The link's target holds the restored 'Before', read straight from the file.
    EXPECT_EQ(indexdamage::firstRowOf(kitchen, "SELECT Keyword FROM Keywords WHERE keywordID=10500"), "Before");
    const QString rBackup = path("ZLBACKUP-" + today() + "-R1.MDB");
    // R1 is the backup taken just before the restore, so it still holds 'After' and keeps 0600
    // like the data file.
    EXPECT_EQ(indexdamage::firstRowOf(rBackup, "SELECT Keyword FROM Keywords WHERE keywordID=10500"), "After");
    EXPECT_EQ(accessOf(rBackup).mode, 0600u);

    // A restore cut short leaves its copy beside the linked file; it goes.
    QFile staged(kitchen + ".restoring");
    ASSERT_TRUE(staged.open(QIODevice::WriteOnly));
    staged.close();
    // The leftover must be looked for next to the link's target, not next to the link in the
    // program folder.
    removeBackupLeftovers();
    EXPECT_FALSE(staged.exists());
}

TEST_F(DataFileAccessTest, ARestoreThatCannotKeepTheOwnerChangesNothing)
{
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Before')");
    QString saved;
    // The backup holds 'Before'; the data file is then changed to 'After' and closed.
    ASSERT_TRUE(doBackup("B", true, &saved));
    exec("UPDATE Keywords SET Keyword='After' WHERE keywordID=10500");
    closeDataFile();
    const QString data = path("VIDUR.mdb");
    ASSERT_EQ(::chown(QFile::encodeName(data), 4321, 4322), 0);
    chmodTo(data, 0666);
    const QByteArray original = bytes(data);
    // Another owner plus an ordinary user means that no restored file could be given back its
    // owner and group.
    ui->ordinaryUser = true;

    // A main window is created and shown; trigger() finds the File > Restore action through
    // mainWindow().
    auto* main = new frmMain;
    main->show();
    ui->modalHandlers["frmRestore"] = [](QWidget* w) {
        auto* list = w->findChild<QListWidget*>("List1");
        list->setCurrentRow(0);
        list->item(0)->setSelected(true);
        w->findChild<QPushButton*>("cmdRestore")->click();
        // After the refused restore, the restore window is expected to be still visible.
        EXPECT_TRUE(w->isVisible());
    };
    trigger("mnuFileRestore");
    ASSERT_FALSE(ui->messages.isEmpty());
    EXPECT_TRUE(ui->messages.last().prompt.startsWith("The backup was not restored; your data file is unchanged.\r\r"
                                                      "The data file " + QDir::toNativeSeparators(data)
                                                      + " belongs to another user or group"))
        << ui->messages.last().prompt.toStdString();
    EXPECT_EQ(bytes(data), original);
    EXPECT_EQ(accessOf(data), (Access{0666, 4321, 4322}));
    // The bytes, owner, group and mode are unchanged, and no staged .restoring copy is left beside
    // the file.
    EXPECT_FALSE(QFileInfo::exists(data + ".restoring"));
}

TEST_F(DataFileAccessTest, AnIndexThatNoLongerMatchesItsTableIsNamedAtStartUp)
{
    addLines();
    // Damages an index of the file after it was closed, so that its entries no longer match their
    // table.
    indexdamage::flipIndexBit(path("VIDUR.mdb"));
    const QByteArray damaged = bytes(path("VIDUR.mdb"));
    // Answers No to 'Restore a backup now?', so the start ends with the damage reported.
    ui->msgAnswers = {vbNo};

    // The start fails and shows exactly one message, the damage report.
    EXPECT_FALSE(startProgram());
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt,
              "The data file is damaged: an index of its tables does not match its table.\r\rRestore a backup now?");
    // The program's connections are reset before the file is read back from disk.
    resetVederID();
    EXPECT_EQ(bytes(path("VIDUR.mdb")), damaged);
    // Neither the start-up nor its compaction kept a backup of the damaged file.
    EXPECT_TRUE(backups().isEmpty());
}

TEST_F(DataFileAccessTest, FileBackupKeepsNoCopyOfADamagedFileAndOffersTheRestore)
{
    addLines();
    QString earlier;
    // B1 is a backup of the sound file, taken before any damage.
    ASSERT_TRUE(doBackup("B", true, &earlier));
    ASSERT_TRUE(startProgram());
    // The start leaves the file open, so it is closed before the damage is written on disk.
    closeDataFile();
    indexdamage::flipIndexBit(path("VIDUR.mdb"));

    // OK answers the first message and Yes answers the damage question, which opens the restore
    // window.
    ui->msgAnswers = {vbOK, vbYes};
    ui->modalHandlers["frmRestore"] = [](QWidget* w) {
        EXPECT_EQ(w->findChild<QListWidget*>("List1")->count(), 1);   // the earlier backup alone
        // Cancel ends the restore window without restoring anything.
        w->findChild<QPushButton*>("cmdCancel")->click();
    };
    trigger("mnuFileBackup");
    ASSERT_EQ(ui->messages.size(), 2);
    // The second message is the damage report; the B2 backup made from the damaged file was
    // removed, as the log line below names.
    EXPECT_EQ(ui->messages[1].prompt, "The data file is damaged: an index of its tables does not match its table."
                                      "\r\rThe backup was not kept, as File > Restore could not put it back."
                                      "\r\rRestore a backup now?");
    // The damage report asks Yes or No and carries the exclamation icon.
    EXPECT_EQ(ui->messages[1].flags, vbYesNo | vbExclamation);
    EXPECT_EQ(ui->modalsShown.count("frmRestore"), 1);
    // Only the earlier B1 backup remains in the folder.
    EXPECT_EQ(backups(), QStringList{QFileInfo(earlier).fileName()});
    const QStringList log = logLines(path("ZLLog.txt"));
    EXPECT_TRUE(log.contains("The data file is damaged: an index of its tables does not match its table. The backup "
                             "ZLBACKUP-" + today() + "-B2.MDB was not kept."))
        << log.join('\n').toStdString();
}
