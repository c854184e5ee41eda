/*
 * Wraps one prepared SQLite statement for reading rows. The constructor prepares the SQL and binds
 * the parameters in order, next() steps to each row, and the column readers read the current row
 * until the next step. The destructor finalizes the statement. Number columns go through
 * StoredNumber, while the raw reads go straight to SQLite. textsByIds builds on it by binding a
 * whole set of ids as one JSON array text.
 */
#include "data/sqlrows.h"

#include <QStringList>

#include "data/connection.h"
#include "data/recordset.h"

#include <sqlite3.h>

#include <cmath>

bool isStoredNumber(const QVariant& v)
{
    return StoredNumber::of(v).isNumber();
}

bool isStoredWholeNumber(const QVariant& v)
{
    return StoredNumber::whole(v).isNumber();
}

SqlRows::SqlRows(Connection& connection, const QString& sql, const QVariantList& params)
    : m_db(connection.handle())
{
    // The message and code are copied into e before the statement is finalized, so the thrown
    // error describes the failed prepare. m_st is then cleared, leaving the destructor nothing to
    // finalize.
    if (sqlite3_prepare16_v2(m_db, sql.utf16(), -1, &m_st, nullptr) != SQLITE_OK) {
        const DataError e(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
        sqlite3_finalize(m_st);
        m_st = nullptr;
        throw e;
    }
    // SQLite numbers parameters from 1, so params[0] binds to the first "?".
    for (int i = 0; i < params.size(); ++i)
        bindValue(m_st, i + 1, params[i]);
}

SqlRows::~SqlRows()
{
    sqlite3_finalize(m_st);
}

bool SqlRows::next()
{
    const int rc = sqlite3_step(m_st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
    return false;
}

qint64 SqlRows::integer(int col) const { return sqlite3_column_int64(m_st, col); }
double SqlRows::real(int col) const { return sqlite3_column_double(m_st, col); }
StoredNumber SqlRows::stored(int col) const { return StoredNumber::of(value(col)); }
StoredNumber SqlRows::storedWhole(int col) const { return StoredNumber::whole(value(col)); }

qint64 SqlRows::wholeNumber(int col) const
{
    return storedWhole(col).requiredWhole(columnName(col));
}

double SqlRows::number(int col, bool emptyAllowed) const
{
    const StoredNumber n = stored(col);
    return emptyAllowed ? n.requiredOr(0, columnName(col)) : n.required(columnName(col));
}

bool SqlRows::isNull(int col) const { return sqlite3_column_type(m_st, col) == SQLITE_NULL; }

QString SqlRows::text(int col) const
{
    const auto* p = static_cast<const QChar*>(sqlite3_column_text16(m_st, col));
    // The text is fetched before its byte count, which is the order SQLite needs for the count to
    // match the UTF-16 text. Halving the byte count gives QChars. A NULL column gives a null
    // QString.
    return p ? QString(p, sqlite3_column_bytes16(m_st, col) / 2) : QString();
}

std::string_view SqlRows::utf8(int col) const
{
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
    return p ? std::string_view(p, size_t(sqlite3_column_bytes(m_st, col))) : std::string_view();
}

QVariant SqlRows::value(int col) const { return columnValue(m_st, col); }
int SqlRows::columnCount() const { return sqlite3_column_count(m_st); }
QString SqlRows::columnName(int col) const { return QString::fromUtf8(sqlite3_column_name(m_st, col)); }

QHash<qint64, QString> textsByIds(Connection& connection, const QString& sql, const QSet<qint64>& ids)
{
    QHash<qint64, QString> texts;
    if (ids.isEmpty())
        return texts;
    QStringList numbers;
    for (const qint64 id : ids)
        numbers << QString::number(id);
    // The ids go in as one text such as "[3,17,42]", bound to the single parameter. The set has no
    // order, which does not matter for an IN test.
    SqlRows rows(connection, sql, {QLatin1Char('[') + numbers.join(QLatin1Char(',')) + QLatin1Char(']')});
    // A row whose first column gives no whole number is skipped.
    while (rows.next())
        if (const auto id = rows.storedWhole(0).wholeNumber())
            texts.insert(*id, rows.text(1));
    return texts;
}
