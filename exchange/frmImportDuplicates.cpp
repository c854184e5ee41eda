/*
 * A dialog listing the import's clashing names. Both buttons set bok and then hide the dialog, so
 * the caller reads bok once the dialog is no longer shown.
 */
#include "exchange/frmImportDuplicates.h"
#include "ui_frmImportDuplicates.h"

frmImportDuplicates::frmImportDuplicates(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmImportDuplicates>())
{
    ui->setupUi(this);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    connect(ui->cmdImport, &QPushButton::clicked, this, [this] {
        bok = true;
        hide();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        bok = false;
        hide();
    });
    // Closing the window any other way counts as Cancel.
    connect(this, &QDialog::rejected, this, [this] { bok = false; });
}

frmImportDuplicates::~frmImportDuplicates() = default;

void frmImportDuplicates::populateResults(const QStringList& cRecipes)
{
    // Each name becomes a top-level row of lvResults, which takes ownership of the item.
    for (const QString& item : cRecipes)
        new QTreeWidgetItem(ui->lvResults, {item});
}

void frmImportDuplicates::setExplanation(const QString& text)
{
    ui->Label1->setText(text);
}
