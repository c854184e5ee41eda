#pragma once
// The program-wide report layouts: one instance per layout, created with its
// design and initialisation on first use, unloaded after each use.

#include "reports/reportlayout.h"

#include <QString>
#include <QStringList>

// The loaded layout of that name, created first when needed; nullptr for a
// name without a design.
ReportLayout* reportLayout(const QString& name);
bool reportLoaded(const QString& name);
void unloadReport(const QString& name);
void unloadAllReports();
QStringList reportLayoutNames();
