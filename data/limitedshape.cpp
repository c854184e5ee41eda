/*
 * Makes limited copies of a ShapeSpec by splicing a condition into the query text of the parent
 * and, for some functions, of its children. withCondition does the splicing, and each public
 * function chooses which levels get it. The shape passed in is never changed: each function edits
 * and returns its own copy.
 */
#include "data/limitedshape.h"

#include <QRegularExpression>

namespace {

// Adds a condition to one of the program's own query texts: before its
// GROUP BY or ORDER BY, joined to the WHERE it may already have.
QString withCondition(QString sql, const QString& condition)
{
    static const QRegularExpression where(QStringLiteral("\\bwhere\\b"), QRegularExpression::CaseInsensitiveOption);
    // The condition goes before the last GROUP BY, else before the last ORDER BY, else at the end:
    // "SELECT * FROM R ORDER BY Title" becomes "SELECT * FROM R WHERE x = ? ORDER BY Title", with
    // an extra space around the insert.
    qsizetype end = sql.lastIndexOf(QLatin1String("GROUP BY"), -1, Qt::CaseInsensitive);
    if (end < 0)
        end = sql.lastIndexOf(QLatin1String("ORDER BY"), -1, Qt::CaseInsensitive);
    if (end < 0)
        end = sql.size();
    // Only the text before the insertion point is searched for WHERE as a whole word in any case,
    // which decides between joining with AND and starting a new WHERE.
    const bool hasWhere = sql.left(end).contains(where);
    sql.insert(end, (hasWhere ? QStringLiteral(" AND ") : QStringLiteral(" WHERE ")) + condition + QLatin1Char(' '));
    return sql;
}

} // namespace

ShapeSpec limitedToOneRow(const ShapeSpec& shape, const QString& column)
{
    ShapeSpec limited = shape;
    limited.sql = withCondition(shape.sql, column + QStringLiteral(" = ?"));
    for (ShapeChild& c : limited.children)
        c.shape.sql = withCondition(c.shape.sql, c.childColumns.value(0) + QStringLiteral(" = ?"));
    return limited;
}

ShapeSpec limitedParentToOneRow(const ShapeSpec& shape, const QString& column)
{
    return withParentCondition(shape, column + QStringLiteral(" = ?"));
}

ShapeSpec withParentCondition(const ShapeSpec& shape, const QString& condition)
{
    ShapeSpec limited = shape;
    limited.sql = withCondition(shape.sql, condition);
    return limited;
}

ShapeSpec withConditionAtEveryLevel(const ShapeSpec& shape, const QString& condition)
{
    ShapeSpec limited = shape;
    limited.sql = withCondition(shape.sql, condition);
    for (ShapeChild& c : limited.children)
        c.shape = withConditionAtEveryLevel(c.shape, condition);
    return limited;
}
