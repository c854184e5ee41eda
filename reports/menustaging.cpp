#include "reports/menustaging.h"

#include "data/amounts.h"
#include "data/storednumber.h"
#include "data/sqlrows.h"
#include "data/subrecipewalk.h"
#include "data/vederid.h"
#include "reports/recipestaging.h"
#include "reports/reportrun.h"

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
    lines.setSource(
        QStringLiteral("SELECT RecipesToMenus.MenuID, RecipesToMenus.RecipeID, RecipesToMenus.Sequence, RecipesToMenus.Type, "
                       "RecipesToMenus.StorageID, "
                       "Recipes.Title, ifnull(Customers.FirstName,'') || ' ' || ifnull(Customers.LastName,'') AS FullName, "
                       "Menus.\"Date\" FROM RecipesToMenus INNER JOIN Menus ON Menus.MenuID = RecipesToMenus.MenuID "
                       "LEFT JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID "
                       "LEFT JOIN Customers ON Menus.CustomerID = Customers.CustomerID WHERE RecipesToMenus.MenuID in (")
        + selection + QStringLiteral(") ORDER BY RecipesToMenus.MenuID, RecipesToMenus.Sequence"));
    lines.open();
    if (lines.recordCount() == 0) {
        target.close();
        return;
    }

    Transaction tx(de.deVidur());
    QVariant entree = -1;   // none above
    QVariant menu;
    for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
        // A side dish belongs to an entree of its own menu.
        if (lines.value(QStringLiteral("MenuID")) != menu) {
            menu = lines.value(QStringLiteral("MenuID"));
            entree = -1;
        }
        const QString lineRecord = recordName({lines.value(QStringLiteral("FullName")), lines.value(QStringLiteral("Date"))})
                                   + QStringLiteral(", the line of ") + lines.value(QStringLiteral("Title")).toString();
        // A storage that cannot be read names no storage: printed empty.
        if (StoredNumber::whole(lines.value(QStringLiteral("StorageID"))).isUnreadable())
            ReportRun::unread(lineRecord, QStringLiteral("StorageID"));
        const StoredNumber type = StoredNumber::of(lines.value(QStringLiteral("Type")));
        // A kind that cannot be read prints as an entree, on its own line, so
        // that the line is not dropped as a side dish without an entree would
        // be; the run names it.
        if (type.isUnreadable())
            ReportRun::unread(lineRecord, QStringLiteral("Type"), QStringLiteral("printed as an entree"));
        if (type.isUnreadable() || type.number() == 1.0) {
            // Sequence is the lines' rowid key: always a whole number.
            entree = lines.value(QStringLiteral("Sequence"));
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

// An empty amount stays empty in both columns; one that could not be read
// prints `stored`, its text as it stands.
void addRow(RecordSet& t, const QVariant& menu, const QVariant& sequence, const QVariant& recipe, const QVariant& amount,
            const QVariant& servings, const QVariant& unit, const QVariant& name, const QVariant& parent,
            const QVariant& prep, const QVariant& stored)
{
    t.addNew();
    t.setValue(QStringLiteral("MenuID"), menu);
    t.setValue(QStringLiteral("Sequence"), sequence);
    t.setValue(QStringLiteral("RecipeID"), recipe);
    const std::optional<double> n = StoredNumber::of(amount).number();
    t.setValue(QStringLiteral("textamount"), n ? QVariant(formatFraction(*n)) : stored);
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
    QVariant stored = {};   // the amount text as it stands, where it could not be read
};
struct StagedLine {
    QVariant menu, recipe, order;   // the keys the list is in, null first
    StagedRow row;
    QList<StagedRow> subRows;   // the sub-recipe this line uses, one level down
};

void addRow(RecordSet& t, const StagedRow& r)
{
    addRow(t, r.menu, r.sequence, r.recipe, r.amount, r.servings, r.unit, r.name, r.parent, r.prep, r.stored);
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
    if (comesBefore(a.menu, b.menu) || comesBefore(b.menu, a.menu))
        return comesBefore(a.menu, b.menu);
    if (comesBefore(a.recipe, b.recipe) || comesBefore(b.recipe, a.recipe))
        return comesBefore(a.recipe, b.recipe);
    return comesBefore(a.order, b.order);
}

// A recipe's lines as the production list prints them, in their order; an
// ingredient, sub-recipe or unit id 0 names none.
const QString kProductionLines = QStringLiteral(
    "SELECT RecipeIngredients.Amount, RecipeIngredients.TextAmount, RecipeIngredients.IngrRecipeID, "
    "RecipeIngredients.IngredientID, RecipeIngredients.UnitID, "
    "RecipeIngredients.OrderID, Recipes.Servings AS RecipeServings, Units.UnitName, "
    "Recipes_1.Title, Ingredients.Name, Ingredients.PluralName, RecipeIngredients.Preparation, "
    "Ingredients.IngredientID AS IngredientOnFile, Recipes_1.RecipeID AS SubRecipeOnFile, Units.UnitID AS UnitOnFile "
    "FROM RecipeIngredients INNER JOIN Recipes ON Recipes.RecipeID = RecipeIngredients.RecipeID "
    "LEFT JOIN Recipes AS Recipes_1 ON Recipes_1.RecipeID = RecipeIngredients.IngrRecipeID "
    "AND RecipeIngredients.IngrRecipeID <> 0 "
    "LEFT JOIN Units ON Units.UnitID = RecipeIngredients.UnitID AND RecipeIngredients.UnitID <> 0 "
    "LEFT JOIN Ingredients ON Ingredients.IngredientID = RecipeIngredients.IngredientID "
    "AND RecipeIngredients.IngredientID <> 0 "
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

// A line as a message names it: "the line of Onion".
QString lineWords(const WalkedLine& line)
{
    for (const char* named : {"Title", "Name"}) {
        const QVariant v = line.value(QLatin1String(named));
        if (!v.isNull() && !v.toString().isEmpty())
            return QStringLiteral("the line of ") + v.toString();
    }
    return QStringLiteral("a line");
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
                       "Recipes.RecipeID AS OnFile, Recipes.Title, "
                       "ifnull(Customers.FirstName,'') || ' ' || ifnull(Customers.LastName,'') AS FullName, Menus.\"Date\" "
                       "FROM Menus INNER JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID "
                       "LEFT JOIN Recipes ON RecipesToMenus.RecipeID = Recipes.RecipeID "
                       "LEFT JOIN Customers ON Menus.CustomerID = Customers.CustomerID WHERE Menus.MenuID in (")
            + selection + QStringLiteral(") ORDER BY Menus.MenuID, Recipes.RecipeID, RecipesToMenus.Sequence"));
    struct MenuLineRead {
        QVariant menu, sequence, servings, recipe, onFile;
        QString title;   // the recipe's title, as the sheet prints it
        QString menuName;   // "Ann Lee 3/1/2024", as the sheet's heading names the menu
    };
    QList<MenuLineRead> menuLineRows;
    for (menuLines.moveFirst(); !menuLines.eof(); menuLines.moveNext())
        menuLineRows.append({menuLines.value(0), menuLines.value(1), menuLines.value(2), menuLines.value(3),
                             menuLines.value(4), menuLines.value(5).toString(),
                             recordName({menuLines.value(6), menuLines.value(7)})});
    menuLines.close();
    if (menuLineRows.isEmpty()) {
        target.close();
        return;
    }

    // Each menu recipe's lines, and the sub-recipes they use one level down:
    // a sub-recipe's own sub-recipes are printed as lines, not expanded.
    // Every page and line is kept: a figure worked out from a value that
    // cannot be read prints empty, and the run names that value.
    QList<StagedLine> staged;
    const MenuLineRead* at = nullptr;
    std::optional<double> menuServings;   // the menu line's, when it can be read
    bool entered = false, expand = false;
    QString userTitle;
    SubRecipeWalk walk(de.deVidur(), kProductionLines, 1);
    // An amount that cannot be read does not keep the walk out of a
    // sub-recipe: its page prints, with its figures empty.
    walk.amountsCount = false;
    walk.onRecipe = [&](const WalkedRecipe& recipe) {
        if (recipe.depth == 0) {
            entered = true;
            userTitle = recipe.title;
        }
        return recipe.depth == 0 || expand;
    };
    walk.onLine = [&](const WalkedRecipe& recipe, const WalkedLine& line) {
        const QString record = at->menuName + QStringLiteral(", ") + recipe.title;
        // The amount is what the text reads (Amount only behind a Null text).
        const QVariant text = line.value(QStringLiteral("TextAmount"));
        const std::optional<double> amountRead = lineAmount(text, line.value(QStringLiteral("Amount")));
        const StoredNumber servingsRead = StoredNumber::of(line.value(QStringLiteral("RecipeServings")));
        const QString lineRecord = record + QStringLiteral(", ") + lineWords(line);
        if (servingsRead.isUnreadable())
            ReportRun::unread(record, QStringLiteral("Servings"));
        if (!amountRead)
            ReportRun::unread(lineRecord, QStringLiteral("Amount"),
                              text.isNull() ? QStringLiteral("left empty") : QStringLiteral("printed as stored, not scaled"));
        for (const char* id : {"IngredientID", "IngrRecipeID", "UnitID"})
            if (StoredNumber::whole(line.value(QLatin1String(id))).isUnreadable())
                ReportRun::unread(lineRecord, QLatin1String(id));
        // A RECIPE line that names no recipe counts nothing: its amount prints empty.
        const bool noRecipe = line.namesNoRecipe();
        if (noRecipe)
            ReportRun::unread(lineRecord, QStringLiteral("unit RECIPE"),
                              QStringLiteral("names no recipe, printed without an amount"));
        const QVariant stored = amountRead || noRecipe ? QVariant() : text;
        nameGoneReferences(lineRecord, line.value(QStringLiteral("IngredientID")),
                           line.value(QStringLiteral("IngredientOnFile")), line.value(QStringLiteral("IngrRecipeID")),
                           line.value(QStringLiteral("SubRecipeOnFile")), line.value(QStringLiteral("UnitID")),
                           line.value(QStringLiteral("UnitOnFile")));
        if (recipe.depth == 0) {
            // Scaled to the menu line's servings; empty when a term is not a
            // number (or the recipe is written for 0 servings).
            QVariant amount;
            const std::optional<double> servings = servingsRead.number();
            if (amountRead && menuServings && servings && *servings != 0 && !noRecipe)
                amount = *amountRead * *menuServings / *servings;
            StagedLine s;
            s.menu = at->menu;
            s.recipe = at->onFile;
            s.order = line.value(QStringLiteral("OrderID"));
            s.row = {at->menu, at->sequence, at->recipe, amount, menuServings ? QVariant(*menuServings) : QVariant(),
                     line.value(QStringLiteral("UnitName")), lineName(line, amount), QVariant(),
                     line.value(QStringLiteral("Preparation")), stored};
            staged.append(s);
            expand = !line.value(QStringLiteral("Title")).isNull();
            return;
        }
        // A sub-recipe's line, for the batches its user's line asks for:
        // without them, its amounts and servings print empty.
        const StagedRow& user = staged.last().row;
        const std::optional<double> batches = StoredNumber::of(user.amount).number();
        const QVariant amount = amountRead && batches && !noRecipe ? QVariant(*amountRead * *batches) : QVariant();
        const QVariant servings =
            servingsRead.isNumber() && batches ? QVariant(*servingsRead.number() * *batches) : QVariant();
        const std::optional<double> sequence = StoredNumber::of(at->sequence).number();
        staged.last().subRows.append({at->menu, sequence ? QVariant(*sequence + 0.5) : QVariant(), qint64(recipe.id), amount,
                                      servings, line.value(QStringLiteral("UnitName")), lineName(line, amount),
                                      QStringLiteral("(Used in ") + userTitle + QStringLiteral(")"),
                                      line.value(QStringLiteral("Preparation")), stored});
    };
    for (const MenuLineRead& menuLine : menuLineRows) {
        at = &menuLine;
        entered = false;
        // The menu line, apart from its recipe (whose own servings the sheet prints too).
        const QString lineRecord = menuLine.menuName + QStringLiteral(", the line of ") + menuLine.title;
        const StoredNumber servings = StoredNumber::of(menuLine.servings);
        if (servings.isUnreadable())
            ReportRun::unread(lineRecord, QStringLiteral("Servings"));
        menuServings = servings.number();
        // A recipe id that cannot be read names no recipe: its sheet prints empty.
        const StoredNumber recipeId = StoredNumber::whole(menuLine.recipe);
        if (recipeId.isUnreadable())
            ReportRun::unread(menuLine.menuName, QStringLiteral("RecipeID"));
        // A recipe another program removed has no sheet: the menu line is
        // named, once however many lines of the menu use it.
        if (recipeId.isNumber() && menuLine.onFile.isNull())
            ReportRun::unread(menuLine.menuName, QStringLiteral("recipe %1").arg(*recipeId.wholeNumber()),
                              QStringLiteral("no longer in the data file, left out"));
        // The walk's own scale is not used: the lines are scaled above, from
        // what can be read.
        if (recipeId.isNumber())
            walk.walk(qint32(*recipeId.wholeNumber()), 1);
        if (!entered) {
            // A recipe without ingredient lines still gets its sheet: one empty line.
            StagedLine s;
            s.menu = menuLine.menu;
            s.recipe = menuLine.onFile;
            s.row = {menuLine.menu, menuLine.sequence, menuLine.recipe, QVariant(),
                     menuServings ? QVariant(*menuServings) : QVariant(),
                     QVariant(), QVariant(), QVariant(), QVariant()};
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

void nameMenusWithoutCustomer(const QString& selection)
{
    SqlRows rows(VederID().deVidur(),
                 QStringLiteral("SELECT Menus.\"Date\", Menus.CustomerID, Customers.CustomerID FROM Menus "
                                "LEFT JOIN Customers ON Customers.CustomerID = Menus.CustomerID "
                                "WHERE Menus.MenuID IN (")
                     + selection + QStringLiteral(") ORDER BY Menus.\"Date\", Menus.MenuID"));
    while (rows.next()) {
        if (!rows.isNull(2))
            continue;
        // Named by its date alone: the name is what is missing.
        const QString menu = recordName({rows.value(0)});
        if (rows.storedWhole(1).isUnreadable())
            ReportRun::unread(menu, QStringLiteral("CustomerID"));
        else
            ReportRun::unread(menu, QStringLiteral("customer"),
                              QStringLiteral("no longer in the data file, printed empty"));
    }
}
