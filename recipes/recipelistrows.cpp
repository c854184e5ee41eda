/*
 * Fills a QTreeWidget with the rows of a recipe search in steps. m_ids holds the sorted recipe
 * ids, and m_filled counts how many of them already have items, taken from the front. search and
 * sortByColumn read keys, sort them into m_ids, and make the first items. fillTo makes further
 * items by reading id chunks from the database. When the sort column is not the name, readKeys
 * reads whole rows, and fillFromKeys builds items from the keys without another query. m_from and
 * m_where must be set before readKeys, which builds its query from them.
 */
#include "recipes/recipelistrows.h"

#include "data/money.h"
#include "data/recordset.h"
#include "data/searchjoins.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "recipes/recipesearch.h"

#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSet>
#include <QTreeWidget>


#include <algorithm>
#include <memory>

namespace {

// Draws the same blue three-stroke figure used for recipes stored with StorageID 1; makeItem
// caches it.
QIcon freezerIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 110, 200), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i) {
        p.save();
        p.translate(QPointF(8, 8));
        p.rotate(60.0 * i);
        p.drawLine(QPointF(0, -7), QPointF(0, 7));
        for (int s : {-1, 1}) {
            p.drawLine(QPointF(0, s * 4.5), QPointF(-2.2, s * 6.5));
            p.drawLine(QPointF(0, s * 4.5), QPointF(2.2, s * 6.5));
        }
        p.restore();
    }
    return QIcon(pm);
}

QString costExpression(RecipeListRows::Kind kind)
{
    // Finder shows the cost per serving as cost over servings, rounded to 2 places. The *1.0 makes
    // the division non-integer.
    return kind == RecipeListRows::Kind::List ? QStringLiteral("Recipes.Cost")
                                              : QStringLiteral("round(Recipes.Cost*1.0/Recipes.Servings,2)");
}

// True when a WHERE text names no column but the title and the id, so that
// the title index (which holds both) can answer it without the table rows.
bool onlyTitleAndId(const QString& where)
{
    static const QRegularExpression literals(QStringLiteral(R"('(?:[^']|'')*'|"(?:[^"]|"")*")"));
    static const QRegularExpression words(QStringLiteral(R"([A-Za-z_][A-Za-z0-9_]*)"));
    static const QSet<QString> allowed{QStringLiteral("where"), QStringLiteral("recipes"), QStringLiteral("title"),
                                       QStringLiteral("recipeid"), QStringLiteral("like"), QStringLiteral("and"),
                                       QStringLiteral("or"), QStringLiteral("not")};
    QString bare = where;
    bare.replace(literals, QStringLiteral("''"));
    for (auto it = words.globalMatch(bare); it.hasNext();)
        if (!allowed.contains(it.next().captured().toLower()))
            return false;
    return true;
}

} // namespace

// Sort data for one row. shown and costText are filled only when readKeys reads whole rows.
struct RecipeListRows::Key {
    qint64 id;
    int pos;                // place before this sort: equal rows keep it (by id in a new search)
    size_t title, length;   // the title's UTF-8 bytes in the titles read
    Shown shown;            // the rest of the row, when read whole
    QString costText;       // the finder's cost as shown, when sorting by it
};

RecipeListRows::RecipeListRows(QTreeWidget* list, Kind kind) : LazyTreeRows(list), m_kind(kind)
{
    connect(list->header(), &QHeaderView::sectionClicked, this, &RecipeListRows::sortByColumn);
}

// With whole false, only ids and titles are read, which is enough for the name sort. With whole
// true, the category, storage and cost are also read, so fillFromKeys can make items without a
// second query.
std::vector<RecipeListRows::Key> RecipeListRows::readKeys(bool whole, std::string& titles) const
{
    QString select = QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title");
    if (whole)
        select += QStringLiteral(", Recipes.CategoryID, Recipes.StorageID, ") + costExpression(m_kind);
    select += QStringLiteral(" FROM ");
    const QString tail = QLatin1Char(' ') + m_where;

    std::unique_ptr<SqlRows> st;
    // A search of the titles alone reads the title index, not the recipes.
    if (!whole && m_from.trimmed().compare(QLatin1String("recipes"), Qt::CaseInsensitive) == 0
        && onlyTitleAndId(m_where)) {
        try {
            // If this query cannot be prepared, the error is dropped and the general plan is used.
            st = std::make_unique<SqlRows>(VederID().deVidur(), select + QStringLiteral("Recipes INDEXED BY RecipesTitle") + tail);
        } catch (const DataError&) {
        }
    }
    if (!st) {
        const SearchTexts plan = recipeSearchPlan(m_from, m_where);
        st = std::make_unique<SqlRows>(VederID().deVidur(), select + plan.from + QLatin1Char(' ') + plan.where);
    }

    // The cost text is needed only for the Finder's cost sort, which compares the cost as shown.
    const bool costText = whole && m_sortColumn == 2 && m_kind == Kind::Finder;
    // Caches formatted texts by cost, so each distinct cost is formatted once.
    QHash<double, QString> costTexts;   // many recipes share a cost
    std::vector<Key> keys;
    while (st->next()) {
        const std::string_view title = st->utf8(1);
        Key k{st->integer(0), 0, titles.size(), title.size(), Shown(), QString()};
        titles.append(title);
        if (whole) {
            // The title stays empty here; fillFromKeys decodes it from the shared buffer. Storage
            // 1 marks the freezer.
            k.shown = {QString(), int(st->integer(2)), st->integer(3) == 1, st->real(4), st->isNull(4)};
            if (costText && !k.shown.costNull) {
                auto it = costTexts.constFind(k.shown.cost);
                if (it == costTexts.constEnd())
                    it = costTexts.insert(k.shown.cost, costShown(k.shown));
                k.costText = *it;
            }
        }
        keys.push_back(std::move(k));
    }
    return keys;
}

QFont RecipeListRows::boldFont() const
{
    QFont bold = m_list->font();
    bold.setBold(true);
    return bold;
}

QString RecipeListRows::costShown(const Shown& r) const
{
    return r.costNull && m_kind == Kind::Finder ? QString() : formatMoney(r.cost);
}

void RecipeListRows::sortIds(std::vector<Key>& keys, const std::string& titles)
{
    auto title = [&](const Key& k) { return std::string_view(titles).substr(k.title, k.length); };
    // The type texts' order, by CategoryID (unknown ids show no text).
    static const std::vector<int> typeRank = [] {
        std::vector<int> rank(7, 0);
        for (int i = 0; i <= 6; ++i)
            for (int j = 0; j <= 6; ++j)
                rank[size_t(i)] += categoryAbbreviation(j).compare(categoryAbbreviation(i), Qt::CaseInsensitive) < 0;
        return rank;
    }();
    auto type = [&](const Key& k) {
        const int c = k.shown.category;
        // Categories outside 0 to 6 sort with the rank of category 0.
        return c >= 0 && c <= 6 ? typeRank[size_t(c)] : typeRank[0];
    };
    const int col = m_sortColumn;
    const bool list = m_kind == Kind::List;
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    auto less = [&](const Key& a, const Key& b) {
        int c = 0;
        if (col == 0)
            c = compareNames(title(a), title(b));
        else if (col == 1) {
            c = type(a) - type(b);
            if (c == 0 && list)
                c = compareNames(title(a), title(b));
        } else if (list)
            c = a.shown.cost < b.shown.cost ? -1 : (b.shown.cost < a.shown.cost ? 1 : 0);
        else
            c = a.costText.compare(b.costText, Qt::CaseInsensitive);
        if (c != 0)
            return sign * c < 0;
        // Ties go by previous place, then by id, so the order is the same on every run.
        return a.pos != b.pos ? a.pos < b.pos : a.id < b.id;
    };
    // A title search read through the title index mostly comes in order already.
    if (!std::is_sorted(keys.begin(), keys.end(), less))
        std::sort(keys.begin(), keys.end(), less);
    // The old capacity is released, then exactly the new size is reserved. m_ids then follows the
    // keys' sorted order, so keys[i] belongs to m_ids[i].
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_ids.reserve(keys.size());
    for (const Key& k : keys)
        m_ids.push_back(k.id);
}

void RecipeListRows::fillFromKeys(int rows, const std::vector<Key>& keys, const std::string& titles)
{
    if (m_sortColumn == 0) {
        // A name sort read titles only, so the rows have to be fetched by id.
        fillTo(rows);   // keys of titles alone: the rows shown are read by id
        return;
    }
    std::vector<Shown> shown;
    // Starts at m_filled and stops at the smaller of rows and count(). If nothing is filled yet,
    // rows 0 up to that limit are taken.
    for (int i = m_filled; i < std::min(rows, count()); ++i) {
        const Key& k = keys[size_t(i)];
        shown.push_back(k.shown);
        shown.back().title = QString::fromUtf8(titles.data() + k.title, qsizetype(k.length));
    }
    addRows(shown);
}

void RecipeListRows::addRows(const std::vector<Shown>& shown)
{
    const QFont bold = boldFont();
    QList<QTreeWidgetItem*> items;
    items.reserve(qsizetype(shown.size()));
    for (const Shown& r : shown)
        items << makeItem(m_ids[size_t(m_filled + items.size())], r, bold);
    m_list->addTopLevelItems(items);
    // m_filled advances only after the items are added.
    m_filled += int(items.size());
}

void RecipeListRows::search(const QString& from, const QString& where, RecordSet& rows)
{
    if (rows.isOpen())
        rows.close();
    rows.setFilter(QString());
    rows.setSort(QString());
    const SearchTexts plan = recipeSearchPlan(from, where);
    rows.setSource(m_kind == Kind::List
                       ? QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID, "
                                        "Recipes.StorageID, Recipes.Cost from ") + plan.from + QLatin1Char(' ') + plan.where
                       : QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID, "
                                        "Recipes.StorageID, round(Recipes.Cost*1.0/Recipes.Servings,2) as cost FROM ")
                             + plan.from + QLatin1Char(' ') + plan.where);
    // Repaints are held off during the rebuild and turned back on in both the success and failure
    // paths.
    m_list->setUpdatesEnabled(false);
    clearRows();
    m_from = from;
    m_where = where;
    try {
        std::string titles;
        std::vector<Key> keys = readKeys(m_sortColumn != 0, titles);
        sortIds(keys, titles);
        fillFromKeys(kFirstRows, keys, titles);
        rows.openOnFirstUse();
    } catch (const DataError&) {
        // On a failed read the list is left empty, and the error is rethrown to the caller.
        clearRows();
        m_list->setUpdatesEnabled(true);
        throw;
    }
    m_list->setUpdatesEnabled(true);
}

void RecipeListRows::sortByColumn(int column)
{
    const int oldColumn = m_sortColumn;
    const Qt::SortOrder oldOrder = m_sortOrder;
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else {
        m_sortColumn = column;
        m_sortOrder = Qt::AscendingOrder;
    }
    m_list->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    if (m_ids.empty())
        return;

    // The selection and the current row survive the new order.
    const Kept kept = keptRows();

    std::vector<Key> keys;
    std::string titles;
    try {
        keys = readKeys(m_sortColumn != 0, titles);
    } catch (const DataError& e) {
        m_sortColumn = oldColumn;
        m_sortOrder = oldOrder;
        m_list->header()->setSortIndicator(m_sortColumn, m_sortOrder);
        msgBox(QStringLiteral("The recipes could not be sorted.\r") + e.message(), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        return;
    }
    // Equal rows keep the order they had.
    keepPlaces(keys);
    sortIds(keys, titles);

    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_filled = 0;
    // Makes enough rows to reach the kept selection and current row; restoreKept then reapplies
    // them.
    fillFromKeys(rowsToKeep(kept), keys, titles);
    restoreKept(kept);
    m_list->setUpdatesEnabled(true);
}

QTreeWidgetItem* RecipeListRows::makeItem(qint64 id, const Shown& r, const QFont& bold) const
{
    static const QIcon freezer = freezerIcon();
    // The brush is built once and shared by every item.
    static const QBrush blue(QColor(0, 0, 128));
    auto* item = new QTreeWidgetItem(QStringList{r.title, categoryAbbreviation(r.category), costShown(r)});
    item->setData(0, Qt::UserRole, QString::number(id) + QLatin1Char('R'));
    if (m_kind == Kind::List)
        item->setTextAlignment(1, Qt::AlignCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    if (r.freezer)
        item->setIcon(0, freezer);
    for (int c = 0; c < 3; ++c) {
        // Ids below 100000 show in bold; all others show in dark blue, across all three columns.
        if (id < 100000)
            item->setFont(c, bold);
        else
            item->setForeground(c, blue);
    }
    return item;
}

void RecipeListRows::fillTo(int rows)
{
    rows = std::min(rows, count());
    // Asking for fewer rows than already exist does nothing.
    if (rows <= m_filled)
        return;
    std::vector<Shown> shown;
    shown.reserve(size_t(rows - m_filled));
    try {
        // Each chunk is one IN query. With a chunk of 100, filling 250 rows from 0 reads ids 0–99,
        // 100–199 and 200–249.
        for (int from = m_filled; from < rows; from += kFetchChunk) {
            const int to = std::min(rows, from + kFetchChunk);
            const QString ids = idList(from, to);
            QHash<qint64, Shown> byId;
            SqlRows st(VederID().deVidur(), QStringLiteral("SELECT Recipes.RecipeID, Recipes.Title, Recipes.CategoryID, Recipes.StorageID, ")
                         + costExpression(m_kind) + QStringLiteral(" FROM Recipes WHERE Recipes.RecipeID IN (") + ids
                         + QLatin1Char(')'));
            while (st.next())
                byId.insert(st.integer(0),
                            {st.text(1), int(st.integer(2)), st.integer(3) == 1, st.real(4), st.isNull(4)});
            for (int i = from; i < to; ++i)
                shown.push_back(byId.value(m_ids[size_t(i)]));
        }
    } catch (const DataError& e) {
        // The rows not made stay unmade; a later scroll tries again.
        msgBox(QStringLiteral("The recipes could not be read.\r") + e.message(), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        // Nothing is added and m_filled is unchanged, so the whole range is read again next time.
        return;
    }
    addRows(shown);
}

qint64 RecipeListRows::rowId(const QTreeWidgetItem* item)
{
    QString key = item->data(0, Qt::UserRole).toString();
    key.chop(1);   // the trailing "R"
    // A key that is not a number gives 0.
    return key.toLongLong();
}
