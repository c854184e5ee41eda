#include "exchange/importphases.h"

#include "data/amounts.h"
#include "data/errors.h"
#include "data/nextid.h"
#include "data/storednumber.h"
#include "data/catalogueids.h"
#include "data/vederid.h"
#include "exchange/exchangedialog.h"
#include "exchange/frmImportExport.h"
#include "exchange/importcolumns.h"
#include "data/recipegraph.h"
#include "exchange/tagscanner.h"
#include "exchange/waitcursor.h"
#include "platform/msgbox.h"

#include <sqlite3.h>

#include <QProgressBar>
#include <QSet>
#include <QStringList>
#include <algorithm>
#include <climits>
#include <optional>
#include <vector>

namespace {

constexpr qint64 kLastStandardSection = 42;
// SQLite's number for a broken reference, given to a line whose ingredient
// or sub-recipe is not there.
constexpr int kMissingReference = 787;
// The data layer's number for a column the table lacks.
constexpr int kNoSuchColumn = 3265;

const QString kCrLf = QStringLiteral("\r\n");

using Element = std::pair<QStringView, QStringView>;   // name, content as written

bool isNamed(QStringView name, const char* what)
{
    return name.compare(QLatin1String(what), Qt::CaseInsensitive) == 0;
}

// One row's values by column, in the table's spelling.
class Row {
public:
    explicit Row(const QHash<QString, ImportColumn>& cols) : m_cols(cols) {}

    void set(const QString& column, const QVariant& value)
    {
        m_names << QLatin1Char('"') + column + QLatin1Char('"');
        m_values << value;
    }
    // A column from its element's content, entities replaced.
    void setFromFile(QStringView name, QStringView content)
    {
        const auto c = m_cols.constFind(name.toString().toLower());
        if (c == m_cols.constEnd())
            throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(quotedValue(name)),
                            kNoSuchColumn);
        QVariant v;
        const QString value = unescapeText(content);
        if (!importValue(*c, value, &v))
            throw DataError(refusedValueText(*c, value));
        set(c->name, v);
    }
    void insertInto(const QString& table)
    {
        QStringList marks;
        marks.fill(QStringLiteral("?"), m_names.size());
        VederID().deVidur().execute(QStringLiteral("INSERT INTO \"%1\" (%2) VALUES (%3)")
                                        .arg(table, m_names.join(QLatin1Char(',')), marks.join(QLatin1Char(','))),
                                    m_values);
    }

private:
    const QHash<QString, ImportColumn>& m_cols;
    QStringList m_names;
    QVariantList m_values;
};

// One ingredient or recipe with its lines: kept when released, undone when
// left, so a failure leaves no half-written row.
class ItemSavepoint {
public:
    ItemSavepoint() { VederID().deVidur().execute(QStringLiteral("SAVEPOINT import_item")); }
    ~ItemSavepoint()
    {
        if (m_released)
            return;
        try {
            Connection& c = VederID().deVidur();
            c.execute(QStringLiteral("ROLLBACK TO import_item"));
            c.execute(QStringLiteral("RELEASE import_item"));
        } catch (const DataError&) {
            // The engine already undid the whole transaction; the caller's
            // commit reports it.
        }
    }
    void release()
    {
        VederID().deVidur().execute(QStringLiteral("RELEASE import_item"));
        m_released = true;
    }
    ItemSavepoint(const ItemSavepoint&) = delete;
    ItemSavepoint& operator=(const ItemSavepoint&) = delete;

private:
    bool m_released = false;
};

// "Error: n" and the description, then what was left out; the import goes on.
void reportLeftOut(const DataError& e, const QString& leftOut)
{
    ExchangeNormalCursor normal;
    msgBox(QStringLiteral("Error: ") + QString::number(e.code()) + kCrLf + kCrLf + e.message() + kCrLf + kCrLf + leftOut,
           vbOKOnly, QStringLiteral("Zestrel"));
}

} // namespace

bool isDataFileFailure(const DataError& e, bool checkTransaction)
{
    // SQLite's extended codes keep the primary code in the low byte.
    const int code = e.code();
    if (code > 0 && code < 0x10000) {
        switch (code & 0xff) {
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_IOERR:
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
        case SQLITE_CANTOPEN:
        case SQLITE_BUSY:     // held by another program after the wait
        case SQLITE_LOCKED:
            return true;
        default:
            break;
        }
    }
    // After some errors SQLite undoes the whole transaction by itself; any
    // later write would then be committed on its own.
    return checkTransaction && sqlite3_get_autocommit(VederID().deVidur().handle()) != 0;
}

namespace {

// Writes one ingredient or recipe under the next id in a savepoint of its
// own, or leaves it out whole with a message; the map and tally say which.
template <class Write>
void writeWhole(IdMap& map, qint64 oldId, qint64& next, ImportTally& tally, const QString& leftOut, Write write)
{
    try {
        ItemSavepoint savepoint;
        write(next);
        savepoint.release();
        map.insert(oldId, next++);
        ++tally.written;
    } catch (const DataError& e) {
        if (isDataFileFailure(e, true))
            throw ImportStopped(failureInWords(QStringLiteral("The import stopped:"), e));
        map.insert(oldId, kLeftOut);
        ++tally.leftOut;
        reportLeftOut(e, leftOut);
    }
}

struct LineItem {
    QList<Element> columns;
    qint64 ingredient = 0, subRecipe = 0;
    bool hasIngredient = false, hasSubRecipe = false;
    // The line's amount text and what it reads, which the line stores as
    // its Amount whatever the file's Amount says, as a save in the editor
    // does; a line without a text gets its Amount's kitchen fraction.
    QString textAmount;
    double amount = 0;
};

struct RecipeItem {
    qint64 oldId = 0;
    QString title;
    QList<Element> columns;
    std::vector<LineItem> lines;
    qsizetype size = 0;
};

LineItem readLine(QStringView text)
{
    LineItem line;
    QStringView amount;
    forEachElement(text, [&](QStringView name, QStringView value, qsizetype) {
        if (isNamed(name, "IngredientID"))
            line.hasIngredient = importNumber(value, &line.ingredient);
        else if (isNamed(name, "IngrRecipeID"))
            line.hasSubRecipe = importNumber(value, &line.subRecipe);
        else if (isNamed(name, "ID") || isNamed(name, "RecipeID"))
            ;   // numbered by the database / the recipe's new id
        else if (isNamed(name, "TextAmount"))
            line.textAmount = unescapeText(value);
        else if (isNamed(name, "Amount"))
            amount = value;
        else if (!value.isEmpty())
            line.columns.append({name, value});
    });
    // The check before any writing refused what neither form reads.
    if (line.textAmount.isEmpty())
        line.textAmount = formatFraction(amountWithoutText(amount).value_or(0));
    line.amount = readAmountText(line.textAmount).value_or(0);
    return line;
}

// The Recipe elements of the content; one without a RecipeID is passed over.
std::vector<RecipeItem> readRecipes(QStringView content)
{
    std::vector<RecipeItem> items;
    forEachElement(content, [&](QStringView name, QStringView recipe, qsizetype) {
        if (name != QLatin1String("Recipe"))
            return;
        RecipeItem item;
        item.size = recipe.size();
        bool hasId = false;
        forEachElement(recipe, [&](QStringView col, QStringView value, qsizetype) {
            if (isNamed(col, "RecipeID")) {
                hasId = importNumber(value, &item.oldId);
            } else if (col == QLatin1String("RecipeIngredientList")) {
                forEachElement(value, [&](QStringView n, QStringView line, qsizetype) {
                    if (n == QLatin1String("RecipeIngredient"))
                        item.lines.push_back(readLine(line));
                });
            } else {
                if (isNamed(col, "Title"))
                    item.title = unescapeText(value);
                if (!value.isEmpty())
                    item.columns.append({col, value});
            }
        });
        if (hasId)
            items.push_back(std::move(item));
    });
    return items;
}

// The id in this data file that a line's reference to `id` stands for.
class References {
public:
    References(const IdMap& fromFile, QSet<qint64> held, const char* kind)
        : m_fromFile(fromFile), m_held(std::move(held)), m_kind(QLatin1String(kind))
    {
    }
    qint64 resolve(qint64 id, const QString& nameInFile = QString()) const
    {
        if (id == 0)
            return 0;   // no ingredient (a sub-recipe line) or no sub-recipe
        const auto it = m_fromFile.constFind(id);
        if (it != m_fromFile.cend() && *it != kLeftOut)
            return *it;
        if (it != m_fromFile.cend())
            throw DataError(QStringLiteral("It uses the %1 %2, which could not be imported.")
                                .arg(m_kind, nameInFile.isEmpty() ? QStringLiteral("of the file") : QLatin1Char('"') + quotedValue(nameInFile) + QLatin1Char('"')),
                            kMissingReference);
        if (id <= kLastStandardId && m_held.contains(id))
            return id;
        throw DataError(QStringLiteral("It uses the %1 %2, which is neither in the file nor in this data file.")
                            .arg(m_kind)
                            .arg(id),
                        kMissingReference);
    }

private:
    const IdMap& m_fromFile;
    QSet<qint64> m_held;
    QString m_kind;
};

} // namespace

QSet<qint64> heldStandardIds(const QString& table, const QString& idColumn)
{
    QSet<qint64> ids;
    RecordSet& rs = DataEnvironment::runAdHoc(
        VederID().rsSelectQuery(),
        QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%1\" <= %3").arg(idColumn, table).arg(kLastStandardId));
    for (; !rs.eof(); rs.moveNext())
        if (const auto id = StoredNumber::whole(rs.value(0)).wholeNumber())
            ids.insert(*id);
    rs.close();
    return ids;
}

IdMap importIngredientList(QStringView content, ImportTally& tally)
{
    IdMap map;
    const auto cols = importColumns(QStringLiteral("Ingredients"));
    const QSet<qint64> held = heldStandardIds(QStringLiteral("Ingredients"), QStringLiteral("IngredientID"));
    qint64 next = nextFreeId(VederID().deVidur(), IdTable::Ingredients);
    forEachElement(content, [&](QStringView name, QStringView ingredient, qsizetype) {
        if (name != QLatin1String("Ingredient"))
            return;
        qint64 oldId = 0;
        bool hasId = false;
        QString ingrName;
        QList<Element> columns;
        forEachElement(ingredient, [&](QStringView col, QStringView value, qsizetype) {
            if (isNamed(col, "IngredientID"))
                hasId = importNumber(value, &oldId);
            else
                columns.append({col, value});
            if (isNamed(col, "Name"))
                ingrName = unescapeText(value);
        });
        if (!hasId)
            return;
        // A standard ingredient this data file holds is the one the file means.
        if (oldId <= kLastStandardId && held.contains(oldId)) {
            map.insert(oldId, oldId);
            return;
        }
        writeWhole(map, oldId, next, tally,
                   QStringLiteral("The ingredient \"%1\" was not imported.").arg(quotedValue(ingrName)),
                   [&](qint64 id) {
            Row row(cols);
            row.set(QStringLiteral("IngredientID"), id);
            for (const auto& [col, value] : columns) {
                if (isNamed(col, "Grouping")) {
                    // Store sections of other installations are not ours: the default one.
                    qint64 section = 0;
                    if (!value.isEmpty())
                        importNumber(value, &section);
                    row.set(QStringLiteral("Grouping"),
                            section > kLastStandardSection ? qint64(kDefaultStoreSection) : section);
                } else if (!value.isEmpty()) {
                    row.setFromFile(col, value);
                }
            }
            row.insertInto(QStringLiteral("Ingredients"));
        });
    });
    return map;
}

IdMap importRecipeList(QStringView content, const IdMap& ingredients, ImportTally& tally)
{
    IdMap map;
    const auto cols = importColumns(QStringLiteral("Recipes"));
    const auto lineCols = importColumns(QStringLiteral("RecipeIngredients"));
    const QSet<qint64> held = heldStandardIds(QStringLiteral("Recipes"), QStringLiteral("RecipeID"));
    const References ingredientRefs(ingredients,
                                    heldStandardIds(QStringLiteral("Ingredients"), QStringLiteral("IngredientID")),
                                    "ingredient");
    const References recipeRefs(map, held, "recipe");
    qint64 next = nextFreeId(VederID().deVidur(), IdTable::Recipes);

    std::vector<RecipeItem> items = readRecipes(content);
    QHash<qint64, qsizetype> index;
    QList<qint64> fileOrder;
    for (qsizetype i = 0; i < qsizetype(items.size()); ++i) {
        const qint64 old = items[i].oldId;
        // A standard recipe this data file holds is the one the file means:
        // it is not stored again and gets no lines.
        if (old <= kLastStandardId && held.contains(old))
            map.insert(old, old);
        else
            index.insert(old, i);
        fileOrder << old;
    }
    // Sub-recipes of the file first, so that a recipe's lines can name them.
    SubRecipeGraph uses;
    for (const RecipeItem& item : items)
        for (const LineItem& line : item.lines)
            if (line.hasSubRecipe && index.contains(line.subRecipe))
                uses[item.oldId].append(line.subRecipe);

    frmImportExport progress(exchangeOwner());
    progress.start(QStringLiteral("Importing Recipes"), int(std::min<qsizetype>(content.size(), INT_MAX)));
    qsizetype done = 0;
    for (qint64 old : subRecipesFirst(uses, fileOrder)) {
        const auto at = index.constFind(old);
        if (at == index.cend() || map.contains(old))
            continue;
        const RecipeItem& item = items[*at];
        progress.showRecipe(item.title);
        done += item.size;
        progress.pgRecipes()->setValue(int(std::min<qsizetype>(done, progress.pgRecipes()->maximum())));
        writeWhole(map, old, next, tally,
                   QStringLiteral("The recipe \"%1\" was not imported.").arg(quotedValue(item.title)),
                   [&](qint64 id) {
            Row recipe(cols);
            recipe.set(QStringLiteral("RecipeID"), id);
            for (const auto& [col, value] : item.columns)
                recipe.setFromFile(col, value);
            recipe.insertInto(QStringLiteral("Recipes"));
            for (const LineItem& line : item.lines) {
                Row row(lineCols);
                row.set(QStringLiteral("RecipeID"), id);
                if (line.hasIngredient)
                    row.set(QStringLiteral("IngredientID"), ingredientRefs.resolve(line.ingredient));
                if (line.hasSubRecipe) {
                    const auto sub = index.constFind(line.subRecipe);
                    row.set(QStringLiteral("IngrRecipeID"),
                            recipeRefs.resolve(line.subRecipe, sub == index.cend() ? QString() : items[*sub].title));
                }
                for (const auto& [col, value] : line.columns)
                    row.setFromFile(col, value);
                row.set(QStringLiteral("TextAmount"), line.textAmount);
                row.set(QStringLiteral("Amount"), line.amount);
                row.insertInto(QStringLiteral("RecipeIngredients"));
            }
        });
    }
    progress.pgRecipes()->setValue(progress.pgRecipes()->maximum());
    progress.hide();
    return map;
}
