/*
 * Turns a report number and the caller's selection into an opened report layout. generateReport
 * checks the number is handled and the selection's shape, warns when selected recipes or menus
 * have gone, names in the run what will print empty, runs the report's staging step, then opens
 * the report's command on the selection and returns reportLayout's layout. Menu and recipe reports
 * splice an IN list of ids into their command's source; customer reports add a customer condition
 * to the command's shape and keep the filter; label reports rerun a command over a table their
 * staging refilled. A nullptr return means nothing is printed.
 */
#include "reports/reportdispatcher.h"

#include "data/errorboxes.h"
#include "data/errors.h"
#include "data/limitedshape.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "reports/frmChooseDateRange.h"
#include "reports/labelstaging.h"
#include "reports/menustaging.h"
#include "reports/recipestaging.h"
#include "reports/reportformat.h"
#include "reports/reportglobals.h"
#include "reports/reportnumbers.h"
#include "reports/reportregistry.h"
#include "reports/selection.h"

#include <QApplication>
#include <QRegularExpression>

namespace {

// The hourglass while the dispatcher works, the default pointer on every exit.
struct Hourglass {
    // Every path out of generateReport runs the destructor, which pops every override cursor on
    // the stack, not only this one, so the default pointer is back whatever else was pushed
    // meanwhile.
    Hourglass() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~Hourglass()
    {
        while (QApplication::overrideCursor())
            QApplication::restoreOverrideCursor();
    }
};

// splice closes each clause with the ids and ")", giving for instance "WHERE Menus.MenuID in
// (3,8)".
const QString kMenuClause = QStringLiteral("WHERE Menus.MenuID in (");
const QString kRecipeClause = QStringLiteral("WHERE Recipes.RecipeID in (");

// Points a report template at the selection, always from its design, and
// opens it. The layout when there are rows.
ReportLayout* splice(const QString& command, QString& cache, const QString& placeholder, const QString& clause,
                     const QString& ids, const QString& sort, const QString& layout, int servings = 0)
{
    DataEnvironment& de = VederID();
    const ShapeSpec& design = de.command(command).shape;
    // cache takes the design's SQL only while it is empty, that is on first use.
    if (cache.isEmpty())
        cache = design.sql;
    RecordSet& rs = de.rs(command);
    if (rs.isOpen())
        rs.close();
    // The shape is reset from the design on every run, so the placeholder is back in the source; a
    // source already spliced by an earlier run would no longer hold it.
    rs.setShape(design);
    // Only the scaled recipe passes servings: with 6, "SELECT 1 as sservings" becomes "SELECT 6 as
    // sservings".
    if (servings > 0)
        rs.replaceInSource(QStringLiteral("SELECT 1 as sservings"),
                           QStringLiteral("SELECT ") + QString::number(servings) + QStringLiteral(" as sservings"));
    // With ids "3,8" the recipe placeholder "WHERE Recipes.RecipeID in (-1)" becomes "WHERE
    // Recipes.RecipeID in (3,8)".
    rs.replaceInSource(placeholder, clause + ids + QStringLiteral(")"));
    rs.open();
    if (!sort.isEmpty())
        rs.setSort(sort);
    // No rows gives nullptr with no message here, unlike historyReport.
    return rs.recordCount() > 0 ? reportLayout(layout) : nullptr;
}

ReportLayout* menuReport(const QString& command, QString& cache, const QString& placeholder, const QString& ids,
                         const QString& sort, const QString& layout)
{
    return splice(command, cache, placeholder, kMenuClause, ids, sort, layout);
}

ReportLayout* recipeReport(const QString& command, QString& cache, const QString& ids, const QString& sort,
                           const QString& layout, int servings = 0)
{
    return splice(command, cache, QStringLiteral("WHERE Recipes.RecipeID in (-1)"), kRecipeClause, ids, sort, layout,
                  servings);
}

RecordSet& reopen(const QString& command, const QVariantList& params = {})
{
    RecordSet& r = VederID().rs(command);
    // The cached record set is closed first so run reads it afresh with params, and a filter left
    // from an earlier report is cleared.
    if (r.isOpen())
        r.close();
    RecordSet& rs = VederID().run(command, params);
    rs.setFilter(QString());
    return rs;
}

// A customer deleted meanwhile is no longer on file: no report prints them.
const QString kCustomerOnFile = QStringLiteral("Customers.Deleted = 0");

// "Customers.CustomerID IN (...)" of a customer filter, which holds the
// selected customers' ids alone (checked before it gets here), for the
// customers still on file; all customers on file for an empty filter.
QString selectedCustomers(const QString& filter)
{
    // Every run of digits in the filter is taken as an id: a filter holding 4 and 17 gives
    // "Customers.CustomerID IN (4,17) AND Customers.Deleted = 0".
    if (filter.isEmpty())
        return kCustomerOnFile;
    QStringList ids;
    static const QRegularExpression number(QStringLiteral("\\d+"));
    for (auto it = number.globalMatch(filter); it.hasNext();)
        ids << it.next().captured();
    return QStringLiteral("Customers.CustomerID IN (") + ids.join(QLatin1Char(',')) + QStringLiteral(") AND ")
           + kCustomerOnFile;
}

ReportLayout* customerReport(const QString& command, const QString& filter, const QString& layout)
{
    // Only the selected customers are read (the filter, of customer ids
    // alone, then holds every row read), so one customer costs one row.
    DataEnvironment& de = VederID();
    RecordSet& rs = de.rs(command);
    if (rs.isOpen())
        rs.close();
    // The condition goes on the parent level of the design's shape; the filter is cleared for the
    // open and set again after it, so it applies to rows already narrowed.
    rs.setShape(withParentCondition(de.command(command).shape,
                                    selectedCustomers(filter)));
    rs.setParameters({});
    rs.setFilter(QString());
    rs.open();
    rs.setFilter(filter);
    return rs.recordCount() > 0 ? reportLayout(layout) : nullptr;
}

ReportLayout* historyReport(const QString& command, const QString& filter, const QString& layout)
{
    // Cancelling the date dialog returns nullptr with no message.
    const std::optional<ReportDateRange> chosen = chooseDateRange();
    if (!chosen)
        return nullptr;
    // The caption prints the dates as the rows print theirs.
    gsReportDateFrom = shortDateText(chosen->from);
    gsReportDateTo = shortDateText(chosen->to);
    // The two dates are the command's parameters, from first, then to.
    const QVariantList range{chosen->from, chosen->to};
    // Only the selected customers' menus are grouped: the children relate
    // on the name too, so each level gets the condition.
    DataEnvironment& de = VederID();
    RecordSet& rs = de.rs(command);
    if (rs.isOpen())
        rs.close();
    rs.setShape(withConditionAtEveryLevel(de.command(command).shape, selectedCustomers(filter)));
    rs.setParameters(range);
    rs.setFilter(QString());
    rs.open();
    rs.setSort(QStringLiteral("fullname"));
    if (!filter.isEmpty())
        rs.setFilter(filter);
    // An empty result shows error 501 here, unlike customerReport, which returns nullptr silently.
    if (rs.recordCount() == 0) {
        showError(501);
        return nullptr;
    }
    return reportLayout(layout);
}

ReportLayout* storageLabels(int style, int printed, qint64 menuId)
{
    // A style of 0 or below from the staging step returns nullptr without a message.
    if (style <= 0)
        return nullptr;
    // The label command is rerun with the menu id; recipe labels pass -1.
    RecordSet& rs = reopen(QStringLiteral("MenuLabels"), {menuId});
    // Skipped places alone are no labels: an empty sheet is not printed.
    if (rs.recordCount() < 1 || printed <= 0) {
        showError(501);
        return nullptr;
    }
    // Styles 1 to 3 pick one of three label layouts; any other style gives nullptr.
    switch (style) {
    case 1:
        return reportLayout(QStringLiteral("rptMenuLabels"));
    case 2:
        return reportLayout(QStringLiteral("rptMenuLabels2"));
    case 3:
        return reportLayout(QStringLiteral("rptMenuLabels3"));
    default:
        return nullptr;
    }
}

// Says so when a selected recipe or menu has been removed since its list
// showed it (another program may delete it): the report would otherwise
// open on nothing, or on part of what was chosen, without a word.
bool tellGone(int n, const QString& ids)
{
    using namespace ReportNumber;
    struct Kind {
        const char *table, *key, *one, *many;
    };
    static const Kind recipes{"Recipes", "RecipeID", "recipe", "recipes"};
    static const Kind menus{"Menus", "MenuID", "menu", "menus"};
    const Kind* kind = nullptr;
    // Only recipe and menu reports are checked; every other number reports nothing gone.
    switch (n) {
    case RecipeDetail: case RecipeExport: case ScaledRecipe: case RecipeLabels: case CostingWorksheet:
    case RecipeBrief: case RecipeList:
        kind = &recipes;
        break;
    case MenuListing: case MenuClientInstructions: case MenuNutrition: case MenuLabels: case ProductionList:
    case MenuListingLargeFonts: case MenuExport: case MenuListingNoNotes: case MenuCost: case MenuBilling:
    case ShoppingList: case MenuNutritionSummary:
        kind = &menus;
        break;
    default:
        return false;
    }
    // Duplicates are dropped so the count is compared with distinct ids: "3,3,8" is two ids, and
    // if one row counts, one is gone and the "One of the selected" text is shown.
    QStringList distinct = ids.split(QLatin1Char(','), Qt::SkipEmptyParts);
    distinct.removeDuplicates();
    if (distinct.isEmpty())
        return false;
    SqlRows rows(VederID().deVidur(), QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IN (%3)")
                                          .arg(QLatin1String(kind->table), QLatin1String(kind->key), distinct.join(u',')));
    // A query that yields no row counts as none on file, so every id counts as gone.
    const qint64 onFile = rows.next() ? rows.integer(0) : 0;
    const qint64 gone = distinct.size() - onFile;
    if (gone <= 0)
        return false;
    QString text;
    // A single selected id always gets the singular text; otherwise the wording follows how many
    // are gone.
    if (distinct.size() == 1)
        text = QStringLiteral("The %1 is no longer in the data file.").arg(QLatin1String(kind->one));
    else if (gone == 1)
        text = QStringLiteral("One of the selected %1 is no longer in the data file.").arg(QLatin1String(kind->many));
    else
        text = QStringLiteral("%1 of the selected %2 are no longer in the data file.").arg(gone).arg(QLatin1String(kind->many));
    msgBox(text, vbOKOnly | vbExclamation);
    return true;
}

bool implemented(int n)
{
    using namespace ReportNumber;
    // The numbers generateReport handles; any other number gets the not-implemented message.
    switch (n) {
    case MenuListing: case MenuClientInstructions: case MenuNutrition: case RecipeDetail: case MenuLabels:
    case CustomerList: case CustomerLabels: case ProductionList: case MenuListingLargeFonts: case MenuExport:
    case RecipeExport: case MenuListingNoNotes: case MenuCost: case ScaledRecipe: case CustomerDetail:
    case MenuBilling: case MenuHistory: case RecipeHistory: case RecipeLabels: case CostingWorksheet:
    case RecipeBrief: case ShoppingList: case MenuNutritionSummary: case RecipeList:
        return true;
    default:
        return false;
    }
}

} // namespace

ReportLayout* generateReport(int n, const QString& selection)
{
    using namespace ReportNumber;
    Hourglass pointer;
    if (!implemented(n)) {
        msgBox(QStringLiteral("Report not yet implemented."), vbOKOnly);
        return nullptr;
    }

    // These five reports take the selection as a customer filter, passed on unchanged; every other
    // report takes it as an id list read into ids, and a selection of any other shape ends the
    // call with nullptr.
    const bool customers =
        n == CustomerList || n == CustomerLabels || n == CustomerDetail || n == MenuHistory || n == RecipeHistory;
    // The selection goes into SQL texts and record filters: only the shapes
    // the Print commands build from record ids are taken.
    QString ids;
    if (customers ? !isCustomerFilter(selection) : !readIdList(selection, &ids))
        return nullptr;
    // Checked only for id-list reports; a report with a gone recipe or menu stops after the
    // warning.
    if (!customers && tellGone(n, ids))
        return nullptr;

    const QString menuWhere = QStringLiteral("Where Menus.MenuID in (-1)");
    // What a report will print empty, named in the run's message.
    switch (n) {
    case MenuListing: case MenuClientInstructions: case MenuListingLargeFonts: case MenuExport:
    case MenuListingNoNotes: case MenuNutrition: case MenuNutritionSummary: case MenuCost: case MenuBilling:
    case ShoppingList: case ProductionList:
        nameMenusWithoutCustomer(ids);
        break;
    case RecipeDetail: case RecipeBrief: case RecipeExport: case CostingWorksheet:
        nameUnreadLines(ids);
        break;
    default:
        break;
    }
    switch (n) {
    case MenuListing: case MenuClientInstructions: case MenuListingLargeFonts: case MenuExport:
    case MenuListingNoNotes: {
        prepareMenuSides(ids);
        const char* layout = n == MenuListing                ? "rptMenuListing"
                             : n == MenuClientInstructions ? "rptMenuInstructions"
                             : n == MenuListingLargeFonts  ? "rptMenuListing2"
                             : n == MenuExport             ? "rptMenuListing3"
                                                           : "rptMenuListing4";
        // Menu listings sort by date; billing sorts by Servicedate and the production list passes
        // no sort.
        return menuReport("MenuReport", gsRptSqlMenuReport, menuWhere, ids, "date", QLatin1String(layout));
    }
    case MenuNutrition: case MenuNutritionSummary:
        prepareMenuSides(ids);
        return menuReport("MenuReportNutrition", gsRptSqlMenuReportNutrition, menuWhere, ids, "date",
                          n == MenuNutrition ? "rptMenuNutrition" : "rptMenuNutrition2");
    case MenuCost:
        return menuReport("MenuReportCost", gsRptSqlMenuReportCost, menuWhere, ids, "date", "rptMenuCost");
    case MenuBilling:
        return menuReport("rptMenuBilling", gsRptSqlMenuBilling, "WHERE Menus.MenuID in (-1)", ids, "Servicedate",
                          "rptMenuBilling");
    case ShoppingList:
        return menuReport("MenuReportShopping", gsRptSqlMenuReportShopping, menuWhere, ids, "date", "rptMenuShopping");
    case ProductionList:
        prepareProductionList(ids);
        return menuReport("MenuReportProduction", gsRptSqlMenuReportProduction, "WHERE Menus.MenuID In (-1)", ids, {},
                          "rptMenuProduction");
    case RecipeDetail: case RecipeBrief:
        return recipeReport("RecipeReportDetail", gsRptSqlRecipeReportDetail, ids, "Title",
                            n == RecipeDetail ? "rptRecipeDetail" : "rptRecipeBrief");
    case RecipeExport: case CostingWorksheet:
        return recipeReport("RecipeReport", gsRptSqlRecipeReport, ids, "Title",
                            n == RecipeExport ? "rptRecipeExport" : "rptRecipeWorksheet");
    case RecipeList:
        return recipeReport("RecipeReportList_Grouping", gsRptSqlRecipeReportList, ids, {}, "rptRecipeList");
    case ScaledRecipe: {
        // The servings box comes first, so a cancelled box names nothing; the lines are named only
        // once servings are chosen.
        const int servings = prepareScaledRecipe(ids);
        if (servings <= 0)
            return nullptr;
        nameUnreadLines(ids);
        return recipeReport("RecipeReportScaled", gsRptSqlRecipeReportScaled, ids, "Title", "rptRecipeScale", servings);
    }
    case CustomerList:
        // Customer reports get the raw selection, since ids is not filled for them.
        return customerReport("CustomerReportGeneric", selection, "rptCustList");
    case CustomerDetail:
        return customerReport("CustomerReportDetail", selection, "rptCustDetail");
    case MenuHistory:
        return historyReport("CustomerReportMenuHistory_Grouping", selection, "rptCustMenuHistory");
    case RecipeHistory:
        return historyReport("CustomerReportRecipeHistory_Grouping", selection, "rptCustRecipeHistory");
    case CustomerLabels:
        if (!prepareCustomerLabels(selection))
            return nullptr;
        // The layout prints what its command reads of the refilled table.
        reopen(QStringLiteral("CustLabels"));
        return reportLayout(QStringLiteral("rptCustLabels"));
    case MenuLabels: {
        // The raw selection is checked for a comma, so several menus are refused before staging
        // and a single id is then read from ids.
        if (selection.contains(QLatin1Char(','))) {
            msgBox(QStringLiteral("Recipe Labels may only printed for a single menu at a time."), vbOKOnly);
            return nullptr;
        }
        const qint64 menu = ids.toLongLong();
        int printed = 0;
        const int style = prepareMenuLabels(menu, &printed);
        return storageLabels(style, printed, menu);
    }
    case RecipeLabels: {
        int printed = 0;
        const int style = prepareRecipeLabels(ids, &printed);
        // Recipe labels run the same label command with -1 as its menu id.
        return storageLabels(style, printed, -1);
    }
    default:
        return nullptr;
    }
}
