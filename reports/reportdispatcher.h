#pragma once
// The report dispatcher: prepares a report of the catalogue for the caller's
// selection and hands back its layout, or nullptr when there is nothing to print.

#include <QString>

class ReportLayout;

ReportLayout* generateReport(int reportNumber, const QString& selection);
