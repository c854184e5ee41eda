/*
 * Keeps an ingredient search as ids in name order and lets a lazily filled tree view show names
 * only for the rows it needs. search stores the FROM and WHERE texts, reads every id with its name
 * through readKeys, orders them in sortedIds and hands the ids to the base model. The header's
 * sort indicator drives sortBy, which reads the keys again, calls keepPlaces on them and reorders
 * the rows through the view's selection model. readRows supplies names for the rows asked for, and
 * rowData answers the key, id, font and colour roles.
 */
#include "ingredients/ingrlistmodel.h"

#include "data/catalogueids.h"
#include "data/searchjoins.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "platform/msgbox.h"

#include <QBrush>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QTimer>
#include <QTreeView>

#include <algorithm>

IngredientListModel::IngredientListModel(QTreeView* view)
    : LazyListModel({QStringLiteral("Name")}, view), m_view(view)
{
    setUpResultView(view);
    view->setModel(this);
    view->header()->setSortIndicator(0, Qt::AscendingOrder);
    // The rows follow the indicator, whoever moves it.
    connect(view->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        sortBy(column, order);
        m_indicatorMoved = true;
        // The flag lasts only for the current event: a sectionClicked from the same mouse click
        // finds it set and leaves the indicator alone. The zero-delay timer clears it once control
        // returns to the event loop, so a later click is not taken for this one.
        QTimer::singleShot(0, this, [this] { m_indicatorMoved = false; });
    });
    connect(view->header(), &QHeaderView::sectionClicked, this, &IngredientListModel::headerClicked);
}

std::vector<IngredientListModel::Key> IngredientListModel::readKeys(std::string& names) const
{
    const SearchTexts plan = ingredientSearchPlan(m_from, m_where);
    SqlRows st(VederID().deVidur(), QStringLiteral("SELECT DISTINCT Ingredients.IngredientID,Ingredients.Name from ")
                                         + plan.from + QLatin1Char(' ') + plan.where);
    std::vector<Key> keys;
    while (st.next()) {
        const std::string_view name = st.utf8(1);
        // Every name goes into one byte string, and the key records its offset and length there,
        // with its read position as the tie-break; rows named "Salt", "Egg", "Oil" get offsets 0,
        // 4 and 7 with lengths 4, 3 and 3.
        keys.push_back({st.integer(0), int(keys.size()), names.size(), name.size()});
        names.append(name);
    }
    return keys;
}

std::vector<qint64> IngredientListModel::sortedIds(std::vector<Key>& keys, const std::string& names) const
{
    auto bytes = [&](const Key& k) { return std::string_view(names).substr(k.name, k.length); };
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        const int c = compareNames(bytes(a), bytes(b));
        // Only the name comparison is flipped by sign; names that compare equal fall back to pos,
        // so ties keep their earlier order in both directions.
        return c != 0 ? sign * c < 0 : a.pos < b.pos;
    });
    return idsOf(keys);
}

void IngredientListModel::search(const QString& from, const QString& where)
{
    // The old rows go before the query, so if readKeys throws DataError the view is left empty.
    setIds({});
    m_from = from;
    m_where = where;
    std::string names;
    std::vector<Key> keys = readKeys(names);
    setIds(sortedIds(keys, names));
}

// A click on the sort column flips the order, on another column sorts
// ascending. A mouse click has the header flip its indicator first.
void IngredientListModel::headerClicked(int column)
{
    // When m_indicatorMoved is set, the header has already moved the indicator for this click, and
    // setting it here as well would flip the order a second time.
    if (!m_indicatorMoved)
        m_view->header()->setSortIndicator(column, column == m_sortColumn && m_sortOrder == Qt::AscendingOrder
                                                       ? Qt::DescendingOrder
                                                       : Qt::AscendingOrder);
    m_indicatorMoved = false;
}

void IngredientListModel::sortBy(int column, Qt::SortOrder order)
{
    // Setting the same column and order again reads nothing, so a repeated indicator signal costs
    // no query.
    if (column == m_sortColumn && order == m_sortOrder)
        return;
    m_sortColumn = column;
    m_sortOrder = order;
    // An empty list has nothing to reorder; the new column and order are still stored for the next
    // search.
    if (count() == 0)
        return;

    std::vector<Key> keys;
    std::string names;
    try {
        keys = readKeys(names);
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The ingredients could not be sorted."), e), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        return;
    }
    keepPlaces(keys);
    // The selection model goes to reorder so the selection can follow the rows; the current row is
    // then scrolled back into view, since its place has likely moved.
    reorder(sortedIds(keys, names), m_view->selectionModel());
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

std::vector<qint64> IngredientListModel::selectedIds() const
{
    return LazyListModel::selectedIds(m_view->selectionModel());
}

std::vector<LazyListModel::Row> IngredientListModel::readRows(const std::vector<qint64>& ids) const
{
    QHash<qint64, QString> names;
    // One query fetches the names of all the ids asked for. The rows come back in database order,
    // so they are gathered in a hash and laid out in the order of `ids`; an id no longer on file
    // gets an empty name.
    SqlRows st(VederID().deVidur(), QStringLiteral("SELECT IngredientID, Name FROM Ingredients WHERE IngredientID IN (")
                                         + idList(ids) + QLatin1Char(')'));
    while (st.next())
        names.insert(st.integer(0), st.text(1));
    std::vector<Row> rows;
    rows.reserve(ids.size());
    for (qint64 id : ids)
        rows.push_back(Row{{names.value(id)}, 0});
    return rows;
}

QVariant IngredientListModel::rowData(qint64 id, const Row&, int, int role) const
{
    switch (role) {
    case Qt::UserRole:   // the row's key
        // The key is the id followed by 'I': id 42 gives "42I".
        return QString::number(id) + QLatin1Char('I');
    case IdRole:
        return id;
    case Qt::FontRole:
    case Qt::ForegroundRole:
        return standardRowLook(id, role);
    default:
        return {};
    }
}

std::unordered_set<qint64> IngredientListModel::idsNamed(const QString& prefix) const
{
    // The query has one placeholder for the prefix pattern; ESCAPE lets a backslash mark a literal
    // % or _.
    return idsStartingWith(QStringLiteral("SELECT IngredientID FROM Ingredients WHERE Name LIKE ? ESCAPE '\\'"), prefix);
}
