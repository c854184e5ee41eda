#pragma once
// One ingredient line of a recipe as the editor's grid holds it and the save
// stores it: an ingredient, or another recipe used in batches (unit RECIPE).

#include "data/catalogueids.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <initializer_list>
#include <optional>

struct RecipeLine {
    int order = 0;             // its place in the recipe, from 1
    QString amountText;        // as typed: "1 1/2"
    QString unitName;
    QString name;              // the ingredient's name or the sub-recipe's title
    QString preparation;
    qint32 ingredientId = 0;
    qint32 subRecipeId = 0;
    qint32 unitId = 0;
    // A line read with a value that cannot be read (an id or unit stored as
    // "50x", an amount text that says no number): the file's values of the
    // columns IngredientID, IngrRecipeID, UnitID, Amount, TextAmount and
    // Preparation that the cook has not set since. The save writes them back
    // as stored, so that nothing the cook did not change is lost. Empty for
    // every other line.
    QVariantMap stored;
    // A line stored with no TextAmount (Null): its Amount as stored, which is
    // its amount until the cook types one; amountText shows it as a kitchen
    // fraction. Empty for every other line.
    std::optional<QVariant> amountOnly;
    // Each id that is not 0 and names no row on file, by column
    // ("IngredientID" -> "ingredient 12").
    // Kept as stored, like a value that cannot be read, until the cook
    // replaces it.
    QMap<QString, QString> gone;
    // Read from the file with the unit RECIPE and no recipe (another program
    // wrote it): marked and counted nothing until the cook picks its recipe
    // or another unit.
    bool storedWithoutRecipe = false;

    // Nothing typed in amount, unit, name or preparation: no line at all.
    bool isBlank() const
    {
        return (amountText.trimmed() + unitName.trimmed() + name.trimmed() + preparation.trimmed()).isEmpty();
    }
    bool usesRecipe() const { return unitName == QLatin1String(kRecipeUnitName); }

    // The ids this line goes by that cannot be read: UnitID, and IngrRecipeID
    // on a RECIPE line, IngredientID on any other.
    QStringList unreadIds() const;
    // The amount it counts: what its text reads, or for a line stored with no
    // text its Amount within the same bound; nothing when that cannot be read.
    std::optional<double> amount() const;
    bool amountUnread() const { return !amount(); }
    // Not counted: an id it goes by or its amount cannot be read, an id
    // names no row, or it was stored as a RECIPE line without a recipe.
    bool isUnread() const
    {
        return amountUnread() || !unreadIds().isEmpty() || !gone.isEmpty() || storedWithoutRecipe;
    }
    // The cook set these columns: they are written from the line now. Once
    // no value that cannot be read is left, the line is an ordinary one.
    void replaceStored(std::initializer_list<const char*> columns);
};
