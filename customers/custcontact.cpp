// The customer editor's contact tab: change marks of the contact boxes, the
// name labels, the mail link, and the type-ahead of the city and state combos.

#include "customers/frmCustDetail.h"
#include "ui_frmCustDetail.h"

#include "customers/custlinks.h"
#include "data/sqlrows.h"
#include "data/vederid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

QString storedText(const QVariant& v)
{
    return v.isValid() && !v.isNull() ? v.toString() : QString();
}

} // namespace

void frmCustDetail::contactBoxEdited(QLineEdit* box, const char* column)
{
    if (bLoading)
        return;
    if (box->text() != storedText(stored(column)))
        setChanged(true);
}

void frmCustDetail::notesEdited()
{
    if (bLoading)
        return;
    if (ui->txtNotes->toPlainText() != storedText(stored("Notes")))
        setChanged(true);
}

void frmCustDetail::emailEdited()
{
    setMailUrl(custlinks::mailtoUrl(ui->txtE_mail->text()));
    contactBoxEdited(ui->txtE_mail, "E_mail");
}

void frmCustDetail::nameEdited()
{
    if (bLoading)
        return;
    setChanged(true);
    updateNameLabels();
}

void frmCustDetail::homePhoneLeave()
{
    if (bLoading)
        return;
    // An empty stored phone never counts here; typing already marked it.
    const QVariant v = stored("HomePhone");
    if (v.isValid() && !v.isNull() && ui->txtHomePhone->text() != v.toString())
        setChanged(true);
}

void frmCustDetail::setMailUrl(const QString& url)
{
    m_mailUrl = url;
    custlinks::setMailLinkUrl(m_sendemail, url);
}

void frmCustDetail::sendemail_Click()
{
    custlinks::openMailLink(m_mailUrl);
}

// --- city and state ------------------------------------------------------------------

void frmCustDetail::loadCities()
{
    loadPickList(ui->Combo1, "Cities", "CityName", "CityID", "cities");
}

void frmCustDetail::loadStates()
{
    loadPickList(ui->Combo2, "States", "StateName", "StateID", "states");
}

void frmCustDetail::loadPickList(QComboBox* combo, const char* command, const char* textColumn,
                                 const char* idColumn, const char* what)
{
    combo->clear();
    bool unread = false;
    try {
        DataEnvironment& env = VederID();
        RecordSet& r = env.rs(QLatin1String(command));
        if (r.isOpen())
            r.close();
        env.run(QLatin1String(command));
        if (combo == ui->Combo2)
            r.setSort(QLatin1String(textColumn));
        for (r.moveFirst(); !r.eof(); r.moveNext()) {
            const QVariant id = r.value(QLatin1String(idColumn));
            if (!isStoredWholeNumber(id))
                throw unreadableValue(QLatin1String(idColumn));
            // Id 0 is a customer's "none": a row another program stored
            // under it is never offered or shown for it.
            if (id.toLongLong() == 0)
                continue;
            combo->addItem(r.value(QLatin1String(textColumn)).toString(), id.toLongLong());
        }
        r.close();
        // The state list cannot be typed empty: its first entry is none.
        if (combo == ui->Combo2)
            combo->insertItem(0, QString(), qlonglong(0));
    } catch (const DataError& err) {
        // Without the list the stored choice cannot be shown or kept apart
        // from an empty one: the box is read-only and the save keeps it.
        combo->clear();
        unread = true;
        noteUnreadList(command, what, err, false);
    }
    combo->setEnabled(!unread);
    combo->setPlaceholderText(unread ? QStringLiteral("(could not be read)") : QString());
    if (combo->lineEdit())
        combo->lineEdit()->setPlaceholderText(combo->placeholderText());
    combo->setCurrentIndex(-1);
}

void frmCustDetail::selectCity()
{
    const QVariant id = stored("CityID");
    ui->Combo1->setCurrentIndex(-1);
    ui->Combo1->setEditText(QString());
    if (id.isValid() && !id.isNull())
        ui->Combo1->setCurrentIndex(ui->Combo1->findData(id.toLongLong()));
    bCityChanged = false;
}

void frmCustDetail::selectState()
{
    const QVariant id = stored("StateID");
    ui->Combo2->setCurrentIndex(-1);
    // No state stored is the empty entry, so the first key down picks the first state.
    ui->Combo2->setCurrentIndex(ui->Combo2->findData(id.isValid() && !id.isNull() ? id.toLongLong() : 0));
    bStateChanged = false;
}

// The empty entry chosen: a change when a state is stored.
void frmCustDetail::stateCleared()
{
    const QVariant id = stored("StateID");
    if (id.isValid() && !id.isNull() && id.toLongLong() != 0) {
        bStateChanged = true;
        setChanged(true);
    }
}

bool frmCustDetail::itemSelected(const QComboBox* combo)
{
    // In the city box, typing away from an item's text leaves no item chosen.
    const int i = combo->currentIndex();
    return i >= 0 && combo->itemText(i) == combo->currentText();
}

void frmCustDetail::typeAhead(QComboBox* combo)
{
    // Every key is a change, Delete and Backspace too (a city cleared is an
    // edit); those two only keep what they left from being completed again.
    const bool skipCompletion = bSkipTypeAhead;
    bSkipTypeAhead = false;
    const bool city = combo == ui->Combo1;
    const QVariant storedId = stored(city ? "CityID" : "StateID");
    if (itemSelected(combo) && storedId.isValid() && !storedId.isNull()
        && combo->currentData().toLongLong() == storedId.toLongLong())
        return;
    (city ? bCityChanged : bStateChanged) = true;
    setChanged(true);
    if (skipCompletion)
        return;

    const QString typed = combo->currentText();
    if (typed.isEmpty())
        return;   // nothing to complete: an emptied city stays empty
    const int found = combo->findText(typed, Qt::MatchStartsWith);
    if (found < 0)
        return;
    const QString item = combo->itemText(found);
    if (item.size() > typed.size()) {
        if (QLineEdit* edit = combo->lineEdit()) {
            // The completion is highlighted, so the next key typed replaces it.
            edit->setText(typed + item.mid(typed.size()));
            edit->setSelection(typed.size(), item.size() - typed.size());
        }
    } else {
        QMetaObject::invokeMethod(combo, [combo, found] { combo->setCurrentIndex(found); }, Qt::QueuedConnection);
    }
}

void frmCustDetail::comboLeave(QComboBox* combo)
{
    if (combo->currentText().isEmpty()) {
        if (combo == ui->Combo2 && combo->currentIndex() == 0)
            stateCleared();
        return;
    }
    typeAhead(combo);
    QCoreApplication::sendPostedEvents(combo, QEvent::MetaCall);
    if (!itemSelected(combo)) {
        typeAhead(combo);
        QCoreApplication::sendPostedEvents(combo, QEvent::MetaCall);
    }
}

void frmCustDetail::runLeaveCheck(QWidget* w)
{
    m_typed.remove(w);
    if (w == ui->txtHomePhone)
        homePhoneLeave();
    else if (w == ui->Combo1 || w == ui->Combo2)
        comboLeave(static_cast<QComboBox*>(w));
}

// The save runs the leaving check of each box typed in and not left, in tab
// order, wherever the focus is now: an answered question has moved it.
void frmCustDetail::runPendingLeaveCheck()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->Combo1), static_cast<QWidget*>(ui->Combo2),
                       static_cast<QWidget*>(ui->txtHomePhone)})
        if (m_typed.contains(w))
            runLeaveCheck(w);
}

bool frmCustDetail::eventFilter(QObject* watched, QEvent* e)
{
    switch (e->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(e)->key();
        const bool deleting = key == Qt::Key_Delete || key == Qt::Key_Backspace;
        if ((watched == ui->Combo1->lineEdit() || watched == ui->Combo1 || watched == ui->Combo2) && deleting)
            bSkipTypeAhead = true;
        // Delete or Backspace in the state list chooses none, an edit at once.
        if (watched == ui->Combo2 && deleting && static_cast<QKeyEvent*>(e)->modifiers() == Qt::NoModifier) {
            if (ui->Combo2->count() > 0 && ui->Combo2->currentIndex() != 0) {
                ui->Combo2->setCurrentIndex(0);
                stateCleared();
            }
            return true;
        }
        if (watched == m_sendemail && (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space)) {
            sendemail_Click();
            return true;
        }
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        // A menu or another window taking the focus is no leaving.
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        if (watched == ui->txtHomePhone || watched == ui->Combo1 || watched == ui->Combo2)
            runLeaveCheck(static_cast<QWidget*>(watched));
        break;
    }
    case QEvent::MouseButtonRelease:
        if (watched == m_sendemail && static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            sendemail_Click();
            return true;
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}
