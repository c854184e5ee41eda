#include "reports/menustaging.h"

#include "data/amounts.h"
#include "data/vederid.h"

#include <QVector>

namespace {

RecordSet& reopen(const QString& command)
{
    RecordSet& r = VederID().rs(command);
    if (r.isOpen())
        r.close();
    return VederID().run(command);
}

} // namespace

void prepareMenuSides(const QString& selection)
{
    DataEnvironment& de = VederID();
    DataEnvironment::runAdHoc(de.rsUpdateQuery(), QStringLiteral("delete from rptMenu"));
    RecordSet& target = reopen(QStringLiteral("rptMenu"));

    RecordSet& lines = de.rs(QStringLiteral("MenuReportGeneration"));
    if (lines.isOpen())
        lines.close();
    lines.setSource(QStringLiteral("SELECT MenuID, RecipeID, Sequence, Type FROM RecipesToMenus WHERE MenuID in (") + selection
                    + QStringLiteral(") ORDER BY MenuID, Sequence"));
    lines.open();
    if (lines.recordCount() == 0) {
        target.close();
        return;
    }

    Transaction tx(de.deVidur());
    qint64 entree = -1;
    QVariant menu;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        // A side dish belongs to an entree of its own menu.
        if (lines.value(QStringLiteral("MenuID")) != menu) {
            menu = lines.value(QStringLiteral("MenuID"));
            entree = -1;
        }
        if (lines.value(QStringLiteral("Type")).toInt() == 1) {
            entree = lines.value(QStringLiteral("Sequence")).toLongLong();
        } else {
            target.addNew();
            target.setValue(QStringLiteral("menuid"), lines.value(QStringLiteral("MenuID")));
            target.setValue(QStringLiteral("entreeid"), entree);
            target.setValue(QStringLiteral("sideid"), lines.value(QStringLiteral("sequence")));
            target.update();
        }
    }
    tx.commit();
    target.close();
}

namespace {

struct SubRecipe {
    QVariant menu;
    qint64 recipe;
    double batches;
    double sequence;
    QString mark;
};

// An empty amount stays empty in both columns.
void addRow(RecordSet& t, const QVariant& menu, const QVariant& sequence, const QVariant& recipe, const QVariant& amount,
            const QVariant& servings, const QVariant& unit, const QVariant& name, const QVariant& parent,
            const QVariant& prep)
{
    t.addNew();
    t.setValue(QStringLiteral("MenuID"), menu);
    t.setValue(QStringLiteral("Sequence"), sequence);
    t.setValue(QStringLiteral("RecipeID"), recipe);
    t.setValue(QStringLiteral("textamount"), amount.isNull() ? QVariant() : QVariant(formatFraction(amount.toDouble())));
    t.setValue(QStringLiteral("amount"), amount);
    t.setValue(QStringLiteral("NewServings"), servings);
    t.setValue(QStringLiteral("UnitName"), unit);
    t.setValue(QStringLiteral("IngrName"), name);
    t.setValue(QStringLiteral("ParentRecipe"), parent);
    t.setValue(QStringLiteral("prep"), prep);
    t.update();
}

} // namespace

void prepareProductionList(const QString& selection)
{
    DataEnvironment& de = VederID();
    DataEnvironment::runAdHoc(de.rsUpdateQuery(), QStringLiteral("DELETE FROM rptMenuProduction"));
    RecordSet& target = reopen(QStringLiteral("rptMenuProduction"));

    const QString scaled = QStringLiteral("RecipeIngredients.Amount*RecipesToMenus.Servings*1.0/Recipes.servings");
    RecordSet& src = DataEnvironment::runAdHoc(
        de.rsSelectQuery(),
        QStringLiteral("SELECT Menus.MenuID, RecipesToMenus.Sequence, RecipesToMenus.Servings as NewServings, "
                       "RecipesToMenus.RecipeID AS MenuRecipeID, RecipeIngredients.RecipeID, RecipeIngredients.IngrRecipeID, ")
            + scaled + QStringLiteral(" AS NewAmount, Units.UnitName, Recipes_1.Title, IIf((") + scaled
            + QStringLiteral(")<=1,Ingredients.Name,Ingredients.pluralname) AS IngredientName, "
                             "RecipeIngredients.Preparation, Recipes.Title as ParentRecipe "
                             "FROM Menus LEFT JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
                             "LEFT JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID "
                             "LEFT JOIN RecipeIngredients ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                             "LEFT JOIN Recipes AS Recipes_1 ON Recipes_1.RecipeID = RecipeIngredients.IngrRecipeID "
                             "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID "
                             "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
                             "WHERE Menus.MenuID in (")
            + selection + QStringLiteral(") ORDER BY Menus.MenuID, Recipes.RecipeID, RecipeIngredients.ORDERID ASC"));
    if (src.recordCount() == 0) {
        target.close();
        return;
    }

    Transaction tx(de.deVidur());
    QVector<SubRecipe> subs;
    for (src.moveFirst(); !src.eof(); src.moveNext()) {
        const QVariant menuRecipe = src.value(QStringLiteral("MenuRecipeID"));
        if (menuRecipe.isNull())
            continue;   // a menu without lines
        // A recipe without ingredient lines still gets its sheet: one empty line.
        if (src.value(QStringLiteral("RecipeID")).isNull()) {
            addRow(target, src.value(QStringLiteral("MenuID")), src.value(QStringLiteral("Sequence")), menuRecipe,
                   QVariant(), src.value(QStringLiteral("NewServings")), QVariant(), QVariant(), QVariant(), QVariant());
            continue;
        }
        // Empty for a recipe written for 0 servings: its lines print without amounts.
        const QVariant amount = src.value(QStringLiteral("NewAmount"));
        const QVariant used = src.value(QStringLiteral("Title"));
        const QVariant name = used.isNull() ? src.value(QStringLiteral("IngredientName")) : used;
        addRow(target, src.value(QStringLiteral("MenuID")), src.value(QStringLiteral("Sequence")), menuRecipe, amount,
               src.value(QStringLiteral("NewServings")), src.value(QStringLiteral("UnitName")), name, QVariant(),
               src.value(QStringLiteral("Preparation")));
        if (!used.isNull() && !amount.isNull())
            subs.append({src.value(QStringLiteral("MenuID")), src.value(QStringLiteral("IngrRecipeID")).toLongLong(),
                         amount.toDouble(), src.value(QStringLiteral("Sequence")).toDouble(),
                         QStringLiteral("(Used in ") + src.value(QStringLiteral("ParentRecipe")).toString()
                             + QStringLiteral(")")});
    }

    for (const SubRecipe& sub : subs) {
        RecordSet& lines = DataEnvironment::runAdHoc(
            de.rsSelectQuery(),
            QStringLiteral("SELECT Recipes.Servings, RecipeIngredients.Amount, RecipeIngredients.TextAmount, Units.UnitName, "
                           "Recipes_1.Title, Ingredients.Name, Ingredients.PluralName, RecipeIngredients.Preparation "
                           "FROM RecipeIngredients LEFT JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                           "LEFT JOIN Recipes AS Recipes_1 ON Recipes_1.RecipeID = RecipeIngredients.IngrRecipeID "
                           "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID "
                           "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
                           "WHERE RecipeIngredients.RecipeID = ? ORDER BY RecipeIngredients.OrderID"),
            {sub.recipe});
        if (lines.recordCount() == 0)
            continue;
        for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
            const double amount = lines.value(QStringLiteral("Amount")).toDouble() * sub.batches;
            const QVariant used = lines.value(QStringLiteral("Title"));
            const QVariant name = !used.isNull() ? used
                                  : amount <= 1 ? lines.value(QStringLiteral("Name"))
                                                : lines.value(QStringLiteral("PluralName"));
            addRow(target, sub.menu, sub.sequence + 0.5, sub.recipe, amount,
                   lines.value(QStringLiteral("Servings")).toDouble() * sub.batches, lines.value(QStringLiteral("UnitName")),
                   name, sub.mark, lines.value(QStringLiteral("Preparation")));
        }
    }
    tx.commit();
    target.close();
}
