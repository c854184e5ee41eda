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

    // Checks a box as leaving it does (a beep where the text is no number or
    // out of range), or as OK does, saying in words which box and why; false
    // refuses the text (focus stays).
    bool validateBox(QLineEdit* box, bool inWords = false);
    Ui::frmLabels* form() const { return ui.get(); }

    // Escape and the window's close box cancel as Cancel does.
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    QString marginName(const QLineEdit* box) const;
    void cmdCancel_Click();
    std::unique_ptr<Ui::frmLabels> ui;
    bool m_leaving = false;
};

// A margin in twips as the dialog shows it: inches to 2 decimals and an inch mark.
QString marginText(double twips);
