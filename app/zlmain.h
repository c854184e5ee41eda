#pragma once
// The start procedure: program folder, help file, start-up window, main
// window and the welcome window.

#include <QStringList>

#include <exception>

class QLockFile;

// Only one copy of the program may use a program folder at a time. Takes the
// folder's lock, waiting up to `waitMs` for a copy that is ending (a restart);
// tells the user and returns false when another copy holds it.
bool lockProgramFolder(QLockFile& lock, int waitMs);

// How long a restarted copy waits for the one it replaces.
constexpr int kRestartLockWaitMs = 30000;
// The command-line flag of such a restart.
inline constexpr char kWaitForLockFlag[] = "--wait-for-lock";

// A failure caught during start-up, which then ends: logged, and told in
// words ("Zestrel could not start: ..."). A failure that means a damaged data
// file is not told here: its wording, to follow "The data file is damaged: ",
// is returned for the restore offer. `e` is null for a failure of no known kind.
QString failedStart(const std::exception* e);

// Shows the start-up window modally and, when it succeeds, the main window
// and (with few recipes) the welcome window. gsAppPath must be set. Returns
// false when start-up failed and the program must end.
bool startProgram();

// The whole start of the program inside a running QApplication; returns the
// exit code.
int Main(const QStringList& arguments);
