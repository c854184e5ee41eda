#pragma once
// The writes the crash test kills, each with the rows it starts from and the
// rule that tells a whole write from a torn one.

#include "datafile/startupwindow.h"
#include "quietwindow.h"

#include <QProgressBar>
#include <QString>
#include <QStringList>

class Connection;
class ScriptedBackend;

struct CrashPath {
    const char* name;
    int maxDelayMs;   // kills land between 0 and this long after the worker is ready
};

// recipe, menu, customer, import, backup, restore, compaction, upgrade,
// files (report files, Print to File and recipe exports).
const QList<CrashPath>& crashPaths();

// Fills the program folder gsAppPath for a path (the data environment is on it).
void prepareCrashFolder(const QString& path, ScriptedBackend& ui);
// Before each worker: what the path needs afresh (an older data file to
// upgrade). The data environment is closed afterwards.
void beforeCrashRun(const QString& path, int run);
// The rule of the path on the data file after a kill: empty when it holds,
// else what is torn.
QString crashInvariant(const QString& path, Connection& c);
// Whether the path starts one write after another until killed, rather than
// one write that runs to its end.
bool crashPathRepeats(const QString& path);

// Titles and names the fixtures use, read back by the worker.
inline constexpr int kCrashRecipe = 100001;
inline constexpr int kCrashKeyword = 10500;
QString crashExportFile();
// The files the "files" path writes in turn, each named as the user would.
QStringList crashUserFiles();
// Writes one of them (a position in crashUserFiles) as the program does.
bool writeCrashUserFile(int which, ScriptedBackend& ui);

