#pragma once
// The shared backup that another branch is building (data/backup.h). Once it
// is merged this header only forwards to it and can go.

#if __has_include("data/backup.h")
#include "data/backup.h"
#else
#include <QString>

bool doBackup(const QString& tag, bool silent, QString* created);
#endif
