#include "customers/frmNutrParam.h"
#include "ui_frmNutrParam.h"

#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimer>

namespace {

// The number at the start of a text: reading stops at the first character
// that cannot continue a plain number; blanks are ignored.
double leadingNumber(const QString& text)
{
    QString t = text;
    t.remove(QLatin1Char(' '));
    static const QRegularExpression lead(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)([eE][+-]?\\d+)?"));
    const auto m = lead.match(t);
    return m.hasMatch() ? m.captured(0).toDouble() : 0.0;
}

} // namespace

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
        if (rs.isOpen())
            rs.close();
        VederID().run(QStringLiteral("NutritionalParameters"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            ui->DataComboParameter->addItem(rs.value(QStringLiteral("Name")).toString(),
                                            rs.value(QStringLiteral("NutritionalParametersID")).toInt());
        rs.close();
    } catch (const DataError& err) {
        msgBox(err.message(), vbOKOnly | vbExclamation, windowTitle());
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
        ui->txtAmount->setText(QString::number(pdNPAmount, 'g', 15));
        ui->DataComboParameter->setCurrentIndex(ui->DataComboParameter->findData(piNPParamID));
        ui->ComboComparison->setCurrentIndex(psNPComparison == QLatin1String(">") ? 1 : 0);
    } else {
        ui->txtAmount->setText(QStringLiteral("0"));
        ui->DataComboParameter->setCurrentIndex(ui->DataComboParameter->findData(1));
        ui->ComboComparison->setCurrentIndex(0);
    }
}

bool frmNutrParam::checkAmount()
{
    QLineEdit* box = ui->txtAmount;
    if (box->text().isEmpty())
        box->setText(QStringLiteral("0"));
    bool numeric = false;
    QLocale().toDouble(box->text().trimmed(), &numeric);
    if (!numeric || leadingNumber(box->text()) > 999999) {
        beep();
        return false;
    }
    return true;
}

bool frmNutrParam::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->txtAmount && e->type() == QEvent::FocusOut && isVisible()) {
        // A refused amount keeps the focus.
        if (!checkAmount())
            QTimer::singleShot(0, ui->txtAmount, [this] {
                ui->txtAmount->setFocus();
                ui->txtAmount->selectAll();
            });
    }
    return QDialog::eventFilter(watched, e);
}

void frmNutrParam::cmdOK_Click()
{
    if (!checkAmount()) {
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
    pdNPAmount = QLocale().toDouble(ui->txtAmount->text().trimmed());
    piNPParamID = ui->DataComboParameter->currentData().toInt();
    psNPName = ui->DataComboParameter->currentText();
    psNPComparison = ui->ComboComparison->currentIndex() == 0 ? QStringLiteral("<") : QStringLiteral(">");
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
