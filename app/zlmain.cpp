#include "app/zlmain.h"

#include "app/frmLowRecipeWarn.h"
#include "app/frmMain.h"
#include "app/frmRestore.h"
#include "app/frmSplash.h"
#include "data/backup.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "hyperlink/zlhyper.h"
#include "platform/controlregistry.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "sharedui/buttonkeys.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLockFile>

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
    return true;
}

int Main(const QStringList& arguments)
{
    gsAppPath = QCoreApplication::applicationDirPath();
    gsHelpFile = gsAppPath + QStringLiteral("/zlhelp.chm");

    QLockFile lock(gsAppPath + QStringLiteral("/zestrel.lock"));
    if (!lockProgramFolder(lock, arguments.contains(QLatin1String(kWaitForLockFlag)) ? kRestartLockWaitMs : 0))
        return 1;
    // What a backup or restore cut short by a crash left behind.
    removeBackupLeftovers();

    ZLHyperRegister(controlRegistry());
    pressButtonsOnEnter();
    if (!startProgram())
        return 0;
    return QApplication::exec();
}
