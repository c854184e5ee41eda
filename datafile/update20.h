#pragma once
// The version 2.0 upgrade: costs, preferences, menu billing, the scaled-recipe
// staging table, exchanges and diet points, report rows 17 to 27 and the two
// stored queries.

class StartupWindow;

void performUpdate20(StartupWindow& window);
