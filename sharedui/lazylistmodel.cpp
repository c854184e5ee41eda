/*
 * A table model that keeps only the result's ids and reads row texts through the subclass's
 * readRows, in chunks of kChunk rows. At most kChunksKept chunks are kept, and m_used orders them
 * by use for eviction. data answers alignment without reading any rows and fetches everything else
 * through rowAt; display text comes from Row::texts and other roles from rowData. match turns
 * type-ahead into one idsNamed query over the whole result. The selection helpers work on row
 * ranges, and reorder carries the selection and the current row across a new order by id.
 */
#include "sharedui/lazylistmodel.h"

#include "data/catalogueids.h"
#include "data/errors.h"
#include "data/recordset.h"
#include "data/sqlrows.h"
#include "data/vederid.h"

#include <QBrush>
#include <QCoreApplication>
#include <QFont>
#include <QHeaderView>
#include <QKeyEvent>
#include <QItemSelectionModel>
#include <QTreeView>

#include <algorithm>

// Returns a negative, zero or positive value. Example: "Apple" against "apricot" gets past "ap"
// and returns 'p' - 'r' = -2. When one text is a prefix of the other, the shorter one sorts first,
// so "ab" against "abc" gives -1.
int compareNames(std::string_view a, std::string_view b)
{
    const size_t n = std::min(a.size(), b.size());
    for (size_t i = 0; i < n; ++i) {
        char x = a[i], y = b[i];
        // Beyond ASCII the library's own folding decides; the prefix so far
        // was plain ASCII, so comparing the rests gives the same answer.
        if ((x & 0x80) || (y & 0x80))
            return QString::fromUtf8(a.data() + i, qsizetype(a.size() - i))
                .compare(QString::fromUtf8(b.data() + i, qsizetype(b.size() - i)), Qt::CaseInsensitive);
        if (x >= 'A' && x <= 'Z')
            x += 'a' - 'A';
        if (y >= 'A' && y <= 'Z')
            y += 'a' - 'A';
        if (x != y)
            return int(x) - int(y);
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

namespace {

// Ctrl+Shift with End, Home, Page Up or Page Down extends the selection as
// Shift alone does (the item views would only move the current row).
class ShiftWithCtrlExtends : public QObject {
public:
    using QObject::QObject;
    // Rewrites the key as the same key with Ctrl removed and sends it to the same view; returning
    // true drops the original. The resent key no longer carries Ctrl, so it passes through this
    // filter untouched and does not loop.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        auto* key = static_cast<QKeyEvent*>(event);
        const Qt::KeyboardModifiers both = Qt::ControlModifier | Qt::ShiftModifier;
        if ((key->modifiers() & both) != both)
            return false;
        switch (key->key()) {
        case Qt::Key_End:
        case Qt::Key_Home:
        case Qt::Key_PageUp:
        case Qt::Key_PageDown: {
            // Shift and any other modifiers such as Alt are kept; only Control is taken off.
            QKeyEvent shifted(QEvent::KeyPress, key->key(), key->modifiers() & ~Qt::ControlModifier, key->text(),
                              key->isAutoRepeat(), ushort(key->count()));
            QCoreApplication::sendEvent(watched, &shifted);
            return true;
        }
        default:
            return false;
        }
    }
};

} // namespace

void setUpResultView(QTreeView* view)
{
    // The filter is parented to the view, so it is deleted along with it.
    view->installEventFilter(new ShiftWithCtrlExtends(view));
    view->setRootIsDecorated(false);
    view->setItemsExpandable(false);
    view->setUniformRowHeights(true);   // rows are laid out by count, not one by one
    view->setAllColumnsShowFocus(true);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSortingEnabled(false);     // the models sort the whole result themselves
    view->header()->setSectionsClickable(true);
    view->header()->setSortIndicatorShown(true);
}

// Every column starts left-aligned and vertically centred. Both alignment vectors are sized to the
// header count, so a column passed to the setters must lie in [0, headers.size()).
LazyListModel::LazyListModel(const QStringList& headers, QObject* parent)
    : QAbstractTableModel(parent), m_headers(headers),
      m_headerAlign(size_t(headers.size()), Qt::AlignLeft | Qt::AlignVCenter),
      m_columnAlign(size_t(headers.size()), Qt::AlignLeft | Qt::AlignVCenter)
{
}

int LazyListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : count();
}

int LazyListModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

void LazyListModel::setHeaderAlignment(int column, Qt::Alignment alignment)
{
    m_headerAlign[size_t(column)] = alignment;
}

void LazyListModel::setColumnAlignment(int column, Qt::Alignment alignment)
{
    m_columnAlign[size_t(column)] = alignment;
}

QVariant LazyListModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_headers.at(section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_headerAlign[size_t(section)]);
    return {};
}

// Finds the chunk holding the row, reading it on a miss. Example: row 250 is chunk 2, which covers
// rows 200 to 299, and the row sits at index 50 in it. With 1234 ids, chunk 12 holds only rows
// 1200 to 1233.
const LazyListModel::Row* LazyListModel::rowAt(int row) const
{
    const int chunk = row / kChunk;
    auto it = m_chunks.find(chunk);
    if (it == m_chunks.end()) {
        const size_t from = size_t(chunk) * kChunk;
        const size_t to = std::min(m_ids.size(), from + kChunk);
        std::vector<qint64> ids(m_ids.begin() + qsizetype(from), m_ids.begin() + qsizetype(to));
        std::vector<Row> rows;
        try {
            rows = readRows(ids);
        } catch (const DataError& e) {
            // Painting cannot stop for a message: the rows stay blank and are
            // tried again when next shown.
            logFailure(QStringLiteral("The list rows could not be read."), e.detail());
            // Nothing is cached on failure, so the next request for this chunk reads it again;
            // data returns an empty QVariant for the row.
            return nullptr;
        }
        // Pads with empty rows when readRows gives fewer rows than ids, so every row index in the
        // chunk stays valid.
        rows.resize(ids.size());
        // When the cache is full, the least recently used chunk at the back of m_used is dropped
        // before the new one is added.
        if (m_chunks.size() >= size_t(kChunksKept)) {
            m_chunks.erase(m_used.back());
            m_used.pop_back();
        }
        it = m_chunks.emplace(chunk, std::move(rows)).first;
        m_used.push_front(chunk);
    } else if (m_used.front() != chunk) {
        m_used.remove(chunk);
        m_used.push_front(chunk);
    }
    // data uses this pointer at once; a later read can evict this chunk.
    return &it->second[size_t(row - chunk * kChunk)];
}

QVariant LazyListModel::data(const QModelIndex& index, int role) const
{
    // Rows beyond the result and columns beyond the headers give an empty QVariant.
    if (!index.isValid() || index.row() >= count() || index.column() >= m_headers.size())
        return {};
    // Alignment is answered before rowAt, so asking for it never reads rows.
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(m_columnAlign[size_t(index.column())]);
    const Row* row = rowAt(index.row());
    if (!row)
        return {};
    // value() gives an empty text for a column readRows left out.
    if (role == Qt::DisplayRole)
        return row->texts.value(index.column());
    return rowData(idAt(index.row()), *row, index.column(), role);
}

QVariant LazyListModel::rowData(qint64, const Row&, int, int) const
{
    return {};
}

// The fast path handles only a case-insensitive starts-with search on display text for one hit
// with a non-empty text. Any other request goes to the base class, which walks the rows through
// data. The match is returned in start's column.
QModelIndexList LazyListModel::match(const QModelIndex& start, int role, const QVariant& value, int hits,
                                     Qt::MatchFlags flags) const
{
    const QString text = value.toString();
    if (role != Qt::DisplayRole || (flags & Qt::MatchTypeMask) != Qt::MatchStartsWith
        || (flags & Qt::MatchCaseSensitive) || hits != 1 || text.isEmpty() || m_ids.empty())
        return QAbstractTableModel::match(start, role, value, hits, flags);
    std::unordered_set<qint64> named;
    try {
        named = idsNamed(text);
    } catch (const DataError& e) {
        logFailure(QStringLiteral("The list could not be searched."), e.detail());
        // The failure is logged, and an empty list means no match.
        return {};
    }
    if (named.empty())
        return {};
    const int n = count();
    // Example: with n = 10 and a start at row 7, a wrapping search looks at 7, 8, 9 and then 0 to
    // 6; without wrap it looks only at 7, 8 and 9.
    const int first = std::clamp(start.row(), 0, n - 1);
    const int steps = (flags & Qt::MatchWrap) ? n : n - first;
    for (int i = 0; i < steps; ++i) {
        const int row = (first + i) % n;
        if (named.count(m_ids[size_t(row)]))
            return {index(row, start.column())};
    }
    return {};
}

int LazyListModel::rowOfId(qint64 id) const
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    return it == m_ids.end() ? -1 : int(it - m_ids.begin());
}

// Example: ranges [5,8] and [3,6] sort to [3,6] then [5,8]. This gives rows 3 to 6, then next = 7
// gives rows 7 and 8, so each row is taken once. Ranges that cover other columns of the same rows
// add nothing new. A null selection gives no rows.
std::vector<int> LazyListModel::selectedRows(const QItemSelectionModel* selection)
{
    std::vector<std::pair<int, int>> spans;
    if (selection)
        for (const QItemSelectionRange& r : selection->selection())
            if (r.isValid())
                spans.emplace_back(r.top(), r.bottom());
    std::sort(spans.begin(), spans.end());
    // Sorted by top, each row is taken once, also where ranges overlap.
    std::vector<int> rows;
    int next = 0;   // the first row not taken yet
    for (const auto& [top, bottom] : spans) {
        for (int row = std::max(top, next); row <= bottom; ++row)
            rows.push_back(row);
        next = std::max(next, bottom + 1);
    }
    return rows;
}

std::vector<qint64> LazyListModel::selectedIds(const QItemSelectionModel* selection) const
{
    std::vector<qint64> ids;
    // Rows at or past count() are skipped, so every id returned is in the result.
    for (int row : selectedRows(selection))
        if (row < count())
            ids.push_back(m_ids[size_t(row)]);
    return ids;
}

void LazyListModel::selectOnly(QTreeView* view, int row) const
{
    if (row < 0 || row >= count())
        return;
    const QModelIndex at = index(row, 0);
    // One call clears the selection, selects the whole row and makes it current.
    view->selectionModel()->setCurrentIndex(at, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    view->scrollTo(at);
}

// Cached chunks are keyed by row position, so they are dropped with the old ids. shrink_to_fit
// also releases the space a larger earlier result used.
void LazyListModel::setIds(std::vector<qint64> ids)
{
    beginResetModel();
    m_ids = std::move(ids);
    m_ids.shrink_to_fit();
    m_chunks.clear();
    m_used.clear();
    endResetModel();
}

// Selected and current rows are recorded by id before setIds resets the model, then found again in
// the new order. When every row is selected, `all` skips building a set of every id and the new
// selection becomes one range.
void LazyListModel::reorder(std::vector<qint64> ids, QItemSelectionModel* selection)
{
    std::unordered_set<qint64> kept;
    qint64 current = -1;
    bool all = false;
    if (selection) {
        const std::vector<int> rows = selectedRows(selection);
        all = !rows.empty() && int(rows.size()) == count();
        if (!all)
            for (int row : rows)
                kept.insert(m_ids[size_t(row)]);
        if (selection->currentIndex().isValid())
            current = m_ids[size_t(selection->currentIndex().row())];
    }
    setIds(std::move(ids));
    if (!selection)
        return;
    QItemSelection again;
    // Each range spans every column, so whole rows are selected.
    const int last = columnCount() - 1;
    int runFrom = -1;
    // The loop runs one step past the last row, so a run that reaches the end is closed there.
    // Example: kept ids now at rows 2, 3, 4 and 7 give the ranges 2 to 4 and 7 to 7.
    for (int row = 0; row <= count(); ++row) {
        const bool in = row < count() && (all || kept.count(m_ids[size_t(row)]));
        if (in && runFrom < 0)
            runFrom = row;
        if (!in && runFrom >= 0) {
            again.append(QItemSelectionRange(index(runFrom, 0), index(row - 1, last)));
            runFrom = -1;
        }
    }
    if (current >= 0) {
        const int row = rowOfId(current);
        if (row >= 0)
            selection->setCurrentIndex(index(row, 0), QItemSelectionModel::NoUpdate);
    }
    selection->select(again, QItemSelectionModel::ClearAndSelect);
}

QString LazyListModel::idList(const std::vector<qint64>& ids)
{
    QString out;
    // Reserves about seven characters per id as an estimate; no ids give an empty text.
    out.reserve(qsizetype(ids.size()) * 7);
    for (size_t i = 0; i < ids.size(); ++i) {
        if (i)
            out += QLatin1Char(',');
        out += QString::number(ids[i]);
    }
    return out;
}

QString LazyListModel::startsWithPattern(const QString& prefix)
{
    QString p;
    for (QChar c : prefix) {
        if (c == QLatin1Char('%') || c == QLatin1Char('_') || c == QLatin1Char('\\'))
            p += QLatin1Char('\\');
        p += c;
    }
    return p + QLatin1Char('%');
}

std::unordered_set<qint64> LazyListModel::idsStartingWith(const QString& select, const QString& prefix)
{
    std::unordered_set<qint64> out;
    // The pattern is the statement's one bound parameter. A row whose first column gives no whole
    // number is skipped.
    SqlRows st(VederID().deVidur(), select, {startsWithPattern(prefix)});
    while (st.next())
        if (const auto id = st.storedWhole(0).wholeNumber())
            out.insert(*id);
    return out;
}

QVariant LazyListModel::standardRowLook(qint64 id, int role)
{
    // The test is strict, so kLastStandardId itself counts as one of the user's rows. Roles other
    // than font and foreground get nothing.
    const bool standard = id < kLastStandardId;
    if (role == Qt::FontRole && standard) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    if (role == Qt::ForegroundRole && !standard)
        return QBrush(QColor(0, 0, 128));
    return {};
}
