#pragma once
// The program's home window: the side bar and View menu that open the four
// modules and the next menus to be served. When it opens it fills the window
// directory, through which every other window reaches the module windows.


#include "sharedui/windowdirectory.h"

#include <QMainWindow>
#include <QPointer>
#include <memory>

class RecordSet;

namespace Ui {
class frmMain;
}

class frmMain : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // The module windows while they are open (possibly hidden); each window
    // clears its own reference when it closes. They live in the window directory.
    QPointer<QWidget>& fCustList = windowDirectory().fCustList;
    QPointer<QWidget>& fCustDetail = windowDirectory().fCustDetail;
    QPointer<QWidget>& fIngrDetail = windowDirectory().fIngrDetail;
    QPointer<QWidget>& fIngrList = windowDirectory().fIngrList;
    QPointer<QWidget>& fMenu = windowDirectory().fMenu;
    QPointer<QWidget>& fMenuList = windowDirectory().fMenuList;
    QPointer<QWidget>& fReci = windowDirectory().fReci;
    QPointer<QWidget>& fReciList = windowDirectory().fReciList;

    // Bring up a module: its list, or its open detail window.
    void mnuViewCustomers_Click();
    void mnuViewIngredients_Click();
    void mnuViewMenus_Click();
    void mnuViewRecipes_Click();
    void mnuFileExit_Click();
    void mnuFileBackup_Click();
    void mnuFileRestore_Click();

    // Open a record in its detail window through the window directory;
    // sCommand is "new" or "edit", rsNav the caller's list positioned on the
    // record, or nullptr.
    void customerDetail(const QString& sCommand, qint32 iEditID, RecordSet* rsNav);
    void ingredientDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);
    void RecipeDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);
    void MenuDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav);
    void editRecipe_Click() {}

    // Activation: fills the upcoming list from rsMenuUpcoming.
    void formActivate();
    void lvUpcoming_DblClick();
    void Picture1_Click();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    template <class List, class Detail>
    void bringUpModule(const char* listName, QPointer<List>& list, QPointer<Detail>& detail);
    void fillWindowDirectory();
    QList<QWidget*> otherWindows() const;
    bool unloadOtherWindows();

    std::unique_ptr<Ui::frmMain> ui;
    bool m_upcomingUnread = false;   // told once, until a read succeeds again
};

// The main window of the run, or nullptr before it opens and after it closed.
frmMain* mainWindow();
