#pragma once
// The one SQLite connection to the data file, opened on first use and
// re-opened on next use after it was closed.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <utility>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

class Connection {
public:
    Connection() = default;
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // The data file; when empty, the program folder's VIDUR.mdb (any case).
    void setPath(const QString& path) { m_path = path; }
    QString path() const;

    void open();                // opens (and registers SQL functions); error when open
    void open(const QString& path);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    int state() const { return isOpen() ? 1 : 0; }
    void ensureOpen();          // opens when closed

    sqlite3* handle();          // opens when closed
    QStringList tableNames();   // user tables, in name order

    // Statement that returns no rows, with bound parameters. Returns rows changed.
    int execute(const QString& sql, const QVariantList& params = {});
    // First column of the first row, or an invalid QVariant when no row.
    QVariant scalar(const QString& sql, const QVariantList& params = {});

    // Transactions nest: only the outermost one commits or rolls back.
    void beginTransaction();
    void commit();
    void rollback();
    bool inTransaction() const { return m_txDepth > 0; }
    // Runs `action` once the work in progress is on file: at the outermost
    // commit, or at once outside a transaction. Work rolled back drops it.
    void whenCommitted(std::function<void()> action);

    // A count that grows with every row written to `table` through this
    // connection (work rolled back later counts too) and with every opening,
    // so that whoever keeps what it read of a table can tell it may be stale.
    quint64 writesTo(const char* table) const;

private:
    void finalizeStatements();
    static void noteWrite(void* self, int op, const char* database, const char* table, long long rowid);

    QString m_path;
    sqlite3* m_db = nullptr;
    // Recently executed statements, kept prepared: record-set writes repeat
    // the same UPDATE for every row of a batch. Most recent first.
    std::vector<std::pair<QString, sqlite3_stmt*>> m_statements;
    int m_txDepth = 0;
    bool m_txFailed = false;
    std::vector<std::function<void()>> m_whenCommitted;
    std::vector<std::pair<QByteArray, quint64>> m_writes;   // per table, as SQLite names it
    quint64 m_opens = 0;
};

// Commits on commit(), rolls back when left without it.
class Transaction {
public:
    explicit Transaction(Connection& c) : m_c(c) { m_c.beginTransaction(); }
    ~Transaction() { if (!m_done) { try { m_c.rollback(); } catch (...) {} } }
    void commit() { m_c.commit(); m_done = true; }
private:
    Connection& m_c;
    bool m_done = false;
};

// Registers the dialect's SQL functions (round half to even, iif, nz, val,
// format, dateadd, now, instr, mid, left, right, trim, ucase, lcase...) and
// the forms that sum, divide and compare only stored numbers: numsum(x),
// numratio(a, b [, digits]), numonly(x) and unreadable(x). A term that is
// not a number makes a sum or a ratio the text "unreadable".
void registerSqlFunctions(sqlite3* db);

// Binds a QVariant to a statement parameter (1-based).
void bindValue(sqlite3_stmt* st, int index, const QVariant& v);
QVariant columnValue(sqlite3_stmt* st, int col);

// A text as a single-quoted SQL literal, quotes doubled (NUL characters,
// which SQLite's parser stops at, are left out).
QString sqlQuote(const QString& text);
