#include "app/zlmain.h"

#include "app/frmLowRecipeWarn.h"
#include "app/frmMain.h"
#include "app/frmRestore.h"
#include "app/frmSplash.h"
#include "data/backup.h"
#include "data/errors.h"
#include "data/recordset.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "datafile/damagecheck.h"
#include "datafile/upgradeframe.h"
#include "hyperlink/zlhyper.h"
#include "platform/controlregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "sharedui/buttonkeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>
#include <sqlite3.h>

#include <new>

bool lockProgramFolder(QLockFile& lock, int waitMs)
{
    // A lock is stale only when its owner is gone, never by age: the program
    // runs for hours.
    lock.setStaleLockTime(0);
    if (lock.tryLock(waitMs))
        return true;
    if (lock.error() != QLockFile::LockFailedError) {
        // No lock file could be made: the folder is read-only or its disk full,
        // and the data file beside it could not be written either.
        const QString folder = QDir::toNativeSeparators(QFileInfo(lock.fileName()).absolutePath());
        msgBox(QStringLiteral("Zestrel cannot write in its folder %1.").arg(folder) + QLatin1Char('\r')
                   + QStringLiteral("Make sure the folder is not read-only and its disk is not full, then start Zestrel again."),
               vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
        return false;
    }
    msgBox(QStringLiteral("Zestrel is already running from this folder.") + QLatin1Char('\r')
               + QStringLiteral("Only one copy of the program can use its data file at a time."),
           vbExclamation | vbOKOnly, QStringLiteral("Zestrel"));
    return false;
}

namespace {

QString lowerFirst(QString words)
{
    // "The disk is full..." reads on after a colon; a name such as ZLLog.txt does not change.
    if (words.size() > 1 && words[0].isUpper() && words[1].isLower())
        words[0] = words[0].toLower();
    return words;
}

// The words for a failure the program has no words of its own for; `logged`
// says whether the log names it.
QString unexpectedFailure(bool logged)
{
    return logged ? QStringLiteral("an error the program did not expect; ZLLog.txt in the program folder names it.")
                  : QStringLiteral("an error the program did not expect.");
}

bool logStartFailure(const QString& text)
{
    try {
        writeLog(QStringLiteral("Start-up failed:"), text.simplified());
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

} // namespace

QString failedStart(const std::exception* e)
{
    const auto* data = dynamic_cast<const DataError*>(e);
    if (data && meansDamage(data->code(), data->detail())) {
        DataFileLook look;
        look.damage = (data->code() & 0xff) == SQLITE_CORRUPT ? pagesDamage()
                                                               : QStringLiteral("it is not a data file this program can read.");
        look.engineText = data->detail();
        for (const QString& line : damageLogLines(look))
            logQuietly(line);
        return look.damage;
    }
    QString words;
    if (!e) {
        words = unexpectedFailure(logStartFailure(QStringLiteral("Unknown error.")));
    } else if (dynamic_cast<const std::bad_alloc*>(e)) {
        logStartFailure(QString::fromUtf8(e->what()));
        words = QStringLiteral("the computer ran out of memory.");
    } else {
        const QString text = data ? data->detail() : QString::fromUtf8(e->what());
        const bool logged = logStartFailure(text);
        words = failureWords(data ? data->code() : 0, text);
        if (words == failureWords(0, QString()))   // no more than "see the log"
            words = data ? QStringLiteral("the data file could not be read or written.") : unexpectedFailure(logged);
    }
    msgBox(QStringLiteral("Zestrel could not start: ") + lowerFirst(words), vbExclamation | vbOKOnly,
           QStringLiteral("Zestrel"));
    return QString();
}

namespace {

// A damaged data file: the restore window may put back a backup, which opens
// at the next start (the restore starts it). This start ends either way.
void offerRestore(const QString& damage)
{
    if (msgBox(QStringLiteral("The data file is damaged: ") + damage + QStringLiteral("\r\r")
                   + QStringLiteral("Restore a backup now?"),
               vbYesNo | vbExclamation, QStringLiteral("Zestrel"))
        != vbYes)
        return;
    auto* restore = new frmRestore;
    showModal(restore);
    delete restore;
}

void showMainWindow()
{
    auto* main = new frmMain;
    main->show();

    if (gbShowLowRecipes) {
        RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                  QStringLiteral("SELECT count(RecipeID) AS thecount FROM Recipes"));
        if (rs.value(QStringLiteral("thecount")).toInt() < 10) {
            auto* welcome = new frmLowRecipeWarn(main);
            showModal(welcome, main);
            delete welcome;
        }
    }
}

// Start-up ends in order after a failure: no window of it is left open.
void endStart(const std::exception* e)
{
    delete mainWindow();
    const QString damage = failedStart(e);
    if (!damage.isEmpty())
        offerRestore(damage);
}

} // namespace

bool startProgram()
{
    auto* splash = new frmSplash;
    showModal(splash);
    const bool ok = splash->bEverythingIsOK;
    const QString damage = splash->damage;
    delete splash;
    if (!damage.isEmpty())
        offerRestore(damage);
    if (!ok)
        return false;

    try {
        showMainWindow();
    } catch (const std::exception& e) {
        endStart(&e);
        return false;
    } catch (...) {
        endStart(nullptr);
        return false;
    }
    return true;
}

int Main(const QStringList& arguments)
{
    gsAppPath = QCoreApplication::applicationDirPath();
    gsHelpFile = gsAppPath + QStringLiteral("/zlhelp.chm");

    QLockFile lock(gsAppPath + QStringLiteral("/zestrel.lock"));
    if (!lockProgramFolder(lock, arguments.contains(QLatin1String(kWaitForLockFlag)) ? kRestartLockWaitMs : 0))
        return 1;
    try {
        // What a backup or restore cut short by a crash left behind.
        removeBackupLeftovers();
        ZLHyperRegister(controlRegistry());
        pressButtonsOnEnter();
        if (!startProgram())
            return 0;
    } catch (const std::exception& e) {
        endStart(&e);
        return 1;
    } catch (...) {
        endStart(nullptr);
        return 1;
    }
    // From here on the application's last guard takes what a window lets out.
    return QApplication::exec();
}
