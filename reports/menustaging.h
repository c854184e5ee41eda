#pragma once
// Staging of the menu reports. `selection` is MenuIDs joined by ",", as
// checked by the dispatcher.

#include <QString>

// Refills rptMenu: each side-dish line linked to the entree line above it.
void prepareMenuSides(const QString& selection);
// Refills rptMenuProduction: every menu line's ingredients scaled to its
// servings, each sub-recipe expanded one level, after the recipes that use them.
void prepareProductionList(const QString& selection);
