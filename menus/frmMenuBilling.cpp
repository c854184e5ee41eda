// The planner's bill: the charge grid with its floating cell editor, the
// sub-total, tax and total.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/money.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "menus/planner_common.h"

#include <QTableWidget>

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
    if (RecordSet* rs = menuRow()) {
        try {
            RecordSet& bills = rs->child(QStringLiteral("MenuBilling"));
            for (bills.moveFirst(); !bills.eof(); bills.moveNext()) {
                const int row = grid->rowCount();
                grid->insertRow(row);
                setCell(grid, row, 0, bills.value(QStringLiteral("ItemName")).toString());
                setCell(grid, row, 1, formatMoney(bills.value(QStringLiteral("ItemCharge")).toDouble()));
            }
        } catch (const DataError&) {
        }
    }
    addBlankRow(grid);
    grid->setCurrentCell(0, 0);
}

void frmMenu::calcBillingTotals()
{
    QTableWidget* grid = ui->msfgBilling;
    double sum = 0;
    for (int r = 0; r < grid->rowCount(); ++r)
        sum += moneyValue(cellText(grid, r, 1));
    ui->txtSubTotal->setText(formatMoney(sum));
    ui->txtTotal->setText(formatMoney(sum + moneyValue(ui->txtTax->text())));
}

void frmMenu::openBillingEditor()
{
    QTableWidget* grid = ui->msfgBilling;
    if (grid->currentRow() < 0)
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

void frmMenu::commitBillingEditor()
{
    QTableWidget* grid = ui->msfgBilling;
    if (!txtBilling->isVisible() || iBillingRow >= grid->rowCount())
        return;
    txtBilling->hide();
    const QString text = txtBilling->text();
    if (text == cellText(grid, iBillingRow, iBillingCol))
        return;
    if (iBillingCol == 0) {
        setCell(grid, iBillingRow, 0, text);
    } else {
        QString plain = text;
        plain.remove(QLatin1Char('$'));
        plain.remove(QLatin1Char(','));
        double v = 0;
        const QString shown = readNumber(plain, &v) ? formatMoney(v) : formatMoney(0);
        setCell(grid, iBillingRow, 1, shown);
        txtBilling->setText(shown);
        calcBillingTotals();
    }
    setChanged(true);
}

void frmMenu::billingTab(bool forward)
{
    QTableWidget* grid = ui->msfgBilling;
    commitBillingEditor();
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
    commitBillingEditor();
    addBlankRow(ui->msfgBilling);
}

void frmMenu::cmdBillingDelete_Click()
{
    QTableWidget* grid = ui->msfgBilling;
    commitBillingEditor();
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

void frmMenu::validateTax()
{
    QString plain = ui->txtTax->text();
    plain.remove(QLatin1Char('$'));
    plain.remove(QLatin1Char(','));
    double tax = 0;
    if (!readNumber(plain, &tax)) {
        tax = 0;
        ui->txtTax->setText(formatMoney(0));
    }
    ui->txtTotal->setText(formatMoney(moneyValue(ui->txtSubTotal->text()) + tax));
}
