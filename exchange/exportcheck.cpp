#include "exchange/exportcheck.h"

#include "data/catalogueids.h"
#include "exchange/exportformat.h"
#include "exchange/exportrows.h"
#include "exchange/frmImportExport.h"
#include "exchange/importcheck.h"
#include "exchange/importcolumns.h"
#include "exchange/waitcursor.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

// Shown once the look has taken a second.
constexpr int kProgressAfterMs = 1000;

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The import's rule of each column the file writes; none for a column the
// table lacks.
QList<std::optional<ImportColumn>> rulesOf(const WrittenColumns& cols, const QString& table)
{
    const QHash<QString, ImportColumn> rules = importColumns(table);
    QList<std::optional<ImportColumn>> out;
    for (const QString& name : cols.names) {
        const auto rule = rules.constFind(name.toLower());
        out << (rule == rules.cend() ? std::nullopt : std::optional<ImportColumn>(*rule));
    }
    return out;
}

// One row as the file would hold it: the values its import refuses (named
// with `owner`, made only when one is found) and the characters the file
// cannot hold, added to `chars`. True when a value was refused.
template <class Owner>
bool checkRow(const SqlRows& rows, const WrittenColumns& cols, const QList<std::optional<ImportColumn>>& rules,
              Owner owner, QList<UnreadableValue>& values, QList<char32_t>& chars)
{
    bool refused = false;
    for (qsizetype k = 0; k < cols.at.size(); ++k) {
        const QString text = exportValueText(rows.value(cols.at[k]), cols.names[k]);
        collectUnwritable(text, chars);
        const std::optional<ImportColumn>& rule = rules[k];
        QVariant value;
        // An empty value is not written, or read as empty.
        if (!rule || (text.isEmpty() && !isRequiredColumn(*rule)) || importValue(*rule, text, &value))
            continue;
        values << UnreadableValue{owner(), rule->name, text};
        refused = true;
    }
    return refused;
}

// A line whose text the file leaves empty is read by its Amount, which the
// import holds to the bound of a line's amount.
bool lineAmountRefused(const SqlRows& line, int textAmountAt, int amountAt)
{
    if (textAmountAt >= 0 && !exportValueText(line.value(textAmountAt), QStringLiteral("TextAmount")).isEmpty())
        return false;
    const QString amount = exportValueText(line.value(amountAt), QStringLiteral("Amount"));
    double d = 0;
    // A value that is no number at all is named by its column's own rule.
    return readExchangeNumber(amount, &d) == NumberFault::None && !amountWithoutText(amount);
}

// A line with the RECIPE unit whose IngrRecipeID is 0 or empty: the text
// the file would hold. One that is no number is named by its column's rule.
std::optional<QString> recipeLineWithoutRecipe(const SqlRows& line, int unitAt, int subRecipeAt)
{
    const auto unit = unitAt >= 0 ? wholeAt(line, unitAt) : std::nullopt;
    if (!unit)
        return std::nullopt;
    const QString text = subRecipeAt >= 0 ? exportValueText(line.value(subRecipeAt), QStringLiteral("IngrRecipeID"))
                                          : QString();
    const auto sub = text.isEmpty() ? std::optional<qint64>(0) : wholeAt(line, subRecipeAt);
    if (!sub || !namesNoRecipe(*unit, *sub))
        return std::nullopt;
    return text;
}

} // namespace

QList<UnwritableItem> ExportCheck::unwritable(const QList<qint64>& ids) const
{
    const QSet<qint64> written(ids.cbegin(), ids.cend());
    QList<UnwritableItem> items;
    for (const auto& [id, item] : recipeChars)
        if (written.contains(id))
            items << item;
    for (const auto& [id, item] : ingredientChars) {
        const QSet<qint64> users = usedBy.value(id);
        if (std::any_of(users.cbegin(), users.cend(), [&](qint64 r) { return written.contains(r); }))
            items << item;
    }
    return items;
}

ExportCheck checkExport(const QList<qint64>& ids, const SubRecipeGraph& uses)
{
    ExportCheck found;
    PacedProgress progress(QStringLiteral("Exporting Recipes"), int(ids.size()), kProgressAfterMs);
    ExportRows rows(ids);
    const auto recipeRules = rulesOf(rows.recipeColumns(), QStringLiteral("Recipes"));
    const auto lineRules = rulesOf(rows.lineColumns(), QStringLiteral("RecipeIngredients"));
    const int ingredientAt = columnNumber(rows.line(), "IngredientID");
    const int textAmountAt = columnNumber(rows.line(), "TextAmount"), amountAt = columnNumber(rows.line(), "Amount");
    // A line's ingredient, sub-recipe or unit that is gone: the import takes
    // no line that names nothing. Known once every row is read.
    using RefKind = RowsOnFile::Kind;
    struct LineRef {
        RefKind kind;
        qint64 id, recipe;
        QString owner, column;
    };
    QList<LineRef> refs;
    QSet<qint64> recipesRead, ingredientsRead;
    const int subRecipeAt = columnNumber(rows.line(), "IngrRecipeID"), unitAt = columnNumber(rows.line(), "UnitID");
    const std::pair<RefKind, int> refColumns[] = {
        {RefKind::Ingredient, ingredientAt}, {RefKind::SubRecipe, subRecipeAt}, {RefKind::Unit, unitAt}};
    int done = 0;
    while (rows.nextRecipe()) {
        const qint64 id = rows.recipeId();
        const QString title = rows.title();
        recipesRead.insert(id);
        progress.step(++done, title);
        UnwritableItem chars{title, {}};
        bool refused = checkRow(rows.recipe(), rows.recipeColumns(), recipeRules,
                                [&] { return QStringLiteral("Recipe ") + quoted(title); }, found.unreadable.values,
                                chars.characters);
        while (rows.nextLine()) {
            if (const auto ingredient = wholeAt(rows.line(), ingredientAt); ingredient && *ingredient > kLastStandardId)
                found.usedBy[*ingredient].insert(id);
            const auto line = [&] { return QStringLiteral("Recipe ") + quoted(title) + QStringLiteral(", a line"); };
            refused |= checkRow(rows.line(), rows.lineColumns(), lineRules, line, found.unreadable.values,
                                chars.characters);
            for (const auto& [kind, at] : refColumns)
                if (const auto ref = at >= 0 ? wholeAt(rows.line(), at) : std::nullopt; ref && *ref != 0)
                    refs.append({kind, *ref, id, line(), rows.line().columnName(at)});
            if (const auto sub = recipeLineWithoutRecipe(rows.line(), unitAt, subRecipeAt)) {
                found.unreadable.values << UnreadableValue{line(), QStringLiteral("IngrRecipeID"), *sub};
                refused = true;
            }
            if (amountAt >= 0 && lineAmountRefused(rows.line(), textAmountAt, amountAt)) {
                found.unreadable.values << UnreadableValue{line(), QStringLiteral("Amount"),
                                                           exportValueText(rows.line().value(amountAt), QStringLiteral("Amount"))};
                refused = true;
            }
        }
        if (refused)
            found.unreadable.leftOut.insert(id);
        if (!chars.characters.isEmpty())
            found.recipeChars.append({id, chars});
    }

    const auto ingredients = openUserIngredientRows(ids);
    const WrittenColumns ingredientCols = allColumns(*ingredients);
    const auto ingredientRules = rulesOf(ingredientCols, QStringLiteral("Ingredients"));
    const int idAt = columnNumber(*ingredients, "IngredientID"), nameAt = columnNumber(*ingredients, "Name");
    while (ingredients->next()) {
        // The rowid key: always a whole number.
        const auto id = wholeAt(*ingredients, idAt);
        if (!id)
            continue;
        ingredientsRead.insert(*id);
        const QString name = ingredients->text(nameAt);
        UnwritableItem chars{name, {}};
        if (checkRow(*ingredients, ingredientCols, ingredientRules,
                     [&] { return QStringLiteral("Ingredient ") + quoted(name); }, found.unreadable.values,
                     chars.characters))
            found.unreadable.leftOut.unite(found.usedBy.value(*id));
        if (!chars.characters.isEmpty())
            found.ingredientChars.append({*id, chars});
    }

    if (!refs.isEmpty()) {
        const RowsOnFile onFile = rowsOnFile();
        for (const LineRef& r : std::as_const(refs)) {
            if (onFile.names(r.kind, r.id, ingredientsRead, recipesRead))
                continue;
            found.unreadable.values << UnreadableValue{r.owner, r.column, QString::number(r.id)};
            found.unreadable.leftOut.insert(r.recipe);
        }
    }

    // A recipe using a recipe left out would arrive without it.
    for (bool grew = !found.unreadable.leftOut.isEmpty(); grew;) {
        grew = false;
        for (qint64 id : ids) {
            if (found.unreadable.leftOut.contains(id))
                continue;
            for (qint64 sub : uses.value(id))
                if (found.unreadable.leftOut.contains(sub)) {
                    found.unreadable.leftOut.insert(id);
                    grew = true;
                    break;
                }
        }
    }
    return found;
}

bool confirmExport(QList<qint64>& ids, const QList<qint64>& selected, const SubRecipeGraph& uses)
{
    ExportCheck found;
    {
        ExchangeWaitCursor wait;
        found = checkExport(ids, uses);
    }
    // A file its own import refuses is no export.
    if (!askUnreadable(found.unreadable, ids, selected, uses))
        return false;
    return askUnwritable(found.unwritable(ids));
}
