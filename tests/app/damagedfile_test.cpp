// A damaged data file: start-up names the damage before it writes anything
// into the file, logs it and offers the restore window; a journal a killed
// write left is rolled back first and is no damage; later damage errors tell
// the user what to do, while a full disk, a read-only or a busy file does not.

#include "testenv.h"
#include "../datafile/loglines.h"
#include "../datafile/olddatafiles.h"

#include "app/frmMain.h"
#include "app/zlmain.h"
#include "data/backup.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/recordset.h"
#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPushButton>
#include <sqlite3.h>

#include <csignal>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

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
    QByteArray bytes(const QString& name)
    {
        QFile f(path(name));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    void write(const QString& name, const QByteArray& content)
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(f.write(content), content.size());
    }
    // Everything in the program folder but the log, by name.
    QStringList folder() const
    {
        QStringList names = QDir(dir->path()).entryList(QDir::Files | QDir::Hidden, QDir::Name);
        names.removeAll("ZLLog.txt");
        return names;
    }
    void closeDataFile()
    {
        VederID().closeAll();
        VederID().deVidur().close();
    }
};

// The page size the fresh data file's header records.
int pageSize(const QByteArray& file)
{
    const int size = (quint8(file[16]) << 8) | quint8(file[17]);
    return size == 1 ? 65536 : size;
}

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

// Each kind of damage, by SQL or by the file's bytes: the question names it,
// the log names it, and the file is left exactly as it was (no compaction,
// no backup, no upgrade step, no stamp).
TEST_F(DamagedFileTest, EachKindOfDamageIsNamedAndNothingIsWrittenIntoTheFile)
{
    // Free pages, so that a compaction would change the file if it ran.
    exec("CREATE TABLE Filler (x BLOB)");
    exec("INSERT INTO Filler VALUES (zeroblob(40000))");
    exec("DROP TABLE Filler");
    closeDataFile();
    const QByteArray whole = bytes("VIDUR.mdb");
    const int page = pageSize(whole);
    ASSERT_GT(whole.size(), 8 * page);

    const QString empty = "it is empty.";
    const QString shorter = "it is shorter than its contents say.";
    const QString unreadable = "it is not a data file this program can read.";
    const QString noSettings = "its settings table ZLInfo is missing.";
    QByteArray header = whole;
    header.replace(0, 16, QByteArray(16, 'x'));
    QByteArray firstPage = whole;
    for (int i = 100; i < page; ++i)
        firstPage[i] = char(0xA5);
    struct Case {
        const char* name;
        std::function<QByteArray()> damage;   // the file as it is left
        QString reason;
    };
    auto bySql = [&](const char* sql) {
        return [this, &whole, sql] {
            write("VIDUR.mdb", whole);
            for (const QString& statement : QString(sql).split(';'))
                exec(statement);
            closeDataFile();
            return bytes("VIDUR.mdb");
        };
    };
    const Case cases[] = {
        {"cut to half its length", [&] { return whole.left(whole.size() / 2); }, shorter},
        {"cut to its first 3 pages", [&] { return whole.left(3 * page); }, shorter},
        {"its header overwritten", [&] { return header; }, unreadable},
        {"overwritten whole", [] { return QByteArray(4096, 'x'); }, unreadable},
        {"its first page overwritten after the header", [&] { return firstPage; }, unreadable},
        {"empty", [] { return QByteArray(); }, empty},
        {"ZLInfo dropped from a file of this release", bySql("DROP TABLE ZLInfo"), noSettings},
        {"ZLInfo and the shopping items dropped", bySql("DROP TABLE ZLInfo; DROP TABLE MenuShoppingItems"), noSettings},
        {"ZLInfo and the production sequence dropped",
         bySql("DROP TABLE ZLInfo; ALTER TABLE rptMenuProduction DROP COLUMN sequence"), noSettings},
        {"a table dropped", bySql("DROP TABLE StorageTypes"), "StorageTypes is missing."},
        {"a column dropped", bySql("ALTER TABLE Units DROP COLUMN Cups"), "Units.Cups is missing."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QByteArray damaged = c.damage();
        write("VIDUR.mdb", damaged);
        QFile::remove(path("ZLLog.txt"));
        ui->messages.clear();
        ui->msgAnswers = {vbNo};
        resetVederID();

        EXPECT_FALSE(startProgram());
        EXPECT_EQ(mainWindow(), nullptr);
        ASSERT_EQ(ui->messages.size(), 1) << ui->messages[0].prompt.toStdString();
        EXPECT_EQ(ui->messages[0].prompt, "The data file is damaged: " + c.reason + "\r\rRestore a backup now?");
        EXPECT_EQ(ui->messages[0].flags, vbYesNo | vbExclamation);
        EXPECT_TRUE(log().contains("The data file is damaged: " + c.reason)) << log().join('\n').toStdString();
        EXPECT_EQ(ui->modalsShown.count("frmRestore"), 0);
        resetVederID();
        EXPECT_EQ(bytes("VIDUR.mdb"), damaged);
        EXPECT_EQ(folder(), (QStringList{"EULA.dat", "VIDUR.mdb", "default.jpg", "logo.jpg"}));
    }
}

// Garbled pages deep in the file, where the look at the header and schema
// does not reach: the first (root) and a deeper (leaf) page of the big tables
// and of an index, in a file the compaction copies (free pages) and in one it
// leaves alone. The page check names them, the log too, the restore is
// offered, and the file keeps its bytes.
TEST_F(DamagedFileTest, GarbledPagesAreNamedBeforeAnythingIsWritten)
{
    // Enough rows that each table and the index spans several pages.
    exec("INSERT INTO Recipes (RecipeID, Title, Directions, Cost) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
         "FROM n WHERE i < 600) SELECT 100000 + i, printf('Recipe %04d %.40c', i, 't'), printf('%.300c', 'd'), 0 FROM n");
    exec("INSERT INTO Customers (FirstName, LastName, Address) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
         "FROM n WHERE i < 600) SELECT 'Ann', printf('Lee %04d', i), printf('%.200c', 'a') FROM n");
    exec("INSERT INTO Menus (CustomerID, Date, Note) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 "
         "FROM n WHERE i < 600) SELECT i, '2026-12-01 00:00:00', printf('%.200c', 'm') FROM n");
    exec("INSERT INTO Ingredients (IngredientID, Name, PluralName) WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT "
         "i + 1 FROM n WHERE i < 600) SELECT 100000 + i, printf('Ingredient %04d %.100c', i, 'i'), 'x' FROM n");
    struct Page {
        QString where;
        int number;
    };
    QVector<Page> pages;
    for (const char* name : {"Recipes", "Menus", "Customers", "Ingredients", "RecipesTitle"}) {
        const QString tree = QString::fromLatin1(name);
        ASSERT_GT(scalar("SELECT count(*) FROM dbstat WHERE name = ?", {tree}).toInt(), 2) << name;
        pages.push_back({tree + " root", scalar("SELECT pageno FROM dbstat WHERE name = ? AND path = '/'", {tree}).toInt()});
        pages.push_back({tree + " leaf", scalar("SELECT pageno FROM dbstat WHERE name = ? AND pagetype = 'leaf' "
                                                "ORDER BY path DESC LIMIT 1", {tree}).toInt()});
    }
    closeDataFile();
    const QByteArray tight = bytes("VIDUR.mdb");
    exec("CREATE TABLE Filler (x BLOB)");
    exec("INSERT INTO Filler VALUES (zeroblob(40000))");
    exec("DROP TABLE Filler");
    ASSERT_GT(scalar("PRAGMA freelist_count").toInt(), 0);
    closeDataFile();
    const QByteArray loose = bytes("VIDUR.mdb");
    const int size = pageSize(tight);

    const QString reason = "The data file is damaged: some of its pages cannot be read.";
    int asked = 0;
    for (const QByteArray* whole : {&tight, &loose}) {
        for (const Page& page : pages) {
            SCOPED_TRACE(page.where.toStdString() + (whole == &tight ? " (no free pages)" : " (free pages)"));
            QByteArray damaged = *whole;
            damaged.replace(qsizetype(page.number - 1) * size, size, QByteArray(size, char(0xA5)));
            write("VIDUR.mdb", damaged);
            QFile::remove(path("ZLLog.txt"));
            ui->messages.clear();
            ui->modalsShown.clear();
            // Every other start takes up the offer and closes the restore window.
            const bool yes = ++asked % 2 == 0;
            ui->msgAnswers = {yes ? vbYes : vbNo};
            ui->modalHandlers["frmRestore"] = [](QWidget* w) { w->findChild<QPushButton*>("cmdCancel")->click(); };
            resetVederID();

            EXPECT_FALSE(startProgram());
            EXPECT_EQ(mainWindow(), nullptr);
            ASSERT_EQ(ui->messages.size(), 1) << ui->messages.last().prompt.toStdString();
            EXPECT_EQ(ui->messages[0].prompt, reason + "\r\rRestore a backup now?");
            EXPECT_EQ(ui->messages[0].flags, vbYesNo | vbExclamation);
            EXPECT_EQ(ui->modalsShown.count("frmRestore"), yes ? 1 : 0);
            const QStringList lines = log();
            EXPECT_TRUE(lines.contains(reason)) << lines.join('\n').toStdString();
            EXPECT_TRUE(lines.filter("SQLite said: ").size() == 1) << lines.join('\n').toStdString();
            resetVederID();
            EXPECT_EQ(bytes("VIDUR.mdb"), damaged);
            EXPECT_EQ(folder(), (QStringList{"EULA.dat", "VIDUR.mdb", "default.jpg", "logo.jpg"}));
        }
    }
}

// Yes opens the restore window, which puts a backup back even over a file
// SQLite cannot read, and keeps that file's bytes as the restore's own backup.
TEST_F(DamagedFileTest, ARestoreReplacesAFileSqliteCannotRead)
{
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Kept')");
    QString backup;
    ASSERT_TRUE(doBackup("B", true, &backup));
    closeDataFile();
    const QByteArray whole = bytes("VIDUR.mdb");
    QByteArray header = whole;
    header.replace(0, 16, QByteArray(16, 'x'));
    const QByteArray cases[] = {header, whole.left(3 * pageSize(whole)), QByteArray()};
    for (const QByteArray& damaged : cases) {
        SCOPED_TRACE(damaged.size());
        write("VIDUR.mdb", damaged);
        ui->messages.clear();
        ui->started.clear();
        ui->msgAnswers = {vbYes};
        ui->modalHandlers["frmRestore"] = [&](QWidget* w) {
            auto* list = w->findChild<QListWidget*>("List1");
            ASSERT_EQ(list->count(), 1);
            list->setCurrentRow(0);
            list->item(0)->setSelected(true);
            w->findChild<QPushButton*>("cmdRestore")->click();
        };
        resetVederID();

        EXPECT_FALSE(startProgram());
        ASSERT_GE(ui->messages.size(), 2);
        EXPECT_EQ(ui->messages.last().prompt, "Restore complete.\r\rThe system must restart Zestrel.\r\rClick OK when ready.");
        EXPECT_EQ(ui->started, QStringList{QCoreApplication::applicationFilePath()});
        resetVederID();
        EXPECT_EQ(bytes("VIDUR.mdb"), bytes(QFileInfo(backup).fileName()));
        EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10500").toString(), "Kept");
        resetVederID();
        const QStringList restores = QDir(dir->path()).entryList({"ZLBACKUP-*-R*.MDB"});
        ASSERT_EQ(restores.size(), 1);
        if (!damaged.isEmpty())   // SQLite copies an empty file as an empty data file
            EXPECT_EQ(bytes(restores[0]), damaged);
        QFile::remove(path(restores[0]));
    }
}

// A write killed while it commits leaves a hot journal beside a file that,
// read without it, has lost ZLInfo. Start-up rolls the journal back before it
// judges the file, and starts.
TEST_F(DamagedFileTest, AFileWithAHotJournalIsRolledBackAndStarts)
{
    closeDataFile();
    const QByteArray whole = bytes("VIDUR.mdb");
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The commit has written the data file; the kill comes as it removes
        // the journal, which is then hot.
        static sqlite3_vfs shim = *sqlite3_vfs_find(nullptr);
        static sqlite3_vfs* real = sqlite3_vfs_find(nullptr);
        shim.zName = "killatjournaldelete";
        shim.xDelete = [](sqlite3_vfs*, const char* name, int sync) {
            if (QByteArray(name).endsWith("-journal"))
                ::kill(::getpid(), SIGKILL);
            return real->xDelete(real, name, sync);
        };
        sqlite3_vfs_register(&shim, 1);
        sqlite3* db = nullptr;
        sqlite3_open_v2(path("VIDUR.mdb").toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_exec(db, "PRAGMA synchronous=FULL; BEGIN; DROP TABLE ZLInfo; DELETE FROM Keywords; COMMIT;", nullptr,
                     nullptr, nullptr);
        ::_exit(1);   // the kill did not come
    }
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    ASSERT_TRUE(QFile::exists(path("VIDUR.mdb-journal")));
    ASSERT_NE(bytes("VIDUR.mdb"), whole);

    EXPECT_TRUE(startProgram());
    EXPECT_NE(mainWindow(), nullptr);
    EXPECT_TRUE(ui->messages.isEmpty()) << ui->messages[0].prompt.toStdString();
    EXPECT_FALSE(log().join('\n').contains("damaged"));
    EXPECT_FALSE(QFile::exists(path("VIDUR.mdb-journal")));
    EXPECT_EQ(table("ZLInfo"), "ZLInfo");
    EXPECT_GT(scalar("SELECT count(*) FROM Keywords").toInt(), 0);
}

// A file SQLite cannot open for a reason that is no damage (here a folder in
// its place; in use by another program or not to be opened by this user
// alike) is not called corrupt: the words say what to do, and no restore.
TEST_F(DamagedFileTest, AFileThatCannotBeOpenedIsNotCalledCorrupt)
{
    closeDataFile();
    ASSERT_TRUE(QFile::remove(path("VIDUR.mdb")));
    ASSERT_TRUE(QDir(dir->path()).mkdir("VIDUR.mdb"));
    resetVederID();
    ui->messages.clear();

    EXPECT_FALSE(startProgram());
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The data file could not be read.\r\r" + failureWords(SQLITE_CANTOPEN, ""));
    EXPECT_EQ(ui->messages[0].title, "Zestrel");
    EXPECT_EQ(ui->modalsShown.count("frmRestore"), 0);
    EXPECT_TRUE(log().contains("The data file could not be read.")) << log().join('\n').toStdString();
    EXPECT_TRUE(QFileInfo(path("VIDUR.mdb")).isDir());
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
    // Neither ZLInfo nor what the releases with stamps added: older, not damaged.
    makeUnstampedFile(VederID().deVidur());
    ASSERT_TRUE(table("ZLInfo").isEmpty());
    ASSERT_TRUE(table("MenuShoppingItems").isEmpty());
    EXPECT_TRUE(startProgram());
    EXPECT_NE(mainWindow(), nullptr);
    EXPECT_FALSE(log().join('\n').contains("damaged"));
    EXPECT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='version'").toString(), versionStamp());
    EXPECT_EQ(QDir(dir->path()).entryList({"ZLBACKUP-*-A1-*.MDB"}).size(), 1);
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
        EXPECT_EQ(e.message().endsWith("\r\rThe data file is damaged. Close the other windows, then choose File > Restore in the main window to put back a backup."), c.damage)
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
