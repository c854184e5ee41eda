#pragma once
// The report chooser: the active reports of one section, with Print, Print
// Preview, Export and Close.

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui {
class frmReports;
}
class ReportLayout;

class frmReports : public QDialog {
    Q_OBJECT
public:
    explicit frmReports(qint32 section = 0, const QString& filter = {}, QWidget* parent = nullptr);
    ~frmReports() override;

    qint32 lReportSection = 0;   // 2 menus, 3 ingredients, 4 recipes, 5 customers; 0 or less: all
    QString sPassedFilter;       // the selection the reports run on

    void btnExport_Click();
    Ui::frmReports* form() const { return ui.get(); }

protected:
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void loadList();
    void fitListToNames();
    void showSelected();
    void activated();
    ReportLayout* generateReport();
    QString selectedName() const;   // the report as listed
    void cmdPrint_Click();
    void btnPreview_Click();
    void cmdClose_Click();
    // Hidden while the layout prints or exports, then shown again.
    void runHidden(ReportLayout* layout, bool print);

    std::unique_ptr<Ui::frmReports> ui;
    QStringList m_descriptions;
    bool m_reportsAvailable = true;
    bool m_sized = false;
};
