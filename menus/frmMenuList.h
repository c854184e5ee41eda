#pragma once
// The menu list: searches menus by customer name and service date, opens the
// menu planner on a menu or a new one, deletes menus with everything stored
// under them. A second instance in picker mode lets the planner choose a menu.

#include <QList>
#include <QMainWindow>
#include <memory>

class MenuListModel;
class RecordSet;
namespace Ui { class frmMenuList; }

class frmMenuList : public QMainWindow {
    Q_OBJECT
public:
    explicit frmMenuList(QWidget* parent = nullptr);
    ~frmMenuList() override;

    bool bSelectMode = false;      // picker mode; set by the creator before showing
    bool bok = false;              // Select closed the picker
    QString psMenuWC;              // WHERE text of the last search
    QString psMenuTC;              // FROM text of the last search
    QList<qint32> pcSelectedIDs;   // picked MenuIDs, top row first

    // Refills the list; an empty FROM text repeats the last one (written back).
    // The order text has no effect: the list sorts itself.
    bool performMenuSearch(const QString& sWhereClause, QString& sTableClause, const QString& sOrderColumn);
    bool performMenuSearch(const QString& sWhereClause, const QString& sTableClause, const QString& sOrderColumn);
    void checkItemsSelected();
    // Selects the row of `menuId` (the planner's closing) and scrolls to it.
    bool selectMenu(qint32 menuId);

    void cmdSearch_Click();
    void cmdReset_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fitLeastSize();
    QSize m_designedLeast;   // the least size the form gives
    void ensureLoaded();
    void onActivated();
    void cmdAdvancedSearch_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDelete_Click();
    void cmdPrint_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void hidePastTheClick();
    void cmdClose_Click();
    void lvResults_DblClick();
    void openEditor(qint32 menuId);   // "edit", walking the list's own result
    void selectAll();

    QString getSelectedMenuFilter() const;
    QString getSelectedMenuIDs() const;

    std::unique_ptr<Ui::frmMenuList> ui;
    std::unique_ptr<RecordSet> m_pickerRows;   // a picker's own search rows
    MenuListModel* m_rows = nullptr;   // owned by the list view
    bool m_loaded = false;
};
