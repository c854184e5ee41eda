#include "menus/frmMenuNew.h"
#include "ui_frmMenuNew.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/vederid.h"
#include "reports/reportformat.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFocusEvent>
#include <QTimer>

frmMenuNew::frmMenuNew(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMenuNew>())
{
    ui->setupUi(this);
    // Dates from today on, typed or picked; none at first.
    ui->DTPicker1->setMinimumDate(QDate::currentDate());
    ui->cmdOK->setEnabled(false);
    ui->DTPicker1->installEventFilter(this);

    connect(ui->DTPicker1, &ServiceDateBox::dateChanged, this, [this] { ui->cmdOK->setEnabled(chosenDate().isValid()); });
    connect(ui->DTPicker1, &QLineEdit::returnPressed, this, [this] { refuseTypedDate(); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmMenuNew::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        bok = false;
        hide();
    });
}

frmMenuNew::~frmMenuNew() = default;

QDate frmMenuNew::chosenDate() const
{
    return ui->DTPicker1->date();
}

// A text that is no date, or a date before today, is refused when the date
// box is left; the focus stays there. A click on Cancel may always leave it.
bool frmMenuNew::refuseTypedDate()
{
    ServiceDateBox* box = ui->DTPicker1;
    const QDate typed = box->typedDate();
    if (box->text().trimmed().isEmpty() || (typed.isValid() && typed >= box->minimumDate()))
        return false;
    // The form is named by an example in the user's own signs.
    msgBox(typed.isValid() ? QStringLiteral("Please choose a service date from today on.")
                           : QStringLiteral("Please type the date like %1.").arg(shortDateText(box->minimumDate())),
           vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
    QTimer::singleShot(0, ui->DTPicker1, [box = ui->DTPicker1] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
    return true;
}

bool frmMenuNew::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->DTPicker1 && e->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        const bool toCancel = reason == Qt::MouseFocusReason && QApplication::focusWidget() == ui->cmdCancel;
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !toCancel)
            refuseTypedDate();
    }
    return QDialog::eventFilter(watched, e);
}

void frmMenuNew::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The opener shows the hourglass while the planner loads.
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    QTimer::singleShot(0, this, &frmMenuNew::activate);
}

void frmMenuNew::closeEvent(QCloseEvent* e)
{
    bok = false;
    QDialog::closeEvent(e);
}

void frmMenuNew::activate()
{
    // Read afresh each time: customers may have been added or deleted meanwhile.
    fillCustomers();
    if (bNoCustomers) {
        bok = false;
        hide();
        return;
    }
    ui->Combo1->setCurrentIndex(0);
}

bool frmMenuNew::event(QEvent* e)
{
    // Back from another window that changed the customers: the list follows,
    // keeping the customer chosen while it is still offered.
    if (e->type() == QEvent::WindowActivate && m_customersSeen != 0 && !bNoCustomers
        && VederID().deVidur().writesTo("Customers") != m_customersSeen) {
        const QVariant chosen = ui->Combo1->currentData();
        fillCustomers();
        if (bNoCustomers) {
            bok = false;
            hide();
        } else {
            ui->Combo1->setCurrentIndex(qMax(0, ui->Combo1->findData(chosen)));
        }
    }
    return QDialog::event(e);
}

void frmMenuNew::fillCustomers()
{
    DataEnvironment& env = VederID();
    m_customersSeen = env.deVidur().writesTo("Customers");
    RecordSet& rs = env.rs(QStringLiteral("CustNameandID"));
    if (rs.isOpen())
        rs.close();
    try {
        env.run(QStringLiteral("CustNameandID"));
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The customers could not be read."), e), vbOKOnly | vbExclamation,
               QStringLiteral("New Menu"));
        bNoCustomers = true;
        return;
    }
    if (rs.recordCount() == 0) {
        msgBox(QStringLiteral("No customers on file. Can not continue."), vbOKOnly | vbExclamation,
               QStringLiteral("New Menu"));
        bNoCustomers = true;
        return;
    }
    ui->Combo1->clear();
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        ui->Combo1->addItem(rs.value(QStringLiteral("FullName")).toString(), rs.value(QStringLiteral("CustomerID")));
}

void frmMenuNew::cmdOK_Click()
{
    // OK needs a customer and a date.
    if (ui->Combo1->currentIndex() < 0 || !chosenDate().isValid()) {
        beep();
        return;
    }
    lCustomerID = ui->Combo1->currentData().toInt();
    dServiceDate = chosenDate();
    bok = true;
    hide();
}
