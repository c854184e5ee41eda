/*
 * Reads and writes a menu as rows of Menus, RecipesToMenus, MenuBilling and MenuShoppingItems.
 * Reading marks each value that cannot be read (unread flags and column lists) rather than passing
 * it off as 0, and writing uses those marks to leave such stored values as they are. writeMenu
 * first checks that every side dish has an entree above it, then in one transaction writes the
 * menu row and, only if that row still exists, replaces each child table's rows by
 * delete-then-insert. On an exception the menu id is restored; normalized notes and shopping
 * sections go back into the document only after the commit.
 */
#include "menus/menustore.h"

#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/sqlrows.h"
#include "data/recordset.h"
#include "data/storednumber.h"
#include "data/rounding.h"
#include "menus/menucosts.h"
#include "menus/menudates.h"

#include <QHash>
#include <QPair>
#include <QStringList>

namespace {

// The default section's name where the data file has lost its row.
const QString kOtherSectionName = QStringLiteral("Other");

// False when the menu's row is no longer on file.
bool writeMenuRow(Connection& conn, MenuDocument& menu, const QString& billingNotes)
{
    // A menu without a valid date is stored with a null Date.
    const QVariant date = menu.date.isValid() ? QVariant(dateToStored(menu.date)) : QVariant();
    // Listed in the INSERT's column order; the update below reuses entries 3 to 5 for the money
    // columns.
    const QVariantList values = {menu.customerId,
                                 date,
                                 menu.note,
                                 Money::asShown(menu.subTotal.amount()).amount(),
                                 menu.tax.amount(),
                                 Money::asShown(menu.total.amount()).amount(),
                                 billingNotes,
                                 menu.shoppingNotes};
    // -1 marks a new menu: the id the database assigned goes into the document, so the child
    // writes that follow use it.
    if (menu.menuId == -1) {
        conn.execute(QStringLiteral("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total, "
                                    "BillingNotes, ShoppingNotes, AddedForShopping) VALUES (?,?,?,?,?,?,?,?,0)"),
                     values);
        menu.menuId = conn.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
        return true;
    }
    // A value that could not be read, and the cook has not entered since, is
    // not written: the stored one stays as it is.
    QStringList columns{QStringLiteral("\"Date\"=?"), QStringLiteral("Note=?"), QStringLiteral("BillingNotes=?"),
                        QStringLiteral("ShoppingNotes=?")};
    // Date, note and both note columns are written on every update; the columns below are added
    // only when readable.
    QVariantList params{date, menu.note, billingNotes, menu.shoppingNotes};
    const auto set = [&](bool write, const char* column, const QVariant& value) {
        if (!write)
            return;
        columns << QLatin1String(column) + QStringLiteral("=?");
        params << value;
    };
    // The menu's own customer, gone or not, is left as stored: only a customer
    // chosen anew is written.
    if (!menu.customerUnread) {
        columns << QStringLiteral("CustomerID=CASE WHEN CustomerID=? THEN CustomerID ELSE ? END");
        params << menu.customerId << menu.customerId;
    }
    set(!menu.billingUnread && !menu.subTotalUnread, "SubTotal", values.at(3));
    set(!menu.billingUnread && !menu.taxUnread, "Tax", values.at(4));
    set(!menu.billingUnread && !menu.totalUnread, "Total", values.at(5));
    // Zero changed rows means no row had this MenuID, which the caller reports as not on file.
    return conn.execute(QStringLiteral("UPDATE Menus SET ") + columns.join(QStringLiteral(", "))
                            + QStringLiteral(" WHERE MenuID=?"),
                        params << menu.menuId)
        > 0;
}

// The items as written: one whose store section was deleted since it was
// read goes to the default section, as the delete moved the stored ones.
QList<ShoppingItem> writeShoppingItems(Connection& conn, qint32 menuId, QList<ShoppingItem> items)
{
    // Section id to name and order, leaving out id 0, so items filed under 0 also count as having
    // no section.
    QHash<qint32, QPair<QString, int>> sections;
    {
        SqlRows rows(conn, QStringLiteral("SELECT StoreSectionID, SectionName, SectionOrder FROM StoreSections "
                                          "WHERE StoreSectionID <> 0"));
        while (rows.next())
            sections.insert(static_cast<qint32>(rows.integer(0)), {rows.text(1), storedSectionOrder(rows.value(2))});
    }
    // Every item is rewritten, so the stored set always matches the list passed in.
    conn.execute(QStringLiteral("DELETE FROM MenuShoppingItems WHERE MenuID=?"), {menuId});
    for (ShoppingItem& item : items) {
        if (!sections.contains(item.sectionId)) {
            item.sectionId = kDefaultStoreSection;
            // When the lookup has no default section either, the name is "Other" and the order 0.
            item.sectionName = sections.value(kDefaultStoreSection, {kOtherSectionName, 0}).first;
            item.sectionOrder = sections.value(kDefaultStoreSection).second;
        }
        conn.execute(QStringLiteral("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, unit, Prep, "
                                    "usedInTitle, Amount, include, StoreSectionID) VALUES (?,?,?,?,?,?,?,?,?)"),
                     {menuId, item.name, item.amountText, item.unit, item.prep, item.usedIn, item.amount,
                      item.include ? -1 : 0, item.sectionId});
    }
    return items;
}

void writeBilling(Connection& conn, qint32 menuId, const QList<BillingLine>& lines)
{
    // Blank lines are skipped, so a reread list never has them.
    conn.execute(QStringLiteral("DELETE FROM MenuBilling WHERE MenuID=?"), {menuId});
    for (const BillingLine& line : lines)
        if (!line.isBlank())
            conn.execute(QStringLiteral("INSERT INTO MenuBilling (MenuID, ItemName, ItemCharge) VALUES (?,?,?)"),
                         {menuId, line.itemName, line.charge.amount()});
}

// The lines in list order: the data file numbers them as they are added.
void writeLines(Connection& conn, qint32 menuId, const QList<MenuLine>& lines)
{
    conn.execute(QStringLiteral("DELETE FROM RecipesToMenus WHERE MenuID=?"), {menuId});
    for (const MenuLine& line : lines)
        conn.execute(QStringLiteral("INSERT INTO RecipesToMenus (MenuID, RecipeID, StorageID, Servings, Labels, "
                                    "Cost, Type) VALUES (?,?,?,?,?,?,?)"),
                     {menuId, line.recipeId, line.storage, line.servings, line.labels,
                      line.cost.value_or(Money()).amount(), static_cast<int>(line.kind)});
}

} // namespace

bool readMenuRow(Connection& conn, qint32 menuId, MenuDocument& menu)
{
    SqlRows row(conn,
                QStringLiteral("SELECT CustomerID, \"Date\", Note, BillingNotes, ShoppingNotes, SubTotal, Tax, Total "
                               "FROM Menus WHERE MenuID=?"),
                {menuId});
    // With no row the document is left untouched and the caller gets false.
    if (!row.next())
        return false;
    menu.menuId = menuId;
    // A value that cannot be read is marked, never taken as 0.
    const StoredNumber customer = row.storedWhole(0);
    // An unreadable customer becomes 0 with customerUnread set, which makes writeMenuRow leave
    // CustomerID as stored.
    menu.customerId = static_cast<qint32>(customer.wholeNumber().value_or(0));
    menu.customerUnread = customer.isUnreadable();
    menu.date = storedDate(row.value(1));
    menu.note = row.text(2);
    menu.billingNotes = row.text(3);
    menu.shoppingNotes = row.text(4);
    const auto money = [&row](int col, Money& into, bool& unread) {
        const StoredNumber n = row.stored(col);
        // Both a blank and an unreadable amount come out as 0; only the flag tells them apart.
        into = Money(n.orBlank(0).value_or(0));
        unread = n.isUnreadable();
    };
    money(5, menu.subTotal, menu.subTotalUnread);
    money(6, menu.tax, menu.taxUnread);
    money(7, menu.total, menu.totalUnread);
    return true;
}

QList<MenuLine> readMenuLines(Connection& conn, qint32 menuId, LineCosts costs)
{
    QList<MenuLine> lines;
    SqlRows rows(conn,
                 QStringLiteral("SELECT RecipesToMenus.RecipeID, RecipesToMenus.Type, RecipesToMenus.StorageID, "
                                "RecipesToMenus.Servings, RecipesToMenus.Labels, RecipesToMenus.Cost, "
                                "Recipes.RecipeID, Recipes.Title, Recipes.Servings, Recipes.Cost "
                                "FROM RecipesToMenus LEFT JOIN Recipes ON Recipes.RecipeID = RecipesToMenus.RecipeID "
                                "WHERE RecipesToMenus.MenuID=? ORDER BY RecipesToMenus.Sequence"),
                 {menuId});
    // The group only moves forward. Lines stored as fresh serve, then freezer: at the freezer
    // line, fresh moves to refrigerator and, still unequal, on to freezer in one step. A later
    // fresh-serve StorageID leaves the group at freezer.
    int group = kFreshServe;
    while (rows.next()) {
        MenuLine line;
        // The groups come in list order; a line's StorageID can only move on.
        const StoredNumber storage = rows.storedWhole(2);
        if (storage.isUnreadable()) {
            line.unread << QStringLiteral("StorageID");
        } else if (storage.isNumber()) {
            const qint64 id = *storage.wholeNumber();
            if (id != group && group == kFreshServe)
                group = kRefrigerator;
            if (id != group && group == kRefrigerator)
                group = kFreezer;
        }
        // A null Recipes.RecipeID means the join found no recipe.
        const bool recipeOnFile = !rows.isNull(6);
        // The skip comes after the group update, so a dropped line still moves the group for the
        // lines after it.
        if (costs == LineCosts::FromRecipes && !recipeOnFile)
            continue;
        const StoredNumber recipe = rows.storedWhole(0);
        if (recipe.isNumber()) {
            line.recipeId = *recipe.wholeNumber();
            line.recipeGone = !recipeOnFile;
        } else {
            line.unread << QStringLiteral("RecipeID");
        }
        // A kind that cannot be read stands as an entree, as the menu reports
        // print it: a side dish it might be would have no entree of its own.
        const StoredNumber type = rows.stored(1);
        if (type.isUnreadable())
            line.unread << QStringLiteral("Type");
        line.kind = type.isUnreadable() || type.number() == double(MenuLineKind::Entree) ? MenuLineKind::Entree
                                                                                          : MenuLineKind::SideDish;
        line.storage = group;
        line.title = rows.text(7);
        // The line's servings, else its recipe's, else none.
        const StoredNumber servings = rows.isNull(3) ? rows.stored(8) : rows.stored(3);
        if (servings.isUnreadable())
            line.unread << QStringLiteral("Servings");
        else
            line.servings = roundHalfEven(servings.orBlank(0).value());
        const StoredNumber labels = rows.stored(4);
        if (labels.isUnreadable())
            line.unread << QStringLiteral("Labels");
        else
            line.labels = static_cast<int>(qRound64(labels.orBlank(0).value()));
        if (costs == LineCosts::AsStored) {
            const StoredNumber cost = rows.stored(5);
            if (cost.isUnreadable())
                line.unread << QStringLiteral("Cost");
            else
                line.cost = Money(cost.orBlank(0).value());
        } else {
            // Another menu's line to copy is taken whole or not at all.
            if (!line.unread.isEmpty())
                throw unreadableValue(line.unread.constFirst());
            // The cost is worked out from the recipe's current cost and servings for this line's
            // servings, not taken from the stored line.
            line.cost = lineCost(rows.value(9), rows.value(8), line.servings);
        }
        lines << line;
    }
    return lines;
}

QList<BillingLine> readBilling(Connection& conn, qint32 menuId)
{
    QList<BillingLine> lines;
    SqlRows rows(conn, QStringLiteral("SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID"),
                 {menuId});
    while (rows.next()) {
        BillingLine line{rows.text(0), Money()};
        const StoredNumber charge = rows.stored(1);
        line.chargeUnread = charge.isUnreadable();
        // A charge that cannot be read comes out as 0 with chargeUnread set; writeBilling itself
        // never checks that flag.
        line.charge = Money::asShown(charge.orBlank(0).value_or(0));
        lines << line;
    }
    return lines;
}

QList<ShoppingItem> readShoppingItems(Connection& conn, qint32 menuId)
{
    QList<ShoppingItem> items;
    // The default section id is bound twice: items whose section is 0 or no longer on file fall
    // back to the default one, and "Other" names them when even that is missing. The list comes
    // sorted by section order, then item name, then title.
    SqlRows rows(conn,
                 QStringLiteral("SELECT MenuShoppingItems.ItemName, MenuShoppingItems.TextAmount, MenuShoppingItems.unit, "
                                "MenuShoppingItems.Prep, MenuShoppingItems.usedInTitle, MenuShoppingItems.Amount, "
                                "ifnull(Own.StoreSectionID, ?), StoreSections.SectionName, StoreSections.SectionOrder, "
                                "MenuShoppingItems.include "
                                "FROM MenuShoppingItems LEFT JOIN StoreSections AS Own "
                                "ON Own.StoreSectionID = MenuShoppingItems.StoreSectionID "
                                "AND MenuShoppingItems.StoreSectionID <> 0 "
                                "LEFT JOIN StoreSections ON StoreSections.StoreSectionID = ifnull(Own.StoreSectionID, ?) "
                                "WHERE MenuShoppingItems.MenuID=? "
                                "ORDER BY StoreSections.SectionOrder, MenuShoppingItems.ItemName, "
                                "MenuShoppingItems.UsedInTitle"),
                 {kDefaultStoreSection, kDefaultStoreSection, menuId});
    while (rows.next()) {
        ShoppingItem item;
        item.name = rows.text(0);
        item.amountText = rows.text(1);
        item.unit = rows.text(2);
        item.prep = rows.text(3);
        item.usedIn = rows.text(4);
        item.amount = rows.number(5);
        item.sectionId = static_cast<qint32>(rows.integer(6));
        item.sectionName = rows.isNull(7) ? kOtherSectionName : rows.text(7);
        item.sectionOrder = storedSectionOrder(rows.value(8));
        item.include = rows.number(9) != 0;
        items << item;
    }
    return items;
}

// For each side dish it walks up past side dishes of the same storage group; reaching the top or
// another group means no entree. Lines fresh entree, fresh side, freezer side give 2: above the
// freezer side lies a fresh line.
qsizetype firstSideDishWithoutEntree(const QList<MenuLine>& lines)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (!lines[i].isSideDish())
            continue;
        qsizetype above = i - 1;
        while (above >= 0 && lines[above].storage == lines[i].storage && lines[above].isSideDish())
            --above;
        if (above < 0 || lines[above].storage != lines[i].storage)
            return i;
    }
    return -1;
}

QString storedBillingNotes(const QString& text)
{
    // "abc" becomes "abc ", "abc " stays as it is and an empty text becomes " ".
    return text.endsWith(QLatin1Char(' ')) ? text : text + QLatin1Char(' ');
}

MenuSaveResult writeMenu(Connection& conn, MenuDocument& menu, MenuChanges changed)
{
    // Lines are written only when changed and when they were read whole.
    const bool lines = changed.lines && !menu.linesUnread;
    // Checked before the transaction, so a refused save writes nothing at all.
    if (lines && firstSideDishWithoutEntree(menu.lines) >= 0)
        return MenuSaveResult::SideDishWithoutEntree;
    const qint32 idBefore = menu.menuId;
    const QString billingNotes = storedBillingNotes(menu.billingNotes);
    // Works on a copy, so the document's shopping list changes only after a commit.
    QList<ShoppingItem> shopping = menu.shopping;
    try {
        Transaction tx(conn);
        // A menu deleted meanwhile gets nothing written: no line or charge
        // without its menu.
        if (!writeMenuRow(conn, menu, billingNotes))
            return MenuSaveResult::NotOnFile;
        if (changed.shopping && !menu.shoppingUnread)
            shopping = writeShoppingItems(conn, menu.menuId, shopping);
        // Billing is rewritten on every save unless it could not be read.
        if (!menu.billingUnread)
            writeBilling(conn, menu.menuId, menu.billing);
        if (lines)
            writeLines(conn, menu.menuId, menu.lines);
        tx.commit();
    } catch (...) {
        // A new menu gets its id back to -1, so a retry inserts it again.
        menu.menuId = idBefore;
        throw;
    }
    // The normalized notes and the written sections are copied back only once the commit has
    // succeeded.
    menu.billingNotes = billingNotes;
    menu.shopping = shopping;
    return MenuSaveResult::Saved;
}
