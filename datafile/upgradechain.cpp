/*
 * Defines the sequence of version stamps a data file passes through and walks a file along it.
 * Each ChainLink leads from one stamp to the next. A link with a procedure runs it on the start-up
 * window, and when it finishes, its next stamp is written at once, so an interrupted walk resumes
 * from the last finished version. The walk first checks that no needed procedure is empty, backs
 * up once before the first procedure, and stops with a message at the first one that does not
 * finish. Both loops are bounded by the chain's size, so a cycle of stamps cannot loop forever.
 */
#include "datafile/upgradechain.h"

#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/globals.h"
#include "datafile/repairdatafile.h"
#include "data/backup.h"
#include "datafile/update20.h"
#include "datafile/update25.h"
#include "datafile/update26.h"
#include "datafile/upgradeframe.h"
#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QDir>

namespace {

// A linear search by exact stamp. The returned pointer points into chain and is valid only while
// chain is unchanged.
const ChainLink* findLink(const QVector<ChainLink>& chain, const QString& stamp)
{
    for (const ChainLink& link : chain)
        if (link.stamp == stamp)   // case matters: "2.5 Build 49" is not known
            return &link;
    return nullptr;
}

// Whether every step the walk from `stamp` needs is there. Checked before the
// first step runs, so that a file is never left half upgraded for want of one.
bool stepsAvailable(const QVector<ChainLink>& chain, QString stamp)
{
    const QString running = versionStamp();
    // The guard allows at most chain.size()+1 links. A cycle of next stamps ends here with true,
    // and the walk then refuses it on its own guard.
    for (qsizetype guard = 0; stamp != running && guard <= chain.size(); ++guard) {
        const ChainLink* link = findLink(chain, stamp);
        if (!link)
            return true;   // an unknown stamp is judged by the walk itself
        // A link marked to run a step but holding an empty procedure refuses the whole walk before
        // any step runs.
        if (link->runsProcedure && !link->procedure)
            return false;
        stamp = link->next;
    }
    return true;
}

// Copies the file with tag "A". A throw counts the same as a false return, and either way the user
// is told and nothing has run. A failure text, when one was given, replaces the default advice.
bool backUpBeforeUpgrade(QString* created)
{
    bool saved = false;
    QString failure;
    try {
        saved = doBackup(QStringLiteral("A"), true, created, &failure);
    } catch (...) {
    }
    if (!saved)
        msgBox(QStringLiteral("The data file could not be copied before it is brought up to this release, "
                              "so it has been left as it was.") + QStringLiteral("\r\n\r\n")
                   + (failure.isEmpty() ? QStringLiteral("Make room in the program folder and start Zestrel again.")
                                        : failure),
               vbOKOnly | vbCritical, QStringLiteral("Zestrel Error"));
    return saved;
}

// Logs the stamp the file keeps, then tells the user. The message says whether the log was
// written, adds the full-disk advice only when a step failed for want of room during this walk,
// and gives the backup path in native separators.
void reportUnfinished(const QString& stamp, const QString& backup)
{
    bool logged = true;
    try {
        writeLog(QStringLiteral("The upgrade did not finish; the data file keeps the stamp ") + stamp + QLatin1Char('.'));
    } catch (...) {
        logged = false;
    }
    const QString log = logged ? QStringLiteral("ZLLog.txt in the program folder names the step that failed.")
                               : QStringLiteral("ZLLog.txt could not be written, so it does not name the step that "
                                                "failed.");
    QString text = QStringLiteral("The upgrade of the data file to this release did not finish. Zestrel cannot start "
                                  "with it as it is.")
                 + QStringLiteral("\r\n\r\n");
    if (upgradeRanOutOfRoom())
        text += QStringLiteral("The disk is full: free some space on the disk that holds the program folder, "
                               "then start Zestrel again.")
              + QStringLiteral("\r\n\r\n");
    msgBox(text
               + QStringLiteral("Everything the upgrade finished is kept, and the next start of Zestrel tries the "
                                "rest again. ")
               + log + QStringLiteral("\r\n\r\n")
               + QStringLiteral("The data file as it was before the upgrade is saved as ")
               + QDir::toNativeSeparators(backup) + QLatin1Char('.'),
           vbOKOnly | vbCritical, QStringLiteral("Zestrel Error"));
}

} // namespace

// The stamp update and the clearing of step marks share one transaction, committed after both.
// Only a std::exception fills failure; any other throw is only logged.
bool writeVersionStamp(const QString& stamp, QString* failure)
{
    try {
        Connection& conn = VederID().deVidur();
        Transaction tx(conn);
        conn.execute(QStringLiteral("update ZLInfo set theValue = ? where theName = 'version'"), {stamp});
        clearStepMarks(conn);
        tx.commit();
        return true;
    } catch (const std::exception& e) {
        logQuietly(QStringLiteral("ZLInfo update"), QStringLiteral("After Update: Version Number could not be stamped"));
        if (failure)
            *failure = failureInWords(QStringLiteral("The version stamp could not be written:"), e);
        return false;
    } catch (...) {
        logQuietly(QStringLiteral("ZLInfo update"), QStringLiteral("After Update: Version Number could not be stamped"));
        return false;
    }
}

// The last link leads to versionStamp(). Links with runsProcedure false move the stamp only in
// memory: a file at 2.0 build 36 next gets a stamp written, 2.5 build 48, after performUpdate25.
QVector<ChainLink> upgradeChain()
{
    return {
        {QStringLiteral("not yet"), true, doRepairDataFile, QStringLiteral("1.3 build 203")},
        {QStringLiteral("1.3 build 203"), true, performUpdate20, QStringLiteral("2.0 build 36")},
        {QStringLiteral("2.0 build 36"), false, {}, QStringLiteral("2.0 build 37")},
        {QStringLiteral("2.0 build 37"), true, performUpdate25, QStringLiteral("2.5 build 48")},
        {QStringLiteral("2.5 build 48"), false, {}, QStringLiteral("2.5 build 49")},
        {QStringLiteral("2.5 build 49"), true, performUpdate26, versionStamp()},
    };
}

bool walkUpgradeChain(StartupWindow& window, QString stamp, const QVector<ChainLink>& chain,
                      const std::function<void()>& afterBackup)
{
    if (!stepsAvailable(chain, stamp)) {
        showError(100);
        return false;
    }
    const QString running = versionStamp();
    forgetOutOfRoom();
    bool backedUp = false;
    QString backup;
    QString inFile = stamp;
    // inFile is the stamp actually written, which reportUnfinished shows; stamp runs ahead of it
    // through links that have no procedure.
    for (qsizetype guard = 0; stamp != running; ++guard) {
        // Past chain.size() steps the walk is treated like an unknown stamp.
        const ChainLink* link = guard <= chain.size() ? findLink(chain, stamp) : nullptr;
        if (!link) {
            showError(100);
            // An unknown stamp beginning with "2.6", for example "2.6 build 60", is taken as
            // current after error 100; any other ends the walk with false.
            if (stamp.left(3) != QLatin1String("2.6"))
                return false;
            stamp = running;
            break;
        }
        if (link->runsProcedure) {
            // A copy of the file as it was, so that any upgrade can be undone.
            if (!backedUp) {
                // The backup is made only before the first procedure. A walk through links without
                // procedures makes no copy and writes nothing.
                if (!backUpBeforeUpgrade(&backup))
                    return false;
                backedUp = true;
                if (afterBackup)
                    afterBackup();
            }
            if (!link->procedure(window)) {
                reportUnfinished(inFile, backup);
                return false;
            }
            // A failed stamp does not stop the walk. inFile keeps the older stamp, and the next
            // start repeats this version's steps from that stamp.
            if (writeVersionStamp(link->next))
                inFile = link->next;
        }
        stamp = link->next;
    }
    return true;
}
