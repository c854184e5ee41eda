/*
 * Reads, creates and writes Ingredients rows as maps from column name to value. A read copies
 * every column but IngredientID into values and keeps a second copy in read. A write compares the
 * two maps, so an existing row is updated only in the columns that changed. A new row is inserted
 * whole, under an id taken at the moment of writing.
 */
#include "ingredients/ingredientrecord.h"

#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/nextid.h"
#include "data/recordset.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"

#include <QStringList>

namespace {

QString quoted(const QString& column)
{
    return QLatin1Char('"') + column + QLatin1Char('"');
}

} // namespace

bool IngredientRecord::unchanged(const QString& column) const
{
    // A column missing from read, such as any column of a new record or one added with set, counts
    // as changed. The comparison uses sameStoredValue rather than plain QVariant equality.
    return read.contains(column) && sameStoredValue(values.value(column), read.value(column));
}

IngredientRecord newIngredientRecord()
{
    IngredientRecord r;
    r.values.insert(QStringLiteral("Grouping"), kDefaultStoreSection);
    return r;
}

std::optional<IngredientRecord> findIngredientRecord(Connection& conn, qint32 id)
{
    SqlRows rows(conn, QStringLiteral("SELECT * FROM Ingredients WHERE IngredientID = ?"), {id});
    if (!rows.next())
        return std::nullopt;
    IngredientRecord r;
    r.id = id;
    for (int c = 0; c < rows.columnCount(); ++c) {
        const QString name = rows.columnName(c);
        // The key goes into id rather than values, so it is never written back as an ordinary
        // column.
        if (name.compare(QLatin1String("IngredientID"), Qt::CaseInsensitive) != 0)
            r.values.insert(name, rows.value(c));
    }
    r.read = r.values;
    return r;
}

bool ingredientOnFile(Connection& conn, qint32 id)
{
    return conn.scalar(QStringLiteral("SELECT 1 FROM Ingredients WHERE IngredientID = ?"), {id}).isValid();
}

qint32 nextIngredientId(Connection& conn)
{
    return qint32(nextFreeId(conn, IdTable::Ingredients));
}

std::optional<qint32> writeIngredientRecord(Connection& conn, const IngredientRecord& record)
{
    QStringList columns;
    QVariantList params;
    for (auto it = record.values.cbegin(); it != record.values.cend(); ++it) {
        if (!record.isNew() && record.unchanged(it.key()))
            continue;   // as read: a value another program wrote stays byte for byte
        columns << it.key();
        params << it.value();
    }
    // For a new record the id is taken just before the insert, not when the record is created.
    if (record.isNew()) {
        const qint32 id = nextIngredientId(conn);
        QStringList names{QStringLiteral("IngredientID")}, marks{QStringLiteral("?")};
        for (const QString& c : columns) {
            names << quoted(c);
            marks << QStringLiteral("?");
        }
        // The id goes first in params to match IngredientID at the head of the names. For example,
        // values Name and Grouping give (IngredientID,"Name","Grouping") VALUES (?,?,?), with the
        // columns in hash order.
        params.prepend(id);
        conn.execute(QStringLiteral("INSERT INTO Ingredients (%1) VALUES (%2)")
                         .arg(names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                     params);
        return id;
    }
    QStringList sets;
    for (const QString& c : columns)
        sets << quoted(c) + QStringLiteral("=?");
    params << record.id;
    // When no column has changed, a no-op update still runs, so that a row deleted meanwhile is
    // detected by its count of zero rows.
    const QString sql = sets.isEmpty()
        ? QStringLiteral("UPDATE Ingredients SET IngredientID=IngredientID WHERE IngredientID=?")
        : QStringLiteral("UPDATE Ingredients SET %1 WHERE IngredientID=?").arg(sets.join(QLatin1Char(',')));
    // An update of no row: another program removed it.
    if (conn.execute(sql, params) == 0)
        return std::nullopt;
    return record.id;
}
