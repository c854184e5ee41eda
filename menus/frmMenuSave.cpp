// The menu save as the planner runs it: its checks and question, the menu
// taken from the controls, written by writeMenu, and the window afterwards.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/globals.h"
#include "data/money.h"
#include "data/vederid.h"
#include "menus/menulines.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"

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

    MenuToSave menu;
    menu.menuId = plEditID;
    menu.customerId = currentCustomerID();
    menu.date = m_serviceDate;
    menu.note = ui->txtNotes->toPlainText();
    menu.subTotal = Money::fromText(ui->txtSubTotal->text());
    menu.tax = Money::fromText(ui->txtTax->text());
    menu.total = Money::fromText(ui->txtTotal->text());
    menu.billingNotes = storedBillingNotes(ui->txtBillingNotes->toPlainText());
    menu.shoppingNotes = ui->txtShoppingNotes->toPlainText();
    // A list that could not be read is not written: its stored rows stay.
    if (m_billingUnread)
        menu.billing.reset();
    else
        menu.billing = billingLines();
    if (bShoppingListChanged && !m_shoppingUnread)
        menu.shoppingItems = shoppingItems();
    if (bChanged && !m_linesUnread)
        menu.lines = menuLinesOf(ui->ListView1);

    WaitCursor wait;
    try {
        // Side dishes must stand under an entree: checked before anything is
        // written, so a refused menu leaves the data file as it was.
        if (writeMenu(VederID().deVidur(), menu) == MenuSaveResult::SideDishWithoutEntree) {
            wait.done();
            msgBox(QStringLiteral("The Menu contains one or more side dishes that are not under an entree.\r\n\r\n"
                                  "To correct, move the side dish(es) under an entree or convert to an entree."),
                   vbOKOnly, kTitle);
            setChanged(true);
            return false;
        }
    } catch (const DataError& e) {
        // Nothing was written; the window keeps every edit for another try.
        wait.done();
        msgBox(QStringLiteral("The menu could not be saved.\r") + e.message(), vbOKOnly | vbExclamation, kTitle);
        return false;
    }

    plEditID = menu.menuId;
    bShoppingListChanged = false;
    m_filling = true;
    ui->txtBillingNotes->setPlainText(menu.billingNotes);
    m_filling = false;
    refreshMenuRecordSet();
    // Closed so that the next reader sees the saved lines.
    if (VederID().rs(QStringLiteral("RecipesToMenus")).isOpen())
        VederID().rs(QStringLiteral("RecipesToMenus")).close();
    loadOverview();
    updateShoppingItemCount();
    setChanged(false);

    QStringList left;
    if (m_linesUnread)
        left << QStringLiteral("The menu's recipes could not be read, so they were not saved.");
    if (m_billingUnread)
        left << QStringLiteral("The billing items could not be read, so they were not saved.");
    if (m_shoppingUnread)
        left << QStringLiteral("The shopping list could not be read, so it was not saved.");
    if (!left.isEmpty())
        msgBox(left.join(QLatin1Char('\r')), vbOKOnly | vbExclamation, kTitle);
    return true;
}
