#pragma once
// The reports opener every Print command calls.

#include <QString>

class QWidget;

// Hides the calling window, shows the report chooser modally on the section
// (2 menus, 3 ingredients, 4 recipes, 5 customers) with the selection, and
// shows the caller again once the chooser has gone.
void showReports(qint32 lReportSection, QWidget* caller, const QString& selection);
