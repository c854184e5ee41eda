#pragma once
// The worker: repeats one kind of write through the program's own code until
// the test kills it. Writes the lines "ready" once set up and "write" after
// every write to standard output. Returns only on a failure (non-zero) or when the path's
// single write has ended (zero).

#include <QString>

int runCrashWorker(const QString& path, const QString& folder);
