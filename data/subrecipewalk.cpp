#include "data/subrecipewalk.h"

#include "data/connection.h"
#include "data/sqlrows.h"

#include <QVector>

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
    return value(QStringLiteral("IngrRecipeID")).toInt();
}

double WalkedLine::amount() const
{
    return value(QStringLiteral("Amount")).toDouble();
}

SubRecipeWalk::SubRecipeWalk(Connection& connection, const QString& lineQuery, int maxDepth)
    : m_conn(connection)
    , m_lineQuery(lineQuery)
    , m_maxDepth(maxDepth)
{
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
        SqlRows rows(m_conn, m_lineQuery, {recipeId});
        std::shared_ptr<QHash<QString, int>> columns;
        while (rows.next()) {
            if (!columns) {
                columns = std::make_shared<QHash<QString, int>>();
                for (int c = rows.columnCount() - 1; c >= 0; --c)
                    columns->insert(rows.columnName(c).toLower(), c);   // the first of equal names wins
            }
            QVariantList values;
            values.reserve(rows.columnCount());
            for (int c = 0; c < rows.columnCount(); ++c)
                values << rows.value(c);
            lines.append(WalkedLine(columns, std::move(values)));
        }
    }
    if (lines.isEmpty())
        return;

    WalkedRecipe recipe;
    recipe.id = recipeId;
    {
        SqlRows row(m_conn, QStringLiteral("SELECT Title, Servings FROM Recipes WHERE RecipeID = ?"), {recipeId});
        if (row.next()) {
            recipe.title = row.text(0);
            recipe.servings = row.real(1);
        }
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
