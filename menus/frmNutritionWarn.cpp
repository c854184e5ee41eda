/*
 * A warning dialog that lists, one row each, the lines it is given, shows the recipe's text, and
 * records the chef's choice in bok; either button only hides it, so the caller reads bok
 * afterwards.
 */
#include "menus/frmNutritionWarn.h"
#include "ui_frmNutritionWarn.h"

frmNutritionWarn::frmNutritionWarn(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmNutritionWarn>())
{
    ui->setupUi(this);
    connect(ui->cmdAdd, &QPushButton::clicked, this, [this] {
        bok = true;
        hide();
    });
    connect(ui->cmdDontAdd, &QPushButton::clicked, this, [this] {
        bok = false;
        hide();
    });
}

frmNutritionWarn::~frmNutritionWarn() = default;

void frmNutritionWarn::setRecipeText(const QString& text)
{
    QString shown = text;
    // Windows line breaks become single newlines before the label shows the text.
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    ui->lblRecipe->setText(shown);
}

void frmNutritionWarn::populateParams(const QStringList& cParams)
{
    for (const QString& p : cParams)
        new QTreeWidgetItem(ui->lvResults, QStringList{p});
}
