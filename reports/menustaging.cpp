#include "reports/menustaging.h"

#include "data/amounts.h"
#include "data/storednumber.h"
#include "data/subrecipewalk.h"
#include "data/vederid.h"

#include <QVector>
#include <algorithm>
#include <optional>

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
        if (StoredNumber::whole(lines.value(QStringLiteral("Type"))).wholeNumber() == 1) {
            entree = StoredNumber::whole(lines.value(QStringLiteral("Sequence"))).wholeNumber().value_or(-1);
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

// An empty amount stays empty in both columns.
void addRow(RecordSet& t, const QVariant& menu, const QVariant& sequence, const QVariant& recipe, const QVariant& amount,
            const QVariant& servings, const QVariant& unit, const QVariant& name, const QVariant& parent,
            const QVariant& prep)
{
    t.addNew();
    t.setValue(QStringLiteral("MenuID"), menu);
    t.setValue(QStringLiteral("Sequence"), sequence);
    t.setValue(QStringLiteral("RecipeID"), recipe);
    const std::optional<double> n = StoredNumber::of(amount).number();
    t.setValue(QStringLiteral("textamount"), n ? QVariant(formatFraction(*n)) : QVariant());
    t.setValue(QStringLiteral("amount"), amount);
    t.setValue(QStringLiteral("NewServings"), servings);
    t.setValue(QStringLiteral("UnitName"), unit);
    t.setValue(QStringLiteral("IngrName"), name);
    t.setValue(QStringLiteral("ParentRecipe"), parent);
    t.setValue(QStringLiteral("prep"), prep);
    t.update();
}

// One staged line, and where the list puts it: a menu's recipes in id order,
// each recipe's lines in their order; a sub-recipe's lines after all of them.
struct StagedRow {
    QVariant menu, sequence, recipe, amount, servings, unit, name, parent, prep;
};
struct StagedLine {
    qint64 menu = 0;
    QVariant recipe, order;     // the keys the list is in, null first
    StagedRow row;
    QList<StagedRow> subRows;   // the sub-recipe this line uses, one level down
};

void addRow(RecordSet& t, const StagedRow& r)
{
    addRow(t, r.menu, r.sequence, r.recipe, r.amount, r.servings, r.unit, r.name, r.parent, r.prep);
}

// Keys that are not numbers (empty, or not readable) come first.
bool comesBefore(const QVariant& a, const QVariant& b)
{
    const std::optional<double> x = StoredNumber::of(a).number();
    const std::optional<double> y = StoredNumber::of(b).number();
    if (!x || !y)
        return !x && y;
    return *x < *y;
}

bool linesBefore(const StagedLine& a, const StagedLine& b)
{
    if (a.menu != b.menu)
        return a.menu < b.menu;
    if (comesBefore(a.recipe, b.recipe) || comesBefore(b.recipe, a.recipe))
        return comesBefore(a.recipe, b.recipe);
    return comesBefore(a.order, b.order);
}

// A recipe's lines as the production list prints them, in their order.
const QString kProductionLines = QStringLiteral(
    "SELECT RecipeIngredients.Amount, RecipeIngredients.IngrRecipeID, RecipeIngredients.OrderID, Units.UnitName, "
    "Recipes_1.Title, Ingredients.Name, Ingredients.PluralName, RecipeIngredients.Preparation "
    "FROM RecipeIngredients INNER JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
    "LEFT JOIN Recipes AS Recipes_1 ON Recipes_1.RecipeID = RecipeIngredients.IngrRecipeID "
    "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID "
    "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
    "WHERE RecipeIngredients.RecipeID = ? ORDER BY RecipeIngredients.OrderID");

// The ingredient's name for an amount: singular up to one, plural above or
// without an amount; a sub-recipe line names the sub-recipe.
QVariant lineName(const WalkedLine& line, const QVariant& amount)
{
    const QVariant used = line.value(QStringLiteral("Title"));
    if (!used.isNull())
        return used;
    const std::optional<double> n = StoredNumber::of(amount).number();
    return n && *n <= 1 ? line.value(QStringLiteral("Name")) : line.value(QStringLiteral("PluralName"));
}

} // namespace

void prepareProductionList(const QString& selection)
{
    DataEnvironment& de = VederID();
    DataEnvironment::runAdHoc(de.rsUpdateQuery(), QStringLiteral("DELETE FROM rptMenuProduction"));
    RecordSet& target = reopen(QStringLiteral("rptMenuProduction"));

    RecordSet& menuLines = DataEnvironment::runAdHoc(
        de.rsSelectQuery(),
        QStringLiteral("SELECT Menus.MenuID, RecipesToMenus.Sequence, RecipesToMenus.Servings, RecipesToMenus.RecipeID, "
                       "Recipes.RecipeID AS OnFile FROM Menus "
                       "INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
                       "LEFT JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID WHERE Menus.MenuID in (")
            + selection + QStringLiteral(") ORDER BY Menus.MenuID, Recipes.RecipeID, RecipesToMenus.Sequence"));
    struct MenuLineRead {
        QVariant menu, sequence, servings, recipe, onFile;
    };
    QList<MenuLineRead> menuLineRows;
    for (menuLines.moveFirst(); !menuLines.eof(); menuLines.moveNext())
        menuLineRows.append({menuLines.value(0), menuLines.value(1), menuLines.value(2), menuLines.value(3),
                             menuLines.value(4)});
    menuLines.close();
    if (menuLineRows.isEmpty()) {
        target.close();
        return;
    }

    // Each menu recipe's lines, and the sub-recipes they use one level down:
    // a sub-recipe's own sub-recipes are printed as lines, not expanded.
    QList<StagedLine> staged;
    const MenuLineRead* at = nullptr;
    bool entered = false, expand = false;
    QString userTitle;
    SubRecipeWalk walk(de.deVidur(), kProductionLines, 1);
    walk.onRecipe = [&](const WalkedRecipe& recipe) {
        if (recipe.depth == 0) {
            entered = true;
            userTitle = recipe.title;
        }
        return recipe.depth == 0 || expand;
    };
    walk.onLine = [&](const WalkedRecipe& recipe, const WalkedLine& line) {
        // An amount or servings that is empty or cannot be read prints no amount.
        const std::optional<double> amountRead = StoredNumber::of(line.value(QStringLiteral("Amount"))).number();
        if (recipe.depth == 0) {
            // Empty for a recipe written for 0 servings: its lines print without amounts.
            QVariant amount;
            const std::optional<double> servings = StoredNumber::of(at->servings).number();
            if (amountRead && servings && recipe.servings != 0)
                amount = *amountRead * *servings * 1.0 / recipe.servings;
            StagedLine s;
            s.menu = StoredNumber::whole(at->menu).wholeNumber().value_or(0);
            s.recipe = at->onFile;
            s.order = line.value(QStringLiteral("OrderID"));
            s.row = {at->menu, at->sequence, at->recipe, amount, at->servings, line.value(QStringLiteral("UnitName")),
                     lineName(line, amount), QVariant(), line.value(QStringLiteral("Preparation"))};
            staged.append(s);
            expand = !line.value(QStringLiteral("Title")).isNull() && !amount.isNull();
            return;
        }
        // A sub-recipe's line, for the batches its user's line asks for.
        const StagedRow& user = staged.last().row;
        const double batches = StoredNumber::of(user.amount).number().value_or(0);
        const QVariant amount = amountRead ? QVariant(*amountRead * batches) : QVariant();
        const std::optional<double> sequence = StoredNumber::of(at->sequence).number();
        staged.last().subRows.append({at->menu, sequence ? QVariant(*sequence + 0.5) : QVariant(), qint64(recipe.id), amount,
                                      recipe.servings * batches, line.value(QStringLiteral("UnitName")),
                                      lineName(line, amount), QStringLiteral("(Used in ") + userTitle + QStringLiteral(")"),
                                      line.value(QStringLiteral("Preparation"))});
    };
    for (const MenuLineRead& menuLine : menuLineRows) {
        at = &menuLine;
        entered = false;
        // A recipe id that cannot be read names no recipe: its sheet prints empty.
        const std::optional<qint64> recipeId = StoredNumber::whole(menuLine.recipe).wholeNumber();
        if (recipeId)
            walk.walk(qint32(*recipeId), StoredNumber::of(menuLine.servings).number().value_or(0));
        if (!entered) {
            // A recipe without ingredient lines still gets its sheet: one empty line.
            StagedLine s;
            s.menu = StoredNumber::whole(menuLine.menu).wholeNumber().value_or(0);
            s.recipe = menuLine.onFile;
            s.row = {menuLine.menu, menuLine.sequence, menuLine.recipe, QVariant(), menuLine.servings,
                     QVariant(),    QVariant(),        QVariant(),      QVariant()};
            staged.append(s);
        }
    }
    std::stable_sort(staged.begin(), staged.end(), linesBefore);

    Transaction tx(de.deVidur());
    for (const StagedLine& s : staged)
        addRow(target, s.row);
    for (const StagedLine& s : staged)
        for (const StagedRow& sub : s.subRows)
            addRow(target, sub);
    tx.commit();
    target.close();
}
