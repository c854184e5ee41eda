#pragma once
// Program-wide values of report printing: the design texts of the report
// templates, kept the first time a report needs them, and the last date range.

#include <QString>

extern QString gsRptSqlMenuReport, gsRptSqlMenuReportNutrition, gsRptSqlMenuReportCost, gsRptSqlMenuBilling,
    gsRptSqlMenuReportProduction, gsRptSqlMenuReportShopping, gsRptSqlRecipeReport, gsRptSqlRecipeReportDetail,
    gsRptSqlRecipeReportScaled, gsRptSqlRecipeReportList;
extern QString gsReportDateFrom, gsReportDateTo;

// Report sections of the chooser.
constexpr int REPORT_SECTION_MENUS = 2;
constexpr int REPORT_SECTION_INGREDIENTS = 3;
constexpr int REPORT_SECTION_RECIPES = 4;
constexpr int REPORT_SECTION_CUSTOMERS = 5;

// Clears every value above (a fresh run; tests).
void resetReportGlobals();
