#include "exchange/exportrecipes.h"

#include "data/errors.h"
#include "data/storednumber.h"
#include "data/catalogueids.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "exchange/ansitext.h"
#include "exchange/exchangedialog.h"
#include "exchange/exportformat.h"
#include "exchange/exportcheck.h"
#include "exchange/frmImportExport.h"
#include "data/recipegraph.h"
#include "exchange/waitcursor.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "recipes/exportsavedialog.h"

#include <QFileInfo>
#include <QProgressBar>
#include <QSet>
#include <algorithm>
#include <QStringList>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The column elements of the current row; `skip` columns are left out, and
// so are Null or empty values unless `keepEmpty`.
QString columnElements(RecordSet& rs, bool keepEmpty, const QStringList& skip = {})
{
    QString out;
    for (int i = 0; i < rs.fieldCount(); ++i) {
        const QString name = rs.fieldName(i);
        if (skip.contains(name, Qt::CaseInsensitive))
            continue;
        const QString text = exportValueText(rs.value(i), name);
        if (text.isEmpty() && !keepEmpty)
            continue;
        out += wrapTag(name, escapeText(text));
    }
    return out;
}

// The hierarchical query leaves its child relation on the shared spare
// record set; the next user expects a plain one.
struct PlainSelectQueryAfterwards {
    ~PlainSelectQueryAfterwards()
    {
        RecordSet& rs = VederID().rsSelectQuery();
        if (rs.isOpen())
            rs.close();
        rs.setShape(ShapeSpec{});
    }
};

// A recipe that uses itself, directly or through its sub-recipes, cannot
// be written: says which recipes and returns false.
bool refuseSubRecipeCycle(const SubRecipeGraph& uses, const QList<qint64>& ids)
{
    const QList<qint64> cycle = findSubRecipeCycle(uses, ids);
    if (cycle.isEmpty())
        return true;
    QHash<qint64, QString> titles;
    RecordSet& rs = DataEnvironment::runAdHoc(
        VederID().rsSelectQuery(),
        QStringLiteral("SELECT RecipeID, Title FROM Recipes WHERE RecipeID in (") + joinIds(cycle) + QLatin1Char(')'));
    for (; !rs.eof(); rs.moveNext())
        titles.insert(StoredNumber::whole(rs.value(0)).wholeNumber().value_or(0), rs.value(1).toString());
    rs.close();
    QStringList names;
    for (qint64 id : cycle + QList<qint64>{cycle.first()})
        names << QLatin1Char('"') + titles.value(id, QString::number(id)) + QLatin1Char('"');
    msgBox(QStringLiteral("These recipes use each other as ingredients:") + kCrLf + names.join(QStringLiteral(" uses "))
               + kCrLf + QStringLiteral("A recipe that uses itself cannot be exported."),
           vbOKOnly | vbExclamation, QStringLiteral("Cannot Export Recipes"));
    return false;
}

void exportFailed(const DataError& e)
{
    msgBox(QStringLiteral("The recipes could not be exported.") + kCrLf + kCrLf
               + failureInWords(QStringLiteral("The recipes could not be exported:"), e),
           vbOKOnly | vbExclamation, QStringLiteral("Export"));
}

} // namespace

SubRecipeGraph addIngredientRecipes(QList<qint64>& ids)
{
    ExchangeWaitCursor wait;
    SubRecipeGraph uses;
    QSet<qint64> held(ids.cbegin(), ids.cend());
    // Level by level: the sub-recipes of the recipes added last, until a
    // level adds none.
    QList<qint64> level = ids;
    while (!level.isEmpty()) {
        RecordSet& rs = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(),
            QStringLiteral("Select DISTINCT RecipeIngredients.RecipeID, RecipeIngredients.IngrRecipeID from "
                           "RecipeIngredients where RecipeIngredients.IngrRecipeID > 0 AND RecipeIngredients.RecipeID in (")
                + joinIds(level) + QLatin1Char(')'));
        QList<qint64> added;
        for (; !rs.eof(); rs.moveNext()) {
            // A sub-recipe named by text ("> 0" holds for text) is no recipe
            // to add: its line goes out as stored.
            const auto sub = StoredNumber::whole(rs.value(QStringLiteral("IngrRecipeID"))).wholeNumber();
            const auto user = StoredNumber::whole(rs.value(QStringLiteral("RecipeID"))).wholeNumber();
            if (!sub || !user)
                continue;
            uses[*user].append(*sub);
            if (!held.contains(*sub)) {
                held.insert(*sub);
                ids.append(*sub);
                added.append(*sub);
            }
        }
        rs.close();
        level = added;
    }
    return uses;
}

QString userIngredientsSql(const QList<qint64>& ids)
{
    return QStringLiteral("select DISTINCT Ingredients.* from RecipeIngredients inner join Ingredients on "
                          "Ingredients.IngredientID=RecipeIngredients.IngredientID WHERE RecipeIngredients.RecipeID in(")
           + joinIds(ids) + QStringLiteral(") AND +RecipeIngredients.IngredientID > %1").arg(kLastStandardId);
}

QList<qint64> buildIngredientList(const QList<qint64>& ids, QString& text)
{
    QList<qint64> written;
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(), userIngredientsSql(ids));
    if (rs.eof())
        return written;
    QString ingredients;
    for (; !rs.eof(); rs.moveNext()) {
        written << StoredNumber::whole(rs.value(QStringLiteral("IngredientID"))).wholeNumber().value_or(0);
        ingredients += wrapTag(QStringLiteral("Ingredient"), columnElements(rs, true));
    }
    text = wrapTag(QStringLiteral("IngrList"), ingredients);
    return written;
}

QString buildRecipeList(const QList<qint64>& ids)
{
    frmImportExport progress(exchangeOwner());
    ExchangeWaitCursor wait;
    progress.start(QStringLiteral("Exporting Recipes"), int(ids.size()));

    PlainSelectQueryAfterwards restore;
    RecordSet& rs = VederID().rsSelectQuery();
    if (rs.isOpen())
        rs.close();
    rs.setFilter(QString());
    rs.setSort(QString());
    ShapeChild lines;
    lines.name = QStringLiteral("RecipeIngredients");
    lines.shape.sql = QStringLiteral("SELECT recipeingredients.* FROM recipeingredients");
    lines.parentColumns = {QStringLiteral("RecipeID")};
    lines.childColumns = {QStringLiteral("RecipeID")};
    ShapeSpec shape;
    shape.sql = QStringLiteral("SELECT Recipes.* FROM Recipes WHERE Recipes.RecipeID in (") + joinIds(ids)
                + QLatin1Char(')');
    shape.children = {lines};
    rs.setShape(shape);
    rs.open();

    QString recipes;
    for (; !rs.eof(); rs.moveNext()) {
        progress.pgRecipes()->setValue(std::min(progress.pgRecipes()->value() + 1, progress.pgRecipes()->maximum()));
        progress.showRecipe(rs.value(QStringLiteral("Title")).toString());
        QString recipe = columnElements(rs, false);
        RecordSet& rsLines = rs.child(QStringLiteral("RecipeIngredients"));
        QString lineElements;
        for (rsLines.moveFirst(); !rsLines.eof(); rsLines.moveNext())
            lineElements += wrapTag(QStringLiteral("RecipeIngredient"),
                                    columnElements(rsLines, false, {QStringLiteral("ID"), QStringLiteral("RecipeID")}));
        if (!lineElements.isEmpty())
            recipe += wrapTag(QStringLiteral("RecipeIngredientList"), lineElements);
        recipes += wrapTag(QStringLiteral("Recipe"), recipe);
    }
    progress.hide();
    return recipes.isEmpty() ? QString() : wrapTag(QStringLiteral("RecipeList"), recipes);
}

QString joinIds(const QList<qint64>& ids)
{
    QStringList parts;
    parts.reserve(ids.size());
    for (qint64 id : ids)
        parts << QString::number(id);
    return parts.join(QLatin1Char(','));
}

bool doExportRecipes(QList<qint64>& ids)
{
    const QList<qint64> selected = ids;
    SubRecipeGraph uses;
    try {
        uses = addIngredientRecipes(ids);
    } catch (const DataError& e) {
        exportFailed(e);
        return false;
    }
    if (ids.isEmpty())
        return false;

    for (qint64 id : ids) {
        if (id < kLastStandardId) {
            msgBox(QStringLiteral("One or more standard recipes have been selected ") + kCrLf
                       + QStringLiteral("or a recipe has a standard recipe as an ingrediet.") + kCrLf
                       + QStringLiteral("Standard recipes cannot be exported."),
                   vbOKOnly | vbInformation, QStringLiteral("Cannot Export Standard Recipes."));
            return false;
        }
    }

    if (!refuseSubRecipeCycle(uses, ids))
        return false;

    try {
        if (!confirmExport(ids, selected, uses))
            return false;
    } catch (const DataError& e) {
        exportFailed(e);
        return false;
    }

    ExportSaveDialog& cd = exchangeFileDialog();
    cd.fileName.clear();
    const QString file = cd.showSave(exchangeOwner());
    if (file.isEmpty())
        return false;
    if (QFileInfo::exists(file)) {
        glMsgAnswer = msgBox(QStringLiteral("File already exists.  Overwrite?"), vbYesNo, QStringLiteral("File Exists"));
        if (glMsgAnswer != vbYes)
            return false;
    }

    QString ingredientPart;
    QList<qint64> ingredients;
    QString recipePart;
    try {
        ingredients = buildIngredientList(ids, ingredientPart);
        recipePart = buildRecipeList(ids);
    } catch (const DataError& e) {
        exportFailed(e);
        return false;
    }

    // The digest covers the body's length in the file, one byte per character;
    // a character the file cannot hold is one "?", as the user agreed.
    const QByteArray body = encodeAnsi(ingredientPart + recipePart);
    const QByteArray bytes = encodeAnsi(wrapTag(QStringLiteral("exportcode"), exportCodeFor(body.size() + 78))
                                        + QStringLiteral("<export>"))
                             + body + encodeAnsi(QStringLiteral("</export>") + kCrLf + kCrLf);
    QString error;
    if (!writeWholeFile(file, bytes, &error)) {
        msgBox(QStringLiteral("The export file could not be written.") + kCrLf + kCrLf
                   + writeFailureInWords(QStringLiteral("The export file ") + file + QStringLiteral(" could not be written:"),
                                         file, error),
               vbOKOnly | vbExclamation, QStringLiteral("Export"));
        return false;
    }

    QString report = QStringLiteral("Export Successful.") + kCrLf;
    if (!ingredients.isEmpty())
        report += QStringLiteral("Ingredient(s) Exported: ") + QString::number(ingredients.size()) + kCrLf;
    report += QStringLiteral("Recipe(s) Exported: ") + QString::number(ids.size());
    msgBox(report, vbOKOnly | vbInformation, QStringLiteral("Export Successful"));
    return false;
}
