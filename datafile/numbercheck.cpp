#include "datafile/numbercheck.h"
#include "datafile/schemacheck.h"

#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlrows.h"

#include <stdexcept>

namespace {

struct NumberColumns {
    QString table;
    QStringList columns;
};

// Whether SQLite gives a column of this declared type a number's affinity.
bool numberType(const QString& declared)
{
    const QString t = declared.toUpper();
    if (t.contains(QLatin1String("INT")))
        return true;
    for (const char* text : {"CHAR", "CLOB", "TEXT", "BLOB"})
        if (t.contains(QLatin1String(text)))
            return false;
    return !t.isEmpty();
}

// The program's tables, in the order it creates them, with their number
// columns, from its own schema.
QVector<NumberColumns> programNumberColumns()
{
    Connection memory;
    openProgramSchema(memory);
    QVector<NumberColumns> out;
    {
        SqlRows tables(memory, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                              "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        while (tables.next())
            out.push_back({tables.text(0), {}});
    }
    for (NumberColumns& t : out) {
        SqlRows info(memory, QStringLiteral("SELECT name, type FROM pragma_table_info(?) ORDER BY cid"), {t.table});
        while (info.next())
            if (numberType(info.text(1)))
                t.columns << info.text(0);
    }
    memory.close();
    return out;
}

QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QStringLiteral("\"\"")) + QLatin1Char('"');
}

// The file's own spelling of the columns it has of `wanted`, and its key
// column when it has exactly one (else empty: the row number stands in). A
// key that is the row number itself holds a whole number whatever is written.
QStringList presentColumns(Connection& conn, const NumberColumns& wanted, QString& key)
{
    QStringList present;
    QStringList keys;
    bool rowNumberKey = false;
    SqlRows info(conn, QStringLiteral("SELECT name, pk, type FROM pragma_table_info(?)"), {wanted.table});
    while (info.next()) {
        const QString name = info.text(0);
        if (info.integer(1) > 0) {
            keys << name;
            rowNumberKey = info.text(2).compare(QLatin1String("INTEGER"), Qt::CaseInsensitive) == 0;
        }
        if (wanted.columns.contains(name, Qt::CaseInsensitive))
            present << name;
    }
    key = keys.size() == 1 ? keys.front() : QString();
    if (!key.isEmpty() && rowNumberKey)
        present.removeAll(key);
    return present;
}

} // namespace

QVector<ValueNotANumber> valuesNotNumbers(Connection& conn, int most, bool* more, qint64* total)
{
    if (more)
        *more = false;
    qint64 all = 0;
    QVector<ValueNotANumber> found;
    for (const NumberColumns& table : programNumberColumns()) {
        QString key;
        const QStringList columns = presentColumns(conn, table, key);
        if (columns.isEmpty())
            continue;
        // A number is less than any text and any bytes, and a null compares
        // as nothing: one comparison a column tells text and bytes apart.
        QStringList tests;
        for (const QString& c : columns)
            tests << quoted(c) + QStringLiteral(" >= ''");
        const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                .arg(key.isEmpty() ? QStringLiteral("rowid") : quoted(key), tests.join(QStringLiteral(", ")),
                                     quoted(table.table), tests.join(QStringLiteral(" OR ")));
        SqlRows rows(conn, sql);
        const QString keyName = key.isEmpty() ? QStringLiteral("row") : key;
        while (rows.next()) {
            for (int i = 0; i < columns.size(); ++i) {
                if (rows.integer(i + 1) == 0)
                    continue;
                ++all;
                if (found.size() == most) {
                    if (more)
                        *more = true;
                    if (!total)
                        return found;   // no one asks how many
                    continue;
                }
                found.push_back({table.table, keyName + QLatin1Char(' ') + rows.text(0), columns[i]});
            }
        }
    }
    if (total)
        *total = all;
    return found;
}

QString notANumberPlace(const ValueNotANumber& value)
{
    return QStringLiteral("table %1, %2, column %3").arg(value.table, value.key, value.column);
}

QString notANumberLogLine(const ValueNotANumber& value)
{
    return QStringLiteral("Not a number where a number belongs: ") + notANumberPlace(value) + QLatin1Char('.');
}
