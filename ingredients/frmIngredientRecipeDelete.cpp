/*
 * Fills the dialog, when it is built, with the Title of each row of the shared select query, so
 * the caller must open that query first. The Done button closes the window.
 */
#include "ingredients/frmIngredientRecipeDelete.h"
#include "ui_frmIngredientRecipeDelete.h"

#include "data/vederid.h"

#include <QStyle>

frmIngredientRecipeDelete::frmIngredientRecipeDelete(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmIngredientRecipeDelete>())
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                   | Qt::WindowCloseButtonHint);
    ui->cmdDone->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    connect(ui->cmdDone, &QPushButton::clicked, this, &QDialog::close);
    fillFromSelectQuery();
}

frmIngredientRecipeDelete::~frmIngredientRecipeDelete() = default;

QLabel* frmIngredientRecipeDelete::lblCaption() const { return ui->lblCaption; }
QTreeWidget* frmIngredientRecipeDelete::lvResults() const { return ui->lvResults; }

void frmIngredientRecipeDelete::fillFromSelectQuery()
{
    ui->lvResults->clear();
    ui->lvResults->setUpdatesEnabled(false);
    RecordSet& rs = VederID().rsSelectQuery();
    if (rs.isOpen()) {
        QList<QTreeWidgetItem*> rows;
        // Rows are read until the record set reaches either end. They are gathered into a list and
        // added in one call while updates are off, so the view is not repainted for each recipe.
        while (!rs.eof() && !rs.bof()) {
            rows << new QTreeWidgetItem(QStringList{rs.value(QStringLiteral("Title")).toString()});
            rs.moveNext();
        }
        ui->lvResults->addTopLevelItems(rows);
    }
    ui->lvResults->setUpdatesEnabled(true);
}
