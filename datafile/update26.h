#pragma once
// The version 2.6 upgrade: the production list's sequence column and report
// rows 30 and 31.

class StartupWindow;

void performUpdate26(StartupWindow& window);
