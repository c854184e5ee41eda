#pragma once
// The customer list: searches the customers that are not deleted by name and
// home phone, opens the customer editor on a new or chosen customer, and
// removes customers by marking them deleted.

#include <QMainWindow>
#include <QString>
#include <memory>

class QTreeWidgetItem;
namespace Ui { class frmCustList; }

class frmCustList : public QMainWindow {
    Q_OBJECT
public:
    explicit frmCustList(QWidget* parent = nullptr);
    ~frmCustList() override;

    QString psCustomerWC;   // WHERE text of the last search

    // Refills the list; sOrderColumn has no effect (the list sorts itself).
    bool performCustomerSearch(const QString& sWhereClause, const QString& sOrderColumn);
    void checkItemsSelected();
    // Selects the first row of customer `id` and scrolls to it; false when absent.
    bool selectCustomer(qint32 id);

protected:
    bool event(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cmdSearch_Click();
    void cmdReset_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void lvResults_DblClick();
    void lvResults_ColumnClick(int column);
    void selectAll();
    QString getSelectedCustomerFilter() const;
    void openDetail(const QString& command, qint32 id);
    void onActivated();

    std::unique_ptr<Ui::frmCustList> ui;
    int m_sortColumn = 0;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
};
