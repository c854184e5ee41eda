#pragma once
// The recipe the editor has open, as a value: its fields, its ticked
// categories and its ingredient lines row by row as the grid shows them
// (blank rows too), with the servings and the nutrition per serving worked
// out from them. Every change goes through here, so that a line's ids and
// name stay in step (a line names the item whose id it stores, nothing else)
// and the nutrition follows every change it depends on. The grid and the
// boxes show this value; the save stores it.

#include "recipes/recipeline.h"
#include "recipes/recipenutrition.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

class RecipeDocument {
public:
    // The nutrition per serving of the rows for the servings given.
    using NutritionRule = std::function<RecipeNutrition(const QList<RecipeLine>& rows, int servings)>;
    // The id of the item of a kind (ingredient, or recipe when `subRecipe`)
    // whose name is exactly `name`; 0 when there is none.
    using ItemFinder = std::function<qint32(bool subRecipe, const QString& name)>;

    explicit RecipeDocument(NutritionRule rule = recipeNutrition, ItemFinder finder = {});
    void setItemFinder(ItemFinder finder) { m_find = std::move(finder); }

    // A recipe as read: its rows end with one blank row; nothing changed yet.
    // Its nutrition is the stored one until a change works it out afresh.
    void load(QList<RecipeLine> lines, int servings);

    // --- rows, counted from 1 as the cook sees them
    int rowCount() const { return int(m_rows.size()); }
    const RecipeLine& row(int r) const { return m_rows.at(r - 1); }
    // The lines the save stores: the rows that are not blank, each with its
    // row number as its order.
    QList<RecipeLine> lines() const;

    // Each returns whether the value changed. A change of an amount, a unit,
    // an ingredient or a sub-recipe, and a removal, recalculates the nutrition.
    bool setAmount(int r, const QString& text);
    bool setPreparation(int r, const QString& text);
    // A unit switch to or from RECIPE keeps the line's name only when it
    // names an item of the new kind, with that item's id.
    bool setUnit(int r, qint32 unitId, const QString& unitName);
    // The line's ingredient, or its sub-recipe on a RECIPE line; id 0 (or an
    // empty name) leaves the line without one.
    bool setItem(int r, qint32 id, const QString& name);
    // The name a renamed item has now; the same item, so no change.
    void renameItem(int r, const QString& name);

    // A blank row at r: no line, so no change.
    void insertRow(int r);
    void appendRow() { m_rows.append(RecipeLine{}); }
    // Removes row r; the last row, when removed, is replaced by a blank one.
    bool removeRow(int r);
    // Moves row r one up (-1) or down (1); false when there is no row to pass.
    bool moveRow(int r, int direction);

    int servings() const { return m_servings; }
    bool setServings(int servings);
    // Works the nutrition out afresh from the rows (the Calculate button, a
    // sub-recipe stored anew).
    void recalculate();
    const RecipeNutrition& nutrition() const { return m_nutrition; }
    // Whether the nutrition was worked out from the rows since the load.
    bool nutritionCalculated() const { return m_calculated; }

    // --- fields by column name (Title, Directions, ...) and ticked categories
    QString field(const QString& column) const { return m_fields.value(column); }
    bool setField(const QString& column, const QString& text);
    void loadFields(QMap<QString, QString> fields, QStringList categories);
    const QStringList& categories() const { return m_categories; }
    bool setCategories(QStringList ticked);

    // --- change flags
    bool changed() const { return m_changed; }
    bool linesChanged() const { return m_linesChanged; }
    void setLinesChanged(bool changed) { m_linesChanged = changed; }
    // Before the lines are written: a line stored with no amount text is
    // written with the kitchen fraction it shows, and counts that from now.
    void settleAmountTexts();
    // After a save or when changes are dropped.
    void markSaved();
    // Whether the nutrition was worked out afresh since this was last asked.
    bool takeNutrition();

private:
    bool lineChanged(bool recalc);
    RecipeLine& at(int r) { return m_rows[r - 1]; }

    NutritionRule m_rule;
    ItemFinder m_find;
    QList<RecipeLine> m_rows;
    int m_servings = 0;
    RecipeNutrition m_nutrition;
    bool m_calculated = false;
    QMap<QString, QString> m_fields;
    QStringList m_categories;
    bool m_changed = false;
    bool m_linesChanged = false;
    bool m_nutritionNews = false;
};
