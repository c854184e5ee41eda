#pragma once
// The version stamps a data file can carry and the repair and upgrade steps
// that bring each one to the stamp of this release.

#include <QString>
#include <QVector>
#include <functional>

class StartupWindow;

using UpgradeProcedure = std::function<void(StartupWindow&)>;

struct ChainLink {
    QString stamp;            // the stamp the link starts from
    bool runsProcedure;       // false: the stamp moves on without a step
    UpgradeProcedure procedure;  // empty while the step has not been built
    QString next;             // the stamp after the link
};

// The chain of this release: "not yet" -> repair -> ... -> versionStamp().
QVector<ChainLink> upgradeChain();

// Walks `stamp` along `chain` to versionStamp(), running each link's step on
// `window` in order. A stamp the chain does not know shows error 100 and is
// taken as current when it begins with "2.6". Before the first step the data
// file is backed up with the tag "A". Returns false, having run nothing, when
// the stamp is refused, a step it needs is missing or the backup failed (the
// user has been told).
bool walkUpgradeChain(StartupWindow& window, QString stamp, const QVector<ChainLink>& chain);
