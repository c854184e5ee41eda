// The restore window: backup list and descriptions, delete, the open-sections
// check, and a restore that backs up first, replaces the data file and starts
// the program again.

#include "testenv.h"
#include "waits.h"

#include "app/frmMain.h"
#include "app/frmRestore.h"
#include "app/zlmain.h"
#include "data/backup.h"
#include "data/connection.h"
#include "data/globals.h"
#include "datafile/damagecheck.h"
#include "../datafile/olddatafiles.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "sharedui/buttonkeys.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

namespace {

// A scripted backend that also keeps the arguments of the last program start, so the restart test
// can check them next to the program list the base class records in started.
class CapturingBackend : public ScriptedBackend {
public:
    // Arguments of the most recent startProgram call; each call overwrites them, and they stay
    // empty if nothing was started.
    QStringList args;
    // Keeps the arguments first, then returns whatever the scripted base returns, so recording
    // them does not change the outcome the test scripted.
    bool startProgram(const QString& program, const QStringList& a) override
    {
        args = a;
        return ScriptedBackend::startProgram(program, a);
    }
};

// Fixture for the restore window; its helpers build files through the folder fixture's path() and
// dir.
class RestoreTest : public ProgramFolderTest {
protected:
    // Deleting a null main window does nothing, so tests that never made one tear down the same
    // way. The window goes before the folder fixture tears down.
    void TearDown() override
    {
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }
    // Writes content, one byte by default, into a file of that name in the program folder,
    // replacing any earlier content. A failed ASSERT here returns only from touch, not from the
    // calling test.
    void touch(const QString& name, const QByteArray& content = "x")
    {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // An unreadable or missing data file yields an empty array, so comparisons still run instead
    // of failing on the open.
    QByteArray dataFileBytes()
    {
        QFile f(path("VIDUR.mdb"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static QListWidget* list(QWidget* w) { return w->findChild<QListWidget*>("List1"); }
    static QPushButton* button(QWidget* w, const char* name) { return w->findChild<QPushButton*>(name); }
    // Sets the row current and also selects its item, so the buttons, which act on the selection,
    // see the row whatever the list's selection mode is. The row must exist, or item(row) is null.
    static void select(QWidget* w, int row)
    {
        list(w)->setCurrentRow(row);
        list(w)->item(row)->setSelected(true);
    }
    // Eight digits for year, month and day, the form of the date part in backup names such as the
    // R backup checked after a restore.
    QString today() const { return QDate::currentDate().toString("yyyyMMdd"); }
    // The restore of the first backup fails: the window stays open.
    void restoreFirstAndStayOpen()
    {
        // The handler runs while the window is shown modally. The visibility check comes right
        // after the click, so a restore that went through and closed the window fails the test.
        ui->modalHandlers["frmRestore"] = [](QWidget* w) {
            select(w, 0);
            button(w, "cmdRestore")->click();
            EXPECT_TRUE(w->isVisible());
        };
    }
};

} // namespace

TEST_F(RestoreTest, DescribesBackupNames)
{
    // One backup name with the date column and description the window must derive from it.
    struct Case {
        const char* file;
        const char* date;
        const char* description;
    };
    // B gives a file backup and R a pre-restore one, each with its number. A with a trailing -50
    // names release 50; without one, the release is left blank between two spaces. A name with no
    // dash after the date is a recipe-book import: 04 gives #5, and X or other non-numeric text
    // gives #1.
    const Case cases[] = {
        {"ZLBACKUP-20260314-B1.MDB", "2026-03-14", "Zestrel File Backup (#1)"},
        {"ZLBACKUP-20260314-B10.MDB", "2026-03-14", "Zestrel File Backup (#10)"},
        {"ZLBACKUP-20260314-R2.MDB", "2026-03-14", "Before File Restore (#2)"},
        {"ZLBACKUP-20260314-A1-50.MDB", "2026-03-14", "Auto-backup for Release 50 (#1)"},
        {"ZLBACKUP-20260314-A3.MDB", "2026-03-14", "Auto-backup for Release  (#3)"},
        {"ZLBACKUP-20260314X.MDB", "2026-03-14", "Before Recipe Book Import (#1)"},
        {"ZLBACKUP-2026031404.MDB", "2026-03-14", "Before Recipe Book Import (#5)"},
        {"ZLBACKUP-20260314notanumber.MDB", "2026-03-14", "Before Recipe Book Import (#1)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        QString date, description;
        // Date and description come back through out-parameters; both are declared afresh on each
        // pass, so no value from an earlier case can satisfy a later one.
        frmRestore::describeBackupFile(c.file, date, description);
        EXPECT_EQ(date, c.date);
        EXPECT_EQ(description, c.description);
    }
    // Fixed columns; a long name is written whole from column 48.
    const QString longName = "ZLBACKUP-20260314-A12-1234.MDB";
    // The row is built in fixed columns: the date padded to 12 characters, the description
    // left-justified in 35 characters from index 12, and the file name whole from index 47.
    const QString row = frmRestore::backupRow(longName);
    EXPECT_EQ(row.left(12), "2026-03-14  ");
    // The description here is 34 characters long, so one space of padding fills the 35-character
    // field.
    EXPECT_EQ(row.mid(12, 35), QString("Auto-backup for Release 1234 (#12)").leftJustified(35));
    EXPECT_EQ(row.mid(47), longName);
    // The name has 24 characters, so 72 is 47 for the fixed columns, 24 for the name and one
    // trailing space, the same space the next test's endsWith check ends with.
    EXPECT_EQ(frmRestore::backupRow("ZLBACKUP-20260314-B1.MDB").size(), 47 + 25);
}

TEST_F(RestoreTest, ListsBackupsAndDisablesRestoreWhenThereIsNone)
{
    {
        // Scoped so this empty window is gone before any backup file exists. With no rows, Restore
        // is disabled without a message.
        frmRestore empty;
        empty.show();
        QApplication::processEvents();
        EXPECT_EQ(empty.windowTitle(), "Zestrel - Database Restore");
        EXPECT_EQ(list(&empty)->count(), 0);
        EXPECT_FALSE(button(&empty, "cmdRestore")->isEnabled());
        EXPECT_TRUE(ui->messages.isEmpty());
    }

    touch("ZLBACKUP-20260314-B1.MDB");
    // Listed along with the upper-case name, so matching ignores case; the .txt file and the short
    // name below are left out, giving two rows.
    touch("zlbackup-20260314-b2.mdb");
    touch("ZLBACKUP-2026.MDB");   // 17 characters: not a backup
    touch("ZLBACKUP-20260314-B3.txt");
    frmRestore w;
    w.show();
    QApplication::processEvents();
    ASSERT_EQ(list(&w)->count(), 2);
    // Row 0 is the upper-case B1 name, shown as the end of its row with the trailing space.
    EXPECT_TRUE(list(&w)->item(0)->text().endsWith("ZLBACKUP-20260314-B1.MDB "));
    EXPECT_TRUE(button(&w, "cmdRestore")->isEnabled());
    EXPECT_TRUE(ui->messages.isEmpty());
}

// The only backup, as after a damaged start, is picked with the arrow key:
// the focus in the list does not make it current unchosen, where Down could
// not move and Restore found nothing selected.
TEST_F(RestoreTest, TheOnlyBackupIsPickedByKeyboard)
{
    touch("ZLBACKUP-20260314-B1.MDB");
    frmRestore w;
    w.show();
    w.activateWindow();
    list(&w)->setFocus();
    QApplication::processEvents();
    // Focus alone neither makes a row current nor selects one; the Down key below must select row
    // 0.
    EXPECT_FALSE(list(&w)->currentIndex().isValid());
    EXPECT_TRUE(list(&w)->selectedItems().isEmpty());
    QTest::keyClick(list(&w), Qt::Key_Down);
    ASSERT_EQ(list(&w)->selectedItems().size(), 1);
    EXPECT_EQ(list(&w)->currentRow(), 0);
}

// The window has no default button: Enter presses the button that has the
// focus, as Space does, and on the list it does nothing.
TEST_F(RestoreTest, EnterPressesTheFocusedButtonOnly)
{
    // The static initialiser runs pressButtonsOnEnter once per process, even if the test body runs
    // again.
    static const bool installed = (pressButtonsOnEnter(), true);
    (void)installed;
    touch("ZLBACKUP-20260314-B1.MDB");
    frmRestore w;
    w.show();
    w.activateWindow();
    QApplication::processEvents();
    ui->messages.clear();
    // Gives the target focus, retrying until it holds, then presses Return and waits for the
    // animated click to finish. A failed ASSERT leaves only the lambda.
    const auto enterOn = [](QWidget* target) {
        // An answered message gives the window back its activation a moment later.
        target->setFocus();
        ASSERT_TRUE(waits::until([target] {
            target->setFocus();
            return target->hasFocus();
        }));
        QTest::keyClick(target, Qt::Key_Return);
        ASSERT_TRUE(waits::animatedClicksDone());   // the press is shown before the click
    };

    select(&w, 0);
    // Return on the list neither shows a message nor closes the window.
    enterOn(list(&w));
    EXPECT_TRUE(ui->messages.isEmpty());
    EXPECT_TRUE(w.isVisible());

    // No answers the delete confirmation, so the file must still exist afterwards.
    ui->msgAnswers = {vbNo};
    enterOn(button(&w, "cmdDelete"));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages[0].prompt.startsWith("Are you sure you wish to delete")) << ui->messages[0].prompt.toStdString();
    EXPECT_TRUE(QFile::exists(path("ZLBACKUP-20260314-B1.MDB")));

    // With no selection, Return on Restore gives the must-select message instead of restoring.
    list(&w)->clearSelection();
    enterOn(button(&w, "cmdRestore"));
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[1].prompt, "Must select a database to restore.");

    // Return on Cancel closes the window, which leaves it hidden.
    enterOn(button(&w, "cmdCancel"));
    EXPECT_FALSE(w.isVisible());
}

TEST_F(RestoreTest, OpenSectionsBlockRestoreButNotDelete)
{
    touch("ZLBACKUP-20260314-B1.MDB");
    touch("ZLBACKUP-20260314-B2.MDB");
    // A plain visible widget with this object name is enough for the window's check to count a
    // section as open.
    QWidget recipeList;
    recipeList.setObjectName("frmReciList");
    recipeList.show();
    frmRestore w;
    w.show();
    QApplication::processEvents();
    // The check runs once the window is shown: one message, titled with the window's own title,
    // and Restore disabled.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "All open sections must be closed first.");
    EXPECT_EQ(ui->messages[0].title, "Zestrel - Database Restore");
    EXPECT_FALSE(button(&w, "cmdRestore")->isEnabled());

    // Delete asks, keeps the file on No, and removes a read-only file on Yes.
    QFile::setPermissions(path("ZLBACKUP-20260314-B2.MDB"), QFileDevice::ReadOwner);
    // Delete with no selection asks for a selection and deletes nothing.
    button(&w, "cmdDelete")->click();
    EXPECT_EQ(ui->messages.last().prompt, "Must select a database to delete.");
    select(&w, 1);
    // Answers are used in order: the first No keeps the file, the second Yes removes it, even
    // though it was made read-only.
    ui->msgAnswers = {vbNo, vbYes};
    button(&w, "cmdDelete")->click();
    EXPECT_EQ(ui->messages.last().prompt, "Are you sure you wish to delete\r\rZestrel File Backup (#2)?\r\r"
                                          "This operation can NOT be undone.");
    EXPECT_EQ(ui->messages.last().title, "Zestrel - Delete Backup");
    EXPECT_EQ(list(&w)->count(), 2);
    button(&w, "cmdDelete")->click();
    EXPECT_EQ(list(&w)->count(), 1);
    EXPECT_FALSE(QFile::exists(path("ZLBACKUP-20260314-B2.MDB")));
    EXPECT_TRUE(QFile::exists(path("ZLBACKUP-20260314-B1.MDB")));
}

TEST_F(RestoreTest, RestoreBacksUpReplacesTheDataFileAndRestarts)
{
    // The capturing backend takes the place of ui, which owns it; b stays usable for reading its
    // messages and arguments.
    auto backend = std::make_unique<CapturingBackend>();
    CapturingBackend* b = backend.get();
    ui = std::move(backend);

    // The backup keeps Before and the live file then says After, so the restored file and the R
    // backup can be told apart.
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Before')");
    QString saved;
    ASSERT_TRUE(doBackup("B", true, &saved));
    exec("UPDATE Keywords SET Keyword='After' WHERE keywordID=10500");
    // A leftover WAL file beside the data file; it must be gone after the restore.
    touch("VIDUR.mdb-wal", "stale");

    QPointer<frmMain> main = new frmMain;
    main->show();
    // The first click, with nothing selected, only asks for a selection. After row 0 is selected
    // the restore runs and first makes an R backup, which shows up as a second row.
    b->modalHandlers["frmRestore"] = [&](QWidget* w) {
        EXPECT_TRUE(button(w, "cmdRestore")->isEnabled());
        button(w, "cmdRestore")->click();
        EXPECT_EQ(b->messages.last().prompt, "Must select a database to restore.");
        select(w, 0);
        button(w, "cmdRestore")->click();
        EXPECT_EQ(list(w)->count(), 2) << b->messages.last().prompt.toStdString();   // the new R backup is listed
    };
    main->findChild<QAction*>("mnuFileRestore")->trigger();
    // Sending deferred deletes destroys the main window that the restart closed, so the QPointer
    // below reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_EQ(b->messages.last().prompt,
              "Restore complete.\r\rThe system must restart Zestrel.\r\rClick OK when ready.");
    EXPECT_EQ(b->started, QStringList{QCoreApplication::applicationFilePath()});
    // The program is started again once, with only the wait-for-lock flag as its argument.
    EXPECT_EQ(b->args, QStringList{kWaitForLockFlag});
    EXPECT_TRUE(main.isNull());   // this copy has closed
    EXPECT_FALSE(QFile::exists(path("VIDUR.mdb-wal")));
    EXPECT_FALSE(QFile::exists(path("VIDUR.mdb.restoring")));

    // The data file is the backup; the R backup holds the file as it was.
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10500").toString(), "Before");
    // The first pre-restore backup of the day is numbered 1.
    const QString rBackup = path("ZLBACKUP-" + today() + "-R1.MDB");
    ASSERT_TRUE(QFile::exists(rBackup));
    resetVederID();
    // Pointing the connection at the R backup lets the same scalar helper read it, and it holds
    // the After value.
    VederID().deVidur().setPath(rBackup);
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10500").toString(), "After");
}

TEST_F(RestoreTest, NoRestoreWithoutItsOwnBackup)
{
    QString saved;
    ASSERT_TRUE(doBackup("B", true, &saved));
    // Every connection is closed before the data file is removed, so nothing holds it open.
    VederID().closeAll();
    VederID().deVidur().close();
    ASSERT_TRUE(QFile::remove(path("VIDUR.mdb")));

    restoreFirstAndStayOpen();
    frmRestore w;
    showModal(&w);
    EXPECT_FALSE(w.bRestored);
    // The safety backup of the missing data file fails first, with its own message, and then the
    // restore reports that it did not happen.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_EQ(ui->messages[0].title, "Backup Failed.");
    EXPECT_TRUE(ui->messages[1].prompt.startsWith("The backup was not restored"));
    EXPECT_TRUE(ui->started.isEmpty());
    EXPECT_FALSE(QFile::exists(path("VIDUR.mdb")));
    EXPECT_FALSE(QFile::exists(path("VIDUR.mdb.restoring")));
}

// The copy of the backup fails as on a full disk: the message says so in
// words, the system's text goes to the log, and nothing has changed.
TEST_F(RestoreTest, ARestoreOnAFullDiskSaysWhatToDoAndChangesNothing)
{
    QString saved;
    ASSERT_TRUE(doBackup("B", true, &saved));
    VederID().closeAll();
    VederID().deVidur().close();
    QFile data(path("VIDUR.mdb"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray before = data.readAll();
    data.close();

    // The backend's copy fails with the disk-full error code.
    ui->copyFailure = ENOSPC;
    restoreFirstAndStayOpen();
    frmRestore w;
    showModal(&w);
    EXPECT_FALSE(w.bRestored);
    // One message only, worded for the user; the system's error text goes to the log instead.
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The backup was not restored; your data file is unchanged.\r\r"
                                      "The disk is full: free some space and try again.");
    EXPECT_TRUE(ui->started.isEmpty());
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), before);
    EXPECT_FALSE(QFile::exists(path("VIDUR.mdb.restoring")));
    // The folder still holds only the backup made above, so the failed attempt left no backup of
    // its own behind.
    EXPECT_EQ(QDir(dir->path()).entryList({"ZLBACKUP*"}), QStringList{QFileInfo(saved).fileName()});
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString lines = QString::fromLocal8Bit(log.readAll());
    EXPECT_TRUE(lines.contains(" was not restored:\r\n")) << lines.toStdString();
    EXPECT_TRUE(lines.contains(QString::fromLocal8Bit(std::strerror(ENOSPC)))) << lines.toStdString();
}

TEST_F(RestoreTest, ABackupThatCannotStandInForTheDataFileIsRefused)
{
    exec("INSERT INTO Keywords (keywordID, Keyword) VALUES (10500, 'Current')");
    QString good;
    // The good backup is read into memory and removed, so the list holds just the four crafted
    // backups, B1 to B4 in that order.
    ASSERT_TRUE(doBackup("B", true, &good));
    QFile src(good);
    ASSERT_TRUE(src.open(QIODevice::ReadOnly));
    const QByteArray whole = src.readAll();
    src.close();
    ASSERT_TRUE(QFile::remove(good));

    // A sound data file stamped by a release start-up refuses.
    {
        // Opening and closing a connection on the data file stamps it, so the copy below starts
        // out with a sound stamp.
        Connection c;
        c.open(path("VIDUR.mdb"));
        c.close();
    }
    const QString foreign = path("ZLBACKUP-20260314-B4.MDB");
    ASSERT_TRUE(QFile::copy(path("VIDUR.mdb"), foreign));
    {
        Connection c;
        c.open(foreign);
        // The copy's stamp is changed to one the window does not accept.
        c.execute("UPDATE ZLInfo SET theValue='3.1 build 7' WHERE theName='version'");
        c.close();
    }
    touch("ZLBACKUP-20260314-B1.MDB", "x");
    // The first third of a sound backup counts as damaged, while one byte or an empty file is not
    // a data file at all.
    touch("ZLBACKUP-20260314-B2.MDB", whole.left(whole.size() / 3));
    touch("ZLBACKUP-20260314-B3.MDB", QByteArray());
    const QStringList refused = {"ZLBACKUP-20260314-B1.MDB", "ZLBACKUP-20260314-B2.MDB", "ZLBACKUP-20260314-B3.MDB",
                                 "ZLBACKUP-20260314-B4.MDB"};
    // Reasons are matched to refused by index, and the rows follow the same name order.
    const QStringList why = {"not a Zestrel data file", "damaged", "not a Zestrel data file", "\"3.1 build 7\""};

    QFile data(path("VIDUR.mdb"));
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    const QByteArray before = data.readAll();
    data.close();

    ui->modalHandlers["frmRestore"] = [&](QWidget* w) {
        for (int row = 0; row < refused.size(); ++row) {
            SCOPED_TRACE(refused[row].toStdString());
            ui->messages.clear();
            select(w, row);
            button(w, "cmdRestore")->click();
            ASSERT_EQ(ui->messages.size(), 1);
            const QString prompt = ui->messages[0].prompt;
            EXPECT_TRUE(prompt.startsWith("The backup was not restored; your data file is unchanged.\r\r"));
            EXPECT_TRUE(prompt.contains(refused[row])) << prompt.toStdString();
            EXPECT_TRUE(prompt.contains(why[row])) << prompt.toStdString();
            // Each refusal leaves the window open, so the next row can still be tried.
            EXPECT_TRUE(w->isVisible());
        }
    };
    frmRestore w;
    showModal(&w);
    EXPECT_FALSE(w.bRestored);
    EXPECT_TRUE(ui->started.isEmpty());
    ASSERT_TRUE(data.open(QIODevice::ReadOnly));
    EXPECT_EQ(data.readAll(), before);
    // No safety copy was made for a restore that never began, and the
    // program goes on with its data file.
    EXPECT_TRUE(QDir(dir->path()).entryList({"ZLBACKUP*-R*", "*.restoring"}).isEmpty());
    EXPECT_EQ(scalar("SELECT Keyword FROM Keywords WHERE keywordID=10500").toString(), "Current");

    // Accepted stamps shown here include builds of 2.6, 2.5 and 1.3, plus "not yet". Refused ones
    // include an empty stamp, 3.1, a capitalised Build and a bare 2.4.
    for (const char* stamp : {"2.6 build 50", "2.6 build 51", "2.5 build 49", "1.3 build 203", "not yet"})
        EXPECT_TRUE(frmRestore::stampAccepted(stamp)) << stamp;
    for (const char* stamp : {"", "3.1 build 7", "2.5 Build 49", "2.4"})
        EXPECT_FALSE(frmRestore::stampAccepted(stamp)) << stamp;
}

// A backup lacking a table or column its release had is refused, naming
// what is missing, before anything is replaced; an older release's backup
// is held to what that release had, and text in a number column is no
// reason to refuse.
TEST_F(RestoreTest, ABackupLackingPartOfItsReleaseIsRefused)
{
    const struct {
        const char* name;
        const char* change;
        // The expected ending of the refusal message; an empty value means the backup is restored.
        const char* named;   // empty: restored
    } backups[] = {
        {"ZLBACKUP-20260314-B1.MDB", "DROP TABLE MenuBilling", "it lacks MenuBilling, which Zestrel needs."},
        {"ZLBACKUP-20260314-B2.MDB", "ALTER TABLE Recipes DROP COLUMN Sodium",
         "it lacks Recipes.Sodium, which Zestrel needs."},
        {"ZLBACKUP-20260314-B3.MDB", "old 2.0 DROP TABLE MenuBilling", "it lacks MenuBilling, which Zestrel needs."},
        {"ZLBACKUP-20260314-B4.MDB", "UPDATE Recipes SET Sodium = 'lots'", ""},
    };
    for (const auto& b : backups) {
        ASSERT_TRUE(QFile::copy(path("VIDUR.mdb"), path(b.name)));
        Connection c;
        c.open(path(b.name));
        QString change = QString::fromUtf8(b.change);
        // The "old 2.0 " prefix is eight characters: the file is first made a 2.0 file, then the
        // rest of the text is run as SQL.
        if (change.startsWith("old 2.0 ")) {
            makeVersion20File(c);
            change.remove(0, 8);
        }
        c.execute(change);
        c.close();
    }
    const QByteArray before = dataFileBytes();

    ui->modalHandlers["frmRestore"] = [&](QWidget* w) {
        // Only the first three rows are refused; row 3, the B4 backup with text in a number
        // column, is restored afterwards.
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            ui->messages.clear();
            select(w, row);
            button(w, "cmdRestore")->click();
            ASSERT_EQ(ui->messages.size(), 1);
            const QString prompt = ui->messages[0].prompt;
            EXPECT_TRUE(prompt.startsWith("The backup was not restored; your data file is unchanged.\r\r"));
            EXPECT_TRUE(prompt.endsWith(QString::fromUtf8(backups[row].named))) << prompt.toStdString();
        }
    };
    {
        frmRestore w;
        showModal(&w);
        EXPECT_FALSE(w.bRestored);
    }
    EXPECT_TRUE(ui->started.isEmpty());
    EXPECT_EQ(dataFileBytes(), before);
    EXPECT_TRUE(QDir(dir->path()).entryList({"ZLBACKUP*-R*", "*.restoring"}).isEmpty());

    // The backup holding text where a number belongs is restored.
    ui->modalHandlers["frmRestore"] = [&](QWidget* w) {
        select(w, 3);
        button(w, "cmdRestore")->click();
    };
    frmRestore w;
    showModal(&w);
    EXPECT_TRUE(w.bRestored) << (ui->messages.isEmpty() ? std::string() : ui->messages.last().prompt.toStdString());
}

// Each older release is held to what it had: its own shape passes, and a
// part it had is missed.
// The copy start-up makes of a file from before the version stamps, before
// it writes anything into it, is restored; another SQLite file is not.
TEST_F(RestoreTest, ACopyOfAFileFromBeforeTheStampsIsRestored)
{
    {
        // Opening the data file stamps it before it is copied.
        Connection c;
        c.open(path("VIDUR.mdb"));
        c.close();
    }
    const QString older = path("ZLBACKUP-20260314-A1.MDB");
    ASSERT_TRUE(QFile::copy(path("VIDUR.mdb"), older));
    {
        Connection c;
        c.open(older);
        // The copy is made into a file from before the stamps.
        makeUnstampedFile(c);
        c.close();
    }
    const QString foreign = path("ZLBACKUP-20260314-A2.MDB");
    // A bare SQLite file with one unrelated table, standing for another SQLite file.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(foreign.toUtf8().constData(), &db), SQLITE_OK);
    sqlite3_exec(db, "CREATE TABLE t (a)", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    // The older copy is moved aside so the foreign file is the only row and gets refused as not
    // the program's data file.
    const QString aside = path("older.mdb");
    ASSERT_TRUE(QFile::rename(older, aside));
    restoreFirstAndStayOpen();
    {
        frmRestore w;
        showModal(&w);
        EXPECT_FALSE(w.bRestored);
        ASSERT_EQ(ui->messages.size(), 1);
        EXPECT_TRUE(ui->messages[0].prompt.contains("not a Zestrel data file")) << ui->messages[0].prompt.toStdString();
    }
    ASSERT_TRUE(QFile::remove(foreign));
    // Back under its name, the older copy is now the only backup and row 0.
    ASSERT_TRUE(QFile::rename(aside, older));
    ui->messages.clear();
    ui->modalHandlers["frmRestore"] = [](QWidget* w) {
        select(w, 0);
        button(w, "cmdRestore")->click();
    };
    frmRestore w;
    showModal(&w);
    EXPECT_TRUE(w.bRestored) << (ui->messages.isEmpty() ? std::string() : ui->messages.last().prompt.toStdString());
    Connection restored;
    restored.open(path("VIDUR.mdb"));
    // The restored data file has no ZLInfo table, so it was put in place without being stamped.
    EXPECT_EQ(restored.scalar("SELECT count(*) FROM sqlite_master WHERE name='ZLInfo'").toInt(), 0);
    restored.close();
}

TEST_F(RestoreTest, OlderReleasesAreCheckedForWhatTheyHad)
{
    const struct {
        const char* stamp;
        void (*make)(Connection&);
        const char* had;       // a part of that release
        const char* notYet;    // a part only later releases have
    } releases[] = {
        {"2.5 build 49", makeVersion25File, "MenuShoppingItems", "rptMenuProduction.sequence"},
        {"2.0 build 37", makeVersion20File, "MenuBilling", "MenuShoppingItems"},
        {"1.3 build 203", makeVersion13File, "Recipes.Sodium", "MenuBilling"},
    };
    for (const auto& r : releases) {
        SCOPED_TRACE(r.stamp);
        const QString copy = path("old.mdb");
        // QFile::copy does not overwrite, so the previous pass's copy is removed first.
        QFile::remove(copy);
        ASSERT_TRUE(QFile::copy(path("VIDUR.mdb"), copy));
        Connection c;
        c.open(copy);
        r.make(c);
        // A file shaped like its own release lacks nothing for that release's stamp.
        EXPECT_EQ(missingForRelease(c, r.stamp), QStringList());
        // Its own shape read as this release's lacks what came later.
        EXPECT_TRUE(missingForRelease(c, versionStamp()).contains(QString::fromUtf8(r.notYet), Qt::CaseInsensitive));
        const QString had = QString::fromUtf8(r.had);
        // A dotted name is a table and column: Recipes.Sodium becomes ALTER TABLE Recipes DROP
        // COLUMN Sodium. Any other name drops a whole table.
        if (had.contains('.'))
            c.execute(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(had.section('.', 0, 0), had.section('.', 1)));
        else
            c.execute(QStringLiteral("DROP TABLE %1").arg(had));
        // After the drop, exactly the removed part is reported missing.
        EXPECT_EQ(missingForRelease(c, r.stamp), QStringList{had});
        c.close();
    }
}
