#pragma once
// The version 2.6 upgrade: the production list's sequence column and report
// rows 30 and 31.

class StartupWindow;

// Returns whether every step is done (the version may be stamped).
bool performUpdate26(StartupWindow& window);
