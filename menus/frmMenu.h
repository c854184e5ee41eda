#pragma once

// The menu planner: one menu of one customer with its lines by storage group,
// the recipe finder with its add checks, the bill and the shopping list.
// The window holds the open menu as values (MenuDocument): its lists show
// rows of it, a committed edit is written into it, and the save writes it,
// the menu row, shopping items, billing rows and lines together.

#include "menus/menudocument.h"

#include <QDate>
#include <QList>
#include "data/navigation.h"

#include <QMainWindow>
#include <QStringList>
#include <memory>
#include <vector>

class QHelpEvent;
class QStandardItem;
class QTabBar;
class QTreeWidget;
class QTreeWidgetItem;
class QLineEdit;
class TypingLimit;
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
    // "Save changes first?" when the menu changed or a box holds a text not
    // taken yet: false on Cancel, and on Yes when the save is refused.
    bool askToLeave();
    // A text not taken yet: a customer picked or typed, a service date, a
    // refused count, an open charge, a tax.
    bool textsWaiting() const;
    bool customerPending() const;
    void customerTyped();
    void navigate(int step);   // 0 first, 1 previous, 2 next, 3 last
    void cmdOK_Click();
    void cmdPrint_Click();
    bool validateCustomer();
    // After the change of customer is confirmed: whether the menu may go to
    // the customer, asked when a line breaks their exclusions or limits.
    bool linesFitCustomer(qint32 customerId, const QString& name);
    bool validateServiceDate();
    // txtDate and the picker show the service date held.
    void showServiceDate();
    bool validateActiveControl();
    // Tells why a command stopped: the text typed into a box is refused.
    void tellRefused(const QString& what, const QString& text, const QString& need);
    // A box holding a text that was refused (or a change that was) comes
    // into view and takes the focus again, its text selected, once the
    // refusing event is over.
    void focusRefused(QWidget* box);
    // The header and the customer choice show the customer's name from its start.
    void showCustomerName();
    qint32 currentCustomerID() const;
    // A key typed into the cell editor or the service date makes the menu
    // changed at once; giving the text up again (Escape, No to the date
    // question, the text typed back) makes it unchanged when nothing else was.
    void typedChange();
    void dropTypedChange();
    void sstMain_Click(int previous);
    // Logs that a list of the planner (`name`, "the billing items") could
    // not be read and tells it: at once, or while a menu is being shown, in
    // one message when it stands. `kept`: a list the save leaves as stored.
    void tellUnread(const QString& name, const DataError& e, bool kept, bool plural = true);
    void tellUnreadLists();
    // The sub-total, tax and total boxes and the customer choice show the
    // menu's values; one that could not be read shows empty, with "could not
    // be read" beside its box.
    void showBillTotals();
    void sstPlanning_Click(int previous);

    // --- customers offered (plannercustomers.cpp)
    // The customers on file and not removed, the menu's own always shown.
    void fillCustomerChoice();
    // Read again when another window changed the customers, keeping the
    // choice being made (a customer no longer offered stays as typed text).
    void refreshCustomers();
    void setCustomerChoice(const QList<QStandardItem*>& items, bool unread, bool keepChoice);
    // The save refused: the menu's customer was removed meanwhile.
    void refuseCustomer(const QString& name);
    quint64 m_customersSeen = 0;   // the Customers table's write count last read

    // --- names other windows changed (plannerrefresh.cpp)
    void refreshFromCatalogue();
    quint64 m_recipesSeen = 0, m_sectionsSeen = 0;   // the tables' write counts last shown

    // --- menu lines (frmMenuLines.cpp)
    void loadMenuRecipes();
    // Shows the menu's lines, selecting the line at `select` when given.
    void showLines(qsizetype select = -1);
    bool addRecipeToMenu(qint32 lRecipeID);   // false: not added (declined, or gone)
    void cmdAddRecipe_Click();
    void calcTotalCost();
    // The lines' total cost in a box; empty, marked, when a cost could not be read.
    void showTotalCost(QLineEdit* box);
    void showCurrentMenuItem();
    void loadOverview();
    void cmdRemove_Click();
    void moveLine(int direction);
    void setPlacement(bool side);
    void ListView1_Click();
    // The servings or labels typed; a text the line cannot take is left in the box.
    void countTyped(QLineEdit* box);
    // The current line's servings (costed afresh) or labels, by the box they are shown in.
    // False when the line keeps its count (the servings' cost could not be read).
    bool setLineCount(QLineEdit* box, int value);
    bool setLineServings(int servings);
    void setLineLabels(int labels);
    // False, with a beep (a message when `tell`) and the focus in the box,
    // when the current line's servings or labels box holds a text the line
    // did not take.
    bool checkCountBox(QLineEdit* box, bool tell = false);
    // The servings or labels box holds a text the current line did not take.
    bool countBoxRefuses(QLineEdit* box) const;
    // The up-down of the servings or labels box.
    void stepCount(QLineEdit* box, int delta);
    // What the current line shows while its servings or labels box holds a
    // text it refuses: its count, cost and the shopping list's staleness as
    // they were when the focus entered the box, or as the arrows or the
    // program last set them; never a part of what is being typed.
    void keepCountShown();
    void putBackCount(QLineEdit* box);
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
    void tellUncheckedMenus(const QDate& from);
    void loadOtherMenuRecipes(qint32 lMenuID);
    void ListView2_Click();
    void loadCustomerServiceDates();
    void setExclusion(bool on);
    bool checkNutritionalParameters();
    bool checkExcludedIngredients();
    bool addUnchecked(const QString& title, const QString& what, const DataError& e);

    // --- recipe view (frmMenuRecipeView.cpp)
    void showRecipeView(qint32 lRecipeID);
    void tsViewWhat_Click();
    void showViewText(const QString& rtf);

    // --- billing (frmMenuBilling.cpp)
    void loadBilling();
    // The cell editor holds a text until it is taken or given up, also while
    // another tab hides it.
    bool billingEditorOpen() const;
    bool billingEditorToolTip(QHelpEvent* e);
    void addBlankBillingRow();
    void calcBillingTotals();
    void openBillingEditor();
    // False: a charge that is not a number stays in the editor, with a beep
    // or, when `tell`, a message.
    bool commitBillingEditor(bool tell = false);
    void refuseBillingCharge(bool tell);
    void billingTab(bool forward);
    void cmdBillingInsert_Click();
    void cmdBillingDelete_Click();
    bool validateTax(bool tell = false);
    // While the tax box holds a text that is not an amount, no total shows.
    void showTaxedTotal();
    void showTax();

    // --- shopping list (frmMenuShopping.cpp)
    void cmdGenerateShoppingList_Click();
    void loadShoppingList();
    // Shows the menu's shopping items under their sections' headers.
    void showShoppingList();
    void setShoppingEditable(bool editable);
    void updateShoppingItemCount();
    void cmdDeleteFromShoppingList_Click();
    void cmdEditShoopingListItem_Click();
    void cmdNewShoppingListItem_Click();
    void shoppingItemChecked(QTreeWidgetItem* item);

    std::unique_ptr<Ui::frmMenu> ui;
    QTabBar* tsViewWhat = nullptr;
    QLineEdit* txtBilling = nullptr;
    TypingLimit* m_itemTyping = nullptr;     // the cell editor over an explanation
    TypingLimit* m_chargeTyping = nullptr;   // and over a charge
    bool m_loaded = false;
    bool m_showAllPending = false;     // the finder's Show All waits for the finder to be shown
    bool m_cancelled = false;
    bool m_closing = false;
    bool m_holdBilling = false;        // a refused charge takes the focus back
    bool m_telling = false;            // a refused text is being told
    bool m_refocusing = false;         // the focus goes back to a refused box: no box is being left
    bool m_filling = false;            // controls are being filled from the record
    bool m_changedByTyping = false;    // the change flag stands for a text typed and not taken yet
    bool bLoadingCurrentItem = false;
    struct CountShown {
        qsizetype line = -1;            // none
        double servings = 0;
        int labels = 0;
        std::optional<Money> cost;
        bool shoppingStale = false;
    } m_countShown;
    bool m_exclusionOn = false;
    MenuDocument m_doc;                // the open menu
    QList<MenuLine> m_otherLines;      // another menu's lines, to copy from
    struct UnreadList {
        QString name;
        bool kept = false;
        bool plural = true;
        QString words;   // what the failure means, in words
    };
    QList<UnreadList> m_unreadLists;   // not told yet
    bool m_gatheringUnread = false;    // a menu is being shown
    QString m_goneCustomerMessage;     // said once the menu being shown stands whole
    QDate m_pickerDate;                // the date the program put in the picker
    QString m_taxShown;                // the text the program put in the tax box
    QString m_billingShown;            // the text the cell editor opened with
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
