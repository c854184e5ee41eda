/*
 * Steps through recipes in (Title, RecipeID) order, with titleless recipes first. Every step is a
 * single LIMIT 1 query that lookUp builds, always restricted to recipes whose CategoryID is in
 * Categories. move only changes m_id and m_title when a look-up finds a recipe, so the next step
 * starts from the new one.
 */
#include "recipes/recipetitlewalk.h"

#include "data/connection.h"

namespace {

// RecipeID breaks ties, so the order is total and the row-value comparisons in beside step through
// equal titles one recipe at a time.
const QString kAscending = QStringLiteral("Title, RecipeID");
const QString kDescending = QStringLiteral("Title DESC, RecipeID DESC");

} // namespace

RecipeTitleWalk::RecipeTitleWalk(Connection* conn, qint32 startId)
    : m_conn(conn)
    , m_id(startId)
    , m_title(conn->scalar(QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID = ?"), {startId}))
{
}

qint32 RecipeTitleWalk::move(NavMove where)
{
    qint32 id = 0;
    switch (where) {
    case NavMove::First:
        id = firstOrLast(false);
        break;
    case NavMove::Last:
        id = firstOrLast(true);
        break;
    case NavMove::Next:
        id = beside(true);
        // 0 means there is no neighbour, so Next wraps to the first recipe and Previous wraps to
        // the last.
        if (!id)
            id = firstOrLast(false);
        break;
    case NavMove::Previous:
        id = beside(false);
        if (!id)
            id = firstOrLast(true);
        break;
    }
    // When nothing is found, for example when no recipe is on file, the position stays where it
    // was.
    if (id) {
        m_id = id;
        m_title = m_conn->scalar(QStringLiteral("SELECT Title FROM Recipes WHERE RecipeID = ?"), {id});
    }
    return id;
}

qint32 RecipeTitleWalk::firstOrLast(bool last)
{
    return lookUp(QString(), last ? kDescending : kAscending, {});
}

// The neighbour in title order. Recipes without a title come first, among
// themselves by RecipeID.
qint32 RecipeTitleWalk::beside(bool after)
{
    // Titleless recipes are stepped by RecipeID alone. After the last of them comes the first
    // titled recipe. Before the first of them there is nothing, and move then wraps to the last.
    if (m_title.isNull()) {
        const qint32 id = lookUp(after ? QStringLiteral("Title IS NULL AND RecipeID > ?")
                                       : QStringLiteral("Title IS NULL AND RecipeID < ?"),
                                 after ? QStringLiteral("RecipeID") : QStringLiteral("RecipeID DESC"), {m_id});
        if (id || !after)
            return id;
        return lookUp(QStringLiteral("Title IS NOT NULL"), kAscending, {});
    }
    // The row-value comparison leaves out recipes whose Title is null. So Previous from the first
    // titled recipe looks for the last titleless one instead.
    const qint32 id = lookUp(after ? QStringLiteral("(Title, RecipeID) > (?, ?)") : QStringLiteral("(Title, RecipeID) < (?, ?)"),
                             after ? kAscending : kDescending, {m_title, m_id});
    if (id || after)
        return id;
    return lookUp(QStringLiteral("Title IS NULL"), QStringLiteral("RecipeID DESC"), {});
}

qint32 RecipeTitleWalk::lookUp(const QString& condition, const QString& order, const QVariantList& params)
{
    QString sql = QStringLiteral("SELECT RecipeID FROM Recipes r WHERE EXISTS "
                                 "(SELECT 1 FROM Categories c WHERE c.CategoryID = r.CategoryID)");
    if (!condition.isEmpty())
        sql += QStringLiteral(" AND ") + condition;
    sql += QStringLiteral(" ORDER BY ") + order + QStringLiteral(" LIMIT 1");
    // When no row matches, the result is null and toInt gives 0.
    return m_conn->scalar(sql, params).toInt();
}
