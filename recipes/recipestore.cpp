#include "recipes/recipestore.h"

#include "data/amounts.h"
#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/linereferences.h"
#include "data/nextid.h"
#include "data/recordset.h"
#include "data/storednumber.h"

#include <QStringList>


namespace {

// The column as the file holds it while the line keeps it, else `value`.
QVariant kept(const RecipeLine& line, const char* column, const QVariant& value)
{
    return line.stored.value(QLatin1String(column), value);
}

} // namespace

const RecipeLine* firstRecipeLineWithoutRecipe(const QList<RecipeLine>& lines)
{
    for (const RecipeLine& line : lines)
        if (line.storedWithoutRecipe
            || (line.usesRecipe() && line.subRecipeId <= 0 && !line.stored.contains(QStringLiteral("IngrRecipeID"))))
            return &line;
    return nullptr;
}

QMap<QString, QString> goneReferences(Connection& conn, const RecipeLine& line)
{
    const bool sub = line.usesRecipe();
    QMap<QString, QString> out;
    for (const LineReference& r : kLineReferences) {
        const QString column = QLatin1String(r.column);
        const qint32 set = column == QLatin1String("UnitID") ? line.unitId
                           : column == QLatin1String("IngrRecipeID") ? (sub ? line.subRecipeId : 0)
                                                                     : (sub ? 0 : line.ingredientId);
        // An id that cannot be read is named as such elsewhere; 0 names none.
        const qint64 id = line.stored.contains(column)
                              ? StoredNumber::whole(line.stored.value(column)).wholeNumber().value_or(0)
                              : set;
        if (id == 0)
            continue;
        if (!conn.scalar(QLatin1String(r.onFile), {id}).isValid())
            out.insert(column, QStringLiteral("%1 %2").arg(QLatin1String(r.name)).arg(id));
    }
    return out;
}

const RecipeLine* firstLineWhoseItemIsGone(Connection& conn, const QList<RecipeLine>& lines)
{
    for (const RecipeLine& line : lines) {
        const bool sub = line.usesRecipe();
        // An id kept as the file holds it is written back as it stands.
        if (line.stored.contains(sub ? QStringLiteral("IngrRecipeID") : QStringLiteral("IngredientID")))
            continue;
        const qint32 id = sub ? line.subRecipeId : line.ingredientId;
        if (id <= 0)
            continue;
        const LineReference& r = kLineReferences[sub ? 0 : 1];
        if (!conn.scalar(QLatin1String(r.onFile), {id}).isValid())
            return &line;
    }
    return nullptr;
}

qint32 newRecipeId(Connection& conn)
{
    return qint32(nextFreeId(conn, IdTable::Recipes));
}

void writeRecipeLines(Connection& conn, qint32 recipeId, const QList<RecipeLine>& lines)
{
    conn.execute(QStringLiteral("DELETE FROM RecipeIngredients WHERE RecipeID = ?"), {recipeId});
    for (const RecipeLine& line : lines) {
        const bool sub = line.usesRecipe();
        // Amount is derived from the text written; only behind a Null text, or
        // a text that says no number, kept as stored, is it kept as it stands.
        const QVariant text = kept(line, "TextAmount", line.amountText);
        const std::optional<double> read = text.isNull() ? std::nullopt : readAmountText(text.toString());
        const QVariant amount = read ? QVariant(*read) : kept(line, "Amount", QVariant());
        conn.execute(QStringLiteral("INSERT INTO RecipeIngredients (RecipeID, IngredientID, IngrRecipeID, Amount, "
                                    "TextAmount, UnitID, Preparation, OrderID) VALUES (?,?,?,?,?,?,?,?)"),
                     {recipeId, kept(line, "IngredientID", sub ? 0 : line.ingredientId),
                      kept(line, "IngrRecipeID", sub ? line.subRecipeId : 0), amount, text, kept(line, "UnitID", line.unitId),
                      kept(line, "Preparation", line.preparation), line.order});
    }
}

bool recipeOnFile(Connection& conn, qint32 id)
{
    return conn.scalar(QStringLiteral("SELECT count(*) FROM Recipes WHERE RecipeID = ?"), {id}).toInt() > 0;
}

namespace {

// A value as read, or a blank read that the box showed as its empty text or
// its 0 and that is still so: the cook did not change it.
bool keptAsRead(const RecipeRow& row, const QString& column, const QVariant& value)
{
    if (!row.read.contains(column))
        return false;
    const QVariant read = row.read.value(column);
    if (sameStoredValue(value, read))
        return true;
    if (!read.isNull())
        return false;
    if (value.typeId() == QMetaType::QString)
        return value.toString().isEmpty();
    const StoredNumber n = StoredNumber::of(value);
    return n.isNumber() && *n.number() == 0;
}

} // namespace

bool writeRecipeRow(Connection& conn, const RecipeRow& row)
{
    QStringList columns;
    QVariantList params;
    for (auto it = row.values.cbegin(); it != row.values.cend(); ++it) {
        if (!row.isNew && keptAsRead(row, it.key(), it.value()))
            continue;
        columns << QLatin1Char('"') + it.key() + QLatin1Char('"');
        params << it.value();
    }
    if (row.isNew) {
        // 0 names no recipe: a line's sub-recipe 0 would find such a row.
        if (row.id <= 0)
            throw DataError(QStringLiteral("A new recipe has no id of its own."));
        columns.prepend(QStringLiteral("RecipeID"));
        params.prepend(row.id);
        conn.execute(QStringLiteral("INSERT INTO Recipes (%1) VALUES (%2)")
                         .arg(columns.join(QLatin1Char(',')), QStringList(columns.size(), QStringLiteral("?")).join(QLatin1Char(','))),
                     params);
        return true;
    }
    if (columns.isEmpty())
        return recipeOnFile(conn, row.id);
    QStringList sets;
    for (const QString& c : columns)
        sets << c + QStringLiteral("=?");
    params << row.id;
    return conn.execute(QStringLiteral("UPDATE Recipes SET %1 WHERE RecipeID = ?").arg(sets.join(QLatin1Char(','))),
                        params) > 0;
}
