// The planner's bill: the charge grid with its floating cell editor, the
// sub-total, tax and total.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/money.h"
#include "data/vederid.h"
#include "menus/menucosts.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"

#include <QTableWidget>
#include <QTimer>

namespace {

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

QString cellText(const QTableWidget* grid, int row, int col)
{
    const QTableWidgetItem* item = grid->item(row, col);
    return item ? item->text() : QString();
}

void addBlankRow(QTableWidget* grid)
{
    const int row = grid->rowCount();
    grid->insertRow(row);
    setCell(grid, row, 0, QString());
    setCell(grid, row, 1, formatMoney(0));
}

} // namespace

void frmMenu::loadBilling()
{
    QTableWidget* grid = ui->msfgBilling;
    txtBilling->hide();
    grid->setRowCount(0);
    m_billingUnread = false;
    if (plEditID != -1) {
        try {
            for (const BillingLine& line : readBilling(VederID().deVidur(), plEditID)) {
                const int row = grid->rowCount();
                grid->insertRow(row);
                setCell(grid, row, 0, line.itemName);
                setCell(grid, row, 1, line.charge.text());
            }
        } catch (const DataError& e) {
            // Shown empty and not to be edited: the save leaves the stored bill as it is.
            grid->setRowCount(0);
            m_billingUnread = true;
            tellUnread(QStringLiteral("The billing items could not be read."), e);
        }
    }
    for (QWidget* w : {static_cast<QWidget*>(grid), static_cast<QWidget*>(ui->cmdBillingInsert),
                       static_cast<QWidget*>(ui->cmdBillingDelete)})
        w->setEnabled(!m_billingUnread);
    ui->txtTax->setReadOnly(m_billingUnread);
    if (m_billingUnread)
        return;
    addBlankRow(grid);
    grid->setCurrentCell(0, 0);
}

QList<BillingLine> frmMenu::billingLines() const
{
    const QTableWidget* grid = ui->msfgBilling;
    QList<BillingLine> lines;
    for (int r = 0; r < grid->rowCount(); ++r)
        lines.append({cellText(grid, r, 0), Money::fromText(cellText(grid, r, 1))});
    return lines;
}

void frmMenu::calcBillingTotals()
{
    const BillingTotals totals = billingTotals(billingLines(), Money::fromText(ui->txtTax->text()));
    ui->txtSubTotal->setText(totals.subTotal.text());
    ui->txtTotal->setText(totals.total.text());
}

void frmMenu::openBillingEditor()
{
    QTableWidget* grid = ui->msfgBilling;
    if (grid->currentRow() < 0 || m_holdBilling)
        return;
    iBillingRow = grid->currentRow();
    iBillingCol = qMax(0, grid->currentColumn());
    QTableWidgetItem* item = grid->item(iBillingRow, iBillingCol);
    grid->scrollToItem(item);
    txtBilling->setGeometry(grid->visualItemRect(item));
    txtBilling->setAlignment(iBillingCol == 1 ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignLeft | Qt::AlignVCenter);
    txtBilling->setText(cellText(grid, iBillingRow, iBillingCol));
    txtBilling->show();
    txtBilling->raise();
    txtBilling->setFocus(Qt::OtherFocusReason);
    txtBilling->selectAll();
}

bool frmMenu::commitBillingEditor()
{
    QTableWidget* grid = ui->msfgBilling;
    if (!txtBilling->isVisible() || iBillingRow >= grid->rowCount())
        return true;
    const QString text = txtBilling->text();
    double v = 0;
    // An empty charge is none; any other text must be a number.
    if (iBillingCol == 1 && !text.trimmed().isEmpty() && !readNumber(text, &v)) {
        refuseBillingCharge();
        return false;
    }
    txtBilling->hide();
    if (text == cellText(grid, iBillingRow, iBillingCol))
        return true;
    if (iBillingCol == 0) {
        setCell(grid, iBillingRow, 0, text);
    } else {
        const QString shown = Money(v).text();
        setCell(grid, iBillingRow, 1, shown);
        txtBilling->setText(shown);
        calcBillingTotals();
    }
    setChanged(true);
    return true;
}

// The refused text stays in the editor, which keeps (or takes back) the focus.
void frmMenu::refuseBillingCharge()
{
    // Putting the editor back may scroll the grid, which asks again: one beep.
    if (m_holdBilling)
        return;
    beep();
    m_holdBilling = true;
    QTimer::singleShot(0, this, [this] {
        QTableWidget* grid = ui->msfgBilling;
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
                addBlankRow(grid);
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
    if (!commitBillingEditor())
        return;
    addBlankRow(ui->msfgBilling);
}

void frmMenu::cmdBillingDelete_Click()
{
    QTableWidget* grid = ui->msfgBilling;
    if (!commitBillingEditor())
        return;
    int row = grid->currentRow();
    if (row < 0)
        return;
    if (row == 0 && grid->rowCount() == 1) {
        addBlankRow(grid);
        row = 0;
    }
    grid->removeRow(row);
    grid->setCurrentCell(qMin(row, grid->rowCount() - 1), 0);
    calcBillingTotals();
    setChanged(true);
}

bool frmMenu::validateTax()
{
    const QString text = ui->txtTax->text();
    double tax = 0;
    if (text.trimmed().isEmpty()) {
        ui->txtTax->setText(formatMoney(0));
    } else if (!readNumber(text, &tax)) {
        // The typed tax stays, and so does the focus, so no amount is lost unseen.
        beep();
        QTimer::singleShot(0, ui->txtTax, [this] { ui->txtTax->setFocus(Qt::OtherFocusReason); });
        return false;
    }
    // A tax that reads as a number stays as typed and counts as typed.
    ui->txtTotal->setText((Money::fromText(ui->txtSubTotal->text()) + Money(tax)).text());
    return true;
}
