#pragma once
// The planner's menu record: the row of the one menu it shows, read as the
// shared MenuLookup command reads every menu (its billing rows and shopping
// items are read apart, each on its own, by the menu store), and
// First/Previous/Next/Last over all menus by service date.

#include "data/orderedwalk.h"
#include "data/recordset.h"

#include <memory>

// Opened on the menu's row; at its end when the menu is not on file.
std::unique_ptr<RecordSet> readMenuRecord(qint32 menuId);

// All menus by service date (menus without one first), then by MenuID.
std::unique_ptr<OrderedWalk> menusByDate(qint32 startId);
