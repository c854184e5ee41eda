#include "reports/frmChooseDateRange.h"
#include "ui_frmChooseDateRange.h"

#include "platform/modal.h"
#include "reports/reportformat.h"
#include "sharedui/datetyping.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>

namespace {
// A from-date of 1 January 1910 marks a cancelled dialog.
const QDate kCancelMark(1910, 1, 1);
}

frmChooseDateRange::frmChooseDateRange(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmChooseDateRange>())
{
    ui->setupUi(this);
    ui->txtFromDate->setMinimumDate(QDate(1900, 1, 1));
    ui->txtToDate->setMinimumDate(QDate(1900, 1, 1));
    // The boxes show the user's date, as the reports print it.
    ui->txtFromDate->setDisplayFormat(shortDateFormat());
    ui->txtToDate->setDisplayFormat(shortDateFormat());
    ui->txtFromDate->setDate(QDate(1999, 1, 1));
    ui->txtToDate->setDate(QDate::currentDate().addYears(2));
    takeTypedDates(ui->txtFromDate);
    takeTypedDates(ui->txtToDate);
    // The window manager cuts a title its bar cannot hold: the dialog is as
    // wide as the title in a bold face, with room for the bar's icon and
    // buttons on either side.
    QFont bold = font();
    bold.setBold(true);
    const int button = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
    setMinimumWidth(qMax(minimumSizeHint().width(), QFontMetrics(bold).horizontalAdvance(windowTitle()) + 5 * button));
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

std::optional<ReportDateRange> chooseDateRange()
{
    frmChooseDateRange dlg;
    while (QApplication::overrideCursor())
        QApplication::restoreOverrideCursor();
    showModal(&dlg);
    const QDate from = dlg.form()->txtFromDate->date();
    if (from == kCancelMark)
        return std::nullopt;
    return ReportDateRange{from, dlg.form()->txtToDate->date()};
}
