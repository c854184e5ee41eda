#include "menus/menustore.h"

#include "data/connection.h"
#include "data/sqlrows.h"
#include "menus/menudates.h"

namespace {

void writeMenuRow(Connection& conn, MenuToSave& menu)
{
    const QVariant date = menu.date.isValid() ? QVariant(dateToStored(menu.date)) : QVariant();
    const QVariantList values = {menu.customerId,        date,               menu.note,
                                 menu.subTotal.amount(), menu.tax.amount(),  menu.total.amount(),
                                 menu.billingNotes,      menu.shoppingNotes};
    if (menu.menuId == -1) {
        conn.execute(QStringLiteral("INSERT INTO Menus (CustomerID, \"Date\", Note, SubTotal, Tax, Total, "
                                    "BillingNotes, ShoppingNotes, AddedForShopping) VALUES (?,?,?,?,?,?,?,?,0)"),
                     values);
        menu.menuId = conn.scalar(QStringLiteral("SELECT last_insert_rowid()")).toInt();
        return;
    }
    if (!menu.billing) {
        conn.execute(QStringLiteral("UPDATE Menus SET CustomerID=?, \"Date\"=?, Note=?, BillingNotes=?, "
                                    "ShoppingNotes=? WHERE MenuID=?"),
                     {menu.customerId, date, menu.note, menu.billingNotes, menu.shoppingNotes, menu.menuId});
        return;
    }
    conn.execute(QStringLiteral("UPDATE Menus SET CustomerID=?, \"Date\"=?, Note=?, SubTotal=?, Tax=?, Total=?, "
                                "BillingNotes=?, ShoppingNotes=? WHERE MenuID=?"),
                 QVariantList(values) << menu.menuId);
}

void writeShoppingItems(Connection& conn, qint32 menuId, const QList<ShoppingItem>& items)
{
    conn.execute(QStringLiteral("DELETE FROM MenuShoppingItems WHERE MenuID=? AND StoreSectionID IN "
                                "(SELECT StoreSectionID FROM StoreSections)"),
                 {menuId});
    for (const ShoppingItem& item : items)
        conn.execute(QStringLiteral("INSERT INTO MenuShoppingItems (MenuID, ItemName, TextAmount, unit, Prep, "
                                    "usedInTitle, Amount, include, StoreSectionID) VALUES (?,?,?,?,?,?,?,?,?)"),
                     {menuId, item.name, item.amountText, item.unit, item.prep, item.usedIn, item.amount,
                      item.include ? -1 : 0, item.sectionId});
}

void writeBilling(Connection& conn, qint32 menuId, const QList<BillingLine>& lines)
{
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

QList<BillingLine> readBilling(Connection& conn, qint32 menuId)
{
    QList<BillingLine> lines;
    SqlRows rows(conn, QStringLiteral("SELECT ItemName, ItemCharge FROM MenuBilling WHERE MenuID=? ORDER BY ID"),
                 {menuId});
    while (rows.next())
        lines.append({rows.text(0), Money(rows.real(1))});
    return lines;
}

QList<ShoppingItem> readShoppingItems(Connection& conn, qint32 menuId)
{
    QList<ShoppingItem> items;
    SqlRows rows(conn,
                 QStringLiteral("SELECT MenuShoppingItems.ItemName, MenuShoppingItems.TextAmount, MenuShoppingItems.unit, "
                                "MenuShoppingItems.Prep, MenuShoppingItems.usedInTitle, MenuShoppingItems.Amount, "
                                "MenuShoppingItems.StoreSectionID, StoreSections.SectionName, StoreSections.SectionOrder, "
                                "MenuShoppingItems.include "
                                "FROM MenuShoppingItems INNER JOIN StoreSections "
                                "ON MenuShoppingItems.StoreSectionID = StoreSections.StoreSectionID "
                                "WHERE MenuShoppingItems.MenuID=? "
                                "ORDER BY StoreSections.SectionOrder, MenuShoppingItems.ItemName, "
                                "MenuShoppingItems.UsedInTitle"),
                 {menuId});
    while (rows.next()) {
        ShoppingItem item;
        item.name = rows.text(0);
        item.amountText = rows.text(1);
        item.unit = rows.text(2);
        item.prep = rows.text(3);
        item.usedIn = rows.text(4);
        item.amount = rows.real(5);
        item.sectionId = static_cast<qint32>(rows.integer(6));
        item.sectionName = rows.text(7);
        item.sectionOrder = static_cast<int>(rows.integer(8));
        item.include = rows.integer(9) != 0;
        items << item;
    }
    return items;
}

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
    return text.endsWith(QLatin1Char(' ')) ? text : text + QLatin1Char(' ');
}

MenuSaveResult writeMenu(Connection& conn, MenuToSave& menu)
{
    if (menu.lines && firstSideDishWithoutEntree(*menu.lines) >= 0)
        return MenuSaveResult::SideDishWithoutEntree;
    const qint32 idBefore = menu.menuId;
    try {
        Transaction tx(conn);
        writeMenuRow(conn, menu);
        if (menu.shoppingItems)
            writeShoppingItems(conn, menu.menuId, *menu.shoppingItems);
        if (menu.billing)
            writeBilling(conn, menu.menuId, *menu.billing);
        if (menu.lines)
            writeLines(conn, menu.menuId, *menu.lines);
        tx.commit();
    } catch (...) {
        menu.menuId = idBefore;
        throw;
    }
    return MenuSaveResult::Saved;
}
