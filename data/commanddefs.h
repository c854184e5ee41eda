#pragma once
// Short forms for the command tables of the data environment.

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

constexpr auto Server = CursorLocation::Server;
constexpr auto Client = CursorLocation::Client;
constexpr auto ReadOnly = LockType::ReadOnly;
constexpr auto RowByRow = LockType::Optimistic;
constexpr auto Batch = LockType::BatchOptimistic;

} // namespace commanddefs
