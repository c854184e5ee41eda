// The planner's recipe finder: searches, favourites, the advanced search, an
// existing menu's lines, the service dates to exclude, and the add checks.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/errors.h"
#include "data/globals.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "menus/frmMenuList.h"
#include "menus/exclusioncheck.h"
#include "menus/frmNutritionWarn.h"
#include "menus/limitcheck.h"
#include "menus/menudates.h"
#include "menus/menulines.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "recipes/frmAdvSearchRecipe.h"
#include "recipes/frmChooseCat.h"
#include "recipes/recipelistmodel.h"
#include "recipes/recipesearch.h"
#include "reports/reportformat.h"

#include <QSet>
#include <QTreeView>

namespace {

const QString kTitle = QStringLiteral("Zestrel");

} // namespace

// ---------------------------------------------------------------- searching

void frmMenu::performRecipeSearch(const QString& sTables, const QString& sWhereClause)
{
    QString tables = sTables, where = sWhereClause;
    performRecipeSearch(tables, where);
}

void frmMenu::performRecipeSearch(QString& sTables, QString& sWhereClause)
{
    m_showAllPending = false;
    if (sTables.isEmpty())
        sTables = psRecipeTC;
    if (sWhereClause.isEmpty())
        sWhereClause = psRecipeWC;
    WaitCursor wait;
    RecordSet& rs = searchRecordSet(QStringLiteral("RecipeSearch"), true, m_searchRows);
    QTreeView* lv = ui->lvRecipes;
    try {
        m_recipeRows->search(sTables, sWhereClause, rs);
    } catch (const DataError& e) {
        ui->Label1_8->setText(QStringLiteral("Recipes:0"));
        wait.done();
        msgBox(failureMessage(QStringLiteral("The recipe search could not be run."), e), vbOKOnly | vbExclamation, kTitle);
        return;
    }
    ui->Label1_8->setText(QStringLiteral("Recipes:") + QString::number(m_recipeRows->count()));
    m_recipeRows->selectOnly(lv, 0);
    lv->show();
    psRecipeWC = sWhereClause;
    psRecipeTC = sTables;
    ui->sstPlanning->setCurrentIndex(1);
    ui->ListView2->hide();
    ui->Label1_8->show();
}

void frmMenu::cmdSearch_Click()
{
    QString where = QStringLiteral("WHERE ");
    QString tables = QStringLiteral("recipes");
    const QString text = ui->txtTitle->text();
    if (!text.isEmpty()) {
        where += QLatin1Char('(');
        const std::pair<QCheckBox*, const char*> boxes[] = {
            {ui->cbTitle, "recipes.title like "},
            {ui->cbDescription, "recipes.description like "},
            {ui->cbSource, "recipes.source like "},
            {ui->cbDirections, "recipes.directions like "},
        };
        bool any = false;
        for (const auto& [box, column] : boxes)
            if (box->isChecked()) {
                where += QLatin1String(column) + likeContains(text) + QStringLiteral(" OR ");
                any = true;
            }
        if (!any) {
            where = QStringLiteral("WHERE ");
        } else {
            where.chop(4);
            where += QStringLiteral(") AND ");
        }
    }
    where += storageCondition(ui->comboStorage->currentData().toString());
    if (ui->comboType->currentIndex() > 0)
        where += QStringLiteral("Recipes.CategoryID=") + QString::number(ui->comboType->currentData().toInt())
               + QStringLiteral("  And ");
    // Each chosen category must be one of the recipe's categories (or begin one).
    for (const QString& category : splitKeywords(ui->txtCategories->text()))
        where += QStringLiteral("Recipes.keywords like ") + sqlQuote(QStringLiteral("%;") + category + QLatin1Char('%'))
               + QStringLiteral("  And ");
    if (m_exclusionOn && ui->comboExclude->currentIndex() > 0) {
        tables = QStringLiteral("Recipes left join (SELECT Menus.CustomerID, RecipesToMenus.RecipeID, "
                                "Max(Menus.Date) AS MaxOfDate FROM RecipesToMenus RIGHT JOIN Menus ON "
                                "RecipesToMenus.MenuID = Menus.MenuID GROUP BY Menus.CustomerID, RecipesToMenus.RecipeID "
                                "Having (((Menus.CustomerID) = ")
               + QString::number(currentCustomerID())
               + QStringLiteral(") And ((RecipesToMenus.RecipeID) Is Not Null))) as cmenus on recipes.recipeid=cmenus.recipeid");
        where += QStringLiteral("(cmenus.maxofDate is null OR cmenus.maxofDate < ")
               + sqlQuote(dateToStored(ui->comboExclude->currentData().toDate())) + QStringLiteral(") And");
    }
    if (where == QLatin1String("WHERE "))
        where = QStringLiteral("WHERE Recipes.RecipeID > -100");
    else
        where.chop(4);
    performRecipeSearch(tables, where);
    if (m_exclusionOn && ui->comboExclude->currentIndex() > 0)
        tellUncheckedMenus(ui->comboExclude->currentData().toDate());
}

// A menu line whose recipe id cannot be read names no recipe to exclude: the
// menus served from `from` on that hold one are named.
void frmMenu::tellUncheckedMenus(const QDate& from)
{
    QStringList dates;
    try {
        SqlRows rows(VederID().deVidur(),
                     QStringLiteral("SELECT DISTINCT Menus.MenuID, Menus.\"Date\" FROM Menus INNER JOIN RecipesToMenus "
                                    "ON RecipesToMenus.MenuID = Menus.MenuID WHERE Menus.CustomerID = ? "
                                    "AND Menus.\"Date\" >= ? AND unreadable(RecipesToMenus.RecipeID, 1) = 1 "
                                    "ORDER BY Menus.\"Date\", Menus.MenuID"),
                     {currentCustomerID(), dateToStored(from)});
        while (rows.next())
            dates << shortDateText(storedDate(rows.value(1)));
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The customer's menus could not be checked for the recipes to exclude."), e),
               vbOKOnly | vbExclamation, kTitle);
        return;
    }
    if (dates.isEmpty())
        return;
    const bool one = dates.size() == 1;
    msgBox(QStringLiteral("The %1 of %2 could not be checked: a recipe on %3 could not be read. %4 may be listed.")
               .arg(one ? QStringLiteral("menu") : QStringLiteral("menus"), namesInWords(dates, 5),
                    one ? QStringLiteral("it") : QStringLiteral("each"),
                    one ? QStringLiteral("A recipe served on it") : QStringLiteral("Recipes served on them")),
           vbOKOnly | vbExclamation, kTitle);
}

void frmMenu::ensureRecipeResults()
{
    if (!m_showAllPending)
        return;
    m_showAllPending = false;
    // Every recipe, as the open's Reset would have listed them; the criteria
    // are the user's by now and stay. The tab the user is going to stays.
    const QSignalBlocker block(ui->sstPlanning);
    const int tab = ui->sstPlanning->currentIndex();
    performRecipeSearch(QStringLiteral("recipes"), QStringLiteral("WHERE recipes.recipeid > -1"));
    ui->sstPlanning->setCurrentIndex(tab);
}

void frmMenu::cmdShowAll_Click()
{
    m_showAllPending = false;
    resetCriteria();
    performRecipeSearch(QStringLiteral("recipes"), QStringLiteral("WHERE recipes.recipeid > -1"));
    ui->sstPlanning->setCurrentIndex(0);
}

void frmMenu::resetCriteria()
{
    ui->txtTitle->clear();
    ui->txtCategories->clear();
    ui->cbTitle->setChecked(true);
    ui->cbDescription->setChecked(false);
    ui->cbSource->setChecked(false);
    ui->cbDirections->setChecked(false);
    ui->comboStorage->setCurrentIndex(0);
    ui->comboType->setCurrentIndex(0);
    setExclusion(false);
    if (ui->comboExclude->count() > 0)
        ui->comboExclude->setCurrentIndex(0);
}

void frmMenu::cmdFavorites_Click()
{
    performRecipeSearch(QStringLiteral("recipes INNER JOIN FavoriteRecipes on recipes.recipeid=favoriterecipes.recipeid"),
                        QStringLiteral("WHERE favoriterecipes.customerid=") + QString::number(currentCustomerID()));
    // A favourite whose recipe id cannot be read names no recipe to list:
    // it is counted and said, as the customer editor says it.
    qint64 unread = 0;
    try {
        unread = VederID().deVidur().scalar(QStringLiteral("SELECT count(*) FROM FavoriteRecipes WHERE CustomerID = ? "
                                                           "AND unreadable(RecipeID, 1) = 1"),
                                            {currentCustomerID()}).toLongLong();
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The favorite recipes of this customer could not be read."), e),
               vbOKOnly | vbExclamation, kTitle);
        return;
    }
    if (unread == 0)
        return;
    ui->Label1_8->setText(ui->Label1_8->text() + QStringLiteral(" (%1 could not be read)").arg(unread));
    msgBox(unread == 1 ? QStringLiteral("1 favorite recipe of this customer could not be read. It is not listed.")
                       : QStringLiteral("%1 favorite recipes of this customer could not be read. They are not listed.")
                             .arg(unread),
           vbOKOnly | vbExclamation, kTitle);
}

void frmMenu::cmdCategories_Click()
{
    QString text = ui->txtCategories->text();
    if (frmChooseCat::choose(this, text))
        ui->txtCategories->setText(text);
}

void frmMenu::cmdAdvanced_Click()
{
    frmAdvSearchRecipe dlg(this);
    showModal(&dlg, this);
    if (dlg.bok && !dlg.sWhereClause.isEmpty())
        performRecipeSearch(dlg.sTableClause, dlg.sWhereClause);
}

void frmMenu::cmdExisting_Click()
{
    auto* picker = new frmMenuList(this);
    picker->setWindowFlag(Qt::Window);
    picker->bSelectMode = true;
    showModal(picker, this);
    if (picker->bok && !picker->pcSelectedIDs.isEmpty()) {
        loadOtherMenuRecipes(picker->pcSelectedIDs.first());
        ui->sstPlanning->setCurrentIndex(1);
        ui->ListView2->show();
        ui->Label1_8->hide();
        ui->lvRecipes->hide();
    }
    delete picker;
}

void frmMenu::loadOtherMenuRecipes(qint32 lMenuID)
{
    // Costed for their servings afresh from the recipes as they are now.
    QTreeWidget* lv = ui->ListView2;
    m_otherLines.clear();
    try {
        m_otherLines = readMenuLines(VederID().deVidur(), lMenuID, LineCosts::FromRecipes);
    } catch (const DataError& e) {
        tellUnread(QStringLiteral("the menu's recipes"), e, false);
    }
    fillLineRows(lv, m_otherLines);
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        lv->topLevelItem(i)->setSelected(!isHeaderRow(lv->topLevelItem(i)));
    lv->setCurrentItem(lv->topLevelItem(0), 0, QItemSelectionModel::NoUpdate);
    lv->topLevelItem(0)->setSelected(true);
    ListView2_Click();
}

void frmMenu::ListView2_Click()
{
    // Header rows cannot stay selected: the selection passes to the line below.
    QTreeWidget* lv = ui->ListView2;
    if (lv->topLevelItemCount() == 0)
        return;
    QTreeWidgetItem* row = lv->currentItem();
    if (!row)
        return;
    for (int n = 0; n < 3; ++n) {
        if (!isHeaderRow(row))
            break;
        row->setSelected(false);
        const int next = lv->indexOfTopLevelItem(row) + 1;
        if (next >= lv->topLevelItemCount())
            return;
        row = lv->topLevelItem(next);
        row->setSelected(true);
        lv->setCurrentItem(row, 0, QItemSelectionModel::NoUpdate);
    }
}

void frmMenu::setExclusion(bool on)
{
    m_exclusionOn = on;
    ui->lblExclude->setEnabled(on);
}

void frmMenu::loadCustomerServiceDates()
{
    DataEnvironment& env = VederID();
    ui->comboExclude->clear();
    ui->comboExclude->addItem(QStringLiteral("None"));
    try {
        RecordSet& rs = env.rs(QStringLiteral("CustomerMenuDates"));
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("CustomerMenuDates"), {currentCustomerID()});
        // Every service date of the customer but this menu's own, newest first:
        // a new menu, or an older one, can exclude from the newest date on.
        const QDate own = m_doc.date;
        QSet<QDate> offered;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QDate d = storedDate(rs.value(QStringLiteral("ServiceDate")));
            if (d == own || offered.contains(d))
                continue;
            offered.insert(d);
            ui->comboExclude->addItem(shortDateText(d), d);
        }
        rs.close();
    } catch (const DataError& e) {
        // Only "None" is offered.
        tellUnread(QStringLiteral("the customer's service dates"), e, false);
    }
    ui->comboExclude->setCurrentIndex(0);
    setExclusion(false);
}

// ---------------------------------------------------------------- add checks

// A list of the customer's that could not be read leaves the recipe
// unchecked: the user is asked, No the default.
bool frmMenu::addUnchecked(const QString& title, const QString& what, const DataError& e)
{
    const QString words = failureInWords(QStringLiteral("The %1 of customer %2 could not be read.")
                                             .arg(what)
                                             .arg(currentCustomerID()),
                                         e);
    glMsgAnswer = msgBox(title + QStringLiteral("\rcould not be checked: the ") + what
                             + QStringLiteral(" of this customer could not be read.\r") + words
                             + QStringLiteral("\r\rDo you wish to add this recipe anyway?"),
                         vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Add Recipe to Menu"));
    return glMsgAnswer == vbYes;
}

bool frmMenu::checkNutritionalParameters()
{
    // Read afresh for every check, as the exclusions are.
    DataEnvironment& env = VederID();
    RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
    if (m_doc.customerUnread) {
        // Neither check can be made without the customer: asked once for
        // both, No the default.
        glMsgAnswer = msgBox(detail.value(QStringLiteral("Title")).toString()
                                 + QStringLiteral("\rcould not be checked: the customer of this menu could not be read."
                                                  "\r\rDo you wish to add this recipe anyway?"),
                             vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Add Recipe to Menu"));
        return glMsgAnswer == vbYes;
    }
    QList<NutritionalLimit> limits;
    try {
        limits = readNutritionalLimits(env.deVidur(), currentCustomerID());
    } catch (const DataError& e) {
        return addUnchecked(detail.value(QStringLiteral("Title")).toString(),
                            QStringLiteral("nutritional parameters"), e);
    }
    if (limits.isEmpty())
        return true;
    // Read before any question: the record set is not held across one.
    const auto recipeValue = [&detail](const QString& column) { return detail.value(column); };
    const QString title = detail.value(QStringLiteral("Title")).toString();
    const QStringList unreadable = unreadableNutrients(limits, recipeValue);
    const QStringList warnings = limitWarnings(limits, recipeValue);
    if (!unreadable.isEmpty()) {
        // Unread is not the same as within the limit: asked, No the default.
        glMsgAnswer = msgBox(title + QStringLiteral("\rcould not be checked: ") + unreadableNutrientsWords(unreadable)
                                 + QStringLiteral(".\r\rDo you wish to add this recipe anyway?"),
                             vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Add Recipe to Menu"));
        if (glMsgAnswer != vbYes)
            return false;
    }
    if (warnings.isEmpty())
        return true;
    frmNutritionWarn dlg(this);
    dlg.setRecipeText(title
                      + QStringLiteral(" does not meet one or more customer nutritional parameters.\r\n\r\nThe recipe has..."));
    dlg.populateParams(warnings);
    QApplication::setOverrideCursor(Qt::ArrowCursor);
    showModal(&dlg, this);
    QApplication::restoreOverrideCursor();
    return dlg.bok;
}

bool frmMenu::checkExcludedIngredients()
{
    // Read afresh for every check: an exclusion added in the customer editor
    // while the planner is open counts at the next add.
    // Without the customer the nutritional check, which runs first, asked for both.
    if (m_doc.customerUnread)
        return true;
    DataEnvironment& env = VederID();
    RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
    QList<qint32> excluded;
    try {
        excluded = readExcludedIngredients(env.deVidur(), currentCustomerID());
    } catch (const DataError& e) {
        return addUnchecked(detail.value(QStringLiteral("Title")).toString(),
                            QStringLiteral("excluded ingredients"), e);
    }
    if (excluded.isEmpty())
        return true;
    // Its sub-recipes count too, at every depth: an allergen is no less
    // there for standing in a sub-recipe.
    const QString title = detail.value(QStringLiteral("Title")).toString();
    const ExclusionCheck checked = checkExclusions(
        env.deVidur(), static_cast<qint32>(StoredNumber::whole(detail.value(QStringLiteral("RecipeID"))).wholeNumber().value_or(0)),
        excluded);
    if (!checked.unread.isEmpty()) {
        // A line that cannot be read may hold an excluded ingredient: asked, No the default.
        glMsgAnswer = msgBox(title + QStringLiteral("\rcould not be checked: ") + unreadLinesWords(checked.unread)
                                 + QStringLiteral(".\r\rDo you wish to add this recipe anyway?"),
                             vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Add Recipe to Menu"));
        if (glMsgAnswer != vbYes)
            return false;
    }
    const QStringList& hits = checked.hits;
    QString list;
    for (const QString& hit : hits)
        list += QLatin1Char('\r') + hit;
    if (list.isEmpty())
        return true;
    // No is the default: Enter pressed as the question appears keeps the
    // excluded ingredient off the menu.
    glMsgAnswer = msgBox(title + QStringLiteral("\rcontains the following Customer Exclude Ingredient(s)\r") + list
                             + QStringLiteral("\r\rDo you wish to add this recipe anyway?"),
                         vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Add Recipe to Menu"));
    return glMsgAnswer == vbYes;
}
