/*
 * Lists menus found by customer name and service date. In the normal window it opens the planner
 * on a selected menu or a new one, deletes selected menus together with their dependent rows, and
 * prints them. In picker mode it hands the chosen MenuIDs back through pcSelectedIDs and bok. The
 * first show runs ensureLoaded, which runs the first search. Every search goes through
 * performMenuSearch, which rebuilds the shared record set, refills MenuListModel and remembers the
 * WHERE and FROM text for later repeats. checkItemsSelected is called after each change of rows or
 * selection so the commands match what is selected.
 */
#include "menus/frmMenuList.h"
#include "ui_frmMenuList.h"

#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "menus/frmAdvSearchMenu.h"
#include "menus/menulistmodel.h"
#include "menus/menusearch.h"
#include "menus/menusidebar.h"
#include "menus/plannerwindow.h"
#include "menus/planner_common.h"
#include "platform/clickguard.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "reports/reportglobals.h"
#include "reports/showreports.h"
#include "sharedui/recordkeys.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

namespace {

// Caption of the failure message boxes raised by searching, reading and deleting.
const QString kTitle = QStringLiteral("Zestrel");

} // namespace

frmMenuList::frmMenuList(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmMenuList>())
{
    ui->setupUi(this);
    setProperty("helpContextId", 12100);
    wireServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);
    keepMenuSideBar(ui->SideBar, QStringLiteral("Menus"));

    QTreeView* lv = ui->lvResults;
    // The model is parented to the view, which deletes it; m_rows is only a pointer to it.
    m_rows = new MenuListModel(lv);
    QHeaderView* header = lv->header();
    // Only column 1 stretches, so resizing the window widens the middle column while columns 0 and
    // 2 stay at 90 and 50 pixels.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(0, 90);
    header->resizeSection(2, 50);
    // Lets eventFilter turn Return, Enter and Delete pressed in the list into Select, Edit or
    // Delete.
    lv->installEventFilter(this);

    QStyle* st = style();
    ui->cmdNew->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    ui->cmdEdit->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdDelete->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    ui->cmdPrint->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    ui->cmdClose->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    ui->cmdSelect->setIcon(st->standardIcon(QStyle::SP_DialogOkButton));
    ui->cmdCancel->setIcon(st->standardIcon(QStyle::SP_DialogCancelButton));
    // Cancel and Select stay hidden until onActivated shows them in picker mode; nothing here
    // shows Duplicate again.
    ui->cmdCancel->hide();
    ui->cmdSelect->hide();
    ui->cmdDuplicate->hide();

    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmMenuList::cmdSearch_Click);
    connect(ui->txtLastName, &QLineEdit::returnPressed, this, &frmMenuList::cmdSearch_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmMenuList::cmdReset_Click);
    connect(ui->mnuResetSearch, &QAction::triggered, this, &frmMenuList::cmdReset_Click);
    connect(ui->cmdAdvancedSearch, &QPushButton::clicked, this, &frmMenuList::cmdAdvancedSearch_Click);
    leaveRecordKeysToWindow(ui->fraSearch);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmMenuList::cmdNew_Click);
    connect(ui->mnuRecNew, &QAction::triggered, this, &frmMenuList::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmMenuList::cmdEdit_Click);
    connect(ui->mnuRecEdit, &QAction::triggered, this, &frmMenuList::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmMenuList::cmdDelete_Click);
    connect(ui->mnuRecDelete, &QAction::triggered, this, &frmMenuList::cmdDelete_Click);
    // Copy does nothing but beep.
    connect(ui->mnuRecCopy, &QAction::triggered, this, [] { beep(); });
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmMenuList::cmdPrint_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmMenuList::cmdPrint_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmMenuList::cmdClose_Click);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmMenuList::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmMenuList::cmdCancel_Click);
    connect(ui->mnuSelectAll, &QAction::triggered, this, &frmMenuList::selectAll);
    connect(lv->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmMenuList::checkItemsSelected);
    connect(lv, &QTreeView::doubleClicked, this, [this] { lvResults_DblClick(); });
    wireSharedMenus(this);

    // Select All stays off until a search finds rows, and with nothing selected yet
    // checkItemsSelected disables the selection commands.
    ui->mnuSelectAll->setEnabled(false);
    checkItemsSelected();
    fitLeastSize();
}

frmMenuList::~frmMenuList() = default;

// At its smallest the window still shows every caption, button and date
// whole: its designed least size, grown where they need more.
void frmMenuList::fitLeastSize()
{
    // The designed minimum is captured once, so each call starts from it rather than from an
    // earlier enlarged minimum; the least size can shrink again when picker mode hides buttons.
    // For example, designed 400x300 with a hint of 450x280 gives a minimum of 450x300.
    if (!m_designedLeast.isValid())
        m_designedLeast = minimumSize();
    setMinimumSize(m_designedLeast.expandedTo(minimumSizeHint()));
}

// ---------------------------------------------------------------- life cycle

void frmMenuList::ensureLoaded()
{
    // Runs once per window object; a window hidden and shown again keeps its filters and results.
    if (m_loaded)
        return;
    m_loaded = true;
    // Only the normal list deletes itself on close; a picker must outlive its close so its creator
    // can read bok and pcSelectedIDs.
    if (!bSelectMode)
        setAttribute(Qt::WA_DeleteOnClose);
    loadWindowPlacement(this, QStringLiteral("MLst"));
    ui->cmdCancel->hide();
    ui->cmdSelect->hide();
    // First load uses date option 0 and an empty name, unlike Reset, which uses option 1.
    ui->comboServiceDate->setCurrentIndex(0);
    applyServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);
    ui->txtLastName->clear();
    cmdSearch_Click();
    ui->cmdDuplicate->hide();
    // A picker gets its Select and Cancel buttons at once, without waiting for an activation
    // event.
    if (bSelectMode)
        onActivated();
}

void frmMenuList::showEvent(QShowEvent* e)
{
    ensureLoaded();
    QMainWindow::showEvent(e);
}

bool frmMenuList::event(QEvent* e)
{
    // Each activation runs onActivated again, so the window menus are refreshed and a picker keeps
    // its reduced set of buttons.
    if (e->type() == QEvent::WindowActivate)
        onActivated();
    return QMainWindow::event(e);
}

void frmMenuList::onActivated()
{
    if (isMinimized())
        showNormal();
    updateWindowMenus(this);
    if (!bSelectMode)
        return;
    // In a picker only Select and Cancel remain, and the record menu items are disabled;
    // checkItemsSelected then leaves them that way.
    for (QWidget* w : {ui->cmdDelete, ui->cmdDuplicate, ui->cmdEdit, ui->cmdNew, ui->cmdPrint, ui->cmdClose})
        w->hide();
    ui->Line1->hide();
    ui->cmdCancel->show();
    ui->cmdSelect->show();
    for (QAction* a : {ui->mnuRecCopy, ui->mnuRecNew, ui->mnuRecEdit, ui->mnuRecDelete})
        a->setEnabled(false);
    fitLeastSize();
}

void frmMenuList::keyPressEvent(QKeyEvent* e)
{
    // Esc closes the window (and, in a picker, answers "no menu").
    if (e->key() == Qt::Key_Escape) {
        cmdClose_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmMenuList::closeEvent(QCloseEvent* e)
{
    saveWindowPlacement(this, QStringLiteral("MLst"));
    // Only the normal list is registered in the window directory; clearing the entry only when it
    // points here leaves another list's entry intact.
    if (!bSelectMode && windowDirectory().fMenuList == this)
        windowDirectory().fMenuList = nullptr;
    QMainWindow::closeEvent(e);
}

bool frmMenuList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lvResults && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Return and Enter are always consumed, even when the command is disabled, so the tree
            // view never sees them.
            if (bSelectMode && ui->cmdSelect->isEnabled())
                cmdSelect_Click();
            else if (!bSelectMode && ui->cmdEdit->isEnabled())
                cmdEdit_Click();
            return true;
        }
        // Delete is consumed only when a deletion would run; otherwise it passes on to the view.
        if (key == Qt::Key_Delete && !bSelectMode && ui->cmdDelete->isEnabled()) {
            cmdDelete_Click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------ searching

void frmMenuList::cmdSearch_Click()
{
    // The text always starts with WHERE and always ends with the date condition; the name
    // condition goes in only when a name was typed.
    QString where = QStringLiteral("WHERE ");
    if (!ui->txtLastName->text().isEmpty())
        where += customerNameCondition(ui->txtLastName->text());
    where += serviceDateCondition(ui->txtDate2->date(), ui->txtDate1->date());
    performMenuSearch(where, menuCustomerTables(), QStringLiteral("ORDER BY firstname"));
}

void frmMenuList::cmdReset_Click()
{
    ui->txtLastName->clear();
    // Reset searches with an empty WHERE, so the date option chosen here does not narrow this
    // search.
    ui->comboServiceDate->setCurrentIndex(1);
    applyServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);
    performMenuSearch(QString(), menuCustomerTables(), QStringLiteral("ORDER BY firstname"));
    checkItemsSelected();
}

void frmMenuList::cmdAdvancedSearch_Click()
{
    frmAdvSearchMenu dlg(this);
    showModal(&dlg, this);
    // A cancelled dialog, or an empty clause, leaves the list as it was.
    if (dlg.bok && !dlg.sWhereClause.isEmpty())
        performMenuSearch(dlg.sWhereClause, dlg.sTableClause, QStringLiteral("ORDER BY firstname"));
}

bool frmMenuList::performMenuSearch(const QString& sWhereClause, const QString& sTableClause,
                                    const QString& sOrderColumn)
{
    // Copies the FROM text so the other overload may write a default into it without touching the
    // caller's string.
    QString tables = sTableClause;
    return performMenuSearch(sWhereClause, tables, sOrderColumn);
}

// The third parameter is ignored.
bool frmMenuList::performMenuSearch(const QString& sWhereClause, QString& sTableClause, const QString&)
{
    // An empty FROM repeats the last successful one; the refresh after a delete relies on this.
    if (sTableClause.isEmpty())
        sTableClause = psMenuTC;
    WaitCursor wait;

    // The record set is the planner's navigation set; it reads its rows only
    // when the planner walks them. The list reads the ids it shows.
    RecordSet& rs = searchRecordSet(QStringLiteral("MenuList"), bSelectMode, m_pickerRows);
    // Any DataError raised while closing, re-sourcing, filling the model or opening goes to the
    // catch below.
    try {
        if (rs.isOpen())
            rs.close();
        rs.setFilter(QString());
        rs.setSort(QString());
        rs.setSource(QStringLiteral("SELECT DISTINCT Menus.MenuID, Menus.Date, Menus.Note, Customers.Firstname, "
                                    "Customers.Lastname, substr(menus.date, 1, 10) as sortdate FROM ")
                     + sTableClause + QLatin1Char(' ') + sWhereClause);
        m_rows->search(sTableClause, sWhereClause);
        rs.openOnFirstUse();
    } catch (const DataError& e) {
        // On failure the count reads 0 and Select All is off. psMenuWC and psMenuTC keep the last
        // search that worked, because they are written only after success.
        ui->lblTotal->setText(QStringLiteral("Menus:0"));
        ui->mnuSelectAll->setEnabled(false);
        checkItemsSelected();
        wait.done();
        msgBox(failureMessage(QStringLiteral("The menu search could not be run."), e), vbOKOnly | vbExclamation, kTitle);
        return false;
    }

    const int count = m_rows->count();
    ui->lblTotal->setText(QStringLiteral("Menus:") + QString::number(count));
    ui->mnuSelectAll->setEnabled(count != 0);

    // Saved only after success, so later repeats reuse a clause that ran.
    psMenuWC = sWhereClause;
    psMenuTC = sTableClause;
    wait.done();
    checkItemsSelected();
    return true;
}

// ------------------------------------------------------------------ selection

QString frmMenuList::getSelectedMenuFilter() const
{
    QStringList parts;
    const std::vector<qint64> rows = m_rows->selectedIds();
    // Ids are read in reverse: selected ids 5 and 9 give "MenuID=9 or MenuID=5".
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        parts << QStringLiteral("MenuID=") + QString::number(*it);
    return parts.join(QStringLiteral(" or "));
}

QString frmMenuList::getSelectedMenuIDs() const
{
    QStringList parts;
    const std::vector<qint64> rows = m_rows->selectedIds();
    // Reversed as above, so ids 5 and 9 give "9,5".
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        parts << QString::number(*it);
    return parts.join(QLatin1Char(','));
}

void frmMenuList::checkItemsSelected()
{
    // Select, Edit, Delete and Print follow whether any row is selected. The record menu items
    // follow it only in the normal list, so a picker keeps the ones onActivated disabled.
    const bool any = ui->lvResults->selectionModel()->hasSelection();
    ui->cmdSelect->setEnabled(any);
    ui->cmdEdit->setEnabled(any);
    ui->cmdDelete->setEnabled(any);
    ui->cmdPrint->setEnabled(any);
    ui->mnuPrint->setEnabled(any);
    if (!bSelectMode) {
        ui->mnuRecEdit->setEnabled(any);
        ui->mnuRecDelete->setEnabled(any);
        ui->mnuRecCopy->setEnabled(any);
    }
}

bool frmMenuList::selectMenu(qint32 menuId)
{
    const int row = m_rows->rowOfId(menuId);
    // A menu not in the current result returns false and leaves the selection alone.
    if (row < 0)
        return false;
    m_rows->selectOnly(ui->lvResults, row);
    checkItemsSelected();
    return true;
}

void frmMenuList::selectAll()
{
    ui->lvResults->selectAll();
    // Focus goes to the list so that Return and Delete reach eventFilter.
    ui->lvResults->setFocus();
    checkItemsSelected();
}

// ------------------------------------------------------------ record commands

void frmMenuList::openEditor(qint32 menuId)
{
    // The list stays as it is while the planner holds a menu, even this one.
    if (plannerHoldsAMenu())
        return;
    // The planner walks the list's own result newest first, the order of the
    // search's record set sorted by date, without reading that set.
    std::vector<qint64> walk;
    try {
        walk = m_rows->idsNewestFirst();
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The menus could not be read."), e), vbOKOnly | vbExclamation, kTitle);
        return;
    }
    // The id list is moved into the planner call.
    openMenuDetailOver(QStringLiteral("edit"), menuId, std::move(walk));
    // The list hides only once the planner has opened; if it did not open, the list stays.
    hidePastTheClick();
}

// After a click the list stays while a double click lasts, so that its
// second press finds the list and not the window opened under it.
void frmMenuList::hidePastTheClick()
{
    afterTheClick(this, [this] {
        // Hides only if the planner window exists and is still open when the click is over.
        if (stillOpen(windowDirectory().fMenu))
            hide();
    });
}

void frmMenuList::cmdNew_Click()
{
    // There is no new menu from a picker, nor while the planner holds a menu.
    if (bSelectMode || plannerHoldsAMenu())
        return;
    // The planner is made as the new-menu dialog opens: after a key the list
    // goes first, as it always did.
    if (clickUnderWay())
        hidePastTheClick();
    else
        hide();
    openMenuDetail(QStringLiteral("new"), 0, nullptr);
}

void frmMenuList::cmdEdit_Click()
{
    if (bSelectMode)
        return;
    const std::vector<qint64> rows = m_rows->selectedIds();
    if (rows.empty())
        return;
    // The bottom-most selected row.
    openEditor(qint32(rows.back()));
}

void frmMenuList::lvResults_DblClick()
{
    // Ignored in a picker and on an empty list. The current index, not the selection, chooses the
    // row, so the double-clicked row opens.
    if (bSelectMode || m_rows->count() == 0)
        return;
    checkItemsSelected();
    const QModelIndex current = ui->lvResults->currentIndex();
    if (!current.isValid())
        return;
    openEditor(qint32(m_rows->idAt(current.row())));
}

void frmMenuList::cmdDelete_Click()
{
    if (bSelectMode)
        return;
    // The planner owns the menu it holds: no menu goes while it is open.
    if (windowDirectory().fMenu) {
        msgBox(QStringLiteral("The Menu window must be closed in order to delete menus."), vbOKOnly | vbExclamation,
               QStringLiteral("Delete Menu"));
        return;
    }
    QStringList ids;
    for (const qint64 id : m_rows->selectedIds())
        ids << QString::number(id);
    // With nothing selected there is no prompt and no refresh.
    if (ids.isEmpty())
        return;
    // Selected ids 3 and 7 give "3,7", used as IN (3,7) in each DELETE.
    const QString idList = ids.join(QLatin1Char(','));

    WaitCursor wait;
    glMsgAnswer = msgBox(QStringLiteral("Are you sure you want to permanently delete the selected menus(s)?\r\n"
                                        "Deleteing Menus will also delete any associated shopping lists."),
                         vbYesNo | vbQuestion, QStringLiteral("Delete Menu"));
    if (glMsgAnswer != vbYes)
        return;

    // The menus and everything under them go together or not at all, so no
    // lines, shopping items or billing rows are left without their menu.
    Connection& conn = VederID().deVidur();
    // Holds the table whose DELETE is running so the error text can name it; it is cleared before
    // commit, so a failed commit reports no table.
    QString failedTable;
    try {
        Transaction tx(conn);
        for (const char* table : {"Menus", "RecipesToMenus", "MenuShoppingItems", "MenuBilling"}) {
            failedTable = QLatin1String(table);
            conn.execute(QStringLiteral("DELETE FROM ") + failedTable + QStringLiteral(" WHERE MenuID in (") + idList
                         + QLatin1Char(')'));
        }
        failedTable.clear();
        tx.commit();
    } catch (const DataError& e) {
        wait.done();
        // A file-in-use error gets the general failure text instead of the table name and error
        // code.
        if (meansFileInUse(e))
            msgBox(failureMessage(QStringLiteral("No menu was deleted."), e), vbOKOnly | vbExclamation, kTitle);
        else
            msgBox(QStringLiteral("Delete from ") + failedTable + QStringLiteral(" was unsuccessful.\r")
                       + QStringLiteral("Error ") + QString::number(e.code()) + QStringLiteral(": ") + e.message()
                       + QStringLiteral("\rNo menu was deleted."),
                   vbOKOnly, kTitle);
    }
    // Runs after a failed delete too, with the last WHERE and an empty FROM, which repeats the
    // last FROM.
    performMenuSearch(psMenuWC, QString(), QStringLiteral("ORDER BY firstname"));
}

void frmMenuList::cmdPrint_Click()
{
    const QString ids = getSelectedMenuIDs();
    // A picker never prints.
    if (bSelectMode || ids.isEmpty())
        return;
    showReports(REPORT_SECTION_MENUS, this, ids);
}

void frmMenuList::cmdSelect_Click()
{
    const std::vector<qint64> rows = m_rows->selectedIds();
    if (rows.empty())
        return;
    // When goingAfterTheClick(this) is true the press is ignored, and neither the ids nor bok
    // change.
    if (goingAfterTheClick(this))
        return;
    // Ids are appended to pcSelectedIDs, not put in place of what it already holds.
    for (const qint64 id : rows)
        pcSelectedIDs << qint32(id);
    bok = true;
    hideAfterTheClick(this);
}

void frmMenuList::cmdCancel_Click()
{
    if (goingAfterTheClick(this))
        return;
    // bok false tells the creator that no menu was picked.
    bok = false;
    hideAfterTheClick(this);
}

void frmMenuList::cmdClose_Click()
{
    // In a picker, closing answers "no menu"; in the normal list bok is left as it is.
    if (bSelectMode)
        bok = false;
    close();
}
