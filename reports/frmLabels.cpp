#include "reports/frmLabels.h"
#include "ui_frmLabels.h"

#include "data/money.h"
#include "data/rounding.h"
#include "data/utilities.h"
#include "platform/msgbox.h"
#include "reports/reportregistry.h"

#include <QApplication>
#include <QEvent>
#include <QLocale>
#include <QTimer>

QString marginText(double twips)
{
    return formatNumber(roundHalfEven(twips / 1440.0, 2), 2) + QLatin1Char('"');
}

frmLabels::frmLabels(QWidget* parent) : QDialog(parent), ui(std::make_unique<Ui::frmLabels>())
{
    ui->setupUi(this);
    QApplication::restoreOverrideCursor();
    if (ReportLayout* l = reportLayout(QStringLiteral("rptMenuLabels"))) {
        ui->txtTopMargin->setText(marginText(l->topMargin));
        ui->txtBottomMargin->setText(marginText(l->bottomMargin));
        ui->txtLeftMargin->setText(marginText(l->leftMargin));
        ui->txtRightMargin->setText(marginText(l->rightMargin));
    }
    iReport = 1;
    connect(ui->opDefault, &QRadioButton::toggled, this, [this](bool on) { if (on) iReport = 1; });
    connect(ui->opLargeFonts, &QRadioButton::toggled, this, [this](bool on) { if (on) iReport = 2; });
    connect(ui->opCompany, &QRadioButton::toggled, this, [this](bool on) { if (on) iReport = 3; });
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmLabels::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmLabels::cmdCancel_Click);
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
    // closes the dialog as it is.
    if (event->type() == QEvent::FocusOut && !m_leaving && QApplication::focusWidget() != ui->cmdCancel) {
        auto* box = qobject_cast<QLineEdit*>(watched);
        if (box && box->isModified() && !validateBox(box))
            QTimer::singleShot(0, box, [box] { box->setFocus(); });
    }
    return QDialog::eventFilter(watched, event);
}

bool frmLabels::validateBox(QLineEdit* box)
{
    const QString text = box->text();
    if (box == ui->txtRecipeAmount || box == ui->txtSkipped) {
        if (!isNumericOrEmpty(text, true))
            return false;
        const double v = leadingNumber(text);
        if (v < 0 || (box == ui->txtSkipped && v > 9)) {
            beep();
            return false;
        }
        return true;
    }
    QString t = text;
    if (t.endsWith(QLatin1Char('"'))) {
        t.chop(1);
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
    }
    double v = 0;
    if (!readNumber(t, &v)) {
        beep();
        return false;
    }
    if (v < 0 || v > 0.75) {
        msgBox(QStringLiteral("Invalid Margin Amount"), vbOKOnly, QStringLiteral("Margin"));
        return false;
    }
    return true;
}

void frmLabels::cmdOK_Click()
{
    // Every box again: a refused one keeps the dialog open with the focus in it.
    for (QLineEdit* box : {ui->txtSkipped, ui->txtRecipeAmount, ui->txtTopMargin, ui->txtBottomMargin, ui->txtLeftMargin,
                           ui->txtRightMargin}) {
        if (box->isEnabled() && !validateBox(box)) {
            box->setFocus();
            box->selectAll();
            return;
        }
    }
    bok = true;
    hide();
}

void frmLabels::cmdCancel_Click()
{
    m_leaving = true;
    bok = false;
    hide();
}

void frmLabels::reject()
{
    cmdCancel_Click();
}
