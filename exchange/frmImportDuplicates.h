#pragma once
// Lists the ingredients or recipes of an import file that already exist
// under the same name or title, and asks whether to go on.

#include <QDialog>
#include <QStringList>
#include <memory>

namespace Ui { class frmImportDuplicates; }

class frmImportDuplicates : public QDialog {
    Q_OBJECT
public:
    explicit frmImportDuplicates(QWidget* parent = nullptr);
    ~frmImportDuplicates() override;

    bool bok = false;   // True only after Continue Import

    // Adds each item as a row, in order.
    void populateResults(const QStringList& cRecipes);
    void setExplanation(const QString& text);

private:
    std::unique_ptr<Ui::frmImportDuplicates> ui;
};
