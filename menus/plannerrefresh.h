#pragma once
// The planner beside other windows: the names it shows follow what they
// saved, and the main window hears of each menu the planner saves.

#include <functional>

// Run after each menu the planner saves (the main window's upcoming menus);
// empty: nothing.
std::function<void()>& menuSavedHandler();
void menuSaved();
