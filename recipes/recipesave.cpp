// Saving the recipe shown: the checks, then the recipe row, all its lines and
// the recipes that use it as a sub-recipe in one transaction. A failure leaves
// the data file as it was and the editor with its unsaved changes; a recipe
// no longer on file gets nothing written and the editor closes.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/amounts.h"
#include "data/errors.h"
#include "data/money.h"
#include "data/nutritionbatch.h"
#include "data/rounding.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "ingredients/frmUpdRecipeNutr.h"
#include "platform/msgbox.h"
#include "recipes/recipegridcolumns.h"
#include "recipes/recipehooks.h"
#include "recipes/recipenutrition.h"
#include "recipes/openrecipe.h"
#include "recipes/recipestore.h"

#include <QApplication>
#include <QDateTime>

#include <cerrno>
#include <optional>

namespace {

double numberOr0(const QString& text)
{
    double v = 0;
    return readNumber(text, &v) ? v : 0;
}

} // namespace

// Nothing was written. A full disk and a data file held by another program
// are said in words, as every save says them, with what to do; any other
// failure by its number and the engine's text. The engine's own text goes to
// the log either way.
void frmRecipe::tellSaveFailed(const std::exception& e)
{
    static const QString kNotSaved = QStringLiteral("The recipe could not be saved.");
    const auto* data = dynamic_cast<const DataError*>(&e);
    if (meansFileInUse(e) || (data && failureWords(data->code(), data->detail()) == fileFailureWords(ENOSPC))) {
        msgBox(failureMessage(kNotSaved, e), vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        return;
    }
    logFailure(kNotSaved, data ? data->detail() : QString::fromUtf8(e.what()));
    showDataError(e);
}

bool frmRecipe::saveRecipe()
{
    // A recipe removed by another program is said before anything typed is
    // judged: no correction could save it.
    if (!bNewRecord) {
        try {
            if (!recipeOnFile(VederID().deVidur(), plEditID)) {
                closeOnGoneRecipe();
                return false;
            }
        } catch (const DataError& e) {
            tellSaveFailed(e);
            return false;
        }
    }
    // Every box holding typed text first, as leaving it would take it; an
    // open cell editor then puts its value into the grid so that the save
    // sees it, and stays open on its cell while it keeps the window's focus.
    QWidget* editor = m_openEditor;
    if (!checkTypedControls())
        return false;
    if (m_openEditor)
        editorLeaving(m_openEditor);
    if (editor && focusWidget() == editor)
        editorOpening(editor);

    if (ui->txtTitle->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Recipe title is required."), vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        ui->txtTitle->setFocus();
        return false;
    }
    // Servings that could not be read and are left so stay as stored.
    if (servingsValue() < 1 && !showsUnread(ui->txtServings_0)) {
        msgBox(QStringLiteral("Recipe servings cannot be zero."), vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        ui->SSTab1->setCurrentIndex(2);
        ui->txtServings_0->setFocus();
        ui->txtServings_0->selectAll();
        return false;
    }

    // A cost that does not read is never stored as 0, however it came in.
    double costRead = 0;
    if (!showsUnread(ui->txtCost) && !readNumber(ui->txtCost->text(), &costRead)) {
        keepPageOf(ui->txtCost);
        ui->txtCost->setFocus();
        ui->txtCost->selectAll();
        validateCost(true);
        return false;
    }

    const QList<RecipeLine> lines = m_doc.lines();
    // Also a line stored so by another program, however little else changed.
    if (const RecipeLine* line = firstRecipeLineWithoutRecipe(lines)) {
        msgBox(QStringLiteral("Line %1 uses the unit RECIPE but names no recipe.  Choose the recipe "
                              "it uses, or another unit.")
                   .arg(line->order),
               vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        ui->SSTab1->setCurrentIndex(0);
        setGridCurrentCell(line->order, GridColumn::Name);
        MSFlexGrid1_Click();
        return false;
    }
    if (m_doc.linesChanged()) {
        // An ingredient or recipe another window deleted since the line was
        // written cannot be stored.
        const RecipeLine* gone = nullptr;
        try {
            gone = firstLineWhoseItemIsGone(VederID().deVidur(), lines);
        } catch (const DataError& e) {
            tellSaveFailed(e);
            return false;
        }
        if (gone) {
            msgBox(gone->usesRecipe()
                       ? QStringLiteral("Recipe not found. You must choose a recipe in the database.")
                       : QStringLiteral("Ingredient not found. You must choose a valid ingredient in the database."),
                   vbOKOnly | vbExclamation, QStringLiteral("Warning"));
            ui->SSTab1->setCurrentIndex(0);
            setGridCurrentCell(gone->order, GridColumn::Name);
            MSFlexGrid1_Click();
            return false;
        }
    }

    if (bTitleChanged) {
        ui->txtTitle->setText(undoubleQuotes(ui->txtTitle->text()));
        bTitleChanged = false;
    }
    if (!bRecordChanged && !m_doc.linesChanged())
        return false;
    // What the editor calculated follows the catalogue as it is now, so that
    // the save stores what a calculation after reopening gives.
    if (m_doc.linesChanged())
        m_doc.settleAmountTexts();
    recalculateFromCatalogue();
    if (!checkCalculatedNutrients())
        return false;

    DataEnvironment& env = VederID();
    Connection& conn = env.deVidur();
    qint32 id = plEditID;
    // What the recipes above could not read, said once the save is whole.
    UnreadNutrition unread;
    QStringList leftAsStored;   // nutrients the calculation could not work out
    bool gone = false;
    try {
        Transaction tx(conn);
        if (bNewRecord)
            id = newRecipeId(conn);
        else
            gone = !recipeOnFile(conn, id);

        std::optional<SubRecipeUsers> users;
        if (!gone && bRecordChanged) {
            users.emplace(id);
            RecipeRow row;
            row.id = id;
            row.isNew = bNewRecord;
            row.read = m_row;
            QVariantMap& v = row.values;
            double costValue = 0;
            readNumber(ui->txtCost->text(), &costValue);   // read above
            costValue = roundHalfEven(costValue, 2);

            v.insert(QStringLiteral("Servings"), showsUnread(ui->txtServings_0) ? m_row.value(QStringLiteral("Servings"))
                                                                                : QVariant(servingsValue()));
            for (const char* column : {"Title", "Directions", "Description", "Source", "Package", "ReheatingInstr"})
                v.insert(QLatin1String(column), m_doc.field(QLatin1String(column)));
            const QList<QPair<QLineEdit*, const char*>> exchanges = {
                {ui->txtExMeats, "ExMeats"}, {ui->txtExStarches, "ExStarches"}, {ui->txtExVegetables, "ExVegetables"},
                {ui->txtExFruits, "ExFruits"}, {ui->txtExNFMilk, "ExNFMilk"}, {ui->txtExFats, "ExFats"},
                {ui->txtExOtherCarbs, "ExOtherCarbs"}, {ui->txtDietPoints, "DietPoints"}};
            for (const auto& [box, column] : exchanges)
                v.insert(QLatin1String(column), keptValue(box, numberOr0(box->text())));
            v.insert(QStringLiteral("CategoryID"), chosenId(ui->comboType, "CategoryID"));
            v.insert(QStringLiteral("StorageID"), chosenId(ui->comboStorage, "StorageID"));
            v.insert(QStringLiteral("Cost"), keptValue(ui->txtCost, costValue));
            v.insert(QStringLiteral("WhenUpdated"), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm")));
            v.insert(QStringLiteral("ToUpload"), 0);
            v.insert(QStringLiteral("Keywords"), m_doc.field(QStringLiteral("Keywords")));
            // A nutrient the cook neither typed nor had calculated stays as
            // on file: another window may have rewritten it since. So does
            // one the calculation could not read: it is never a guess.
            const QVector<NutrientField>& fields = nutrientFields();
            for (int n = 0; n < fields.size(); ++n) {
                const NutrientField& f = fields[n];
                QLineEdit* box = findChild<QLineEdit*>(QLatin1String(f.field));
                if (!writesNutrient(box))
                    continue;
                if (m_nutritionCalculated && !m_doc.nutrition().perServing[n] && !nutrientTyped(box)) {
                    leftAsStored << columnWords(QLatin1String(f.column));
                    continue;
                }
                v.insert(QLatin1String(f.column), keptValue(box, numberOr0(box->text())));
            }
            gone = !writeRecipeRow(conn, row);
        }
        if (!gone && m_doc.linesChanged()) {
            RecordSet& rsLines = env.rs(QStringLiteral("RecipeIngredients"));
            if (rsLines.isOpen())
                rsLines.close();
            writeRecipeLines(conn, id, lines);
        }
        if (!gone && users) {
            // The recipes that use this one count its new values at once.
            NutritionProgressWindow progress(this, QStringLiteral("Updating the recipes that use this recipe..."));
            unread = users->recompute(progress.progress());
        }
        if (!gone)
            tx.commit();
    } catch (const std::exception& e) {
        tellSaveFailed(e);
        return false;
    }
    if (gone) {
        closeOnGoneRecipe();
        return false;
    }

    plEditID = id;
    ui->txtRecipeID->setText(QString::number(id));
    m_doc.markSaved();
    // The shared look-up query and the planner's recipe view read the saved
    // row afresh on their next use.
    try {
        RecordSet& look = env.rs(QStringLiteral("ReciLookup"));
        look.close();
        env.runOnFirstUse(QStringLiteral("ReciLookup"));
        m_row = readRecipeRow(id);
        env.rs(QStringLiteral("RecipeRTFView")).close();
    } catch (const DataError&) {
        // The recipe is saved; the shown row is read again when next needed.
    }
    refreshMenuPlannerRecipes();
    nutritionOnFile();
    bNewRecord = false;
    setRecordChanged(false);
    sayUnreadNutrition(unread);
    if (!leftAsStored.isEmpty())
        msgBox(QStringLiteral("The recipe is saved with its %1 left as stored. %2")
                   .arg(namesInWords(leftAsStored), unreadableValuesText(m_doc.nutrition())),
               vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
    return true;
}
