#pragma once
// The data-file check run once at every start, between the required-file
// check and the pre-loading.

#include "datafile/upgradechain.h"

class StartupWindow;

// Judges the data file before anything is written into it; then compacts it,
// creates ZLInfo when it is missing, reads the version stamp and brings the
// file up to this release, then stamps it and looks once more for what the
// steps could not give it, and names values that are not numbers where
// numbers belong (the start-up goes on). Shows its progress on `window`.
// Returns false when the data file is refused (error 100 or another message
// has been shown) or damaged: `damage` then says why, worded to follow
// "The data file is damaged: ", and the log names it. The caller then ends
// the start-up.
bool checkDataFile(StartupWindow& window, QString* damage = nullptr);
// The same with other steps, and without the look after them.
bool checkDataFile(StartupWindow& window, const QVector<ChainLink>& chain, QString* damage = nullptr);
