/*
 * Checks a data file's tables and columns against a fresh copy of the program's schema built in an
 * in-memory SQLite database. openProgramSchema creates that reference database. readTables lists
 * the user tables of any connection in rowid order, each with its columns. missingSchemaParts
 * reads both sides and walks the reference list, reporting each table or column the file lacks and
 * matching names without regard to case.
 */
#include "datafile/schemacheck.h"

#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"
#include "data/sqlrows.h"

#include <QHash>
#include <QSet>
#include <sqlite3.h>

#include <stdexcept>

void openProgramSchema(Connection& memory)
{
    memory.open(QStringLiteral(":memory:"));
    try {
        createSchema(memory.handle());
    } catch (const std::runtime_error& e) {
        // The runtime_error from createSchema is rethrown as DataError with the same message text.
        throw DataError(QString::fromUtf8(e.what()));
    }
}

namespace {

// Table name (lower case) -> its columns (lower case); tables in the order met.
struct TableColumns {
    QStringList order;                      // the tables' own spelling
    QHash<QString, QStringList> columns;    // by lower-case table name, own spelling
};

TableColumns readTables(Connection& conn)
{
    TableColumns out;
    {
        // The ESCAPE clause makes the underscore literal, because LIKE otherwise reads _ as any
        // single character; only SQLite's own sqlite_ tables are skipped.
        SqlRows tables(conn, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                            "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY rowid"));
        while (tables.next())
            out.order << tables.text(0);
    }
    for (const QString& table : out.order) {
        SqlRows info(conn, QStringLiteral("SELECT name FROM pragma_table_info(?) ORDER BY cid"), {table});
        QStringList& cols = out.columns[table.toLower()];
        while (info.next())
            cols << info.text(0);
    }
    return out;
}

// The tables and columns of a new data file, from the program's own schema.
TableColumns expectedTables()
{
    Connection memory;
    openProgramSchema(memory);
    TableColumns out = readTables(memory);
    memory.close();
    return out;
}

} // namespace

QStringList missingSchemaParts(Connection& connection)
{
    const TableColumns want = expectedTables();
    const TableColumns have = readTables(connection);
    QStringList missing;
    for (const QString& table : want.order) {
        // A schema table "Recipes" matches "recipes" in the file, and a missing part is reported
        // with the schema's spelling.
        const auto found = have.columns.constFind(table.toLower());
        if (found == have.columns.cend()) {
            missing << table;
            continue;
        }
        QSet<QString> present;
        for (const QString& c : *found)
            present.insert(c.toLower());
        for (const QString& column : want.columns.value(table.toLower()))
            if (!present.contains(column.toLower()))
                missing << table + QLatin1Char('.') + column;
    }
    return missing;
}
