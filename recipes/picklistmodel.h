#pragma once
// The pick list of a type-ahead combo over the ingredient lines: a blank
// entry carrying 0, then one entry per row of a query giving an id and a
// text. The rows are read in one statement on first use and kept in two
// compact arrays, so a combo over 100,000 recipes costs nothing until it is
// used, and its popup asks only for the rows it shows. Once the table it
// reads has been written, the list is read again on its next use.

#include <QAbstractListModel>
#include <QMultiHash>
#include <QString>
#include <QVector>

class Connection;

class PickListModel : public QAbstractListModel {
    Q_OBJECT
public:
    // `sql` returns the id and the text, in this order, from `table`. A
    // sorted list keeps its entries in the order of their texts ignoring
    // case, equal texts by id; an unsorted one keeps the order of the query.
    PickListModel(Connection* conn, const char* table, const QString& sql, bool sorted, QObject* parent = nullptr);

    // Reads the rows when not read yet, or read before the table was last
    // written; throws DataError when the query fails.
    void ensureLoaded();
    bool isLoaded() const { return m_loaded; }
    // Read, and the table written since.
    bool isStale() const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The combo's own look-ups (findText, Enter) from the top of the list take
    // the quick way; others go through every row as usual.
    QModelIndexList match(const QModelIndex& start, int role, const QVariant& value, int hits = 1,
                          Qt::MatchFlags flags = Qt::MatchFlags(Qt::MatchStartsWith | Qt::MatchWrap)) const override;

    QString text(int row) const;
    qint32 id(int row) const;
    // The first entry whose text begins with `prefix`, ignoring case; -1 when none.
    int prefixRow(const QString& prefix) const;
    // The first entry whose text equals `text`, letter case counting; -1 when none.
    int exactRow(const QString& text) const;
    // The entry of `id`; -1 when none.
    int rowOfId(qint32 id) const;
    // Whether `text` was the text of `id` in an earlier reading of the list.
    bool wasTextOf(qint32 id, const QString& text) const { return m_former.contains(id, text); }

private:
    QStringView entry(int i) const;   // i counts the entries after the blank one
    int count() const { return int(m_ids.size()); }
    int lowerBound(QStringView text) const;
    void sortEntries();

    Connection* m_conn;
    const char* m_table;
    QString m_sql;
    bool m_sorted;
    bool m_loaded = false;
    quint64 m_readAt = 0;               // the table's write count when read
    QMultiHash<qint32, QString> m_former;   // texts an id had in earlier readings
    QVector<qint32> m_ids;
    QVector<int> m_starts;   // where each text begins in m_texts; one more at the end
    QString m_texts;         // all texts one after the other
};
