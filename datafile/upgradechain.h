#pragma once
// The version stamps a data file can carry and the repair and upgrade steps
// that bring each one to the stamp of this release.

#include <QString>
#include <QVector>
#include <functional>

class StartupWindow;

// Returns whether every step of the version is done.
using UpgradeProcedure = std::function<bool(StartupWindow&)>;

struct ChainLink {
    QString stamp;            // the stamp the link starts from
    bool runsProcedure;       // false: the stamp moves on without a step
    UpgradeProcedure procedure;  // empty while the step has not been built
    QString next;             // the stamp after the link
};

// The chain of this release: "not yet" -> repair -> ... -> versionStamp().
QVector<ChainLink> upgradeChain();

// Walks `stamp` along `chain` to versionStamp(), running each link's step on
// `window` in order and stamping the file with each version whose steps are
// all done. A stamp the chain does not know shows error 100 and is taken as
// current when it begins with "2.6". Before the first step the data file is
// backed up with the tag "A", and `afterBackup` runs once the copy is made:
// what the walk needs written first waits for the copy. Returns false when the stamp is refused, a step
// it needs is missing, the backup failed (nothing has run) or a version did
// not finish (the file keeps the stamp of the last finished one); the user
// has been told.
bool walkUpgradeChain(StartupWindow& window, QString stamp, const QVector<ChainLink>& chain,
                      const std::function<void()>& afterBackup = {});

// Writes the version stamp and clears the upgrade steps' marks, in one
// transaction. A failure is logged, and `failure` receives what it means in
// words; the next start then walks from the old stamp.
// Returns whether it was written.
bool writeVersionStamp(const QString& stamp, QString* failure = nullptr);
