#pragma once
// Staging of the label reports.

#include <QString>

// Refills CustLabels with the customers the filter names (all customers not
// deleted when it is empty), three to a row, in last-name order. Always true.
bool prepareCustomerLabels(const QString& filter);
// Shows the label options, sets the margins of the three storage-label
// layouts and refills MenuLabels. Return the chosen style 1 to 3, or -1
// when the options were cancelled (nothing changed then). `printed`, when
// given, receives how many labels name a recipe (the skipped ones aside).
int prepareRecipeLabels(const QString& selection, int* printed = nullptr);
int prepareMenuLabels(qint64 menuId, int* printed = nullptr);
