#include "menus/frmMenuList.h"
#include "ui_frmMenuList.h"

#include "data/globals.h"
#include "data/vederid.h"
#include "menus/frmAdvSearchMenu.h"
#include "menus/menulinks.h"
#include "menus/menusearch.h"
#include "menus/planner_common.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QTreeWidgetItem>

namespace {

const QString kTitle = QStringLiteral("Zestrel");
constexpr int kKeyRole = Qt::UserRole;   // "12M"

qint32 rowId(const QTreeWidgetItem* item)
{
    return static_cast<qint32>(keyNumber(item->data(0, kKeyRole).toString()));
}

// The Date column sorts by the hidden sortable date, the others by their text.
class MenuRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        int col = treeWidget() ? treeWidget()->sortColumn() : 3;
        if (col == 0)
            col = 3;
        const int c = text(col).compare(other.text(col), Qt::CaseInsensitive);
        if (c != 0)
            return c < 0;
        return text(3) < other.text(3);
    }
};

} // namespace

frmMenuList::frmMenuList(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmMenuList>())
{
    ui->setupUi(this);
    setProperty("helpContextId", 12100);
    wireServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);

    QTreeWidget* lv = ui->lvResults;
    QHeaderView* header = lv->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Fixed);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(0, 90);
    header->resizeSection(2, 50);
    lv->setColumnHidden(3, true);
    lv->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::DescendingOrder);
    lv->installEventFilter(this);

    QStyle* st = style();
    ui->cmdNew->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    ui->cmdEdit->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdDelete->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    ui->cmdPrint->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    ui->cmdClose->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    ui->cmdSelect->setIcon(st->standardIcon(QStyle::SP_DialogOkButton));
    ui->cmdCancel->setIcon(st->standardIcon(QStyle::SP_DialogCancelButton));
    ui->cmdCancel->hide();
    ui->cmdSelect->hide();
    ui->cmdDuplicate->hide();

    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmMenuList::cmdSearch_Click);
    connect(ui->txtLastName, &QLineEdit::returnPressed, this, &frmMenuList::cmdSearch_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmMenuList::cmdReset_Click);
    connect(ui->mnuResetSearch, &QAction::triggered, this, &frmMenuList::cmdReset_Click);
    connect(ui->cmdAdvancedSearch, &QPushButton::clicked, this, &frmMenuList::cmdAdvancedSearch_Click);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmMenuList::cmdNew_Click);
    connect(ui->mnuRecNew, &QAction::triggered, this, &frmMenuList::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmMenuList::cmdEdit_Click);
    connect(ui->mnuRecEdit, &QAction::triggered, this, &frmMenuList::cmdEdit_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmMenuList::cmdDelete_Click);
    connect(ui->mnuRecDelete, &QAction::triggered, this, &frmMenuList::cmdDelete_Click);
    connect(ui->mnuRecCopy, &QAction::triggered, this, [] { beep(); });
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmMenuList::cmdPrint_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmMenuList::cmdPrint_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &frmMenuList::cmdClose_Click);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmMenuList::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmMenuList::cmdCancel_Click);
    connect(ui->mnuSelectAll, &QAction::triggered, this, &frmMenuList::selectAll);
    connect(lv, &QTreeWidget::itemSelectionChanged, this, &frmMenuList::checkItemsSelected);
    connect(lv, &QTreeWidget::itemDoubleClicked, this, [this] { lvResults_DblClick(); });
    connect(header, &QHeaderView::sectionClicked, this, &frmMenuList::sortByColumn);
    menulinks::wireSharedMenus(this);

    ui->mnuSelectAll->setEnabled(false);
    checkItemsSelected();
}

frmMenuList::~frmMenuList() = default;

// ---------------------------------------------------------------- life cycle

void frmMenuList::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    if (!bSelectMode)
        setAttribute(Qt::WA_DeleteOnClose);
    loadWindowPlacement(this, QStringLiteral("MLst"));
    ui->cmdCancel->hide();
    ui->cmdSelect->hide();
    ui->comboServiceDate->setCurrentIndex(0);
    applyServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);
    ui->txtLastName->clear();
    cmdSearch_Click();
    ui->cmdDuplicate->hide();
    if (bSelectMode)
        onActivated();
}

void frmMenuList::showEvent(QShowEvent* e)
{
    ensureLoaded();
    ui->SideBar->setPixmap(sideBarPicture(qMax(ui->SideBar->height(), height()), QStringLiteral("Menus"), SideBarColour::Red));
    QMainWindow::showEvent(e);
}

bool frmMenuList::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate)
        onActivated();
    else if (e->type() == QEvent::Resize)
        ui->SideBar->setPixmap(sideBarPicture(ui->SideBar->height(), QStringLiteral("Menus"), SideBarColour::Red));
    return QMainWindow::event(e);
}

void frmMenuList::onActivated()
{
    if (isMinimized())
        showNormal();
    menulinks::updateWindowMenus(this);
    if (!bSelectMode)
        return;
    for (QWidget* w : {ui->cmdDelete, ui->cmdDuplicate, ui->cmdEdit, ui->cmdNew, ui->cmdPrint, ui->cmdClose})
        w->hide();
    ui->Line1->hide();
    ui->cmdCancel->show();
    ui->cmdSelect->show();
    for (QAction* a : {ui->mnuRecCopy, ui->mnuRecNew, ui->mnuRecEdit, ui->mnuRecDelete})
        a->setEnabled(false);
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
    if (!bSelectMode && menulinks::menuListWindow() == this)
        menulinks::setMenuListWindow(nullptr);
    QMainWindow::closeEvent(e);
}

bool frmMenuList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->lvResults && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (bSelectMode && ui->cmdSelect->isEnabled())
                cmdSelect_Click();
            else if (!bSelectMode && ui->cmdEdit->isEnabled())
                cmdEdit_Click();
            return true;
        }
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
    QString where = QStringLiteral("WHERE ");
    if (!ui->txtLastName->text().isEmpty())
        where += customerNameCondition(ui->txtLastName->text());
    where += serviceDateCondition(ui->txtDate2->date(), ui->txtDate1->date());
    performMenuSearch(where, menuCustomerTables(), QStringLiteral("ORDER BY firstname"));
}

void frmMenuList::cmdReset_Click()
{
    ui->txtLastName->clear();
    ui->comboServiceDate->setCurrentIndex(1);
    applyServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);
    performMenuSearch(QString(), menuCustomerTables(), QStringLiteral("ORDER BY firstname"));
    checkItemsSelected();
}

void frmMenuList::cmdAdvancedSearch_Click()
{
    frmAdvSearchMenu dlg(this);
    showModal(&dlg, this);
    if (dlg.bok && !dlg.sWhereClause.isEmpty())
        performMenuSearch(dlg.sWhereClause, dlg.sTableClause, QStringLiteral("ORDER BY firstname"));
}

bool frmMenuList::performMenuSearch(const QString& sWhereClause, const QString& sTableClause,
                                    const QString& sOrderColumn)
{
    QString tables = sTableClause;
    return performMenuSearch(sWhereClause, tables, sOrderColumn);
}

bool frmMenuList::performMenuSearch(const QString& sWhereClause, QString& sTableClause, const QString&)
{
    if (sTableClause.isEmpty())
        sTableClause = psMenuTC;
    WaitCursor wait;
    QTreeWidget* lv = ui->lvResults;
    lv->clear();

    RecordSet& rs = VederID().rs(QStringLiteral("MenuList"));
    try {
        DataEnvironment::runAdHoc(rs, QStringLiteral("SELECT DISTINCT Menus.MenuID, Menus.Date, Menus.Note, Customers.Firstname, "
                                                     "Customers.Lastname, substr(menus.date, 1, 10) as sortdate FROM ")
                                          + sTableClause + QLatin1Char(' ') + sWhereClause);
    } catch (const DataError& e) {
        ui->lblTotal->setText(QStringLiteral("Menus:0"));
        ui->mnuSelectAll->setEnabled(false);
        checkItemsSelected();
        wait.done();
        msgBox(QStringLiteral("The menu search could not be run.\r") + e.message(), vbOKOnly | vbExclamation, kTitle);
        return false;
    }

    const int count = rs.recordCount();
    ui->lblTotal->setText(QStringLiteral("Menus:") + QString::number(count));
    ui->mnuSelectAll->setEnabled(count != 0);

    lv->setUpdatesEnabled(false);
    const QDate today = QDate::currentDate();
    QFont bold = lv->font();
    bold.setBold(true);
    QList<QTreeWidgetItem*> rows;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const qint32 id = rs.value(QStringLiteral("MenuID")).toInt();
        const QDate date = storedDate(rs.value(QStringLiteral("Date")));
        auto* item = new MenuRow(QStringList{
            QLocale().toString(date, QLocale::ShortFormat),
            rs.value(QStringLiteral("Firstname")).toString() + QLatin1Char(' ')
                + rs.value(QStringLiteral("Lastname")).toString(),
            QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0')), rs.value(QStringLiteral("sortdate")).toString()});
        item->setData(0, kKeyRole, QString::number(id) + QLatin1Char('M'));
        item->setTextAlignment(2, Qt::AlignCenter);
        if (date >= today)
            for (int c = 0; c < 4; ++c)
                item->setFont(c, bold);
        rows << item;
    }
    lv->addTopLevelItems(rows);
    lv->sortItems(m_sortColumn, m_sortOrder);
    lv->clearSelection();
    lv->setUpdatesEnabled(true);
    if (count > 0)
        rs.moveFirst();

    psMenuWC = sWhereClause;
    psMenuTC = sTableClause;
    wait.done();
    checkItemsSelected();
    return true;
}

void frmMenuList::sortByColumn(int column)
{
    // The Date column sorts by the hidden sortable date (column 4).
    const int key = column == 0 ? 3 : column;
    if (key == m_sortColumn) {
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_sortColumn = key;
        m_sortOrder = column == 0 ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    ui->lvResults->header()->setSortIndicator(column, m_sortOrder);
    ui->lvResults->sortItems(m_sortColumn, m_sortOrder);
}

// ------------------------------------------------------------------ selection

QList<QTreeWidgetItem*> frmMenuList::selectedRows() const
{
    QList<QTreeWidgetItem*> out;
    QTreeWidget* lv = ui->lvResults;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected())
            out << lv->topLevelItem(i);
    return out;
}

QString frmMenuList::getSelectedMenuFilter() const
{
    QStringList parts;
    const QList<QTreeWidgetItem*> rows = selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        parts << QStringLiteral("MenuID=") + QString::number(rowId(*it));
    return parts.join(QStringLiteral(" or "));
}

QString frmMenuList::getSelectedMenuIDs() const
{
    QStringList parts;
    const QList<QTreeWidgetItem*> rows = selectedRows();
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        parts << QString::number(rowId(*it));
    return parts.join(QLatin1Char(','));
}

void frmMenuList::checkItemsSelected()
{
    const bool any = !selectedRows().isEmpty();
    const bool reports = menulinks::reportsAvailable();
    ui->cmdSelect->setEnabled(any);
    ui->cmdEdit->setEnabled(any);
    ui->cmdDelete->setEnabled(any);
    ui->cmdPrint->setEnabled(any && reports);
    ui->mnuPrint->setEnabled(any && reports);
    if (!bSelectMode) {
        ui->mnuRecEdit->setEnabled(any);
        ui->mnuRecDelete->setEnabled(any);
        ui->mnuRecCopy->setEnabled(any);
    }
}

bool frmMenuList::selectMenu(qint32 menuId)
{
    QTreeWidget* lv = ui->lvResults;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lv->topLevelItem(i);
        if (rowId(item) == menuId) {
            lv->clearSelection();
            lv->setCurrentItem(item);
            item->setSelected(true);
            lv->scrollToItem(item);
            checkItemsSelected();
            return true;
        }
    }
    return false;
}

void frmMenuList::selectAll()
{
    ui->lvResults->selectAll();
    ui->lvResults->setFocus();
    checkItemsSelected();
}

// ------------------------------------------------------------ record commands

void frmMenuList::cmdNew_Click()
{
    if (bSelectMode)
        return;
    hide();
    menulinks::openMenuDetail(QStringLiteral("new"), 0, nullptr);
}

void frmMenuList::cmdEdit_Click()
{
    if (bSelectMode)
        return;
    const QList<QTreeWidgetItem*> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The bottom-most selected row.
    menulinks::openMenuDetail(QStringLiteral("edit"), rowId(rows.last()), &VederID().rs(QStringLiteral("MenuList")));
    hide();
}

void frmMenuList::lvResults_DblClick()
{
    if (bSelectMode || ui->lvResults->topLevelItemCount() == 0)
        return;
    checkItemsSelected();
    QTreeWidgetItem* item = ui->lvResults->currentItem();
    if (!item)
        return;
    menulinks::openMenuDetail(QStringLiteral("edit"), rowId(item), &VederID().rs(QStringLiteral("MenuList")));
    hide();
}

void frmMenuList::cmdDelete_Click()
{
    if (bSelectMode)
        return;
    QStringList ids;
    for (QTreeWidgetItem* item : selectedRows())
        ids << QString::number(rowId(item));
    if (ids.isEmpty())
        return;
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
        msgBox(QStringLiteral("Delete from ") + failedTable + QStringLiteral(" was unsuccessful.\r") + QStringLiteral("Error ")
                   + QString::number(e.code()) + QStringLiteral(": ") + e.message()
                   + QStringLiteral("\rNo menu was deleted."),
               vbOKOnly, kTitle);
    }
    performMenuSearch(psMenuWC, QString(), QStringLiteral("ORDER BY firstname"));
}

void frmMenuList::cmdPrint_Click()
{
    const QString ids = getSelectedMenuIDs();
    if (bSelectMode || ids.isEmpty())
        return;
    menulinks::printMenus(this, ids);
}

void frmMenuList::cmdSelect_Click()
{
    const QList<QTreeWidgetItem*> rows = selectedRows();
    if (rows.isEmpty())
        return;
    for (QTreeWidgetItem* item : rows)
        pcSelectedIDs << rowId(item);
    bok = true;
    hide();
}

void frmMenuList::cmdCancel_Click()
{
    bok = false;
    hide();
}

void frmMenuList::cmdClose_Click()
{
    if (bSelectMode)
        bok = false;
    close();
}
