/*
 * Holds the recipe being edited as plain values: its ingredient rows, servings, field texts and
 * categories, with flags for changed, lines changed and new nutrition. Rows are numbered from 1,
 * and load ends the list with a blank row. Each setter returns false when nothing changes.
 * Otherwise it sets the change flags, and changes to amounts, units, items, servings or removed
 * rows run the nutrition rule again. takeNutrition hands each result over once.
 */
#include "recipes/recipedocument.h"

#include <utility>

RecipeDocument::RecipeDocument(NutritionRule rule, ItemFinder finder)
    : m_rule(std::move(rule))
    , m_find(std::move(finder))
{
}

void RecipeDocument::load(QList<RecipeLine> lines, int servings)
{
    m_rows = std::move(lines);
    // A trailing blank row is added; lines() drops blank rows, so it is never returned as a line.
    m_rows.append(RecipeLine{});
    m_servings = servings;
    m_nutrition = {};
    m_calculated = false;
    m_changed = m_linesChanged = m_nutritionNews = false;
}

QList<RecipeLine> RecipeDocument::lines() const
{
    QList<RecipeLine> out;
    for (int r = 1; r <= rowCount(); ++r) {
        RecipeLine line = row(r);
        // The order is the row position, so moves decide the returned order. A blank row in
        // between leaves a gap, for example orders 1 and 3.
        line.order = r;
        if (!line.isBlank())
            out << line;
    }
    return out;
}

bool RecipeDocument::lineChanged(bool recalc)
{
    m_linesChanged = true;
    m_changed = true;
    if (recalc)
        recalculate();
    return true;
}

bool RecipeDocument::setAmount(int r, const QString& text)
{
    if (row(r).amountText == text)
        return false;
    at(r).amountText = text;
    at(r).replaceStored({"Amount", "TextAmount"});
    // An amount change alters nutrition, so the rule runs; a preparation change does not.
    return lineChanged(true);
}

bool RecipeDocument::setPreparation(int r, const QString& text)
{
    if (row(r).preparation == text)
        return false;
    at(r).preparation = text;
    at(r).replaceStored({"Preparation"});
    return lineChanged(false);
}

bool RecipeDocument::setUnit(int r, qint32 unitId, const QString& unitName)
{
    RecipeLine& line = at(r);
    // An empty unit name always means no unit, whatever id came with it.
    if (unitName.isEmpty())
        unitId = 0;
    if (line.unitId == unitId && line.unitName == unitName)
        return false;
    const bool wasRecipe = line.usesRecipe();
    line.unitId = unitId;
    line.unitName = unitName;
    const bool isRecipe = line.usesRecipe();
    line.replaceStored({"UnitID"});
    // When the unit switches the line between ingredient and sub-recipe, its ids no longer fit.
    // The name is looked up as the other kind: "Stock" found as recipe 12 gives subRecipeId 12 and
    // ingredientId 0, and a name not found is cleared.
    if (wasRecipe != isRecipe) {
        line.replaceStored({"IngredientID", "IngrRecipeID"});
        // The name stays only as the name of an item of the new kind.
        const qint32 id = line.name.isEmpty() || !m_find ? 0 : m_find(isRecipe, line.name);
        line.ingredientId = isRecipe ? 0 : id;
        line.subRecipeId = isRecipe ? id : 0;
        if (id == 0)
            line.name.clear();
    }
    return lineChanged(true);
}

bool RecipeDocument::setItem(int r, qint32 id, const QString& name)
{
    RecipeLine& line = at(r);
    // An id of 0 or less, or an empty name, clears the item.
    if (id <= 0 || name.isEmpty()) {
        id = 0;
    }
    const bool sub = line.usesRecipe();
    const qint32 ingredient = sub ? 0 : id;
    const qint32 recipe = sub ? id : 0;
    const QString shown = id ? name : QString();
    if (line.ingredientId == ingredient && line.subRecipeId == recipe && line.name == shown)
        return false;
    // Nutrition runs again only when an id changed, not when only the shown name did.
    const bool other = line.ingredientId != ingredient || line.subRecipeId != recipe;
    line.ingredientId = ingredient;
    line.subRecipeId = recipe;
    line.name = shown;
    line.replaceStored({"IngredientID", "IngrRecipeID"});
    return lineChanged(other);
}

void RecipeDocument::renameItem(int r, const QString& name)
{
    // Only a line that names an item takes the new name; an empty line stays empty.
    if (row(r).ingredientId > 0 || row(r).subRecipeId > 0)
        at(r).name = name;
}

void RecipeDocument::insertRow(int r)
{
    // The new blank row takes position r, pushing the old row r down; r is clamped to the list.
    m_rows.insert(qBound(0, r - 1, rowCount()), RecipeLine{});
}

bool RecipeDocument::removeRow(int r)
{
    if (r < 1 || r > rowCount())
        return false;
    // Removing the last row first appends a fresh blank, so the list still ends with a blank row.
    if (r == rowCount())
        m_rows.append(RecipeLine{});
    m_rows.removeAt(r - 1);
    return lineChanged(true);
}

bool RecipeDocument::moveRow(int r, int direction)
{
    const int to = r + direction;
    if (r < 1 || r > rowCount() || to < 1 || to > rowCount())
        return false;
    // The row swaps with its neighbour; a move off either end returns false and changes nothing.
    m_rows.swapItemsAt(r - 1, to - 1);
    return lineChanged(false);
}

bool RecipeDocument::setServings(int servings)
{
    if (servings == m_servings)
        return false;
    m_servings = servings;
    m_changed = true;
    recalculate();
    return true;
}

void RecipeDocument::recalculate()
{
    m_nutrition = m_rule ? m_rule(m_rows, m_servings) : RecipeNutrition{};
    m_calculated = true;
    m_nutritionNews = true;
}

bool RecipeDocument::setField(const QString& column, const QString& text)
{
    // value() gives an empty string for a missing column, so contains() makes an empty text on a
    // column not yet set count as a change.
    if (m_fields.value(column) == text && m_fields.contains(column))
        return false;
    m_fields.insert(column, text);
    m_changed = true;
    return true;
}

void RecipeDocument::loadFields(QMap<QString, QString> fields, QStringList categories)
{
    m_fields = std::move(fields);
    // Loading fields and categories sets no change flag.
    m_categories = std::move(categories);
}

bool RecipeDocument::setCategories(QStringList ticked)
{
    if (ticked == m_categories)
        return false;
    m_categories = std::move(ticked);
    m_changed = true;
    return true;
}

void RecipeDocument::settleAmountTexts()
{
    // Clears amountOnly on each row whose stored columns no longer include TextAmount.
    for (RecipeLine& line : m_rows)
        if (line.amountOnly && !line.stored.contains(QStringLiteral("TextAmount")))
            line.amountOnly.reset();
}

void RecipeDocument::markSaved()
{
    m_changed = m_linesChanged = false;
}

bool RecipeDocument::takeNutrition()
{
    // Reading the flag clears it, so each calculation is reported once.
    return std::exchange(m_nutritionNews, false);
}
