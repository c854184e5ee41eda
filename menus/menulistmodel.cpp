/*
 * Keeps a menu search result as ids only and fetches texts only for the rows the base model asks
 * for. search stores the FROM and WHERE texts, reads a key per menu (id, date, and customer name
 * only when sorting by customer), sorts the keys in memory and hands the ids to LazyListModel. A
 * header click reuses the stored FROM and WHERE, re-reads the keys and reorders while keeping the
 * selection. readRows fetches the visible rows by an IN list; rowData adds bold for current menus
 * and a text key on the date column.
 */
#include "menus/menulistmodel.h"

#include "data/errors.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"
#include "reports/reportformat.h"

#include <QDate>
#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QLocale>
#include <QTreeView>

#include <algorithm>

namespace {

constexpr int kBold = 1;   // Row::flags: a menu served today or later

QString customerText(SqlRows& st, int first)
{
    return st.text(first) + QLatin1Char(' ') + st.text(first + 1);
}

// Pads to at least four digits: 7 gives "0007", 12345 stays "12345".
QString idText(qint64 id)
{
    return QStringLiteral("%1").arg(id, 4, 10, QLatin1Char('0'));
}

} // namespace

struct MenuListModel::Key {
    qint64 id;
    int pos;            // place before this sort: equal rows keep it
    QString sortDate;   // the date's "yyyy-MM-dd"
    QString text;       // the customer as shown, when sorting by it
};

MenuListModel::MenuListModel(QTreeView* view)
    : LazyListModel({QStringLiteral("Date"), QStringLiteral("Customer"), QStringLiteral("ID"), QStringLiteral("SOrtableDate")},
                    view),
      m_view(view)
{
    setHeaderAlignment(2, Qt::AlignCenter);
    setColumnAlignment(2, Qt::AlignCenter);
    setUpResultView(view);
    view->setModel(this);
    // Matches the initial m_sortColumn 0 and descending order.
    view->header()->setSortIndicator(0, Qt::DescendingOrder);
    view->setColumnHidden(3, true);   // the date as it sorts
    connect(view->header(), &QHeaderView::sectionClicked, this, &MenuListModel::sortByColumn);
}

std::vector<MenuListModel::Key> MenuListModel::readKeys() const
{
    // Only a customer sort needs the names, so the join columns are selected only then; otherwise
    // each key's text stays empty.
    const bool customer = m_sortColumn == 1;
    SqlRows st(VederID().deVidur(),
               QStringLiteral("SELECT DISTINCT Menus.MenuID, substr(menus.date, 1, 10)")
                   + (customer ? QStringLiteral(", Customers.Firstname, Customers.Lastname") : QString())
                   + QStringLiteral(" FROM ") + m_from + QLatin1Char(' ') + m_where);
    QHash<QString, QString> dates;   // many menus share a day: one string each
    std::vector<Key> keys;
    while (st.next()) {
        QString date = st.text(1);
        auto it = dates.constFind(date);
        // insert returns an iterator to the stored copy, so every key with that date shares one
        // string.
        if (it == dates.constEnd())
            it = dates.insert(date, date);
        const qint64 id = st.integer(0);
        keys.push_back({id, int(keys.size()), *it, customer ? customerText(st, 2) : QString()});
    }
    return keys;
}

std::vector<qint64> MenuListModel::sortedIds(std::vector<Key>& keys) const
{
    const int col = m_sortColumn;
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    // The date column by the sortable date, the number by its value, the
    // customer by its text; ties by the date.
    std::sort(keys.begin(), keys.end(), [&](const Key& a, const Key& b) {
        // For the date column c stays 0 here and the sortDate comparison decides; "yyyy-MM-dd"
        // text sorts in date order. (a > b) - (a < b) gives -1, 0 or 1 with no subtraction
        // overflow.
        int c = 0;
        if (col == IdColumn)
            c = (a.id > b.id) - (a.id < b.id);
        else if (col != DateColumn)
            c = a.text.compare(b.text, Qt::CaseInsensitive);
        if (c == 0)
            c = a.sortDate.compare(b.sortDate);
        // sign flips only the key comparison: descending, a later date gives c = 1, sign * c = -1,
        // so it goes first. Ties fall back on pos ascending in both orders.
        if (c != 0)
            return sign * c < 0;
        return a.pos < b.pos;
    });
    return idsOf(keys);
}

void MenuListModel::search(const QString& from, const QString& where)
{
    // Cleared before reading, so if readKeys throws the list is left empty.
    setIds({});
    m_from = from;
    m_where = where;
    std::vector<Key> keys = readKeys();
    setIds(sortedIds(keys));
}

void MenuListModel::sortByColumn(int column)
{
    if (column == m_sortColumn) {
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_sortColumn = column;
        m_sortOrder = column == DateColumn ? Qt::DescendingOrder : Qt::AscendingOrder;
    }
    m_view->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    // The indicator has already moved, so an empty list keeps the new column and order for the
    // next search.
    if (count() == 0)
        return;
    std::vector<Key> keys;
    try {
        keys = readKeys();
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The menus could not be sorted."), e), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        return;
    }
    // Ties fall back on each key's pos, so the keys go through keepPlaces before sorting.
    keepPlaces(keys);
    reorder(sortedIds(keys), m_view->selectionModel());
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

std::vector<qint64> MenuListModel::selectedIds() const
{
    return LazyListModel::selectedIds(m_view->selectionModel());
}

std::vector<qint64> MenuListModel::idsNewestFirst() const
{
    struct Dated {
        qint64 id;
        QString date;
    };
    std::vector<Dated> rows;
    rows.reserve(size_t(count()));
    SqlRows st(VederID().deVidur(), QStringLiteral("SELECT DISTINCT Menus.MenuID, Menus.Date, Menus.Note, Customers.Firstname, "
                                                   "Customers.Lastname, substr(menus.date, 1, 10) as sortdate FROM ")
                                         + m_from + QLatin1Char(' ') + m_where);
    QHash<QString, QString> dates;   // many menus share a date: one string each
    while (st.next()) {
        const QString date = st.text(1);
        auto it = dates.constFind(date);
        if (it == dates.constEnd())
            it = dates.insert(date, date);
        rows.push_back({st.integer(0), *it});
    }
    // Sorts on the full stored Date text, descending; stable_sort keeps read order among equal
    // dates.
    std::stable_sort(rows.begin(), rows.end(), [](const Dated& a, const Dated& b) {
        return a.date.compare(b.date, Qt::CaseInsensitive) > 0;
    });
    std::vector<qint64> ids;
    ids.reserve(rows.size());
    for (const Dated& r : rows)
        ids.push_back(r.id);
    return ids;
}

std::vector<LazyListModel::Row> MenuListModel::readRows(const std::vector<qint64>& ids) const
{
    const QDate today = QDate::currentDate();
    QHash<qint64, Row> byId;
    SqlRows st(VederID().deVidur(),
               QStringLiteral("SELECT Menus.MenuID, Menus.Date, Customers.Firstname, Customers.Lastname, "
                              "substr(Menus.Date, 1, 10) "
                              "FROM Menus LEFT JOIN Customers ON Menus.CustomerID = Customers.CustomerID "
                              "WHERE Menus.MenuID IN (")
                   + idList(ids) + QLatin1Char(')'));
    while (st.next()) {
        const QDate date = storedDate(st.text(1));
        // Texts in column order: short date, customer, padded id and the sortable date of the
        // hidden column.
        byId.insert(st.integer(0), Row{{shortDateText(date), customerText(st, 2),
                                        idText(st.integer(0)), st.text(4)},
                                       date >= today ? kBold : 0});
    }
    std::vector<Row> rows;
    rows.reserve(ids.size());
    // Rows follow the order of ids, not of the query; an id the query no longer finds gets a
    // default Row.
    for (qint64 id : ids)
        rows.push_back(byId.value(id));
    return rows;
}

QVariant MenuListModel::rowData(qint64 id, const Row& row, int column, int role) const
{
    // The date column's key is the id followed by "M": menu 12 gives "12M", which keyNumber reads
    // back as 12.
    if (role == Qt::UserRole)   // the row's key
        return column == DateColumn ? QVariant(QString::number(id) + QLatin1Char('M')) : QVariant();
    if (role == Qt::FontRole && (row.flags & kBold)) {
        QFont bold;
        bold.setBold(true);
        return bold;
    }
    return {};
}

std::unordered_set<qint64> MenuListModel::idsNamed(const QString& prefix) const
{
    // The date column shows the user's short date: matched as shown.
    std::unordered_set<qint64> out;
    // Checks the whole result, not only loaded rows, comparing the prefix case-insensitively with
    // the short date as shown.
    SqlRows st(VederID().deVidur(), QStringLiteral("SELECT DISTINCT Menus.MenuID, Menus.Date FROM ") + m_from
                                         + QLatin1Char(' ') + m_where);
    while (st.next())
        if (shortDateText(storedDate(st.text(1))).startsWith(prefix, Qt::CaseInsensitive))
            out.insert(st.integer(0));
    return out;
}
