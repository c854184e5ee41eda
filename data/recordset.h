#pragma once
// A record set: a client-side buffer of rows over one query, with the cursor,
// filter, sort, find, bookmark and editing operations the windows rely on.
// Writes go to the base table of the columns, by primary key.

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVarLengthArray>
#include <QVector>
#include <memory>
#include <optional>
#include <stdexcept>

#include "data/errors.h"

struct sqlite3;
struct sqlite3_stmt;

class Connection;

// A database or record-set failure; callers catch it as their error handler.
class DataError : public std::runtime_error {
public:
    // A text that means a damaged data file carries the sentence that says
    // what to do (see errors.h).
    explicit DataError(const QString& message, int code = 0)
        : std::runtime_error(withDamageSentence(message, code).toStdString()), m_code(code), m_detail(message) {}
    int code() const { return m_code; }
    QString message() const { return QString::fromStdString(what()); }
    // The text as the engine gave it, for the log.
    QString detail() const { return m_detail; }

private:
    int m_code;
    QString m_detail;
};

enum class CursorLocation { Server, Client };
enum class LockType { ReadOnly, Optimistic, BatchOptimistic };
enum class EditMode { None, InProgress, Add };

// A child record set of a hierarchical command: rows of `sql` related to the
// parent row on parentColumns[i] = childColumns[i].
struct ShapeChild;
struct ShapeSpec {
    QString sql;                 // parent query text
    QVector<ShapeChild> children;
};
struct ShapeChild {
    QString name;                // field name the child is read by
    ShapeSpec shape;             // child query (and its own children)
    QStringList parentColumns;
    QStringList childColumns;
};

struct RowStore;
struct ChildData;
struct StoreRow;
class RecordSet;
using Bookmark = qint64;        // stable for the life of the buffer; -1 = none

class RecordSet {
public:
    explicit RecordSet(Connection* conn = nullptr, const QString& name = {});
    ~RecordSet();
    RecordSet(const RecordSet&) = delete;
    RecordSet& operator=(const RecordSet&) = delete;

    QString name() const { return m_name; }

    // --- settings -----------------------------------------------------------
    void setConnection(Connection* conn) { m_conn = conn; }
    Connection* connection() const { return m_conn; }
    void setCursorLocation(CursorLocation c) { m_cursor = c; }
    CursorLocation cursorLocation() const { return m_cursor; }
    void setLockType(LockType l) { m_lock = l; }
    LockType lockType() const { return m_lock; }
    void setMaxRecords(int n) { m_maxRecords = n; }   // 0 = all
    int maxRecords() const { return m_maxRecords; }
    void setCacheSize(int n) { m_cacheSize = n; }
    // Table that updates of a joined or child record set go to (unique table).
    void setUpdateTable(const QString& table) { m_updateTable = table; }
    QString updateTable() const { return m_updateTable; }

    // --- source -------------------------------------------------------------
    QString source() const;              // the (parent) query text
    void setSource(const QString& sql);  // refused while open
    const ShapeSpec& shape() const { return m_shape; }
    void setShape(const ShapeSpec& shape);  // hierarchical source; refused while open
    bool isHierarchical() const { return !m_shape.children.isEmpty(); }
    // Replaces text in the parent query and every child query (report selections).
    void replaceInSource(const QString& before, const QString& after);
    void setParameters(const QVariantList& params) { m_params = params; }
    QVariantList parameters() const { return m_params; }

    // --- open / close -------------------------------------------------------
    // Runs the source text. A statement that returns no rows is carried out and
    // leaves the record set closed. Opening an open record set is an error.
    void open();
    void open(const QVariantList& params);
    // Opens without reading: the rows are read on the first use of the record
    // set (any read, move, count or change), and every later user shares them.
    void openOnFirstUse();
    void close();
    bool isOpen() const { return m_open; }
    int state() const { return m_open ? 1 : 0; }   // 0 closed, 1 open
    void requery();

    // --- columns and values -------------------------------------------------
    int fieldCount() const;
    QString fieldName(int i) const;
    int fieldIndex(const QString& name) const;     // -1 when absent; case ignored
    bool hasField(const QString& name) const { return fieldIndex(name) >= 0; }
    QVariant value(const QString& name) const;     // throws on no current row
    QVariant value(int i) const;
    QVariant operator[](const QString& name) const { return value(name); }
    void setValue(const QString& name, const QVariant& v);
    void setValue(int i, const QVariant& v);
    // Original value of the current row as read from the database.
    QVariant originalValue(const QString& name) const;

    // --- cursor -------------------------------------------------------------
    bool eof() const;
    bool bof() const;
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    void move(int offset);
    int recordCount() const;          // rows visible through the filter
    int absolutePosition() const;     // 1-based; 0 at BOF/EOF
    void setAbsolutePosition(int pos);
    Bookmark bookmark() const;
    void setBookmark(Bookmark b);

    // --- filter, sort, find -------------------------------------------------
    // Filter: `col = value`, <>, <, >, <=, >=, LIKE with * or %, AND, OR, ().
    void setFilter(const QString& expr);
    QString filter() const { return m_filter; }
    // Sort: "col [ASC|DESC], col2 [ASC|DESC]".
    void setSort(const QString& spec);
    QString sort() const { return m_sort; }
    // From the current row (skipping `skip` rows) forward or back; stands at
    // EOF (or BOF going back) when none matches. Returns whether found.
    bool find(const QString& criteria, int skip = 0, bool forward = true);
    // Moves to the first row and finds `criteria` from there. On a record set
    // whose rows are not read yet both wait for the read, which its next use
    // makes, so that positioning costs nothing until the rows are needed.
    void findOnFirstUse(const QString& criteria);

    // --- editing ------------------------------------------------------------
    void addNew();
    void update();          // row-by-row: writes now; batch: marks pending
    void cancelUpdate();
    void updateBatch();     // sends all pending changes in one transaction
    void cancelBatch();
    void deleteRow();       // row-by-row: deletes now; batch: marks pending
    void resync();          // re-reads the current row from the database
    EditMode editMode() const;
    bool hasPendingChanges() const;

    // A second cursor over the same rows.
    std::unique_ptr<RecordSet> clone() const;

    // --- children -----------------------------------------------------------
    // The child record set of the current row; valid until the cursor moves.
    RecordSet& child(const QString& name);
    QStringList childNames() const;

    // --- raw access for hot paths (benchmarks, bulk readers) ----------------
    int rowCountAll() const;   // every buffered row, ignoring filter

private:
    friend struct RowStore;
    friend class RecordSetPrivate;
    void ensureOpen() const;
    void loadRows(sqlite3_stmt* prepared = nullptr);
    void readDeferred() const;
    void ensureCurrent() const;
    void ensureWritable() const;
    void rebuildView();
    int currentRow() const;    // index into store rows, -1 none
    int viewPosOf(int row) const;   // place of a store row in the view, -1 none
    void beginEditIfNeeded();
    void writeRow(int row);
    void updateRowOfTable(sqlite3* db, const StoreRow& r, const QString& table, const QVarLengthArray<bool, 64>& changed);
    void deleteRowNow(int row);
    void leaveStore();
    void dropFromView(int row);
    void refreshView();
    template <class F> void forOtherCursors(F f);

    Connection* m_conn = nullptr;
    QString m_name;
    CursorLocation m_cursor = CursorLocation::Client;
    LockType m_lock = LockType::ReadOnly;
    int m_maxRecords = 0;
    int m_cacheSize = 100;
    QString m_updateTable;
    ShapeSpec m_shape;
    QVariantList m_params;
    bool m_open = false;
    bool m_deferred = false;   // open, rows not read yet
    // A find made right after the deferred read, in the order sorted when it was asked.
    struct PendingFind {
        QString criteria;
        QString sort;
    };
    std::optional<PendingFind> m_pendingFind;
    QString m_filter;
    QString m_sort;

    std::shared_ptr<RowStore> m_store;
    QVector<int> m_view;       // store row indices visible, in order
    int m_pos = -1;            // index into m_view; m_view.size() = EOF, -1 = BOF
    mutable QVector<int> m_rowPos;     // inverse of m_view, while m_rowPosValid
    mutable bool m_rowPosValid = false;
    EditMode m_edit = EditMode::None;
    QVector<QVariant> m_editSnapshot;  // the edited row as it was before the edit
    int m_editRow = -1;

    // child record sets (restricted views of the parent's child stores)
    std::vector<std::unique_ptr<RecordSet>> m_children;
    int m_childrenForRow = -1;
    // for a child: the parent relation values the view is restricted to
    QStringList m_relCols;
    QVariantList m_relVals;
    ChildData* m_parentChild = nullptr;  // relation index of a child view
};
