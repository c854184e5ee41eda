#include "menus/shoppinggeneration.h"

#include "data/errors.h"
#include "data/amounts.h"
#include "data/catalogueids.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/subrecipewalk.h"
#include "data/vederid.h"
#include "menus/menudocument.h"

#include <cmath>

namespace {

// The default store section, read once a line needs it.
class DefaultSection {
public:
    explicit DefaultSection(Connection& conn) : m_conn(conn) {}
    void fill(ShoppingItem& item)
    {
        if (!m_read) {
            const QVariant name = m_conn.scalar(
                QStringLiteral("SELECT SectionName FROM StoreSections WHERE StoreSectionID=?"), {kDefaultStoreSection});
            m_name = name.isNull() ? QStringLiteral("Other") : name.toString();
            m_order = storedSectionOrder(m_conn.scalar(
                QStringLiteral("SELECT SectionOrder FROM StoreSections WHERE StoreSectionID=?"), {kDefaultStoreSection}));
            m_read = true;
        }
        item.sectionId = kDefaultStoreSection;
        item.sectionName = m_name;
        item.sectionOrder = m_order;
    }

private:
    Connection& m_conn;
    bool m_read = false;
    QString m_name;
    int m_order = 0;
};

ShoppingItem itemOf(const WalkedRecipe& recipe, const WalkedLine& line, DefaultSection& fallback)
{
    ShoppingItem item;
    item.name = line.value(QStringLiteral("Name")).toString();
    // Written as the scaling always was, so amounts come out to the last bit the same.
    item.amount = line.amount() * recipe.servingsWanted / recipe.servings;
    item.amountText = formatFraction(item.amount);
    item.unit = line.value(QStringLiteral("UnitName")).toString();
    item.prep = line.value(QStringLiteral("Preparation")).toString();
    item.usedIn = recipe.title;
    const QVariant section = line.value(QStringLiteral("StoreSectionID"));
    if (section.isNull()) {
        fallback.fill(item);
    } else {
        item.sectionId = static_cast<qint32>(StoredNumber::whole(section).wholeNumber().value_or(kDefaultStoreSection));
        item.sectionName = line.value(QStringLiteral("SectionName")).toString();
        item.sectionOrder = storedSectionOrder(line.value(QStringLiteral("SectionOrder")));
    }
    return item;
}

} // namespace

ShoppingGeneration generateShoppingItems(const QList<MenuLine>& lines)
{
    DataEnvironment& env = VederID();
    ShoppingGeneration made;
    DefaultSection fallback(env.deVidur());
    SubRecipeWalk walk(env.deVidur(), env.command(QStringLiteral("RecipeShoppingListCreate")).shape.sql,
                       SubRecipeWalk::kEveryDepth);
    // Without servings nothing can be scaled: the recipe adds no amounts.
    walk.onRecipe = [&made](const WalkedRecipe& recipe) {
        if (recipe.servingsUnread) {
            const QString words = recipe.title + QStringLiteral(", its servings");
            if (!made.unread.contains(words))
                made.unread << words;
            return false;
        }
        if (recipe.servings > 0)
            return true;
        if (!made.noServings.contains(recipe.title))
            made.noServings << recipe.title;
        return false;
    };
    walk.onLine = [&](const WalkedRecipe& recipe, const WalkedLine& line) {
        // A line that cannot be read is named by the walk; no item stands for it.
        if (line.unreadable() || line.subRecipeId() != 0)
            return;
        if (line.value(QStringLiteral("Name")).isNull()) {
            // No nameless item: the walk has named a gone ingredient; this one is on file without a name.
            const QString words = QStringLiteral("%1, the line with ingredient %2 (without a name)")
                                      .arg(recipe.title, line.value(QStringLiteral("IngredientID")).toString());
            if (!made.unread.contains(words))
                made.unread << words;
            return;
        }
        ShoppingItem item = itemOf(recipe, line, fallback);
        // Scaled through deep sub-recipes an amount could run out of figures:
        // such a line is named, never bought as "inf".
        if (!std::isfinite(item.amount)) {
            const QString words = QStringLiteral("%1, the line with ingredient \"%2\" (its amount is too large once scaled)")
                                      .arg(recipe.title, item.name);
            if (!made.unread.contains(words))
                made.unread << words;
            return;
        }
        made.items << item;
    };
    QStringList goneRecipes;
    for (const MenuLine& line : lines) {
        try {
            // A recipe no longer on file has nothing to buy: it is named once.
            if (!SqlRows(env.deVidur(), QStringLiteral("SELECT 1 FROM Recipes WHERE RecipeID=?"), {line.recipeId})
                     .next()) {
                const QString words = QStringLiteral("Recipe %1 (no longer in the data file)").arg(line.recipeId);
                if (!goneRecipes.contains(words))
                    goneRecipes << words;
                continue;
            }
            walk.walk(static_cast<qint32>(line.recipeId), line.servings);
        } catch (const DataError& e) {
            made.failure = failureInWords(QStringLiteral("A recipe could not be read for the shopping list:"), e);
        }
    }
    made.cycles = walk.cycles();
    made.unread = goneRecipes + walk.unreadLines() + made.unread;
    return made;
}
