#pragma once
// The file copy of backups and restores, through the platform backend so that
// tests can make it fail.

#include <QString>

// Copies `source` to the new file `target` and flushes it to the disk. A
// failed copy leaves no `target`; `osError` then receives the system's
// error number (ENOSPC for a full disk) and `error` its text.
bool copyFile(const QString& source, const QString& target, int* osError = nullptr, QString* error = nullptr);
