#pragma once
// The rows behind a record set and its clones: columns with their base
// tables, row values with originals and pending status, and child rows.

#include "data/recordset.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct ColumnInfo {
    QString name;       // as the query names it
    QString table;      // base table, empty for computed columns
    QString origin;     // base column name
};

struct StoreRow {
    enum Status : unsigned char { Unchanged, Modified, New, Deleted };
    QVector<QVariant> values;
    QVector<QVariant> original;   // empty until the row is first changed
    Status status = Unchanged;
    bool pending = false;         // written by the next batch update
};

struct ChildData {
    ShapeChild spec;
    std::shared_ptr<RowStore> store;
    QVector<int> childCols;       // index in the child store of each relation column
    QVector<int> parentCols;      // index in the parent store
    QHash<QString, QVector<int>> byKey;       // rows by the text key of their relation values
    QHash<qint64, QVector<int>> byNumber;     // one relation column holding a whole number
};

// Rows of one column by number, for finds of `column = number`. Every row
// whose value compares equal to a number n is in rowsEqualTo(n) or in always.
// A sorted array, not a hash of lists: it is rebuilt after every change of the
// rows, so building it must cost little more than reading the column once.
struct FindIndex {
    using Entry = std::pair<double, int>;   // number, row
    quint64 generation = ~quint64(0);
    std::vector<Entry> byNumber;             // ascending by number, then row
    QVector<int> always;          // values that cannot be keyed (infinities, NaN)

    std::pair<std::vector<Entry>::const_iterator, std::vector<Entry>::const_iterator> rowsEqualTo(double n) const
    {
        return std::equal_range(byNumber.begin(), byNumber.end(), Entry(n, 0),
                                [](const Entry& a, const Entry& b) { return a.first < b.first; });
    }
};

struct RowStore {
    QVector<ColumnInfo> cols;
    QHash<QString, int> colIndex;  // lower-case name -> first column of that name
    std::vector<StoreRow> rows;
    std::vector<ChildData> children;
    quint64 generation = 0;        // changes with every row value or row added
    QHash<int, FindIndex> findIndexes;
    std::vector<RecordSet*> cursors;
    std::vector<int> marked;       // rows marked pending since the last batch; may repeat or be stale   // a record set and its clones, which see each other's rows come and go

    // The UPDATE of one table for one set of changed columns, made once.
    struct UpdatePlan {
        QString sql;
        QVector<int> valueCols;   // store columns bound to SET, in order
        QVector<int> keyCols;     // store columns bound to WHERE, in order
    };
    QHash<QString, UpdatePlan> updatePlans;   // table + changed-column mask
    struct LastPlan {
        QString table;
        QByteArray mask;
        UpdatePlan plan;
    } lastPlan;                                // the plan used last, found without a key

    void touch() { ++generation; }
    void markPending(int row)
    {
        if (!rows[row].pending)
            marked.push_back(row);
        rows[row].pending = true;
    }
    // The rows a batch writes, in row order, without walking every row.
    std::vector<int> pendingRows()
    {
        std::sort(marked.begin(), marked.end());
        marked.erase(std::unique(marked.begin(), marked.end()), marked.end());
        marked.erase(std::remove_if(marked.begin(), marked.end(), [this](int i) { return !rows[i].pending; }),
                     marked.end());
        return marked;
    }
    const FindIndex& numberIndex(int col);

    int indexOf(const QString& name) const
    {
        auto it = colIndex.constFind(name.toLower());
        return it == colIndex.constEnd() ? -1 : it.value();
    }
    // The rows a child query reads: those whose `column` holds one of `keys`
    // (a JSON array of whole numbers), the relation values its parents hold.
    struct KeyLimit {
        QString column;
        QByteArray keys;
    };
    // Loads rows of `shape` (and its children) from the database; `prepared`,
    // when given, is the parent query already prepared (still owned by the caller).
    // Each child reads only the rows related to the parent rows read.
    void load(sqlite3* db, const ShapeSpec& shape, const QVariantList& params, int maxRecords,
              sqlite3_stmt* prepared = nullptr, const KeyLimit* limit = nullptr);
    // The limit of a child's rows to the relation values of these rows, when
    // one relation column holds a whole number in every row.
    std::optional<KeyLimit> keyLimitFor(const ShapeChild& child) const;
    static QString keyOf(const QVector<QVariant>& values, const QVector<int>& cols);
    void indexChildRow(ChildData& c, int row);
    static void indexChildRowOf(ChildData& c, int row);
    // The child rows whose relation values match `values` (candidates only).
    static QVector<int> childRowsFor(const ChildData& c, const QVariantList& values);
};
