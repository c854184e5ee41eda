#pragma once
// One ingredient line of a recipe as the editor's grid holds it and the save
// stores it: an ingredient, or another recipe used in batches (unit RECIPE).

#include "data/catalogueids.h"

#include <QString>

struct RecipeLine {
    int order = 0;             // its place in the recipe, from 1
    QString amountText;        // as typed: "1 1/2"
    QString unitName;
    QString name;              // the ingredient's name or the sub-recipe's title
    QString preparation;
    qint32 ingredientId = 0;
    qint32 subRecipeId = 0;
    qint32 unitId = 0;

    // Nothing typed in amount, unit, name or preparation: no line at all.
    bool isBlank() const
    {
        return (amountText.trimmed() + unitName.trimmed() + name.trimmed() + preparation.trimmed()).isEmpty();
    }
    bool usesRecipe() const { return unitName == QLatin1String(kRecipeUnitName); }
};
