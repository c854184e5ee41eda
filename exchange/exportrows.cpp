/*
 * Reads an export's recipes and their ingredient lines as two queries, both ordered by RecipeID,
 * and walks them together like a merge. nextRecipe moves the recipe cursor. nextLine then hands
 * out the lines whose RecipeID equals the current recipe's, and leaves a line of a later recipe on
 * the cursor for that recipe. Column lists and positions are found once, by name in any case, in
 * the constructor.
 */
#include "exchange/exportrows.h"

#include "data/vederid.h"
#include "exchange/exportrecipes.h"

namespace {

// Keeps each column whose name is not in `skip` (any case) with its position, in query order; an
// empty `skip` keeps them all.
WrittenColumns columnsBut(const SqlRows& rows, const QStringList& skip)
{
    WrittenColumns cols;
    for (int i = 0; i < rows.columnCount(); ++i) {
        const QString name = rows.columnName(i);
        if (skip.contains(name, Qt::CaseInsensitive))
            continue;
        cols.at << i;
        cols.names << name;
    }
    return cols;
}

} // namespace

int columnNumber(const SqlRows& rows, const char* name)
{
    for (int i = 0; i < rows.columnCount(); ++i)
        if (rows.columnName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

std::optional<qint64> wholeAt(const SqlRows& rows, int col)
{
    return rows.storedWhole(col).wholeNumber();
}

WrittenColumns allColumns(const SqlRows& rows)
{
    return columnsBut(rows, {});
}

ExportRows::ExportRows(const QList<qint64>& ids)
{
    Connection& conn = VederID().deVidur();
    const QString in = joinIds(ids);
    // Both in recipe order (the key's own order, and its index for the
    // lines), so that each recipe meets its lines as it goes.
    m_recipes = std::make_unique<SqlRows>(
        conn, QStringLiteral("SELECT * FROM Recipes WHERE RecipeID in (") + in + QStringLiteral(") ORDER BY RecipeID"));
    m_lines = std::make_unique<SqlRows>(
        conn, QStringLiteral("SELECT * FROM RecipeIngredients WHERE RecipeID in (") + in
                  + QStringLiteral(") ORDER BY RecipeID"));
    m_recipeCols = allColumns(*m_recipes);
    m_lineCols = columnsBut(*m_lines, {QStringLiteral("ID"), QStringLiteral("RecipeID")});
    m_recipeIdAt = columnNumber(*m_recipes, "RecipeID");
    m_titleAt = columnNumber(*m_recipes, "Title");
    m_lineRecipeAt = columnNumber(*m_lines, "RecipeID");
}

ExportRows::~ExportRows() = default;

// A recipe row whose RecipeID is not a whole number is passed over, and so are its lines, since
// nextLine matches lines against m_recipeId.
bool ExportRows::nextRecipe()
{
    while (m_recipes->next()) {
        if (const auto id = wholeAt(*m_recipes, m_recipeIdAt)) {
            m_recipeId = *id;
            return true;
        }
    }
    return false;
}

QString ExportRows::title() const
{
    return m_recipes->text(m_titleAt);
}

// m_lineTaken starts true, so the first call reads the first line. A line above the current recipe
// stays unread. Any other line is marked taken before the match, so a line of a recipe that was
// never reached is skipped. Example: recipe 5 is not on file and the lines belong to 3, 5 and 7.
// Recipe 3 gets its line and stops at 5 (5 > 3). Recipe 7 takes 5, drops it (5 ≠ 7), then returns
// 7.
bool ExportRows::nextLine()
{
    for (;;) {
        if (m_lineTaken) {
            m_moreLines = m_lines->next();
            m_lineTaken = false;
        }
        if (!m_moreLines)
            return false;
        // The query picks lines by whole RecipeIDs only.
        const auto owner = wholeAt(*m_lines, m_lineRecipeAt);
        if (owner && *owner > m_recipeId)
            return false;   // the next recipe's: kept for it
        m_lineTaken = true;
        if (owner && *owner == m_recipeId)
            return true;
    }
}

std::unique_ptr<SqlRows> openUserIngredientRows(const QList<qint64>& ids)
{
    return std::make_unique<SqlRows>(VederID().deVidur(), userIngredientsSql(ids));
}
