/*
 * The ingredient list window: it searches Ingredients by name, by the title of a recipe using them
 * and by id range, shows the matches, and from the selection opens the ingredient editor, copies
 * one ingredient or deletes several. The clauses of the last search are kept in psIngredientWC and
 * psIngredientTC, so that a copy or a delete can run the same search again. When bSelectMode is
 * set before the window is first shown, it becomes application-modal with the editing buttons
 * hidden, and Select adds the chosen ids to pcSelectedIDs for the caller. The first search runs in
 * showEvent, once.
 */
#include "ingredients/frmIngrList.h"
#include "ui_frmIngrList.h"

#include "sharedui/recordkeys.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "data/catalogueids.h"
#include "data/connection.h"
#include "data/searchjoins.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "data/nextid.h"
#include "ingredients/frmIngrDetail.h"
#include "ingredients/frmIngredientRecipeDelete.h"
#include "ingredients/ingrlistmodel.h"
#include "ingredients/openingredient.h"
#include "platform/clickguard.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QTreeView>
#include <QStyle>

namespace {

// A LIKE pattern matching `text` anywhere, as a single-quoted literal. The
// user's "%" and "_" stay wildcards; quotes cannot end the literal.
QString likeAnywhere(const QString& text)
{
    // For example "egg" becomes the quoted text %egg%, so it matches "Eggplant" and "Boiled egg"
    // alike.
    return sqlQuote(QLatin1Char('%') + text + QLatin1Char('%'));
}

void showDataError(const DataError& err, const QString& title)
{
    msgBox(failureInWords(title, err), vbOKOnly | vbExclamation, title);
}

// Looks at every top-level widget by objectName, so a window counts as open whether or not it is
// visible.
bool topLevelOpen(const char* name)
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String(name))
            return true;
    return false;
}

// The customer editor or the recipe editor is open (their deletes must wait).
// Without the main window the editors are found among the open windows.
bool customerOrRecipeEditorOpen()
{
    const WindowDirectory& windows = windowDirectory();
    // With a main window, its directory entries decide; the object-name search is only the
    // fallback.
    if (windows.mainWindow)
        return windows.fCustDetail || windows.fReci;
    return topLevelOpen("frmCustDetail") || topLevelOpen("frmRecipe");
}

// Closes the customer editor's record set so its next opening reads afresh.
void closeCustomerDetailRecordSet()
{
    DataEnvironment& env = VederID();
    // hasCommand is asked first, so rs is never asked for a command the environment does not
    // define.
    if (env.hasCommand(QStringLiteral("CustomerDetail")) && env.rs(QStringLiteral("CustomerDetail")).isOpen())
        env.rs(QStringLiteral("CustomerDetail")).close();
}

} // namespace

frmIngrList::frmIngrList(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmIngrList>())
{
    ui->setupUi(this);
    // The help context id is read from this property.
    setProperty("helpContextId", 14100);

    QStyle* s = style();
    ui->cmdNew->setIcon(s->standardIcon(QStyle::SP_FileIcon));
    ui->cmdEdit->setIcon(s->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdDuplicate->setIcon(s->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->cmdDelete->setIcon(s->standardIcon(QStyle::SP_TrashIcon));
    ui->cmdPrint->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));
    ui->cmdClose->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    ui->cmdCancel->setIcon(s->standardIcon(QStyle::SP_DialogCancelButton));
    ui->cmdSelect->setIcon(s->standardIcon(QStyle::SP_DialogApplyButton));

    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmIngrList::cmdSearch_Click);
    connect(ui->txtName, &QLineEdit::returnPressed, this, &frmIngrList::cmdSearch_Click);
    connect(ui->txtRecipe, &QLineEdit::returnPressed, this, &frmIngrList::cmdSearch_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmIngrList::cmdReset_Click);
    connect(ui->mnuResetSearch, &QAction::triggered, this, &frmIngrList::cmdReset_Click);
    leaveRecordKeysToWindow(ui->fraSearch);
    connect(ui->cmdNew, &QToolButton::clicked, this, &frmIngrList::cmdNew_Click);
    connect(ui->mnuRecNew, &QAction::triggered, this, &frmIngrList::cmdNew_Click);
    connect(ui->cmdEdit, &QToolButton::clicked, this, &frmIngrList::cmdEdit_Click);
    connect(ui->mnuRecEdit, &QAction::triggered, this, &frmIngrList::cmdEdit_Click);
    connect(ui->cmdDuplicate, &QToolButton::clicked, this, &frmIngrList::cmdDuplicate_Click);
    connect(ui->mnuRecCopy, &QAction::triggered, this, &frmIngrList::cmdDuplicate_Click);
    connect(ui->cmdDelete, &QToolButton::clicked, this, &frmIngrList::cmdDelete_Click);
    connect(ui->mnuRecDelete, &QAction::triggered, this, &frmIngrList::cmdDelete_Click);
    connect(ui->cmdSelect, &QToolButton::clicked, this, &frmIngrList::cmdSelect_Click);
    connect(ui->cmdCancel, &QToolButton::clicked, this, &frmIngrList::cmdCancel_Click);
    connect(ui->cmdClose, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->mnuSelectAll, &QAction::triggered, this, &frmIngrList::mnuSelectAll_Click);
    // The model must exist before the selection model is connected below, because that selection
    // model comes from the view the model is attached to.
    m_rows = new IngredientListModel(ui->lvResults);
    connect(ui->lvResults->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &frmIngrList::checkItemsSelected);
    connect(ui->lvResults, &QTreeView::doubleClicked, this, &frmIngrList::lvResults_DblClick);
    // Enter on a row opens it, like a double click.
    connect(ui->lvResults, &QTreeView::activated, this, [this](const QModelIndex& index) {
        // Activation while a mouse button is down is left to the doubleClicked connection, so a
        // double click opens the editor once and not twice.
        if (QApplication::mouseButtons() == Qt::NoButton)
            lvResults_DblClick(index);
    });
    wireSharedMenus(this);

    // The placement is stored under "ILst"; closeEvent saves it under the same key.
    loadWindowPlacement(this, QStringLiteral("ILst"));
    ui->cmdSelect->setVisible(false);
    ui->cmdCancel->setVisible(false);
    ui->mnuPrint->setEnabled(false);
    ui->mnuRecEdit->setEnabled(false);
    ui->mnuRecDelete->setEnabled(false);
    ui->mnuRecCopy->setEnabled(false);
    ui->comboSearchWhat->setCurrentIndex(0);
    ui->lblTotal->clear();
    // No search has run yet; the empty where clause is what Reset and the first show search with
    // too.
    psIngredientWC.clear();
    // Nothing is selected yet, so this disables Select, Edit, Delete and Copy.
    checkItemsSelected();
}

frmIngrList::~frmIngrList() = default;

void frmIngrList::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    // Runs on the first show only; later shows, such as after openDetail hid the list, keep the
    // rows and selection. bSelectMode is therefore read once, here.
    if (!m_selectModeApplied) {
        m_selectModeApplied = true;
        if (bSelectMode)
            applySelectMode();
        else
            performIngredientSearch(QString(), QStringLiteral("Ingredients"));
    }
}

void frmIngrList::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The shared menus follow activation themselves.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized())
        showNormal();
}

void frmIngrList::applySelectMode()
{
    for (QToolButton* b : {ui->cmdNew, ui->cmdEdit, ui->cmdDelete, ui->cmdDuplicate, ui->cmdPrint, ui->cmdClose})
        b->setVisible(false);
    ui->linSeparator->setVisible(false);
    ui->cmdSelect->setVisible(true);
    ui->cmdCancel->setVisible(true);
    for (QAction* a : {ui->mnuRecNew, ui->mnuRecEdit, ui->mnuRecDelete, ui->mnuRecCopy})
        a->setEnabled(false);
    // The modality is set after the window is already shown, on its first show.
    setWindowModality(Qt::ApplicationModal);
    checkItemsSelected();
}

void frmIngrList::closeEvent(QCloseEvent* e)
{
    // A picker leaves its placement unsaved, the directory untouched and itself undeleted, because
    // the caller reads pcSelectedIDs after this and then disposes of it.
    if (bSelectMode) {
        // The caller's modal display ends; the caller unloads its instance.
        QMainWindow::closeEvent(e);
        return;
    }
    saveWindowPlacement(this, QStringLiteral("ILst"));
    // The directory entry is cleared only when it points at this window, not at another list.
    if (windowDirectory().fIngrList == this)
        windowDirectory().fIngrList = nullptr;
    QMainWindow::closeEvent(e);
    deleteLater();
}

void frmIngrList::keyPressEvent(QKeyEvent* e)
{
    // Escape with no modifier closes; in select mode this ends the pick with nothing added to
    // pcSelectedIDs.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

// Scope 0 searches all ingredients, 1 those with ids below kLastStandardId, 2 those at or above
// it. Each condition ends in " AND "; for name "egg" and scope 1 the result is "WHERE
// Ingredients.IngredientID < N AND Ingredients.name like '%egg%' ".
void frmIngrList::buildSearch(const QString& name, const QString& recipe, int scope, QString* where,
                              QString* from)
{
    QString w = QStringLiteral("WHERE ");
    QString f = QStringLiteral("Ingredients");
    if (scope == 1)
        w += QStringLiteral("Ingredients.IngredientID < %1 AND ").arg(kLastStandardId);
    else if (scope == 2)
        w += QStringLiteral("Ingredients.IngredientID >= %1 AND ").arg(kLastStandardId);
    if (!name.isEmpty())
        w += QStringLiteral("Ingredients.name like ") + likeAnywhere(name) + QStringLiteral(" AND ");
    if (!recipe.isEmpty()) {
        w += QStringLiteral("Recipes.Title like ") + likeAnywhere(recipe) + QStringLiteral(" AND ");
        // A recipe condition needs the join through RecipeIngredients; an ingredient in several
        // matching recipes then appears more than once, which the DISTINCT in the search's SELECT
        // folds to one row.
        f = QStringLiteral("(Ingredients INNER JOIN RecipeIngredients on Ingredients.IngredientID = "
                           "RecipeIngredients.IngredientID) INNER JOIN Recipes on "
                           "RecipeIngredients.RecipeID=Recipes.RecipeID");
    }
    // No condition leaves the where clause empty; otherwise chop(4) removes the last "AND " and
    // leaves its space.
    if (w == QLatin1String("WHERE "))
        w.clear();
    else
        w.chop(4);
    *where = w;
    *from = f;
}

void frmIngrList::cmdSearch_Click()
{
    QString where, from;
    buildSearch(ui->txtName->text(), ui->txtRecipe->text(), ui->comboSearchWhat->currentIndex(), &where, &from);
    performIngredientSearch(where, from);
}

bool frmIngrList::performIngredientSearch(const QString& sWhereClause, const QString& sTableClause)
{
    // An empty table clause reuses the last search's, so a rerun with psIngredientWC keeps the
    // recipe join it had.
    const QString from = sTableClause.isEmpty() ? psIngredientTC : sTableClause;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    int count = 0;
    try {
        // The search's record set is read only when the editor uses it.
        RecordSet& rs = searchRecordSet(QStringLiteral("IngredientList"), bSelectMode, m_pickerRows);
        // The record set is closed and its filter and sort cleared before its source changes, so
        // nothing from the previous search carries over.
        if (rs.isOpen())
            rs.close();
        rs.setFilter(QString());
        rs.setSort(QString());
        const SearchTexts plan = ingredientSearchPlan(from, sWhereClause);
        rs.setSource(QStringLiteral("SELECT DISTINCT Ingredients.IngredientID,Ingredients.Name from ") + plan.from
                     + QLatin1Char(' ') + plan.where);
        // The rows shown come from the model's own search with the same clauses; the count on the
        // label is the model's, not the record set's.
        m_rows->search(from, sWhereClause);
        count = m_rows->count();
        rs.openOnFirstUse();
    } catch (const DataError& err) {
        // The wait cursor is lifted while the message shows and pushed again afterwards, so the
        // single restore below still balances the one push above.
        QApplication::restoreOverrideCursor();
        showDataError(err, QStringLiteral("Ingredients"));
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    // After a failure the label shows 0 and the clauses are still stored, so the next rerun tries
    // the same search again.
    ui->lblTotal->setText(QStringLiteral("Ingredients:%1").arg(count));
    ui->mnuSelectAll->setEnabled(count != 0);
    psIngredientWC = sWhereClause;
    psIngredientTC = from;
    QApplication::restoreOverrideCursor();
    checkItemsSelected();
    // Returns true in every case, failures included, since errors are already reported in words.
    return true;
}

void frmIngrList::checkItemsSelected()
{
    const bool any = ui->lvResults->selectionModel()->hasSelection();
    for (QToolButton* b : {ui->cmdSelect, ui->cmdEdit, ui->cmdDelete, ui->cmdDuplicate})
        b->setEnabled(any);
    if (!bSelectMode) {
        ui->mnuRecEdit->setEnabled(any);
        ui->mnuRecDelete->setEnabled(any);
        ui->mnuRecCopy->setEnabled(any);
    }
    // Printing is never enabled from this window.
    ui->cmdPrint->setEnabled(false);
    ui->mnuPrint->setEnabled(false);
}

bool frmIngrList::selectIngredient(qint32 id)
{
    // Returns false when the id is not among the current rows; otherwise that row becomes the only
    // selection.
    const int row = m_rows->rowOfId(id);
    if (row < 0)
        return false;
    m_rows->selectOnly(ui->lvResults, row);
    checkItemsSelected();
    return true;
}

void frmIngrList::openDetail(const QString& command, qint32 id, bool withNav)
{
    // The editor gets the list's record set for stepping only when it is open; otherwise it opens
    // without navigation.
    RecordSet* nav = withNav ? &VederID().rs(QStringLiteral("IngredientList")) : nullptr;
    if (nav && !nav->isOpen())
        nav = nullptr;
    openIngredientDetail(command, id, nav);
    // An editor that found its ingredient gone says so and closes; the list
    // stays and is refreshed when it has.
    // After a click the list stays while a double click lasts, so that its
    // second press finds the list and not the editor opened under it.
    const frmIngrDetail* detail = windowOf<frmIngrDetail>(windowDirectory().fIngrDetail);
    // The editor is looked up again inside the deferred step because it may have closed during the
    // click, and the list then stays visible.
    if (detail && detail->holdsRecord())
        afterTheClick(this, [this] {
            const frmIngrDetail* open = windowOf<frmIngrDetail>(windowDirectory().fIngrDetail);
            if (open && open->holdsRecord() && stillOpen(windowDirectory().fIngrDetail))
                hide();
        });
}

void frmIngrList::cmdNew_Click()
{
    if (bSelectMode)
        return;
    openDetail(QStringLiteral("new"), 0, false);
}

void frmIngrList::cmdEdit_Click()
{
    if (bSelectMode)
        return;
    // The selected row nearest the bottom.
    const std::vector<qint64> ids = m_rows->selectedIds();
    if (!ids.empty())
        openDetail(QStringLiteral("edit"), qint32(ids.back()), true);
}

void frmIngrList::lvResults_DblClick(const QModelIndex& index)
{
    if (bSelectMode || m_rows->count() == 0)
        return;
    checkItemsSelected();
    // The current row wins over the clicked index; for Enter both are the same row.
    const QModelIndex focus = ui->lvResults->currentIndex().isValid() ? ui->lvResults->currentIndex() : index;
    if (focus.isValid())
        openDetail(QStringLiteral("edit"), qint32(m_rows->idAt(focus.row())), true);
}

void frmIngrList::cmdDuplicate_Click()
{
    if (bSelectMode)
        return;
    // With the editor open nothing is copied: it comes to the front with
    // what it holds.
    if (windowDirectory().fIngrDetail) {
        openDetail(QStringLiteral("edit"), 0, false);
        return;
    }
    const std::vector<qint64> selected = m_rows->selectedIds();
    // Several selected rows are refused; none selected means nothing happens.
    if (selected.size() > 1) {
        msgBox(QStringLiteral("You may only copy a single ingredient at a time."), vbOKOnly);
        return;
    }
    const QModelIndex current = ui->lvResults->currentIndex();
    qint64 source = 0;
    // The current row is copied when it is itself selected, otherwise the first selected id.
    if (current.isValid() && ui->lvResults->selectionModel()->isRowSelected(current.row()))
        source = m_rows->idAt(current.row());
    else if (!selected.empty())
        source = selected.front();
    if (!source)
        return;

    qint32 newId = 0;
    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("Ingredients"));
    try {
        if (rs.isOpen())
            rs.close();
        env.run(QStringLiteral("Ingredients"));
        // The clone is filtered to the source row, so the copy's values are read from it while rs
        // takes the new row.
        auto original = rs.clone();
        original->setFilter(QStringLiteral("IngredientID=%1").arg(source));
        if (original->eof()) {
            // Removed by another program since the list was read.
            rs.close();
            msgBox(QStringLiteral("The ingredient is no longer in the data file."), vbOKOnly | vbExclamation,
                   QStringLiteral("Copy Ingredient"));
            performIngredientSearch(psIngredientWC, QString());
            return;
        }
        rs.setFilter(QString());
        rs.setSort(QStringLiteral("IngredientID"));
        // The new id is taken before addNew and written into the IngredientID column in the loop.
        newId = qint32(nextFreeId(env.deVidur(), IdTable::Ingredients));
        rs.addNew();
        // Every column is copied as it is, except that IngredientStoreLocations is skipped, the id
        // is the new one and the name is prefixed, so "Butter" becomes "Copy of Butter".
        for (int i = 0; i < original->fieldCount(); ++i) {
            const QString col = original->fieldName(i);
            if (col.compare(QLatin1String("IngredientStoreLocations"), Qt::CaseInsensitive) == 0)
                continue;
            if (col.compare(QLatin1String("IngredientID"), Qt::CaseInsensitive) == 0)
                rs.setValue(col, newId);
            else if (col.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0)
                rs.setValue(col, QStringLiteral("Copy of ") + original->value(i).toString());
            else
                rs.setValue(col, original->value(i));
        }
        // The row is written by update and committed by updateBatch before the editor opens it.
        rs.update();
        rs.updateBatch();
        rs.close();
    } catch (const DataError& err) {
        if (rs.isOpen()) {
            // A failure of cancelBatch itself is ignored so that the set is still closed and the
            // first error is the one shown.
            try { rs.cancelBatch(); } catch (...) {}
            rs.close();
        }
        showDataError(err, QStringLiteral("Copy Ingredient"));
        return;
    }
    // The copy opens without navigation, since it is not among the list's rows until a search is
    // run again.
    openDetail(QStringLiteral("edit"), newId, false);
}

void frmIngrList::cmdDelete_Click()
{
    if (bSelectMode)
        return;
    bool goAhead = true;
    const QString title = QStringLiteral("Delete Ingredient");
    // The check does not stop here; the pre-loaded check below still runs, so both messages can
    // appear before the delete stops.
    if (customerOrRecipeEditorOpen()) {
        msgBox(QStringLiteral("Both the Customer and Recipe Modules must be closed in order to delete ingredients."),
               vbOKOnly | vbExclamation, title);
        goAhead = false;
    }
    QStringList ids;
    for (const qint64 id : m_rows->selectedIds()) {
        // Ids below kLastStandardId are pre-loaded ones; the first found stops the whole delete,
        // none of the selection is removed.
        if (id < kLastStandardId) {
            msgBox(QStringLiteral("One or more ingredients are pre-loaded ingredients.\r\n"
                                  "Pre-loaded ingredients cannot be deleted."),
                   vbOKOnly | vbExclamation, title);
            goAhead = false;
            break;
        }
        ids << QString::number(id);
    }
    if (!goAhead || ids.isEmpty())
        return;
    const QString idList = ids.join(QLatin1Char(','));

    DataEnvironment& env = VederID();
    try {
        RecordSet& users = DataEnvironment::runAdHoc(
            env.rsSelectQuery(),
            QStringLiteral("SELECT Recipes.Title as Title FROM RecipeIngredients "
                           "INNER JOIN  Recipes  ON Recipes.RecipeID = RecipeIngredients.RecipeID "
                           "WHERE RecipeIngredients.IngredientID in (")
                + idList + QStringLiteral(") order by title"));
        // If any selected ingredient is used by any recipe, the blocking dialog is shown and
        // nothing is deleted.
        if (users.recordCount() > 0) {
            frmIngredientRecipeDelete blocking(this);
            showModal(&blocking, this);
            return;
        }
    } catch (const DataError& err) {
        showDataError(err, QStringLiteral("Delete Ingredients"));
        return;
    }

    if (msgBox(QStringLiteral("You are about to permanently delete\rthe selected ingredients. Are you\r"
                              "sure you want to do this?"),
               vbYesNo | vbQuestion, QStringLiteral("Delete Ingredients")) == vbNo)
        return;

    try {
        // Both deletes or neither.
        Transaction tx(env.deVidur());
        DataEnvironment::runAdHoc(env.rsUpdateQuery(),
                                  QStringLiteral("DELETE FROM ingredients WHERE IngredientID in(") + idList + QLatin1Char(')'));
        DataEnvironment::runAdHoc(env.rsUpdateQuery(),
                                  QStringLiteral("DELETE FROM ExcludeIngredients WHERE IngredientID in(") + idList + QLatin1Char(')'));
        tx.commit();
    } catch (const DataError& err) {
        showDataError(err, QStringLiteral("Delete Ingredients"));
        return;
    }
    // After the delete the customer editor's record set is closed, so its next opening reads the
    // tables afresh.
    closeCustomerDetailRecordSet();
    // The list is searched again with the same clauses, so the deleted rows drop out.
    performIngredientSearch(psIngredientWC, QString());
}

void frmIngrList::mnuSelectAll_Click()
{
    ui->lvResults->selectAll();
    ui->lvResults->setFocus();
    checkItemsSelected();
}

void frmIngrList::cmdReset_Click()
{
    ui->txtName->clear();
    ui->txtRecipe->clear();
    ui->comboSearchWhat->setCurrentIndex(0);
    // Passing "Ingredients" explicitly drops any recipe join the last search had.
    performIngredientSearch(QString(), QStringLiteral("Ingredients"));
    checkItemsSelected();
}

void frmIngrList::cmdSelect_Click()
{
    if (goingAfterTheClick(this))
        return;
    // pcSelectedIDs is not cleared here; the chosen ids are appended to whatever it already holds.
    for (const qint64 id : m_rows->selectedIds())
        pcSelectedIDs << qint32(id);
    hideAfterTheClick(this);
}

void frmIngrList::cmdCancel_Click()
{
    // Cancel leaves pcSelectedIDs as it is.
    hideAfterTheClick(this);
}
