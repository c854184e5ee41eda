/*
 * Keeps the rows of a query in memory and lets one or more cursors walk, filter, sort, search and
 * edit them, writing edits back to the base tables their columns come from. RowStore::load reads a
 * shape's rows and, for each child shape, a child store indexed by its relation columns. A
 * RecordSet holds a shared pointer to a store, its own view (store row indexes after filter and
 * sort) and a position in that view; clones share the store through its cursors list, so rows
 * added, deleted or cancelled through one reach the others. Edits go to the file at once through
 * writeRow and deleteRowNow, or under BatchOptimistic are marked pending until updateBatch writes
 * them in one transaction.
 */
#include "data/recordset.h"

#include "data/connection.h"
#include "data/filterexpr.h"
#include "data/rowstore.h"

#include <QDateTime>
#include <QSet>
#include <QVarLengthArray>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <utility>
#include <sqlite3.h>

// ---------------------------------------------------------------------------
// Loading

namespace {

// Finalizes its statement when it goes out of scope, on every path including a throw;
// sqlite3_finalize does nothing for a null statement.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

// Carries the connection's last error message and extended code out as a DataError.
[[noreturn]] void throwDb(sqlite3* db)
{
    throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_extended_errcode(db));
}

// The text by which relation values are matched: null and invalid share one fixed key, and a
// double with a whole value uses its integer digits, so 3.0 and 3 both give "3"; other doubles
// keep 17 significant digits so distinct values stay apart.
QString normalKey(const QVariant& v)
{
    if (!v.isValid() || v.isNull())
        return QStringLiteral("\x01");
    switch (v.typeId()) {
    case QMetaType::Double: {
        double d = v.toDouble();
        if (d == qint64(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', 17);
    }
    case QMetaType::QString: {
        // Relations compare text ignoring case, as the data file does; text
        // that reads as a whole number meets the number.
        QString s = v.toString();
        // "42" gives the key 42, the same as the number 42; "Abc" gives "abc".
        bool ok = false;
        qint64 n = s.toLongLong(&ok);
        return ok ? QString::number(n) : s.toLower();
    }
    default:
        return v.toString();
    }
}

// A sort column's texts folded to lower case once per row, where that gives
// the order comparing the values gives: for text of plain ASCII letters a
// case-insensitive compare is a compare of the lowered bytes. Other values
// (numbers, nulls, text beyond ASCII) are compared as values.
struct FoldedColumn {
    // What compare() gives when either row is not folded, telling the caller to compare the values
    // themselves.
    static constexpr int kUnknown = INT_MIN;
    struct Key {
        // The first sixteen bytes, big-endian, zero-padded: compared as two
        // numbers they give the order memcmp gives, up to a tie.
        std::pair<quint64, quint64> head{0, 0};
        // Where the folded text starts in `bytes`; `length` counts its characters, which are
        // single bytes since only ASCII text is folded.
        int offset = 0;
        int length = -1;    // -1 = not folded
    };
    // Every folded text one after another; each Key points into it.
    std::string bytes;
    std::vector<Key> at;    // by store row

    void build(const std::vector<StoreRow>& rows, const QVector<int>& view, int col)
    {
        // Each store row gets a Key so compare() can index by store row; rows outside the view,
        // and non-text values, stay unfolded.
        at.assign(rows.size(), Key{});
        for (int row : view) {
            const QVariant& v = rows[size_t(row)].values[col];
            if (v.typeId() != QMetaType::QString)
                continue;
            const QString& s = *static_cast<const QString*>(v.constData());
            const size_t from = bytes.size();
            bool ascii = true;
            for (QChar ch : s) {
                const char16_t u = ch.unicode();
                if (u >= 0x80) {
                    ascii = false;
                    break;
                }
                bytes.push_back(char(u >= 'A' && u <= 'Z' ? u + ('a' - 'A') : u));
            }
            // Text holding any character at or above 0x80 is cut out of `bytes` again and left to
            // the value compare.
            if (!ascii) {
                bytes.resize(from);
                continue;
            }
            Key& k = at[size_t(row)];
            k.offset = int(from);
            k.length = int(s.size());
            // Shifts the first sixteen bytes in from the right, eight per half; "abc" leaves 'a',
            // 'b', 'c' in the top three bytes of the first half and zeros everywhere else.
            for (int i = 0; i < 16; ++i) {
                quint64& part = i < 8 ? k.head.first : k.head.second;
                part = (part << 8) | (i < k.length ? quint8(bytes[from + size_t(i)]) : 0);
            }
        }
    }
    int compare(int a, int b) const
    {
        const Key& x = at[size_t(a)];
        const Key& y = at[size_t(b)];
        if (x.length < 0 || y.length < 0)
            return kUnknown;
        // Heads that differ differ at a byte both have, or where the shorter
        // text ends (padding 0 against a byte above it): the order of memcmp.
        if (x.head != y.head)
            return x.head < y.head ? -1 : 1;
        // Equal heads mean the first sixteen bytes agree, so memcmp over the shorter length
        // decides, and after that the shorter text sorts first.
        if (const int c = std::memcmp(bytes.data() + x.offset, bytes.data() + y.offset,
                                      size_t(std::min(x.length, y.length))))
            return c;
        return x.length < y.length ? -1 : (x.length > y.length ? 1 : 0);
    }
};

int g_batchWriting = 0;   // > 0 while a batch update writes its rows

int schemaVersion(sqlite3* db)
{
    Stmt s;
    if (sqlite3_prepare_v2(db, "PRAGMA schema_version", -1, &s.st, nullptr) != SQLITE_OK)
        throwDb(db);
    return sqlite3_step(s.st) == SQLITE_ROW ? sqlite3_column_int(s.st, 0) : -1;
}

// Primary-key columns of a table, cached per connection handle and schema
// version, so a rebuilt table (an upgrade adding a key) is seen afresh.
QStringList primaryKey(sqlite3* db, const QString& table)
{
    static QHash<QString, QStringList> cache;
    static sqlite3* cachedFor = nullptr;
    static int cachedVersion = -1;
    // Within one batch the schema cannot change: look at its version once.
    const int version = (g_batchWriting > 0 && cachedFor == db) ? cachedVersion : schemaVersion(db);
    // Another handle or a new schema version empties the whole cache.
    if (cachedFor != db || cachedVersion != version) {
        cache.clear();
        cachedFor = db;
        cachedVersion = version;
    }
    // An empty table name only brings the cache up to date, as updateBatch uses it before
    // g_batchWriting rises.
    if (table.isEmpty())
        return {};
    QString k = table.toLower();
    auto it = cache.constFind(k);
    if (it != cache.constEnd())
        return it.value();
    QStringList pk;
    Stmt s;
    QByteArray sql = QStringLiteral("PRAGMA table_info(\"%1\")").arg(table).toUtf8();
    if (sqlite3_prepare_v2(db, sql.constData(), -1, &s.st, nullptr) != SQLITE_OK)
        throwDb(db);
    // Column 5 of table_info is the column's place in the primary key, 0 when outside it; sorting
    // by it lists the key columns in key order.
    QVector<QPair<int, QString>> keys;
    while (sqlite3_step(s.st) == SQLITE_ROW) {
        int pos = sqlite3_column_int(s.st, 5);
        if (pos > 0)
            keys.push_back({pos, QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(s.st, 1)))});
    }
    std::sort(keys.begin(), keys.end());
    for (auto& p : keys)
        pk << p.second;
    // A table without a key is cached as an empty list too.
    cache.insert(k, pk);
    return pk;
}

} // namespace

// Each column's normal key is followed by a 0x1f separator, so the keys of several columns cannot
// run into one another.
QString RowStore::keyOf(const QVector<QVariant>& values, const QVector<int>& cols)
{
    QString k;
    for (int c : cols) {
        k += normalKey(values[c]);
        k += QChar(0x1f);
    }
    return k;
}

void RowStore::indexChildRow(ChildData& c, int row)
{
    indexChildRowOf(c, row);
}

// A relation value whose key is a whole number's digits is kept by that
// number, sparing a text key per child row; no other value has such a key.
static bool wholeNumberKey(const QVariant& v, qint64* n)
{
    if (!v.isValid() || v.isNull())
        return false;
    bool ok = false;
    switch (v.typeId()) {
    case QMetaType::LongLong:
        *n = *static_cast<const qlonglong*>(v.constData());
        return true;
    case QMetaType::Int:
        *n = *static_cast<const int*>(v.constData());
        return true;
    case QMetaType::Double: {
        const double d = *static_cast<const double*>(v.constData());
        *n = qint64(d);
        // 3.5 sets *n to 3 but returns false, so it is filed under its text key.
        return d == qint64(d);
    }
    // Text such as "7" reads as 7 and meets the number 7, as normalKey also makes them meet.
    case QMetaType::QString:
        *n = static_cast<const QString*>(v.constData())->toLongLong(&ok);
        return ok;
    default: {
        const QString k = normalKey(v);
        *n = k.toLongLong(&ok);
        // Other types count only when their normal key is exactly a number's digits, so a key with
        // leading zeros stays text.
        return ok && QString::number(*n) == k;
    }
    }
}

void RowStore::indexChildRowOf(ChildData& c, int row)
{
    const QVector<QVariant>& values = c.store->rows[row].values;
    qint64 n;
    // A single-column relation with a whole-number value is filed by number; any other value, and
    // every multi-column relation, by the joined text key.
    if (c.childCols.size() == 1 && wholeNumberKey(values[c.childCols[0]], &n))
        c.byNumber[n].push_back(row);
    else
        c.byKey[keyOf(values, c.childCols)].push_back(row);
}

// Looks a parent's values up the way indexChildRowOf filed the child rows: by number for one
// whole-number value, otherwise by the joined text key.
QVector<int> RowStore::childRowsFor(const ChildData& c, const QVariantList& values)
{
    qint64 n;
    if (values.size() == 1 && c.childCols.size() == 1 && wholeNumberKey(values[0], &n))
        return c.byNumber.value(n);
    QString key;
    for (const QVariant& v : values) {
        key += normalKey(v);
        key += QChar(0x1f);
    }
    return c.byKey.value(key);
}

// Builds, once per store generation, the sorted (number, row) list of one column that find()
// searches for `column = number`.
const FindIndex& RowStore::numberIndex(int col)
{
    FindIndex& x = findIndexes[col];
    if (x.generation == generation)
        return x;
    x.byNumber.clear();
    x.byNumber.reserve(rows.size());
    x.always.clear();
    for (int i = 0; i < int(rows.size()); ++i) {
        // Read through a const reference so the implicitly shared values are not detached.
        const QVariant& v = std::as_const(rows[i].values)[col];
        if (!v.isValid() || v.isNull())
            continue;
        double d;
        bool ok = true;
        switch (v.typeId()) {
        case QMetaType::LongLong: d = double(*static_cast<const qlonglong*>(v.constData())); break;
        case QMetaType::Double: d = *static_cast<const double*>(v.constData()); break;
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::ULongLong:
        case QMetaType::Bool:
        case QMetaType::Float: d = v.toDouble(); break;
        default:
            // Text meets a number when it reads as one; other text never equals
            // a number (a number's text always reads as one).
            d = v.toString().trimmed().toDouble(&ok);
        }
        if (!ok)
            continue;
        // Infinities and NaN have no place in the sorted list, so their rows go to `always` and
        // are tested on every find; -0.0 is filed as 0.0 so both meet a search for zero.
        if (!std::isfinite(d))
            x.always.push_back(i);
        else
            x.byNumber.emplace_back(d == 0 ? 0.0 : d, i);
    }
    // Key columns mostly come in ascending order already.
    if (!std::is_sorted(x.byNumber.begin(), x.byNumber.end()))
        std::sort(x.byNumber.begin(), x.byNumber.end());
    x.generation = generation;
    return x;
}

namespace {

// What identifies a result column: name, base table, column in that table and declared type; equal
// lists mean two statements give alike columns.
struct ColumnShape {
    QByteArray name, table, origin, type;
    bool operator==(const ColumnShape&) const = default;
};

std::vector<ColumnShape> columnShapes(sqlite3_stmt* st)
{
    auto text = [](const char* p) { return p ? QByteArray(p) : QByteArray(); };
    std::vector<ColumnShape> out;
    for (int i = 0; i < sqlite3_column_count(st); ++i)
        out.push_back({text(sqlite3_column_name(st, i)), text(sqlite3_column_table_name(st, i)),
                       text(sqlite3_column_origin_name(st, i)), text(sqlite3_column_decltype(st, i))});
    return out;
}

// The query `sql` limited to the rows whose relation column holds one of the
// keys bound last, prepared into `own`; null when the limited text would not
// give the same columns (names, base tables, types) as the query itself, so
// that the caller reads the query whole.
sqlite3_stmt* prepareLimited(sqlite3* db, QString sql, const RowStore::KeyLimit& limit, Stmt& own)
{
    // A trailing semicolon would end the text inside the wrapping query built below.
    sql = sql.trimmed();
    while (sql.endsWith(QLatin1Char(';')))
        sql.chop(1);
    Stmt plain;
    const QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &plain.st, nullptr) != SQLITE_OK)
        throwDb(db);
    // The relation column must hold numbers as numbers (integer affinity), so
    // that comparing with the keys finds what the relation index matches.
    const std::vector<ColumnShape> shapes = columnShapes(plain.st);
    const auto related = std::find_if(shapes.begin(), shapes.end(), [&](const ColumnShape& c) {
        return QString::fromUtf8(c.name).compare(limit.column, Qt::CaseInsensitive) == 0;
    });
    // A relation column that is absent or not integer-typed gives up the limit, and the caller
    // reads the query whole.
    if (related == shapes.end() || !related->type.toUpper().contains("INT"))
        return nullptr;
    auto quoted = [](QString name) { return QLatin1Char('"') + name.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"'); };
    // Each column under the query's own name: a query in FROM names a column
    // as it is written, where the query itself gives a table column's own name.
    QStringList select;
    QSet<QString> seen;
    for (const ColumnShape& c : shapes) {
        const QString name = QString::fromUtf8(c.name);
        // Two result columns of one name cannot both be selected by name from the subquery, so the
        // select falls back to *.
        if (seen.contains(name.toLower())) {
            select = {QStringLiteral("*")};
            break;
        }
        seen.insert(name.toLower());
        select << QStringLiteral("zlRelated.") + quoted(name) + QStringLiteral(" AS ") + quoted(name);
    }
    // SQLite moves the condition into the query, where the relation column's
    // index reads the related rows alone, and keeps the query's own order.
    const QByteArray limited = (QStringLiteral("SELECT ") + select.join(QLatin1Char(',')) + QStringLiteral(" FROM (") + sql
                                + QStringLiteral("\n) AS zlRelated WHERE zlRelated.") + quoted(limit.column)
                                + QStringLiteral(" IN (SELECT value FROM json_each(?))"))
                                   .toUtf8();
    // The limited statement must give exactly the plain statement's column shapes; otherwise it is
    // finalized and null makes the caller read unlimited.
    if (sqlite3_prepare_v2(db, limited.constData(), limited.size(), &own.st, nullptr) != SQLITE_OK
        || shapes != columnShapes(own.st)) {
        sqlite3_finalize(std::exchange(own.st, nullptr));
        return nullptr;
    }
    return own.st;
}

// A relation value that the limit can carry: a whole number, as the child
// index keeps it.
bool limitKey(const QVariant& v, qint64* n)
{
    // Only number types are carried; text is not, even text that reads as a number, so a parent
    // column holding text reads its child whole.
    switch (v.typeId()) {
    case QMetaType::LongLong:
    case QMetaType::Int:
    case QMetaType::Double:
        return wholeNumberKey(v, n);
    default:
        return false;
    }
}

} // namespace

// The first relation column pair whose parent column holds a whole number in every row gives the
// limit: a JSON array of the distinct sorted keys, so parents 5, 3, 5 give [3,5]; with no parent
// rows the array is [] and the child reads no rows.
std::optional<RowStore::KeyLimit> RowStore::keyLimitFor(const ShapeChild& child) const
{
    for (int i = 0; i < child.parentColumns.size() && i < child.childColumns.size(); ++i) {
        const int pc = indexOf(child.parentColumns[i]);
        // A parent column missing from this store ends the search with no limit.
        if (pc < 0)
            return std::nullopt;
        std::vector<qint64> keys;
        keys.reserve(rows.size());
        bool whole = true;
        for (const StoreRow& r : rows) {
            qint64 n;
            if (!limitKey(r.values[pc], &n)) {
                whole = false;
                break;
            }
            keys.push_back(n);
        }
        if (!whole)
            continue;
        std::sort(keys.begin(), keys.end());
        keys.erase(std::unique(keys.begin(), keys.end()), keys.end());
        KeyLimit limit{child.childColumns[i], QByteArray("[")};
        limit.keys.reserve(qsizetype(keys.size()) * 8 + 2);
        for (size_t k = 0; k < keys.size(); ++k) {
            if (k > 0)
                limit.keys += ',';
            limit.keys += QByteArray::number(keys[k]);
        }
        limit.keys += ']';
        return limit;
    }
    return std::nullopt;
}

// Reads the shape's rows into this store, then loads each child shape into a store of its own and
// indexes the child rows by the relation columns.
void RowStore::load(sqlite3* db, const ShapeSpec& shape, const QVariantList& params, int maxRecords,
                    sqlite3_stmt* prepared, const KeyLimit* limit)
{
    Stmt own;
    sqlite3_stmt* st = prepared;
    // A statement prepared by the caller wins; a limit is tried only when this store prepares its
    // own.
    if (!st && limit)
        st = prepareLimited(db, shape.sql, *limit, own);
    if (!st) {
        // Reading the query whole, no key parameter is bound.
        limit = nullptr;
        QByteArray text = shape.sql.toUtf8();
        if (sqlite3_prepare_v2(db, text.constData(), text.size(), &own.st, nullptr) != SQLITE_OK)
            throwDb(db);
        st = own.st;
    }
    // A limited statement has one parameter more, the key array, bound after the caller's
    // parameters; parameters beyond what the statement takes are ignored.
    const int np = sqlite3_bind_parameter_count(st) - (limit ? 1 : 0);
    for (int i = 0; i < np && i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    if (limit && sqlite3_bind_text(st, np + 1, limit->keys.constData(), int(limit->keys.size()), SQLITE_TRANSIENT) != SQLITE_OK)
        throwDb(db);
    const int n = sqlite3_column_count(st);
    cols.resize(n);
    colIndex.clear();
    for (int i = 0; i < n; ++i) {
        ColumnInfo& c = cols[i];
        c.name = QString::fromUtf8(sqlite3_column_name(st, i));
        const char* t = sqlite3_column_table_name(st, i);
        const char* o = sqlite3_column_origin_name(st, i);
        c.table = t ? QString::fromUtf8(t) : QString();
        c.origin = o ? QString::fromUtf8(o) : QString();
        // Names are found in lower case, and the first column of a name keeps it.
        QString k = c.name.toLower();
        if (!colIndex.contains(k))
            colIndex.insert(k, i);
        // "Table.Column" reaches a column whose name another table repeats.
        if (!c.table.isEmpty() && !c.origin.isEmpty()) {
            QString q = (c.table + QLatin1Char('.') + c.origin).toLower();
            if (!colIndex.contains(q))
                colIndex.insert(q, i);
        }
    }
    rows.clear();
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        StoreRow r;
        r.values.resize(n);
        for (int i = 0; i < n; ++i)
            r.values[i] = columnValue(st, i);
        rows.push_back(std::move(r));
        // A maxRecords of 0 or less reads every row.
        if (maxRecords > 0 && int(rows.size()) >= maxRecords)
            break;
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        throwDb(db);

    children.clear();
    for (const ShapeChild& spec : shape.children) {
        ChildData c;
        c.spec = spec;
        c.store = std::make_shared<RowStore>();
        const std::optional<KeyLimit> related = keyLimitFor(spec);
        // Each child is read with the parent's parameters and no record limit.
        c.store->load(db, spec.shape, params, 0, nullptr, related ? &*related : nullptr);
        for (int i = 0; i < spec.parentColumns.size(); ++i) {
            int pc = indexOf(spec.parentColumns[i]);
            int cc = c.store->indexOf(spec.childColumns.value(i));
            if (pc < 0 || cc < 0)
                throw DataError(QStringLiteral("Relation column not found: %1 to %2")
                                    .arg(spec.parentColumns[i], spec.childColumns.value(i)));
            c.parentCols << pc;
            c.childCols << cc;
        }
        // Child rows are indexed once here, so childRowsFor finds a parent's rows without a scan.
        for (int r = 0; r < int(c.store->rows.size()); ++r)
            indexChildRow(c, r);
        children.push_back(std::move(c));
    }
}

// ---------------------------------------------------------------------------
// RecordSet

RecordSet::RecordSet(Connection* conn, const QString& name) : m_conn(conn), m_name(name) {}
// Leaving the store's cursors list keeps later changes from reaching a destroyed cursor.
RecordSet::~RecordSet()
{
    leaveStore();
}

// A cursor that lets go of its rows stops hearing about them.
void RecordSet::leaveStore()
{
    if (!m_store)
        return;
    auto& list = m_store->cursors;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

// Calls `f` for every cursor that shares the store except this one.
template <class F>
void RecordSet::forOtherCursors(F f)
{
    for (RecordSet* c : m_store->cursors)
        if (c != this)
            f(*c);
}

// A row gone from the shared rows leaves this cursor's view; a cursor on it
// moves to the row that took its place, as the deleting cursor does.
void RecordSet::dropFromView(int row)
{
    const int i = int(m_view.indexOf(row));
    if (i < 0)
        return;
    m_view.remove(i);
    m_rowPosValid = false;
    // Rows before the position removed shift the position down with them; removing the row at the
    // position leaves the cursor on its successor.
    if (i < m_pos)
        --m_pos;
}

// Keeps the cursor on its row when the row is still shown, otherwise clamps the old position into
// 0..size, where size is EOF.
void RecordSet::refreshView()
{
    const int current = currentRow();
    rebuildView();
    const int i = current >= 0 ? int(m_view.indexOf(current)) : -1;
    m_pos = i >= 0 ? i : std::min<int>(std::max(m_pos, 0), int(m_view.size()));
}

QString RecordSet::source() const { return m_shape.sql; }

void RecordSet::setSource(const QString& sql)
{
    if (m_open)
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    // A new text is a whole new query: children of an earlier one go with it.
    m_shape = ShapeSpec{sql, {}};
}

void RecordSet::setShape(const ShapeSpec& shape)
{
    if (m_open)
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    m_shape = shape;
}

// Applies the case-insensitive replacement to this shape's text and every child shape's, at any
// depth.
static void replaceAll(ShapeSpec& s, const QString& before, const QString& after)
{
    s.sql.replace(before, after, Qt::CaseInsensitive);
    for (ShapeChild& c : s.children)
        replaceAll(c.shape, before, after);
}

void RecordSet::replaceInSource(const QString& before, const QString& after)
{
    if (m_open)
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    replaceAll(m_shape, before, after);
}

void RecordSet::open(const QVariantList& params)
{
    m_params = params;
    open();
}

// A shape without children is prepared once as a probe, so a statement with no result columns is
// run instead of read, and a query is read through that same statement.
void RecordSet::open()
{
    if (m_open)
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    if (!m_conn)
        throw DataError(QStringLiteral("The record set has no connection."));
    sqlite3* db = m_conn->handle();
    if (m_shape.children.isEmpty()) {
        // A statement that returns no rows is carried out and leaves the set closed.
        Stmt probe;
        QByteArray text = m_shape.sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), text.size(), &probe.st, &tail) != SQLITE_OK)
            throwDb(db);
        if (probe.st && sqlite3_column_count(probe.st) == 0) {
            // Only a read-only set named SelectQuery refuses a statement that writes.
            if (m_lock == LockType::ReadOnly && sqlite3_stmt_readonly(probe.st) == 0 && m_name == QLatin1String("SelectQuery"))
                throw DataError(QStringLiteral("The record set is read-only."));
            int k = 0;
            for (; k < m_params.size() && k < sqlite3_bind_parameter_count(probe.st); ++k)
                bindValue(probe.st, k + 1, m_params[k]);
            int rc;
            while ((rc = sqlite3_step(probe.st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throwDb(db);
            // Further statements of the same text, if any.
            QByteArray rest(tail ? tail : "");
            if (!rest.trimmed().isEmpty()) {
                char* err = nullptr;
                // The rest of the text runs without parameters; SQLite's error message is freed
                // before the throw.
                if (sqlite3_exec(db, rest.constData(), nullptr, nullptr, &err) != SQLITE_OK) {
                    QString msg = QString::fromUtf8(err ? err : "error");
                    sqlite3_free(err);
                    throw DataError(msg, sqlite3_extended_errcode(db));
                }
            }
            return;
        }
        // The probe is the query itself: read the rows through it.
        loadRows(probe.st);
        return;
    }
    loadRows();
}

// Replaces the store with a freshly loaded one and resets edit, child and position state, standing
// on the first row.
void RecordSet::loadRows(sqlite3_stmt* prepared)
{
    auto store = std::make_shared<RowStore>();
    store->load(m_conn->handle(), m_shape, m_params, m_maxRecords, prepared);
    m_store = std::move(store);
    m_open = true;
    m_deferred = false;
    m_edit = EditMode::None;
    m_editRow = -1;
    m_children.clear();
    m_childrenForRow = -1;
    rebuildView();
    m_pos = 0;
}

// Marks the set open without reading: readDeferred reads when first needed, so an unused set costs
// no query.
void RecordSet::openOnFirstUse()
{
    if (m_open)
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    if (!m_conn)
        throw DataError(QStringLiteral("The record set has no connection."));
    m_open = true;
    m_deferred = true;
    m_pendingFind.reset();
    m_store.reset();
    m_view.clear();
    m_rowPosValid = false;
    m_pos = 0;
}

// Runs a deferred read; a find asked before it sees the rows in the sort it was asked under, and
// the set's own sort is put back afterwards.
void RecordSet::readDeferred() const
{
    if (!m_deferred)
        return;
    // Every user of the record set shares the one read made here.
    auto* self = const_cast<RecordSet*>(this);
    // Taken out before reading and put back, with the sort, when the read throws.
    const std::optional<PendingFind> pending = std::exchange(self->m_pendingFind, std::nullopt);
    const QString sort = m_sort;
    try {
        // The find sees the rows in the order they had when it was asked.
        if (pending)
            self->m_sort = pending->sort;
        self->loadRows();
    } catch (...) {
        self->m_sort = sort;
        self->m_pendingFind = pending;
        self->m_store.reset();
        self->m_view.clear();
        self->m_rowPosValid = false;
        throw;   // still deferred: the next use reads again
    }
    if (!pending)
        return;
    self->m_sort = sort;
    // setSort keeps the found row current while ordering by the set's own sort.
    self->find(pending->criteria);
    if (pending->sort != sort)
        self->setSort(sort);
}

// The filter and sort stay for a later open; only the rows and the position go.
void RecordSet::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_deferred = false;
    m_pendingFind.reset();
    m_edit = EditMode::None;
    m_editRow = -1;
    m_view.clear();
    m_rowPosValid = false;
    m_pos = -1;
    m_children.clear();
    m_childrenForRow = -1;
    leaveStore();
    m_store.reset();
}

// Reads the query again keeping filter and sort, standing on the first row; a deferred set only
// drops its pending find.
void RecordSet::requery()
{
    if (m_open && m_deferred) {
        m_pendingFind.reset();   // a requery stands on the first row
        return;   // not read yet: its first use reads the file as it is then
    }
    ensureOpen();
    QString filter = m_filter, sort = m_sort;
    close();
    m_filter = filter;
    m_sort = sort;
    open();
}

void RecordSet::ensureOpen() const
{
    if (!m_open)
        throw DataError(QStringLiteral("Operation is not allowed when the object is closed."));
    readDeferred();
}

// Throws unless the position is on a row of the view, not on BOF or EOF.
void RecordSet::ensureCurrent() const
{
    ensureOpen();
    if (m_pos < 0 || m_pos >= m_view.size())
        throw DataError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
}

void RecordSet::ensureWritable() const
{
    if (m_lock == LockType::ReadOnly)
        throw DataError(QStringLiteral("Current Recordset does not support updating."));
}

int RecordSet::currentRow() const
{
    return (m_open && m_pos >= 0 && m_pos < m_view.size()) ? m_view[m_pos] : -1;
}

// Builds the view from the store: skips deleted rows, keeps only rows whose relation columns hold
// a child's parent values, applies the filter, then sorts stably by the sort columns.
void RecordSet::rebuildView()
{
    m_view.clear();
    m_rowPosValid = false;
    if (!m_store)
        return;
    std::unique_ptr<FilterExpr> f;
    if (!m_filter.trimmed().isEmpty())
        f = FilterExpr::parse(m_filter, [this](const QString& n) { return m_store->indexOf(n); });
    auto consider = [&](int i) {
        const StoreRow& r = m_store->rows[i];
        if (r.status == StoreRow::Deleted)
            return;
        for (int k = 0; k < m_relCols.size(); ++k) {
            int c = m_store->indexOf(m_relCols[k]);
            // The same matching as the child index: 3, 3.0 and "3" meet, and text ignores case.
            if (normalKey(r.values[c]) != normalKey(m_relVals[k]))
                return;
        }
        if (f && !f->matches(r.values))
            return;
        m_view.push_back(i);
    };
    if (m_parentChild) {
        // A child view reads only its parent's rows through the relation index.
        for (int i : RowStore::childRowsFor(*m_parentChild, m_relVals))
            consider(i);
    } else {
        const int n = int(m_store->rows.size());
        m_view.reserve(n);
        for (int i = 0; i < n; ++i)
            consider(i);
    }
    if (!m_sort.trimmed().isEmpty()) {
        QVector<QPair<int, bool>> keys;   // column, descending
        // Each comma-separated part is a column name, optionally in brackets, with ASC or DESC
        // after it: "[Title] DESC, ID" sorts by Title descending, then by ID.
        for (QString part : m_sort.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
            part = part.trimmed();
            bool desc = false;
            if (part.endsWith(QLatin1String(" DESC"), Qt::CaseInsensitive)) {
                desc = true;
                part.chop(5);
            } else if (part.endsWith(QLatin1String(" ASC"), Qt::CaseInsensitive)) {
                part.chop(4);
            }
            part = part.trimmed();
            if (part.startsWith(QLatin1Char('[')) && part.endsWith(QLatin1Char(']')))
                part = part.mid(1, part.size() - 2);
            int c = m_store->indexOf(part);
            if (c < 0)
                throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(part));
            keys.push_back({c, desc});
        }
        const auto& rows = m_store->rows;
        std::vector<FoldedColumn> folded(size_t(keys.size()));
        for (int k = 0; k < keys.size(); ++k)
            folded[size_t(k)].build(rows, m_view, keys[k].first);
        // Compares key by key, by folded bytes when both rows have them and by the values' own
        // compare otherwise; a descending key flips the result.
        auto less = [&](int a, int b) {
            for (int k = 0; k < keys.size(); ++k) {
                const int col = keys[k].first;
                int c = folded[size_t(k)].compare(a, b);
                if (c == FoldedColumn::kUnknown)
                    c = compareValues(rows[a].values[col], rows[b].values[col]);
                if (c != 0)
                    return keys[k].second ? c > 0 : c < 0;
            }
            return false;
        };
        // The first key's head travels with the row: most comparisons end there.
        struct Entry {
            std::pair<quint64, quint64> head;
            int row;
            bool folded;
        };
        std::vector<Entry> entries;
        entries.reserve(size_t(m_view.size()));
        for (int row : m_view) {
            const FoldedColumn::Key& key = folded[0].at[size_t(row)];
            entries.push_back({key.head, row, key.length >= 0});
        }
        const bool desc = keys[0].second;
        // The head alone decides when both first-key texts are folded and differ in their first
        // sixteen bytes; stable_sort leaves rows that compare equal in store order.
        std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) {
            if (a.folded && b.folded && a.head != b.head)
                return desc ? a.head > b.head : a.head < b.head;
            return less(a.row, b.row);
        });
        for (int i = 0; i < m_view.size(); ++i)
            m_view[i] = entries[size_t(i)].row;
    }
}

// --- columns and values -----------------------------------------------------

int RecordSet::fieldCount() const
{
    ensureOpen();
    return m_store->cols.size();
}

QString RecordSet::fieldName(int i) const
{
    ensureOpen();
    return m_store->cols.value(i).name;
}

// One pair of brackets is stripped, so "[Name]" and "Name" find the same column; "Table.Column"
// works too, and -1 means closed or not found.
int RecordSet::fieldIndex(const QString& name) const
{
    if (m_open)
        readDeferred();
    if (!m_store)
        return -1;
    QString n = name;
    if (n.startsWith(QLatin1Char('[')) && n.endsWith(QLatin1Char(']')))
        n = n.mid(1, n.size() - 2);
    return m_store->indexOf(n);
}

QVariant RecordSet::value(const QString& name) const
{
    ensureCurrent();
    int i = fieldIndex(name);
    if (i < 0)
        throw DataError(QStringLiteral("Item cannot be found in the collection corresponding to the requested name or ordinal: %1").arg(name));
    return m_store->rows[m_view[m_pos]].values[i];
}

QVariant RecordSet::value(int i) const
{
    ensureCurrent();
    if (i < 0 || i >= m_store->cols.size())
        throw DataError(QStringLiteral("Field index out of range."));
    return m_store->rows[m_view[m_pos]].values[i];
}

QVariant RecordSet::originalValue(const QString& name) const
{
    ensureCurrent();
    int i = fieldIndex(name);
    if (i < 0)
        throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    const StoreRow& r = m_store->rows[m_view[m_pos]];
    // `original` is filled on a row's first edit, so a row never edited gives its current values.
    return r.original.isEmpty() ? r.values[i] : r.original[i];
}

// Saves the row as read before its first change, unless the row is new, and opens an edit whose
// snapshot cancelUpdate puts back.
void RecordSet::beginEditIfNeeded()
{
    int row = m_view[m_pos];
    StoreRow& r = m_store->rows[row];
    if (r.original.isEmpty() && r.status != StoreRow::New)
        r.original = r.values;
    if (m_edit == EditMode::None) {
        // A new row already pending, edited again after update(), opens InProgress rather than
        // Add, so cancelling restores it instead of removing it.
        m_edit = r.status == StoreRow::New && !r.pending ? EditMode::Add : EditMode::InProgress;
        m_editRow = row;
        m_editSnapshot = r.values;
    }
}

void RecordSet::setValue(const QString& name, const QVariant& v)
{
    ensureCurrent();
    int i = fieldIndex(name);
    if (i < 0)
        throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    setValue(i, v);
}

void RecordSet::setValue(int i, const QVariant& v)
{
    ensureCurrent();
    ensureWritable();
    m_store->touch();
    if (i < 0 || i >= m_store->cols.size())
        throw DataError(QStringLiteral("Field index out of range."));
    beginEditIfNeeded();
    StoreRow& r = m_store->rows[m_view[m_pos]];
    // Yes/No values are kept in the data file's one truth form.
    r.values[i] = v.typeId() == QMetaType::Bool ? QVariant(qlonglong(v.toBool() ? -1 : 0)) : v;
    // New and Modified rows keep their status.
    if (r.status == StoreRow::Unchanged)
        r.status = StoreRow::Modified;
}

// --- cursor -----------------------------------------------------------------

bool RecordSet::eof() const
{
    ensureOpen();
    return m_view.isEmpty() || m_pos >= m_view.size();
}

bool RecordSet::bof() const
{
    ensureOpen();
    return m_view.isEmpty() || m_pos < 0;
}

// Leaving a row with an edit in progress saves it, as the old cursor did.
#define ZL_LEAVE_ROW()                       \
    do {                                     \
        if (m_edit != EditMode::None)        \
            update();                        \
    } while (0)

void RecordSet::moveFirst()
{
    ensureOpen();
    ZL_LEAVE_ROW();
    // Position 0 on an empty view is both BOF and EOF.
    m_pos = 0;
}

void RecordSet::moveLast()
{
    ensureOpen();
    ZL_LEAVE_ROW();
    m_pos = m_view.isEmpty() ? 0 : m_view.size() - 1;
}

void RecordSet::moveNext()
{
    ensureOpen();
    // Stepping from EOF throws, while stepping onto EOF (position size) is allowed.
    if (m_pos >= m_view.size())
        throw DataError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    ZL_LEAVE_ROW();
    ++m_pos;
}

void RecordSet::movePrevious()
{
    ensureOpen();
    if (m_pos < 0)
        throw DataError(QStringLiteral("Either BOF or EOF is True, or the current record has been deleted."));
    ZL_LEAVE_ROW();
    --m_pos;
}

void RecordSet::move(int offset)
{
    ensureOpen();
    ZL_LEAVE_ROW();
    // Clamped into -1..size, BOF to EOF, instead of throwing.
    m_pos = std::clamp(m_pos + offset, -1, int(m_view.size()));
}

int RecordSet::recordCount() const
{
    ensureOpen();
    return m_view.size();
}

int RecordSet::absolutePosition() const
{
    ensureOpen();
    // One-based; 0 off the rows.
    return (m_pos >= 0 && m_pos < m_view.size()) ? m_pos + 1 : 0;
}

void RecordSet::setAbsolutePosition(int pos)
{
    ensureOpen();
    ZL_LEAVE_ROW();
    if (pos < 1 || pos > m_view.size())
        throw DataError(QStringLiteral("Position out of range."));
    m_pos = pos - 1;
}

// A bookmark is the store row index, so it outlasts a new sort or filter as long as the row is
// still shown.
Bookmark RecordSet::bookmark() const
{
    ensureCurrent();
    return m_view[m_pos];
}

void RecordSet::setBookmark(Bookmark b)
{
    ensureOpen();
    int i = m_view.indexOf(int(b));
    if (i < 0)
        throw DataError(QStringLiteral("The bookmark is invalid."));
    ZL_LEAVE_ROW();
    m_pos = i;
}

// Counts every store row, deleted and filtered-out ones included.
int RecordSet::rowCountAll() const
{
    ensureOpen();
    return int(m_store->rows.size());
}

// --- filter, sort, find -----------------------------------------------------

void RecordSet::setFilter(const QString& expr)
{
    if (m_open && !m_deferred)
        ZL_LEAVE_ROW();
    m_filter = expr;
    m_pendingFind.reset();   // a new filter stands on the first row
    if (m_open && !m_deferred) {
        rebuildView();
        m_pos = 0;
    }
}

void RecordSet::setSort(const QString& spec)
{
    // A record set not read yet sorts when it is read.
    if (!m_open || m_deferred) {
        m_sort = spec;
        return;
    }
    ZL_LEAVE_ROW();
    int current = currentRow();
    m_sort = spec;
    rebuildView();
    int i = current >= 0 ? m_view.indexOf(current) : -1;
    // The current row stays current under the new order; with no current row, the first row.
    m_pos = i >= 0 ? i : 0;
}

int RecordSet::viewPosOf(int row) const
{
    // A view in row order (no sort, filter or deletion) places each row at its
    // own index; otherwise the inverse of the view, made once per change of it.
    if (row >= 0 && row < m_view.size() && m_view[row] == row)
        return row;
    if (!m_rowPosValid) {
        // Sized to the store with -1 for every row not in the view.
        m_rowPos.fill(-1, m_store ? int(m_store->rows.size()) : 0);
        for (int i = 0; i < m_view.size(); ++i)
            m_rowPos[m_view[i]] = i;
        m_rowPosValid = true;
    }
    return row >= 0 && row < m_rowPos.size() ? m_rowPos[row] : -1;
}

// Searches the view from the position plus `skip`, forward or backward, for the first row meeting
// `criteria`; with no match it stands on EOF going forward, BOF going backward.
bool RecordSet::find(const QString& criteria, int skip, bool forward)
{
    ensureOpen();
    auto f = FilterExpr::parse(criteria, [this](const QString& n) { return fieldIndex(n); });
    ZL_LEAVE_ROW();
    int start = m_pos < 0 ? 0 : m_pos;
    if (start >= m_view.size() && forward) {
        m_pos = m_view.size();
        return false;
    }
    // Forward with skip 1 from position 4 starts at 5.
    int i = start + (forward ? skip : -skip);
    // `column = number` looks its few candidate rows up in a number index
    // instead of testing every row; the result is the same row the scan finds.
    int col = -1;
    QVariant wanted;
    double n = 0;
    // Only a single `column = finite number` criterion, from a start that is not before the view,
    // uses the number index.
    if (f->equalityTerm(&col, &wanted) && wanted.typeId() == QMetaType::Double
        && std::isfinite(n = wanted.toDouble()) && i >= 0 && !m_view.isEmpty()) {
        const FindIndex& x = m_store->numberIndex(col);
        const auto [from, to] = x.rowsEqualTo(n == 0 ? 0.0 : n);
        const int bucket = int(to - from);
        // Past sixteen candidates (the bucket plus the non-finite rows) the plain scan below is
        // used.
        if (bucket + x.always.size() <= 16) {
            // Backward the candidates must lie at or before `i`, clamped into the view; forward at
            // or after it.
            const int last = forward ? int(m_view.size()) - 1 : std::min<int>(i, int(m_view.size()) - 1);
            int best = -1;
            auto consider = [&](int row) {
                const int p = viewPosOf(row);
                // viewPosOf gives -1 for rows outside this view (filtered, deleted or of another
                // parent); matches() tests the whole criteria again.
                if (p < 0 || !f->matches(m_store->rows[row].values))
                    return;
                // Forward keeps the smallest position at or after `i`, backward the largest at or
                // before `last`: the row the scan would reach first.
                if (forward ? (p >= i && (best < 0 || p < best)) : (p <= last && p > best))
                    best = p;
            };
            for (auto e = from; e != to; ++e)
                consider(e->second);
            for (int row : x.always)
                consider(row);
            if (best >= 0) {
                m_pos = best;
                return true;
            }
            m_pos = forward ? int(m_view.size()) : -1;
            return false;
        }
    }
    const auto& rows = m_store->rows;
    if (forward) {
        for (; i < m_view.size(); ++i)
            if (f->matches(rows[m_view[i]].values)) {
                m_pos = i;
                return true;
            }
        m_pos = m_view.size();
    } else {
        // A backward search from EOF starts on the last row.
        if (i >= m_view.size())
            i = m_view.size() - 1;
        for (; i >= 0; --i)
            if (f->matches(rows[m_view[i]].values)) {
                m_pos = i;
                return true;
            }
        m_pos = -1;
    }
    return false;
}

// A set not yet read keeps the find, with the sort in force now, for readDeferred; otherwise the
// find runs from the first row.
void RecordSet::findOnFirstUse(const QString& criteria)
{
    if (m_open && m_deferred) {
        m_pendingFind = PendingFind{criteria, m_sort};
        return;
    }
    moveFirst();
    find(criteria);
}

// --- editing ----------------------------------------------------------------

EditMode RecordSet::editMode() const { return m_edit; }

// Pending rows are looked for only among the rows the store has marked.
bool RecordSet::hasPendingChanges() const
{
    if (!m_store)
        return false;
    for (int i : m_store->marked)
        if (m_store->rows[i].pending)
            return true;
    return false;
}

// Appends a blank New row at the store's end, shows it last in this view and in every other
// cursor's, and opens an Add edit on it.
void RecordSet::addNew()
{
    ensureOpen();
    ensureWritable();
    m_store->touch();
    ZL_LEAVE_ROW();
    StoreRow r;
    r.values.resize(m_store->cols.size());
    r.status = StoreRow::New;
    // A child row takes its parent's key.
    for (int k = 0; k < m_relCols.size(); ++k)
        r.values[m_store->indexOf(m_relCols[k])] = m_relVals[k];
    m_store->rows.push_back(std::move(r));
    int row = int(m_store->rows.size()) - 1;
    // Filing the row in the parent's child index lets a rebuilt view of this parent find it again.
    if (m_parentChild)
        RowStore::indexChildRowOf(*m_parentChild, row);
    m_view.push_back(row);
    m_rowPosValid = false;
    m_pos = m_view.size() - 1;
    forOtherCursors([row](RecordSet& c) {
        c.m_view.push_back(row);
        c.m_rowPosValid = false;
    });
    m_edit = EditMode::Add;
    m_editRow = row;
    m_editSnapshot = m_store->rows[row].values;
}

// Ends the edit: a batch set marks the row pending for updateBatch, any other writes it now.
void RecordSet::update()
{
    ensureOpen();
    if (m_edit == EditMode::None)
        return;
    int row = m_editRow;
    // The edit is ended before the write and reopened when the write throws.
    m_edit = EditMode::None;
    m_editRow = -1;
    StoreRow& r = m_store->rows[row];
    if (m_lock == LockType::BatchOptimistic) {
        m_store->markPending(row);
        return;
    }
    try {
        writeRow(row);
    } catch (...) {
        // The edit stays in progress so the caller can correct or cancel it.
        m_edit = r.status == StoreRow::New ? EditMode::Add : EditMode::InProgress;
        m_editRow = row;
        throw;
    }
}

// An Add is undone by deleting the row from every view; any other edit gets back the values it
// started from.
void RecordSet::cancelUpdate()
{
    ensureOpen();
    m_store->touch();
    if (m_edit == EditMode::None)
        return;
    int row = m_editRow;
    StoreRow& r = m_store->rows[row];
    if (m_edit == EditMode::Add) {
        r.status = StoreRow::Deleted;
        r.pending = false;
        int i = m_view.indexOf(row);
        if (i >= 0)
            m_view.remove(i);
        m_rowPosValid = false;
        m_pos = m_view.isEmpty() ? 0 : std::min<int>(m_pos, m_view.size() - 1);
        forOtherCursors([row](RecordSet& c) { c.dropFromView(row); });
    } else {
        r.values = m_editSnapshot;
        // A row whose values are again as read returns to Unchanged, unless a batch still holds it
        // pending.
        if (!r.pending && r.status == StoreRow::Modified && r.values == r.original)
            r.status = StoreRow::Unchanged;
    }
    m_edit = EditMode::None;
    m_editRow = -1;
}

void RecordSet::updateBatch()
{
    ensureOpen();
    ZL_LEAVE_ROW();
    const std::vector<int> pending = m_store->pendingRows();
    if (pending.empty())
        return;
    // Rows keep their pending state when the batch fails, so that the buffer
    // never claims what the rolled-back file does not hold.
    std::vector<StoreRow> before;
    before.reserve(pending.size());
    // These copies, made before any write, are put back one by one when a write or the commit
    // throws.
    for (int i : pending)
        before.push_back(m_store->rows[i]);
    try {
        Transaction tx(*m_conn);
        primaryKey(m_conn->handle(), QString());   // brings the key cache up to date
        // Raises g_batchWriting for the loop and lowers it on any exit, a throw included, so
        // primaryKey skips its schema check only while the batch writes.
        struct Writing {
            Writing() { ++g_batchWriting; }
            ~Writing() { --g_batchWriting; }
        } writing;
        for (int i : pending) {
            if (m_store->rows[i].status == StoreRow::Deleted)
                deleteRowNow(i);
            else
                writeRow(i);
        }
        tx.commit();
    } catch (...) {
        for (size_t k = 0; k < pending.size(); ++k)
            m_store->rows[pending[k]] = before[k];
        throw;
    }
    // Rows leave the pending state only once the commit has succeeded.
    for (int i : pending)
        m_store->rows[i].pending = false;
    m_store->marked.clear();
}

// Drops every pending change: pending new rows become deleted, others return to their values as
// read and to Unchanged; every cursor's view is rebuilt.
void RecordSet::cancelBatch()
{
    ensureOpen();
    m_store->touch();
    if (m_edit != EditMode::None)
        cancelUpdate();
    for (int row : m_store->pendingRows()) {
        StoreRow& r = m_store->rows[row];
        r.pending = false;
        if (r.status == StoreRow::New) {
            r.status = StoreRow::Deleted;
        } else {
            if (!r.original.isEmpty())
                r.values = r.original;
            r.status = StoreRow::Unchanged;
        }
    }
    m_store->marked.clear();
    int current = currentRow();
    rebuildView();
    int i = current >= 0 ? m_view.indexOf(current) : -1;
    m_pos = i >= 0 ? i : 0;
    forOtherCursors([](RecordSet& c) { c.refreshView(); });
}

void RecordSet::deleteRow()
{
    ensureCurrent();
    ensureWritable();
    m_store->touch();
    int row = m_view[m_pos];
    StoreRow& r = m_store->rows[row];
    // An edit on this row is dropped first: a new row being added is simply cancelled, otherwise
    // its values return to the edit's start.
    if (m_edit != EditMode::None && m_editRow == row) {
        if (m_edit == EditMode::Add) {
            cancelUpdate();
            return;
        }
        r.values = m_editSnapshot;
        m_edit = EditMode::None;
        m_editRow = -1;
    }
    if (m_lock == LockType::BatchOptimistic) {
        // A new row the file never held is only marked deleted, and a pending one leaves the
        // pending state as there is nothing to write.
        if (r.status == StoreRow::New && !r.pending) {
            r.status = StoreRow::Deleted;
        } else if (r.status == StoreRow::New) {
            r.status = StoreRow::Deleted;
            r.pending = false;
        } else {
            // A read row returns to its values as read, so the batch deletes it by its original
            // key, and is marked pending.
            if (!r.original.isEmpty())
                r.values = r.original;
            r.status = StoreRow::Deleted;
            m_store->markPending(row);
        }
    } else {
        // A new row never written needs no DELETE; any other row is deleted in the file at once.
        if (r.status != StoreRow::New)
            deleteRowNow(row);
        r.status = StoreRow::Deleted;
    }
    // The cursor stays on the deleted row's place, which now shows the next.
    m_view.remove(m_pos);
    m_rowPosValid = false;
    forOtherCursors([row](RecordSet& c) { c.dropFromView(row); });
}

// Tables written for a row: the unique table when set, else every base table
// of the row's changed (or, for a new row, non-null) columns, in column order.
static QStringList targetTables(const RowStore& s, const StoreRow& r, const QString& unique,
                                const QVarLengthArray<bool, 64>& changed)
{
    if (!unique.isEmpty())
        return {unique};
    QStringList tables;
    for (int i = 0; i < s.cols.size(); ++i) {
        const ColumnInfo& c = s.cols[i];
        if (c.table.isEmpty())
            continue;
        // For a new row a column counts when it holds a value; for a read row when it differs from
        // the value read.
        bool touched = r.status == StoreRow::New ? !(r.values[i].isNull() || !r.values[i].isValid()) : changed[i];
        if (touched && !tables.contains(c.table, Qt::CaseInsensitive))
            tables << c.table;
    }
    return tables;
}

// Index of the column holding `table`.`column` in the store, -1 when absent.
static int columnFor(const RowStore& s, const QString& table, const QString& column)
{
    // Matches by base table and column in that table, ignoring case; the first match wins.
    for (int i = 0; i < s.cols.size(); ++i)
        if (s.cols[i].table.compare(table, Qt::CaseInsensitive) == 0
            && s.cols[i].origin.compare(column, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

// Writes one row: an UPDATE per touched table for a read row, an INSERT per table holding a value
// for a new row; afterwards the row is Unchanged and forgets its original.
void RecordSet::writeRow(int row)
{
    m_store->touch();
    sqlite3* db = m_conn->handle();
    StoreRow& r = m_store->rows[row];
    if (r.status == StoreRow::Unchanged)
        return;
    // Reads go through const references: a batch keeps a copy of the row that
    // shares its values, and a write access would copy them.
    const QVector<QVariant>& values = r.values;
    const QVector<QVariant>& original = r.original;
    // The columns that differ from the row as read, worked out once for all its tables.
    QVarLengthArray<bool, 64> changed(m_store->cols.size());
    // A read row never edited has an empty original and no changed columns.
    for (int i = 0; i < changed.size(); ++i)
        changed[i] = r.status != StoreRow::New && !original.isEmpty() && values[i] != original[i];
    const QStringList tables = targetTables(*m_store, r, m_updateTable, changed);
    for (const QString& table : tables) {
        if (r.status != StoreRow::New) {
            updateRowOfTable(db, r, table, changed);
            continue;
        }
        QStringList cols;
        QVariantList vals;
        QSet<QString> seen;
        for (int i = 0; i < m_store->cols.size(); ++i) {
            // A base column shown twice in the query is inserted once, from its first occurrence.
            const ColumnInfo& c = m_store->cols[i];
            if (c.table.compare(table, Qt::CaseInsensitive) != 0 || seen.contains(c.origin.toLower()))
                continue;
            // Null columns are left to the table's defaults.
            if (values[i].isNull() || !values[i].isValid())
                continue;
            seen.insert(c.origin.toLower());
            cols << QLatin1Char('"') + c.origin + QLatin1Char('"');
            vals << values[i];
        }
        const QStringList pk = primaryKey(db, table);
        QString sql;
        // A new row with no values inserts a row of defaults.
        if (cols.isEmpty())
            sql = QStringLiteral("INSERT INTO \"%1\" DEFAULT VALUES").arg(table);
        else
            sql = QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                      .arg(table, cols.join(QLatin1Char(',')),
                           QStringList(QVector<QString>(cols.size(), QStringLiteral("?")).toList()).join(QLatin1Char(',')));
        m_conn->execute(sql, vals);
        // A counter key comes back from the database.
        if (pk.size() == 1) {
            int k = columnFor(*m_store, table, pk[0]);
            // Only a key left empty takes the new rowid; a key the row already holds stays.
            if (k >= 0 && (values[k].isNull() || !values[k].isValid()))
                r.values[k] = QVariant(qlonglong(sqlite3_last_insert_rowid(db)));
        }
    }
    r.status = StoreRow::Unchanged;
    r.original.clear();
}

// The UPDATE of `table` setting the columns marked in `mask`, by primary key.
static RowStore::UpdatePlan makeUpdatePlan(const RowStore& s, sqlite3* db, const QString& table,
                                           const QVarLengthArray<char, 64>& mask)
{
    // `mask` holds '1' for each column to set; a base column shown twice is set once, from its
    // first marked occurrence.
    RowStore::UpdatePlan plan;
    QStringList sets;
    QStringList seen;
    for (int i = 0; i < mask.size(); ++i) {
        const QString origin = s.cols[i].origin.toLower();
        if (mask[i] != '1' || seen.contains(origin))
            continue;
        seen << origin;
        sets << QStringLiteral("\"%1\" = ?").arg(s.cols[i].origin);
        plan.valueCols << i;
    }
    const QStringList pk = primaryKey(db, table);
    // Without a key the row cannot be found, so the update fails before any SQL is built.
    if (pk.isEmpty())
        throw DataError(QStringLiteral("Insufficient key column information for updating or refreshing."));
    QStringList where;
    for (const QString& k : pk) {
        int ki = columnFor(s, table, k);
        if (ki < 0)
            throw DataError(QStringLiteral("Insufficient key column information for updating or refreshing."));
        where << QStringLiteral("\"%1\" = ?").arg(k);
        plan.keyCols << ki;
    }
    plan.sql = QStringLiteral("UPDATE \"%1\" SET %2 WHERE %3")
                   .arg(table, sets.join(QLatin1Char(',')), where.join(QLatin1String(" AND ")));
    return plan;
}

void RecordSet::updateRowOfTable(sqlite3* db, const StoreRow& r, const QString& table, const QVarLengthArray<bool, 64>& changed)
{
    const int n = m_store->cols.size();
    QVarLengthArray<char, 64> mask(n);
    bool any = false;
    for (int i = 0; i < n; ++i) {
        // With no original (the row was never edited) every column of the table is set; otherwise
        // only the changed ones.
        const bool set = (r.original.isEmpty() || changed[i])
                         && m_store->cols[i].table.compare(table, Qt::CaseInsensitive) == 0;
        mask[i] = set ? '1' : '0';
        any = any || set;
    }
    if (!any)
        return;
    // A batch changes the same columns row after row: the last plan mostly serves.
    RowStore::LastPlan& last = m_store->lastPlan;
    // The plan for this table and mask comes from the last use, then from the store's cache, and
    // is built only when neither has it.
    if (last.table != table || last.mask.size() != n || memcmp(last.mask.constData(), mask.constData(), size_t(n)) != 0) {
        const QString key = table + QChar(0x1f) + QLatin1String(mask.constData(), n);
        auto it = m_store->updatePlans.constFind(key);
        if (it == m_store->updatePlans.constEnd())
            it = m_store->updatePlans.insert(key, makeUpdatePlan(*m_store, db, table, mask));
        last = {table, QByteArray(mask.constData(), n), *it};
    }
    const RowStore::UpdatePlan& plan = last.plan;
    QVariantList params;
    params.reserve(plan.valueCols.size() + plan.keyCols.size());
    for (int i : plan.valueCols)
        params << r.values[i];
    // Values bind first, then keys as read, so a row whose key was edited is found by its old key.
    for (int k : plan.keyCols)
        params << (r.original.isEmpty() ? r.values[k] : r.original[k]);
    // No row changed means the row as read is no longer in the file, and the write fails.
    if (m_conn->execute(plan.sql, params) == 0)
        throw DataError(QStringLiteral("Row cannot be located for updating. Some values may have been changed since it was last read."));
}

// Deletes the row from the update table, or from the first table whose first key column the query
// shows, by that table's key as read.
void RecordSet::deleteRowNow(int row)
{
    sqlite3* db = m_conn->handle();
    const StoreRow& r = m_store->rows[row];
    QString table = m_updateTable;
    if (table.isEmpty()) {
        // The table of the first column that carries its table's key.
        for (const ColumnInfo& c : m_store->cols) {
            if (c.table.isEmpty())
                continue;
            QStringList pk = primaryKey(db, c.table);
            if (!pk.isEmpty() && columnFor(*m_store, c.table, pk[0]) >= 0) {
                table = c.table;
                break;
            }
        }
    }
    if (table.isEmpty())
        throw DataError(QStringLiteral("Insufficient key column information for updating or refreshing."));
    const QStringList pk = primaryKey(db, table);
    QStringList where;
    QVariantList keyVals;
    for (const QString& k : pk) {
        int ki = columnFor(*m_store, table, k);
        if (ki < 0)
            throw DataError(QStringLiteral("Insufficient key column information for updating or refreshing."));
        where << QStringLiteral("\"%1\" = ?").arg(k);
        keyVals << (r.original.isEmpty() ? r.values[ki] : r.original[ki]);
    }
    // A given update table with no key leaves nothing to delete by.
    if (where.isEmpty())
        throw DataError(QStringLiteral("Insufficient key column information for updating or refreshing."));
    m_conn->execute(QStringLiteral("DELETE FROM \"%1\" WHERE %2").arg(table, where.join(QLatin1String(" AND "))), keyVals);
}

// Re-reads the current row from the file, table by table, and drops its edit, its pending state
// and its original.
void RecordSet::resync()
{
    ensureCurrent();
    m_store->touch();
    sqlite3* db = m_conn->handle();
    int row = m_view[m_pos];
    StoreRow& r = m_store->rows[row];
    // Re-read every base column of the row by its table's key.
    QStringList done;
    for (const ColumnInfo& c : m_store->cols) {
        if (c.table.isEmpty() || done.contains(c.table, Qt::CaseInsensitive))
            continue;
        done << c.table;
        QStringList pk = primaryKey(db, c.table);
        QStringList where;
        QVariantList keyVals;
        // A table without a usable key is skipped, and a row no longer in the file keeps the
        // values it had.
        bool ok = !pk.isEmpty();
        for (const QString& k : pk) {
            int ki = columnFor(*m_store, c.table, k);
            if (ki < 0) {
                ok = false;
                break;
            }
            where << QStringLiteral("\"%1\" = ?").arg(k);
            // The key binds from the current values, not from the values as read.
            keyVals << r.values[ki];
        }
        if (!ok)
            continue;
        QVector<int> idx;
        QStringList names;
        for (int i = 0; i < m_store->cols.size(); ++i)
            if (m_store->cols[i].table.compare(c.table, Qt::CaseInsensitive) == 0) {
                idx << i;
                names << QLatin1Char('"') + m_store->cols[i].origin + QLatin1Char('"');
            }
        Stmt s;
        QByteArray sql = QStringLiteral("SELECT %1 FROM \"%2\" WHERE %3")
                             .arg(names.join(QLatin1Char(',')), c.table, where.join(QLatin1String(" AND ")))
                             .toUtf8();
        if (sqlite3_prepare_v2(db, sql.constData(), -1, &s.st, nullptr) != SQLITE_OK)
            throwDb(db);
        for (int i = 0; i < keyVals.size(); ++i)
            bindValue(s.st, i + 1, keyVals[i]);
        if (sqlite3_step(s.st) == SQLITE_ROW)
            for (int i = 0; i < idx.size(); ++i)
                r.values[idx[i]] = columnValue(s.st, i);
    }
    r.status = StoreRow::Unchanged;
    r.original.clear();
    r.pending = false;
    if (m_editRow == row) {
        m_edit = EditMode::None;
        m_editRow = -1;
    }
}

// A second cursor on the same rows: it shares the store, joins its cursors list with this set, and
// starts on the first row of its own view, without this set's filter or sort.
std::unique_ptr<RecordSet> RecordSet::clone() const
{
    ensureOpen();
    auto c = std::make_unique<RecordSet>(m_conn, m_name);
    c->m_cursor = m_cursor;
    c->m_lock = m_lock;
    c->m_updateTable = m_updateTable;
    c->m_shape = m_shape;
    c->m_params = m_params;
    c->m_store = m_store;
    auto& cursors = m_store->cursors;
    // This set joins the list on its first clone, so rows added or deleted through either reach
    // the other.
    if (std::find(cursors.begin(), cursors.end(), this) == cursors.end())
        cursors.push_back(const_cast<RecordSet*>(this));
    cursors.push_back(c.get());
    c->m_open = true;
    c->m_relCols = m_relCols;
    c->m_relVals = m_relVals;
    c->m_parentChild = m_parentChild;
    c->rebuildView();
    c->m_pos = 0;
    return c;
}

// --- children ---------------------------------------------------------------

QStringList RecordSet::childNames() const
{
    if (m_open)
        readDeferred();
    QStringList names;
    if (m_store)
        for (const ChildData& c : m_store->children)
            names << c.spec.name;
    return names;
}

// Cursors for the current row's children are made again whenever the row differs from the one they
// were made for; each shares its child store, sees only the rows whose relation columns hold this
// row's values, and takes this set's lock type.
RecordSet& RecordSet::child(const QString& name)
{
    ensureCurrent();
    int row = m_view[m_pos];
    if (m_childrenForRow != row || m_children.size() != m_store->children.size()) {
        m_children.clear();
        for (ChildData& c : m_store->children) {
            auto rs = std::make_unique<RecordSet>(m_conn, c.spec.name);
            rs->m_lock = m_lock;
            rs->m_cursor = CursorLocation::Client;
            rs->m_shape = c.spec.shape;
            rs->m_store = c.store;
            rs->m_open = true;
            // Points into the store's children, for rebuildView and addNew to use the relation
            // index.
            rs->m_parentChild = &c;
            for (int k = 0; k < c.childCols.size(); ++k) {
                rs->m_relCols << c.store->cols[c.childCols[k]].name;
                rs->m_relVals << m_store->rows[row].values[c.parentCols[k]];
            }
            rs->rebuildView();
            rs->m_pos = 0;
            m_children.push_back(std::move(rs));
        }
        m_childrenForRow = row;
    }
    // Names match ignoring case; the first match wins.
    for (size_t i = 0; i < m_store->children.size(); ++i)
        if (m_store->children[i].spec.name.compare(name, Qt::CaseInsensitive) == 0)
            return *m_children[i];
    throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
}
