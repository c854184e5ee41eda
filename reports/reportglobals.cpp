/*
 * Defines the program-wide report template texts and the saved report date range, and lets all of
 * them be emptied at once.
 */
#include "reports/reportglobals.h"

QString gsRptSqlMenuReport, gsRptSqlMenuReportNutrition, gsRptSqlMenuReportCost, gsRptSqlMenuBilling,
    gsRptSqlMenuReportProduction, gsRptSqlMenuReportShopping, gsRptSqlRecipeReport, gsRptSqlRecipeReportDetail,
    gsRptSqlRecipeReportScaled, gsRptSqlRecipeReportList;
QString gsReportDateFrom, gsReportDateTo;

void resetReportGlobals()
{
    // The list names each global defined above, so a global added later stays set across a reset
    // unless it is added here too.
    for (QString* s : {&gsRptSqlMenuReport, &gsRptSqlMenuReportNutrition, &gsRptSqlMenuReportCost, &gsRptSqlMenuBilling,
                       &gsRptSqlMenuReportProduction, &gsRptSqlMenuReportShopping, &gsRptSqlRecipeReport,
                       &gsRptSqlRecipeReportDetail, &gsRptSqlRecipeReportScaled, &gsRptSqlRecipeReportList,
                       &gsReportDateFrom, &gsReportDateTo})
        s->clear();
}
