/*
 * Carries the old engine's schema statements over to SQLite, whose ALTER TABLE cannot change, key
 * or place a column. parseOldDdl sorts a statement into a form. runOldDdl passes the plain forms
 * through and sends the column and table forms to helpers. These read the table's present
 * definition (readTable), build the new column list with parseColumn's translated types, and hand
 * it to rebuildTable, which copies the rows into a new table and puts it back under the old name.
 * oldDdlInEffect reads the same schema to tell whether a statement's result is already in the
 * file. Failures are thrown as DataError in SQLite-like wording.
 */
#include "datafile/ddltranslation.h"

#include "data/connection.h"
#include "data/recordset.h"
#include "data/schema.h"

#include <QHash>
#include <QRegularExpression>
#include <QVector>
#include <sqlite3.h>

#include <algorithm>
#include <optional>

namespace {

// --- raw statements ----------------------------------------------------------

[[noreturn]] void failWith(const QString& message, int code = SQLITE_ERROR)
{
    // [[noreturn]] lets callers check and fail without a return path; the code defaults to
    // SQLITE_ERROR unless a constraint or engine code is given.
    throw DataError(message, code);
}

// Double-quotes an identifier and doubles any quote inside it, so a"b becomes "a""b" and can be
// placed into SQL text as one name.
QString quoted(const QString& name)
{
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
}

// Rows of a query as lists of values (schema look-ups only).
QVector<QVariantList> rows(sqlite3* db, const QString& sql, const QVariantList& params = {})
{
    // Parameters are bound from 1 in list order; the query must return rows or none, as every
    // column of every row is read.
    sqlite3_stmt* st = nullptr;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &st, nullptr) != SQLITE_OK)
        failWith(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    QVector<QVariantList> out;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        QVariantList row;
        for (int c = 0; c < sqlite3_column_count(st); ++c)
            row << columnValue(st, c);
        out << row;
    }
    // Finalized before rc is judged, so the statement is freed on a step error as well as on
    // success; any rc but SQLITE_DONE then throws with the connection's message.
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        failWith(QString::fromUtf8(sqlite3_errmsg(db)), rc);
    return out;
}

// --- column definitions ------------------------------------------------------

struct Column {
    QString name;
    QString type;        // as declared: INTEGER, REAL, VARCHAR(20), TEXT
    QString collation;   // empty for the default
    bool notNull = false;
    QString defaultValue;   // the default's SQL text, empty for none
    int pkOrder = 0;        // position in the primary key, 0 when not part of it
    bool autoIncrement = false;   // a counter: numbered by the table when it is the key

    // Decides only by the declared type's prefix: VARCHAR(50) and TEXT count, and so does a date
    // column, which parseColumn declares TEXT; addColumn then fills such a NOT NULL column with ''
    // instead of 0.
    bool isText() const
    {
        return type.startsWith(QLatin1String("VARCHAR"), Qt::CaseInsensitive)
            || type.startsWith(QLatin1String("TEXT"), Qt::CaseInsensitive);
    }
};

struct Table {
    QString name;   // as the data file spells it
    QVector<Column> columns;

    // Names compare without case, so "cost" finds "Cost"; -1 when the table has no such column.
    int indexOf(const QString& column) const
    {
        for (int i = 0; i < columns.size(); ++i)
            if (columns[i].name.compare(column, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    bool hasPrimaryKey() const
    {
        for (const Column& c : columns)
            if (c.pkOrder > 0)
                return true;
        return false;
    }
};

// The lookup ignores case, yet the name kept is the file's own spelling, so later SQL names the
// table exactly as stored; std::nullopt when there is no such table.
std::optional<Table> readTable(sqlite3* db, const QString& table)
{
    const auto found = rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table' "
                                               "AND name = ? COLLATE NOCASE"),
                            {table});
    if (found.isEmpty())
        return std::nullopt;
    Table t;
    t.name = found.front().front().toString();
    // table_info rows are cid, name, type, notnull, dflt_value, pk; pk is the column's 1-based
    // place in the key, 0 outside it.
    for (const QVariantList& r : rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(t.name)))) {
        Column c;
        c.name = r[1].toString();
        c.type = r[2].toString();
        c.notNull = r[3].toInt() != 0;
        c.defaultValue = r[4].isNull() ? QString() : r[4].toString();
        c.pkOrder = r[5].toInt();
        const char* collation = nullptr;
        int autoinc = 0;
        const QByteArray tableName = t.name.toUtf8(), columnName = c.name.toUtf8();
        // The declared collation and the autoincrement flag come only from this call; when it
        // fails the column keeps no collation and no counter.
        if (sqlite3_table_column_metadata(db, "main", tableName.constData(), columnName.constData(),
                                          nullptr, &collation, nullptr, nullptr, &autoinc)
            == SQLITE_OK) {
            // BINARY is SQLite's default, so it is left empty as Column::collation's rule asks and
            // is never written out.
            if (collation && qstricmp(collation, "BINARY") != 0)
                c.collation = QString::fromUtf8(collation);
            c.autoIncrement = autoinc != 0;
        }
        t.columns << c;
    }
    return t;
}

// Writes name, type, COLLATE, NOT NULL, key and DEFAULT in that order. AUTOINCREMENT is added only
// for an inline key declared exactly INTEGER, e.g. "id" INTEGER PRIMARY KEY AUTOINCREMENT, the one
// form SQLite takes it in.
QString renderColumn(const Column& c, bool inlineKey)
{
    QString s = quoted(c.name) + QLatin1Char(' ') + c.type;
    if (!c.collation.isEmpty())
        s += QLatin1String(" COLLATE ") + c.collation;
    if (c.notNull)
        s += QLatin1String(" NOT NULL");
    if (inlineKey && c.pkOrder > 0) {
        s += QLatin1String(" PRIMARY KEY");
        if (c.autoIncrement && c.type == QLatin1String("INTEGER"))
            s += QLatin1String(" AUTOINCREMENT");
    }
    if (!c.defaultValue.isEmpty())
        s += QLatin1String(" DEFAULT ") + c.defaultValue;
    return s;
}

// Key columns are sorted by pkOrder: B at 2 and A at 1 give PRIMARY KEY ("A", "B") after the
// columns. A single key column is written inline instead, so only then can a counter keep
// AUTOINCREMENT.
QString createTableSql(const QString& name, const QVector<Column>& columns)
{
    QStringList keyColumns;
    QVector<const Column*> byOrder;
    for (const Column& c : columns)
        if (c.pkOrder > 0)
            byOrder << &c;
    std::sort(byOrder.begin(), byOrder.end(), [](auto a, auto b) { return a->pkOrder < b->pkOrder; });
    for (const Column* c : byOrder)
        keyColumns << quoted(c->name);
    const bool inlineKey = keyColumns.size() == 1;

    QStringList parts;
    for (const Column& c : columns)
        parts << renderColumn(c, inlineKey);
    if (keyColumns.size() > 1)
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(keyColumns.join(QLatin1String(", ")));
    return QStringLiteral("CREATE TABLE %1 (\n  %2\n)").arg(quoted(name), parts.join(QLatin1String(",\n  ")));
}

// One column definition in the old engine's words: "Cost Double Not NULL",
// "id COUNTER CONSTRAINT PrimaryKey PRIMARY KEY", "Prep varchar(255)".
Column parseColumn(const QString& definition)
{
    // Captures an optional bracketed name, a one-word type, an optional size and the rest: "Prep
    // varchar(255)" gives Prep, varchar, 255 and an empty rest.
    static const QRegularExpression re(
        QStringLiteral("^\\[?(\\w+)\\]?\\s+(\\w+)\\s*(?:\\(\\s*(\\d+)\\s*\\))?\\s*(.*)$"),
        QRegularExpression::CaseInsensitiveOption);
    const auto m = re.match(definition.trimmed());
    if (!m.hasMatch())
        failWith(QStringLiteral("Syntax error in field definition: %1").arg(definition));

    Column c;
    c.name = m.captured(1);
    const QString type = m.captured(2).toLower();
    const QString size = m.captured(3);
    // A counter is an INTEGER with autoIncrement; it becomes AUTOINCREMENT only once it is also
    // the table's single key.
    if (type == QLatin1String("counter") || type == QLatin1String("autoincrement")) {
        c.type = QStringLiteral("INTEGER");
        c.autoIncrement = true;
    } else if (QStringList{"long", "int", "integer", "smallint", "short", "byte", "tinyint"}.contains(type)) {
        c.type = QStringLiteral("INTEGER");
    } else if (QStringList{"double", "float", "single", "real", "numeric", "decimal", "currency", "money"}
                   .contains(type)) {
        c.type = QStringLiteral("REAL");
    } else if ((type == QLatin1String("varchar") || type == QLatin1String("char") || type == QLatin1String("text"))
               && !size.isEmpty()) {
        c.type = QStringLiteral("VARCHAR(%1)").arg(size);
        c.collation = QStringLiteral("NOCASE");
    } else if (QStringList{"text", "memo", "longtext", "longchar", "note"}.contains(type)) {
        c.type = QStringLiteral("TEXT");
        c.collation = QStringLiteral("NOCASE");
    } else if (QStringList{"yesno", "bit", "logical", "boolean"}.contains(type)) {
        // The old engine's Yes/No is never Null.
        c.type = QStringLiteral("INTEGER");
        c.notNull = true;
        c.defaultValue = QStringLiteral("0");
    } else if (QStringList{"date", "datetime", "time", "timestamp"}.contains(type)) {
        c.type = QStringLiteral("TEXT");
    } else {
        // An unknown type word ends the statement here, before anything in the file is touched.
        failWith(QStringLiteral("Syntax error in field definition: unknown type %1").arg(m.captured(2)));
    }

    // The clauses after the type are eaten from the front, one per turn: "CONSTRAINT PrimaryKey
    // PRIMARY KEY" sets pkOrder 1 and leaves nothing. simplified() leaves single spaces, and any
    // other clause, DEFAULT included, throws.
    QString rest = m.captured(4).simplified();
    static const QRegularExpression key(QStringLiteral("^(?:CONSTRAINT\\s+\\[?\\w+\\]?\\s+)?PRIMARY\\s+KEY\\b\\s*"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression notNull(QStringLiteral("^NOT\\s+NULL\\b\\s*"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression null(QStringLiteral("^NULL\\b\\s*"), QRegularExpression::CaseInsensitiveOption);
    while (!rest.isEmpty()) {
        QRegularExpressionMatch k;
        if ((k = key.match(rest)).hasMatch())
            c.pkOrder = 1;
        else if ((k = notNull.match(rest)).hasMatch())
            c.notNull = true;
        else if ((k = null.match(rest)).hasMatch())
            c.notNull = c.defaultValue == QLatin1String("0") && c.notNull;   // yes/no stays not null
        else
            failWith(QStringLiteral("Syntax error in field definition: %1").arg(definition));
        rest = rest.mid(k.capturedLength());
    }
    return c;
}

// Splits "a, b(1,2), c" at the commas outside parentheses.
QStringList splitTopLevel(const QString& body)
{
    QStringList parts;
    int depth = 0, start = 0;
    for (int i = 0; i < body.size(); ++i) {
        if (body[i] == QLatin1Char('('))
            ++depth;
        else if (body[i] == QLatin1Char(')'))
            --depth;
        else if (body[i] == QLatin1Char(',') && depth == 0) {
            parts << body.mid(start, i - start).trimmed();
            start = i + 1;
        }
    }
    parts << body.mid(start).trimmed();
    parts.removeAll(QString());
    return parts;
}

// --- this release's layout ---------------------------------------------------

// Column names of every table of a fresh data file, so that an added column
// takes the place it has in a fresh file.
const QHash<QString, QStringList>& releaseLayout()
{
    // Built once, on the first call, from a fresh schema in an in-memory database; keys are
    // lower-cased table names. If building fails the map stays empty and every added column goes
    // last.
    static const QHash<QString, QStringList> layout = [] {
        QHash<QString, QStringList> out;
        sqlite3* db = nullptr;
        if (sqlite3_open(":memory:", &db) == SQLITE_OK) {
            try {
                createSchema(db);
                for (const QVariantList& t : rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='table'"))) {
                    const QString name = t.front().toString();
                    QStringList columns;
                    for (const QVariantList& r : rows(db, QStringLiteral("PRAGMA table_info(%1)").arg(quoted(name))))
                        columns << r[1].toString();
                    out.insert(name.toLower(), columns);
                }
            } catch (...) {
                out.clear();   // without the layout new columns go last
            }
        }
        sqlite3_close(db);
        return out;
    }();
    return layout;
}

// Where a new column goes among the table's present columns: after the
// nearest column that precedes it in this release's layout, else before the
// nearest that follows it, else last.
int placeOfNewColumn(const Table& t, const QString& column)
{
    // Example: layout ID, Name, Cost, Prep and a table holding ID, Prep. Adding Cost finds Name
    // absent, then ID at 0, and returns 1, so Cost lands between ID and Prep as in a fresh file.
    const QStringList layout = releaseLayout().value(t.name.toLower());
    int r = -1;
    for (int i = 0; i < layout.size(); ++i)
        if (layout[i].compare(column, Qt::CaseInsensitive) == 0)
            r = i;
    if (r < 0)
        return t.columns.size();
    for (int i = r - 1; i >= 0; --i)
        if (int at = t.indexOf(layout[i]); at >= 0)
            return at + 1;
    for (int i = r + 1; i < layout.size(); ++i)
        if (int at = t.indexOf(layout[i]); at >= 0)
            return at;
    return t.columns.size();
}

// --- table rebuild -----------------------------------------------------------

// Rebuilds `old` as `columns`: each new column is filled from the SQL
// expression in `sources` (by position), and the table keeps its name,
// indexes and counter. Runs in one transaction.
void rebuildTable(Connection& conn, const Table& old, const QVector<Column>& columns,
                  const QStringList& sources)
{
    // The temporary table is named zl_rebuild_ plus the old name, and every step runs inside one
    // transaction, so nothing is committed unless all of them ran.
    sqlite3* db = conn.handle();
    Transaction tx(conn);
    const QString temp = QStringLiteral("zl_rebuild_") + old.name;
    // Index SQL is read before the drop, which takes the indexes with it; rows with NULL sql are
    // SQLite's own key and unique indexes, which the new definition makes again.
    const auto indexes = rows(db, QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' "
                                                 "AND tbl_name=? AND sql IS NOT NULL"),
                              {old.name});
    // sqlite_sequence exists only once some table uses AUTOINCREMENT, so it is looked for before
    // it is read.
    const auto hasSequence = rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE name='sqlite_sequence'"));
    QVariant counter;
    if (!hasSequence.isEmpty())
        counter = conn.scalar(QStringLiteral("SELECT seq FROM sqlite_sequence WHERE name=?"), {old.name});

    QStringList targets;
    for (const Column& c : columns)
        targets << quoted(c.name);
    conn.execute(createTableSql(temp, columns));
    // Copying in rowid order keeps the rows' order; a new key column filled with NULL is then
    // numbered by the table in that same order.
    conn.execute(QStringLiteral("INSERT INTO %1 (%2) SELECT %3 FROM %4 ORDER BY rowid")
                     .arg(quoted(temp), targets.join(QLatin1String(", ")), sources.join(QLatin1String(", ")),
                          quoted(old.name)));
    conn.execute(QStringLiteral("DROP TABLE %1").arg(quoted(old.name)));
    // Views name the table by its name only; the legacy rename leaves them be.
    conn.execute(QStringLiteral("PRAGMA legacy_alter_table=ON"));
    try {
        conn.execute(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(quoted(temp), quoted(old.name)));
    } catch (...) {
        conn.execute(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
        throw;
    }
    conn.execute(QStringLiteral("PRAGMA legacy_alter_table=OFF"));
    // The saved index statements name the table by its old name, so they run only after the rename
    // has put that name back.
    for (const QVariantList& index : indexes)
        conn.execute(index.front().toString());
    // A counter never hands out a number twice, also across the rebuild.
    if (counter.isValid() && !counter.isNull())
        conn.execute(QStringLiteral("UPDATE sqlite_sequence SET seq = max(seq, ?) WHERE name=?"),
                     {counter, old.name});
    tx.commit();
}

// Throws SQLite's own "no such table" wording when the file lacks the table.
Table requireTable(Connection& conn, const QString& name)
{
    auto t = readTable(conn.handle(), name);
    if (!t)
        failWith(QStringLiteral("no such table: %1").arg(name));
    return *t;
}

// Each present column is filled from itself, by its quoted name.
QStringList sourcesOf(const Table& t)
{
    QStringList s;
    for (const Column& c : t.columns)
        s << quoted(c.name);
    return s;
}

// Refuses a column name already there, or a second key, with SQLite's wording before any change.
void addColumn(Connection& conn, const QString& tableName, const QString& definition)
{
    Table t = requireTable(conn, tableName);
    Column c = parseColumn(definition);
    if (t.indexOf(c.name) >= 0)
        failWith(QStringLiteral("duplicate column name: %1").arg(c.name));
    if (c.pkOrder > 0 && t.hasPrimaryKey())
        failWith(QStringLiteral("table %1 has more than one primary key").arg(t.name));

    const int at = placeOfNewColumn(t, c.name);
    const bool needsValue = c.notNull && c.defaultValue.isEmpty();
    // SQLite's ADD COLUMN can only append a column that is not a key and needs no value for
    // existing rows; anything else goes through a rebuild.
    if (at == t.columns.size() && c.pkOrder == 0 && !needsValue) {
        conn.execute(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(quoted(t.name), renderColumn(c, true)));
        return;
    }

    // Existing rows: a counter numbers them in their order; a NOT NULL column
    // starts at 0 or the empty text (the old engine left them empty until the
    // upgrade's next statement filled them).
    QString fill = QStringLiteral("NULL");
    // Fills for existing rows: "Active YesNo" gets its default 0, "Name varchar(50) NOT NULL" gets
    // '', "Qty Long NOT NULL" gets 0; a new key stays NULL so the table numbers it.
    if (c.pkOrder > 0)
        ;   // numbered by the table
    else if (!c.defaultValue.isEmpty())
        fill = c.defaultValue;
    else if (c.notNull)
        fill = c.isText() ? QStringLiteral("''") : QStringLiteral("0");

    QVector<Column> columns = t.columns;
    QStringList sources = sourcesOf(t);
    columns.insert(at, c);
    sources.insert(at, fill);
    rebuildTable(conn, t, columns, sources);
}

// Keeps the file's spelling of the name, keeps the column's place in the key when the new
// definition names no key, and keeps its counter while it stays the key.
void alterColumn(Connection& conn, const QString& tableName, const QString& definition)
{
    Table t = requireTable(conn, tableName);
    Column c = parseColumn(definition);
    const int at = t.indexOf(c.name);
    if (at < 0)
        failWith(QStringLiteral("no such column: %1").arg(c.name));
    if (c.pkOrder > 0 && !t.columns[at].pkOrder && t.hasPrimaryKey())
        failWith(QStringLiteral("table %1 has more than one primary key").arg(t.name));
    c.name = t.columns[at].name;
    if (c.pkOrder == 0)
        c.pkOrder = t.columns[at].pkOrder;   // the key stays where it was
    if (c.pkOrder && t.columns[at].autoIncrement)
        c.autoIncrement = true;
    // A NOT NULL column without a default is refused up front when any row holds NULL, with
    // SQLite's constraint wording and code instead of a failed copy.
    if (c.notNull && c.defaultValue.isEmpty()) {
        const QVariant nulls = conn.scalar(QStringLiteral("SELECT count(*) FROM %1 WHERE %2 IS NULL")
                                               .arg(quoted(t.name), quoted(c.name)));
        if (nulls.toInt() > 0)
            failWith(QStringLiteral("NOT NULL constraint failed: %1.%2").arg(t.name, c.name), SQLITE_CONSTRAINT);
    }
    QVector<Column> columns = t.columns;
    columns[at] = c;
    rebuildTable(conn, t, columns, sourcesOf(t));
}

// Only the name PrimaryKey is known; dropping it clears every column's key place and counter, and
// the rows keep their values.
void dropConstraint(Connection& conn, const QString& tableName, const QString& constraint)
{
    Table t = requireTable(conn, tableName);
    // The old engine names a table's key "PrimaryKey"; SQLite names no constraint.
    if (constraint.compare(QLatin1String("PrimaryKey"), Qt::CaseInsensitive) != 0 || !t.hasPrimaryKey())
        failWith(QStringLiteral("no such constraint: %1").arg(constraint));
    QVector<Column> columns = t.columns;
    for (Column& c : columns) {
        c.pkOrder = 0;
        c.autoIncrement = false;
    }
    rebuildTable(conn, t, columns, sourcesOf(t));
}

// A table-level PRIMARY KEY (a, b) is gathered apart from the columns; its names lose brackets and
// number the key in listed order, a=1 and b=2. A name matching no column throws.
void createTable(Connection& conn, const QString& name, const QString& body)
{
    QVector<Column> columns;
    QStringList keyColumns;
    static const QRegularExpression tableKey(QStringLiteral("^PRIMARY\\s+KEY\\s*\\((.*)\\)$"),
                                             QRegularExpression::CaseInsensitiveOption);
    for (const QString& part : splitTopLevel(body)) {
        if (const auto k = tableKey.match(part); k.hasMatch()) {
            for (const QString& col : k.captured(1).split(QLatin1Char(',')))
                keyColumns << col.trimmed().remove(QLatin1Char('[')).remove(QLatin1Char(']'));
            continue;
        }
        columns << parseColumn(part);
    }
    int order = 0;
    for (const QString& key : keyColumns) {
        bool found = false;
        for (Column& c : columns)
            if (c.name.compare(key, Qt::CaseInsensitive) == 0) {
                c.pkOrder = ++order;
                found = true;
            }
        if (!found)
            failWith(QStringLiteral("no such column: %1").arg(key));
    }
    conn.execute(createTableSql(name, columns));
}

} // namespace

namespace {

// The statement forms of the old engine that need more than a pass-through.
struct OldDdl {
    // For the index forms, table holds the index name and rest is unused.
    enum Kind { Add, Alter, DropKey, Create, CreateIndex, DropTable, DropIndex, Other } kind = Other;
    QString table;   // or the index, for the index forms
    QString rest;    // column definition, constraint name or table body
    QString sql;     // the statement without its trailing ";"
};

// simplified() joins the statement into single-spaced text and trailing semicolons go, so each
// form's pattern can anchor at both ends.
OldDdl parseOldDdl(const QString& statement)
{
    QString sql = statement.simplified();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    sql = sql.trimmed();

    static const auto ci = QRegularExpression::CaseInsensitiveOption;
    static const QRegularExpression add(
        QStringLiteral("^ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+ADD\\s+(?:COLUMN\\s+)?(.+)$"), ci);
    static const QRegularExpression alter(
        QStringLiteral("^ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+ALTER\\s+COLUMN\\s+(.+)$"), ci);
    static const QRegularExpression drop(
        QStringLiteral("^ALTER\\s+TABLE\\s+\\[?(\\w+)\\]?\\s+DROP\\s+CONSTRAINT\\s+\\[?(\\w+)\\]?$"), ci);
    static const QRegularExpression create(
        QStringLiteral("^CREATE\\s+TABLE\\s+\\[?(\\w+)\\]?\\s*\\((.*)\\)$"), ci);
    static const QRegularExpression createIndex(
        QStringLiteral("^CREATE\\s+(?:UNIQUE\\s+)?INDEX\\s+\\[?(\\w+)\\]?\\s+ON\\b(.*)$"), ci);
    static const QRegularExpression dropTable(QStringLiteral("^DROP\\s+TABLE\\s+\\[?(\\w+)\\]?$"), ci);
    static const QRegularExpression dropIndex(QStringLiteral("^DROP\\s+INDEX\\s+\\[?(\\w+)\\]?$"), ci);

    // The first form whose pattern matches decides; a statement none match runs as it stands.
    const std::pair<const QRegularExpression*, OldDdl::Kind> forms[] = {
        {&alter, OldDdl::Alter}, {&drop, OldDdl::DropKey}, {&add, OldDdl::Add}, {&create, OldDdl::Create},
        {&createIndex, OldDdl::CreateIndex}, {&dropTable, OldDdl::DropTable}, {&dropIndex, OldDdl::DropIndex},
    };
    for (const auto& [re, kind] : forms)
        if (const auto m = re->match(sql); m.hasMatch())
            return {kind, m.captured(1), m.captured(2), sql};
    return {OldDdl::Other, QString(), QString(), sql};
}

// The type is spliced into the text and only ever given as a literal, "table" or "index"; the name
// matches without case.
bool schemaHas(sqlite3* db, const char* type, const QString& name)
{
    return !rows(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type='%1' AND name = ? COLLATE NOCASE")
                         .arg(QLatin1String(type)),
                 {name})
                .isEmpty();
}

} // namespace

// A helper that fails throws before its transaction is committed or, for a plain statement, as the
// connection reports it.
void runOldDdl(Connection& conn, const QString& statement)
{
    const OldDdl d = parseOldDdl(statement);
    switch (d.kind) {
    case OldDdl::Alter: alterColumn(conn, d.table, d.rest); break;
    case OldDdl::DropKey: dropConstraint(conn, d.table, d.rest); break;
    case OldDdl::Add: addColumn(conn, d.table, d.rest); break;
    case OldDdl::Create: createTable(conn, d.table, d.rest); break;
    default: conn.execute(d.sql); break;   // CREATE INDEX, DROP TABLE, DROP INDEX read the same
    }
}

// Reads the schema only and never changes it; true when the file already holds what the statement
// would make.
bool oldDdlInEffect(Connection& conn, const QString& statement)
{
    sqlite3* db = conn.handle();
    const OldDdl d = parseOldDdl(statement);
    switch (d.kind) {
    // An absent table reads as not in effect, so the ADD is run and fails with no such table.
    case OldDdl::Add: {
        const auto t = readTable(db, d.table);
        if (!t)
            return false;
        const Column c = parseColumn(d.rest);
        // A column of that name in any form, or a key the table already has
        // on other columns: the file holds what the statement was for.
        return t->indexOf(c.name) >= 0 || (c.pkOrder > 0 && t->hasPrimaryKey());
    }
    // Only the declared type is compared, without case: VARCHAR(50) matches varchar(50), while NOT
    // NULL and collation are not looked at. A missing table or column is false.
    case OldDdl::Alter: {
        const auto t = readTable(db, d.table);
        const Column c = parseColumn(d.rest);
        const int at = t ? t->indexOf(c.name) : -1;
        return at >= 0 && t->columns[at].type.compare(c.type, Qt::CaseInsensitive) == 0;
    }
    // True only when the table exists and has no key left.
    case OldDdl::DropKey: {
        const auto t = readTable(db, d.table);
        return t && !t->hasPrimaryKey();
    }
    case OldDdl::Create: return schemaHas(db, "table", d.table);
    case OldDdl::CreateIndex: return schemaHas(db, "index", d.table);
    case OldDdl::DropTable: return !schemaHas(db, "table", d.table);
    case OldDdl::DropIndex: return !schemaHas(db, "index", d.table);
    case OldDdl::Other: return false;
    }
    return false;
}

// The select text is placed after AS as it is given, so it must be SQLite's dialect already.
void createStoredQuery(Connection& conn, const QString& name, const QString& selectSql)
{
    conn.execute(QStringLiteral("CREATE VIEW %1 AS %2").arg(quoted(name), selectSql));
}

// Names in table_info order; an unknown table gives an empty list, as table_info returns no rows
// for it.
QStringList tableColumns(Connection& conn, const QString& table)
{
    QStringList out;
    for (const QVariantList& r : rows(conn.handle(), QStringLiteral("PRAGMA table_info(%1)").arg(quoted(table))))
        out << r[1].toString();
    return out;
}

// Ignores case, as SQLite does for column names.
bool hasColumn(Connection& conn, const QString& table, const QString& column)
{
    return tableColumns(conn, table).contains(column, Qt::CaseInsensitive);
}
