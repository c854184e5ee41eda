/*
 * Creates the planner's walk over Menus, ordered by the quoted Date column and keyed by MenuID.
 */
#include "menus/menurecord.h"

#include "data/vederid.h"

std::unique_ptr<OrderedWalk> menusByDate(qint32 startId)
{
    return std::make_unique<OrderedWalk>(&VederID().deVidur(), QStringLiteral("Menus"), QStringLiteral("\"Date\""),
                                         QStringLiteral("MenuID"), startId);
}
