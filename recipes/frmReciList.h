#pragma once
// The recipe list: searches the recipe book, lists the result with type and
// cost, and copies, deletes, opens and picks recipes. A second instance in
// selection mode serves the customer editor as a picker of recipes.

#include "recipes/exportsavedialog.h"

#include <QList>
#include <QMainWindow>
#include <memory>
#include <vector>

class QModelIndex;
class RecipeListModel;
class RecordSet;
namespace Ui { class frmReciList; }

class frmReciList : public QMainWindow {
    Q_OBJECT
public:
    explicit frmReciList(QWidget* parent = nullptr);
    ~frmReciList() override;

    bool bSelectMode = false;      // set by the creator before first use
    QString psRecipeWC;            // WHERE text of the last search
    QString psRecipeTC;            // FROM text of the last search
    QList<qint64> pcSelectedIDs;   // picked RecipeIDs, top row first (selection mode)
    ExportSaveDialog cdExportSave; // used by recipe export and import

    // Fills the list; an empty WHERE or FROM repeats the last search's text,
    // a WHERE of one blank lists every row of the FROM.
    bool performRecipeSearch(const QString& sWhereClause, const QString& sTableClause);
    // Selects the row of a recipe alone and scrolls to it; false when the
    // result does not hold it.
    bool selectRecipe(qint64 recipeId);
    // Enables the record commands from the current selection.
    void checkItemsSelected();
    void cmdReset_Click();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool event(QEvent* e) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void ensureLoaded();
    void resetSearchControls();
    void applySelectionMode();
    void onActivated();

    void cmdSearch_Click();
    void cmdAdvancedSearch_Click();
    void cmdCategories_Click();
    void cmdNew_Click();
    void cmdEdit_Click();
    void cmdDuplicate_Click();
    void cmdDelete_Click();
    // Shows why the recipes of idList cannot be deleted, when they cannot.
    bool deleteIsBlocked(const QString& idList);
    void cmdPrint_Click();
    void cmdSelect_Click();
    void cmdCancel_Click();
    void mnuSelectAll_Click();
    void mnuExport_Click();
    void mnuImport_Click();
    void lvResults_DblClick(const QModelIndex& index);
    // The selected recipes in list order, top first.
    std::vector<qint64> selectedIds() const;
    void openEditor(const QString& command, qint64 id, bool withNavigation);

    RecipeListModel* m_results = nullptr;   // owned by the list view
    std::unique_ptr<Ui::frmReciList> ui;
    std::unique_ptr<RecordSet> m_pickerRows;   // a picker's own search rows
    bool m_loaded = false;
};
