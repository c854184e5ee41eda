/*
 * Runs the recipe export from the selection to the file. It gathers every sub-recipe the selection
 * uses, refuses standard recipes and cycles, and checks what the import would refuse and what the
 * code page cannot hold. It then asks for a file and writes the whole file into one byte buffer.
 * In the body the ingredient list comes before the recipe list, and the head's digest is computed
 * from the body's length only after both are written. A DataError while reading is caught and
 * reported as a failed export.
 */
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
#include "exchange/exportrows.h"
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

// The column elements of the current row; Null or empty values are left
// out unless `keepEmpty`.
void appendColumns(QByteArray& out, const SqlRows& rows, const WrittenColumns& cols, bool keepEmpty)
{
    for (qsizetype k = 0; k < cols.at.size(); ++k) {
        const QString text = exportValueText(rows.value(cols.at[k]), cols.names[k]);
        if (!text.isEmpty() || keepEmpty)
            appendElement(out, cols.names[k], text);
    }
}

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
    // Repeats the first id at the end so the message closes the loop, as in "A" uses "B" uses "A".
    // The id is shown where no title was found.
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
    // held keeps each id once, so a sub-recipe used by several recipes is added and queried only
    // once, and a cycle cannot make the loop run forever.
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
            // Every pair read is recorded in uses, including those naming recipes already held, so
            // the cycle check and the later ordering see every use.
            uses[*user].append(*sub);
            if (!held.contains(*sub)) {
                held.insert(*sub);
                ids.append(*sub);
                added.append(*sub);
            }
        }
        rs.close();
        // Only the ids just added are queried next. For example, selecting 10, which uses 20,
        // which uses 30, takes three queries, and the last returns nothing.
        level = added;
    }
    return uses;
}

QString userIngredientsSql(const QList<qint64>& ids)
{
    // Selects the user ingredients (ids above kLastStandardId) that any line of the given recipes
    // uses.
    return QStringLiteral("SELECT * FROM Ingredients WHERE IngredientID in (SELECT IngredientID FROM "
                          "RecipeIngredients WHERE RecipeID in (")
           + joinIds(ids) + QStringLiteral(") AND +IngredientID > %1)").arg(kLastStandardId);
}

QList<qint64> buildIngredientList(const QList<qint64>& ids, QByteArray& file)
{
    QList<qint64> written;
    const auto rows = openUserIngredientRows(ids);
    const WrittenColumns cols = allColumns(*rows);
    const int idAt = columnNumber(*rows, "IngredientID");
    // start marks where the list begins, so an export without user ingredients can cut off the
    // lone start tag and write no IngrList at all.
    const qsizetype start = file.size();
    appendStartTag(file, QStringLiteral("IngrList"));
    bool any = false;
    while (rows->next()) {
        any = true;
        // The rowid key: always a whole number.
        if (const auto id = wholeAt(*rows, idAt))
            written << *id;
        appendStartTag(file, QStringLiteral("Ingredient"));
        // Ingredients keep their empty columns as empty elements; recipes and lines below leave
        // them out.
        appendColumns(file, *rows, cols, true);
        appendEndTag(file, QStringLiteral("Ingredient"));
    }
    if (!any)
        file.truncate(start);
    else
        appendEndTag(file, QStringLiteral("IngrList"));
    return written;
}

void buildRecipeList(const QList<qint64>& ids, QByteArray& file)
{
    ExchangeWaitCursor wait;
    PacedProgress progress(QStringLiteral("Exporting Recipes"), int(ids.size()));
    ExportRows rows(ids);
    const qsizetype start = file.size();
    appendStartTag(file, QStringLiteral("RecipeList"));
    int done = 0;
    while (rows.nextRecipe()) {
        progress.step(++done, rows.title());
        appendStartTag(file, QStringLiteral("Recipe"));
        appendColumns(file, rows.recipe(), rows.recipeColumns(), false);
        bool lines = false;
        while (rows.nextLine()) {
            // The line list is opened at the first line, so a recipe without lines has no
            // RecipeIngredientList element.
            if (!lines)
                appendStartTag(file, QStringLiteral("RecipeIngredientList"));
            lines = true;
            appendStartTag(file, QStringLiteral("RecipeIngredient"));
            appendColumns(file, rows.line(), rows.lineColumns(), false);
            appendEndTag(file, QStringLiteral("RecipeIngredient"));
        }
        if (lines)
            appendEndTag(file, QStringLiteral("RecipeIngredientList"));
        appendEndTag(file, QStringLiteral("Recipe"));
    }
    // When no recipe is read there is no RecipeList element, and the start tag written before is
    // cut off.
    if (done == 0)
        file.truncate(start);
    else
        appendEndTag(file, QStringLiteral("RecipeList"));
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
    // The user's own selection is kept before sub-recipes are appended to ids; it later decides
    // which recipes still travel when some are left out.
    const QList<qint64> selected = ids;
    SubRecipeGraph uses;
    try {
        uses = addIngredientRecipes(ids);
    } catch (const DataError& e) {
        exportFailed(e);
        return false;
    }
    // ids is empty only when the selection was, since adding sub-recipes never removes an id.
    if (ids.isEmpty())
        return false;

    for (qint64 id : ids) {
        // This runs after sub-recipes are added, so a standard recipe used by a selected one also
        // stops the export.
        if (id < kLastStandardId) {
            msgBox(QStringLiteral("One or more standard recipes have been selected ") + kCrLf
                       + QStringLiteral("or a recipe has a standard recipe as an ingredient.") + kCrLf
                       + QStringLiteral("Standard recipes cannot be exported."),
                   vbOKOnly | vbInformation, QStringLiteral("Cannot Export Standard Recipes."));
            return false;
        }
    }

    if (!refuseSubRecipeCycle(uses, ids))
        return false;

    try {
        // confirmExport may shrink ids to the recipes that can still travel, so the file and the
        // final count both use that shorter list.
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

    // The file is written into one buffer, its head (of a fixed length: the
    // digest is always 32 digits) filled in once the body's length is known.
    const auto head = [](qint64 bodyLength) {
        return encodeAnsi(wrapTag(QStringLiteral("exportcode"), exportCodeFor(bodyLength + 78))
                          + QStringLiteral("<export>"));
    };
    // A head for length 0 reserves the space; its byte count is reused when the real head replaces
    // it.
    QByteArray bytes = head(0);
    const qsizetype headLength = bytes.size();
    QList<qint64> ingredients;
    try {
        ingredients = buildIngredientList(ids, bytes);
        buildRecipeList(ids, bytes);
    } catch (const DataError& e) {
        exportFailed(e);
        return false;
    }
    // The digest covers the body's length in the file, one byte per character;
    // a character the file cannot hold is one "?", as the user agreed.
    bytes.replace(0, headLength, head(bytes.size() - headLength));
    // The head (12 + 32 + 13 + 2 + 8 = 67 bytes) and this tail (9 + 4 = 13) are the 80 bytes by
    // which the file outgrows its body.
    bytes += encodeAnsi(QStringLiteral("</export>") + kCrLf + kCrLf);
    QString error;
    if (!writeWholeFile(file, bytes, &error)) {
        msgBox(QStringLiteral("The export file could not be written.") + kCrLf + kCrLf
                   + writeFailureInWords(QStringLiteral("The export file ") + file + QStringLiteral(" could not be written:"),
                                         file, error),
               vbOKOnly | vbExclamation, QStringLiteral("Export"));
        return false;
    }

    QString report = QStringLiteral("Export Successful.") + kCrLf;
    // The ingredient count is shown only when a user ingredient with a whole-number id was
    // written.
    if (!ingredients.isEmpty())
        report += QStringLiteral("Ingredient(s) Exported: ") + QString::number(ingredients.size()) + kCrLf;
    report += QStringLiteral("Recipe(s) Exported: ") + QString::number(ids.size());
    msgBox(report, vbOKOnly | vbInformation, QStringLiteral("Export Successful"));
    return false;
}
