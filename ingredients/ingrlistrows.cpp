/*
 * Shows an ingredient search in a QTreeWidget by making items for the first rows and making more
 * as they are wanted, while the whole result stays as an id list in m_ids. search reads every id
 * and name once through readKeys, orders them in sortIds and calls fillTo for kFirstRows; fillTo
 * reads names in chunks and passes them to addRows. The header's sort indicator drives sortBy,
 * which reads the keys again, rebuilds the items down to the rows to keep and restores them.
 * headerClicked and the indicator signal share m_indicatorMoved to tell who moved the indicator.
 */
#include "ingredients/ingrlistrows.h"

#include "data/sqlrows.h"
#include "data/searchjoins.h"
#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QHeaderView>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>

namespace {

// Items compare by name without regard to letter case, as the rows are sorted.
class NameItem : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    // QTreeWidget uses this when it sorts its own items. The comparison works on the tree's sort
    // column, or on column 0 for an item not in a tree, and ignores letter case.
    bool operator<(const QTreeWidgetItem& other) const override
    {
        const int col = treeWidget() ? treeWidget()->sortColumn() : 0;
        return text(col).compare(other.text(col), Qt::CaseInsensitive) < 0;
    }
};

} // namespace

IngredientListRows::IngredientListRows(QTreeWidget* list) : LazyTreeRows(list)
{
    list->header()->setSortIndicatorShown(true);
    list->header()->setSectionsClickable(true);
    // The stored order starts from whatever the header already shows, so the first sortBy is
    // measured against it.
    m_sortColumn = list->header()->sortIndicatorSection();
    m_sortOrder = list->header()->sortIndicatorOrder();
    // The rows follow the indicator, whoever moves it.
    connect(list->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        sortBy(column, order);
        m_indicatorMoved = true;
        QTimer::singleShot(0, this, [this] { m_indicatorMoved = false; });
    });
    connect(list->header(), &QHeaderView::sectionClicked, this, &IngredientListRows::headerClicked);
}

qint64 IngredientListRows::itemId(const QTreeWidgetItem* item) const
{
    // addRows stores the id on column 0 under IdRole; an item without it reads as 0.
    return item->data(0, IdRole).toLongLong();
}

std::vector<IngredientListRows::Key> IngredientListRows::readKeys(std::string& names) const
{
    const SearchTexts plan = ingredientSearchPlan(m_from, m_where);
    SqlRows st(VederID().deVidur(), QStringLiteral("SELECT DISTINCT Ingredients.IngredientID,Ingredients.Name from ")
                                         + plan.from + QLatin1Char(' ') + plan.where);
    std::vector<Key> keys;
    while (st.next()) {
        const std::string_view name = st.utf8(1);
        // Here the id is narrowed to qint32, as Key and Shown hold it.
        keys.push_back({qint32(st.integer(0)), int(keys.size()), names.size(), name.size()});
        names.append(name);
    }
    return keys;
}

void IngredientListRows::sortIds(std::vector<Key>& keys, const std::string& names)
{
    auto bytes = [&](const Key& k) { return std::string_view(names).substr(k.name, k.length); };
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = compareNames(bytes(a), bytes(b));
        return c != 0 ? sign * c < 0 : a.pos < b.pos;
    });
    // m_ids is replaced whole, and its memory is released before space is reserved for the new
    // count.
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_ids.reserve(keys.size());
    for (const Key& k : keys)
        m_ids.push_back(k.id);
}

void IngredientListRows::addRows(const std::vector<Shown>& rows)
{
    QFont bold = m_list->font();
    bold.setBold(true);
    static const QBrush darkBlue(QColor(0, 0, 128));
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(rows.size()));
    for (const Shown& r : rows) {
        auto* item = new NameItem(QStringList{r.name});
        item->setData(0, Qt::UserRole, QString::number(r.id) + QLatin1Char('I'));
        item->setData(0, IdRole, r.id);
        // Ids below 100000 are shown bold and all others dark blue: id 250 is bold, id 100000 is
        // dark blue.
        if (r.id < 100000)
            item->setFont(0, bold);
        else
            item->setForeground(0, darkBlue);
        items << item;
    }
    // All the new items are added in one call. m_filled counts the items made, and fillTo starts
    // from it.
    m_list->addTopLevelItems(items);
    m_filled += int(items.size());
}

void IngredientListRows::search(const QString& from, const QString& where)
{
    // Updates stay off while the list is emptied and refilled. On DataError the list is emptied
    // again and updates are switched back on before the exception goes on, so the widget is not
    // left frozen.
    m_list->setUpdatesEnabled(false);
    clearRows();
    m_from = from;
    m_where = where;
    try {
        std::string names;
        std::vector<Key> keys = readKeys(names);
        sortIds(keys, names);
        fillTo(kFirstRows);
    } catch (const DataError&) {
        clearRows();
        m_list->setUpdatesEnabled(true);
        throw;
    }
    m_list->setUpdatesEnabled(true);
}

// A click on the sort column flips the order, on another column sorts
// ascending. A mouse click has the header flip its indicator first.
void IngredientListRows::headerClicked(int column)
{
    if (!m_indicatorMoved)
        m_list->header()->setSortIndicator(column, column == m_sortColumn && m_sortOrder == Qt::AscendingOrder
                                                       ? Qt::DescendingOrder
                                                       : Qt::AscendingOrder);
    m_indicatorMoved = false;
}

void IngredientListRows::sortBy(int column, Qt::SortOrder order)
{
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    // With no ids there is nothing to reorder; the new order still applies to the next search.
    if (m_ids.empty())
        return;

    // The selection and current row are captured before the items are cleared, because they are
    // items of the old order.
    const Kept kept = keptRows();

    std::vector<Key> keys;
    std::string names;
    try {
        keys = readKeys(names);
    } catch (const DataError& e) {
        msgBox(QStringLiteral("The ingredients could not be sorted.\r") + e.message(), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        return;
    }
    // Equal names keep the order they had.
    keepPlaces(keys);
    sortIds(keys, names);

    // Rows down to the last selected or current one are made, so they stay so.
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_filled = 0;
    fillTo(rowsToKeep(kept));
    restoreKept(kept);
    m_list->setUpdatesEnabled(true);
}

void IngredientListRows::fillTo(int rows)
{
    // The request is capped at the result's size, and a count at or below m_filled makes nothing:
    // with 50 ids, 20 items made and fillTo(100), rows becomes 50 and 30 items are made.
    rows = std::min(rows, count());
    if (rows <= m_filled)
        return;
    std::vector<Shown> shown;
    shown.reserve(size_t(rows - m_filled));
    try {
        // Names are read for at most kFetchChunk ids per query, which keeps each IN list bounded;
        // the last chunk ends at `rows`.
        for (int from = m_filled; from < rows; from += kFetchChunk) {
            const int to = std::min(rows, from + kFetchChunk);
            QHash<qint64, QString> names;
            SqlRows st(VederID().deVidur(),
                       QStringLiteral("SELECT IngredientID, Name FROM Ingredients WHERE IngredientID IN (")
                           + idList(from, to) + QLatin1Char(')'));
            while (st.next())
                names.insert(st.integer(0), st.text(1));
            for (int i = from; i < to; ++i)
                shown.push_back({qint32(m_ids[size_t(i)]), names.value(m_ids[size_t(i)])});
        }
    } catch (const DataError& e) {
        // The rows not made stay unmade; a later scroll tries again.
        msgBox(QStringLiteral("The ingredients could not be read.\r") + e.message(), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        // Every chunk gathered in this call is dropped, earlier successful ones included, so
        // m_filled does not move.
        return;
    }
    addRows(shown);
}
