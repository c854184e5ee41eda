#pragma once
// The rows an export writes, read straight from the connection: the recipes
// of the export in id order, each followed by its ingredient lines, and the
// user ingredients they use. The check before the file dialog and the
// writer after it walk the same rows the same way.

#include "data/sqlrows.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The columns of a query as the file writes them, in the query's order.
struct WrittenColumns {
    QList<int> at;        // column numbers in the query
    QStringList names;
};

class ExportRows {
public:
    // Opens the recipes of `ids` and their lines. Throws DataError.
    explicit ExportRows(const QList<qint64>& ids);
    ~ExportRows();

    // Steps to the next recipe: false after the last.
    bool nextRecipe();
    const SqlRows& recipe() const { return *m_recipes; }
    qint64 recipeId() const { return m_recipeId; }
    QString title() const;
    // Steps to the next line of the current recipe: false after its last.
    // The lines of a recipe that is not on file are never reached.
    bool nextLine();
    const SqlRows& line() const { return *m_lines; }

    const WrittenColumns& recipeColumns() const { return m_recipeCols; }
    // A line's columns but ID and RecipeID, which the importer gives anew.
    const WrittenColumns& lineColumns() const { return m_lineCols; }

private:
    std::unique_ptr<SqlRows> m_recipes, m_lines;
    WrittenColumns m_recipeCols, m_lineCols;
    int m_recipeIdAt = -1, m_titleAt = -1, m_lineRecipeAt = -1;
    qint64 m_recipeId = 0;
    bool m_moreLines = false;
    bool m_lineTaken = true;   // the line the cursor is on was handed out
};

// The user ingredients the lines of the recipes use, each once, in the
// order the file writes them (every column). Throws DataError.
std::unique_ptr<SqlRows> openUserIngredientRows(const QList<qint64>& ids);
WrittenColumns allColumns(const SqlRows& rows);

// The column numbered by name (any case), or -1.
int columnNumber(const SqlRows& rows, const char* name);
// A whole number of the row, or nothing when it cannot be read as one.
std::optional<qint64> wholeAt(const SqlRows& rows, int col);
