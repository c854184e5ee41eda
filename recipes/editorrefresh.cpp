// What the recipe editor shows of the catalogue, taken afresh when it becomes
// active after another window changed it: the names of the ingredients and
// sub-recipes its lines use, the categories, and the nutrition it calculated.
// Only what is shown follows; the recipe's change flags and the cell being
// typed in stay.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/errors.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "recipes/recipegridcolumns.h"
#include "recipes/recipekeywords.h"

#include <QListWidget>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <tuple>
#include <utility>

namespace {

// The line's ingredient or sub-recipe, as the readers of the grid take it.
struct LineName {
    bool subRecipe = false;
    qint32 id = 0;
};

LineName lineNameAt(const frmRecipe& editor, int row)
{
    const RecipeLine& line = editor.document().row(row);
    return {line.usesRecipe(), line.usesRecipe() ? line.subRecipeId : line.ingredientId};
}

// The names on file of the lines' ingredients and of their sub-recipes.
std::pair<QHash<qint64, QString>, QHash<qint64, QString>> lineNamesOnFile(const frmRecipe& editor)
{
    QSet<qint64> ingredients, recipes;
    for (int row = 1; row <= editor.document().rowCount(); ++row) {
        const LineName line = lineNameAt(editor, row);
        if (line.id > 0)
            (line.subRecipe ? recipes : ingredients).insert(line.id);
    }
    Connection& conn = VederID().deVidur();
    return {textsByIds(conn, QStringLiteral("SELECT IngredientID, Name FROM Ingredients "
                                            "WHERE IngredientID IN (SELECT value FROM json_each(?))"),
                       ingredients),
            textsByIds(conn, QStringLiteral("SELECT RecipeID, Title FROM Recipes "
                                            "WHERE RecipeID IN (SELECT value FROM json_each(?))"),
                       recipes)};
}

std::vector<quint64> catalogueWrites()
{
    const Connection& conn = VederID().deVidur();
    return {conn.writesTo("Ingredients"), conn.writesTo("Recipes"), conn.writesTo("Keywords"), conn.writesTo("Units")};
}

} // namespace

// The names on file of the lines' ingredients and sub-recipes, kept for
// those not kept yet: when the editor is left and whenever it is back, so
// that a line still showing one of them can follow a rename made meanwhile.
void frmRecipe::noteCatalogueNames()
{
    if (!m_loaded)
        return;
    if (m_catalogueSeen.empty())
        m_catalogueSeen = catalogueWrites();
    try {
        const auto [ingredients, recipes] = lineNamesOnFile(*this);
        for (auto it = ingredients.cbegin(); it != ingredients.cend(); ++it)
            m_ingredientsSeen.insert(it.key(), m_ingredientsSeen.value(it.key(), it.value()));
        for (auto it = recipes.cbegin(); it != recipes.cend(); ++it)
            m_recipesSeen.insert(it.key(), m_recipesSeen.value(it.key(), it.value()));
    } catch (const DataError& e) {
        // Nothing is lost: a line whose name was not kept keeps the one it shows.
        failureInWords(QStringLiteral("The names of the recipe's lines could not be read."), e);
    }
}

void frmRecipe::refreshFromCatalogue()
{
    if (!m_loaded)
        return;
    const std::vector<quint64> now = catalogueWrites();
    if (!m_catalogueSeen.empty() && now != m_catalogueSeen) {
        try {
            if (now[0] != m_catalogueSeen[0] || now[1] != m_catalogueSeen[1])
                renameLines();
            if (now[2] != m_catalogueSeen[2])
                refreshCategories();
            if (now[0] != m_catalogueSeen[0] || now[1] != m_catalogueSeen[1] || now[3] != m_catalogueSeen[3])
                recalculateFromCatalogue();
        } catch (const DataError& e) {
            // What is shown stays; activation comes again and again, so the
            // failure goes to the log rather than into a box.
            failureInWords(QStringLiteral("The names of the recipe's lines and categories could not be read again."),
                           e);
        }
    }
    m_catalogueSeen = now;
    noteCatalogueNames();
}

// A line that shows the name its ingredient or sub-recipe had when the editor
// was left shows the name it has now. A name the line holds for another
// reason (a sub-recipe's title left after its unit changed) stays, and so
// does the cell being typed in.
void frmRecipe::renameLines()
{
    const auto [ingredients, recipes] = lineNamesOnFile(*this);
    const bool typing = m_openEditor && (m_openEditor == ui->comboIngr || m_openEditor == ui->comboReci);
    for (int row = 1; row <= m_doc.rowCount(); ++row) {
        if (typing && row == iEditRow)
            continue;
        const LineName line = lineNameAt(*this, row);
        const QHash<qint64, QString>& before = line.subRecipe ? m_recipesSeen : m_ingredientsSeen;
        const QHash<qint64, QString>& after = line.subRecipe ? recipes : ingredients;
        const QString shown = m_doc.row(row).name;
        const auto was = before.constFind(line.id);
        const auto is = after.constFind(line.id);
        if (was != before.constEnd() && is != after.constEnd() && shown == *was && *is != shown) {
            m_doc.renameItem(row, *is);
            showLine(row);
        }
    }
    m_ingredientsSeen = ingredients;
    m_recipesSeen = recipes;
}

// The categories as the file holds them now, those the recipe's keyword text
// names ticked. The text keeps a category the recipe had stored that is no
// longer listed, and loses one ticked since that Preferences deleted: what a
// save adds is what is ticked. A text naming the same categories stays as it
// is, and so does the change flag.
void frmRecipe::refreshCategories()
{
    QStringList keywords;
    SqlRows rows(VederID().deVidur(), QStringLiteral("SELECT Keyword FROM Keywords"));
    while (rows.next()) {
        const QString keyword = rows.text(0);
        if (!keyword.trimmed().isEmpty())
            keywords << keyword;
    }
    const QString current = ui->txtKeywords->text();
    const bool filling = m_filling;
    m_filling = true;
    showCategories(keywords, current);
    m_filling = filling;
    const QString now = keywordTextOfList(current);
    const QStringList before = recipeKeywordNames(current), after = recipeKeywordNames(now);
    if (QSet<QString>(before.cbegin(), before.cend()) != QSet<QString>(after.cbegin(), after.cend()))
        ui->txtKeywords->setText(now);
}
