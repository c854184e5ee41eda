// The editors laid over the ingredient-line grid: amount, unit, ingredient,
// sub-recipe and preparation, the type-ahead of the three lists, their
// leaving checks, and Tab and Shift+Tab from one line to the next.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/catalogueids.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "recipes/picklistmodel.h"
#include "recipes/recipegridcolumns.h"

#include <QApplication>
#include <QTimer>

namespace {

const QString kRecipeUnit = QLatin1String(kRecipeUnitName);

} // namespace

// The three pick lists are read when their editor is first opened: units in
// the order of the table, ingredients and recipes by name ignoring case. Id 0
// is none: a row another program stored under it is not offered.
void frmRecipe::fillPickLists()
{
    Connection* conn = &VederID().deVidur();
    const struct {
        QComboBox* combo;
        const char* table;
        const char* sql;
        bool sorted;
    } lists[] = {
        {ui->comboUnit, "Units", "SELECT UnitID, UnitName FROM Units WHERE UnitID <> 0 ORDER BY rowid", false},
        {ui->comboIngr, "Ingredients",
         "SELECT IngredientID, Name FROM Ingredients WHERE IngredientID <> 0 ORDER BY Name, IngredientID", true},
        {ui->comboReci, "Recipes", "SELECT RecipeID, Title FROM Recipes WHERE RecipeID <> 0 ORDER BY Title, RecipeID",
         true},
    };
    for (const auto& list : lists)
        list.combo->setModel(new PickListModel(conn, list.table, QLatin1String(list.sql), list.sorted, list.combo));
}

// Lists read before another window wrote their table are read again; the
// cell editor being typed in keeps its text and selection.
void frmRecipe::refreshPickLists()
{
    for (QComboBox* combo : {ui->comboUnit, ui->comboIngr, ui->comboReci}) {
        PickListModel* list = pickList(combo);
        if (!list->isStale())
            continue;
        QLineEdit* edit = combo->lineEdit();
        const QString entry = combo->currentIndex() >= 0 ? combo->itemText(combo->currentIndex()) : QString();
        const QString text = edit->text();
        const int cursor = edit->cursorPosition();
        const int selStart = edit->selectionStart();
        const int selLength = edit->selectionLength();
        if (!loadPickList(combo))
            continue;
        const int i = list->exactRow(entry);
        combo->setCurrentIndex(i >= 0 ? i : 0);
        edit->setText(text);
        if (selStart >= 0 && selLength > 0)
            edit->setSelection(selStart, selLength);
        else
            edit->setCursorPosition(cursor);
    }
}

PickListModel* frmRecipe::pickList(QComboBox* combo) const
{
    return static_cast<PickListModel*>(combo->model());
}

bool frmRecipe::loadPickList(QComboBox* combo)
{
    try {
        pickList(combo)->ensureLoaded();
        return true;
    } catch (const DataError& e) {
        showDataError(e);
        return false;
    }
}

bool frmRecipe::lineUsesRecipe(int row) const
{
    return row >= 1 && row <= m_doc.rowCount() && m_doc.row(row).usesRecipe();
}

// The text a visible column of the line shows.
QString frmRecipe::lineText(int row, int col) const
{
    if (row < 1 || row > m_doc.rowCount())
        return {};
    const RecipeLine& line = m_doc.row(row);
    switch (col) {
    case GridColumn::Amount:
        return line.amountText;
    case GridColumn::Unit:
        return line.unitName;
    case GridColumn::Name:
        return line.name;
    case GridColumn::Prep:
        return line.preparation;
    default:
        return {};
    }
}

// The item of a kind whose name is exactly `name`, for a line whose unit
// switches to or from RECIPE; a recipe that would use this one is none.
qint32 frmRecipe::findLineItem(bool subRecipe, const QString& name)
{
    QComboBox* combo = subRecipe ? ui->comboReci : ui->comboIngr;
    if (!loadPickList(combo))
        return 0;
    const int i = pickList(combo)->exactRow(name);
    if (i < 0)
        return 0;
    const qint32 id = combo->itemData(i).toInt();
    return subRecipe && recipeWouldUseItself(id) ? 0 : id;
}

void frmRecipe::rememberEditCell()
{
    iEditCol = gridCurrentCol();
    iEditRow = gridCurrentRow();
}

void frmRecipe::placeEditor(QWidget* editor, int row, int col)
{
    editor->setGeometry(cellRect(row, col));
}

void frmRecipe::placeLineEditors()
{
    const int row = qMax(1, gridCurrentRow());
    const QList<QPair<QWidget*, int>> editors = {
        {ui->txtAmount, 0}, {ui->txtEOL, 0}, {ui->comboUnit, 1}, {ui->comboIngr, 2}, {ui->comboReci, 2}, {ui->txtPrep, 3}};
    for (const auto& [editor, col] : editors)
        placeEditor(editor, m_openEditor == editor ? iEditRow : row, col);
}

void frmRecipe::MSFlexGrid1_Click()
{
    if (gridCurrentRow() < 1)
        return;
    switch (gridCurrentCol()) {
    case GridColumn::Amount:
        focusEditor(ui->txtAmount);
        break;
    case GridColumn::Unit:
        focusEditor(ui->comboUnit);
        break;
    case GridColumn::Name: {
        const bool recipeLine = lineUsesRecipe(gridCurrentRow());
        QComboBox* on = recipeLine ? ui->comboReci : ui->comboIngr;
        QComboBox* off = recipeLine ? ui->comboIngr : ui->comboReci;
        on->setEnabled(true);
        focusEditor(on);
        off->setEnabled(false);
        break;
    }
    case GridColumn::Prep:
        focusEditor(ui->txtPrep);
        break;
    default:
        break;
    }
}

// Opens an editor; one that already has the focus is closed and opened again
// on the current cell. While the window is not active (a message box has
// just closed) the focus comes back with the activation, which opens no
// editor: it opens here.
void frmRecipe::focusEditor(QWidget* editor)
{
    const bool focused = QApplication::focusWidget() == editor;
    if (!focused && isActiveWindow()) {
        editor->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!focused)
        editor->setFocus(Qt::OtherFocusReason);
    if (m_openEditor == editor)
        editorLeaving(editor);
    editorOpening(editor);
}

void frmRecipe::editorOpening(QWidget* editor)
{
    int col = 0;
    if (editor == ui->comboIngr || editor == ui->comboReci) {
        int r = qMax(1, gridCurrentRow());
        const bool recipeLine = lineUsesRecipe(r);
        if ((editor == ui->comboIngr) == recipeLine) {
            // The line's unit decides which of the two name editors serves it.
            QComboBox* other = recipeLine ? ui->comboReci : ui->comboIngr;
            other->setEnabled(true);
            QTimer::singleShot(0, this, [this, other, editor] {
                other->setFocus(Qt::OtherFocusReason);
                editor->setEnabled(false);
            });
            setGridCurrentCell(r, GridColumn::Name);
            return;
        }
        col = 2;
    } else if (editor == ui->comboUnit) {
        col = 1;
    } else if (editor == ui->txtPrep) {
        col = 3;
    }
    bEditorOpen = true;
    int row = gridCurrentRow();
    if (row < 1)
        row = 1;   // before any cell was entered, editing starts on the first line
    setGridCurrentCell(row, col);
    rememberEditCell();
    placeEditor(editor, row, col);
    const QString cell = lineText(row, col);
    m_openEditor = editor;
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(cell);
        box->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(editor)) {
        if (!loadPickList(combo)) {
            combo->setEditText(cell);   // a list that cannot be read clears nothing
        } else {
            PickListModel* list = pickList(combo);
            int i = list->exactRow(cell);
            // A line keeps the name its ingredient or recipe had when the line
            // was written; renamed since, it is that entry under its new name.
            const RecipeLine& line = m_doc.row(row);
            const qint32 id = combo == ui->comboUnit   ? line.unitId
                              : combo == ui->comboReci ? line.subRecipeId
                                                       : line.ingredientId;
            if (i < 0 && id > 0 && list->wasTextOf(id, cell) && (i = list->rowOfId(id)) >= 0) {
                if (combo == ui->comboUnit)
                    m_doc.setUnit(row, id, list->text(i));
                else
                    m_doc.renameItem(row, list->text(i));
                showLine(row);
            }
            combo->setCurrentIndex(i >= 0 ? i : 0);
            // A name the list does not hold (a title left from a sub-recipe
            // line) is cleared at once.
            if (i < 0)
                comboSelected(combo);
        }
        combo->lineEdit()->selectAll();
    }
    editor->raise();
}

bool frmRecipe::cellTypingPending() const
{
    QWidget* editor = m_openEditor;
    if (!editor)
        return false;
    const int col = editor == ui->txtAmount  ? GridColumn::Amount
                    : editor == ui->txtPrep  ? GridColumn::Prep
                    : editor == ui->comboUnit ? GridColumn::Unit
                                              : GridColumn::Name;
    if (iEditCol != col)
        return false;
    const auto* box = qobject_cast<const QLineEdit*>(editor);
    const QString text = box ? box->text() : static_cast<const QComboBox*>(editor)->currentText();
    return text != lineText(iEditRow, col);
}

// The editor shows its cell again, so that leaving it later neither refuses
// nor writes anything.
void frmRecipe::dropOpenEditor()
{
    QWidget* editor = m_openEditor;
    if (!editor)
        return;
    const QString cell = lineText(iEditRow, iEditCol);
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        box->setText(cell);
    } else {
        auto* combo = static_cast<QComboBox*>(editor);
        const int i = cell.isEmpty() ? -1 : pickList(combo)->exactRow(cell);
        if (i >= 0)
            combo->setCurrentIndex(i);
        else
            combo->setEditText(cell);
    }
    bEditorOpen = false;
    bEolMove = false;
    m_openEditor = nullptr;
    editor->stackUnder(ui->MSFlexGrid1);
}

void frmRecipe::editorLeaving(QWidget* editor)
{
    bEditorOpen = false;
    bEolMove = false;
    m_openEditor = nullptr;
    const int row = iEditRow;
    if (editor == ui->txtAmount || editor == ui->txtPrep) {
        const int col = editor == ui->txtAmount ? GridColumn::Amount : GridColumn::Prep;
        const QString text = static_cast<QLineEdit*>(editor)->text();
        if (iEditCol == col && row <= m_doc.rowCount())
            documentChanged(col == GridColumn::Amount ? m_doc.setAmount(row, text) : m_doc.setPreparation(row, text));
        editor->stackUnder(ui->MSFlexGrid1);
        return;
    }

    auto* combo = static_cast<QComboBox*>(editor);
    const QString text = combo->currentText();
    if (combo == ui->comboIngr && !text.isEmpty()) {
        const int i = pickList(combo)->prefixRow(text);
        if (i < 0 || pickList(combo)->text(i).size() > text.size()) {
            msgBox(QStringLiteral("Ingredient Not found.  You must choose an ingredient in the database."),
                   vbOKOnly | vbExclamation, QStringLiteral("Warning"));
            QTimer::singleShot(0, combo, [combo] { combo->setFocus(Qt::OtherFocusReason); });
            return;
        }
    }
    const int col = combo == ui->comboUnit ? GridColumn::Unit : GridColumn::Name;
    if (row <= m_doc.rowCount() && text != lineText(row, col)) {
        qint32 id = 0;
        QString written;
        if (const int i = text.isEmpty() ? -1 : pickList(combo)->exactRow(text); i >= 0) {
            if (combo == ui->comboReci && recipeWouldUseItself(combo->itemData(i).toInt())) {
                msgBox(QStringLiteral("A recipe cannot use itself, directly or through its sub-recipes."),
                       vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
                QTimer::singleShot(0, combo, [combo] { combo->setFocus(Qt::OtherFocusReason); });
                return;
            }
            id = combo->itemData(i).toInt();
            written = text;
        }
        documentChanged(combo == ui->comboUnit ? m_doc.setUnit(row, id, written) : m_doc.setItem(row, id, written));
    }
    combo->stackUnder(ui->MSFlexGrid1);
}

void frmRecipe::comboSelected(QComboBox* combo)
{
    const int row = iEditRow;
    if (row < 1 || row > m_doc.rowCount())
        return;
    const QString text = combo->currentText();
    if (combo == ui->comboUnit) {
        if (text != lineText(row, GridColumn::Unit)) {
            const bool recipeLine = text == kRecipeUnit;
            ui->comboReci->setEnabled(recipeLine);
            ui->comboIngr->setEnabled(!recipeLine);
            documentChanged(m_doc.setUnit(row, combo->currentData().toInt(), text));
        }
        return;
    }
    if (text == lineText(row, GridColumn::Name))
        return;
    if (combo == ui->comboReci && recipeWouldUseItself(combo->currentData().toInt())) {
        msgBox(QStringLiteral("A recipe cannot use itself, directly or through its sub-recipes."),
               vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        const int i = pickList(combo)->exactRow(lineText(row, GridColumn::Name));
        combo->setCurrentIndex(i >= 0 ? i : 0);
        return;
    }
    documentChanged(m_doc.setItem(row, combo->currentData().toInt(), text));
}

// Type-ahead: the typed text is completed with the rest of the first entry
// that begins with it, the rest selected so that typing on replaces it.
void frmRecipe::comboTextEdited(QComboBox* combo, const QString&)
{
    if (bSkipCompletion) {
        bSkipCompletion = false;
        return;
    }
    completeCombo(combo);
}

void frmRecipe::completeCombo(QComboBox* combo)
{
    QLineEdit* edit = combo->lineEdit();
    const QString text = edit->text();
    if (text.isEmpty())
        return;
    const int i = pickList(combo)->prefixRow(text);
    if (i < 0)
        return;
    const QString entry = pickList(combo)->text(i);
    const int n = int(entry.size() - text.size());
    if (n > 0) {
        edit->setText(text + entry.right(n));
        edit->setSelection(int(text.size()), n);
    } else if (bValidating) {
        combo->setCurrentIndex(i);
    }
}

bool frmRecipe::comboHasSelection(QComboBox* combo) const
{
    const int i = combo->currentIndex();
    return i >= 0 && combo->itemText(i) == combo->currentText();
}

bool frmRecipe::comboLeavingCheck(QComboBox* combo)
{
    if (combo->currentText().isEmpty())
        return true;
    bValidating = true;
    for (int pass = 0; pass < 2 && !comboHasSelection(combo); ++pass)
        completeCombo(combo);
    bValidating = false;
    if (!comboHasSelection(combo)) {
        if (combo == ui->comboIngr)
            glMsgAnswer = msgBox(QStringLiteral("Ingredient not found. You must choose a valid ingredient in the database."),
                                 vbRetryCancel, QStringLiteral("Warning"));
        else if (combo == ui->comboReci)
            glMsgAnswer = msgBox(QStringLiteral("Recipe not found. You must choose a recipe in the database."),
                                 vbRetryCancel, QStringLiteral("Warning"));
        else
            glMsgAnswer = msgBox(QStringLiteral("Unrecognized unit specified. You must choose a unit from the list."),
                                 vbRetryCancel, QStringLiteral("Recipe Units"));
        return false;
    }
    if (combo == ui->comboReci && recipeWouldUseItself(combo->currentData().toInt())) {
        msgBox(QStringLiteral("A recipe cannot use itself, directly or through its sub-recipes."),
               vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        return false;
    }
    return true;
}

// Whether this recipe is the sub-recipe itself or is used, as saved, by the
// sub-recipe or any recipe below it.
bool frmRecipe::recipeWouldUseItself(qint32 subRecipeId) const
{
    if (subRecipeId <= 0)
        return false;
    if (subRecipeId == plEditID)
        return true;
    const QVariant n = VederID().deVidur().scalar(
        QStringLiteral("WITH RECURSIVE uses(id) AS (SELECT ? UNION "
                       "SELECT ri.IngrRecipeID FROM RecipeIngredients ri JOIN uses ON ri.RecipeID = uses.id "
                       "JOIN Units u ON u.UnitID = ri.UnitID "
                       "WHERE u.UnitName = 'RECIPE' COLLATE BINARY AND ri.IngrRecipeID > 0) "
                       "SELECT count(*) FROM uses WHERE id = ?"),
        {subRecipeId, plEditID});
    return n.toInt() > 0;
}

// Tab out of the preparation goes to the next line's amount, appending a
// blank line at the end; Shift+Tab out of the amount goes to the previous
// line's preparation, or from the first line to the servings box.
void frmRecipe::endOfLineStop(bool forward)
{
    const int r = qMax(1, gridCurrentRow());
    if (forward) {
        if (r == gridRows() - 1) {
            m_doc.appendRow();
            showLines();
        }
        setGridCurrentCell(r + 1, GridColumn::Amount);
        focusEditor(ui->txtAmount);
    } else if (r - 1 < 1) {
        // Back out of the lines to the servings box beside them.
        ui->txtServings_1->setFocus(Qt::BacktabFocusReason);
        return;
    } else {
        setGridCurrentCell(r - 1, GridColumn::Prep);
        focusEditor(ui->txtPrep);
    }
    rememberEditCell();
    bEolMove = true;
    ui->MSFlexGrid1->scrollToItem(ui->MSFlexGrid1->currentItem());
    if (m_openEditor)
        placeEditor(m_openEditor, iEditRow, iEditCol);
    bEolMove = false;
}

// The open editor moves with its cell when the grid scrolls.
void frmRecipe::gridScrolled()
{
    if (bEditorOpen && m_openEditor)
        placeEditor(m_openEditor, iEditRow, iEditCol);
    bEolMove = false;
}

// Scrolling by hand while an editor is open ends the edit.
void frmRecipe::gridScrollAction()
{
    if (!bEditorOpen || bEolMove || !m_openEditor)
        return;
    if (validateControl(m_openEditor))
        ui->txtDirections->setFocus(Qt::OtherFocusReason);
}
