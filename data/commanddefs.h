#pragma once
// Short forms for the command tables of the data environment.

#include "data/catalogueids.h"
#include "data/vederid.h"

namespace commanddefs {

inline CommandDef cmd(const QString& name, const QString& sql, int params, CursorLocation c, LockType l,
                      int maxRecords = 0, int cache = 100, const QString& updateTable = {})
{
    CommandDef d;
    d.name = name;
    d.shape.sql = sql;
    d.paramCount = params;
    d.cursor = c;
    d.lock = l;
    d.maxRecords = maxRecords;
    d.cacheSize = cache;
    d.updateTable = updateTable;
    return d;
}

inline ShapeChild child(const QString& name, const QString& sql, const QStringList& parentCols,
                        const QStringList& childCols)
{
    ShapeChild c;
    c.name = name;
    c.shape.sql = sql;
    c.parentColumns = parentCols;
    c.childColumns = childCols;
    return c;
}

// The FROM of a menu's stored shopping items with their store section. An
// item whose section is gone (files of earlier releases hold such), or none
// (0), stands in the default section, as deleting a section moves the items
// it held: no item drops out.
inline QString shoppingItemSections()
{
    return QStringLiteral("FROM MenuShoppingItems LEFT JOIN StoreSections AS OwnSection "
                          "ON OwnSection.StoreSectionID = MenuShoppingItems.StoreSectionID AND MenuShoppingItems.StoreSectionID <> 0\n"
                          "LEFT JOIN StoreSections ON StoreSections.StoreSectionID = ifnull(OwnSection.StoreSectionID, %1)\n")
        .arg(kDefaultStoreSection);
}

constexpr auto Server = CursorLocation::Server;
constexpr auto Client = CursorLocation::Client;
constexpr auto ReadOnly = LockType::ReadOnly;
constexpr auto RowByRow = LockType::Optimistic;
constexpr auto Batch = LockType::BatchOptimistic;

} // namespace commanddefs
