/*
 * Tracks the column values a line keeps as stored, reports the stored ids that cannot be read, and
 * clears that stored copy once nothing gone or unreadable is left in it.
 */
#include "recipes/recipeline.h"

#include "data/amounts.h"
#include "data/storednumber.h"

namespace {

bool storedUnreadable(const QVariantMap& stored, const QString& column, const QVariant& value)
{
    // A stored TextAmount is unreadable when lineAmount makes no amount of it together with the
    // stored Amount.
    if (column == QLatin1String("TextAmount"))
        return !lineAmount(value, stored.value(QStringLiteral("Amount")));
    // Amount is counted only behind a Null text (read with it above); beside
    // a text it is derived from the text when written.
    if (column == QLatin1String("Amount"))
        return false;
    if (column == QLatin1String("Preparation"))
        return false;
    // Any other column, an id, is unreadable when it is no readable whole number.
    return StoredNumber::whole(value).isUnreadable();
}

} // namespace

QStringList RecipeLine::unreadIds() const
{
    QStringList out;
    // Only the id of the line's current kind is checked.
    for (const char* column : {usesRecipe() ? "IngrRecipeID" : "IngredientID", "UnitID"}) {
        const auto it = stored.constFind(QLatin1String(column));
        if (it != stored.constEnd() && StoredNumber::whole(*it).isUnreadable())
            out << QLatin1String(column);
    }
    return out;
}

std::optional<double> RecipeLine::amount() const
{
    // An amount held on its own is read as lineAmount reads it beside a null text; otherwise it
    // comes from the text.
    return amountOnly ? lineAmount(QVariant(), *amountOnly) : readAmountText(amountText);
}

void RecipeLine::replaceStored(std::initializer_list<const char*> columns)
{
    for (const char* column : columns) {
        if (column == QLatin1String("IngrRecipeID") || column == QLatin1String("UnitID"))
            storedWithoutRecipe = false;
        stored.remove(QLatin1String(column));
        gone.remove(QLatin1String(column));
        if (column == QLatin1String("TextAmount"))
            amountOnly.reset();
    }
    // While any column is gone or any remaining value is unreadable, the rest stays; otherwise the
    // whole map is cleared.
    if (!gone.isEmpty())
        return;
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        if (storedUnreadable(stored, it.key(), it.value()))
            return;
    stored.clear();
}
