#include "exchange/frmImportExport.h"
#include "ui_frmImportExport.h"

frmImportExport::frmImportExport(QWidget* owner)
    : QWidget(owner, Qt::Window | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , ui(std::make_unique<Ui::frmImportExport>())
{
    ui->setupUi(this);
}

frmImportExport::~frmImportExport() = default;

QProgressBar* frmImportExport::pgRecipes() const
{
    return ui->pgRecipes;
}

QLabel* frmImportExport::lblRecipeName() const
{
    return ui->lblRecipeName;
}

void frmImportExport::start(const QString& caption, int maximum)
{
    setWindowTitle(caption);
    ui->pgRecipes->setMaximum(maximum);
    ui->pgRecipes->setValue(0);
    show();
    repaint();
}

void frmImportExport::showRecipe(const QString& name)
{
    ui->lblRecipeName->setText(name);
    repaint();
}
