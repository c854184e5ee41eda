/*
 * A base for QTreeWidget lists that keep every id of the result but make items only for the first
 * m_filled rows, through the subclass's fillTo. Scrolling to within a page of the bottom, or a
 * change in the scroll range, adds kFirstRows more rows. Select All and rowOf make the items they
 * need first. A new order is meant to be handled in a set sequence: keptRows while the old items
 * exist, rowsToKeep after m_ids holds the new order, fillTo that many rows, then restoreKept.
 */
#include "sharedui/lazytreerows.h"

#include <QKeyEvent>
#include <QScrollBar>
#include <QTreeWidget>

#include <algorithm>

// Same rules as the list model's comparison; for example, "abc" against "ABD" gives 'c' - 'd' =
// -1.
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

// Widget sorting stays off because row i's item must match m_ids[i], which rowOf relies on.
LazyTreeRows::LazyTreeRows(QTreeWidget* list) : QObject(list), m_list(list)
{
    list->setSortingEnabled(false);
    list->installEventFilter(this);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &LazyTreeRows::fillAsScrolled);
    // rangeChanged fires as items are added or the list is resized. When there is no scroll range
    // yet (maximum 0), the test below still holds, so filling goes on until the bar has room or
    // every row is made.
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &LazyTreeRows::fillAsScrolled);
}

void LazyTreeRows::fillAsScrolled()
{
    const QScrollBar* bar = m_list->verticalScrollBar();
    // Example: value 900, maximum 1000 and page step 150 give 900 >= 850, so 200 more rows are
    // made.
    if (m_filled < count() && bar->value() >= bar->maximum() - bar->pageStep())
        fillTo(m_filled + kFirstRows);
}

QTreeWidgetItem* LazyTreeRows::rowOf(qint64 id)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end())
        return nullptr;
    const int row = int(it - m_ids.begin());
    // Makes items up to and including this row; its item index equals its index in m_ids.
    fillTo(row + 1);
    return m_list->topLevelItem(row);
}

bool LazyTreeRows::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own Select All takes every row of the result.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll))
        fillAll();
    return QObject::eventFilter(watched, event);
}

// Covers the half-open range [from, to); from == to gives an empty text.
QString LazyTreeRows::idList(int from, int to) const
{
    QString ids;
    for (int i = from; i < to; ++i) {
        if (i > from)
            ids += QLatin1Char(',');
        ids += QString::number(m_ids[size_t(i)]);
    }
    return ids;
}

LazyTreeRows::Kept LazyTreeRows::keptRows() const
{
    Kept kept;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            kept.selected.insert(itemId(m_list->topLevelItem(i)));
    if (m_list->currentItem())
        kept.current = itemId(m_list->currentItem());
    return kept;
}

int LazyTreeRows::rowsToKeep(const Kept& kept) const
{
    // This is at least kFirstRows, extended to one past the last kept row in the new order; for
    // example, a kept row now at 450 gives 451.
    int last = kFirstRows;
    for (int i = 0; i < count(); ++i)
        if (kept.selected.contains(m_ids[size_t(i)]) || m_ids[size_t(i)] == kept.current)
            last = std::max(last, i + 1);
    return last;
}

void LazyTreeRows::restoreKept(const Kept& kept)
{
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        const qint64 id = itemId(item);
        if (id == kept.current)
            m_list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        if (kept.selected.contains(id))
            item->setSelected(true);
    }
}

void LazyTreeRows::clearRows()
{
    m_list->clear();
    m_ids.clear();
    m_filled = 0;
}
