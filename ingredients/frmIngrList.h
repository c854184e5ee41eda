#pragma once
// The ingredient list: searches the ingredient catalogue, opens the editor for
// new, existing and copied ingredients, deletes under the delete rules, and
// serves the customer editor as an ingredient picker in selection mode.

#include <QList>
#include <QMainWindow>
#include <QString>
#include <memory>

class IngredientListModel;
class QModelIndex;
class RecordSet;
namespace Ui { class frmIngrList; }

class frmIngrList : public QMainWindow {
    Q_OBJECT
public:
    explicit frmIngrList(QWidget* parent = nullptr);
    ~frmIngrList() override;

    bool bSelectMode = false;      // set by the caller before showing
    QString psIngredientWC;        // WHERE text of the last search
    QString psIngredientTC;        // FROM text of the last search
    QList<qint32> pcSelectedIDs;   // chosen with Select, top to bottom

    bool performIngredientSearch(const QString& sWhereClause, const QString& sTableClause);
    void checkItemsSelected();
    // Selects the first row of `id`, scrolls it into view; false when absent.
    bool selectIngredient(qint32 id);

    // The search a user's entries make: WHERE and FROM texts.
    static void buildSearch(const QString& name, const QString& recipe, int scope,
                            QString* where, QString* from);

protected:
    void showEvent(QShowEvent* e) override;
    void changeEvent(QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void cmdSearch_Click();
    void cmdReset_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDuplicate_Click();
    void cmdDelete_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void mnuSelectAll_Click();
    void lvResults_DblClick(const QModelIndex& index);
    void applySelectMode();
    void openDetail(const QString& command, qint32 id, bool withNav);

    std::unique_ptr<Ui::frmIngrList> ui;
    IngredientListModel* m_rows = nullptr;      // owned by the list view
    std::unique_ptr<RecordSet> m_pickerRows;   // a picker's own search rows
    bool m_selectModeApplied = false;
};
