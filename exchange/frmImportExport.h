#pragma once
// Progress of a recipe export or import: a bar and the current recipe's
// name. No behaviour of its own; the exporter and importer drive it.

#include <QWidget>
#include <memory>

class QLabel;
class QProgressBar;
namespace Ui { class frmImportExport; }

class frmImportExport : public QWidget {
    Q_OBJECT
public:
    explicit frmImportExport(QWidget* owner = nullptr);
    ~frmImportExport() override;

    QProgressBar* pgRecipes() const;
    QLabel* lblRecipeName() const;

    // Shows the window without blocking and paints it now.
    void start(const QString& caption, int maximum);
    // Shows a recipe's name and paints it at once.
    void showRecipe(const QString& name);

private:
    std::unique_ptr<Ui::frmImportExport> ui;
};
