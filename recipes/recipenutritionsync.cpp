// The recipe editor's nutrient boxes beside another window's writes: the
// batch after an ingredient change (or a sub-recipe's save) may rewrite the
// stored nutrition of the recipe shown. The boxes the cook has not typed into
// follow the file, and the save writes only the nutrients the cook typed or
// the editor calculated, so that it never puts back values gone stale. A box
// counts as typed into while it shows other than what the window put in it.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/money.h"
#include "data/nutritionbatch.h"
#include "data/recordset.h"
#include "recipes/recipenutrition.h"

void frmRecipe::wireNutritionSync()
{
    connect(&storedNutritionNews(), &StoredNutritionNews::rewritten, this, [this](const QList<qint32>& ids) {
        if (m_loaded && !bNewRecord && ids.contains(plEditID))
            takeStoredNutrition();
    });
}

// Typed into: the box no longer shows what the window last put in it.
bool frmRecipe::nutrientTyped(QLineEdit* box) const
{
    const auto it = m_stored.constFind(box);
    return it == m_stored.constEnd() || it->first != box->text();
}

// The boxes not typed into show the recipe's new values without counting as
// a change. Values the editor calculated from its lines are calculated again,
// as the lines on screen may differ from the saved ones.
void frmRecipe::takeStoredNutrition()
{
    if (m_nutritionCalculated) {
        recalculateFromCatalogue();
        return;
    }
    const bool changed = bRecordChanged;
    try {
        const QVariantMap row = readRecipeRow(plEditID);
        if (row.isEmpty())
            return;
        const QVector<NutrientField>& fields = nutrientFields();
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit* box = findChild<QLineEdit*>(QLatin1String(fields[i].field));
            const QString column = QLatin1String(fields[i].column);
            const QVariant value = row.value(column);
            m_row.insert(column, value);
            if (!nutrientTyped(box))
                showStoredValue(box, value, formatPlainNumber);
        }
    } catch (const DataError& e) {
        showDataError(e);
    }
    noteUnreadOnFile();
    setRecordChanged(changed);
}

// Nutrition the editor worked out since the recipe was read holds figures of
// the catalogue as it was then; worked out again from the catalogue as it is
// now, it is what a fresh calculation after reopening gives. A box typed into
// since the calculation keeps its text; the unsaved state stays as it was.
void frmRecipe::recalculateFromCatalogue()
{
    if (!m_nutritionCalculated)
        return;
    const bool changed = bRecordChanged;
    m_doc.recalculate();
    m_doc.takeNutrition();
    showNutrition(true);
    setRecordChanged(changed);
}

bool frmRecipe::writesNutrient(QLineEdit* box) const
{
    return bNewRecord || m_nutritionCalculated || nutrientTyped(box);
}

// The nutrition of the rows, the one rule's; a failure to read is shown here.
RecipeNutrition frmRecipe::countNutrition(const QList<RecipeLine>& rows, int servings)
{
    // Nothing per serving can be worked out from servings on file that count nothing.
    if (const std::optional<UnreadValue> why = storedServingsProblem())
        return nothingCounted(*why);
    try {
        return recipeNutrition(rows, servings);
    } catch (const DataError& e) {
        showDataError(e);
        RecipeNutrition none;
        none.failed = true;
        return none;
    }
}

// The servings box still shows the recipe's Servings as on file, and they
// are no number to divide by (blank, below 1, not a whole number). What the
// cook typed is divided by as typed.
std::optional<UnreadValue> frmRecipe::storedServingsProblem() const
{
    const auto it = m_stored.constFind(ui->txtServings_0);
    if (it == m_stored.constEnd() || it->first != ui->txtServings_0->text()
        || it->second != m_row.value(QStringLiteral("Servings")))
        return std::nullopt;
    return servingsProblem(it->second, QString());
}

// The note speaks of the recipe shown: each time one is shown it is worked
// out from the lines as read, while the boxes keep the values on file.
void frmRecipe::noteUnreadOnFile()
{
    QList<RecipeLine> rows;
    for (int r = 1; r <= m_doc.rowCount(); ++r)
        rows << m_doc.row(r);
    showUnreadNote(countNutrition(rows, m_doc.servings()), false);
}

// Whether there is a note to show.
bool frmRecipe::showUnreadNote(const RecipeNutrition& nutrition, bool shownEmpty)
{
    const QString note = unreadableNote(nutrition, shownEmpty);
    ui->lblUnreadableNutrition->setText(note);
    ui->lblUnreadableNutrition->setVisible(!note.isEmpty());
    return !note.isEmpty();
}

// After a save the boxes show what is on file.
void frmRecipe::nutritionOnFile()
{
    m_nutritionCalculated = false;
    for (const NutrientField& f : nutrientFields()) {
        QLineEdit* box = findChild<QLineEdit*>(QLatin1String(f.field));
        m_stored.insert(box, {box->text(), m_row.value(QLatin1String(f.column))});
    }
}
