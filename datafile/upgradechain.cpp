#include "datafile/upgradechain.h"

#include "data/errors.h"
#include "data/globals.h"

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

} // namespace

QVector<ChainLink> upgradeChain()
{
    // The repair and the three upgrades are filled in as they are built; until
    // then an older file is refused rather than stamped without its changes.
    return {
        {QStringLiteral("not yet"), true, {}, QStringLiteral("1.3 build 203")},        // doRepairDataFile
        {QStringLiteral("1.3 build 203"), true, {}, QStringLiteral("2.0 build 36")},   // performUpdate20
        {QStringLiteral("2.0 build 36"), false, {}, QStringLiteral("2.0 build 37")},
        {QStringLiteral("2.0 build 37"), true, {}, QStringLiteral("2.5 build 48")},    // performUpdate25
        {QStringLiteral("2.5 build 48"), false, {}, QStringLiteral("2.5 build 49")},
        {QStringLiteral("2.5 build 49"), true, {}, versionStamp()},                    // performUpdate26
    };
}

bool walkUpgradeChain(StartupWindow& window, QString stamp, const QVector<ChainLink>& chain)
{
    if (!stepsAvailable(chain, stamp)) {
        showError(100);
        return false;
    }
    const QString running = versionStamp();
    for (qsizetype guard = 0; stamp != running; ++guard) {
        const ChainLink* link = guard <= chain.size() ? findLink(chain, stamp) : nullptr;
        if (!link) {
            showError(100);
            if (stamp.left(3) != QLatin1String("2.6"))
                return false;
            stamp = running;
            break;
        }
        if (link->runsProcedure)
            link->procedure(window);
        stamp = link->next;
    }
    return true;
}
