#pragma once
// The repair of a data file from before the version stamps.

class StartupWindow;

// Returns whether every step is done (the version may be stamped).
bool doRepairDataFile(StartupWindow& window);
