#pragma once
// The shopping-list conversion of the version 2.5 upgrade: each menu's latest
// shopping list becomes its MenuShoppingItems rows and ShoppingNotes, then the
// old shopping-list and meal-plan tables go, in the same transaction as the
// copy. A file whose old tables are partly gone has its copy behind it: the
// remaining tables go.

class UpgradeFrame;

void convertShoppingLists(UpgradeFrame& frame);
