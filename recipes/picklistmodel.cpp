/*
 * Reads a pick list's id and text rows through the sqlite3 API on first use and serves them to a
 * combo as a list model whose row 0 is blank. ensureLoaded compares the connection's write count
 * for the table with the count noted at the last read. The texts sit back to back in one string
 * with start offsets, and entry() slices them. A sorted list is searched by binary search over its
 * case-blind order, and match sends the combo's own top-down look-ups to those searches.
 */
#include "recipes/picklistmodel.h"

#include "data/connection.h"
#include "data/recordset.h"

#include <sqlite3.h>

#include <algorithm>
#include <numeric>

PickListModel::PickListModel(Connection* conn, const char* table, const QString& sql, bool sorted, QObject* parent)
    : QAbstractListModel(parent)
    , m_conn(conn)
    , m_table(table)
    , m_sql(sql)
    , m_sorted(sorted)
{
}

bool PickListModel::isStale() const
{
    return m_loaded && m_conn->writesTo(m_table) != m_readAt;
}

void PickListModel::ensureLoaded()
{
    if (m_loaded && !isStale())
        return;
    sqlite3* db = m_conn->handle();
    // The write count is taken before the query runs, so a write made during the read leaves the
    // list stale instead of marked current.
    const quint64 readAt = m_conn->writesTo(m_table);
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(db, m_sql.toUtf8().constData(), -1, &st, nullptr) != SQLITE_OK)
        throw DataError(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
    QVector<qint32> ids;
    QVector<int> starts;
    QString texts;
    int rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ids.append(sqlite3_column_int(st, 0));
        // A start is recorded even for a NULL text, so such a row becomes an empty entry.
        starts.append(int(texts.size()));
        const void* t = sqlite3_column_text16(st, 1);
        if (t)
            texts.append(static_cast<const QChar*>(t), sqlite3_column_bytes16(st, 1) / int(sizeof(QChar)));
    }
    if (rc != SQLITE_DONE) {
        const DataError e(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        sqlite3_finalize(st);
        throw e;
    }
    sqlite3_finalize(st);
    // The closing offset gives the last entry its length. For the texts "Egg" and "Oil" the starts
    // become 0, 3 and 6.
    starts.append(int(texts.size()));
    texts.squeeze();

    // A line may still show a name its id had before: remember it, so that
    // the line is known as that entry rather than as a name not in the list.
    if (m_loaded) {
        QHash<qint32, int> now;
        now.reserve(ids.size());
        for (int i = 0; i < ids.size(); ++i)
            now.insert(ids[i], i);
        // This still reads the old arrays. For example, id 7 that read "Salt" before and reads
        // "Sea salt" now has "Salt" kept as a former text. Ids that are gone are not recorded.
        for (int i = 0; i < count(); ++i) {
            const auto it = now.constFind(m_ids[i]);
            if (it != now.constEnd()
                && entry(i) != QStringView(texts).mid(starts[*it], starts[*it + 1] - starts[*it]))
                m_former.insert(m_ids[i], entry(i).toString());
        }
    }

    // The arrays are replaced inside the reset, so attached views never see a half-replaced list.
    beginResetModel();
    m_ids = std::move(ids);
    m_starts = std::move(starts);
    m_texts = std::move(texts);
    if (m_sorted)
        sortEntries();
    m_loaded = true;
    m_readAt = readAt;
    endResetModel();
}

QStringView PickListModel::entry(int i) const
{
    return QStringView(m_texts).mid(m_starts[i], m_starts[i + 1] - m_starts[i]);
}

// The query reads the texts in the data file's own case-blind order, which
// agrees with this one for every text but some outside A to Z; only then is
// there anything to sort.
void PickListModel::sortEntries()
{
    // Equal texts fall back to the id, which makes the order total.
    auto less = [this](int a, int b) {
        const int c = entry(a).compare(entry(b), Qt::CaseInsensitive);
        return c < 0 || (c == 0 && m_ids[a] < m_ids[b]);
    };
    bool inOrder = true;
    // One pass checks the order first; when the query already gave it, nothing is copied.
    for (int i = 1; i < count() && inOrder; ++i)
        inOrder = !less(i, i - 1);
    if (inOrder)
        return;
    QVector<int> order(count());
    std::iota(order.begin(), order.end(), 0);
    // An index permutation is sorted and the three arrays are then rebuilt from it, instead of
    // moving text slices in place.
    std::stable_sort(order.begin(), order.end(), less);
    QVector<qint32> ids;
    QVector<int> starts;
    QString texts;
    ids.reserve(count());
    starts.reserve(count() + 1);
    texts.reserve(m_texts.size());
    for (int i : order) {
        ids.append(m_ids[i]);
        starts.append(int(texts.size()));
        texts.append(entry(i));
    }
    starts.append(int(texts.size()));
    m_ids = std::move(ids);
    m_starts = std::move(starts);
    m_texts = std::move(texts);
}

int PickListModel::rowCount(const QModelIndex& parent) const
{
    // The extra row is the blank entry. An unloaded list has no rows at all, not even the blank
    // one.
    return parent.isValid() || !m_loaded ? 0 : count() + 1;
}

QVariant PickListModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::DisplayRole || role == Qt::EditRole)
        return text(index.row());
    if (role == Qt::UserRole)
        return id(index.row());
    return {};
}

QModelIndexList PickListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const
{
    // Only a single-hit text search starting at the top row takes the quick way; anything else
    // falls to the base class's scan.
    const bool fromTop = start.row() == 0 && !start.parent().isValid() && hits == 1
                         && (role == Qt::DisplayRole || role == Qt::EditRole) && value.typeId() == QMetaType::QString;
    // Exact means case-sensitive whole-text matching; a flag value of exactly MatchStartsWith goes
    // to prefixRow instead.
    const bool exact = flags == (Qt::MatchExactly | Qt::MatchCaseSensitive)
                       || flags == (Qt::MatchFixedString | Qt::MatchCaseSensitive);
    if (fromTop && (exact || flags == Qt::MatchStartsWith)) {
        const QString text = value.toString();
        const int row = exact ? exactRow(text) : prefixRow(text);
        return row >= 0 ? QModelIndexList{index(row)} : QModelIndexList{};
    }
    return QAbstractListModel::match(start, role, value, hits, flags);
}

QString PickListModel::text(int row) const
{
    // Rows are offset by one for the blank entry, so row 1 is entry 0. Rows out of range give an
    // empty text here and id 0 from id().
    return row >= 1 && row <= count() ? entry(row - 1).toString() : QString();
}

qint32 PickListModel::id(int row) const
{
    return row >= 1 && row <= count() ? m_ids[row - 1] : 0;
}

// The first entry not before `text` in the list's order.
int PickListModel::lowerBound(QStringView text) const
{
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (entry(mid).compare(text, Qt::CaseInsensitive) < 0)
            lo = mid + 1;
        else
            hi = mid;
    }
    return lo;
}

int PickListModel::prefixRow(const QString& prefix) const
{
    // Once the list is loaded, an empty prefix matches the blank row 0.
    if (prefix.isEmpty())
        return m_loaded ? 0 : -1;
    if (!m_sorted) {
        for (int i = 0; i < count(); ++i)
            if (entry(i).startsWith(prefix, Qt::CaseInsensitive))
                return i + 1;
        return -1;
    }
    // Texts beginning alike stand together in a case-blind order.
    const int i = lowerBound(prefix);
    // The lower bound is the first text not before the prefix, so if any text begins with the
    // prefix, this one does.
    return i < count() && entry(i).startsWith(prefix, Qt::CaseInsensitive) ? i + 1 : -1;
}

int PickListModel::exactRow(const QString& text) const
{
    if (text.isEmpty())
        return m_loaded ? 0 : -1;
    // Texts equal when case is ignored stand together from the lower bound. The walk stops at the
    // first one that differs, so with "oil" and "Oil" a search for "Oil" passes "oil" and returns
    // "Oil".
    int i = m_sorted ? lowerBound(text) : 0;
    for (; i < count(); ++i) {
        const QStringView e = entry(i);
        if (e == text)
            return i + 1;
        if (m_sorted && e.compare(text, Qt::CaseInsensitive) != 0)
            break;
    }
    return -1;
}

int PickListModel::rowOfId(qint32 id) const
{
    // This is a linear search, because the entries are ordered by text, not by id.
    const int i = int(m_ids.indexOf(id));
    return i >= 0 ? i + 1 : -1;
}
