/*
 * Presents a recipe search as a lazy list model that keeps only the result's recipe ids in display
 * order and reads the shown texts by id. search and sortByColumn both go through readKeys, which
 * reads just the ids and the values the sort column needs, and then sortedIds, which orders them.
 * search stores the FROM and WHERE texts in m_from and m_where, and every later readKeys reads
 * them. m_sortColumn and m_sortOrder carry the header's sort from one search to the next. readRows
 * and rowData supply the cells for the rows the view asks for.
 */
#include "recipes/recipelistmodel.h"

#include "data/catalogueids.h"
#include "data/money.h"
#include "data/recordset.h"
#include "data/searchjoins.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "platform/msgbox.h"
#include "recipes/recipesearch.h"

#include <QFont>
#include <QHash>
#include <QHeaderView>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QRegularExpression>
#include <QSet>
#include <QTreeView>

#include <algorithm>
#include <memory>

namespace {

constexpr int kFreezer = 1;   // Row::flags: the freezer icon

// Draws a 16×16 blue figure: three strokes through the centre at 60° steps, each with a pair of
// short branches near both ends. It is built once and cached in rowData.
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

// The finder's cost per serving is worked out from numbers only: a cost or
// servings stored as text gives a value the reader cannot read.
QString costExpression(RecipeListModel::Kind kind)
{
    // List shows the stored whole-recipe cost. Finder asks the SQL function numratio for cost over
    // servings, passing 2.
    return kind == RecipeListModel::Kind::List ? QStringLiteral("Recipes.Cost")
                                               : QStringLiteral("numratio(Recipes.Cost, Recipes.Servings, 2)");
}

// True when a WHERE text names no column but the title and the id, so that
// the title index (which holds both) can answer it without the table rows.
bool onlyTitleAndId(const QString& where)
{
    // Quoted texts are replaced by '' first, so words inside them are not checked. For example,
    // "WHERE Recipes.Title LIKE 'Cost%'" passes, while "WHERE Cost > 5" fails on "cost". Numbers
    // start with a digit, so they never match a word.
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

// One result row's sort data. Titles are not held here; each key points into one shared UTF-8
// buffer.
struct RecipeListModel::Key {
    qint64 id;
    int pos;                // place before this sort: equal rows keep it (by id in a new search)
    size_t title, length;   // the title's UTF-8 bytes in the titles read
    int category = 0;
    double cost = 0;        // the cost as stored, when sorting by it
    bool costShown = false; // false: the row shows no cost (one that cannot be read, or none per serving)
};

RecipeListModel::RecipeListModel(QTreeView* view, Kind kind)
    : LazyListModel({QStringLiteral("Name"), QStringLiteral("Type"),
                     kind == Kind::List ? QStringLiteral("Cost") : QStringLiteral("Cost/Serv")},
                    view),
      m_view(view), m_kind(kind)
{
    // Only the List kind centres the type column; both kinds right-align the cost column.
    if (kind == Kind::List) {
        setHeaderAlignment(1, Qt::AlignCenter);
        setColumnAlignment(1, Qt::AlignCenter);
    }
    setHeaderAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    setColumnAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    setUpResultView(view);
    view->setModel(this);
    // Matches the initial indicator to the defaults of m_sortColumn and m_sortOrder: name,
    // ascending.
    view->header()->setSortIndicator(0, Qt::AscendingOrder);
    connect(view->header(), &QHeaderView::sectionClicked, this, &RecipeListModel::sortByColumn);
}

std::vector<RecipeListModel::Key> RecipeListModel::readKeys(int column, std::string& titles) const
{
    // Only what the column sorts by: the cost alone for the cost column.
    const bool byCost = column == CostColumn;
    // DISTINCT keeps one row per recipe when the FROM text yields a recipe more than once.
    QString select = QStringLiteral("SELECT DISTINCT Recipes.RecipeID");
    if (byCost)
        select += QStringLiteral(", ") + costExpression(m_kind);
    else
        select += QStringLiteral(", Recipes.Title");
    if (column == TypeColumn)
        select += QStringLiteral(", Recipes.CategoryID");
    select += QStringLiteral(" FROM ");
    // This tail holds the raw WHERE text and serves only the index query; the general path uses
    // the plan's own WHERE text.
    const QString tail = QLatin1Char(' ') + m_where;

    std::unique_ptr<SqlRows> st;
    // A search of the titles alone reads the title index, not the recipes.
    if (column == NameColumn && m_from.trimmed().compare(QLatin1String("recipes"), Qt::CaseInsensitive) == 0
        && onlyTitleAndId(m_where)) {
        // If the index query cannot be prepared, the DataError is dropped and the general plan
        // below is tried. Errors from that plan reach the caller.
        try {
            st = std::make_unique<SqlRows>(VederID().deVidur(),
                                           select + QStringLiteral("Recipes INDEXED BY RecipesTitle") + tail);
        } catch (const DataError&) {
        }
    }
    if (!st) {
        const SearchTexts plan = recipeSearchPlan(m_from, m_where);
        st = std::make_unique<SqlRows>(VederID().deVidur(), select + plan.from + QLatin1Char(' ') + plan.where);
    }

    std::vector<Key> keys;
    while (st->next()) {
        // pos starts at 0 for every row, so in a fresh search ties fall through to the id.
        // sortByColumn calls keepPlaces before sorting.
        Key k{st->integer(0), 0, 0, 0};
        if (byCost) {
            // The value the row shows, as stored: a blank whole-recipe cost
            // shows as 0.
            const StoredNumber stored = st->stored(1);
            // For example, a blank cost in the Finder gives costShown false. A blank cost in the
            // List gives true with cost 0. An unreadable cost gives false in both kinds.
            k.costShown = !(stored.isBlank() && m_kind == Kind::Finder) && !stored.isUnreadable();
            k.cost = k.costShown ? stored.orBlank(0).value_or(0) : 0;
        } else {
            const std::string_view title = st->utf8(1);
            // Titles are appended back to back. With "Soup" then "Cake", the keys get offset 0 and
            // length 4, then offset 4 and length 4.
            k.title = titles.size();
            k.length = title.size();
            titles.append(title);
            if (column == TypeColumn)
                k.category = int(st->storedWhole(2).wholeNumber().value_or(0));
        }
        keys.push_back(k);
    }
    return keys;
}

QString RecipeListModel::costShown(double cost, bool costNull) const
{
    // The List formats even a blank cost, which readRows passes as 0. Only the Finder leaves it
    // empty.
    return costNull && m_kind == Kind::Finder ? QString() : formatMoney(cost);
}

std::vector<qint64> RecipeListModel::sortedIds(std::vector<Key>& keys, const std::string& titles, int col,
                                               Qt::SortOrder order) const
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
        const int c = k.category;
        return c >= 0 && c <= 6 ? typeRank[size_t(c)] : typeRank[0];
    };
    const bool list = m_kind == Kind::List;
    const int sign = order == Qt::AscendingOrder ? 1 : -1;
    // Names and types by their text as shown, costs by their value; a row
    // that shows no cost comes after every cost, in either order.
    auto less = [&](const Key& a, const Key& b) {
        int c = 0;
        if (col == NameColumn)
            c = compareNames(title(a), title(b));
        else if (col == TypeColumn) {
            c = type(a) - type(b);
            if (c == 0 && list)
                c = compareNames(title(a), title(b));
        } else if (a.costShown != b.costShown)
            return a.costShown;
        else
            c = (a.cost > b.cost) - (a.cost < b.cost);
        // sign flips only the column comparison. The pos and id tie-break below stays ascending,
        // so no two distinct ids ever compare equal.
        if (c != 0)
            return sign * c < 0;
        return a.pos != b.pos ? a.pos < b.pos : a.id < b.id;
    };
    // A title search read through the title index mostly comes in order already.
    if (!std::is_sorted(keys.begin(), keys.end(), less))
        std::sort(keys.begin(), keys.end(), less);
    return idsOf(keys);
}

void RecipeListModel::search(const QString& from, const QString& where, RecordSet& rows)
{
    // The record set is reset before its source is replaced, so no earlier filter or sort applies
    // to the new query.
    if (rows.isOpen())
        rows.close();
    rows.setFilter(QString());
    rows.setSort(QString());
    const SearchTexts plan = recipeSearchPlan(from, where);
    rows.setSource(m_kind == Kind::List
                       ? QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID, "
                                        "Recipes.StorageID, Recipes.Cost from ") + plan.from + QLatin1Char(' ') + plan.where
                       : QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID, "
                                        "Recipes.StorageID, ") + costExpression(m_kind) + QStringLiteral(" as cost FROM ")
                             + plan.from + QLatin1Char(' ') + plan.where);
    // The list is emptied first. If readKeys throws, the DataError leaves the search with no rows.
    setIds({});
    // These are stored before readKeys, which builds its query from them.
    m_from = from;
    m_where = where;
    std::string titles;
    std::vector<Key> keys = readKeys(m_sortColumn, titles);
    setIds(sortedIds(keys, titles, m_sortColumn, m_sortOrder));
    // Reached only when the keys were read and sorted.
    rows.openOnFirstUse();
}

void RecipeListModel::sortByColumn(int column)
{
    // The previous sort is saved so that a failed read can restore both the indicator and the
    // state.
    const int oldColumn = m_sortColumn;
    const Qt::SortOrder oldOrder = m_sortOrder;
    if (column == m_sortColumn)
        m_sortOrder = m_sortOrder == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    else {
        m_sortColumn = column;
        m_sortOrder = Qt::AscendingOrder;
    }
    m_view->header()->setSortIndicator(m_sortColumn, m_sortOrder);
    // With no rows, only the indicator and the stored sort change; the next search applies them.
    if (count() == 0)
        return;

    std::vector<Key> keys;
    std::string titles;
    try {
        keys = readKeys(m_sortColumn, titles);
    } catch (const DataError& e) {
        m_sortColumn = oldColumn;
        m_sortOrder = oldOrder;
        m_view->header()->setSortIndicator(m_sortColumn, m_sortOrder);
        msgBox(failureMessage(QStringLiteral("The recipes could not be sorted."), e), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
        return;
    }
    // Records each row's current place in pos, so rows equal under the new column keep their
    // relative order.
    keepPlaces(keys);
    // reorder is given the selection model so the selection and current row follow their recipes.
    reorder(sortedIds(keys, titles, m_sortColumn, m_sortOrder), m_view->selectionModel());
    if (m_view->currentIndex().isValid())
        m_view->scrollTo(m_view->currentIndex());
}

std::vector<qint64> RecipeListModel::selectedIds() const
{
    return LazyListModel::selectedIds(m_view->selectionModel());
}

std::vector<qint64> RecipeListModel::idsInTitleOrder() const
{
    // Already in title order, so the stored ids are returned without a query. Otherwise the titles
    // are re-read, which can throw DataError.
    if (m_sortColumn == 0 && m_sortOrder == Qt::AscendingOrder)
        return ids();
    std::string titles;
    std::vector<Key> keys = readKeys(NameColumn, titles);
    return sortedIds(keys, titles, 0, Qt::AscendingOrder);
}

std::vector<LazyListModel::Row> RecipeListModel::readRows(const std::vector<qint64>& ids) const
{
    QHash<qint64, Row> byId;
    byId.reserve(qsizetype(ids.size()));
    // One query fetches every requested id through an IN list. The hash lets the rows come back in
    // the order of ids, whatever order the database returns them in.
    SqlRows st(VederID().deVidur(),
               QStringLiteral("SELECT Recipes.RecipeID, Recipes.Title, Recipes.CategoryID, Recipes.StorageID, ")
                   + costExpression(m_kind) + QStringLiteral(" FROM Recipes WHERE Recipes.RecipeID IN (")
                   + idList(ids) + QLatin1Char(')'));
    while (st.next()) {
        // A category or storage that cannot be read names none; a cost shows empty.
        const StoredNumber cost = st.stored(4);
        const qint64 category = st.storedWhole(2).wholeNumber().value_or(0);
        const qint64 storage = st.storedWhole(3).wholeNumber().value_or(0);
        // Storage 1 sets the freezer flag. A cost that cannot be read shows empty in both kinds.
        byId.insert(st.integer(0), Row{{st.text(1), categoryAbbreviation(int(category)),
                                        cost.isUnreadable() ? QString()
                                                            : costShown(cost.orBlank(0).value_or(0), cost.isBlank())},
                                       storage == 1 ? kFreezer : 0});
    }
    std::vector<Row> rows;
    rows.reserve(ids.size());
    for (qint64 id : ids)
        rows.push_back(byId.value(id));
    return rows;
}

QVariant RecipeListModel::rowData(qint64 id, const Row& row, int column, int role) const
{
    switch (role) {
    case Qt::UserRole:   // the row's key
        // The key is the id followed by 'R', for example "42R", and only the name column carries
        // it.
        return column == NameColumn ? QVariant(QString::number(id) + QLatin1Char('R')) : QVariant();
    case Qt::DecorationRole: {
        static const QIcon freezer = freezerIcon();
        return column == NameColumn && (row.flags & kFreezer) ? QVariant(freezer) : QVariant();
    }
    case Qt::FontRole:
    case Qt::ForegroundRole:
        return standardRowLook(id, role);
    default:
        return {};
    }
}

std::unordered_set<qint64> RecipeListModel::idsNamed(const QString& prefix) const
{
    // The query takes one bound parameter, with backslash as the LIKE escape character.
    return idsStartingWith(QStringLiteral("SELECT RecipeID FROM Recipes WHERE Title LIKE ? ESCAPE '\\'"), prefix);
}
