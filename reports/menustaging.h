#pragma once
// Staging of the menu reports. `selection` is MenuIDs joined by ",", as
// checked by the dispatcher.

#include <QString>

// Refills rptMenu: each side-dish line linked to the entree line above it.
void prepareMenuSides(const QString& selection);
// Refills rptMenuProduction: every menu line's ingredients scaled to its
// servings, each sub-recipe expanded one level, after the recipes that use them.
void prepareProductionList(const QString& selection);
// Names in the run each selected menu whose customer is no longer on file,
// or whose customer id cannot be read: the menu reports print it with the
// customer's fields empty.
void nameMenusWithoutCustomer(const QString& selection);
