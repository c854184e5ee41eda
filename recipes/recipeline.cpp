#include "recipes/recipeline.h"

#include "data/amounts.h"
#include "data/storednumber.h"

namespace {

bool storedUnreadable(const QString& column, const QVariant& value)
{
    if (column == QLatin1String("TextAmount"))
        return !value.isNull() && !readAmountText(value.toString());
    if (column == QLatin1String("Amount"))
        return StoredNumber::of(value).isUnreadable();
    if (column == QLatin1String("Preparation"))
        return false;
    return StoredNumber::whole(value).isUnreadable();
}

} // namespace

QStringList RecipeLine::unreadIds() const
{
    QStringList out;
    for (const char* column : {usesRecipe() ? "IngrRecipeID" : "IngredientID", "UnitID"}) {
        const auto it = stored.constFind(QLatin1String(column));
        if (it != stored.constEnd() && StoredNumber::whole(*it).isUnreadable())
            out << QLatin1String(column);
    }
    return out;
}

bool RecipeLine::amountUnread() const
{
    return !readAmountText(amountText);
}

void RecipeLine::replaceStored(std::initializer_list<const char*> columns)
{
    for (const char* column : columns)
        stored.remove(QLatin1String(column));
    for (auto it = stored.constBegin(); it != stored.constEnd(); ++it)
        if (storedUnreadable(it.key(), it.value()))
            return;
    stored.clear();
}
