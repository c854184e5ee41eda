#pragma once
// First/Previous/Next/Last over the rows of one table in the order of one
// column and then the key, rows whose column is null first: each step is one
// indexed look-up in the data file rather than a copy of every row. Next from
// the last row goes to the first, Previous from the first to the last.

#include "data/navigation.h"

#include <QString>
#include <QVariant>

class Connection;

class OrderedWalk {
public:
    // `table`, `column`, `key` and `rowFilter` are the program's own texts
    // (never user text); `rowFilter`, when given, limits the rows walked. The
    // walk starts on the row whose key is `startKey`.
    OrderedWalk(Connection* conn, const QString& table, const QString& column, const QString& key, qint64 startKey,
                const QString& rowFilter = {});
    // The key moved to, which becomes the position; 0 when the table is empty.
    qint64 move(NavMove where);
    qint64 position() const { return m_key; }

private:
    qint64 firstOrLast(bool last);
    qint64 beside(bool after);
    void readValue(qint64 key);   // keeps the last value when the row is gone
    qint64 lookUp(const QString& condition, bool descending, const QVariantList& params);

    Connection* m_conn;
    QString m_table, m_column, m_keyColumn, m_rowFilter;
    qint64 m_key;
    QVariant m_value;   // the column's value of the row at the position
};
