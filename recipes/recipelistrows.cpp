#include "recipes/recipelistrows.h"

#include "data/money.h"
#include "data/recordset.h"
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

#include <sqlite3.h>

#include <algorithm>
#include <memory>

namespace {

constexpr int kFirstRows = 200;   // items made at once: more than a screenful
constexpr int kFetchChunk = 500;  // recipe ids per look-up of the rows shown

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
    return kind == RecipeListRows::Kind::List ? QStringLiteral("Recipes.Cost")
                                              : QStringLiteral("round(Recipes.Cost*1.0/Recipes.Servings,2)");
}

// A prepared statement of the data file's connection, finalized when left.
class Statement {
public:
    explicit Statement(const QString& sql)
    {
        m_db = VederID().deVidur().handle();
        if (sqlite3_prepare16_v2(m_db, sql.utf16(), -1, &m_st, nullptr) != SQLITE_OK) {
            const DataError e(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
            sqlite3_finalize(m_st);
            throw e;
        }
    }
    ~Statement() { sqlite3_finalize(m_st); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    bool next()
    {
        const int rc = sqlite3_step(m_st);
        if (rc == SQLITE_ROW)
            return true;
        if (rc != SQLITE_DONE)
            throw DataError(QString::fromUtf8(sqlite3_errmsg(m_db)), sqlite3_errcode(m_db));
        return false;
    }
    qint64 integer(int col) const { return sqlite3_column_int64(m_st, col); }
    double real(int col) const { return sqlite3_column_double(m_st, col); }
    bool isNull(int col) const { return sqlite3_column_type(m_st, col) == SQLITE_NULL; }
    std::string_view utf8(int col) const
    {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(m_st, col));
        return p ? std::string_view(p, size_t(sqlite3_column_bytes(m_st, col))) : std::string_view();
    }
    QString text(int col) const
    {
        const auto* p = static_cast<const QChar*>(sqlite3_column_text16(m_st, col));
        return p ? QString(p, sqlite3_column_bytes16(m_st, col) / 2) : QString();
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_st = nullptr;
};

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

int compareTitles(std::string_view a, std::string_view b)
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

struct RecipeListRows::Key {
    qint64 id;
    int pos;                // place before this sort: equal rows keep it (by id in a new search)
    size_t title, length;   // the title's UTF-8 bytes in the titles read
    Shown shown;            // the rest of the row, when read whole
    QString costText;       // the finder's cost as shown, when sorting by it
};

RecipeListRows::RecipeListRows(QTreeWidget* list, Kind kind) : QObject(list), m_list(list), m_kind(kind)
{
    list->setSortingEnabled(false);
    list->installEventFilter(this);
    connect(list->header(), &QHeaderView::sectionClicked, this, &RecipeListRows::sortByColumn);
    connect(list->verticalScrollBar(), &QScrollBar::valueChanged, this, &RecipeListRows::fillAsScrolled);
    connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, &RecipeListRows::fillAsScrolled);
}

std::vector<RecipeListRows::Key> RecipeListRows::readKeys(bool whole, std::string& titles) const
{
    QString select = QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title");
    if (whole)
        select += QStringLiteral(", Recipes.CategoryID, Recipes.StorageID, ") + costExpression(m_kind);
    select += QStringLiteral(" FROM ");
    const QString tail = QLatin1Char(' ') + m_where;

    std::unique_ptr<Statement> st;
    // A search of the titles alone reads the title index, not the recipes.
    if (!whole && m_from.trimmed().compare(QLatin1String("recipes"), Qt::CaseInsensitive) == 0
        && onlyTitleAndId(m_where)) {
        try {
            st = std::make_unique<Statement>(select + QStringLiteral("Recipes INDEXED BY RecipesTitle") + tail);
        } catch (const DataError&) {
        }
    }
    if (!st)
        st = std::make_unique<Statement>(select + m_from + tail);

    const bool costText = whole && m_sortColumn == 2 && m_kind == Kind::Finder;
    QHash<double, QString> costTexts;   // many recipes share a cost
    std::vector<Key> keys;
    while (st->next()) {
        const std::string_view title = st->utf8(1);
        Key k{st->integer(0), 0, titles.size(), title.size(), Shown(), QString()};
        titles.append(title);
        if (whole) {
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
        return c >= 0 && c <= 6 ? typeRank[size_t(c)] : typeRank[0];
    };
    const int col = m_sortColumn;
    const bool list = m_kind == Kind::List;
    const int sign = m_sortOrder == Qt::AscendingOrder ? 1 : -1;
    auto less = [&](const Key& a, const Key& b) {
        int c = 0;
        if (col == 0)
            c = compareTitles(title(a), title(b));
        else if (col == 1) {
            c = type(a) - type(b);
            if (c == 0 && list)
                c = compareTitles(title(a), title(b));
        } else if (list)
            c = a.shown.cost < b.shown.cost ? -1 : (b.shown.cost < a.shown.cost ? 1 : 0);
        else
            c = a.costText.compare(b.costText, Qt::CaseInsensitive);
        if (c != 0)
            return sign * c < 0;
        return a.pos != b.pos ? a.pos < b.pos : a.id < b.id;
    };
    // A title search read through the title index mostly comes in order already.
    if (!std::is_sorted(keys.begin(), keys.end(), less))
        std::sort(keys.begin(), keys.end(), less);
    m_ids.clear();
    m_ids.shrink_to_fit();
    m_ids.reserve(keys.size());
    for (const Key& k : keys)
        m_ids.push_back(k.id);
}

void RecipeListRows::fillFromKeys(int rows, const std::vector<Key>& keys, const std::string& titles)
{
    if (m_sortColumn == 0) {
        fillTo(rows);   // keys of titles alone: the rows shown are read by id
        return;
    }
    std::vector<Shown> shown;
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
    m_filled += int(items.size());
}

void RecipeListRows::search(const QString& from, const QString& where, RecordSet& rows)
{
    if (rows.isOpen())
        rows.close();
    rows.setFilter(QString());
    rows.setSort(QString());
    rows.setSource(m_kind == Kind::List
                       ? QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID, "
                                        "Recipes.StorageID, Recipes.Cost from ") + from + QLatin1Char(' ') + where
                       : QStringLiteral("SELECT DISTINCT Recipes.RecipeID, Recipes.Title,Recipes.CategoryID, "
                                        "Recipes.StorageID, round(Recipes.Cost*1.0/Recipes.Servings,2) as cost FROM ")
                             + from + QLatin1Char(' ') + where);
    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_ids.clear();
    m_filled = 0;
    m_from = from;
    m_where = where;
    try {
        std::string titles;
        std::vector<Key> keys = readKeys(m_sortColumn != 0, titles);
        sortIds(keys, titles);
        fillFromKeys(kFirstRows, keys, titles);
        rows.openOnFirstUse();
    } catch (const DataError&) {
        m_ids.clear();
        m_list->clear();
        m_filled = 0;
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
    QSet<qint64> selected;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        if (m_list->topLevelItem(i)->isSelected())
            selected.insert(rowId(m_list->topLevelItem(i)));
    const qint64 current = m_list->currentItem() ? rowId(m_list->currentItem()) : -1;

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
    QHash<qint64, int> place;
    place.reserve(qsizetype(m_ids.size()));
    for (int i = 0; i < int(m_ids.size()); ++i)
        place.insert(m_ids[size_t(i)], i);
    for (Key& k : keys)
        k.pos = place.value(k.id, int(m_ids.size()));
    sortIds(keys, titles);

    m_list->setUpdatesEnabled(false);
    m_list->clear();
    m_filled = 0;
    int last = kFirstRows;
    for (int i = 0; i < int(m_ids.size()); ++i)
        if (selected.contains(m_ids[size_t(i)]) || m_ids[size_t(i)] == current)
            last = std::max(last, i + 1);
    fillFromKeys(last, keys, titles);
    for (int i = 0; i < m_list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = m_list->topLevelItem(i);
        const qint64 id = rowId(item);
        if (id == current)
            m_list->setCurrentItem(item, 0, QItemSelectionModel::NoUpdate);
        if (selected.contains(id))
            item->setSelected(true);
    }
    m_list->setUpdatesEnabled(true);
}

QTreeWidgetItem* RecipeListRows::makeItem(qint64 id, const Shown& r, const QFont& bold) const
{
    static const QIcon freezer = freezerIcon();
    static const QBrush blue(QColor(0, 0, 128));
    auto* item = new QTreeWidgetItem(QStringList{r.title, categoryAbbreviation(r.category), costShown(r)});
    item->setData(0, Qt::UserRole, QString::number(id) + QLatin1Char('R'));
    if (m_kind == Kind::List)
        item->setTextAlignment(1, Qt::AlignCenter);
    item->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    if (r.freezer)
        item->setIcon(0, freezer);
    for (int c = 0; c < 3; ++c) {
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
    if (rows <= m_filled)
        return;
    std::vector<Shown> shown;
    shown.reserve(size_t(rows - m_filled));
    try {
        for (int from = m_filled; from < rows; from += kFetchChunk) {
            const int to = std::min(rows, from + kFetchChunk);
            QString ids;
            for (int i = from; i < to; ++i)
                ids += (i > from ? QStringLiteral(",") : QString()) + QString::number(m_ids[size_t(i)]);
            QHash<qint64, Shown> byId;
            Statement st(QStringLiteral("SELECT Recipes.RecipeID, Recipes.Title, Recipes.CategoryID, Recipes.StorageID, ")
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
        return;
    }
    addRows(shown);
}

void RecipeListRows::fillAsScrolled()
{
    const QScrollBar* bar = m_list->verticalScrollBar();
    if (m_filled < count() && bar->value() >= bar->maximum() - bar->pageStep())
        fillTo(m_filled + kFirstRows);
}

QTreeWidgetItem* RecipeListRows::rowOfRecipe(qint64 recipeId)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), recipeId);
    if (it == m_ids.end())
        return nullptr;
    const int row = int(it - m_ids.begin());
    fillTo(row + 1);
    return m_list->topLevelItem(row);
}

qint64 RecipeListRows::rowId(const QTreeWidgetItem* item)
{
    QString key = item->data(0, Qt::UserRole).toString();
    key.chop(1);   // the trailing "R"
    return key.toLongLong();
}

bool RecipeListRows::eventFilter(QObject* watched, QEvent* event)
{
    // The list's own Select All takes every row of the result.
    if (watched == m_list && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->matches(QKeySequence::SelectAll))
        fillAll();
    return QObject::eventFilter(watched, event);
}
