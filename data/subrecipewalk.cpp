#include "data/subrecipewalk.h"

#include "data/amounts.h"
#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/linereferences.h"
#include "data/recordset.h"
#include "data/storednumber.h"

#include <QVector>
#include <sqlite3.h>

namespace {

// The statement of `sql`, prepared on first use and bound to `id`.
sqlite3_stmt* boundStatement(Connection& conn, sqlite3_stmt*& st, const QString& sql, qint64 id)
{
    sqlite3* db = conn.handle();
    if (!st && sqlite3_prepare16_v2(db, sql.utf16(), -1, &st, nullptr) != SQLITE_OK) {
        const DataError e(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        sqlite3_finalize(st);
        st = nullptr;
        throw e;
    }
    sqlite3_reset(st);
    bindValue(st, 1, id);
    return st;
}

// Steps to the next row: false after the last; throws DataError on failure.
bool nextRow(sqlite3_stmt* st)
{
    const int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW)
        return true;
    if (rc != SQLITE_DONE) {
        sqlite3* db = sqlite3_db_handle(st);
        const DataError e(QString::fromUtf8(sqlite3_errmsg(db)), sqlite3_errcode(db));
        sqlite3_reset(st);
        throw e;
    }
    return false;
}

// A stored value as the user may find it again: text as it stands.
QString shownValue(const QVariant& v)
{
    if (v.typeId() == QMetaType::QByteArray)
        return QStringLiteral("bytes");
    return v.toString();
}

// The values of a line that cannot be read, named ("ingredient \"Peanuts\"").
QStringList unreadValues(const WalkedLine& line, bool amountsCount)
{
    static const struct {
        const char* column;
        const char* name;
    } kColumns[] = {{"IngrRecipeID", "sub-recipe"}, {"IngredientID", "ingredient"}};
    QStringList found;
    for (const auto& c : kColumns) {
        const QVariant v = line.value(QLatin1String(c.column));
        if (StoredNumber::whole(v).isUnreadable())
            found << QStringLiteral("%1 \"%2\"").arg(QLatin1String(c.name), shownValue(v));
    }
    // The amount the line counts is what its text reads (Amount only behind
    // a Null text), as the editor shows it.
    if (amountsCount) {
        const QVariant text = line.value(QStringLiteral("TextAmount"));
        if (!lineAmount(text, line.value(QStringLiteral("Amount"))))
            found << QStringLiteral("amount \"%1\"").arg(shownValue(text.isNull() ? line.value(QStringLiteral("Amount")) : text));
    }
    return found;
}

} // namespace

WalkedLine::WalkedLine(std::shared_ptr<const QHash<QString, int>> columns, QVariantList values)
    : m_columns(std::move(columns))
    , m_values(std::move(values))
{
}

QVariant WalkedLine::value(const QString& column) const
{
    const int at = m_columns->value(column.toLower(), -1);
    return at < 0 ? QVariant() : m_values.at(at);
}

qint32 WalkedLine::subRecipeId() const
{
    if (unreadable())
        return 0;
    return static_cast<qint32>(StoredNumber::whole(value(QStringLiteral("IngrRecipeID"))).wholeNumber().value_or(0));
}

bool WalkedLine::namesNoRecipe() const
{
    const StoredNumber unit = StoredNumber::whole(value(QStringLiteral("UnitID")));
    if (!unit.isNumber() || *unit.wholeNumber() != kRecipeUnitId)
        return false;
    const StoredNumber sub = StoredNumber::whole(value(QStringLiteral("IngrRecipeID")));
    return !sub.isUnreadable() && sub.wholeNumber().value_or(0) == 0;
}

double WalkedLine::amount() const
{
    return lineAmount(value(QStringLiteral("TextAmount")), value(QStringLiteral("Amount"))).value_or(0);
}

SubRecipeWalk::SubRecipeWalk(Connection& connection, const QString& lineQuery, int maxDepth)
    : m_conn(connection)
    , m_lineQuery(lineQuery)
    , m_maxDepth(maxDepth)
{
}

SubRecipeWalk::~SubRecipeWalk()
{
    sqlite3_finalize(m_lineStatement);
    sqlite3_finalize(m_recipeStatement);
    for (sqlite3_stmt* st : m_onFile)
        sqlite3_finalize(st);
}

QStringList SubRecipeWalk::goneReferences(const WalkedLine& line)
{
    QStringList gone;
    // A sub-recipe line names its sub-recipe, counted in batches whatever its
    // unit says; an ingredient line its ingredient and unit. A leftover id of
    // the other kind names nothing.
    const bool subRecipeLine = StoredNumber::whole(line.value(QStringLiteral("IngrRecipeID"))).wholeNumber().value_or(0) != 0;
    for (std::size_t i = 0; i < std::size(kLineReferences); ++i) {
        const LineReference& r = kLineReferences[i];
        const QLatin1String column(r.column);
        if (subRecipeLine ? column != QLatin1String("IngrRecipeID") : column == QLatin1String("IngrRecipeID"))
            continue;
        // An id that cannot be read is named by unreadValues before this.
        const StoredNumber stored = StoredNumber::whole(line.value(column));
        if (!stored.isNumber() || *stored.wholeNumber() == 0)
            continue;
        const qint64 id = *stored.wholeNumber();
        sqlite3_stmt* st = boundStatement(m_conn, m_onFile[i], QLatin1String(r.onFile), id);
        const bool found = nextRow(st);
        sqlite3_reset(st);
        if (!found)
            gone << QStringLiteral("%1 %2 (no longer in the data file)").arg(QLatin1String(r.name)).arg(id);
    }
    return gone;
}

void SubRecipeWalk::walk(qint32 recipeId, double servingsWanted)
{
    m_ids.clear();
    m_titles.clear();
    enter(recipeId, servingsWanted, false);
}

void SubRecipeWalk::enter(qint32 recipeId, double wanted, bool subRecipe)
{
    if (const qsizetype at = m_ids.indexOf(recipeId); at >= 0) {
        const QString cycle = (m_titles.mid(at) << m_titles.at(at)).join(QStringLiteral(" > "));
        if (!m_cycles.contains(cycle))
            m_cycles << cycle;
        return;
    }

    // The lines are read whole before any is handed on: the calls below read
    // other recipes (and may run other queries) while these wait.
    QVector<WalkedLine> lines;
    {
        sqlite3_stmt* st = boundStatement(m_conn, m_lineStatement, m_lineQuery, recipeId);
        std::shared_ptr<QHash<QString, int>> columns;
        const int count = sqlite3_column_count(st);
        while (nextRow(st)) {
            if (!columns) {
                columns = std::make_shared<QHash<QString, int>>();
                for (int c = count - 1; c >= 0; --c)   // the first of equal names wins
                    columns->insert(QString::fromUtf8(sqlite3_column_name(st, c)).toLower(), c);
            }
            QVariantList values;
            values.reserve(count);
            for (int c = 0; c < count; ++c)
                values << columnValue(st, c);
            lines.append(WalkedLine(columns, std::move(values)));
        }
        sqlite3_reset(st);
    }
    if (lines.isEmpty())
        return;

    WalkedRecipe recipe;
    recipe.id = recipeId;
    {
        sqlite3_stmt* st = boundStatement(m_conn, m_recipeStatement,
                                          QStringLiteral("SELECT Title, Servings FROM Recipes WHERE RecipeID = ?"), recipeId);
        if (nextRow(st)) {
            const auto* title = static_cast<const QChar*>(sqlite3_column_text16(st, 0));
            recipe.title = title ? QString(title, sqlite3_column_bytes16(st, 0) / 2) : QString();
            const StoredNumber servings = StoredNumber::of(columnValue(st, 1));
            recipe.servings = servings.number().value_or(0);
            recipe.servingsUnread = servings.isUnreadable();
        }
        sqlite3_reset(st);
    }
    // A sub-recipe line counts batches: the walk stands for that many times
    // the sub-recipe's own servings.
    recipe.servingsWanted = subRecipe ? wanted * recipe.servings : wanted;
    recipe.depth = int(m_ids.size());
    recipe.path = m_titles.mid(1);
    if (recipe.depth > 0)
        recipe.path << recipe.title;
    if (onRecipe && !onRecipe(recipe))
        return;

    // A line that cannot be read is named by its recipe and the values it
    // holds: the query's order need not be the order the editor shows.
    const QString chain = (m_titles + QStringList{recipe.title}).join(QStringLiteral(" > "));
    for (WalkedLine& line : lines) {
        QStringList values = unreadValues(line, amountsCount);
        if (values.isEmpty() && line.namesNoRecipe())
            values << QStringLiteral("unit RECIPE (names no recipe)");
        if (values.isEmpty())
            values = goneReferences(line);
        if (values.isEmpty())
            continue;
        line.m_unread = QStringLiteral("%1, the line with %2").arg(chain, values.join(QStringLiteral(" and ")));
        if (!m_unreadLines.contains(line.m_unread))
            m_unreadLines << line.m_unread;
    }

    m_ids << recipeId;
    m_titles << recipe.title;
    const bool deeper = m_maxDepth == kEveryDepth || recipe.depth < m_maxDepth;
    for (const WalkedLine& line : lines) {
        if (onLine)
            onLine(recipe, line);
        if (deeper && line.subRecipeId() != 0)
            enter(line.subRecipeId(), line.amount() * recipe.batches(), true);
    }
    m_ids.removeLast();
    m_titles.removeLast();
}
