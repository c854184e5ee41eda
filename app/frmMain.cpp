/*
 * The program's home window, which makes the window directory point at its own openers and View
 * handlers as it opens and clears them when it is destroyed. Each activation, or a show that never
 * brings activation, reruns the MenuUpcoming query and lists up to four menus plus a "more..."
 * row, or a caption in their place. The View menu and the side-bar buttons open each module's list
 * window or bring up the one already open. Closing asks once if other windows are open, closes
 * detail windows before their lists, stops at any that refuses, then saves the placement.
 */
#include "app/frmMain.h"
#include "customers/frmCustList.h"
#include "customers/opencustomer.h"
#include "exchange/exportrecipes.h"
#include "exchange/importrecipes.h"
#include "ingredients/frmIngrList.h"
#include "ingredients/openingredient.h"
#include "menus/frmMenuList.h"
#include "menus/plannerrefresh.h"
#include "menus/plannerwindow.h"
#include "data/recordset.h"
#include "ui_frmMain.h"

#include "sharedui/artwork.h"
#include "app/frmEasterEgg.h"
#include "app/frmRestore.h"
#include "sharedui/sharedmenus.h"
#include "data/backup.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/modal.h"
#include "data/errors.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/windowfit.h"
#include "recipes/frmReciList.h"
#include "recipes/openrecipe.h"
#include "recipes/recipehooks.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QLocale>
#include <QTimer>

namespace {

// A QPointer, so it turns null by itself once the window is destroyed; mainWindow() returns it as
// it stands.
QPointer<frmMain> theMainWindow;

const QString kTitle = QStringLiteral("Zestrel");
const QString kMore = QStringLiteral("more...");
const QString kNoUpcoming = QStringLiteral("no upcoming service dates");
const QString kUpcomingUnread = QStringLiteral("The upcoming menus could not be read.");

// The same keys are read in the constructor and written in closeEvent, so the window opens again
// where it was last closed.
PlacementKeys mainPlacementKeys()
{
    // The size keys of the main window carry a "2".
    return {QStringLiteral("MainMax"), QStringLiteral("MainLeft"), QStringLiteral("MainTop"),
            QStringLiteral("Main2Width"), QStringLiteral("Main2Height")};
}

// The Date column may arrive as a date-time, a date or text. Text is tried as "yyyy-MM-dd
// HH:mm:ss", then as ISO, then by its first 10 characters as an ISO day at midnight. When all
// three fail, the result is an invalid QDateTime.
QDateTime serviceDate(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().startOfDay();
    const QString s = v.toString().trimmed();
    QDateTime d = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(s, Qt::ISODate);
    if (!d.isValid())
        d = QDate::fromString(s.left(10), Qt::ISODate).startOfDay();
    return d;
}

// The record's id: the number at the start of a list key ("123M").
qint32 keyId(const QString& key)
{
    // Counts the leading digits: "123M" gives n = 3 and so 123. A key with no leading digit, such
    // as "New", gives an empty text and so 0.
    qsizetype n = 0;
    while (n < key.size() && key.at(n).isDigit())
        ++n;
    return key.left(n).toInt();
}

// Walks every top-level widget, hidden ones included, and returns the first whose object name
// matches, or nullptr.
QWidget* loadedWindow(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return w;
    return nullptr;
}

} // namespace

frmMain* mainWindow()
{
    return theMainWindow;
}

frmMain::frmMain(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::frmMain>())
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    ui->setupUi(this);
    // Closing destroys the window, so the destructor clears the directory and theMainWindow turns
    // null.
    setAttribute(Qt::WA_DeleteOnClose);
    theMainWindow = this;
    fillWindowDirectory();

    ui->Picture1->setPixmap(productPicture(120));
    // Lets eventFilter take clicks on the product picture.
    ui->Picture1->installEventFilter(this);
    ui->cmdCustomers->setIcon(modulePicture(ModulePicture::Customers));
    ui->cmdIngredients->setIcon(modulePicture(ModulePicture::Ingredients));
    ui->cmdMenu->setIcon(modulePicture(ModulePicture::Menus));
    ui->cmdRecipes->setIcon(modulePicture(ModulePicture::Recipes));
    // The date column fits its text and the menu name takes the remaining width.
    ui->lvUpcoming->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    ui->lvUpcoming->header()->setStretchLastSection(true);
    // Neither is shown until formActivate chooses one by its row count.
    ui->lvUpcoming->hide();
    ui->lblNoUpcoming->hide();
    ui->lblNoUpcoming->setWordWrap(true);

    // Today's date in the long local format. Its stretch of 1 takes the free width of the status
    // bar, while the version stays at the right.
    auto* lblToday = new QLabel(QLocale().toString(QDate::currentDate(), QLocale::LongFormat), this);
    lblToday->setObjectName(QStringLiteral("lblToday"));
    ui->StatusBar->addWidget(lblToday, 1);
    auto* lblRelease = new QLabel(QStringLiteral("Version ") + versionStamp(), this);
    lblRelease->setObjectName(QStringLiteral("lblRelease"));
    ui->StatusBar->addPermanentWidget(lblRelease);
    // At its smallest the window still shows every caption whole: its own
    // smallest size, or more where the captions in their font need it,
    // measured with the upcoming column as activation shows it.
    ui->lblNoUpcoming->setVisible(true);
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));
    ui->lblNoUpcoming->hide();

    connect(ui->cmdCustomers, &QToolButton::clicked, this, &frmMain::mnuViewCustomers_Click);
    connect(ui->cmdIngredients, &QToolButton::clicked, this, &frmMain::mnuViewIngredients_Click);
    connect(ui->cmdMenu, &QToolButton::clicked, this, &frmMain::mnuViewMenus_Click);
    connect(ui->cmdRecipes, &QToolButton::clicked, this, &frmMain::mnuViewRecipes_Click);
    connect(ui->mnuViewCustomers, &QAction::triggered, this, &frmMain::mnuViewCustomers_Click);
    connect(ui->mnuViewIngredients, &QAction::triggered, this, &frmMain::mnuViewIngredients_Click);
    connect(ui->mnuViewMenus, &QAction::triggered, this, &frmMain::mnuViewMenus_Click);
    connect(ui->mnuViewRecipes, &QAction::triggered, this, &frmMain::mnuViewRecipes_Click);
    connect(ui->mnuFileExit, &QAction::triggered, this, &frmMain::mnuFileExit_Click);
    connect(ui->mnuFileBackup, &QAction::triggered, this, &frmMain::mnuFileBackup_Click);
    connect(ui->mnuFileRestore, &QAction::triggered, this, &frmMain::mnuFileRestore_Click);
    // The shared menus must be wired first, so that the loop below removes the handlers they gave
    // the clipboard items.
    wireSharedMenus(this);
    // The main window holds no editable text: its clipboard items do nothing.
    for (QAction* a : {ui->mnuCut, ui->mnuCopy, ui->mnuPaste})
        disconnect(a, &QAction::triggered, nullptr, nullptr);
    connect(ui->lvUpcoming, &QTreeWidget::itemDoubleClicked, this, &frmMain::lvUpcoming_DblClick);

    // This window and every one opened from it stand wholly on the screen.
    keepWindowsOnScreen();
    loadWindowPlacement(this, mainPlacementKeys());
    QApplication::restoreOverrideCursor();
}

// Only entries that still name this window are cleared, so the entries of another main window are
// left in place. The lambdas stored in fillWindowDirectory capture this and must not outlive it.
frmMain::~frmMain()
{
    // The openers reach this window; modules left open find none.
    WindowDirectory& dir = windowDirectory();
    if (dir.mainWindow == this) {
        dir.customerDetail = dir.ingredientDetail = dir.RecipeDetail = dir.MenuDetail = nullptr;
        dir.mnuViewCustomers_Click = dir.mnuViewIngredients_Click = dir.mnuViewMenus_Click =
            dir.mnuViewRecipes_Click = nullptr;
        dir.mainWindow = nullptr;
        menuSavedHandler() = nullptr;
    }
}

// The eight module references are fields of the directory, reached through frmMain's reference
// members, so nulling them here clears the directory's copies.
void frmMain::fillWindowDirectory()
{
    WindowDirectory& dir = windowDirectory();
    dir.mainWindow = this;
    for (QPointer<QWidget>* ref : {&fCustList, &fCustDetail, &fIngrDetail, &fIngrList, &fMenu, &fMenuList, &fReci,
                                   &fReciList})
        *ref = nullptr;
    dir.customerDetail = openCustomerDetail;
    dir.ingredientDetail = openIngredientDetail;
    dir.RecipeDetail = openRecipeDetail;
    dir.MenuDetail = openMenuDetail;
    dir.mnuViewCustomers_Click = [this] { mnuViewCustomers_Click(); };
    dir.mnuViewIngredients_Click = [this] { mnuViewIngredients_Click(); };
    dir.mnuViewMenus_Click = [this] { mnuViewMenus_Click(); };
    dir.mnuViewRecipes_Click = [this] { mnuViewRecipes_Click(); };
    // Recipe windows reach the planner refresh and the import and export through these hooks
    // rather than through this class.
    recipeServices().refreshMenuPlanner = refreshPlannerRecipeSearch;
    // The upcoming menus beside the planner show a menu as it was saved.
    menuSavedHandler() = [this] { formActivate(); };
    recipeServices().exportRecipes = doExportRecipes;
    recipeServices().importRecipes = doImportRecipes;
}

// Each event is still passed on to QMainWindow after the upcoming list has been refreshed.
bool frmMain::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        formActivate();
        break;
    case QEvent::Show:
        // Windows without a window system (offscreen) are never activated.
        if (!e->spontaneous())
            QTimer::singleShot(0, this, [this] {
                // The check runs once the event loop has handled the show; by then an activated
                // window has already refreshed through WindowActivate.
                if (!isActiveWindow())
                    formActivate();
            });
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

bool frmMain::eventFilter(QObject* watched, QEvent* e)
{
    // A release on the picture counts as its click and is consumed there. Every other event goes
    // on as usual.
    if (watched == ui->Picture1 && e->type() == QEvent::MouseButtonRelease) {
        Picture1_Click();
        return true;
    }
    return QMainWindow::eventFilter(watched, e);
}

// Clears and refills the list from the shared MenuUpcoming record set. It is requeried when
// already open and run by name the first time.
void frmMain::formActivate()
{
    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("MenuUpcoming"));
    ui->lvUpcoming->clear();
    int rows = 0;
    try {
        if (rs.isOpen())
            rs.requery();
        else
            env.run(QStringLiteral("MenuUpcoming"));
        rows = rs.recordCount();
        if (rows > 0) {
            rs.moveFirst();
            QFont bold = ui->lvUpcoming->font();
            bold.setBold(true);
            // With 6 rows, the loop adds four items and the check below adds a fifth "more..."
            // row. Each item keeps the menu id followed by "M" as its key, which keyId reads back.
            for (int i = 0; i < 4 && !rs.eof(); ++i) {
                auto* item = new QTreeWidgetItem(ui->lvUpcoming);
                item->setData(0, Qt::UserRole,
                              rs.value(QStringLiteral("MenuID")).toString() + QLatin1Char('M'));
                item->setText(0, QLocale().toString(serviceDate(rs.value(QStringLiteral("Date"))).date(),
                                                    QLocale::ShortFormat));
                item->setFont(0, bold);
                item->setText(1, rs.value(QStringLiteral("menuname")).toString());
                rs.moveNext();
            }
            if (rows > 4) {
                auto* more = new QTreeWidgetItem(ui->lvUpcoming);
                // "New" carries no leading digit, but a double-click on this row opens the menu
                // list and never reads that key.
                more->setData(0, Qt::UserRole, QStringLiteral("New"));
                more->setText(0, QStringLiteral(" "));
                more->setText(1, kMore);
            }
        }
        // A successful read resets the flag, so the next failure is reported again.
        m_upcomingUnread = false;
    } catch (const std::exception& e) {
        // Activation runs again and again: the caption says it in place of
        // the list, and the log has it once, not a box at every activation.
        if (!m_upcomingUnread)
            failureInWords(kUpcomingUnread, e);
        m_upcomingUnread = true;
        ui->lvUpcoming->clear();
        rows = 0;
    }
    ui->lblNoUpcoming->setText(m_upcomingUnread ? kUpcomingUnread : kNoUpcoming);
    // Exactly one of the list and the caption is visible; a failed read counts as zero rows.
    ui->lvUpcoming->setVisible(rows > 0);
    ui->lblNoUpcoming->setVisible(rows == 0);
    // Nothing is left current or selected, so a double-click acts only on a row the user has just
    // picked.
    ui->lvUpcoming->clearSelection();
    ui->lvUpcoming->setCurrentItem(nullptr, 0, QItemSelectionModel::NoUpdate);
}

void frmMain::lvUpcoming_DblClick()
{
    QTreeWidgetItem* item = ui->lvUpcoming->currentItem();
    // Guards against a double-click when no row is both current and selected, which is how
    // formActivate leaves the list.
    if (!item || !item->isSelected())
        return;
    if (item->text(1) == kMore) {
        mnuViewMenus_Click();
    } else {
        // The opener says so when the planner already holds a menu.
        MenuDetail(QStringLiteral("edit"), keyId(item->data(0, Qt::UserRole).toString()), nullptr);
    }
}

// Both sides are lowered before comparing, so case does not matter. A cancelled box, with ok
// false, returns at once.
void frmMain::Picture1_Click()
{
    bool ok = false;
    const QString answer = inputBox(QStringLiteral("Which spice gives a goulash its deep red colour?"),
                                    QStringLiteral("Easter Egg Question"), QString(), &ok);
    const QString word =
        getSetting(QStringLiteral("Settings"), QStringLiteral("EasterEggAnswer"), QStringLiteral("paprika")).toLower();
    if (!ok || answer.toLower() != word)
        return;
    auto* credits = new frmEasterEgg(this);
    showModal(credits, this);
    // The dialog is created without WA_DeleteOnClose here and is deleted once showModal returns.
    delete credits;
}

// When a window with that list's name exists, a minimised list is shown first, otherwise an open
// detail window, otherwise the list, or the window found when the pointer is null. When none
// exists, it does nothing.
template <class List, class Detail>
void frmMain::bringUpModule(const char* listName, QPointer<List>& list, QPointer<Detail>& detail)
{
    if (QWidget* loaded = loadedWindow(listName)) {
        if (list && list->isMinimized())
            showWindow(list);
        else if (detail)
            showWindow(detail);
        else
            showWindow(list ? static_cast<QWidget*>(list) : loaded);
        return;
    }
    // The module's list window is created here once its module is part of
    // the program; until then its commands stay disabled.
}

void frmMain::mnuViewCustomers_Click()
{
    // The search is by object name, so a list window opened elsewhere, or a hidden one, is brought
    // up rather than a second one being made.
    if (loadedWindow("frmCustList")) {
        bringUpModule("frmCustList", fCustList, fCustDetail);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The customer list is made only when the reference is null. Unlike the other three lists, it
    // is given no bSelectMode.
    if (!fCustList)
        fCustList = new frmCustList;
    showWindow(fCustList);
    QApplication::restoreOverrideCursor();
}

void frmMain::mnuViewIngredients_Click()
{
    if (loadedWindow("frmIngrList")) {
        bringUpModule("frmIngrList", fIngrList, fIngrDetail);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fIngrList) {
        auto* list = new frmIngrList;
        // bSelectMode is set false before the list is first shown.
        list->bSelectMode = false;
        fIngrList = list;
    }
    showWindow(fIngrList);
    QApplication::restoreOverrideCursor();
}

void frmMain::mnuViewMenus_Click()
{
    if (loadedWindow("frmMenuList")) {
        bringUpModule("frmMenuList", fMenuList, fMenu);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fMenuList) {
        auto* list = new frmMenuList;
        list->bSelectMode = false;
        fMenuList = list;
    }
    showWindow(fMenuList);
    QApplication::restoreOverrideCursor();
}

void frmMain::mnuViewRecipes_Click()
{
    if (loadedWindow("frmReciList")) {
        bringUpModule("frmReciList", fReciList, fReci);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!fReciList) {
        auto* list = new frmReciList;
        list->bSelectMode = false;
        fReciList = list;
    }
    showWindow(fReciList);
    QApplication::restoreOverrideCursor();
}

// The four detail openers pass straight on to whatever the window directory holds.
// fillWindowDirectory sets them, and the destructor clears them.
void frmMain::MenuDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    windowDirectory().MenuDetail(sCommand, lEditID, rsNav);
}

void frmMain::customerDetail(const QString& sCommand, qint32 iEditID, RecordSet* rsNav)
{
    windowDirectory().customerDetail(sCommand, iEditID, rsNav);
}

void frmMain::ingredientDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    windowDirectory().ingredientDetail(sCommand, lEditID, rsNav);
}

void frmMain::RecipeDetail(const QString& sCommand, qint32 lEditID, RecordSet* rsNav)
{
    windowDirectory().RecipeDetail(sCommand, lEditID, rsNav);
}

void frmMain::mnuFileExit_Click()
{
    // Goes through closeEvent, with its question and the closing of the other windows.
    close();
}

void frmMain::mnuFileBackup_Click()
{
    QString damage;
    // The "B" tag is what the restore window lists as "Zestrel File Backup". The routine only
    // reports damage through the text it fills, which stays empty otherwise.
    doBackup(QStringLiteral("B"), false, nullptr, nullptr, BackupCopy::Snapshot, &damage);
    if (damage.isEmpty())
        return;
    // No backup is kept that File > Restore would refuse; one on file may put
    // the data back.
    if (msgBox(QStringLiteral("The data file is damaged: ") + damage + QStringLiteral("\r\r")
                   + QStringLiteral("The backup was not kept, as File > Restore could not put it back.")
                   + QStringLiteral("\r\r") + QStringLiteral("Restore a backup now?"),
               vbYesNo | vbExclamation, QStringLiteral("Zestrel Backup"))
        == vbYes)
        mnuFileRestore_Click();
}

void frmMain::mnuFileRestore_Click()
{
    auto* restore = new frmRestore(this);
    showModal(restore, this);
    // The flag is read before the dialog is deleted.
    const bool restored = restore->bRestored;
    delete restore;
    // A new copy of the program has been started on the restored file.
    if (restored)
        mnuFileExit_Click();
}

// Other windows whose object name starts with "frm" come first, then the module windows, details
// before lists. Hidden windows are included, because topLevelWidgets lists them.
QList<QWidget*> frmMain::otherWindows() const
{
    // Detail windows go before their lists, whose own closing looks at them.
    QList<QWidget*> ordered;
    for (const QPointer<QWidget>* ref : {&fReci, &fMenu, &fIngrDetail, &fCustDetail, &fReciList, &fMenuList,
                                         &fIngrList, &fCustList})
        if (*ref)
            ordered << ref->data();
    QList<QWidget*> others;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w != this && w->objectName().startsWith(QLatin1String("frm")) && !ordered.contains(w))
            others << w;
    return others + ordered;
}

bool frmMain::unloadOtherWindows()
{
    // Guarded copies, so any window destroyed while another is closing reads as null and is
    // skipped.
    QList<QPointer<QWidget>> windows;
    for (QWidget* w : otherWindows())
        windows << w;
    for (const QPointer<QWidget>& w : windows)
        if (w && !w->close()) {
            // What it waits for (an answer, a text it refused) is seen there,
            // once the focus the exit question gives back has come back.
            QTimer::singleShot(0, w, [w] {
                w->raise();
                w->activateWindow();
            });
            // Stops at the first window that refuses to close. The windows after it stay open.
            return false;
        }
    return true;
}

void frmMain::closeEvent(QCloseEvent* e)
{
    // The exit question comes only when another window is open, hidden ones included. Any answer
    // other than Yes cancels the close.
    if (!otherWindows().isEmpty()) {
        const int answer = msgBox(QStringLiteral("This will close all open windows.") + QStringLiteral("\r\r")
                                      + QStringLiteral("Are you sure you wish to exit ") + kTitle + QLatin1Char('?'),
                                  vbYesNo | vbQuestion, QStringLiteral("Query: ") + kTitle);
        if (answer != vbYes) {
            e->ignore();
            return;
        }
    }

    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A window that refuses to close (unsaved changes kept) keeps the program open.
    if (!unloadOtherWindows()) {
        QApplication::restoreOverrideCursor();
        e->ignore();
        return;
    }
    // The placement is saved only once every other window has closed and the close goes ahead.
    saveWindowPlacement(this, mainPlacementKeys());
    QApplication::restoreOverrideCursor();
    e->accept();
}
