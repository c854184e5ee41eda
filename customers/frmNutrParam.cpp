/*
 * Edits one nutritional parameter of a customer: a nutrient, a comparison and an amount. The
 * caller fills the psNP/pdNP/piNP inputs before the dialog is first shown, and loadValues copies
 * them into the controls once. OK checks the amount and the nutrient, writes the choices back into
 * those same members, sets bok and hides the dialog. Cancel, Esc and the close box only clear bok.
 * The nutrient list is read once, in the constructor, with each entry keeping its parameter id.
 */
#include "customers/frmNutrParam.h"
#include "ui_frmNutrParam.h"

#include "data/localenumber.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "platform/msgbox.h"

#include <QTimer>
#include <cmath>

QString frmNutrParam::amountText(double amount)
{
    return formatPlainNumber(amount);
}

bool frmNutrParam::readAmount(const QString& text, double* amount)
{
    // The whole text is one number in the user's format (group separators
    // allowed), so "1,000,000" is a million and refused, not a leading 1.
    // There is no lower limit.
    double v = 0;
    // kMaxAmount is the only bound checked; an amount equal to it is accepted.
    if (!readNumber(text, &v) || v > kMaxAmount)
        return false;
    *amount = v;
    return true;
}

frmNutrParam::frmNutrParam(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmNutrParam>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->txtAmount->installEventFilter(this);
    connect(ui->cmdOK, &QPushButton::clicked, this, &frmNutrParam::cmdOK_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmNutrParam::cmdCancel_Click);

    // The nutrients, in their stored order.
    try {
        RecordSet& rs = VederID().rs(QStringLiteral("NutritionalParameters"));
        // The shared set is closed first so that run reads the nutrients afresh, not from a cursor
        // left open elsewhere.
        if (rs.isOpen())
            rs.close();
        VederID().run(QStringLiteral("NutritionalParameters"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ui->DataComboParameter->addItem(rs.value(QStringLiteral("Name")).toString(),
                                            rs.value(QStringLiteral("NutritionalParametersID")).toInt());
        rs.close();
    } catch (const DataError& err) {
        // After a failure the list holds whatever was read before it, possibly nothing, and OK
        // then refuses for want of a nutrient.
        msgBox(failureMessage(QStringLiteral("The nutrient names could not be read."), err), vbOKOnly | vbExclamation,
               windowTitle());
    }
}

frmNutrParam::~frmNutrParam() = default;

void frmNutrParam::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        loadValues();
    }
}

void frmNutrParam::loadValues()
{
    if (psNPCommand == QLatin1String("edit")) {
        ui->txtAmount->setText(amountText(pdNPAmount));
        // An id missing from the list gives index -1, so no nutrient is shown and OK refuses until
        // one is picked.
        ui->DataComboParameter->setCurrentIndex(ui->DataComboParameter->findData(piNPParamID));
        // Only ">" selects the second entry; any other stored comparison shows as the first, "<".
        ui->ComboComparison->setCurrentIndex(psNPComparison == QLatin1String(">") ? 1 : 0);
    } else {
        ui->txtAmount->setText(QStringLiteral("0"));
        // A new parameter starts at zero with the nutrient whose id is 1, or no nutrient if there
        // is none.
        ui->DataComboParameter->setCurrentIndex(ui->DataComboParameter->findData(1));
        ui->ComboComparison->setCurrentIndex(0);
    }
}

bool frmNutrParam::checkAmount(double* amount)
{
    QLineEdit* box = ui->txtAmount;
    // An empty box is written back as "0", so leaving it blank means an amount of zero.
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    double v = 0;
    if (!readAmount(box->text(), &v)) {
        beep();
        return false;
    }
    if (amount)
        *amount = v;
    return true;
}

bool frmNutrParam::eventFilter(QObject* watched, QEvent* e)
{
    // The check runs only while the dialog is visible, so hiding it does not trigger a beep.
    if (watched == ui->txtAmount && e->type() == QEvent::FocusOut && isVisible()) {
        // A refused amount keeps the focus.
        if (!checkAmount())
            QTimer::singleShot(0, ui->txtAmount, [this] {
                // The refocus is deferred until the focus change under way has finished, because
                // setting focus during FocusOut would be overridden.
                ui->txtAmount->setFocus();
                ui->txtAmount->selectAll();
            });
    }
    return QDialog::eventFilter(watched, e);
}

void frmNutrParam::cmdOK_Click()
{
    double amount = 0;
    if (!checkAmount(&amount)) {
        ui->txtAmount->setFocus();
        ui->txtAmount->selectAll();
        return;
    }
    if (ui->DataComboParameter->currentIndex() < 0) {
        // Nothing to warn about without a nutrient.
        beep();
        ui->DataComboParameter->setFocus();
        return;
    }
    pdNPAmount = amount;
    piNPParamID = ui->DataComboParameter->currentData().toInt();
    psNPName = ui->DataComboParameter->currentText();
    psNPComparison = ui->ComboComparison->currentIndex() == 0 ? QStringLiteral("<") : QStringLiteral(">");
    // The dialog is hidden rather than closed, so the caller reads bok and the written-back
    // members afterwards.
    bok = true;
    hide();
}

void frmNutrParam::cmdCancel_Click()
{
    bok = false;
    hide();
}

void frmNutrParam::reject()
{
    // Esc and the close box answer like Cancel.
    cmdCancel_Click();
}
