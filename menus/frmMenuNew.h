#pragma once
// The new-menu dialog: the customer and the service date a menu must have
// before it exists. It writes nothing; the planner reads its answers.

#include <QDate>
#include <QDialog>
#include <memory>

namespace Ui { class frmMenuNew; }

class frmMenuNew : public QDialog {
    Q_OBJECT
public:
    explicit frmMenuNew(QWidget* parent = nullptr);
    ~frmMenuNew() override;

    bool bok = false;
    qint32 lCustomerID = 0;
    QDate dServiceDate;

    // The picker's date, or an invalid date while none is chosen.
    QDate chosenDate() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void activate();
    // The customers on file and not removed; bNoCustomers, told, when none.
    void fillCustomers();
    void cmdOK_Click();
    bool refuseTypedDate();
    std::unique_ptr<Ui::frmMenuNew> ui;
    bool bNoCustomers = false;
    quint64 m_customersSeen = 0;   // the Customers table's write count last read
};
