#include "menus/menurecord.h"

#include "data/limitedshape.h"
#include "data/vederid.h"

std::unique_ptr<RecordSet> readMenuRecord(qint32 menuId)
{
    DataEnvironment& env = VederID();
    const CommandDef& def = env.command(QStringLiteral("MenuLookup"));
    auto rs = std::make_unique<RecordSet>(&env.deVidur(), QStringLiteral("MenuRecord"));
    rs->setCursorLocation(def.cursor);
    rs->setLockType(def.lock);
    ShapeSpec row = limitedToOneRow(def.shape, QStringLiteral("MenuID"));
    // A list that cannot be read must not keep the menu from being shown.
    row.children.clear();
    rs->setShape(row);
    rs->open({menuId});
    return rs;
}

std::unique_ptr<OrderedWalk> menusByDate(qint32 startId)
{
    return std::make_unique<OrderedWalk>(&VederID().deVidur(), QStringLiteral("Menus"), QStringLiteral("\"Date\""),
                                         QStringLiteral("MenuID"), startId);
}
