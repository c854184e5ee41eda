#pragma once
// Tells the chef which of the customer's nutritional parameters a recipe
// breaks and lets the chef add it anyway or leave it off the menu.

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui { class frmNutritionWarn; }

class frmNutritionWarn : public QDialog {
    Q_OBJECT
public:
    explicit frmNutritionWarn(QWidget* parent = nullptr);
    ~frmNutritionWarn() override;

    bool bok = false;   // "Override and Add Recipe"
    void setRecipeText(const QString& text);
    // One row per warning line, in order.
    void populateParams(const QStringList& cParams);

private:
    std::unique_ptr<Ui::frmNutritionWarn> ui;
};
