#pragma once
// The program's home window: the side bar and View menu that open the four
// modules, the next menus to be served, and the references to the module
// windows that every other window reaches through it.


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
    // clears its own reference when it closes.
    QPointer<QWidget> fCustList, fCustDetail, fIngrDetail, fIngrList, fMenu, fMenuList, fReci, fReciList;

    // Bring up a module: its list, or its open detail window.
    void mnuViewCustomers_Click();
    void mnuViewIngredients_Click();
    void mnuViewMenus_Click();
    void mnuViewRecipes_Click();
    void mnuFileExit_Click();
    void mnuFileBackup_Click();
    void mnuFileRestore_Click();

    // Open a record in its detail window; sCommand is "new" or "edit", rsNav
    // the caller's list positioned on the record, or nullptr.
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
    QList<QWidget*> otherWindows() const;
    bool unloadOtherWindows();

    std::unique_ptr<Ui::frmMain> ui;
};

// The main window of the run, or nullptr before it opens and after it closed.
frmMain* mainWindow();
