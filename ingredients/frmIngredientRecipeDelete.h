#pragma once
// Lists the recipes that block a delete. The caller opens rsSelectQuery on a
// query with a Title column before creating the window, may re-caption it,
// and shows it modally.

#include <QDialog>
#include <memory>

class QLabel;
class QTreeWidget;
namespace Ui { class frmIngredientRecipeDelete; }

class frmIngredientRecipeDelete : public QDialog {
    Q_OBJECT
public:
    explicit frmIngredientRecipeDelete(QWidget* parent = nullptr);
    ~frmIngredientRecipeDelete() override;

    // For callers that replace the design texts (caption, label, column header).
    QLabel* lblCaption() const;
    QTreeWidget* lvResults() const;

private:
    void fillFromSelectQuery();
    std::unique_ptr<Ui::frmIngredientRecipeDelete> ui;
};
