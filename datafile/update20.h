#pragma once
// The version 2.0 upgrade: costs, preferences, menu billing, the scaled-recipe
// staging table, exchanges and diet points, report rows 17 to 27 and the two
// stored queries.

class StartupWindow;

// Returns whether every step is done (the version may be stamped).
bool performUpdate20(StartupWindow& window);
