#pragma once
// The repair of a data file from before the version stamps.

class StartupWindow;

void doRepairDataFile(StartupWindow& window);
