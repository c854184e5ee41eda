#include "menus/menurecord.h"

#include "data/vederid.h"

namespace {

// The texts of MenuLookup, each limited to the one menu.
ShapeSpec oneMenuShape()
{
    ShapeSpec shape;
    shape.sql = QStringLiteral("SELECT * FROM Menus WHERE MenuID = ?");
    ShapeChild billing;
    billing.name = QStringLiteral("MenuBilling");
    // ID comes last: billing rows are deleted and rewritten by their key.
    billing.shape.sql = QStringLiteral("SELECT MenuID, ItemName, ItemCharge, ID FROM MenuBilling WHERE MenuID = ? ORDER BY ID");
    billing.parentColumns = billing.childColumns = QStringList{QStringLiteral("MenuID")};
    ShapeChild items;
    items.name = QStringLiteral("MenuLookupShoppingItems");
    items.shape.sql = QStringLiteral(
        "SELECT MenuShoppingItems.*, StoreSections.SectionName, StoreSections.SectionOrder\n"
        "FROM MenuShoppingItems INNER JOIN StoreSections ON MenuShoppingItems.StoreSectionID = StoreSections.StoreSectionID\n"
        "WHERE MenuShoppingItems.MenuID = ?\n"
        "ORDER BY StoreSections.SectionOrder, MenuShoppingItems.ItemName, MenuShoppingItems.UsedInTitle");
    items.parentColumns = items.childColumns = QStringList{QStringLiteral("MenuID")};
    shape.children = {billing, items};
    return shape;
}

} // namespace

std::unique_ptr<RecordSet> readMenuRecord(qint32 menuId)
{
    DataEnvironment& env = VederID();
    const CommandDef& def = env.command(QStringLiteral("MenuLookup"));
    auto rs = std::make_unique<RecordSet>(&env.deVidur(), QStringLiteral("MenuRecord"));
    rs->setCursorLocation(def.cursor);
    rs->setLockType(def.lock);
    rs->setShape(oneMenuShape());
    rs->open({menuId});
    return rs;
}

std::unique_ptr<OrderedWalk> menusByDate(qint32 startId)
{
    return std::make_unique<OrderedWalk>(&VederID().deVidur(), QStringLiteral("Menus"), QStringLiteral("\"Date\""),
                                         QStringLiteral("MenuID"), startId);
}
