/*
 * Gathers the advanced menu search criteria and, on OK, turns them into a FROM text and a WHERE
 * text stored in sTableClause and sWhereClause, with bok set; Cancel only clears bok. Both buttons
 * hide the dialog rather than close it, so the caller can read the fields afterwards.
 */
#include "menus/frmAdvSearchMenu.h"
#include "ui_frmAdvSearchMenu.h"

#include "menus/menusearch.h"
#include "recipes/recipesearch.h"

frmAdvSearchMenu::frmAdvSearchMenu(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmAdvSearchMenu>())
{
    ui->setupUi(this);
    wireServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);
    // The service-date filter starts on its second choice and is applied once, so the date boxes
    // and labels match that choice before the user changes it.
    ui->comboServiceDate->setCurrentIndex(1);
    applyServiceDateFilter(ui->comboServiceDate, ui->txtDate2, ui->txtDate1, ui->lblFrom, ui->lblTo);

    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        buildSearchClauses();
        bok = true;
        hide();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        bok = false;
        hide();
    });
}

frmAdvSearchMenu::~frmAdvSearchMenu() = default;

void frmAdvSearchMenu::buildSearchClauses()
{
    QString tables = menuCustomerTables() + QLatin1Char(' ');
    QString where = QStringLiteral("WHERE ");
    if (!ui->txtLastName->text().isEmpty())
        where += customerNameCondition(ui->txtLastName->text());
    where += serviceDateCondition(ui->txtDate2->date(), ui->txtDate1->date()) + QStringLiteral(" AND ");
    if (!ui->txtNotes->text().isEmpty())
        where += QStringLiteral("Menus.note like ") + likeContains(ui->txtNotes->text()) + QStringLiteral(" AND ");
    if (!ui->txtRecipe->text().isEmpty()) {
        // A recipe title needs the recipe tables joined in, so this FROM text replaces the one
        // from menuCustomerTables.
        tables = QStringLiteral("((Menus INNER JOIN customers ON menus.customerid=customers.customerid) "
                                "INNER JOIN RecipesToMenus on Menus.MenuID=RecipesToMenus.MenuID)"
                                "INNER JOIN Recipes on RecipesToMenus.RecipeID=Recipes.RecipeID");
        where += QStringLiteral("Recipes.Title like ") + likeContains(ui->txtRecipe->text()) + QStringLiteral(" AND ");
    }
    // Pieces are followed by " AND "; chop(4) drops the last "AND " and keeps the space before it,
    // and a bare "WHERE " becomes no WHERE text at all.
    if (where == QLatin1String("WHERE "))
        where.clear();
    else
        where.chop(4);
    sWhereClause = where;
    sTableClause = tables;
}
