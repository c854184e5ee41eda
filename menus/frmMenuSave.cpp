// The menu save: the menu row, the shopping items when they changed, the
// billing rows and the menu lines, written in one transaction.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/globals.h"
#include "data/money.h"
#include "data/vederid.h"
#include "menus/menulines.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"

#include <QTableWidget>

namespace {
const QString kTitle = QStringLiteral("Zestrel");
}

bool frmMenu::saveMenu()
{
    if (!validateActiveControl())
        return false;

    if (bShoppingListStale && ui->lvShopping->topLevelItemCount() > 0) {
        glMsgAnswer = msgBox(QStringLiteral("You have made changes to the menu that have not been reflected on the "
                                            "shopping list. \r\nSave anyway?"),
                             vbYesNo | vbQuestion, QStringLiteral("Save Menu?"));
        if (glMsgAnswer != vbYes)
            return false;
    }

    // Side dishes must stand under an entree. Checked before anything is
    // written, so a refused menu leaves the data file as it was.
    QTreeWidget* lines = ui->ListView1;
    if (bChanged) {
        for (int i = 0; i < lines->topLevelItemCount(); ++i) {
            if (!lines->topLevelItem(i)->text(0).startsWith(kSidePrefix))
                continue;
            int j = i - 1;
            while (j >= 0 && lines->topLevelItem(j)->text(0).startsWith(kSidePrefix))
                --j;
            if (j < 0 || isHeaderRow(lines->topLevelItem(j))) {
                msgBox(QStringLiteral("The Menu contains one or more side dishes that are not under an entree.\r\n\r\n"
                                      "To correct, move the side dish(es) under an entree or convert to an entree."),
                       vbOKOnly, kTitle);
                setChanged(true);
                return false;
            }
        }
    }

    WaitCursor wait;
    Connection& conn = VederID().deVidur();
    QString billingNotes = ui->txtBillingNotes->toPlainText();
    // Stored with one trailing blank; a note that has it already keeps it as it is.
    if (!billingNotes.endsWith(QLatin1Char(' ')))
        billingNotes += QLatin1Char(' ');
    const QVariantList menuValues = {currentCustomerID(),
                                     dateToStored(QDate::fromString(ui->txtDate->text(), QStringLiteral("M/d/yyyy"))),
                                     ui->txtNotes->toPlainText(),
                                     moneyValue(ui->txtSubTotal->text()),
                                     moneyValue(ui->txtTax->text()),
                                     moneyValue(ui->txtTotal->text()),
                                     billingNotes,
                                     ui->txtShoppingNotes->toPlainText()};
    qint32 menuId = plEditID;
    try {
        Transaction tx(conn);
        if (menuId == -1) {
            conn.execute(QStringLiteral("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total, "
                                        "BillingNotes, ShoppingNotes, AddedForShopping) VALUES (?,?,?,?,?,?,?,?,0)"),
                         menuValues);
            menuId = conn.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
        } else {
            QVariantList values = menuValues;
            values << menuId;
            conn.execute(QStringLiteral("UPDATE Menus SET CustomerID=?, \"Date\"=?, Note=?, SubTotal=?, Tax=?, Total=?, "
                                        "BillingNotes=?, ShoppingNotes=? WHERE MenuID=?"),
                         values);
        }

        if (bShoppingListChanged) {
            // Items whose store section is gone are not shown, so they stay.
            conn.execute(QStringLiteral("DELETE FROM MenuShoppingItems WHERE MenuID=? AND StoreSectionID IN "
                                        "(SELECT StoreSectionID FROM StoreSections)"),
                         {menuId});
            QTreeWidget* sl = ui->lvShopping;
            for (int i = 0; i < sl->topLevelItemCount(); ++i) {
                QTreeWidgetItem* r = sl->topLevelItem(i);
                if (isHeaderRow(r))
                    continue;
                conn.execute(QStringLiteral("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, unit, Prep, "
                                            "usedInTitle, Amount, include, StoreSectionID) VALUES (?,?,?,?,?,?,?,?,?)"),
                             {menuId, r->text(0), r->text(1), r->text(2), r->text(3), r->text(4),
                              r->text(5).toDouble(), r->checkState(0) == Qt::Checked ? -1 : 0, r->text(6).toInt()});
            }
        }

        conn.execute(QStringLiteral("DELETE FROM MenuBilling WHERE MenuID=?"), {menuId});
        QTableWidget* grid = ui->msfgBilling;
        for (int r = 0; r < grid->rowCount(); ++r) {
            const QString name = grid->item(r, 0) ? grid->item(r, 0)->text() : QString();
            const QString charge = grid->item(r, 1) ? grid->item(r, 1)->text() : QString();
            if (name + charge == formatMoney(0))
                continue;
            conn.execute(QStringLiteral("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?,?,?)"),
                         {menuId, name, moneyValue(charge)});
        }

        if (bChanged) {
            conn.execute(QStringLiteral("DELETE FROM RecipesToMenus WHERE MenuID=?"), {menuId});
            int storage = 3;
            for (int i = 0; i < lines->topLevelItemCount(); ++i) {
                QTreeWidgetItem* r = lines->topLevelItem(i);
                if (isHeaderRow(r)) {
                    storage = headerRowGroup(r);
                    continue;
                }
                conn.execute(QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, StorageID, Servings, Labels, "
                                            "Cost, Type) VALUES (?,?,?,?,?,?,?)"),
                             {menuId, r->text(4).toLongLong(), storage, r->text(1).toDouble(), r->text(2).toInt(),
                              moneyValue(r->text(3)), r->text(0).startsWith(kSidePrefix) ? 2 : 1});
            }
        }
        tx.commit();
    } catch (const DataError& e) {
        // Nothing was written; the window keeps every edit for another try.
        wait.done();
        msgBox(QStringLiteral("The menu could not be saved.\r") + e.message(), vbOKOnly | vbExclamation, kTitle);
        return false;
    }

    plEditID = menuId;
    bShoppingListChanged = false;
    m_filling = true;
    ui->txtBillingNotes->setPlainText(billingNotes);
    m_filling = false;
    refreshMenuRecordSet();
    // Closed so that the next reader sees the saved lines.
    if (VederID().rs(QStringLiteral("RecipesToMenus")).isOpen())
        VederID().rs(QStringLiteral("RecipesToMenus")).close();
    loadOverview();
    updateShoppingItemCount();
    setChanged(false);
    return true;
}
