#pragma once
// A search result shown in a QTreeWidget: only the ids of the result are
// kept, in list order, and items are made for the rows in view and more as
// the list scrolls, so a result of any size shows at once while its count
// stays exact. Subclasses read the result and make the items.

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <string_view>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

// Compares two UTF-8 names as QString::compare(Qt::CaseInsensitive) compares
// them, without making strings while both are plain ASCII.
int compareNames(std::string_view a, std::string_view b);

class LazyTreeRows : public QObject {
public:
    static constexpr int kFirstRows = 200;   // items made at once: more than a screenful
    static constexpr int kFetchChunk = 500;  // ids per look-up of the rows shown

    int count() const { return int(m_ids.size()); }
    // Makes the items of the first `rows` rows.
    virtual void fillTo(int rows) = 0;
    void fillAll() { fillTo(count()); }
    // The item of a row (made if the list has not shown it yet), or null.
    QTreeWidgetItem* rowOf(qint64 id);

protected:
    explicit LazyTreeRows(QTreeWidget* list);
    bool eventFilter(QObject* watched, QEvent* event) override;

    virtual qint64 itemId(const QTreeWidgetItem* item) const = 0;
    // "id,id,..." of the rows from `from` to before `to`, for an IN list.
    QString idList(int from, int to) const;

    // The selected rows and the current one, kept across a new order.
    struct Kept {
        QSet<qint64> selected;
        qint64 current = -1;
    };
    Kept keptRows() const;
    // Rows that must be made so the kept ones can be shown again.
    int rowsToKeep(const Kept& kept) const;
    void restoreKept(const Kept& kept);
    // Keys sort ties by `pos`: rows keep the place they had, new rows come
    // after them in the order read.
    template <class Key>
    void keepPlaces(std::vector<Key>& keys) const
    {
        QHash<qint64, int> place;
        place.reserve(qsizetype(m_ids.size()));
        for (int i = 0; i < count(); ++i)
            place.insert(m_ids[size_t(i)], i);
        for (Key& k : keys)
            k.pos = place.value(k.id, count() + k.pos);
    }
    void clearRows();

    QTreeWidget* m_list;
    std::vector<qint64> m_ids;   // the result, in list order
    int m_filled = 0;            // items made for the first m_filled rows

private:
    void fillAsScrolled();
};
