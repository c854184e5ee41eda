#pragma once
// A search result shown in a list view: the model keeps only the result's ids,
// in list order, and reads the texts of the rows the view asks for, a chunk
// at a time, keeping a few chunks. The view sees every row of the result, so
// every key, click and scroll reaches the whole of it; selections are ranges
// of rows, so selecting every row costs the same as selecting one.

#include <QAbstractTableModel>
#include <QHash>
#include <QItemSelection>
#include <QStringList>

#include <list>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class QItemSelectionModel;
class QTreeView;

// Compares two UTF-8 names as QString::compare(Qt::CaseInsensitive) compares
// them, without making strings while both are plain ASCII.
int compareNames(std::string_view a, std::string_view b);

// Makes the view a flat list of whole rows of equal height, as the lists show.
void setUpResultView(QTreeView* view);

class LazyListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    static constexpr int kChunk = 100;       // rows read at once
    static constexpr int kChunksKept = 16;   // chunks kept read

    // What one row shows: its texts by column and a flag its model reads.
    struct Row {
        QStringList texts;
        int flags = 0;
    };

    explicit LazyListModel(const QStringList& headers, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Type-ahead: the first row from `start` on (wrapping) whose name starts
    // with the text, looked up in the whole result.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits,
                          Qt::MatchFlags flags) const override;

    int count() const { return int(m_ids.size()); }
    qint64 idAt(int row) const { return m_ids[size_t(row)]; }
    const std::vector<qint64>& ids() const { return m_ids; }
    int rowOfId(qint64 id) const;   // -1 when not in the result

    // The rows selected in `selection`, top first, each once.
    static std::vector<int> selectedRows(const QItemSelectionModel* selection);
    std::vector<qint64> selectedIds(const QItemSelectionModel* selection) const;
    // Makes `row` the only selected row and the current one, scrolled to.
    void selectOnly(QTreeView* view, int row) const;

    void setHeaderAlignment(int column, Qt::Alignment alignment);
    void setColumnAlignment(int column, Qt::Alignment alignment);

protected:
    // The rows of `ids`, in that order (an empty row for an id gone from the
    // data file). Throws DataError.
    virtual std::vector<Row> readRows(const std::vector<qint64>& ids) const = 0;
    // What the row shows for the roles beyond text and alignment.
    virtual QVariant rowData(qint64 id, const Row& row, int column, int role) const;
    // The ids whose name starts with `prefix`, ignoring case. Throws DataError.
    virtual std::unordered_set<qint64> idsNamed(const QString& prefix) const = 0;

    // A new result: nothing selected.
    void setIds(std::vector<qint64> ids);
    // The same result in a new order; the selection and the current row of
    // `selection` (when given) keep their rows.
    void reorder(std::vector<qint64> ids, QItemSelectionModel* selection);
    // Before a new order: keys that tie keep the place their row had, rows
    // new since come after them in the order read.
    template <class Key>
    void keepPlaces(std::vector<Key>& keys) const
    {
        QHash<qint64, int> place;
        place.reserve(count());
        for (int i = 0; i < count(); ++i)
            place.insert(idAt(i), i);
        for (size_t i = 0; i < keys.size(); ++i)
            keys[i].pos = place.value(keys[i].id, count() + int(i));
    }
    // The ids of sorted keys, in their order.
    template <class Key>
    static std::vector<qint64> idsOf(const std::vector<Key>& keys)
    {
        std::vector<qint64> ids;
        ids.reserve(keys.size());
        for (const Key& k : keys)
            ids.push_back(k.id);
        return ids;
    }

    // "id,id,..." for an IN list.
    static QString idList(const std::vector<qint64>& ids);
    // A LIKE pattern (escape "\") matching texts that start with `prefix`.
    static QString startsWithPattern(const QString& prefix);
    // The ids `select` gives for names starting with `prefix`, its one
    // parameter. Throws DataError.
    static std::unordered_set<qint64> idsStartingWith(const QString& select, const QString& prefix);
    // Standard rows shipped with the data file in bold, the user's own in navy.
    static QVariant standardRowLook(qint64 id, int role);

private:
    const Row* rowAt(int row) const;

    QStringList m_headers;
    std::vector<Qt::Alignment> m_headerAlign, m_columnAlign;
    std::vector<qint64> m_ids;   // the result, in list order
    // Chunks read, by chunk number, the most recently used first in m_used.
    mutable std::unordered_map<int, std::vector<Row>> m_chunks;
    mutable std::list<int> m_used;
};
