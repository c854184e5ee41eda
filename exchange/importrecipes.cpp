#include "exchange/importrecipes.h"

#include "data/errors.h"
#include "data/catalogueids.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "exchange/ansitext.h"
#include "exchange/exchangedialog.h"
#include "exchange/exportformat.h"
#include "exchange/frmImportDuplicates.h"
#include "exchange/importcheck.h"
#include "exchange/importcolumns.h"
#include "exchange/importphases.h"
#include "exchange/tagscanner.h"
#include "exchange/waitcursor.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "recipes/exportsavedialog.h"

#include <QFileInfo>
#include <exception>

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// The first element of `text` named `name`: its position and content.
bool findElement(QStringView text, const QString& name, qsizetype* pos, QStringView* content)
{
    bool found = false;
    forEachElement(text, [&](QStringView n, QStringView c, qsizetype p) {
        if (!found && n == name) {
            found = true;
            *pos = p;
            *content = c;
        }
    });
    return found;
}

// Content of the first element named `name`; a null text when there is none.
QString firstValue(QStringView text, const QString& name)
{
    qsizetype pos = 0;
    QStringView content;
    if (!findElement(text, name, &pos, &content))
        return QString();
    return content.isNull() ? QString(QLatin1String("")) : content.toString();
}

// The first element named `name` as the cook reads it, its escapes undone;
// a null text when there is none.
QString fileText(QStringView text, const QString& name)
{
    const QString written = firstValue(text, name);
    return written.isNull() ? written : unescapeText(written);
}

// The texts of a query's column by their case-folded form, the first in
// sort order winning (as a criterion search from the first row finds it):
// one look-up per item of the file, however many rows the data file holds.
QHash<QString, QString> firstTextsByKey(const QString& sql, const QString& keyColumn)
{
    QHash<QString, QString> rows;
    RecordSet& rs = DataEnvironment::runAdHoc(VederID().rsSelectQuery(), sql);
    rs.setSort(keyColumn);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        const QString key = rs.value(keyColumn).toString();
        const QString folded = key.toCaseFolded();
        if (!rows.contains(folded))
            rows.insert(folded, key);
    }
    rs.close();
    return rows;
}

// Shows the duplicates window; false when the user did not continue.
bool confirmDuplicates(const QStringList& items, const QString& caption, const QString& explanation)
{
    ExchangeNormalCursor normal;
    frmImportDuplicates dlg(exchangeOwner());
    dlg.populateResults(items);
    if (!caption.isEmpty())
        dlg.setWindowTitle(caption);
    if (!explanation.isEmpty())
        dlg.setExplanation(explanation);
    showModal(&dlg, exchangeOwner());
    return dlg.bok;
}

void refuseFile(const QString& file, const QString& why)
{
    ExchangeNormalCursor normal;
    msgBox(QStringLiteral("The file \"%1\" cannot be imported.").arg(QFileInfo(file).fileName()) + kCrLf + kCrLf + why,
           vbOKOnly | vbExclamation, QStringLiteral("Import"));
}

} // namespace

bool checkExportCode(const QString& code, qint64 length)
{
    return exportCodeFor(length - 2) == code;
}

bool checkImportDuplicates(QStringView body)
{
    // Ingredients with a name the data file already holds.
    qsizetype pos = 0;
    QStringView list;
    if (findElement(body, QStringLiteral("IngrList"), &pos, &list)) {
        QStringList duplicates;
        const auto names = firstTextsByKey(QStringLiteral("SELECT DISTINCT Name FROM Ingredients"), QStringLiteral("Name"));
        forEachElement(list, [&](QStringView name, QStringView ingredient, qsizetype) {
            if (name != QLatin1String("Ingredient"))
                return;
            // Compared as the cook reads it, the file's escapes undone.
            const QString ingrName = fileText(ingredient, QStringLiteral("Name"));
            const auto found = ingrName.isNull() ? names.cend() : names.constFind(ingrName.toCaseFolded());
            if (found != names.cend())
                duplicates << *found;
        });
        if (!duplicates.isEmpty()
            && !confirmDuplicates(duplicates, QStringLiteral("Duplicate Ingredients Possible"),
                                  QStringLiteral("Importing this file will create ingredients with the same name")
                                      + QStringLiteral(" as existing records. The duplicate ingredient names are:")))
            return false;
    }

    // Recipes with a title the data file already holds; standard recipes it
    // holds already are not imported again.
    int toImport = 0;
    if (findElement(body, QStringLiteral("RecipeList"), &pos, &list)) {
        QStringList duplicates;
        const auto titles = firstTextsByKey(QStringLiteral("Select Distinct RecipeID,Title from recipes"),
                                            QStringLiteral("Title"));
        const QSet<qint64> held = heldStandardIds(QStringLiteral("Recipes"), QStringLiteral("RecipeID"));
        forEachElement(list, [&](QStringView name, QStringView recipe, qsizetype) {
            if (name != QLatin1String("Recipe"))
                return;
            ++toImport;
            qint64 oldId = 0;
            const QString id = firstValue(recipe, QStringLiteral("RecipeID"));
            if (!id.isNull() && importNumber(id, &oldId) && oldId <= kLastStandardId && held.contains(oldId)) {
                --toImport;
                return;
            }
            const QString title = fileText(recipe, QStringLiteral("Title"));
            const auto found = title.isNull() ? titles.cend() : titles.constFind(title.toCaseFolded());
            if (found != titles.cend())
                duplicates << *found;
        });
        if (!duplicates.isEmpty() && !confirmDuplicates(duplicates, QString(), QString()))
            return false;
    }

    ExchangeNormalCursor normal;
    if (toImport <= 0) {
        msgBox(QStringLiteral("Recipes in this file have already been imported."), vbOKOnly | vbInformation,
               QStringLiteral("No Recipes to Import"));
        glMsgAnswer = vbNo;
        return false;
    }
    glMsgAnswer = msgBox(QStringLiteral("Zestrel is about to import ") + QString::number(toImport)
                             + QStringLiteral(" recipe(s)") + kCrLf + QStringLiteral("Continue?"),
                         vbYesNo | vbQuestion, QStringLiteral("Import"));
    return glMsgAnswer == vbYes;
}

namespace {

// Said once the import's transaction is undone.
void importStoppedMessage(const QString& reason)
{
    ExchangeNormalCursor normal;
    msgBox(QStringLiteral("The import stopped: the data file could not be written. Nothing of this file was imported.")
               + kCrLf + kCrLf + reason,
           vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
}

} // namespace

bool doImportRecipes()
{
    ExportSaveDialog& cd = exchangeFileDialog();
    cd.dialogTitle = QStringLiteral("Open File...");
    cd.fileName.clear();
    const QString file = cd.showOpen(exchangeOwner());
    cd.dialogTitle = QStringLiteral("Save Export As...");
    if (file.isEmpty())
        return false;

    QByteArray bytes;
    QString error;
    if (!readAnsiFile(file, &bytes, &error)) {
        refuseFile(file, fileFailureInWords(QStringLiteral("The import file could not be read:"), error));
        return false;
    }
    const QString text = decodeAnsi(bytes);

    // The length counts one character per byte of the file.
    if (!checkExportCode(tagValueView(text, 0).toString(), bytes.size())) {
        refuseFile(file, QStringLiteral("It is not a Zestrel export file, or it was changed after it was exported."));
        return false;
    }
    const qsizetype bodyPos = nextTagPos(text, 0);
    // No control character is stored: each becomes "?", and the report says
    // how many. The checks below see the file as it will be stored.
    int replaced = 0;
    const QString cleanBody = bodyPos < 0 ? QString() : withoutControls(tagValueView(text, bodyPos), &replaced);
    const QStringView body = cleanBody;

    IdMap ingredients;
    ImportTally ingredientTally, recipeTally;
    bool hadIngredients = false;
    try {
        // Reading a large file takes a while; questions show the normal pointer.
        ExchangeWaitCursor wait;
        const QString damage = checkImportBody(body, rowsOnFile());
        if (!damage.isEmpty()) {
            refuseFile(file, QStringLiteral("The file is damaged. ") + damage);
            return false;
        }
        if (!checkImportDuplicates(body))
            return false;

        Transaction tx(VederID().deVidur());
        qsizetype pos = body.indexOf(u'<') < 0 ? -1 : 0;
        if (pos >= 0 && getTagName(body, pos) == QLatin1String("IngrList")) {
            hadIngredients = true;
            ingredients = importIngredientList(tagValueView(body, pos), ingredientTally);
            pos = nextTagPos(body, pos);
        }
        if (pos >= 0 && getTagName(body, pos) == QLatin1String("RecipeList"))
            importRecipeList(tagValueView(body, pos), ingredients, recipeTally);
        tx.commit();
    } catch (const ImportStopped& e) {
        importStoppedMessage(e.reason());
        return false;
    } catch (const DataError& e) {
        if (isDataFileFailure(e, false)) {
            importStoppedMessage(failureInWords(QStringLiteral("The import stopped:"), e));
            return false;
        }
        msgBox(QStringLiteral("Error: ") + QString::number(e.code()) + kCrLf + kCrLf + e.message() + kCrLf + kCrLf
                   + QStringLiteral("Nothing was imported."),
               vbOKOnly, QStringLiteral("Zestrel"));
        return false;
    } catch (const std::exception& e) {
        msgBox(QStringLiteral("Error: ") + kCrLf + kCrLf + QString::fromLocal8Bit(e.what()) + kCrLf + kCrLf
                   + QStringLiteral("Nothing was imported."),
               vbOKOnly, QStringLiteral("Zestrel"));
        return false;
    }

    // The counts are the rows written; what failed is counted apart, and
    // then the import does not call itself successful.
    const bool whole = ingredientTally.leftOut == 0 && recipeTally.leftOut == 0;
    QString report = (whole ? QStringLiteral("Import Successful.") : QStringLiteral("Import Finished.")) + kCrLf + kCrLf;
    if (hadIngredients)
        report += QStringLiteral("Ingredients Imported: ") + QString::number(ingredientTally.written) + kCrLf;
    report += QStringLiteral("Recipes Imported: ") + QString::number(recipeTally.written);
    if (ingredientTally.leftOut > 0)
        report += kCrLf + QStringLiteral("Ingredients Left Out: ") + QString::number(ingredientTally.leftOut);
    if (recipeTally.leftOut > 0)
        report += kCrLf + QStringLiteral("Recipes Left Out: ") + QString::number(recipeTally.leftOut);
    if (replaced > 0)
        report += kCrLf + QStringLiteral("Characters replaced with \"?\": ") + QString::number(replaced);
    msgBox(report, vbOKOnly | vbInformation,
           whole ? QStringLiteral("Import Successful") : QStringLiteral("Import Finished"));
    return true;
}
