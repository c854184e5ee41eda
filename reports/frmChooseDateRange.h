#pragma once
// The date range of the customer history reports.

#include <QDialog>
#include <memory>

namespace Ui {
class frmChooseDateRange;
}

class frmChooseDateRange : public QDialog {
    Q_OBJECT
public:
    explicit frmChooseDateRange(QWidget* parent = nullptr);
    ~frmChooseDateRange() override;
    Ui::frmChooseDateRange* form() const { return ui.get(); }

    // Escape and the close box answer as Cancel does.
    void reject() override;

private:
    void cancel();
    std::unique_ptr<Ui::frmChooseDateRange> ui;
};

// "Canceled", or the from-date, one blank and the to-date, each in the
// blank-free range form (the boxes show the user's short date).
QString chooseDateRange();
