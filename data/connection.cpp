/*
 * Wraps one SQLite handle for the data file: opening installs a busy handler, full disk sync, the
 * SQL functions and an update hook that counts rows written per table. Plain statements run
 * through execute, which keeps up to sixteen prepared statements most recent first and resets each
 * after use, while scalar prepares afresh and reads one value. Transactions nest by a depth
 * counter; only the outermost level issues BEGIN, COMMIT or ROLLBACK, and actions queued with
 * whenCommitted run only after a successful outermost COMMIT. bindValue and columnValue translate
 * between QVariant and SQLite values.
 */
#include "data/connection.h"

#include "data/globals.h"
#include "data/recordset.h"
#include "platform/busywait.h"
#include "platform/files.h"

#include <QDateTime>
#include <algorithm>
#include <sqlite3.h>

namespace {

// Waits up to the platform's limit (15 seconds, as SQLite's own busy timeout)
// for a data file another program holds, and tells the window layer as the wait begins so
// that the wait shows.
int waitForTheFile(void*, int tries)
{
    // Delay in milliseconds for each retry, indexed by how many times SQLite has already called
    // the handler for this wait; past the end the last entry repeats.
    static constexpr int kDelays[] = {1, 2, 5, 10, 15, 20, 25, 25, 25, 50, 50, 100};
    static constexpr int kSteps = int(sizeof kDelays / sizeof kDelays[0]);
    const int kLongestMs = busyWaitLimit();
    int waited = 0;
    // Sums the delays already slept, e.g. tries 3 gives 1+2+5 = 8 ms waited and a next delay of
    // 10; after all twelve steps (328 ms) each further try adds 100.
    for (int i = 0; i < tries && i < kSteps; ++i)
        waited += kDelays[i];
    if (tries > kSteps)
        waited += (tries - kSteps) * kDelays[kSteps - 1];
    int delay = kDelays[tries < kSteps ? tries : kSteps - 1];
    // The last sleep is shortened so the total never passes the limit; at zero or less the wait
    // ends, and returning 0 makes SQLite give up with SQLITE_BUSY.
    if (waited + delay > kLongestMs)
        delay = kLongestMs - waited;
    if (delay <= 0)
        return 0;
    // Only the first call of a wait signals, so the notice is given once per busy episode.
    if (tries == 0)
        signBusyWait();
    sqlite3_sleep(delay);
    return 1;
}

} // namespace

Connection::~Connection()
{
    // Statements go first: sqlite3_close_v2 would otherwise leave the handle as a zombie until
    // they are finalized.
    finalizeStatements();
    if (m_db)
        sqlite3_close_v2(m_db);
}

QString Connection::path() const
{
    if (!m_path.isEmpty())
        return m_path;
    // With no path set, the file is looked up in the program folder, or in the current directory
    // when that folder is unknown.
    return resolveFile(gsAppPath.isEmpty() ? QStringLiteral(".") : gsAppPath, QStringLiteral("VIDUR.mdb"));
}

void Connection::open()
{
    open(path());
}

void Connection::open(const QString& file)
{
    // Opening twice is refused, so a second handle never replaces one whose statements and
    // transaction state this object tracks.
    if (m_db)
        throw DataError(QStringLiteral("Operation is not allowed when the object is open."));
    sqlite3* db = nullptr;
    // Never create a data file by accident: a missing file is an error.
    int rc = sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr);
    if (rc != SQLITE_OK) {
        // On failure SQLite may still hand back a handle, which carries the message and must be
        // closed; a null handle means it could not allocate one.
        QString msg = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
        if (db)
            sqlite3_close_v2(db);
        throw DataError(QStringLiteral("Could not open the data file %1: %2").arg(file, msg), rc);
    }
    sqlite3_busy_handler(db, &waitForTheFile, nullptr);
    // Extended codes make every error code thrown from this connection carry the detailed form,
    // whose low byte is the primary code.
    sqlite3_extended_result_codes(db, 1);
    // Every commit waits for the disk: a connection that cannot promise it
    // is not used.
    char* why = nullptr;
    rc = sqlite3_exec(db, "PRAGMA synchronous=FULL; PRAGMA foreign_keys=OFF;", nullptr, nullptr, &why);
    if (rc != SQLITE_OK) {
        const QString msg = why ? QString::fromUtf8(why) : QString::fromUtf8(sqlite3_errstr(rc));
        sqlite3_free(why);
        sqlite3_close_v2(db);
        throw DataError(QStringLiteral("Could not open the data file %1: %2").arg(file, msg), rc);
    }
    registerSqlFunctions(db);
    // The hook counts each inserted, updated or deleted row in m_writes.
    sqlite3_update_hook(db, &Connection::noteWrite, this);
    m_db = db;
    // Each opening bumps the base that writesTo adds to, so readers of any table see a change
    // after a reopen even though m_writes is kept.
    ++m_opens;
    // A fresh handle has no open transaction, so nesting state from an earlier handle is
    // discarded.
    m_txDepth = 0;
    m_txFailed = false;
}

void Connection::close()
{
    if (!m_db)
        return;
    // Work still open is rolled back explicitly, and its queued commit actions are dropped without
    // running.
    if (m_txDepth > 0)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
    m_txDepth = 0;
    m_whenCommitted.clear();
    finalizeStatements();
    sqlite3_close_v2(m_db);
    m_db = nullptr;
}

void Connection::finalizeStatements()
{
    for (auto& s : m_statements)
        sqlite3_finalize(s.second);
    m_statements.clear();
}

void Connection::noteWrite(void* self, int, const char*, const char* table, long long)
{
    auto& writes = static_cast<Connection*>(self)->m_writes;
    // Table names match case-insensitively, as SQLite compares them; a table seen for the first
    // time gets an entry with count 1.
    for (auto& [name, count] : writes)
        if (sqlite3_stricmp(name.constData(), table) == 0) {
            ++count;
            return;
        }
    writes.emplace_back(QByteArray(table), 1);
}

quint64 Connection::writesTo(const char* table) const
{
    for (const auto& [name, count] : m_writes)
        if (sqlite3_stricmp(name.constData(), table) == 0)
            return m_opens + count;
    return m_opens;
}

void Connection::ensureOpen()
{
    if (!m_db)
        open();
}

sqlite3* Connection::handle()
{
    ensureOpen();
    return m_db;
}

QStringList Connection::tableNames()
{
    QStringList names;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(handle(),
                           "SELECT name FROM sqlite_master WHERE type='table' AND name NOT LIKE 'sqlite_%' ORDER BY name",
                           -1, &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_extended_errcode(m_db));
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW)
        names << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, 0)));
    // The message is read before finalizing, which can replace the handle's error text.
    const QString failure = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(m_db));
    sqlite3_finalize(st);
    if (rc != SQLITE_DONE)
        throw DataError(failure, rc);
    return names;
}

namespace {
// Owns a statement for one call and finalizes it on every exit, including throws; finalizing null
// does nothing.
struct Stmt {
    sqlite3_stmt* st = nullptr;
    ~Stmt() { sqlite3_finalize(st); }
};

void prepare(sqlite3* db, const QString& sql, const QVariantList& params, Stmt& s)
{
    QByteArray text = sql.toUtf8();
    if (sqlite3_prepare_v2(db, text.constData(), text.size(), &s.st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    // Parameters bind to ?1, ?2 and so on, in list order.
    for (int i = 0; i < params.size(); ++i)
        bindValue(s.st, i + 1, params[i]);
}
} // namespace

int Connection::execute(const QString& sql, const QVariantList& params)
{
    // Capacity of the statement cache; the least recently used entry is finalized when a
    // seventeenth text arrives.
    constexpr size_t kKept = 16;
    sqlite3* db = handle();
    sqlite3_stmt* st = nullptr;
    // The cache key is the exact SQL text, so texts differing only in spacing or case are separate
    // entries.
    auto it = std::find_if(m_statements.begin(), m_statements.end(),
                           [&](const auto& s) { return s.first == sql; });
    if (it != m_statements.end()) {
        st = it->second;
        // Moves the hit to the front, keeping the list ordered most recent first.
        std::rotate(m_statements.begin(), it, it + 1);
    } else {
        QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db, text.constData(), text.size(), &st, &tail) != SQLITE_OK)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        // Only one complete statement is worth keeping; texts with more (or
        // none) run once as before.
        if (!st || (tail && *tail && !QByteArray(tail).trimmed().isEmpty())) {
            // Stmt finalizes this uncached statement when the branch returns or throws.
            Stmt once;
            once.st = st;
            for (int i = 0; i < params.size(); ++i)
                bindValue(once.st, i + 1, params[i]);
            int rc;
            while ((rc = sqlite3_step(once.st)) == SQLITE_ROW) {
            }
            if (rc != SQLITE_DONE)
                throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), rc);
            return sqlite3_changes(db);
        }
        // Evicts the back entry, the least recently used, before the new one goes to the front.
        if (m_statements.size() >= kKept) {
            sqlite3_finalize(m_statements.back().second);
            m_statements.pop_back();
        }
        m_statements.insert(m_statements.begin(), {sql, st});
    }
    for (int i = 0; i < params.size(); ++i)
        bindValue(st, i + 1, params[i]);
    int rc;
    // Any rows the statement yields are stepped past and discarded.
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    }
    // The message and the change count are taken before the reset, so neither reflects it.
    QString message = rc == SQLITE_DONE ? QString() : QString::fromUtf8(sqlite3_errmsg(db));
    int changes = sqlite3_changes(db);
    // Ready for the next use, holding no locks and no old values.
    sqlite3_reset(st);
    // Cleared bindings make parameters that a later call leaves out bind as NULL.
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE)
        throw DataError(message, rc);
    return changes;
}

QVariant Connection::scalar(const QString& sql, const QVariantList& params)
{
    // Prepares fresh on each call instead of using the cache; Stmt finalizes on return, so only
    // the first row is ever stepped.
    sqlite3* db = handle();
    Stmt s;
    prepare(db, sql, params, s);
    int rc = sqlite3_step(s.st);
    if (rc == SQLITE_ROW)
        return columnValue(s.st, 0);
    if (rc != SQLITE_DONE)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), rc);
    return {};
}

void Connection::beginTransaction()
{
    // Only the outermost level talks to SQLite; IMMEDIATE takes the write lock now, so a busy file
    // is waited on or refused here rather than at the first write.
    if (m_txDepth == 0) {
        char* err = nullptr;
        // The engine's code goes with its text: a file another program holds
        // is told apart from other failures by it.
        const int rc = sqlite3_exec(handle(), "BEGIN IMMEDIATE", nullptr, nullptr, &err);
        if (rc != SQLITE_OK) {
            QString msg = QString::fromUtf8(err ? err : "BEGIN failed");
            sqlite3_free(err);
            throw DataError(msg, sqlite3_extended_errcode(m_db));
        }
        m_txFailed = false;
    }
    // The depth counts the outermost level too, so n begins need n commits or rollbacks.
    ++m_txDepth;
}

void Connection::commit()
{
    if (m_txDepth <= 0)
        throw DataError(QStringLiteral("No transaction is active."));
    // Inner commits only unwind the depth; the work stays open until the outermost one.
    if (--m_txDepth > 0)
        return;
    std::vector<std::function<void()>> actions;
    // The queued actions are taken out first, so they are dropped when the transaction ends by
    // rollback below and run only after COMMIT succeeds.
    actions.swap(m_whenCommitted);
    if (m_txFailed) {
        // An inner level gave up: the whole unit of work goes.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        m_txFailed = false;
        throw DataError(QStringLiteral("The transaction was rolled back."));
    }
    char* err = nullptr;
    if (const int rc = sqlite3_exec(m_db, "COMMIT", nullptr, nullptr, &err); rc != SQLITE_OK) {
        QString msg = QString::fromUtf8(err ? err : "COMMIT failed");
        sqlite3_free(err);
        // A failed COMMIT can leave the transaction open, so it is rolled back before throwing,
        // with the depth already at zero.
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
        throw DataError(msg, rc);
    }
    // Actions run at depth zero, so any that queue more work through whenCommitted run it at once.
    for (const auto& action : actions)
        action();
}

void Connection::whenCommitted(std::function<void()> action)
{
    // Outside a transaction nothing is pending, so the action runs immediately.
    if (m_txDepth > 0)
        m_whenCommitted.push_back(std::move(action));
    else
        action();
}

void Connection::rollback()
{
    // Rolling back with no transaction open does nothing.
    if (m_txDepth <= 0)
        return;
    if (--m_txDepth > 0) {
        // An inner rollback cannot undo just its part; it marks the whole transaction so the
        // outermost commit rolls back and throws.
        m_txFailed = true;
        return;
    }
    m_txFailed = false;
    // Queued actions are discarded unrun.
    m_whenCommitted.clear();
    if (m_db)
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void bindValue(sqlite3_stmt* st, int index, const QVariant& v)
{
    // Invalid and null variants both bind SQL NULL.
    if (!v.isValid() || v.isNull()) {
        sqlite3_bind_null(st, index);
        return;
    }
    switch (v.typeId()) {
    case QMetaType::Bool:
        // True is stored as -1 and false as 0.
        sqlite3_bind_int(st, index, v.toBool() ? -1 : 0);
        break;
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::ULongLong:
    case QMetaType::ULong:
        // Every integer type goes through toLongLong and binds as a 64-bit integer.
        sqlite3_bind_int64(st, index, v.toLongLong());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
        sqlite3_bind_double(st, index, v.toDouble());
        break;
    case QMetaType::QDateTime: {
        // SQLITE_TRANSIENT makes SQLite copy the text, since the local array is freed when the
        // case ends.
        QByteArray t = v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_text(st, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QDate: {
        // Dates take a midnight time so they have the same text form as date-times and compare
        // with them.
        QByteArray t = v.toDate().toString(QStringLiteral("yyyy-MM-dd 00:00:00")).toUtf8();
        sqlite3_bind_text(st, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    case QMetaType::QByteArray: {
        QByteArray b = v.toByteArray();
        sqlite3_bind_blob(st, index, b.constData(), b.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        // Any other type, strings included, binds as its toString text.
        QByteArray t = v.toString().toUtf8();
        sqlite3_bind_text(st, index, t.constData(), t.size(), SQLITE_TRANSIENT);
    }
    }
}

QVariant columnValue(sqlite3_stmt* st, int col)
{
    // The type is that of the value stored in the current row, not the column's declared type;
    // NULL and anything unknown give an invalid QVariant.
    switch (sqlite3_column_type(st, col)) {
    case SQLITE_INTEGER:
        return QVariant(qlonglong(sqlite3_column_int64(st, col)));
    case SQLITE_FLOAT:
        return QVariant(sqlite3_column_double(st, col));
    case SQLITE_TEXT:
        // The byte count is passed so that text containing NUL characters is not cut short.
        return QVariant(QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(st, col)),
                                          sqlite3_column_bytes(st, col)));
    case SQLITE_BLOB:
        return QVariant(QByteArray(static_cast<const char*>(sqlite3_column_blob(st, col)),
                                   sqlite3_column_bytes(st, col)));
    default:
        return QVariant();
    }
}

QString sqlQuote(const QString& text)
{
    QString t = text;
    // A NUL would end the statement text inside the literal.
    t.remove(QChar(0));
    // Example: the text it's comes back as 'it''s'.
    t.replace(QLatin1Char('\''), QLatin1String("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}
