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

    // The amount check: an empty box becomes "0"; false (with a beep) when
    // the text is no number or above 999999.
    bool checkAmount();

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
