#pragma once
// The storage-label options: style, labels per recipe, skipped positions and
// the label layouts' margins in inches.

#include "data/localenumber.h"

#include <QDialog>
#include <memory>

namespace Ui {
class frmLabels;
}
class QLineEdit;

class frmLabels : public QDialog {
    Q_OBJECT
public:
    explicit frmLabels(QWidget* parent = nullptr);
    ~frmLabels() override;

    bool bok = false;
    int iReport = 1;

    // Checks a box as leaving it does; false refuses the text (focus stays).
    bool validateBox(QLineEdit* box);
    Ui::frmLabels* form() const { return ui.get(); }

    // Escape and the window's close box cancel as Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    std::unique_ptr<Ui::frmLabels> ui;
    bool m_leaving = false;
};

// A margin in twips as the dialog shows it: inches to 2 decimals and an inch mark.
QString marginText(double twips);
