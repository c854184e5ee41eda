#pragma once
// The date range of the customer history reports.

#include <QDate>
#include <QDialog>
#include <memory>
#include <optional>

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

// The two dates confirmed with OK, handed on apart (the user's short date
// form may hold a blank); none when the dialog was cancelled.
struct ReportDateRange {
    QDate from, to;
};
std::optional<ReportDateRange> chooseDateRange();
