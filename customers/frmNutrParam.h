#pragma once
// The nutritional-parameter dialog: one limit of a customer (a nutrient, less
// than or greater than, an amount). The caller sets the public values, shows
// the dialog modally and reads bok and the values after it hides.

#include <QDialog>
#include <QString>
#include <memory>

namespace Ui { class frmNutrParam; }

class frmNutrParam : public QDialog {
    Q_OBJECT
public:
    explicit frmNutrParam(QWidget* parent = nullptr);
    ~frmNutrParam() override;

    QString psNPCommand;        // "new" or "edit"
    QString psNPName;           // the nutrient's name (output)
    double pdNPAmount = 0;
    QString psNPComparison;     // "<" or ">"
    qint32 piNPParamID = 0;     // NutritionalParametersID
    bool bok = false;

    // The amount check: an empty box becomes "0"; false (with a beep) unless
    // the text is one number up to 999999, which goes to `amount` (a limit
    // may be negative).
    bool checkAmount(double* amount = nullptr);

    static constexpr double kMaxAmount = 999999;
    // An amount as the user's number format writes it (no group separators).
    static QString amountText(double amount);
    // Reads what amountText writes (and what users type); false unless the
    // whole text is a finite number no greater than kMaxAmount.
    static bool readAmount(const QString& text, double* amount);

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;
    void reject() override;

private:
    void loadValues();
    void cmdOK_Click();
    void cmdCancel_Click();

    std::unique_ptr<Ui::frmNutrParam> ui;
    bool m_loaded = false;
};
