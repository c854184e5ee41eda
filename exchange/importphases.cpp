#include "exchange/importphases.h"

#include "data/vederid.h"
#include "exchange/exchangedialog.h"
#include "exchange/frmImportExport.h"
#include "exchange/importcolumns.h"
#include "exchange/tagscanner.h"

#include <QLabel>
#include <QProgressBar>
#include <QSet>
#include <QVector>
#include <utility>

namespace {

constexpr qint64 kLastStandardId = 100000;
constexpr qint64 kFirstUserId = 100001;
constexpr qint64 kLastStandardSection = 42;
constexpr qint64 kDefaultSection = 23;

// The next free id: one after the last row of the id-ordered record set.
qint64 nextId(RecordSet& rs, const QString& idColumn)
{
    qint64 next = 1;
    if (!rs.eof()) {
        rs.moveLast();
        next = rs.value(idColumn).toLongLong() + 1;
    }
    return next < kLastStandardId ? kFirstUserId : next;
}

qint64 numberOf(const QString& content)
{
    qint64 n = 0;
    importNumber(content, &n);
    return n;
}

// Sets a column from its element's content (checked beforehand).
void setColumn(RecordSet& rs, const QHash<QString, ImportColumn>& cols, const QString& name, const QString& content)
{
    const auto c = cols.constFind(name.toLower());
    if (c == cols.constEnd())
        throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(name));
    QVariant v;
    if (!importValue(*c, unescapeText(content), &v))
        throw DataError(QStringLiteral("\"%1\" is not a value for %2.").arg(unescapeText(content), name));
    rs.setValue(c->name, v);
}

struct CloseAfterwards {
    RecordSet& rs;
    ~CloseAfterwards()
    {
        if (rs.isOpen())
            rs.close();
    }
};

} // namespace

IdMap importIngredientList(const QString& content)
{
    IdMap map;
    const auto cols = importColumns(QStringLiteral("Ingredients"));
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsUpdateQuery(),
                                              QStringLiteral("SELECT * from Ingredients order by IngredientID"));
    CloseAfterwards close{rs};
    qint64 next = nextId(rs, QStringLiteral("IngredientID"));
    forEachElement(content, [&](const QString& name, const QString& ingredient, qsizetype) {
        if (name != QLatin1String("Ingredient"))
            return;
        rs.addNew();
        forEachElement(ingredient, [&](const QString& col, const QString& value, qsizetype) {
            if (col.compare(QLatin1String("IngredientID"), Qt::CaseInsensitive) == 0) {
                rs.setValue(QStringLiteral("IngredientID"), next);
                map.insert(QStringLiteral("Ingr") + value, next);
                ++next;
            } else if (col.compare(QLatin1String("Grouping"), Qt::CaseInsensitive) == 0) {
                // Store sections of other installations are not ours: the default one.
                const qint64 section = value.isEmpty() ? 0 : numberOf(value);
                rs.setValue(QStringLiteral("Grouping"), section > kLastStandardSection ? kDefaultSection : section);
            } else if (!value.isEmpty()) {
                setColumn(rs, cols, col, value);
            }
        });
        rs.update();
    });
    return map;
}

IdMap importRecipeList(const QString& content)
{
    IdMap map;
    frmImportExport progress(exchangeOwner());
    progress.start(QStringLiteral("Importing Recipes"), int(content.size()));
    const auto cols = importColumns(QStringLiteral("Recipes"));
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsUpdateQuery(),
                                              QStringLiteral("SELECT * from Recipes order by RecipeID"));
    CloseAfterwards close{rs};
    qint64 next = nextId(rs, QStringLiteral("RecipeID"));

    forEachElement(content, [&](const QString& name, const QString& recipe, qsizetype recipePos) {
        if (name != QLatin1String("Recipe"))
            return;
        // A standard recipe this data file already holds keeps the one it has.
        QString oldId;
        forEachElement(recipe, [&](const QString& col, const QString& value, qsizetype) {
            if (oldId.isNull() && col.compare(QLatin1String("RecipeID"), Qt::CaseInsensitive) == 0)
                oldId = value;
        });
        const qint64 old = numberOf(oldId);
        if (old <= kLastStandardId) {
            rs.moveFirst();
            if (rs.find(QStringLiteral("RecipeID=%1").arg(old))) {
                map.insert(QStringLiteral("Rec") + oldId, -1);
                return;
            }
        }
        rs.addNew();
        forEachElement(recipe, [&](const QString& col, const QString& value, qsizetype) {
            if (col.compare(QLatin1String("RecipeID"), Qt::CaseInsensitive) == 0) {
                const qint64 id = old <= kLastStandardId ? old : next++;
                rs.setValue(QStringLiteral("RecipeID"), id);
                map.insert(QStringLiteral("Rec") + value, id);
            } else if (col == QLatin1String("RecipeIngredientList")) {
                // the line phase reads it
            } else if (col.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
                progress.showRecipe(value);
                progress.pgRecipes()->setValue(int(recipePos));
                if (!value.isEmpty())
                    setColumn(rs, cols, col, value);
            } else if (!value.isEmpty()) {
                setColumn(rs, cols, col, value);
            }
        });
        rs.update();
    });
    progress.pgRecipes()->setValue(progress.pgRecipes()->maximum());
    progress.hide();
    return map;
}

int importRecipeIngredients(const QString& content, const IdMap& recipes, const IdMap& ingredients)
{
    int skipped = 0;
    frmImportExport progress(exchangeOwner());
    progress.start(QStringLiteral("Adding Recipe's Ingredients for..."), int(recipes.size()));
    const auto cols = importColumns(QStringLiteral("RecipeIngredients"));
    QSet<qint64> stored;
    for (qint64 id : recipes)
        if (id > 0)
            stored.insert(id);
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsUpdateQuery(),
                                              QStringLiteral("SELECT * from RecipeIngredients order by RecipeID"));
    CloseAfterwards close{rs};

    qint64 recipeId = 0;
    forEachElement(content, [&](const QString& name, const QString& recipe, qsizetype) {
        if (name != QLatin1String("Recipe"))
            return;
        QString title;
        forEachElement(recipe, [&](const QString& col, const QString& value, qsizetype) {
            if (col.compare(QLatin1String("Title"), Qt::CaseInsensitive) == 0) {
                title = value;
            } else if (col.compare(QLatin1String("RecipeID"), Qt::CaseInsensitive) == 0) {
                const qint64 id = recipes.value(QStringLiteral("Rec") + value, -1);
                recipeId = id == -1 ? -2 : id;
            } else if (col == QLatin1String("RecipeIngredientList") && stored.contains(recipeId)) {
                progress.showRecipe(title);
                progress.pgRecipes()->setValue(std::min(progress.pgRecipes()->value() + 1, progress.pgRecipes()->maximum()));
                forEachElement(value, [&](const QString& item, const QString& line, qsizetype) {
                    if (item != QLatin1String("RecipeIngredient"))
                        return;
                    // Resolve the references first, so that a line that cannot be
                    // placed leaves no row behind.
                    QVector<std::pair<QString, QString>> fields;
                    QVariant ingredientId, subRecipeId;
                    bool placeable = true;
                    forEachElement(line, [&](const QString& c, const QString& v, qsizetype) {
                        if (c.compare(QLatin1String("IngredientID"), Qt::CaseInsensitive) == 0) {
                            const qint64 n = numberOf(v);
                            const qint64 mapped = n <= kLastStandardId ? n : ingredients.value(QStringLiteral("Ingr") + v, -1);
                            placeable = placeable && mapped >= 0;
                            ingredientId = mapped;
                        } else if (c.compare(QLatin1String("IngrRecipeID"), Qt::CaseInsensitive) == 0) {
                            const qint64 n = numberOf(v);
                            const qint64 mapped = n <= kLastStandardId ? n : recipes.value(QStringLiteral("Rec") + v, -1);
                            placeable = placeable && mapped >= 0;
                            subRecipeId = mapped;
                        } else if (c.compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0
                                   || c.compare(QLatin1String("RecipeID"), Qt::CaseInsensitive) == 0) {
                            // numbered by the database / the recipe's new id
                        } else if (!v.isEmpty()) {
                            fields.append({c, v});
                        }
                    });
                    if (!placeable) {
                        ++skipped;
                        return;
                    }
                    rs.addNew();
                    for (const auto& [c, v] : fields)
                        setColumn(rs, cols, c, v);
                    if (ingredientId.isValid())
                        rs.setValue(QStringLiteral("IngredientID"), ingredientId);
                    if (subRecipeId.isValid())
                        rs.setValue(QStringLiteral("IngrRecipeID"), subRecipeId);
                    rs.setValue(QStringLiteral("RecipeID"), recipeId);
                    rs.update();
                });
            }
        });
    });
    progress.hide();
    return skipped;
}
