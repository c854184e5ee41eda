// The planner's bill: the charge grid with its floating cell editor, the
// sub-total, tax and total. The charges, tax and totals are the open menu's;
// the grid and the boxes show them, and a committed edit is written into them.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/money.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "sharedui/figurefit.h"
#include "menus/menucosts.h"
#include "menus/menulines.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"
#include "sharedui/typinglimit.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QToolTip>
#include <QTableWidget>
#include <QTimer>

namespace {

const QString kNotAnAmount = QStringLiteral("an amount: correct it or clear it");

void setCell(QTableWidget* grid, int row, int col, const QString& text)
{
    QTableWidgetItem* item = grid->item(row, col);
    if (!item) {
        item = new QTableWidgetItem;
        if (col == 1)
            item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        grid->setItem(row, col, item);
    }
    item->setText(text);
}

void showBillingRow(QTableWidget* grid, int row, const BillingLine& line)
{
    // A charge that could not be read shows empty; the explanation says so.
    const QStringList unread = line.chargeUnread ? QStringList{QStringLiteral("ItemCharge")} : QStringList();
    setCell(grid, row, 0, markedText(line.itemName, unread));
    setCell(grid, row, 1, line.chargeUnread ? QString() : line.charge.text());
    const QString tip = line.chargeUnread ? unreadMark(unread) : QString();
    grid->item(row, 0)->setToolTip(tip);
    grid->item(row, 0)->setForeground(line.chargeUnread ? QBrush(Qt::red) : QBrush());
    grid->item(row, 1)->setToolTip(tip);
    figurefit::widenColumn(grid->horizontalHeader(), 1, grid->item(row, 1)->text());
}

} // namespace

// The cell editor stands over its cell: a text longer than the editor shows
// whole as its tool tip, as the cell itself does.
bool frmMenu::billingEditorToolTip(QHelpEvent* e)
{
    const QString text = txtBilling->text();
    const QMargins margins = txtBilling->textMargins();
    // The line box keeps a couple of pixels either side of its text.
    const int room = txtBilling->contentsRect().width() - margins.left() - margins.right() - 4;
    if (text.isEmpty() || txtBilling->fontMetrics().horizontalAdvance(text) <= room)
        return false;
    QToolTip::showText(e->globalPos(), text, txtBilling);
    return true;
}

void frmMenu::addBlankBillingRow()
{
    m_doc.billing.append(BillingLine());
    QTableWidget* grid = ui->msfgBilling;
    const int row = grid->rowCount();
    grid->insertRow(row);
    showBillingRow(grid, row, m_doc.billing.last());
}

void frmMenu::loadBilling()
{
    QTableWidget* grid = ui->msfgBilling;
    txtBilling->hide();
    m_doc.billing.clear();
    m_doc.billingUnread = false;
    if (plEditID != -1) {
        try {
            m_doc.billing = readBilling(VederID().deVidur(), plEditID);
        } catch (const DataError& e) {
            // Shown empty and not to be edited: the save leaves the stored bill as it is.
            m_doc.billingUnread = true;
            tellUnread(QStringLiteral("the billing items"), e, true);
        }
        // Every row is shown, a charge that could not be read empty; the bill
        // is read-only and left as stored, as a bill not read at all.
        for (const BillingLine& line : std::as_const(m_doc.billing))
            if (line.chargeUnread && !m_doc.billingUnread) {
                m_doc.billingUnread = true;
                tellUnread(QStringLiteral("the billing items"), unreadableValue(QStringLiteral("ItemCharge")), true);
            }
    }
    grid->setRowCount(int(m_doc.billing.size()));
    for (int r = 0; r < grid->rowCount(); ++r)
        showBillingRow(grid, r, m_doc.billing.at(r));
    // Read-only, the grid still scrolls through every row.
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdBillingInsert), static_cast<QWidget*>(ui->cmdBillingDelete)})
        w->setEnabled(!m_doc.billingUnread);
    ui->txtTax->setReadOnly(m_doc.billingUnread);
    ui->Label6->setText(m_doc.billingUnread ? QStringLiteral("Billing Items (could not be read)")
                                            : QStringLiteral("Billing Items"));
    if (m_doc.billingUnread)
        return;
    addBlankBillingRow();
    grid->setCurrentCell(0, 0);
}

bool frmMenu::billingEditorOpen() const
{
    return !txtBilling->isHidden();
}

void frmMenu::calcBillingTotals()
{
    m_doc.totalBill();
    showBillTotals();
}

void frmMenu::openBillingEditor()
{
    QTableWidget* grid = ui->msfgBilling;
    if (grid->currentRow() < 0 || m_holdBilling || m_doc.billingUnread)
        return;
    // An editor still open (the focus went on through the menu bar) is taken
    // before it moves: the charge in it is not lost. Hiding it moves the
    // grid's current cell, which is the cell to open.
    const int row = grid->currentRow(), col = qMax(0, grid->currentColumn());
    if (billingEditorOpen() && !commitBillingEditor())
        return;
    iBillingRow = row;
    iBillingCol = col;
    grid->setCurrentCell(row, col);
    QTableWidgetItem* item = grid->item(iBillingRow, iBillingCol);
    grid->scrollToItem(item);
    txtBilling->setGeometry(grid->visualItemRect(item));
    txtBilling->setAlignment(iBillingCol == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    // The editor starts on what the cell shows; only a text that then differs is an edit.
    const BillingLine& line = m_doc.billing.at(iBillingRow);
    m_billingShown = iBillingCol == 0 ? line.itemName : line.charge.text();
    txtBilling->setValidator(iBillingCol == 0 ? m_itemTyping : m_chargeTyping);
    txtBilling->setText(m_billingShown);
    txtBilling->show();
    txtBilling->raise();
    txtBilling->setFocus(Qt::OtherFocusReason);
    txtBilling->selectAll();
}

bool frmMenu::commitBillingEditor(bool tell)
{
    QTableWidget* grid = ui->msfgBilling;
    if (!billingEditorOpen() || iBillingRow >= m_doc.billing.size())
        return true;
    const QString text = txtBilling->text();
    double v = 0;
    // An empty charge is none; any other text must be a number.
    if (iBillingCol == 1 && !text.trimmed().isEmpty() && !readNumber(text, &v)) {
        refuseBillingCharge(tell);
        return false;
    }
    txtBilling->hide();
    if (text == m_billingShown) {
        dropTypedChange();
        return true;
    }
    BillingLine& line = m_doc.billing[iBillingRow];
    if (iBillingCol == 0) {
        line.itemName = text;
        m_billingShown = text;
    } else {
        // Kept as the cents it shows, as every charge of the bill.
        line.charge = Money::asShown(v);
        m_billingShown = line.charge.text();
        txtBilling->setText(m_billingShown);
    }
    showBillingRow(grid, iBillingRow, line);
    if (iBillingCol == 1)
        calcBillingTotals();
    setChanged(true);
    return true;
}

// The refused text stays in the editor, which keeps (or takes back) the focus.
void frmMenu::refuseBillingCharge(bool tell)
{
    // Putting the editor back may scroll the grid, which asks again: one
    // beep. A command still says why it stopped.
    const bool puttingBack = m_holdBilling;
    if (puttingBack && !tell)
        return;
    m_holdBilling = true;
    if (tell)
        tellRefused(QStringLiteral("charge"), txtBilling->text(), kNotAnAmount);
    else
        beep();
    if (puttingBack)
        return;
    QTimer::singleShot(0, this, [this] {
        QTableWidget* grid = ui->msfgBilling;
        m_refocusing = true;
        for (int i = 0; i < ui->sstMain->count(); ++i)
            if (ui->sstMain->widget(i)->isAncestorOf(grid))
                ui->sstMain->setCurrentIndex(i);
        grid->setCurrentCell(iBillingRow, iBillingCol);
        QTableWidgetItem* item = grid->item(iBillingRow, iBillingCol);
        grid->scrollToItem(item);
        txtBilling->setGeometry(grid->visualItemRect(item));
        txtBilling->show();
        txtBilling->raise();
        txtBilling->setFocus(Qt::OtherFocusReason);
        m_refocusing = false;
        m_holdBilling = false;
    });
}

void frmMenu::billingTab(bool forward)
{
    QTableWidget* grid = ui->msfgBilling;
    if (!commitBillingEditor())
        return;
    int row = iBillingRow, col = iBillingCol;
    if (forward) {
        if (col != 1) {
            col = 1;
        } else {
            if (row == grid->rowCount() - 1) {
                addBlankBillingRow();
                setChanged(true);
            }
            ++row;
            col = 0;
        }
    } else if (col != 0) {
        col = 0;
    } else if (row > 0) {
        --row;
        col = 1;
    }
    grid->setCurrentCell(row, col);
    openBillingEditor();
}

void frmMenu::cmdBillingInsert_Click()
{
    if (!commitBillingEditor(true))
        return;
    addBlankBillingRow();
}

void frmMenu::cmdBillingDelete_Click()
{
    QTableWidget* grid = ui->msfgBilling;
    if (!commitBillingEditor(true))
        return;
    int row = grid->currentRow();
    if (row < 0)
        return;
    // The grid keeps one row: the only charge row gives way to a blank one.
    if (row == 0 && grid->rowCount() == 1)
        addBlankBillingRow();
    m_doc.billing.removeAt(row);
    grid->removeRow(row);
    grid->setCurrentCell(qMin(row, grid->rowCount() - 1), 0);
    calcBillingTotals();
    setChanged(true);
}

void frmMenu::showTax()
{
    m_taxShown = m_doc.taxUnread ? QString() : m_doc.tax.text();
    m_filling = true;
    ui->txtTax->setText(m_taxShown);
    m_filling = false;
}

bool frmMenu::validateTax(bool tell)
{
    if (m_doc.billingUnread)
        return true;
    const QString text = ui->txtTax->text();
    bool typed = false;
    // A tax left as shown stays the tax it stands for (1.005 shows $1.01).
    if (text != m_taxShown) {
        double tax = 0;
        QString shown = text;
        if (text.trimmed().isEmpty()) {
            shown = formatMoney(0);
            ui->txtTax->setText(shown);
        } else if (!readNumber(text, &tax)) {
            // The typed tax stays, and so does the focus, so no amount is lost unseen.
            if (tell)
                tellRefused(QStringLiteral("tax"), text, kNotAnAmount);
            else
                beep();
            focusRefused(ui->txtTax);
            return false;
        }
        // A tax that reads as a number stays as typed and counts as typed.
        m_doc.tax = Money(tax);
        m_doc.taxUnread = false;
        m_taxShown = shown;
        typed = true;
    }
    // A total that could not be read is worked out again only once the cook enters a tax or a charge.
    if (typed || !m_doc.totalUnread)
        m_doc.totalWithTax();
    showBillTotals();
    return true;
}

void frmMenu::showTaxedTotal()
{
    const QString text = ui->txtTax->text();
    double tax = 0;
    if (text != m_taxShown && !text.trimmed().isEmpty() && !readNumber(text, &tax))
        ui->txtTotal->clear();
    else
        showBillTotals();
}
