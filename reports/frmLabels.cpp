/*
 * Collects the label options for the caller, which reads bok, iReport and the boxes after the
 * dialog hides. The margin boxes start from the rptMenuLabels layout, converted from twips. A
 * modified box is checked quietly when focus leaves it, and focus is sent back if the text is
 * refused. OK checks every enabled box and names the problem in words. The constructor drops the
 * wait cursor and the destructor puts it back.
 */
#include "reports/frmLabels.h"
#include "ui_frmLabels.h"

#include "data/money.h"
#include "data/rounding.h"
#include "data/utilities.h"
#include "platform/msgbox.h"
#include "reports/reportregistry.h"

#include <QApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QLocale>
#include <QTimer>

QString marginText(double twips)
{
    // 1440 twips make an inch, so 720 twips shows as 0.50 followed by an inch mark.
    return formatNumber(roundHalfEven(twips / 1440.0, 2), 2) + QLatin1Char('"');
}

frmLabels::frmLabels(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLabels>())
{
    ui->setupUi(this);
    QApplication::restoreOverrideCursor();
    // Without that layout, the margin boxes keep the text the form gave them.
    if (ReportLayout* l = reportLayout(QStringLiteral("rptMenuLabels"))) {
        ui->txtTopMargin->setText(marginText(l->topMargin));
        ui->txtBottomMargin->setText(marginText(l->bottomMargin));
        ui->txtLeftMargin->setText(marginText(l->leftMargin));
        ui->txtRightMargin->setText(marginText(l->rightMargin));
    }
    // Style 1 holds until a style button is turned on.
    iReport = 1;
    // toggled fires for the button turned off as well as the one turned on; only the one turned on
    // sets iReport.
    connect(ui->opDefault, &QRadioButton::toggled, this, [this](bool on) { if (on) iReport = 1; });
    connect(ui->opLargeFonts, &QRadioButton::toggled, this, [this](bool on) { if (on) iReport = 2; });
    connect(ui->opCompany, &QRadioButton::toggled, this, [this](bool on) { if (on) iReport = 3; });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLabels::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmLabels::cmdCancel_Click);
    // Only these six boxes are checked when focus leaves them.
    for (QLineEdit* box : {ui->txtSkipped, ui->txtRecipeAmount, ui->txtTopMargin, ui->txtBottomMargin, ui->txtLeftMargin,
                           ui->txtRightMargin})
        box->installEventFilter(this);
}

frmLabels::~frmLabels()
{
    // The caller's database work follows.
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

bool frmLabels::eventFilter(QObject* watched, QEvent* event)
{
    // Cancel checks nothing: leaving a box for it, or the dialog going away,
    // closes the dialog as it is. OK checks every box itself, in words.
    // Focus going to another window (a message box over the dialog) is no
    // leaving of the box.
    if (event->type() == QEvent::FocusOut && !m_leaving && QApplication::focusWidget() != ui->cmdCancel
        && QApplication::focusWidget() != ui->cmdOK
        && static_cast<QFocusEvent*>(event)->reason() != Qt::ActiveWindowFocusReason
        && static_cast<QFocusEvent*>(event)->reason() != Qt::PopupFocusReason) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        // A box the user has not edited is not checked. The focus is sent back through a
        // zero-delay timer, so it is set after the focus change under way has finished.
        if (box && box->isModified() && !validateBox(box))
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
    // The event is passed on and never consumed.
    return QDialog::eventFilter(watched, event);
}

bool frmLabels::validateBox(QLineEdit* box, bool inWords)
{
    const QString text = box->text();
    if (box == ui->txtRecipeAmount || box == ui->txtSkipped) {
        const bool skipped = box == ui->txtSkipped;
        const QString why = skipped ? QStringLiteral("First Labels Skipped must be a number from 0 to 9.")
                                    : QStringLiteral("Number of Labels per Recipe must be a number of 0 or more.");
        if (!isNumericOrEmpty(text, !inWords)) {
            if (inWords)
                msgBox(why, vbOKOnly | vbExclamation, QStringLiteral("Labels"));
            return false;
        }
        const double v = leadingNumber(text);
        // First Labels Skipped must be from 0 to 9, and labels per recipe must be 0 or more.
        if (v < 0 || (skipped && v > 9)) {
            if (inWords)
                msgBox(why, vbOKOnly | vbExclamation, QStringLiteral("Labels"));
            else
                beep();
            return false;
        }
        return true;
    }
    QString t = text;
    // The inch mark, and any spaces before it, are removed so the shown form reads back. For
    // example, 0.5 followed by a space and an inch mark is read as 0.5.
    if (t.endsWith(QLatin1Char('"'))) {
        t.chop(1);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
    }
    double v = 0;
    if (!readNumber(t, &v)) {
        if (inWords)
            msgBox(QStringLiteral("The %1 margin is not a number: type a margin from 0 to 0.75 inch.").arg(marginName(box)),
                   vbOKOnly | vbExclamation, QStringLiteral("Margin"));
        else
            beep();
        return false;
    }
    // The range 0 to 0.75 includes both ends. Text out of range is told in a message box in both
    // modes.
    if (v < 0 || v > 0.75) {
        msgBox(QStringLiteral("Invalid Margin Amount"), vbOKOnly, QStringLiteral("Margin"));
        return false;
    }
    return true;
}

QString frmLabels::marginName(const QLineEdit* box) const
{
    // Any box that is not top, bottom or left is named Right; only margin boxes reach this.
    return box == ui->txtTopMargin      ? QStringLiteral("Top")
           : box == ui->txtBottomMargin ? QStringLiteral("Bottom")
           : box == ui->txtLeftMargin   ? QStringLiteral("Left")
                                        : QStringLiteral("Right");
}

void frmLabels::cmdOK_Click()
{
    // Every box again: a refused one keeps the dialog open with the focus in it.
    for (QLineEdit* box : {ui->txtSkipped, ui->txtRecipeAmount, ui->txtTopMargin, ui->txtBottomMargin, ui->txtLeftMargin,
                           ui->txtRightMargin}) {
        // Boxes are checked in order: skipped, amount, top, bottom, left, right. Disabled boxes
        // are passed over, and the first refusal ends OK.
        if (box->isEnabled() && !validateBox(box, true)) {
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    // OK is the only place that sets bok to true.
    bok = true;
    hide();
}

void frmLabels::cmdCancel_Click()
{
    // m_leaving is set before hiding, so the focus-out events caused by hiding check nothing. It
    // stays set from then on.
    m_leaving = true;
    bok = false;
    hide();
}

void frmLabels::reject()
{
    cmdCancel_Click();
}
