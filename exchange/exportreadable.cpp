#include "exchange/exportreadable.h"

#include "data/storednumber.h"
#include "data/vederid.h"
#include "exchange/exportformat.h"
#include "exchange/exportrecipes.h"
#include "exchange/importcolumns.h"
#include "platform/msgbox.h"

#include <QHash>
#include <QStringList>

namespace {

constexpr int kShownValues = 5;
const QString kCr = QStringLiteral("\r");

// The values of the current row the import would refuse, each as the file
// would hold it; `skip` columns are not written.
QList<UnreadableValue> refusedValues(RecordSet& rs, const QHash<QString, ImportColumn>& cols, const QString& owner,
                                     const QStringList& skip = {})
{
    QList<UnreadableValue> out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i);
        if (skip.contains(name, Qt::CaseInsensitive))
            continue;
        const QString text = exportValueText(rs.value(i), name);
        const auto column = cols.constFind(name.toLower());
        QVariant value;
        // An empty value is not written, or read as empty.
        if (text.isEmpty() || column == cols.cend() || importValue(*column, text, &value))
            continue;
        out << UnreadableValue{owner, column->name, text};
    }
    return out;
}

std::optional<qint64> idOf(RecordSet& rs, const char* column)
{
    return StoredNumber::whole(rs.value(QLatin1String(column))).wholeNumber();
}

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

} // namespace

UnreadableInExport findUnreadable(const QList<qint64>& ids, const SubRecipeGraph& uses)
{
    UnreadableInExport found;
    const QString in = joinIds(ids);

    QHash<qint64, QString> titles;
    const auto recipeCols = importColumns(QStringLiteral("Recipes"));
    RecordSet& recipes = DataEnvironment::runAdHoc(
        VederID().rsSelectQuery(), QStringLiteral("SELECT * FROM Recipes WHERE RecipeID in (") + in + QLatin1Char(')'));
    for (; !recipes.eof(); recipes.moveNext()) {
        const auto id = idOf(recipes, "RecipeID");
        const QString title = recipes.value(QStringLiteral("Title")).toString();
        if (id)
            titles.insert(*id, title);
        const auto values = refusedValues(recipes, recipeCols, QStringLiteral("Recipe ") + quoted(title));
        if (!values.isEmpty() && id)
            found.leftOut.insert(*id);
        found.values += values;
    }
    recipes.close();

    // A line's IngredientID is only read here when it is a number: the
    // ingredient it names is looked at below.
    QHash<qint64, QSet<qint64>> usedBy;   // ingredient -> recipes using it
    const auto lineCols = importColumns(QStringLiteral("RecipeIngredients"));
    RecordSet& lines = DataEnvironment::runAdHoc(
        VederID().rsSelectQuery(),
        QStringLiteral("SELECT * FROM RecipeIngredients WHERE RecipeID in (") + in
            + QStringLiteral(") ORDER BY RecipeID, OrderID"));
    for (; !lines.eof(); lines.moveNext()) {
        const auto recipe = idOf(lines, "RecipeID");
        if (!recipe)
            continue;
        if (const auto ingredient = idOf(lines, "IngredientID"))
            usedBy[*ingredient].insert(*recipe);
        const auto values = refusedValues(
            lines, lineCols, QStringLiteral("Recipe ") + quoted(titles.value(*recipe)) + QStringLiteral(", a line"),
            {QStringLiteral("ID"), QStringLiteral("RecipeID")});
        if (!values.isEmpty())
            found.leftOut.insert(*recipe);
        found.values += values;
    }
    lines.close();

    const auto ingredientCols = importColumns(QStringLiteral("Ingredients"));
    RecordSet& ingredients = openUserIngredients(ids);
    for (; !ingredients.eof(); ingredients.moveNext()) {
        const auto values = refusedValues(ingredients, ingredientCols,
                                          QStringLiteral("Ingredient ")
                                              + quoted(ingredients.value(QStringLiteral("Name")).toString()));
        if (values.isEmpty())
            continue;
        found.values += values;
        if (const auto id = idOf(ingredients, "IngredientID"))
            found.leftOut.unite(usedBy.value(*id));
    }
    ingredients.close();

    // A recipe using a recipe left out would arrive without it.
    for (bool grew = !found.leftOut.isEmpty(); grew;) {
        grew = false;
        for (qint64 id : ids) {
            if (found.leftOut.contains(id))
                continue;
            for (qint64 sub : uses.value(id))
                if (found.leftOut.contains(sub)) {
                    found.leftOut.insert(id);
                    grew = true;
                    break;
                }
        }
    }
    return found;
}

QString unreadableQuestion(const UnreadableInExport& found)
{
    QStringList lines{QStringLiteral("These values cannot be read by an import:")};
    for (const UnreadableValue& v : found.values.mid(0, kShownValues))
        lines << v.owner + QStringLiteral(": ") + v.column + QLatin1Char(' ') + quoted(v.text);
    if (found.values.size() > kShownValues)
        lines << QStringLiteral("and %1 more").arg(found.values.size() - kShownValues);
    lines << QString()
          << QStringLiteral("Export the other recipes? The recipes that hold these values or use them are left out.");
    return lines.join(kCr);
}

bool confirmUnreadable(QList<qint64>& ids, const QList<qint64>& selected, const SubRecipeGraph& uses)
{
    const UnreadableInExport found = findUnreadable(ids, uses);
    if (found.values.isEmpty())
        return true;
    // The selected recipes that travel, and what they use: a sub-recipe
    // only a recipe left out used stays home with it.
    QList<qint64> kept = selected;
    kept.removeIf([&](qint64 id) { return found.leftOut.contains(id); });
    const QList<qint64> needed = subRecipesFirst(uses, kept);
    const QSet<qint64> travels(needed.cbegin(), needed.cend());
    QList<qint64> others = ids;
    others.removeIf([&](qint64 id) { return !travels.contains(id) || found.leftOut.contains(id); });
    if (others.isEmpty()) {
        QString text = unreadableQuestion(found);
        text.truncate(text.lastIndexOf(kCr) + 1);
        msgBox(text + QStringLiteral("Every recipe selected holds such a value or uses one; nothing was exported."),
               vbOKOnly | vbExclamation, QStringLiteral("Export"));
        return false;
    }
    if (msgBox(unreadableQuestion(found), vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Export")) != vbYes)
        return false;
    ids = others;
    return true;
}
