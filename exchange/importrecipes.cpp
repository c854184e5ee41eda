#include "exchange/importrecipes.h"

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

// Position of the first element of `text` named `name`, or -1.
qsizetype findElement(const QString& text, const QString& name)
{
    qsizetype found = -1;
    forEachElement(text, [&](const QString& n, const QString&, qsizetype pos) {
        if (found < 0 && n == name)
            found = pos;
    });
    return found;
}

// Content of the first element named `name`; a null text when there is none.
QString firstValue(const QString& text, const QString& name)
{
    const qsizetype p = findElement(text, name);
    return p < 0 ? QString() : getTagValue(text, p);
}

QString quoted(const QString& text)
{
    QString s = text;
    return s.replace(QLatin1Char('\''), QLatin1String("''"));
}

// Shows the duplicates window; false when the user did not continue.
bool confirmDuplicates(const QStringList& items, const QString& caption, const QString& explanation)
{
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
    msgBox(QStringLiteral("The file \"%1\" cannot be imported.").arg(QFileInfo(file).fileName()) + kCrLf + kCrLf + why,
           vbOKOnly | vbExclamation, QStringLiteral("Import"));
}

} // namespace

bool checkExportCode(const QString& code, qint64 length)
{
    return exportCodeFor(length - 2) == code;
}

bool checkImportDuplicates(const QString& body)
{
    RecordSet& rs = VederID().rsSelectQuery();

    // Ingredients with a name the data file already holds.
    const qsizetype ingrPos = findElement(body, QStringLiteral("IngrList"));
    if (ingrPos >= 0) {
        QStringList duplicates;
        DataEnvironment::runAdHoc(rs, QStringLiteral("SELECT DISTINCT Name FROM Ingredients"));
        rs.setSort(QStringLiteral("Name"));
        rs.moveFirst();
        forEachElement(getTagValue(body, ingrPos), [&](const QString& name, const QString& ingredient, qsizetype) {
            if (name != QLatin1String("Ingredient"))
                return;
            const QString ingrName = firstValue(ingredient, QStringLiteral("Name"));
            if (ingrName.isNull())
                return;
            if (rs.find(QStringLiteral("Name='") + quoted(ingrName) + QLatin1Char('\'')))
                duplicates << rs.value(QStringLiteral("Name")).toString();
            rs.moveFirst();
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
    const qsizetype recPos = findElement(body, QStringLiteral("RecipeList"));
    if (recPos >= 0) {
        QStringList duplicates;
        DataEnvironment::runAdHoc(rs, QStringLiteral("Select Distinct RecipeID,Title from recipes"));
        rs.setSort(QStringLiteral("Title"));
        rs.moveFirst();
        qint64 oldId = 0;
        forEachElement(getTagValue(body, recPos), [&](const QString& name, const QString& recipe, qsizetype) {
            if (name != QLatin1String("Recipe"))
                return;
            ++toImport;
            const QString id = firstValue(recipe, QStringLiteral("RecipeID"));
            if (!id.isNull())
                importNumber(id, &oldId);
            const QString title = firstValue(recipe, QStringLiteral("Title"));
            if (title.isNull())
                return;
            if (rs.find(QStringLiteral("Title='") + quoted(title) + QLatin1Char('\''))) {
                if (rs.value(QStringLiteral("RecipeID")).toLongLong() < 100000 && oldId < 100000)
                    --toImport;
                else
                    duplicates << rs.value(QStringLiteral("Title")).toString();
            }
            rs.moveFirst();
        });
        if (!duplicates.isEmpty() && !confirmDuplicates(duplicates, QString(), QString()))
            return false;
    }

    if (toImport <= 0) {
        msgBox(QStringLiteral("Recipes in this file have already been imported."), vbOKOnly | vbInformation,
               QStringLiteral("No Recipes to Import"));
        glMsgAnswer = vbNo;
        return false;
    }
    glMsgAnswer = msgBox(QStringLiteral("Zestrel is about to import ") + QString::number(toImport)
                             + QStringLiteral(" recipe(s)") + kCrLf + QStringLiteral("Contiune?"),
                         vbYesNo | vbQuestion, QStringLiteral("Import"));
    return glMsgAnswer == vbYes;
}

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
        refuseFile(file, error);
        return false;
    }
    const QString text = decodeAnsi(bytes);

    // The length counts one character per byte of the file.
    if (!checkExportCode(getTagValue(text, 0), bytes.size())) {
        refuseFile(file, QStringLiteral("It is not a Zestrel export file, or it was changed after it was exported."));
        return false;
    }
    const qsizetype bodyPos = nextTagPos(text, 0);
    const QString body = bodyPos < 0 ? QString() : getTagValue(text, bodyPos);

    IdMap ingredients, recipes;
    int skipped = 0;
    try {
        const QString damage = checkImportBody(body);
        if (!damage.isEmpty()) {
            refuseFile(file, QStringLiteral("The file is damaged. ") + damage);
            return false;
        }
        if (!checkImportDuplicates(body))
            return false;

        ExchangeWaitCursor wait;
        Transaction tx(VederID().deVidur());
        qsizetype pos = body.indexOf(QLatin1Char('<')) < 0 ? -1 : 0;
        if (pos >= 0 && getTagName(body, pos) == QLatin1String("IngrList")) {
            ingredients = importIngredientList(getTagValue(body, pos));
            pos = nextTagPos(body, pos);
        }
        if (pos >= 0 && getTagName(body, pos) == QLatin1String("RecipeList")) {
            const QString list = getTagValue(body, pos);
            recipes = importRecipeList(list);
            skipped = importRecipeIngredients(list, recipes, ingredients);
        }
        tx.commit();
    } catch (const DataError& e) {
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

    int stored = 0;
    for (qint64 id : recipes)
        if (id > 0)
            ++stored;
    QString report = QStringLiteral("Import Successful.") + kCrLf + kCrLf;
    if (!ingredients.isEmpty())
        report += QStringLiteral("Ingredients Imported: ") + QString::number(ingredients.size()) + kCrLf;
    report += QStringLiteral("Recipes Imported: ") + QString::number(stored);
    if (skipped > 0)
        report += kCrLf + QStringLiteral("Ingredient lines left out (their ingredient or sub-recipe is not in the file): ")
                  + QString::number(skipped);
    msgBox(report, vbOKOnly | vbInformation, QStringLiteral("Import Successful"));
    return true;
}
