/*
 * Moves each menu's highest-numbered old shopping list into MenuShoppingItems rows and a
 * Menus.ShoppingNotes value, then drops the old shopping-list and meal-plan tables.
 * convertShoppingLists first adds the new column, table and indexes through the UpgradeFrame. It
 * then checks that all three source tables still exist and reads them fully into memory, keyed by
 * list id. Last, it makes the copy and the drops in one transaction. The row count of
 * MenuShoppingItems, taken while reading, decides whether any rows are copied, so a rerun after a
 * finished copy only drops what is left.
 */
#include "datafile/shoppinglistconversion.h"

#include "data/connection.h"
#include "data/vederid.h"
#include "datafile/upgradeframe.h"

#include <QHash>
#include <QVector>

namespace {

// One ShoppingIngredients row together with its ingredient's name from the join; the fields stay
// QVariant so NULLs reach the inserts unchanged.
struct OldItem {
    QVariant ingredientId, nonIngredient, ingredientName, textAmount, amount, prep, include, unit, storeSection;
};

struct ListOfMenu {
    QVariant menuId;
    QVariant listId;
};

// Reads every row of a query into memory and closes the record set, so that
// nothing holds the old tables when they are dropped.
template <typename Row>
QVector<Row> readAll(RecordSet& rs, const QString& sql, Row (*make)(const RecordSet&))
{
    QVector<Row> out;
    // On an exception the record set is closed before the rethrow, so a failed read does not leave
    // it open.
    DataEnvironment::runAdHoc(rs, sql);
    try {
        for (; !rs.eof(); rs.moveNext())
            out << make(rs);
    } catch (...) {
        rs.close();
        throw;
    }
    rs.close();
    return out;
}

ListOfMenu makeList(const RecordSet& rs)
{
    return {rs.value(QStringLiteral("MenuID")), rs.value(QStringLiteral("ListID"))};
}

std::pair<QVariant, OldItem> makeItem(const RecordSet& rs)
{
    OldItem i;
    i.ingredientId = rs.value(QStringLiteral("IngredientID"));
    i.nonIngredient = rs.value(QStringLiteral("NonIngredient"));
    i.ingredientName = rs.value(QStringLiteral("IngredientName"));
    i.textAmount = rs.value(QStringLiteral("TextAmount"));
    i.amount = rs.value(QStringLiteral("Amount"));
    i.prep = rs.value(QStringLiteral("Prep"));
    i.include = rs.value(QStringLiteral("Include"));
    i.unit = rs.value(QStringLiteral("unit"));
    i.storeSection = rs.value(QStringLiteral("StoreSectionID"));
    return {rs.value(QStringLiteral("ShoppingListID")), i};
}

std::pair<QVariant, QVariant> makeNote(const RecordSet& rs)
{
    return {rs.value(QStringLiteral("ShoppingListID")), rs.value(QStringLiteral("note"))};
}

// Hash key for a list or menu id, for example 42 gives "42"; every NULL id gives the same null
// string, so items without a list id group under a single key.
QString key(const QVariant& id)
{
    return id.isNull() ? QString() : QString::number(id.toLongLong());
}

} // namespace

void convertShoppingLists(UpgradeFrame& f)
{
    f.run(QStringLiteral("ALTER TABLE Menus ADD ShoppingNotes Memo"));
    f.run(QStringLiteral("CREATE TABLE MenuShoppingItems ("
                         "id counter primary key,"
                         "MenuID long not null,"
                         "ItemName varchar(128),"
                         "TextAmount varchar(32),"
                         "Amount double,"
                         "Prep varchar(255),"
                         "include yesno,"
                         "unit varchar(128),"
                         "usedInTitle varchar(255),"
                         "StoreSectionID Long)"));
    f.run(QStringLiteral("CREATE INDEX MSIMenuID on MenuShoppingItems(MenuID)"));
    f.run(QStringLiteral("CREATE INDEX MSIStoreSectionID on MenuShoppingItems(StoreSectionID)"));

    DataEnvironment& env = VederID();
    Connection& conn = env.deVidur();

    // The drops go first with ShoppingLists: when any list table is gone, an
    // earlier run copied the lists and was stopped among its drops.
    bool sourcesPresent = false;
    // sourcesPresent stays true only when all three old tables exist, compared without case. If
    // one is gone, reading is skipped and the copy step only drops tables.
    f.attempt(QStringLiteral("Old shopping-list tables"), [&] {
        const QStringList tables = conn.tableNames();
        sourcesPresent = true;
        for (const char* t : {"ShoppingLists", "ShoppingIngredients", "MenusToShoppingList"})
            sourcesPresent = sourcesPresent && tables.contains(QLatin1String(t), Qt::CaseInsensitive);
    });

    // Each old table is read once; a menu's list and note are looked up in memory.
    QVector<ListOfMenu> lists;
    QHash<QString, QVector<OldItem>> itemsByList;
    QHash<QString, QVariant> noteByList;
    QVariant held;
    if (sourcesPresent
        && !f.attempt(QStringLiteral("Reading the old shopping lists"), [&] {
               // One row per menu, carrying the highest ShoppingListID linked to it; older lists
               // of the same menu are ignored.
               lists = readAll<ListOfMenu>(env.rsSelectQuery(),
                                           QStringLiteral("Select max(ShoppingListID) as ListID, MenuID "
                                                          "from MenusToShoppingList group by MenuID"),
                                           makeList);
               // The LEFT JOIN keeps items whose ingredient id has no match, with IngredientName
               // NULL; ordering by rowid keeps each list's items in their stored order.
               const auto items = readAll<std::pair<QVariant, OldItem>>(
                   env.rsSelectQuery2(),
                   QStringLiteral("SELECT ShoppingIngredients.ShoppingListID, ShoppingIngredients.IngredientID, "
                                  "ShoppingIngredients.NonIngredient, ShoppingIngredients.TextAmount, "
                                  "ShoppingIngredients.Amount, ShoppingIngredients.Prep, ShoppingIngredients.Include, "
                                  "ShoppingIngredients.unit, ShoppingIngredients.StoreSectionID, "
                                  "Ingredients.Name AS IngredientName "
                                  "FROM ShoppingIngredients LEFT JOIN Ingredients "
                                  "ON ShoppingIngredients.IngredientID = Ingredients.IngredientID "
                                  "ORDER BY ShoppingIngredients.rowid"),
                   makeItem);
               for (const auto& item : items)
                   itemsByList[key(item.first)] << item.second;
               // When a list id has several note rows, insert keeps the one read last.
               for (const auto& note : readAll<std::pair<QVariant, QVariant>>(
                        env.rsSelectQuery3(), QStringLiteral("Select ShoppingListID,note from shoppinglists"), makeNote))
                   noteByList.insert(key(note.first), note.second);
               // The count is taken before anything is written. A nonzero count means an earlier
               // run already copied the lists, and the copy step then only drops tables.
               held = conn.scalar(QStringLiteral("SELECT count(*) FROM MenuShoppingItems"));
           }))
        return;   // nothing copied: the old tables stay for the next start

    // The copy and the drops are one piece of work: the old tables go only
    // with a complete copy, and a copy is never made twice.
    f.attempt(
        QStringLiteral("Copy of the shopping lists"),
        [&] {
            Transaction tx(conn);
            // Rows are copied only with the sources present and an empty target. For example, held
            // 0 with all three tables present copies everything, while held 5 goes straight to the
            // drops.
            if (sourcesPresent && held.toInt() == 0) {
                for (const ListOfMenu& l : lists) {
                    if (l.menuId.isNull())
                        continue;   // a list linked to no menu is not copied
                    // Progress note for each menu that gets a list.
                    f.note(QStringLiteral("Creating List For Menu %1").arg(key(l.menuId)));
                    const QString list = key(l.listId);
                    if (noteByList.contains(list))
                        conn.execute(QStringLiteral("UPDATE Menus SET ShoppingNotes=? WHERE MenuID=?"),
                                     {noteByList.value(list), l.menuId});
                    for (const OldItem& i : itemsByList.value(list)) {
                        // An IngredientID that is NULL or 0 marks a free-text item, whose
                        // NonIngredient text becomes ItemName; otherwise the joined ingredient
                        // name is used.
                        const bool isIngredient = !i.ingredientId.isNull() && i.ingredientId.toLongLong() != 0;
                        // A NULL include is written as 0, and usedInTitle is always an empty
                        // string.
                        conn.execute(QStringLiteral("INSERT INTO MenuShoppingItems (MenuID, ItemName, "
                                                    "TextAmount, Amount, Prep, include, unit, usedInTitle, "
                                                    "StoreSectionID) VALUES (?,?,?,?,?,?,?,'',?)"),
                                     {l.menuId, isIngredient ? i.ingredientName : i.nonIngredient, i.textAmount,
                                      i.amount, i.prep, i.include.isNull() ? QVariant(0) : i.include, i.unit,
                                      i.storeSection});
                    }
                }
            }
            f.note(QStringLiteral("Removing Unused Shopping List Tables"));
            const QStringList tables = conn.tableNames();
            // The two meal-plan tables go too. Each table is dropped only if it exists, so a rerun
            // after a partial drop does not fail on a table that is already gone.
            for (const char* table : {"ShoppingLists", "ShoppingIngredients", "MenusToShoppingList", "MenuToMealPlan",
                                      "RecipesToMealPlan"})
                if (tables.contains(QLatin1String(table), Qt::CaseInsensitive))
                    conn.execute(QStringLiteral("DROP TABLE %1").arg(QLatin1String(table)));
            // Commit comes after the last drop, so the inserts and the drops belong to one
            // transaction.
            tx.commit();
        },
        QStringLiteral("Could not copy the shopping lists; the old shopping-list tables were kept;"));
}
