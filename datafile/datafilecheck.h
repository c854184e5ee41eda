#pragma once
// The data-file check run once at every start, between the required-file
// check and the pre-loading.

#include "datafile/upgradechain.h"

class StartupWindow;

// Compacts the data file, creates ZLInfo when it is missing, reads the version
// stamp and brings the file up to this release, then stamps it. Shows its
// progress on `window`. Returns false when the data file is refused (error 100
// has been shown); the caller then ends the start-up.
bool checkDataFile(StartupWindow& window);
bool checkDataFile(StartupWindow& window, const QVector<ChainLink>& chain);
