#include "menus/frmMenuNew.h"
#include "ui_frmMenuNew.h"

#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QApplication>
#include <QCloseEvent>
#include <QTimer>

frmMenuNew::frmMenuNew(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmMenuNew>())
{
    ui->setupUi(this);
    // Dates from today on; the day before stands for "no date yet" and shows blank.
    const QDate today = QDate::currentDate();
    ui->DTPicker1->setCalendarPopup(true);
    ui->DTPicker1->setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
    ui->DTPicker1->setMinimumDate(today.addDays(-1));
    ui->DTPicker1->setSpecialValueText(QStringLiteral(" "));
    ui->DTPicker1->setDate(today.addDays(-1));
    ui->cmdOK->setEnabled(false);

    connect(ui->DTPicker1, &QDateEdit::dateChanged, this, [this] { ui->cmdOK->setEnabled(chosenDate().isValid()); });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmMenuNew::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        bok = false;
        hide();
    });
}

frmMenuNew::~frmMenuNew() = default;

QDate frmMenuNew::chosenDate() const
{
    const QDate d = ui->DTPicker1->date();
    return d > ui->DTPicker1->minimumDate() ? d : QDate();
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
    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("CustNameandID"));
    if (rs.isOpen())
        rs.close();
    try {
        env.run(QStringLiteral("CustNameandID"));
    } catch (const DataError& e) {
        msgBox(QStringLiteral("The customers could not be read.\r") + e.message(), vbOKOnly | vbExclamation,
               QStringLiteral("New Menu"));
        bNoCustomers = true;
    }
    if (!bNoCustomers && rs.recordCount() == 0) {
        msgBox(QStringLiteral("No customers on file. Can not continue."), vbOKOnly | vbExclamation,
               QStringLiteral("New Menu"));
        bNoCustomers = true;
    }
    if (!bNoCustomers) {
        ui->Combo1->clear();
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ui->Combo1->addItem(rs.value(QStringLiteral("FullName")).toString(),
                                rs.value(QStringLiteral("CustomerID")));
    }
    if (bNoCustomers) {
        bok = false;
        hide();
        return;
    }
    ui->Combo1->setCurrentIndex(0);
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
