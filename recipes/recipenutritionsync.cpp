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
    const bool changed = bRecordChanged;
    try {
        const QVariantMap row = readRecipeRow(plEditID);
        if (row.isEmpty())
            return;
        if (m_nutritionCalculated) {
            m_doc.recalculate();
            m_doc.takeNutrition();
        }
        const QStringList calculated = m_nutritionCalculated ? m_doc.nutrition().texts() : QStringList();
        const QVector<NutrientField>& fields = nutrientFields();
        for (int i = 0; i < fields.size(); ++i) {
            QLineEdit* box = findChild<QLineEdit*>(QLatin1String(fields[i].field));
            const QString column = QLatin1String(fields[i].column);
            const QVariant value = row.value(column);
            m_row.insert(column, value);
            if (nutrientTyped(box))
                continue;
            if (m_nutritionCalculated) {
                box->setText(calculated[i]);
                m_stored.insert(box, {box->text(), QVariant()});
            } else
                showStoredValue(box, value, formatPlainNumber(value.toDouble()));
        }
    } catch (const DataError& e) {
        showDataError(e);
    }
    setRecordChanged(changed);
}

bool frmRecipe::writesNutrient(QLineEdit* box) const
{
    return bNewRecord || m_nutritionCalculated || nutrientTyped(box);
}

// The calculation filled the boxes: what is typed later differs from that.
void frmRecipe::nutritionCalculated()
{
    m_nutritionCalculated = true;
    for (const NutrientField& f : nutrientFields()) {
        QLineEdit* box = findChild<QLineEdit*>(QLatin1String(f.field));
        m_stored.insert(box, {box->text(), QVariant()});
    }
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
