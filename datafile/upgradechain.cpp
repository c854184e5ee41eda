#include "datafile/upgradechain.h"

#include "data/errors.h"
#include "data/globals.h"
#include "datafile/repairdatafile.h"
#include "data/backup.h"
#include "datafile/update20.h"
#include "datafile/update25.h"
#include "datafile/update26.h"
#include "platform/msgbox.h"

namespace {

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
    for (qsizetype guard = 0; stamp != running && guard <= chain.size(); ++guard) {
        const ChainLink* link = findLink(chain, stamp);
        if (!link)
            return true;   // an unknown stamp is judged by the walk itself
        if (link->runsProcedure && !link->procedure)
            return false;
        stamp = link->next;
    }
    return true;
}

bool backUpBeforeUpgrade()
{
    bool saved = false;
    try {
        saved = doBackup(QStringLiteral("A"), true, nullptr);
    } catch (...) {
    }
    if (!saved)
        msgBox(QStringLiteral("The data file could not be copied before it is brought up to this release, "
                              "so it has been left as it was.") + QStringLiteral("\r\n\r\n")
                   + QStringLiteral("Make room in the program folder and start Zestrel again."),
               vbOKOnly | vbCritical, QStringLiteral("Zestrel Error"));
    return saved;
}

} // namespace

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

bool walkUpgradeChain(StartupWindow& window, QString stamp, const QVector<ChainLink>& chain)
{
    if (!stepsAvailable(chain, stamp)) {
        showError(100);
        return false;
    }
    const QString running = versionStamp();
    bool backedUp = false;
    for (qsizetype guard = 0; stamp != running; ++guard) {
        const ChainLink* link = guard <= chain.size() ? findLink(chain, stamp) : nullptr;
        if (!link) {
            showError(100);
            if (stamp.left(3) != QLatin1String("2.6"))
                return false;
            stamp = running;
            break;
        }
        if (link->runsProcedure) {
            // A copy of the file as it was, so that any upgrade can be undone.
            if (!backedUp && !backUpBeforeUpgrade())
                return false;
            backedUp = true;
            link->procedure(window);
        }
        stamp = link->next;
    }
    return true;
}
