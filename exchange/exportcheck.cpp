#include "exchange/exportcheck.h"

#include "data/catalogueids.h"
#include "data/sqlrows.h"
#include "data/vederid.h"
#include "exchange/exchangedialog.h"
#include "exchange/exportformat.h"
#include "exchange/exportrecipes.h"
#include "exchange/frmImportExport.h"
#include "exchange/importcolumns.h"
#include "exchange/waitcursor.h"

#include <QElapsedTimer>
#include <algorithm>
#include <utility>
#include <QProgressBar>
#include <QStringList>
#include <memory>
#include <optional>

namespace {

constexpr int kProgressAfterMs = 1000;
constexpr int kRepaintEveryMs = 50;

QString quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The columns of one query as the file writes them: each with its import
// rule (none for a column the table lacks), the ones never written left out.
struct Columns {
    QList<int> written;
    QStringList names;
    QList<std::optional<ImportColumn>> rules;

    Columns(const SqlRows& rows, const QHash<QString, ImportColumn>& table, const QStringList& skip = {})
    {
        for (int i = 0; i < rows.columnCount(); ++i) {
            const QString name = rows.columnName(i);
            if (skip.contains(name, Qt::CaseInsensitive))
                continue;
            const auto rule = table.constFind(name.toLower());
            written << i;
            names << name;
            rules << (rule == table.cend() ? std::nullopt : std::optional<ImportColumn>(*rule));
        }
    }
};

// One row as the file would hold it: the values its import refuses (named
// with `owner`, made only when one is found) and the characters the file
// cannot hold, added to `chars`.
template <class Owner>
bool checkRow(const SqlRows& rows, const Columns& cols, Owner owner, QList<UnreadableValue>& values,
              QList<char32_t>& chars)
{
    bool refused = false;
    for (qsizetype k = 0; k < cols.written.size(); ++k) {
        const QString text = exportValueText(rows.value(cols.written[k]), cols.names[k]);
        collectUnwritable(text, chars);
        const std::optional<ImportColumn>& rule = cols.rules[k];
        QVariant value;
        // An empty value is not written, or read as empty.
        if (!rule || (text.isEmpty() && !isRequiredColumn(*rule)) || importValue(*rule, text, &value))
            continue;
        values << UnreadableValue{owner(), rule->name, text};
        refused = true;
    }
    return refused;
}

// The progress window, shown once the work has taken a second and painted
// at most every few hundredths of a second after that.
class LateProgress {
public:
    LateProgress(const QString& caption, int maximum) : m_caption(caption), m_maximum(maximum) { m_clock.start(); }

    void step(int value, const QString& name)
    {
        if (!m_window) {
            if (m_clock.elapsed() < kProgressAfterMs)
                return;
            m_window = std::make_unique<frmImportExport>(exchangeOwner());
            m_window->start(m_caption, m_maximum);
        } else if (m_clock.elapsed() - m_painted < kRepaintEveryMs) {
            return;
        }
        m_painted = m_clock.elapsed();
        m_window->pgRecipes()->setValue(std::min(value, m_maximum));
        m_window->showRecipe(name);
    }

private:
    QString m_caption;
    int m_maximum;
    QElapsedTimer m_clock;
    qint64 m_painted = 0;
    std::unique_ptr<frmImportExport> m_window;
};

std::optional<qint64> wholeAt(const SqlRows& rows, int col)
{
    return rows.storedWhole(col).wholeNumber();
}

int columnOf(const SqlRows& rows, const char* name)
{
    for (int i = 0; i < rows.columnCount(); ++i)
        if (rows.columnName(i).compare(QLatin1String(name), Qt::CaseInsensitive) == 0)
            return i;
    return -1;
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
    Connection& conn = VederID().deVidur();
    const QString in = joinIds(ids);
    LateProgress progress(QStringLiteral("Exporting Recipes"), int(ids.size()));

    // Recipes and their lines side by side, both in recipe order (the key's
    // own order and its index), so that each recipe is looked at whole.
    SqlRows recipes(conn, QStringLiteral("SELECT * FROM Recipes WHERE RecipeID in (") + in
                              + QStringLiteral(") ORDER BY RecipeID"));
    SqlRows lines(conn, QStringLiteral("SELECT * FROM RecipeIngredients WHERE RecipeID in (") + in
                            + QStringLiteral(") ORDER BY RecipeID"));
    const Columns recipeCols(recipes, importColumns(QStringLiteral("Recipes")));
    const Columns lineCols(lines, importColumns(QStringLiteral("RecipeIngredients")),
                           {QStringLiteral("ID"), QStringLiteral("RecipeID")});
    const int recipeIdAt = columnOf(recipes, "RecipeID"), titleAt = columnOf(recipes, "Title");
    const int lineRecipeAt = columnOf(lines, "RecipeID"), lineIngredientAt = columnOf(lines, "IngredientID");
    bool moreLines = lines.next();
    int done = 0;
    while (recipes.next()) {
        const auto id = wholeAt(recipes, recipeIdAt);
        if (!id)
            continue;
        const QString title = recipes.text(titleAt);
        progress.step(++done, title);
        UnwritableItem chars{title, {}};
        bool refused = checkRow(recipes, recipeCols, [&] { return QStringLiteral("Recipe ") + quoted(title); },
                                found.unreadable.values, chars.characters);
        // Lines of a recipe that is not on file are never written.
        for (; moreLines && wholeAt(lines, lineRecipeAt).value_or(0) <= *id; moreLines = lines.next()) {
            if (wholeAt(lines, lineRecipeAt).value_or(0) < *id)
                continue;
            if (const auto ingredient = wholeAt(lines, lineIngredientAt); ingredient && *ingredient > kLastStandardId)
                found.usedBy[*ingredient].insert(*id);
            refused |= checkRow(lines, lineCols,
                                [&] { return QStringLiteral("Recipe ") + quoted(title) + QStringLiteral(", a line"); },
                                found.unreadable.values, chars.characters);
        }
        if (refused)
            found.unreadable.leftOut.insert(*id);
        if (!chars.characters.isEmpty())
            found.recipeChars.append({*id, chars});
    }

    SqlRows ingredients(conn, userIngredientsSql(ids));
    const Columns ingredientCols(ingredients, importColumns(QStringLiteral("Ingredients")));
    const int ingredientIdAt = columnOf(ingredients, "IngredientID"), nameAt = columnOf(ingredients, "Name");
    while (ingredients.next()) {
        const QString name = ingredients.text(nameAt);
        UnwritableItem chars{name, {}};
        const bool refused = checkRow(ingredients, ingredientCols,
                                      [&] { return QStringLiteral("Ingredient ") + quoted(name); },
                                      found.unreadable.values, chars.characters);
        const auto id = wholeAt(ingredients, ingredientIdAt);
        if (refused && id)
            found.unreadable.leftOut.unite(found.usedBy.value(*id));
        if (!chars.characters.isEmpty())
            found.ingredientChars.append({id.value_or(0), chars});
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
