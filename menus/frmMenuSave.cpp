// The menu save as the planner runs it: its checks and question, the open
// menu written by writeMenu, and the window afterwards.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "menus/menucustomer.h"
#include "menus/menustore.h"
#include "menus/plannerrefresh.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"

namespace {
const QString kTitle = QStringLiteral("Zestrel");
}

bool frmMenu::saveMenu()
{
    if (!validateActiveControl())
        return false;

    if (bShoppingListStale && !m_doc.shopping.isEmpty()) {
        glMsgAnswer = msgBox(QStringLiteral("You have made changes to the menu that have not been reflected on the "
                                            "shopping list. \r\nSave anyway?"),
                             vbYesNo | vbQuestion, QStringLiteral("Save Menu?"));
        if (glMsgAnswer != vbYes)
            return false;
    }

    WaitCursor wait;
    QList<qint32> sections;
    for (const ShoppingItem& item : m_doc.shopping)
        sections << item.sectionId;
    Connection& conn = VederID().deVidur();
    const qint32 idBefore = m_doc.menuId;
    CustomerRefusal refusal;
    MenuSaveResult result = MenuSaveResult::Saved;
    try {
        // The customer is checked in the same unit of work as the write: no
        // menu goes to a customer removed since the window offered them. The
        // unit ends before anything is said.
        Transaction tx(conn);
        refusal = customerRefusingMenu(conn, m_doc);
        if (!refusal.refused) {
            // Side dishes must stand under an entree: checked before anything
            // is written, so a refused menu leaves the data file as it was.
            result = writeMenu(conn, m_doc, {bChanged, bShoppingListChanged});
            if (result == MenuSaveResult::Saved)
                tx.commit();
        }
    } catch (const DataError& e) {
        // Nothing was written; the window keeps every edit for another try.
        m_doc.menuId = idBefore;
        wait.done();
        msgBox(failureMessage(QStringLiteral("The menu could not be saved."), e), vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    if (refusal.refused) {
        wait.done();
        refuseCustomer(refusal.name);
        return false;
    }
    if (result == MenuSaveResult::SideDishWithoutEntree) {
        wait.done();
        msgBox(QStringLiteral("The Menu contains one or more side dishes that are not under an entree.\r\n\r\n"
                              "To correct, move the side dish(es) under an entree or convert to an entree."),
               vbOKOnly, kTitle);
        setChanged(true);
        return false;
    }
    if (result == MenuSaveResult::NotOnFile) {
        // Deleted behind the window: the edits stay on screen, to be copied.
        wait.done();
        msgBox(QStringLiteral("This menu is no longer on file."), vbOKOnly | vbExclamation, kTitle);
        setChanged(true);
        return false;
    }

    plEditID = m_doc.menuId;
    if (!m_doc.shoppingUnread)
        bShoppingListChanged = false;
    m_filling = true;
    ui->txtBillingNotes->setPlainText(m_doc.billingNotes);
    m_filling = false;
    // Items whose store section was deleted meanwhile were stored under "Other".
    QList<qint32> written;
    for (const ShoppingItem& item : m_doc.shopping)
        written << item.sectionId;
    if (written != sections) {
        m_doc.sortShopping();
        showShoppingList();
    }
    // Closed so that the next reader sees the saved lines.
    if (VederID().rs(QStringLiteral("RecipesToMenus")).isOpen())
        VederID().rs(QStringLiteral("RecipesToMenus")).close();
    loadOverview();
    updateShoppingItemCount();
    setChanged(false);
    menuSaved();

    QStringList left;
    if (m_doc.linesUnread)
        left << QStringLiteral("The menu's recipes could not be read, so they were not saved.");
    if (m_doc.billingUnread)
        left << QStringLiteral("The billing items could not be read, so they were not saved.");
    if (m_doc.shoppingUnread)
        left << QStringLiteral("The shopping list could not be read, so it was not saved.");
    if (!left.isEmpty())
        msgBox(left.join(QLatin1Char('\r')), vbOKOnly | vbExclamation, kTitle);
    return true;
}
