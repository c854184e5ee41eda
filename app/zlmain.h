#pragma once
// The start procedure: program folder, help file, start-up window, main
// window and the welcome window.

#include <QStringList>

class QLockFile;

// Only one copy of the program may use a program folder at a time. Takes the
// folder's lock, waiting up to `waitMs` for a copy that is ending (a restart);
// tells the user and returns false when another copy holds it.
bool lockProgramFolder(QLockFile& lock, int waitMs);

// How long a restarted copy waits for the one it replaces.
constexpr int kRestartLockWaitMs = 30000;
// The command-line flag of such a restart.
inline constexpr char kWaitForLockFlag[] = "--wait-for-lock";

// Shows the start-up window modally and, when it succeeds, the main window
// and (with few recipes) the welcome window. gsAppPath must be set. Returns
// false when start-up failed and the program must end.
bool startProgram();

// The whole start of the program inside a running QApplication; returns the
// exit code.
int Main(const QStringList& arguments);
