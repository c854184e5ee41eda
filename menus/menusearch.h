#pragma once
// The pieces of a menu search that the menu list and the advanced menu search
// build alike: the service-date filter, the name pattern and the date range.

#include <QDate>
#include <QString>
#include <QStringList>

class QComboBox;
class QDateEdit;
class QLabel;

// The date pickers' earliest and latest dates.
QDate earliestServiceDate();   // 1/1/1981
QDate latestServiceDate();     // 12/31/3010

// "Current (today or later)", "All service dates", "Current week", "Last week",
// "Custom date range...".
QStringList serviceDateItems();
constexpr int kCustomDateRange = 4;

// Bounds of filter entry 0 to 3 on `today` (both inclusive); false for the
// custom range, whose bounds are the pickers' own.
bool serviceDateBounds(int entry, const QDate& today, QDate* from, QDate* to);

// Sets up the pickers (range, calendar) and runs the filter rule whenever the
// combo's entry changes: the custom range enables the pickers and brightens
// the labels, any other entry sets the bounds and dims and disables them.
void wireServiceDateFilter(QComboBox* combo, QDateEdit* from, QDateEdit* to, QLabel* lblFrom, QLabel* lblTo);
void applyServiceDateFilter(QComboBox* combo, QDateEdit* from, QDateEdit* to, QLabel* lblFrom, QLabel* lblTo);

// The FROM text of a menu search: menus with their customers.
QString menuCustomerTables();
// "(customers.firstname like P or customers.lastname like P) AND "
QString customerNameCondition(const QString& name);
// "(menus.date >= '...' AND menus.date <= '...')", the whole of both days.
QString serviceDateCondition(const QDate& from, const QDate& to);

// The number at the start of a list key ("12M" -> 12); 0 when none.
qint64 keyNumber(const QString& key);
