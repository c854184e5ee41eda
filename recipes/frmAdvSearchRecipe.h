#pragma once
// The advanced recipe search: turns a form of recipe criteria into the WHERE
// and FROM texts of a recipe search. It runs no search itself.

#include <QDialog>
#include <QStringList>
#include <memory>

class QLineEdit;
namespace Ui { class frmAdvSearchRecipe; }

class frmAdvSearchRecipe : public QDialog {
    Q_OBJECT
public:
    explicit frmAdvSearchRecipe(QWidget* parent = nullptr);
    ~frmAdvSearchRecipe() override;

    bool bok = false;
    QString sWhereClause;   // "WHERE ..." or empty when no criterion was given
    QString sTableClause;   // "Recipes " or the form joined to the ingredient tables

    // The recipe column a nutritional parameter name compares; empty when unknown.
    static QString parameterColumn(const QString& parameterName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void cmdOK_Click();
    void cmdCancel_Click();
    void chooseCategories();
    bool validateAmount();
    bool validateCost(QLineEdit* box);
    void buildClauses();
    void tellUnchecked();

    std::unique_ptr<Ui::frmAdvSearchRecipe> ui;
    QString m_uncheckedWhere;      // the recipes a comparison could not check; empty when none compares
    QStringList m_comparedWords;   // the values compared, in words

};
