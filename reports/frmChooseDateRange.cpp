#include "reports/frmChooseDateRange.h"
#include "ui_frmChooseDateRange.h"

#include "platform/modal.h"
#include "reports/reportformat.h"
#include "sharedui/datetyping.h"

#include <QApplication>

namespace {
// A from-date of 1 January 1910 marks a cancelled dialog.
const QDate kCancelMark(1910, 1, 1);
}

frmChooseDateRange::frmChooseDateRange(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmChooseDateRange>())
{
    ui->setupUi(this);
    ui->txtFromDate->setMinimumDate(QDate(1900, 1, 1));
    ui->txtToDate->setMinimumDate(QDate(1900, 1, 1));
    // The boxes show the user's date; the text handed on uses the blank-free form.
    ui->txtFromDate->setDisplayFormat(shortDateFormat());
    ui->txtToDate->setDisplayFormat(shortDateFormat());
    ui->txtFromDate->setDate(QDate(1999, 1, 1));
    ui->txtToDate->setDate(QDate::currentDate().addYears(2));
    takeTypedDates(ui->txtFromDate);
    takeTypedDates(ui->txtToDate);
    connect(ui->OKButton, &QPushButton::clicked, this, &QWidget::hide);
    connect(ui->CancelButton, &QPushButton::clicked, this, &frmChooseDateRange::cancel);
}

frmChooseDateRange::~frmChooseDateRange() = default;

void frmChooseDateRange::cancel()
{
    ui->txtFromDate->setDate(kCancelMark);
    hide();
}

void frmChooseDateRange::reject()
{
    cancel();
}

QString chooseDateRange()
{
    frmChooseDateRange dlg;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    showModal(&dlg);
    const QDate from = dlg.form()->txtFromDate->date();
    if (from == kCancelMark)
        return QStringLiteral("Canceled");
    return rangeDateText(from) + QLatin1Char(' ') + rangeDateText(dlg.form()->txtToDate->date());
}
