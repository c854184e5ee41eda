#pragma once
// The planner's walk: First/Previous/Next/Last over all menus by service date.

#include "data/orderedwalk.h"

#include <memory>

// All menus by service date (menus without one first), then by MenuID.
std::unique_ptr<OrderedWalk> menusByDate(qint32 startId);
