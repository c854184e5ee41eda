// The customer save: name checks, city and state, the customer row and its
// three lists, all in one transaction.

#include "customers/frmCustDetail.h"
#include "ui_frmCustDetail.h"

#include "data/vederid.h"
#include "data/errors.h"
#include "platform/msgbox.h"
#include "sharedui/windowdirectory.h"

namespace {

const QString kTitle = QStringLiteral("Customer");

bool isNull(const QVariant& v)
{
    return !v.isValid() || v.isNull();
}

} // namespace

bool frmCustDetail::saveCustomer()
{
    // A customer removed meanwhile is said before anything typed is checked:
    // no message about a box can come first for a record that is not there.
    if (!bNewCustomer) {
        bool onFile = false;
        try {
            onFile = VederID()
                         .deVidur()
                         .scalar(QStringLiteral("SELECT COUNT(*) FROM Customers WHERE CustomerID=? AND Deleted=0"),
                                 {piEditID})
                         .toLongLong()
                > 0;
        } catch (const DataError& err) {
            msgBox(failureMessage(QStringLiteral("The customer could not be saved."), err), vbOKOnly | vbExclamation,
                   kTitle);
            return false;
        }
        if (!onFile) {
            customerGone();
            return false;
        }
    }
    runPendingLeaveCheck();

    // Names: an empty box is refused, whatever is stored.
    const struct {
        QLineEdit* box;
        const char* column;
        const char* message;
    } names[] = {
        {ui->txtFirstName, "FirstName", "Customer first name is required."},
        {ui->txtLastName, "LastName", "Customer last name is required."},
    };
    for (const auto& n : names) {
        if (n.box->text().isEmpty()) {
            msgBox(QLatin1String(n.message), vbOKOnly | vbExclamation, kTitle);
            ui->SSTab1->setCurrentIndex(0);
            n.box->setFocus();
            return false;
        }
    }

    // City and state as they will be stored; a typed city that is not on
    // file is added in the same transaction as the customer.
    QVariant cityId = stored("CityID");
    QVariant stateId = stored("StateID");
    QString newCity;
    // A list that could not be read leaves its field as stored.
    const bool cityKept = listUnread("Cities"), stateKept = listUnread("States");
    const QString cityText = ui->Combo1->currentText();
    if (cityKept) {
        // CityID stays as read.
    } else if (cityText.isEmpty()) {
        if (cityId.toLongLong() != 0) {
            cityId = 0;
            bChanged = true;
        }
    } else if (bCityChanged) {
        if (itemSelected(ui->Combo1))
            cityId = ui->Combo1->currentData();
        else
            newCity = cityText;
        bChanged = true;
    }
    if (stateKept) {
        // StateID stays as read.
    } else if (ui->Combo2->currentText().isEmpty() || ui->Combo2->currentIndex() < 0) {
        if (stateId.toLongLong() != 0) {
            stateId = 0;
            bChanged = true;
        }
    } else if (bStateChanged) {
        stateId = ui->Combo2->currentData();
        bChanged = true;
    }
    if (isNull(cityId) && bNewCustomer)
        cityId = 0;
    if (isNull(stateId) && bNewCustomer)
        stateId = 0;

    // A box left as it was keeps its stored value (an empty field stays empty).
    auto boxValue = [this](const QString& text, const char* column) -> QVariant {
        const QVariant v = stored(column);
        if (text == (isNull(v) ? QString() : v.toString()))
            return bNewCustomer ? QVariant(text) : v;
        return text;
    };
    const QStringList columns = {"FirstName", "LastName", "Address", "Zip", "HomePhone", "WorkPhone",
                                 "OtherPhone", "MobilePhone", "E_mail", "Notes"};
    const QString texts[] = {ui->txtFirstName->text(),  ui->txtLastName->text(),   ui->txtAddress->text(),
                             ui->txtZip->text(),        ui->txtHomePhone->text(),  ui->txtWorkPhone->text(),
                             ui->txtOtherPhone->text(), ui->txtMobilePhone->text(), ui->txtE_mail->text(),
                             ui->txtNotes->toPlainText()};
    QVariantList values;
    for (int i = 0; i < columns.size(); ++i)
        values << boxValue(texts[i], columns[i].toLatin1().constData());

    DataEnvironment& env = VederID();
    Connection& db = env.deVidur();
    qint32 savedId = piEditID;
    bool gone = false;
    try {
        Transaction tx(db);
        if (!newCity.isEmpty()) {
            db.execute(QStringLiteral("INSERT INTO Cities (CityName) VALUES (?)"), {newCity});
            cityId = db.scalar(QStringLiteral("SELECT last_insert_rowid()"));
        }
        values << cityId << stateId;
        if (bNewCustomer) {
            db.execute(QStringLiteral("INSERT INTO Customers (") + columns.join(QLatin1Char(','))
                           + QStringLiteral(",CityID,StateID,Deleted) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0)"),
                       values);
            savedId = db.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
        } else {
            QStringList sets;
            for (const QString& c : columns)
                sets << c + QStringLiteral("=?");
            // Only a customer the editor can show is written: one removed,
            // or marked deleted, by another program is not brought back.
            gone = db.execute(QStringLiteral("UPDATE Customers SET ") + sets.join(QLatin1Char(','))
                                  + QStringLiteral(",CityID=?,StateID=? WHERE CustomerID=? AND Deleted=0"),
                              values << piEditID)
                == 0;
        }
        if (!gone) {
            writeChapters(savedId);
            tx.commit();
        }
        // Otherwise rolled back, the new city too.
    } catch (const DataError& err) {
        // Rolled back: the data file is as it was and the window keeps every edit.
        msgBox(failureMessage(QStringLiteral("The customer could not be saved."), err), vbOKOnly | vbExclamation,
               kTitle);
        return false;
    }
    if (gone) {
        customerGone();
        return false;
    }

    if (!newCity.isEmpty()) {
        // Into the sorted list, chosen.
        int at = 0;
        while (at < ui->Combo1->count()
               && ui->Combo1->itemText(at).compare(newCity, Qt::CaseInsensitive) <= 0)
            ++at;
        ui->Combo1->insertItem(at, newCity, cityId.toLongLong());
        ui->Combo1->setCurrentIndex(at);
    }
    // The menu planner reads the new limits when it next checks a recipe.
    RecordSet& nutr = env.rs(QStringLiteral("CustNutr"));
    if (nutr.isOpen())
        nutr.close();

    setChanged(false);
    bCityChanged = false;
    bNewCustomer = false;
    psCommand = QStringLiteral("edit");
    piEditID = savedId;

    // Windows that offer customers read them again.
    Q_EMIT windowDirectory().notices.customersChanged();

    // Re-read the customers so the row and its lists show what was stored.
    try {
        readCustomer(piEditID);
    } catch (const DataError&) {
        // Saved; the next opening reads it afresh.
    }
    return true;
}
