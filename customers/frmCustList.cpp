/*
 * Drives the customer list window. A search builds a query from the name and phone boxes, fills
 * the tree from the shared CustomerList record set, and records the WHERE text in psCustomerWC.
 * Each row keeps its customer id in a key string, and every record command works from the selected
 * rows. Editing hands that same record set to the customer editor as its navigation set, then
 * hides the list while the editor stays open. Deleting marks the selected customers deleted in a
 * single batch, then tells other windows that the customers changed.
 */
#include "customers/frmCustList.h"

#include "sharedui/recordkeys.h"
#include "sharedui/artwork.h"
#include "ui_frmCustList.h"

#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "customers/custlinks.h"
#include "customers/opencustomer.h"
#include "customers/customersearch.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "platform/clickguard.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "reports/reportglobals.h"
#include "reports/showreports.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>

using namespace custlinks;

namespace {

const QString kTitle = QStringLiteral("Customers");
// Each row's key is built in performCustomerSearch as the customer id followed by "C"; rowId reads
// the id back through keyId.
constexpr int kKeyRole = Qt::UserRole;   // "12C"

// Rows sort by their texts without regard to letter case.
class CustomerRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // The tree never sorts by itself (sorting is off), so this comparison runs only in sortItems.
    // It compares on the column being sorted, or on column 0 for an item not yet in a tree.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(col).compare(other.text(col), Qt::CaseInsensitive) < 0;
    }
};

// The list's result set is shared by name. closeEvent and cmdDelete use it, and openDetail passes
// it to the editor as its navigation set.
RecordSet& listSet()
{
    return VederID().rs(QStringLiteral("CustomerList"));
}

qint32 rowId(const QTreeWidgetItem* item)
{
    return keyId(item->data(0, kKeyRole).toString());
}

} // namespace

frmCustList::frmCustList(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmCustList>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContextId", 11100);

    QStyle* s = style();
    ui->cmdNew->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    ui->cmdEdit->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdDuplicate->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->cmdDelete->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    ui->cmdPrint->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->cmdClose->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));

    QTreeWidget* lv = ui->lvResults;
    QHeaderView* header = lv->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->resizeSection(1, 120);
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    header->setSortIndicator(0, Qt::AscendingOrder);
    // With widget sorting off, the order changes only through sortItems calls and the header
    // indicator is kept by hand in lvResults_ColumnClick.
    lv->setSortingEnabled(false);

    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmCustList::cmdSearch_Click);
    connect(ui->txtName, &QLineEdit::returnPressed, this, &frmCustList::cmdSearch_Click);
    connect(ui->txtPhone, &QLineEdit::returnPressed, this, &frmCustList::cmdSearch_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmCustList::cmdReset_Click);
    connect(ui->mnuResetSearch, &QAction::triggered, this, &frmCustList::cmdReset_Click);
    leaveRecordKeysToWindow(ui->fraSearch);
    connect(ui->cmdNew, &QToolButton::clicked, this, &frmCustList::cmdNew_Click);
    connect(ui->mnuRecNew, &QAction::triggered, this, &frmCustList::cmdNew_Click);
    connect(ui->cmdEdit, &QToolButton::clicked, this, &frmCustList::cmdEdit_Click);
    connect(ui->mnuRecEdit, &QAction::triggered, this, &frmCustList::cmdEdit_Click);
    connect(ui->cmdDelete, &QToolButton::clicked, this, &frmCustList::cmdDelete_Click);
    connect(ui->mnuRecDelete, &QAction::triggered, this, &frmCustList::cmdDelete_Click);
    connect(ui->cmdPrint, &QToolButton::clicked, this, &frmCustList::cmdPrint_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmCustList::cmdPrint_Click);
    connect(ui->cmdClose, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->mnuSelectAll, &QAction::triggered, this, &frmCustList::selectAll);
    connect(lv, &QTreeWidget::itemSelectionChanged, this, &frmCustList::checkItemsSelected);
    connect(lv, &QTreeWidget::itemDoubleClicked, this, &frmCustList::lvResults_DblClick);
    // Enter on a row opens it, like a double click.
    connect(lv, &QTreeWidget::itemActivated, this, [this] {
        // Activation with a mouse button down comes from a double click, which itemDoubleClicked
        // already handles; only keyboard activation reaches here, so a row is not opened twice.
        if (QApplication::mouseButtons() == Qt::NoButton)
            lvResults_DblClick();
    });
    connect(header, &QHeaderView::sectionClicked, this, &frmCustList::lvResults_ColumnClick);
    wireSharedMenus(this);

    // Opening.
    ui->cmdDuplicate->setVisible(false);
    // At its smallest every button stays whole: its designed least size,
    // grown where the controls need more.
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));
    loadWindowPlacement(this, QStringLiteral("CLst"));
    // These start enabled; the checkItemsSelected call at the end of the first search then enables
    // or disables them, apart from mnuRecNew and mnuRecCopy, which it leaves as they are.
    for (QAction* a : {ui->mnuRecNew, ui->mnuRecEdit, ui->mnuRecDelete, ui->mnuRecCopy})
        a->setEnabled(true);
    ui->lblTotal->clear();
    psCustomerWC.clear();
    // The first search has no WHERE text, so it lists every customer that is not deleted.
    performCustomerSearch(QString(), QStringLiteral("ORDER BY lastname"));
}

frmCustList::~frmCustList() = default;

bool frmCustList::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::WindowActivate:
        onActivated();
        break;
    case QEvent::Show:
    case QEvent::Resize:
        // The side picture is redrawn for the panel's current height each time the window is shown
        // or resized.
        ui->SideBar->setPixmap(sideBarPicture(ui->SideBar->height(), QStringLiteral("Customers")));
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

void frmCustList::onActivated()
{
    // The shared menus follow activation themselves.
    if (isMinimized())
        showNormal();
}

void frmCustList::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmCustList::closeEvent(QCloseEvent* e)
{
    saveWindowPlacement(this, QStringLiteral("CLst"));
    // The directory entry is cleared only when it still points at this window, so a newer list
    // window registered there is left alone.
    if (windowDirectory().fCustList == this)
        windowDirectory().fCustList = nullptr;
    // The editor may still hold this same set as its navigation set (see openDetail). Closing it
    // here ends that navigation along with the list.
    RecordSet& rs = listSet();
    if (rs.isOpen())
        rs.close();
    QMainWindow::closeEvent(e);
}

// --- search -------------------------------------------------------------------

void frmCustList::cmdSearch_Click()
{
    performCustomerSearch(customerSearchWhere(ui->txtName->text(), ui->txtPhone->text()),
                          QStringLiteral("ORDER BY lastname"));
}

void frmCustList::cmdReset_Click()
{
    ui->txtName->clear();
    ui->txtPhone->clear();
    performCustomerSearch(QString(), QStringLiteral("ORDER BY lastname"));
    checkItemsSelected();
}

// The second argument is ignored; rows are ordered by the column and direction chosen in the
// header. The call always returns true, even when the search fails, and psCustomerWC takes the new
// WHERE text either way.
bool frmCustList::performCustomerSearch(const QString& sWhereClause, const QString&)
{
    WaitCursor wait;
    QTreeWidget* lv = ui->lvResults;
    lv->clear();
    int count = 0;
    RecordSet& rs = listSet();
    try {
        DataEnvironment::runAdHoc(rs, QStringLiteral("select customerid,firstname,lastname,homephone,deleted from customers "
                                                     "left join cities on customers.cityid=cities.cityid ")
                                          + sWhereClause);
        // The query returns deleted customers as well, and this filter hides them, so the total
        // counts only the visible customers.
        rs.setFilter(QStringLiteral("deleted=false"));
        count = rs.recordCount();
        lv->setUpdatesEnabled(false);
        QList<QTreeWidgetItem*> rows;
        rows.reserve(count);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            auto* item = new CustomerRow;
            item->setData(0, kKeyRole, QStringLiteral("%1C").arg(rs.value(QStringLiteral("customerid")).toLongLong()));
            item->setText(0, rs.value(QStringLiteral("Lastname")).toString() + QStringLiteral(", ")
                                 + rs.value(QStringLiteral("Firstname")).toString());
            // The row is built fully before being added, and every row goes in with one
            // addTopLevelItems call while repainting is off.
            item->setText(1, rs.value(QStringLiteral("homephone")).toString() + QLatin1Char(' '));
            rows << item;
        }
        if (count > 0)
            rs.moveFirst();
        lv->addTopLevelItems(rows);
        lv->sortItems(m_sortColumn, m_sortOrder);
        lv->setUpdatesEnabled(true);
    } catch (const DataError& err) {
        lv->setUpdatesEnabled(true);
        // After a failure, the total shows only the rows already in the tree. The cursor is
        // restored before the message so that it does not stay busy while the message is shown.
        count = lv->topLevelItemCount();
        wait.done();
        msgBox(failureMessage(QStringLiteral("The customer search could not be run."), err), vbOKOnly | vbExclamation,
               kTitle);
    }
    ui->lblTotal->setText(QStringLiteral("Customers:%1").arg(count));
    ui->mnuSelectAll->setEnabled(count != 0);
    psCustomerWC = sWhereClause;
    wait.done();
    checkItemsSelected();
    return true;
}

void frmCustList::checkItemsSelected()
{
    // Edit, Delete and Print need at least one selected row; Select All is governed separately by
    // the row count.
    const bool any = !ui->lvResults->selectedItems().isEmpty();
    ui->cmdEdit->setEnabled(any);
    ui->cmdDelete->setEnabled(any);
    ui->mnuRecEdit->setEnabled(any);
    ui->mnuRecDelete->setEnabled(any);
    ui->cmdPrint->setEnabled(any);
    ui->mnuPrint->setEnabled(any);
}

bool frmCustList::selectCustomer(qint32 id)
{
    QTreeWidget* lv = ui->lvResults;
    // The first row whose key carries the id wins. The old selection is dropped so that only this
    // customer is selected.
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = lv->topLevelItem(i);
        if (rowId(item) != id)
            continue;
        lv->clearSelection();
        lv->scrollToItem(item);
        lv->setCurrentItem(item);
        item->setSelected(true);
        checkItemsSelected();
        return true;
    }
    return false;
}

void frmCustList::selectAll()
{
    ui->lvResults->selectAll();
    ui->lvResults->setFocus();
    checkItemsSelected();
}

void frmCustList::lvResults_ColumnClick(int column)
{
    // Clicking the sorted column again reverses its direction; a different column always starts
    // ascending.
    if (m_sortColumn == column)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else {
        m_sortColumn = column;
        m_sortOrder = Qt::AscendingOrder;
    }
    ui->lvResults->sortItems(m_sortColumn, m_sortOrder);
    ui->lvResults->header()->setSortIndicator(m_sortColumn, m_sortOrder);
}

QString frmCustList::getSelectedCustomerFilter() const
{
    QStringList parts;
    QTreeWidget* lv = ui->lvResults;
    // The walk runs from the bottom row up, so the filter names the lowest selected row first. For
    // example, if the second and fourth rows, ids 7 and 9, are selected, the result is
    // "customerid=9 or customerid=7". With nothing selected it is empty.
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* item = lv->topLevelItem(i);
        if (item->isSelected())
            parts << QStringLiteral("customerid=%1").arg(rowId(item));
    }
    return parts.join(QStringLiteral(" or "));
}

// --- record commands -------------------------------------------------------------

void frmCustList::openDetail(const QString& command, qint32 id)
{
    RecordSet* nav = nullptr;
    // A new customer gets no navigation set. An edit gets the list's result only while that set is
    // still open.
    if (command != QLatin1String("new") && listSet().isOpen())
        nav = &listSet();
    openCustomerDetail(command, id, nav);
    // After a click the list stays under the pointer for as long as a double
    // click lasts: its second click then finds the list, which hands it to
    // the open editor. Were the list gone, that click would land beside the
    // editor, on nothing, and the window manager would take the focus from
    // the editor, losing the typing that follows.
    afterTheClick(this, [this] {
        // The list hides only if the editor window actually opened and is still open.
        if (stillOpen(windowDirectory().fCustDetail))
            hide();
    });
}

void frmCustList::cmdNew_Click()
{
    openDetail(QStringLiteral("new"), 0);
}

void frmCustList::cmdEdit_Click()
{
    const QString filter = getSelectedCustomerFilter();
    if (filter.isEmpty())
        return;
    // Only the first term of the filter is used, so with several rows selected the editor opens
    // the lowest selected row (id 9 in the example above).
    static const QRegularExpression first(QStringLiteral("^customerid=(\\d+)"));
    openDetail(QStringLiteral("edit"), first.match(filter).captured(1).toInt());
}

void frmCustList::lvResults_DblClick()
{
    QTreeWidget* lv = ui->lvResults;
    // The editor opens on the current row, which may differ from the selected rows.
    if (lv->topLevelItemCount() == 0)
        return;
    checkItemsSelected();
    QTreeWidgetItem* current = lv->currentItem();
    if (!current)
        return;
    openDetail(QStringLiteral("edit"), rowId(current));
}

void frmCustList::cmdDelete_Click()
{
    const QString filter = getSelectedCustomerFilter();
    if (filter.isEmpty())
        return;
    // The answer is also left in the shared glMsgAnswer.
    glMsgAnswer = msgBox(QStringLiteral("Are you sure you wish to remove\r\rthe selected customers?"),
                         vbYesNo | vbQuestion, QStringLiteral("Customer Delete"));
    if (glMsgAnswer == vbNo)
        return;

    RecordSet& rs = listSet();
    try {
        // The filter restricts the result set to the selected customers, so the loop marks only
        // those. Each record is updated in turn and then the whole batch is sent.
        rs.setFilter(filter);
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            rs.setValue(QStringLiteral("Deleted"), -1);
            rs.update();
        }
        // One transaction: every selected customer is removed, or none.
        rs.updateBatch();
        rs.setFilter(QStringLiteral("deleted=false"));
    } catch (const DataError& err) {
        // The batch is dropped and the deleted=false view restored. Any failure in that cleanup is
        // swallowed so that the original error is the one reported.
        try {
            rs.cancelBatch();
            rs.setFilter(QStringLiteral("deleted=false"));
        } catch (const DataError&) {
        }
        msgBox(failureMessage(QStringLiteral("The customers could not be removed."), err), vbOKOnly | vbExclamation,
               QStringLiteral("Customer Delete"));
        return;
    }

    QTreeWidget* lv = ui->lvResults;
    // The walk goes from the bottom up, so taking a row does not shift the rows still to be
    // checked.
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i)
        if (lv->topLevelItem(i)->isSelected())
            delete lv->takeTopLevelItem(i);
    ui->lblTotal->setText(QStringLiteral("Customers:%1").arg(lv->topLevelItemCount()));

    // Closing the open CustNameandID set drops the names it holds, the removed customers among
    // them.
    RecordSet& names = VederID().rs(QStringLiteral("CustNameandID"));
    if (names.isOpen())
        names.close();
    // Windows that offer customers stop offering these.
    Q_EMIT windowDirectory().notices.customersChanged();
    checkItemsSelected();
}

void frmCustList::cmdPrint_Click()
{
    // The report receives the selection as an OR filter on customer ids; with nothing selected the
    // filter is empty.
    showReports(REPORT_SECTION_CUSTOMERS, this, getSelectedCustomerFilter());
}
