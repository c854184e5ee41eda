#pragma once
// The version 2.5 upgrade: key columns on the customer link tables, the new
// staging tables, the stored shopping lists, the report catalogue of 2.5, two
// preferences, the standard nutrient names, medium-piece weights, user recipe
// nutrition and the new meaning of customer nutrient limits.

class StartupWindow;

// Returns whether every step is done (the version may be stamped).
bool performUpdate25(StartupWindow& window);
