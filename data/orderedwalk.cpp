/*
 * Moves a position through one table's rows in the order of one column and then the key, each step
 * a single LIMIT 1 query. move() re-reads the value of the row at the position, then asks beside()
 * or firstOrLast() for a neighbour; both build their query through lookUp(), which adds the row
 * filter and the two-part ordering. The position's key (m_key) and its column value (m_value) are
 * the only state; m_value decides whether the neighbour is sought among the null rows or by the
 * (value, key) pair.
 */
#include "data/orderedwalk.h"

#include "data/connection.h"
#include "data/storednumber.h"

#include <QStringList>

OrderedWalk::OrderedWalk(Connection* conn, const QString& table, const QString& column, const QString& key,
                         qint64 startKey, const QString& rowFilter)
    : m_conn(conn), m_table(table), m_column(column), m_keyColumn(key), m_rowFilter(rowFilter), m_key(startKey)
{
}

qint64 OrderedWalk::move(NavMove where)
{
    // The row at the position may have been saved with another value since
    // the last step; a row deleted meanwhile keeps the value it had.
    readValue(m_key);
    qint64 key = 0;
    switch (where) {
    case NavMove::First:
        key = firstOrLast(false);
        break;
    case NavMove::Last:
        key = firstOrLast(true);
        break;
    case NavMove::Next:
        key = beside(true);
        // beside() gives 0 past either end, so Next wraps to the first row and Previous to the
        // last.
        if (!key)
            key = firstOrLast(false);
        break;
    case NavMove::Previous:
        key = beside(false);
        if (!key)
            key = firstOrLast(true);
        break;
    }
    // A key of 0 means no row at all: the position and its value stay as they were.
    if (key) {
        m_key = key;
        readValue(key);
    }
    return key;
}

void OrderedWalk::readValue(qint64 key)
{
    const QString where = QStringLiteral(" FROM %1 WHERE %2 = ?").arg(m_table, m_keyColumn);
    // Asking IS NULL first separates three cases: an invalid result means no such row, 1 a null
    // value, 0 a value that the second query reads.
    const QVariant isNull = m_conn->scalar(QStringLiteral("SELECT %1 IS NULL").arg(m_column) + where, {key});
    if (!isNull.isValid())
        return;   // no such row
    m_value = isNull.toInt() ? QVariant() : m_conn->scalar(QStringLiteral("SELECT ") + m_column + where, {key});
}

qint64 OrderedWalk::firstOrLast(bool last)
{
    return lookUp(QString(), last, {});
}

// The neighbour in order; rows with a null value come first, among
// themselves by key.
qint64 OrderedWalk::beside(bool after)
{
    const QString k = m_keyColumn, c = m_column;
    if (m_value.isNull()) {
        const qint64 key = lookUp(QStringLiteral("%1 IS NULL AND %2 %3 ?").arg(c, k, after ? QStringLiteral(">") : QStringLiteral("<")),
                                  !after, {m_key});
        // Forward among the null rows runs out into the first non-null row; backward there is
        // nothing before them, so 0 goes back and move() wraps.
        if (key || !after)
            return key;
        return lookUp(QStringLiteral("%1 IS NOT NULL").arg(c), false, {});
    }
    const qint64 key = lookUp(QStringLiteral("(%1, %2) %3 (?, ?)").arg(c, k, after ? QStringLiteral(">") : QStringLiteral("<")),
                              !after, {m_value, m_key});
    // Backward from the smallest non-null value steps into the last null row by key; forward past
    // the largest gives 0.
    if (key || after)
        return key;
    return lookUp(QStringLiteral("%1 IS NULL").arg(c), true, {});
}

qint64 OrderedWalk::lookUp(const QString& condition, bool descending, const QVariantList& params)
{
    const QString dir = descending ? QStringLiteral(" DESC") : QString();
    QString sql = QStringLiteral("SELECT %1 FROM %2").arg(m_keyColumn, m_table);
    QStringList conditions;
    for (const QString& c : {m_rowFilter, condition})
        if (!c.isEmpty())
            conditions << QLatin1Char('(') + c + QLatin1Char(')');
    if (!conditions.isEmpty())
        sql += QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // Column then key, both in one direction, is the order the row-value comparisons of beside()
    // follow, so LIMIT 1 gives the nearest row.
    sql += QStringLiteral(" ORDER BY %1%2, %3%2 LIMIT 1").arg(m_column, dir, m_keyColumn);
    // 0: no such row (keys start at 1).
    return StoredNumber::whole(m_conn->scalar(sql, params)).wholeNumber().value_or(0);
}
