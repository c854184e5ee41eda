// Start-up: required files, the data-file check as the start-up window runs
// it, pre-loading, preferences and the welcome window.

#include "testenv.h"
#include "printers.h"

#include "app/frmLowRecipeWarn.h"
#include "app/frmMain.h"
#include "app/frmSplash.h"
#include "app/zlmain.h"
#include "data/globals.h"
#include "data/recordset.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLockFile>
#include <QProgressBar>
#include <QPushButton>
#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

// The object name of the control and the caption shown in it.
struct Caption {
    QString control, text;
};

class StartupTest : public ProgramFolderTest {
protected:
    void TearDown() override
    {
        delete mainWindow();
        ProgramFolderTest::TearDown();
    }

    // Runs the start-up window as Main does, recording every caption shown.
    bool runSplash()
    {
        frmSplash splash;
        QObject::connect(&splash, &frmSplash::statusShown, [this](const QString& c, const QString& t) {
            captions.push_back({c, t});
        });
        showModal(&splash);
        finalBarValue = splash.findChild<QProgressBar*>(QStringLiteral("ProgressBar1"))->value();
        return splash.bEverythingIsOK;
    }

    // The captions shown in one control, in the order they appeared.
    QStringList shown(const QString& control) const
    {
        QStringList out;
        for (const Caption& c : captions)
            if (c.control == control)
                out << c.text;
        return out;
    }

    void setStamp(const QString& stamp)
    {
        exec(QStringLiteral("UPDATE ZLInfo SET theValue=? WHERE theName='version'"), {stamp});
    }
    QString stamp() { return scalar(QStringLiteral("SELECT theValue FROM ZLInfo WHERE theName='version'")).toString(); }

    // An invalid value leaves no ShowLowRecipes row at all.
    void setShowLowRecipes(const QVariant& value)
    {
        exec(QStringLiteral("DELETE FROM ZLInfo WHERE theName='ShowLowRecipes'"));
        if (value.isValid())
            exec(QStringLiteral("INSERT INTO ZLInfo VALUES ('ShowLowRecipes', ?)"), {value});
    }

    // Recipe IDs run from 100001 to 100000+n; n of 0 leaves the table empty.
    void setRecipeCount(int n)
    {
        exec(QStringLiteral("DELETE FROM Recipes"));
        for (int i = 1; i <= n; ++i)
            exec(QStringLiteral("INSERT INTO Recipes (RecipeID, Title, CategoryID, StorageID, Servings, Cost) "
                                "VALUES (?, ?, 1, 1, 2, 0)"),
                 {100000 + i, QStringLiteral("Recipe %1").arg(i)});
    }

    QString logText() const
    {
        QFile log(path(QStringLiteral("ZLLog.txt")));
        // Empty when no log was written.
        return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
    }

    std::vector<Caption> captions;
    int finalBarValue = -1;
};

// Matches any error-100 message by title and prompt prefix, whatever follows the number.
bool isError100(const ShownMessage& m)
{
    return m.title == QLatin1String("Zestrel Error") && m.prompt.startsWith(QLatin1String("Zestrel Error: 100"));
}

} // namespace

// The missing files are listed in a fixed order whatever is removed: the data file before
// logo.jpg, and EULA.dat before default.jpg. The data file is named in lower case, and each entry
// is indented three spaces and ends with CRLF.
TEST_F(StartupTest, MissingFilesAreListedInFixedOrderAndStartUpEnds)
{
    struct Case {
        QStringList remove;
        QString listed;
    };
    const Case cases[] = {
        {{"logo.jpg"}, "   logo.jpg\r\n"},
        {{"logo.jpg", "VIDUR.mdb"}, "   vidur.mdb\r\n   logo.jpg\r\n"},
        {{"default.jpg", "EULA.dat"}, "   EULA.dat\r\n   default.jpg\r\n"},
    };
    const QString folder = dir->path();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.remove.join(QLatin1Char(',')).toStdString());
        resetVederID();
        // All four files are removed first, so makeProgramFolder writes the full set before the
        // case's own files are taken away.
        for (const QString& f : {"EULA.dat", "default.jpg", "logo.jpg", "VIDUR.mdb"})
            QFile::remove(path(f));
        makeProgramFolder(folder);
        for (const QString& f : c.remove)
            QFile::remove(path(f));
        ui->messages.clear();

        // A missing file ends start-up with exactly one message and no main window.
        EXPECT_FALSE(startProgram());
        EXPECT_EQ(mainWindow(), nullptr);
        ASSERT_EQ(ui->messages.size(), 1);
        const ShownMessage& m = ui->messages.front();
        EXPECT_EQ(m.title, "File(s) Missing");
        EXPECT_TRUE(m.prompt.startsWith("One or more files required for Zestrel to run properly is missing:\r\n\r\n"
                                        + c.listed + "\r\nThis is most likely caused"))
            << m.prompt.toStdString();
    }
}

TEST_F(StartupTest, CurrentStampGoesStraightThroughAndWritesNothing)
{
    exec(QStringLiteral("UPDATE ZLInfo SET theValue='FALSE' WHERE theName='ShowLowRecipes'"));
    ASSERT_TRUE(runSplash());

    EXPECT_TRUE(ui->messages.isEmpty());
    // Five status captions in order, and the bar stops at 3.
    EXPECT_EQ(shown("lblStatus"), (QStringList{"Starting...", "Compacting the Data File and Checking for errors",
                                               "Checking Data File Version", "Starting...", "Pre-Loading Data..."}));
    EXPECT_TRUE(shown("lblUpdateStatus").contains("This may take up to 30 minutes.  Do not exit the program."));
    EXPECT_EQ(finalBarValue, 3);
    // A current stamp is left as it is, and no log file is made.
    EXPECT_EQ(stamp(), versionStamp());
    EXPECT_FALSE(QFile::exists(path("ZLLog.txt")));
    // Pre-loading opened both recordsets and loaded the preferences.
    EXPECT_TRUE(VederID().rs("RecipeRTFView").isOpen());
    EXPECT_TRUE(VederID().rs("ReciLookup").isOpen());
    EXPECT_TRUE(gbShoppingShowRecipe);
    EXPECT_EQ(gsChefInfoFont, "Arial");
}

TEST_F(StartupTest, VersionStamps)
{
    struct Case {
        QVariant stored;   // invalid: no version row at all
        bool accepted;
        QString after;     // the stamp afterwards (empty: no row)
        bool error100;
    };
    const QString v = versionStamp();
    // A newer release, "Build" with a capital, an empty stamp and a missing row are all refused
    // with error 100 and left unchanged. The unknown build "2.6 build 7" is accepted and restamped
    // but still reports error 100. The known "2.5 build 49" is upgraded silently.
    const Case cases[] = {
        {"2.6 build 7", true, v, true},
        {"2.7 build 1", false, "2.7 build 1", true},
        {"2.5 Build 49", false, "2.5 Build 49", true},
        {"", false, "", true},
        {QVariant(), false, "", true},
        // Known older stamps are upgraded and stamped.
        {"2.5 build 49", true, v, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.toString().toStdString());
        resetVederID();
        captions.clear();
        ui->messages.clear();
        exec(QStringLiteral("DELETE FROM ZLInfo WHERE theName='version'"));
        if (c.stored.isValid())
            exec(QStringLiteral("INSERT INTO ZLInfo VALUES ('version', ?)"), {c.stored});

        EXPECT_EQ(runSplash(), c.accepted);
        ASSERT_EQ(ui->messages.size(), c.error100 ? 1 : 0);
        if (c.error100)
            EXPECT_TRUE(isError100(ui->messages.front()));
        EXPECT_EQ(stamp(), c.after);
        // A refused file is not pre-loaded.
        EXPECT_EQ(shown("lblStatus").contains("Pre-Loading Data..."), c.accepted);
        EXPECT_EQ(VederID().rs("ReciLookup").isOpen(), c.accepted);
    }
}

TEST_F(StartupTest, RefusedFileEndsTheProgramWithoutMainWindow)
{
    // Through startProgram, a refused stamp ends start-up with no main window and a single
    // message.
    setStamp(QStringLiteral("2.7 build 1"));
    EXPECT_FALSE(startProgram());
    EXPECT_EQ(mainWindow(), nullptr);
    EXPECT_EQ(ui->messages.size(), 1);
}

TEST_F(StartupTest, DamagedDataFileEndsTheSequenceBeforeAnyPhase)
{
    // 4096 bytes of 'x' are not a SQLite file.
    QFile f(path("VIDUR.mdb"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QByteArray(4096, 'x'));
    f.close();

    frmSplash splash;
    showModal(&splash);
    EXPECT_FALSE(splash.bEverythingIsOK);
    // The window only records the damage; the question is asked after it closes, so no message
    // appears yet.
    EXPECT_EQ(splash.damage, "it is not a data file this program can read.");
    // The question is start-up's, after the window has gone.
    EXPECT_TRUE(ui->messages.isEmpty());
    // lblStatus is a group box whose title carries the caption; it stays at the first caption
    // because the sequence stopped before any phase.
    EXPECT_EQ(splash.findChild<QGroupBox*>("lblStatus")->title(), "Starting...");
    QFile again(path("VIDUR.mdb"));
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    // The damaged file is left exactly as it was, byte for byte.
    EXPECT_EQ(again.readAll(), QByteArray(4096, 'x'));
}

TEST_F(StartupTest, FinalStampThatCannotBeWrittenIsLoggedAndSaid)
{
    setStamp(QStringLiteral("2.6 build 7"));
    // The trigger makes every UPDATE on ZLInfo fail, so the final stamp cannot be written.
    exec(QStringLiteral("CREATE TRIGGER NoStamp BEFORE UPDATE ON ZLInfo BEGIN SELECT RAISE(FAIL, 'locked'); END"));

    EXPECT_TRUE(runSplash());
    EXPECT_EQ(stamp(), "2.6 build 7");
    QFile log(path("ZLLog.txt"));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // Log lines end with CRLF; empty parts are dropped.
    const QStringList lines = QString::fromLocal8Bit(log.readAll()).split("\r\n", Qt::SkipEmptyParts);
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[0].endsWith(" ZLInfo update"));
    EXPECT_TRUE(lines[1].endsWith(" After Update: Version Number could not be stamped"));
    // Error 100 for the unknown build, then the stamp's failure in words.
    ASSERT_EQ(ui->messages.size(), 2);
    EXPECT_TRUE(ui->messages[1].prompt.startsWith("The data file could not be stamped with this release of Zestrel, "
                                                  "so its next start brings the file up to this release again.\r\r"))
        << ui->messages[1].prompt.toStdString();
    EXPECT_EQ(ui->messages[1].flags, vbExclamation | vbOKOnly);
}

TEST_F(StartupTest, PreloadSkipsOpenRecipeLookupButFillsTheBar)
{
    exec(QStringLiteral("UPDATE ZLInfo SET theValue='FALSE' WHERE theName='ShowLowRecipes'"));
    // ReciLookup is opened beforehand, so pre-loading skips it but still advances the bar to 3.
    VederID().run(QStringLiteral("ReciLookup"));

    ASSERT_TRUE(runSplash());
    EXPECT_FALSE(shown("lblUpdateStatus").contains("Loading Recipes"));
    EXPECT_TRUE(shown("lblUpdateStatus").contains("Loading Preferences"));
    EXPECT_EQ(finalBarValue, 3);
}

TEST_F(StartupTest, SecondActivationDoesNothing)
{
    frmSplash splash;
    showModal(&splash);
    ASSERT_TRUE(splash.bEverythingIsOK);
    int later = 0;
    QObject::connect(&splash, &frmSplash::statusShown, [&later] { ++later; });
    splash.show();
    QCoreApplication::processEvents();
    // After a finished run the window is shown again and activated by hand; the sequence must not
    // run twice, so no caption or message follows.
    splash.formActivate();
    EXPECT_EQ(later, 0);
    EXPECT_TRUE(splash.isVisible());
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(StartupTest, PreferencesTakeOnlyExactTrueAsTrue)
{
    // Only the exact text TRUE counts as true, so 'True' leaves gbShoppingShowRecipe false.
    exec(QStringLiteral("UPDATE ZLInfo SET theValue='TRUE' WHERE theName='MenuNutritionSummary'"));
    exec(QStringLiteral("UPDATE ZLInfo SET theValue='True' WHERE theName='ShoppingShowRecipe'"));
    exec(QStringLiteral("UPDATE ZLInfo SET theValue=NULL WHERE theName='company'"));
    // The doubled quote is SQL's escape for one quote; a NULL company reads as an empty string.
    exec(QStringLiteral("UPDATE ZLInfo SET theValue='Ann''s Kitchen' WHERE theName='chefname'"));

    frmSplash splash;
    splash.doLoadPrefs();
    EXPECT_TRUE(gbMenuNutritionSummary);
    EXPECT_FALSE(gbShoppingShowRecipe);
    EXPECT_EQ(gsChefName, "Ann's Kitchen");
    EXPECT_EQ(gsChefCompany, "");
    // The ZLInfo recordset is closed once the preferences are loaded.
    EXPECT_FALSE(VederID().rs("ZLInfo").isOpen());
}

TEST_F(StartupTest, WelcomeWindowFollowsPreferenceAndRecipeCount)
{
    struct Case {
        QVariant showLowRecipes;   // invalid: no row
        int recipes;
        bool welcome;
    };
    // The welcome window shows only when the preference is exactly TRUE and there are fewer than
    // 10 recipes: 9 shows it, 10 does not, and lower-case "true" does not.
    const Case cases[] = {
        {"TRUE", 9, true},
        {"TRUE", 10, false},
        {"true", 0, false},
        {QVariant(), 0, false},
        {"FALSE", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.showLowRecipes.toString().toStdString() + " " + std::to_string(c.recipes));
        // Each case deletes the previous main window and clears the state, so every start begins
        // fresh.
        delete mainWindow();
        resetVederID();
        resetPreferenceVariables();
        ui->modalsShown.clear();
        setShowLowRecipes(c.showLowRecipes);
        setRecipeCount(c.recipes);

        ASSERT_TRUE(startProgram());
        ASSERT_NE(mainWindow(), nullptr);
        EXPECT_TRUE(mainWindow()->isVisible());
        EXPECT_EQ(ui->modalsShown.contains("frmLowRecipeWarn"), c.welcome);
        // Without the preference no count is made at all.
        EXPECT_EQ(VederID().rsSelectQuery().source().contains("thecount"), c.showLowRecipes == QVariant("TRUE"));
    }
}

TEST_F(StartupTest, WelcomeWindowStoresDoNotShowHoweverItCloses)
{
    struct Case {
        bool tick;
        bool byOK;
        QString after;
    };
    // A tick stores FALSE and no tick stores TRUE, whether the window closes by OK or by close.
    const Case cases[] = {
        {true, false, "FALSE"},
        {true, true, "FALSE"},
        {false, true, "TRUE"},
        {false, false, "TRUE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.tick) + std::to_string(c.byOK));
        setShowLowRecipes("TRUE");
        gbShowLowRecipes = true;
        // c is captured by reference, which holds because the handler runs during showModal inside
        // this iteration.
        ui->modalHandlers["frmLowRecipeWarn"] = [&c](QWidget* w) {
            w->findChild<QCheckBox*>("checkDoNotShow")->setChecked(c.tick);
            if (c.byOK)
                w->findChild<QPushButton*>("cmdOK")->click();
            else
                w->close();
        };
        frmLowRecipeWarn welcome;
        showModal(&welcome);
        EXPECT_FALSE(welcome.isVisible());
        EXPECT_EQ(scalar("SELECT theValue FROM ZLInfo WHERE theName='ShowLowRecipes'").toString(), c.after);
        // Only the stored value changes; the variable in memory stays true.
        EXPECT_TRUE(gbShowLowRecipes);
    }
}

TEST_F(StartupTest, OnlyOneCopyUsesAProgramFolder)
{
    QLockFile first(path("zestrel.lock"));
    // A timeout of 0 makes each attempt try once without waiting.
    ASSERT_TRUE(lockProgramFolder(first, 0));
    EXPECT_TRUE(ui->messages.isEmpty());

    QLockFile second(path("zestrel.lock"));
    EXPECT_FALSE(lockProgramFolder(second, 0));
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_TRUE(ui->messages.front().prompt.startsWith("Zestrel is already running from this folder."));

    // Once the first lock is released, a new copy can take the folder.
    first.unlock();
    ui->messages.clear();
    QLockFile third(path("zestrel.lock"));
    EXPECT_TRUE(lockProgramFolder(third, 0));
    EXPECT_TRUE(ui->messages.isEmpty());
}

TEST_F(StartupTest, AFolderThatCannotBeWrittenIsNotTakenForARunningCopy)
{
    // A read-only folder or a full disk: no lock file can be made.
    QLockFile lock(path("no-such-folder/zestrel.lock"));
    EXPECT_FALSE(lockProgramFolder(lock, 0));
    ASSERT_EQ(ui->messages.size(), 1);
    const QString prompt = ui->messages.front().prompt;
    EXPECT_FALSE(prompt.contains("already running")) << prompt.toStdString();
    // The message names the folder in native separators instead of claiming a running copy.
    EXPECT_TRUE(prompt.contains(QDir::toNativeSeparators(path("no-such-folder")))) << prompt.toStdString();
}

// A failure the sequence did not expect ends the start-up in order: the
// window goes, the log names the failure, and the message says in words what
// happened; a failure that means damage offers the restore instead.
TEST_F(StartupTest, AFailureDuringStartUpEndsItInOrder)
{
    struct Case {
        const char* name;
        std::function<void()> fail;
        QString message;   // empty: the restore is offered
        QString logged;
    };
    // Each failure is thrown from the statusShown handler when "Pre-Loading Data..." appears. A
    // disk error and an unknown error give one message; a thrown int is logged as "Unknown
    // error."; corruption sets damage and asks nothing while the window is open.
    const Case cases[] = {
        {"a disk error", [] { throw DataError(QStringLiteral("disk I/O error"), SQLITE_IOERR_READ); },
         "Zestrel could not start: the disk could not be read or written: check the disk and try again.",
         "disk I/O error"},
        {"an error of no known kind", [] { throw std::runtime_error("vector index out of range"); },
         "Zestrel could not start: an error the program did not expect; ZLLog.txt in the program folder names it.",
         "vector index out of range"},
        {"no exception at all", [] { throw 42; },
         "Zestrel could not start: an error the program did not expect; ZLLog.txt in the program folder names it.",
         "Unknown error."},
        {"a page that cannot be read", [] { throw DataError(QStringLiteral("database disk image is malformed"), SQLITE_CORRUPT); },
         QString(), "SQLite said: database disk image is malformed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(path("ZLLog.txt"));
        ui->messages.clear();
        // A queued No answers a restore question if one is asked.
        ui->msgAnswers = {vbNo};
        frmSplash splash;
        QObject::connect(&splash, &frmSplash::statusShown, [&c](const QString&, const QString& caption) {
            if (caption == QLatin1String("Pre-Loading Data..."))
                c.fail();
        });
        showModal(&splash);
        EXPECT_FALSE(splash.bEverythingIsOK);
        EXPECT_FALSE(splash.isVisible());
        const QString log = logText();
        EXPECT_TRUE(log.contains(c.logged)) << log.toStdString();
        if (c.message.isEmpty()) {
            EXPECT_EQ(splash.damage, "some of its pages cannot be read.");
            EXPECT_TRUE(ui->messages.isEmpty());
            EXPECT_TRUE(log.contains("The data file is damaged: some of its pages cannot be read."));
        } else {
            EXPECT_TRUE(splash.damage.isEmpty());
            ASSERT_EQ(ui->messages.size(), 1);
            EXPECT_EQ(ui->messages[0].prompt, c.message);
            EXPECT_EQ(ui->messages[0].title, "Zestrel");
            EXPECT_TRUE(log.contains("Start-up failed:"));
        }
    }

    // After the start-up window: the main window goes again, and the restore
    // is offered for damage.
    setShowLowRecipes("TRUE");
    setRecipeCount(1);
    ui->messages.clear();
    ui->msgAnswers = {vbNo};
    ui->modalHandlers["frmLowRecipeWarn"] = [](QWidget*) {
        throw DataError(QStringLiteral("database disk image is malformed"), SQLITE_CORRUPT);
    };
    EXPECT_FALSE(startProgram());
    EXPECT_EQ(mainWindow(), nullptr);
    ASSERT_EQ(ui->messages.size(), 1);
    EXPECT_EQ(ui->messages[0].prompt, "The data file is damaged: some of its pages cannot be read.\r\rRestore a backup now?");
}
