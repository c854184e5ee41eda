#pragma once

#include "data/navigation.h"
// The customer editor: one customer's contact data with city and state, the
// mail link, favourite recipes, excluded ingredients, nutritional parameters
// and the menu and recipe histories; saves, steps through the list's result
// and shows the customer list again when it closes.

#include <QMainWindow>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <memory>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;
class DataError;
class RecordSet;
namespace Ui { class frmCustDetail; }

class frmCustDetail : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCustDetail(QWidget* parent = nullptr);
    ~frmCustDetail() override;

    // Inputs, read when the window is first shown.
    QString psCommand;             // "new" or "edit"
    qint32 piEditID = 0;           // the customer shown; after a save, the saved one
    RecordSet* prsNav = nullptr;   // navigation set (the list's result), or nothing

    bool bNewCustomer = false;
    bool bChanged = false;
    bool bCityChanged = false;
    bool bStateChanged = false;
    bool bLoading = false;
    bool bSkipTypeAhead = false;

    void setChanged(bool bValue);
    void clearChanged();
    bool hasUnsavedChanges() const;
    void showCustomer();
    void updateNameLabels();
    void loadCities();
    void loadStates();
    void selectCity();
    void selectState();
    void stateCleared();
    bool confirmSaveChanges();
    bool saveCustomer();

    void loadFavoriteRecipes();
    void loadExcludedIngredients();
    void loadParameters();
    void loadMenuHistory();
    void loadRecipeHistory();
    void applyMenuHistoryRange();
    void applyRecipeHistoryRange();

    // The address the mail link opens ("mailto:" and the e-mail box).
    QString sendEmailUrl() const { return m_mailUrl; }

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    using Nav = NavMove;

    void openCustomer();
    // The customer shown or stepped to is not among the editor's customers
    // (removed or marked deleted meanwhile): said, its edits dropped, and
    // nothing more can be saved from the window, which the caller closes.
    void customerGone();
    void navigate(Nav where);
    void cmdOK_Click();
    void onActivated();
    void enableNavigation(bool on);
    RecordSet& rs() const;
    bool readCustomer(qint32 id);   // the editor's record set on this customer alone; false when absent
    QVariant stored(const char* column) const;

    // Contact tab.
    void contactBoxEdited(QLineEdit* box, const char* column);
    void notesEdited();
    void nameEdited();
    void emailEdited();
    void homePhoneLeave();
    void typeAhead(QComboBox* combo);
    void comboLeave(QComboBox* combo);
    void runLeaveCheck(QWidget* w);
    void runPendingLeaveCheck();
    static bool itemSelected(const QComboBox* combo);
    void setMailUrl(const QString& url);
    void sendemail_Click();

    // Menu Preferences and Nutritional Parameters tabs.
    void loadChapterList(bool favourites);
    void addToChapterList(bool favourites);
    void removeFromList(QTreeWidget* lv, QWidget* removeButton, QWidget* changeButton);
    void addParameter();
    void changeParameter();
    // The stored amount is kept as read (a missing one stays missing).
    void setParameterRow(QTreeWidgetItem* row, const QString& comparison, const QVariant& amount,
                         const QString& name, qint32 paramId);
    void writeChapters(qint32 customerId);
    std::unique_ptr<RecordSet> readList(const char* chapter, const char* table);
    // The lists that could not be read: shown read-only, named in a message
    // once, and left as stored by the save. Those of the customer (its own
    // lists and histories) are read again with every customer shown; the
    // cities and states once per opening.
    struct UnreadList {
        QString chapter;
        QString what;
        bool damage = false;
        bool ofCustomer = true;
        bool told = false;
    };
    void noteUnreadList(const char* chapter, const char* what, const DataError& err, bool ofCustomer = true);
    bool listUnread(const char* chapter) const;
    void reportUnreadLists();
    void markUnread(QGroupBox* frame, bool unread);
    void loadPickList(QComboBox* combo, const char* command, const char* textColumn, const char* idColumn,
                      const char* what);

    // Histories: read for the customer shown when their tab is first shown
    // (or at once while it is shown), each with its range, then filled once.
    void showCurrentHistory();
    void readHistory(const char* command);
    void fillMenuHistory();
    void markUnreadFigures(bool unread);
    void fillRecipeHistory();
    void sortRecipeHistory(int column);
    void resetHistoryRanges();

    std::unique_ptr<Ui::frmCustDetail> ui;
    std::unique_ptr<RecordSet> m_ownNav;
    QWidget* m_sendemail = nullptr;   // the mail link, created with the window
    QString m_mailUrl;
    QList<UnreadList> m_unreadLists;
    QSet<QWidget*> m_typed;   // boxes with a leaving check, changed by the user and not yet left
    bool m_loaded = false;
    bool m_gone = false;      // customerGone was said; the window is closing
    bool m_menuHistoryStale = false;     // read when the Menu History tab is next shown
    bool m_recipeHistoryStale = false;   // read when the Recipe History tab is next shown
};
