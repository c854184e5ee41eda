#include "menus/shoppinggeneration.h"

#include "data/amounts.h"
#include "data/catalogueids.h"
#include "data/vederid.h"

namespace {

struct IngredientRow {
    QString title, prep, name, unit, sectionName;
    qint32 subRecipeId = 0;
    double amount = 0;
    QVariant servings;
    QVariant sectionId, sectionOrder;
};

class Generator {
public:
    explicit Generator(DataEnvironment& env) : m_env(env) {}

    // Adds the items of one recipe; `servings` counts batches for a sub-recipe.
    void add(qint32 recipeId, double servings, bool subRecipe);
    // After a failure: the next line starts with no recipe being expanded.
    void forgetExpansion()
    {
        m_ids.clear();
        m_titles.clear();
    }
    ShoppingGeneration result;

private:
    QList<IngredientRow> readLines(qint32 recipeId);
    void addItem(const IngredientRow& line, double amount);
    void readDefaultSection();

    DataEnvironment& m_env;
    QList<qint32> m_ids;        // the recipes being expanded, outermost first
    QStringList m_titles;
    bool m_defaultRead = false;
    QString m_defaultName;
    int m_defaultOrder = 0;
};

QList<IngredientRow> Generator::readLines(qint32 recipeId)
{
    RecordSet& rs = m_env.rs(QStringLiteral("RecipeShoppingListCreate"));
    if (rs.isOpen())
        rs.close();
    m_env.run(QStringLiteral("RecipeShoppingListCreate"), {QString::number(recipeId)});
    // Our own copy: the nested recipes run the same command again.
    QList<IngredientRow> lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        IngredientRow l;
        l.title = rs.value(QStringLiteral("Title")).toString();
        l.prep = rs.value(QStringLiteral("Preparation")).toString();
        l.name = rs.value(QStringLiteral("Name")).toString();
        l.unit = rs.value(QStringLiteral("UnitName")).toString();
        l.sectionName = rs.value(QStringLiteral("SectionName")).toString();
        l.subRecipeId = rs.value(QStringLiteral("IngrRecipeID")).toInt();
        l.amount = rs.value(QStringLiteral("Amount")).toDouble();
        l.servings = rs.value(QStringLiteral("Servings"));
        l.sectionId = rs.value(QStringLiteral("StoreSectionID"));
        l.sectionOrder = rs.value(QStringLiteral("SectionOrder"));
        lines << l;
    }
    rs.close();
    return lines;
}

void Generator::add(qint32 recipeId, double servings, bool subRecipe)
{
    // A sub-recipe that leads back to a recipe being expanded is left out.
    if (const qsizetype at = m_ids.indexOf(recipeId); at >= 0) {
        const QString cycle = (m_titles.mid(at) << m_titles.at(at)).join(QStringLiteral(" > "));
        if (!result.cycles.contains(cycle))
            result.cycles << cycle;
        return;
    }
    const QList<IngredientRow> lines = readLines(recipeId);
    if (lines.isEmpty())
        return;
    // Without servings nothing can be scaled: the recipe adds no amounts.
    const double recipeServings = lines.first().servings.toDouble();
    if (!(recipeServings > 0)) {
        if (!result.noServings.contains(lines.first().title))
            result.noServings << lines.first().title;
        return;
    }
    if (subRecipe)
        servings *= recipeServings;
    m_ids << recipeId;
    m_titles << lines.first().title;
    for (const IngredientRow& l : lines) {
        if (l.subRecipeId != 0)
            add(l.subRecipeId, l.amount * (servings / recipeServings), true);
        else
            addItem(l, l.amount * servings / recipeServings);
    }
    m_ids.removeLast();
    m_titles.removeLast();
}

void Generator::readDefaultSection()
{
    if (m_defaultRead)
        return;
    Connection& conn = m_env.deVidur();
    const QVariant name = conn.scalar(QStringLiteral("SELECT SectionName FROM StoreSections WHERE StoreSectionID=?"),
                                      {kDefaultStoreSection});
    m_defaultName = name.isNull() ? QStringLiteral("Other") : name.toString();
    m_defaultOrder = conn.scalar(QStringLiteral("SELECT SectionOrder FROM StoreSections WHERE StoreSectionID=?"),
                                 {kDefaultStoreSection})
                         .toInt();
    m_defaultRead = true;
}

void Generator::addItem(const IngredientRow& l, double amount)
{
    ShoppingItem item;
    item.name = l.name;
    item.amountText = formatFraction(amount);
    item.unit = l.unit;
    item.prep = l.prep;
    item.usedIn = l.title;
    item.amount = amount;
    if (l.sectionId.isNull()) {
        readDefaultSection();
        item.sectionId = kDefaultStoreSection;
        item.sectionName = m_defaultName;
        item.sectionOrder = m_defaultOrder;
    } else {
        item.sectionId = l.sectionId.toInt();
        item.sectionName = l.sectionName;
        item.sectionOrder = l.sectionOrder.toInt();
    }
    result.items << item;
}

} // namespace

ShoppingGeneration generateShoppingItems(const QList<MenuLine>& lines)
{
    Generator generator(VederID());
    for (const MenuLine& line : lines) {
        try {
            generator.add(static_cast<qint32>(line.recipeId), line.servings, false);
        } catch (const DataError& e) {
            generator.result.failure = e.message();
            generator.forgetExpansion();
        }
    }
    return generator.result;
}
