#pragma once

#include <functional>
// The menu planner: one menu of one customer with its lines by storage group,
// the recipe finder with its add checks, the bill and the shopping list.
// The window keeps its working copy of the menu in its controls; the save
// writes the menu row, shopping items, billing rows and lines together.

#include "menus/menutypes.h"

#include <QDate>
#include <QList>
#include "data/navigation.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <vector>

class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;
class OrderedWalk;
class RecipeListModel;
class QTreeView;
class RecordSet;
class DataError;
namespace Ui { class frmMenu; }

class frmMenu : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMenu(QWidget* parent = nullptr);
    ~frmMenu() override;

    QString psCommand;            // "new", or "edit" for an existing menu
    qint32 plEditID = 0;          // the MenuID shown; -1 for a new menu not saved yet
    RecordSet* prsNav = nullptr;  // the opener's navigation set; none: all menus by date
    QString psRecipeWC, psRecipeTC;   // the recipe finder's last WHERE and FROM texts

    // Sets the opener's inputs and loads the window (a new menu asks for its
    // customer and date here); cancelled() then tells whether it was given up.
    void prepare(const QString& command, qint32 editId, RecordSet* rsNav);
    // The same with a list's own result, newest first, standing for the
    // navigation set.
    void prepare(const QString& command, qint32 editId, std::vector<qint64> navIds);
    bool cancelled() const;

    // Closes the window (asking about unsaved changes).
    void cmdCancel_Click();
    // Lists the recipes of a FROM and a WHERE text; empty texts repeat the
    // last search's (written back into the caller's variables).
    void performRecipeSearch(QString& sTables, QString& sWhereClause);
    void performRecipeSearch(const QString& sTables, const QString& sWhereClause);
    // The recipe finder's result list (the recipe editor looks at its visibility).
    QTreeView* lvRecipes() const;
    // The finder lists every recipe when it is first shown or used, not at the
    // open: until then there is nothing to refresh.
    bool recipeResultsPending() const { return m_showAllPending; }
    void ensureRecipeResults();

    bool saveMenu();
    void setChanged(bool changed);
    bool bChanged = false;
    bool bShoppingListChanged = false;
    bool bShoppingListStale = false;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // --- spine (frmMenu.cpp)
    void ensureLoaded();
    void wireControls();
    bool openMenuRecord(bool firstTime);
    void showMenu();
    bool confirmSaveChanges();
    void navigate(int step);   // 0 first, 1 previous, 2 next, 3 last
    void cmdOK_Click();
    void cmdPrint_Click();
    bool validateCustomer();
    bool validateServiceDate();
    // txtDate and the picker show the service date held.
    void showServiceDate();
    bool validateActiveControl();
    qint32 currentCustomerID() const;
    void refreshMenuRecordSet();
    // The menu's row (with its billing and shopping chapters), or nullptr.
    RecordSet* menuRow() const;
    void sstMain_Click(int previous);
    // Tells (and logs) that a list of the menu could not be read.
    void tellUnread(const QString& what, const DataError& e);
    void sstPlanning_Click(int previous);

    // --- menu lines (frmMenuLines.cpp)
    void loadMenuRecipes();
    // Fills `lv` with a menu's lines under the three storage headers; makeRow
    // builds a line's row from the line and its recipe (nullptr skips it).
    // False (and told) when the lines could not be read: the headers alone.
    bool fillMenuLines(QTreeWidget* lv, qint32 menuId, bool selectRows,
                       const std::function<QTreeWidgetItem*(RecordSet& line, RecordSet& recipe)>& makeRow);
    int getStorageInsertIndex(int& iStorage) const;
    void addRecipeToMenu(qint32 lRecipeID);
    void cmdAddRecipe_Click();
    QString calcLineCost(const QString& sRecipeID, int iServings);
    void calcTotalCost();
    void showCurrentMenuItem();
    void loadOverview();
    void cmdRemove_Click();
    void moveLine(int direction);
    void setPlacement(bool side);
    void ListView1_Click();
    void servingsChanged();
    void labelsChanged();
    // False, with a beep and the focus in the box, when the current line's
    // servings or labels box holds a text the line did not take.
    bool checkCountBox(QLineEdit* box);
    void disableCurrentPanel();
    QTreeWidgetItem* selectedLine() const;
    void markStaleWhenListed();

    // --- recipe finder and add checks (frmMenuFinder.cpp)
    void cmdSearch_Click();
    void cmdShowAll_Click();
    void resetCriteria();
    void cmdFavorites_Click();
    void cmdCategories_Click();
    void cmdAdvanced_Click();
    void cmdExisting_Click();
    void loadOtherMenuRecipes(qint32 lMenuID);
    void ListView2_Click();
    void loadCustomerServiceDates();
    void setExclusion(bool on);
    bool checkNutritionalParameters();
    bool checkExcludedIngredients();

    // --- recipe view (frmMenuRecipeView.cpp)
    void showRecipeView(qint32 lRecipeID);
    void tsViewWhat_Click();
    void showViewText(const QString& rtf);

    // --- billing (frmMenuBilling.cpp)
    void loadBilling();
    // The grid's rows as the totals and the save take them.
    QList<BillingLine> billingLines() const;
    void calcBillingTotals();
    void openBillingEditor();
    bool commitBillingEditor();   // false: a charge that is not a number stays in the editor
    void refuseBillingCharge();
    void billingTab(bool forward);
    void cmdBillingInsert_Click();
    void cmdBillingDelete_Click();
    bool validateTax();

    // --- shopping list (frmMenuShopping.cpp)
    void cmdGenerateShoppingList_Click();
    // The item rows as the save stores them.
    QList<ShoppingItem> shoppingItems() const;
    void loadShoppingList();
    void setShoppingEditable(bool editable);
    void updateShoppingItemCount();
    void cmdDeleteFromShoppingList_Click();
    void cmdEditShoopingListItem_Click();
    void cmdNewShoppingListItem_Click();
    void shoppingItemChecked(QTreeWidgetItem* item);
    QTreeWidgetItem* addSectionHeader(qint32 sectionId, const QString& name, int order, bool checked);
    QTreeWidgetItem* sectionHeader(qint32 sectionId) const;
    void sortShoppingList();

    std::unique_ptr<Ui::frmMenu> ui;
    QTabBar* tsViewWhat = nullptr;
    QLineEdit* txtBilling = nullptr;
    bool m_loaded = false;
    bool m_showAllPending = false;     // the finder's Show All waits for the finder to be shown
    bool m_cancelled = false;
    bool m_closing = false;
    bool m_holdBilling = false;        // a refused charge takes the focus back
    bool m_filling = false;            // controls are being filled from the record
    bool bLoadingCurrentItem = false;
    bool m_exclusionOn = false;
    // Lists of the menu shown that could not be read: shown empty, not to be
    // edited, and left as stored by the save until the menu is read again.
    bool m_linesUnread = false;
    bool m_billingUnread = false;
    bool m_shoppingUnread = false;
    QString sCustomerName;
    QDate m_serviceDate;               // the service date accepted; none when the menu has none
    QDate m_pickerDate;                // the date the program put in the picker
    qint32 m_newCustomerID = 0;        // a new menu not saved yet
    std::unique_ptr<RecordSet> m_menu;          // the menu shown, read alone
    std::unique_ptr<OrderedWalk> m_ownNav;      // when opened without a navigation set
    std::unique_ptr<IdWalk> m_listNav;          // the opening list's own result, when given
    std::unique_ptr<RecordSet> m_searchRows;   // the finder's own search text
    RecipeListModel* m_recipeRows = nullptr;    // the finder's result rows (owned by lvRecipes)
    int m_sstMainPrev = 0, m_sstPlanningPrev = 0;
    // billing editor
    int iBillingRow = 1, iBillingCol = 0;
    // recipe view
    QString sViewDetailsRTF, sViewNutritionRTF;
};
