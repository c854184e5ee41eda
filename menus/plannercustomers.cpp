// The customers the planner offers: those on file and not removed, with the
// menu's own customer shown while on file and not marked deleted; one that is
// gone shows as none and is said once. Read when a menu is shown and again when
// the planner becomes active after another window changed the customers, the
// choice being made kept; a save for a customer removed meanwhile is refused.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "sharedui/unreadmark.h"

#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>

namespace {

// The customers the lists offer, by last name: the name as the lists show it
// and the CustomerID in the user role. Throws DataError.
QList<QStandardItem*> offeredCustomers()
{
    DataEnvironment& env = VederID();
    RecordSet& names = env.rs(QStringLiteral("CustNameandID"));
    if (names.isOpen())
        names.close();
    env.run(QStringLiteral("CustNameandID"));
    const int nameField = names.fieldIndex(QStringLiteral("FullName"));
    const int idField = names.fieldIndex(QStringLiteral("CustomerID"));
    QList<QStandardItem*> items;
    items.reserve(names.recordCount());
    try {
        for (names.moveFirst(); !names.eof(); names.moveNext()) {
            auto* item = new QStandardItem(names.value(nameField).toString());
            item->setData(names.value(idField), Qt::UserRole);
            items << item;
        }
    } catch (...) {
        qDeleteAll(items);
        throw;
    }
    return items;
}

} // namespace

void frmMenu::fillCustomerChoice()
{
    // Filled apart from the combo and handed over whole: item by item, the
    // combo and its completer would answer for every one of thousands.
    m_customersSeen = VederID().deVidur().writesTo("Customers");
    QList<QStandardItem*> items;
    bool unread = false;
    try {
        items = offeredCustomers();
    } catch (const DataError& e) {
        // Only the menu's own customer is offered: it cannot be changed.
        unread = true;
        tellUnread(QStringLiteral("the customers"), e, false);
    }
    setCustomerChoice(items, unread, false);
}

void frmMenu::refreshCustomers()
{
    if (!m_loaded || m_cancelled)
        return;
    const quint64 seen = VederID().deVidur().writesTo("Customers");
    if (seen == m_customersSeen)
        return;
    m_customersSeen = seen;
    QList<QStandardItem*> items;
    try {
        items = offeredCustomers();
    } catch (const DataError& e) {
        // Activation comes again and again: the failure goes to the log, and
        // the list offered stays until it can be read.
        failureInWords(QStringLiteral("The customers could not be read again."), e);
        return;
    }
    setCustomerChoice(items, false, true);
}

void frmMenu::setCustomerChoice(const QList<QStandardItem*>& items, bool unread, bool keepChoice)
{
    QComboBox* combo = ui->dcCustomer;
    // The choice being made: a customer picked and not taken yet, or a text typed.
    const QString typed = combo->currentText();
    const int picked = combo->currentIndex();
    const QVariant pickedId = keepChoice && picked >= 0 && combo->itemText(picked) == typed ? combo->itemData(picked)
                                                                                             : QVariant();
    const bool filling = m_filling;
    m_filling = true;
    auto* customers = new QStandardItemModel(combo);
    customers->appendColumn(items);
    combo->setModel(customers);   // the previous list goes with its model
    combo->setEnabled(!unread);
    const qint32 customerId = m_doc.customerId;
    // A customer that could not be read is shown as none.
    int own = m_doc.customerUnread ? -1 : combo->findData(customerId);
    if (own < 0 && !m_doc.customerUnread) {
        // The menu's customer is not among those offered.
        QString name;
        QString removedName;   // a customer marked deleted, named in the message
        bool gone = false;
        try {
            // A customer marked deleted in the customer list counts as gone:
            // his name is neither shown nor offered.
            SqlRows row(VederID().deVidur(),
                        QStringLiteral("SELECT LastName || ', ' || FirstName, Deleted = 0 FROM Customers "
                                       "WHERE CustomerID=?"),
                        {customerId});
            gone = !row.next();
            if (!gone && row.stored(1).number() != 1.0) {
                gone = true;
                removedName = row.text(0);
            } else if (!gone) {
                name = row.text(0);
            }
        } catch (const DataError& e) {
            if (keepChoice)
                failureInWords(QStringLiteral("The customer's name could not be read again."), e);
            else if (!unread)
                tellUnread(QStringLiteral("the customer's name"), e, false, false);
        }
        // A customer no longer on file shows as none, said once as the menu is
        // shown; a save leaves the menu's customer as it is stored.
        combo->addItem(name, customerId);
        own = combo->count() - 1;
        if (gone) {
            // Kept as the box's own empty choice, not listed as one to pick.
            if (auto* view = qobject_cast<QListView*>(combo->view()))
                view->setRowHidden(own, true);
            customers->item(own)->setFlags(Qt::NoItemFlags);
        }
        // Said once the whole menu stands in the window: the header, the
        // box and the lines behind the message are this menu's own.
        if (gone && !keepChoice)
            m_goneCustomerMessage = removedName.isEmpty()
                ? QStringLiteral("The customer of this menu (customer %1) is no longer in the data file, so "
                                 "the Customer box is empty.")
                      .arg(customerId)
                : QStringLiteral("The customer of this menu, \"%1\", was removed from the customer list, so "
                                 "the Customer box is empty.")
                      .arg(removedName);
    }
    const int index = pickedId.isValid() ? combo->findData(pickedId) : -1;
    combo->setCurrentIndex(index >= 0 ? index : own);
    markUnread(combo, m_doc.customerUnread);
    if (keepChoice) {
        // The header names the menu's customer as the file now names them.
        ui->TxtCustomerFirstnLast->setText(own >= 0 ? combo->itemText(own) : QString());
        ui->TxtCustomerFirstnLast->setCursorPosition(0);
        // A customer picked shows under the name on file; a text typed, or a
        // customer picked who is no longer offered, stays in the box as it
        // stood: leaving it checks it as ever.
        if (index < 0 && combo->currentText() != typed)
            combo->setEditText(typed);
        combo->lineEdit()->setCursorPosition(0);
    }
    m_filling = filling;
}

void frmMenu::refuseCustomer(const QString& name)
{
    const QString who = name.isEmpty() ? ui->dcCustomer->currentText() : name;
    msgBox(QStringLiteral("The menu was not saved: the customer \"%1\" was removed from the customer list.\r\n\r\n"
                          "Choose another customer for this menu and save again.")
               .arg(who),
           vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
    refreshCustomers();
    focusRefused(ui->dcCustomer);
}
