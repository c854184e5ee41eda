/*
 * The recipe list window: a search form builds a WHERE text from its boxes, the list model runs it
 * against the data and fills the tree view, and the record commands (new, edit, copy, delete,
 * print, export, import) act on the selected rows. ensureLoaded runs once, on the first show or
 * the first search, and sets the window up either as the normal list or, when bSelectMode is
 * already set, as a picker. The normal list deletes itself when closed and starts with every
 * recipe listed. The picker hides the record commands and appends picked ids to pcSelectedIDs.
 * checkItemsSelected follows each change of selection or result, so that buttons and menus match
 * what is selected.
 */
#include "recipes/frmReciList.h"

#include "sharedui/recordkeys.h"
#include "sharedui/artwork.h"
#include "ui_frmReciList.h"

#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "data/catalogueids.h"
#include "data/globals.h"
#include "data/money.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "platform/clickguard.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "recipes/deleteblocking.h"
#include "recipes/frmAdvSearchRecipe.h"
#include "recipes/frmChooseCat.h"
#include "recipes/openrecipe.h"
#include "recipes/recipeactions.h"
#include "recipes/recipehooks.h"
#include "recipes/recipelistmodel.h"
#include "recipes/recipesearch.h"
#include "recipes/recipestore.h"
#include "reports/reportglobals.h"
#include "reports/showreports.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLocale>
#include <QShortcut>
#include <QStyle>
#include <QTimer>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QTreeView>

namespace {

const QString kTitle = QStringLiteral("Zestrel");
const QString kDeleteTitle = QStringLiteral("Delete Recipe");
// The largest count a signed 16-bit number holds; mnuExport_Click refuses a selection larger than
// this.
constexpr int kMostRecipesExported = 32767;
// Hourglass for the length of a scope.
struct WaitCursor {
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { done(); }
    void done()
    {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

} // namespace

frmReciList::frmReciList(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmReciList>())
{
    // setupUi has to come first: every ui-> pointer used below is null until it runs.
    ui->setupUi(this);
    setProperty("helpContextId", 13100);

    // Each type's item data is its position in typeItems; cmdSearch_Click reads that as the
    // CategoryID and treats index 0 as no type filter.
    const QStringList types = typeItems();
    for (int i = 0; i < types.size(); ++i)
        ui->comboType->addItem(types.at(i), i);
    ui->comboStorage->addItems(storageItems());

    QTreeView* lv = ui->lvResults;
    lv->setIconSize(QSize(16, 16));
    m_results = new RecipeListModel(lv, RecipeListModel::Kind::List);
    QHeaderView* header = lv->header();
    // Column 0 takes whatever width is left, while columns 1 and 2 keep 70 and 90 pixels at any
    // window width.
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setSectionResizeMode(1, QHeaderView::Fixed);
    header->setSectionResizeMode(2, QHeaderView::Fixed);
    header->resizeSection(1, 70);
    header->resizeSection(2, 90);
    // The filter gets the list's key presses: Enter edits or picks, and Delete deletes.
    lv->installEventFilter(this);

    QStyle* st = style();
    ui->cmdNew->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    ui->cmdEdit->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdDuplicate->setIcon(st->standardIcon(QStyle::SP_FileDialogNewFolder));
    ui->cmdDelete->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    ui->cmdPrint->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    ui->cmdClose->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    ui->cmdSelect->setIcon(st->standardIcon(QStyle::SP_DialogOkButton));
    ui->cmdCancel->setIcon(st->standardIcon(QStyle::SP_DialogCancelButton));
    // Select and Cancel belong to selection mode; applySelectionMode shows them.
    ui->cmdSelect->hide();
    ui->cmdCancel->hide();
    ui->cmdSearch->setDefault(false);
    // The window never gets smaller than its check boxes and buttons need,
    // whatever the font: nothing is cut.
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));
    resize(size().expandedTo(minimumSize()));

    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmReciList::cmdSearch_Click);
    // Enter in the title box runs the same search as the Search button.
    connect(ui->txtTitle, &QLineEdit::returnPressed, this, &frmReciList::cmdSearch_Click);
    connect(ui->cmdReset, &QPushButton::clicked, this, &frmReciList::cmdReset_Click);
    connect(ui->mnuResetSearch, &QAction::triggered, this, &frmReciList::cmdReset_Click);
    connect(ui->cmdAdvancedSearch, &QPushButton::clicked, this, &frmReciList::cmdAdvancedSearch_Click);
    connect(ui->cmdCategories, &QToolButton::clicked, this, &frmReciList::cmdCategories_Click);
    // A left click in the categories box opens the category chooser.
    ui->txtCategories->installEventFilter(this);

    leaveRecordKeysToWindow(ui->fraSearch);
    connect(ui->cmdNew, &QPushButton::clicked, this, &frmReciList::cmdNew_Click);
    connect(ui->mnuRecNew, &QAction::triggered, this, &frmReciList::cmdNew_Click);
    connect(ui->cmdEdit, &QPushButton::clicked, this, &frmReciList::cmdEdit_Click);
    connect(ui->mnuRecEdit, &QAction::triggered, this, &frmReciList::cmdEdit_Click);
    connect(ui->cmdDuplicate, &QPushButton::clicked, this, &frmReciList::cmdDuplicate_Click);
    connect(ui->mnuRecCopy, &QAction::triggered, this, &frmReciList::cmdDuplicate_Click);
    connect(ui->cmdDelete, &QPushButton::clicked, this, &frmReciList::cmdDelete_Click);
    connect(ui->mnuRecDelete, &QAction::triggered, this, &frmReciList::cmdDelete_Click);
    connect(ui->cmdPrint, &QPushButton::clicked, this, &frmReciList::cmdPrint_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmReciList::cmdPrint_Click);
    connect(ui->mnuExport, &QAction::triggered, this, &frmReciList::mnuExport_Click);
    connect(ui->mnuImport, &QAction::triggered, this, &frmReciList::mnuImport_Click);
    connect(ui->cmdSelect, &QPushButton::clicked, this, &frmReciList::cmdSelect_Click);
    connect(ui->cmdCancel, &QPushButton::clicked, this, &frmReciList::cmdCancel_Click);
    connect(ui->cmdClose, &QPushButton::clicked, this, &QWidget::close);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->mnuSelectAll, &QAction::triggered, this, &frmReciList::mnuSelectAll_Click);

    // Each selection change re-enables or disables the record commands.
    connect(lv->selectionModel(), &QItemSelectionModel::selectionChanged, this, &frmReciList::checkItemsSelected);
    connect(lv, &QTreeView::doubleClicked, this, &frmReciList::lvResults_DblClick);

    wireSharedMenus(this);

    // Escape closes the window whatever control has the focus.
    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WindowShortcut);
    connect(esc, &QShortcut::activated, this, &QWidget::close);

    // Select All stays off until a search lists at least one row.
    ui->mnuSelectAll->setEnabled(false);
    // Nothing is selected yet, so every record command starts disabled.
    checkItemsSelected();
}

frmReciList::~frmReciList() = default;

// ---------------------------------------------------------------- life cycle

void frmReciList::ensureLoaded()
{
    // Whichever comes first, showEvent or performRecipeSearch, runs this; bSelectMode must already
    // be set by then.
    if (m_loaded)
        return;
    m_loaded = true;
    loadWindowPlacement(this, QStringLiteral("RLst"));
    psRecipeWC.clear();
    if (bSelectMode) {
        // A picker runs no search here: it lists nothing until its creator searches.
        resetSearchControls();
        applySelectionMode();
    } else {
        // Only the normal list deletes itself when closed; a picker stays in existence so that its
        // creator can read pcSelectedIDs after it hides.
        setAttribute(Qt::WA_DeleteOnClose);
        // The reset's search stores a WHERE of one blank in psRecipeWC, so later empty-argument
        // searches list every recipe.
        cmdReset_Click();
    }
}

void frmReciList::showEvent(QShowEvent* e)
{
    ensureLoaded();
    // Before layout the side bar can still have height 0; the window's height is used instead.
    const int h = ui->SideBar->height() > 0 ? ui->SideBar->height() : height();
    ui->SideBar->setPixmap(sideBarPicture(h, QStringLiteral("Recipes")));
    QMainWindow::showEvent(e);
}

bool frmReciList::event(QEvent* e)
{
    // Each activation refreshes the window menus, restores a minimized window and applies
    // selection mode again.
    if (e->type() == QEvent::WindowActivate)
        onActivated();
    else if (e->type() == QEvent::Resize)
        ui->SideBar->setPixmap(sideBarPicture(ui->SideBar->height(), QStringLiteral("Recipes")));
    return QMainWindow::event(e);
}

void frmReciList::onActivated()
{
    WaitCursor wait;
    updateWindowMenus(this);
    if (isMinimized())
        showNormal();
    if (bSelectMode)
        applySelectionMode();
}

void frmReciList::closeEvent(QCloseEvent* e)
{
    // A picker neither saves its placement nor touches the window directory; the entry is cleared
    // only when it still points at this window.
    if (!bSelectMode) {
        saveWindowPlacement(this, QStringLiteral("RLst"));
        if (windowDirectory().fReciList == this)
            windowDirectory().fReciList = nullptr;
    }
    QMainWindow::closeEvent(e);
}

bool frmReciList::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ui->txtCategories && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        // Queued, so that the chooser dialog opens after the release has been fully handled by the
        // line edit.
        QTimer::singleShot(0, this, &frmReciList::cmdCategories_Click);
    } else if (watched == ui->lvResults && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (bSelectMode && ui->cmdSelect->isEnabled())
                cmdSelect_Click();
            else if (!bSelectMode && ui->cmdEdit->isEnabled())
                cmdEdit_Click();
            // Enter is eaten by the list even when the command it would run is disabled.
            return true;
        }
        // Delete acts only in the normal list; otherwise the key goes on to the list view.
        if (key == Qt::Key_Delete && !bSelectMode && ui->cmdDelete->isEnabled()) {
            cmdDelete_Click();
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmReciList::resetSearchControls()
{
    ui->txtTitle->clear();
    ui->txtCategories->clear();
    ui->cbTitle->setChecked(true);
    ui->cbDescription->setChecked(false);
    ui->cbSource->setChecked(false);
    ui->cbDirections->setChecked(false);
    ui->comboStorage->setCurrentIndex(0);
    ui->comboType->setCurrentIndex(0);
}

void frmReciList::applySelectionMode()
{
    for (QWidget* w : {ui->cmdNew, ui->cmdEdit, ui->cmdDelete, ui->cmdDuplicate, ui->cmdPrint, ui->cmdClose})
        w->hide();
    ui->Line1->hide();
    ui->cmdSelect->show();
    ui->cmdCancel->show();
    // Export and Import stay off too; checkItemsSelected never re-enables them in selection mode.
    for (QAction* a : {ui->mnuRecNew, ui->mnuRecEdit, ui->mnuRecDelete, ui->mnuRecCopy, ui->mnuExport, ui->mnuImport})
        a->setEnabled(false);
    ui->cmdSelect->setDefault(true);
}

// ------------------------------------------------------------------ searching

void frmReciList::cmdSearch_Click()
{
    // Each condition is appended with a trailing AND; the final chop(4) removes the last one, and
    // a WHERE with nothing added is cleared instead.
    QString where = QStringLiteral("WHERE ");

    const QString text = ui->txtTitle->text();
    if (!text.isEmpty()) {
        where += QLatin1Char('(');
        // Example: text "soup" with Title and Source ticked gives "WHERE (recipes.title like … OR
        // recipes.source like … OR "; the chop removes " OR " and ") AND " closes the group.
        const std::pair<QCheckBox*, const char*> boxes[] = {
            {ui->cbTitle, "recipes.title"},
            {ui->cbDescription, "recipes.description"},
            {ui->cbSource, "recipes.source"},
            {ui->cbDirections, "recipes.directions"},
        };
        for (const auto& [box, column] : boxes) {
            if (box->isChecked())
                where += QLatin1String(column) + QStringLiteral(" like ") + likeContains(text) + QStringLiteral(" OR ");
        }
        // No box ticked leaves just "WHERE (": the text filter is dropped entirely, not matched
        // against nothing.
        if (where == QLatin1String("WHERE (")) {
            where = QStringLiteral("WHERE ");
        } else {
            where.chop(4);
            where += QStringLiteral(") AND ");
        }
    }

    where += storageCondition(ui->comboStorage->currentText());
    // Index 0 applies no type filter; for others the item data is the CategoryID, e.g.
    // "Recipes.CategoryID=3  And ".
    if (ui->comboType->currentIndex() > 0)
        where += QStringLiteral("Recipes.CategoryID=") + QString::number(ui->comboType->currentData().toInt())
               + QStringLiteral("  And ");
    where += keywordConditions(ui->txtCategories->text());

    if (where == QLatin1String("WHERE "))
        where.clear();
    else
        where.chop(4);
    performRecipeSearch(where, QStringLiteral("Recipes "));
}

bool frmReciList::performRecipeSearch(const QString& sWhereClause, const QString& sTableClause)
{
    ensureLoaded();
    // An empty WHERE or FROM repeats the last search's text; cmdReset_Click passes one blank,
    // which is not empty.
    const QString where = sWhereClause.isEmpty() ? psRecipeWC : sWhereClause;
    const QString from = sTableClause.isEmpty() ? psRecipeTC : sTableClause;

    WaitCursor wait;

    // The record set is the editor's navigation set; it reads its rows only
    // when the editor walks them. The list reads the ids it shows.
    RecordSet& rs = searchRecordSet(QStringLiteral("RecipeList"), bSelectMode, m_pickerRows);
    try {
        m_results->search(from, where, rs);
    } catch (const DataError& e) {
        // The list stays empty; the texts of the last good search are kept.
        ui->lblTotal->setText(QStringLiteral("Recipes:0"));
        ui->mnuSelectAll->setEnabled(false);
        checkItemsSelected();
        // The hourglass is dropped before the message box is shown.
        wait.done();
        msgBox(failureMessage(QStringLiteral("The recipe search could not be run."), e), vbOKOnly | vbExclamation, kTitle);
        return false;
    }

    const int count = m_results->count();
    ui->lblTotal->setText(QStringLiteral("Recipes:") + QString::number(count));
    ui->mnuSelectAll->setEnabled(count != 0);

    // Only a search that ran stores its texts, so a failed one leaves the last good ones for the
    // next repeat.
    psRecipeWC = where;
    psRecipeTC = from;
    checkItemsSelected();
    return true;
}

bool frmReciList::selectRecipe(qint64 recipeId)
{
    const int row = m_results->rowOfId(recipeId);
    // rowOfId is negative when the current result does not hold the id.
    if (row < 0)
        return false;
    m_results->selectOnly(ui->lvResults, row);
    checkItemsSelected();
    return true;
}

void frmReciList::cmdReset_Click()
{
    resetSearchControls();
    // One blank as WHERE lists every row of Recipes.
    performRecipeSearch(QStringLiteral(" "), QStringLiteral("Recipes "));
    checkItemsSelected();
}

void frmReciList::cmdAdvancedSearch_Click()
{
    frmAdvSearchRecipe dlg(this);
    showModal(&dlg, this);
    // Cancel or an empty advanced WHERE leaves the list as it is.
    if (dlg.bok && !dlg.sWhereClause.isEmpty())
        performRecipeSearch(dlg.sWhereClause, dlg.sTableClause);
}

void frmReciList::cmdCategories_Click()
{
    QString text = ui->txtCategories->text();
    // choose edits the text in place and returns true on OK; only then does the box take it.
    if (frmChooseCat::choose(this, text))
        ui->txtCategories->setText(text);
}

// ------------------------------------------------------------------ selection

std::vector<qint64> frmReciList::selectedIds() const
{
    return m_results->selectedIds();
}

void frmReciList::checkItemsSelected()
{
    // Any selection at all, of one row or many, enables the commands; the handlers themselves
    // refuse counts they cannot take.
    const bool any = ui->lvResults->selectionModel()->hasSelection();
    ui->cmdSelect->setEnabled(any);
    ui->cmdEdit->setEnabled(any);
    ui->cmdDelete->setEnabled(any);
    ui->cmdDuplicate->setEnabled(any);
    ui->cmdPrint->setEnabled(any);
    ui->mnuPrint->setEnabled(any);
    // A picker keeps the record commands and Export off, whatever is picked.
    if (!bSelectMode) {
        ui->mnuRecEdit->setEnabled(any);
        ui->mnuRecDelete->setEnabled(any);
        ui->mnuRecCopy->setEnabled(any);
        ui->mnuExport->setEnabled(any);
    }
}

void frmReciList::mnuSelectAll_Click()
{
    ui->lvResults->selectAll();
    ui->lvResults->setFocus();
    checkItemsSelected();
}

// ------------------------------------------------------------ record commands

void frmReciList::openEditor(const QString& command, qint64 id, bool withNavigation)
{
    bool opened = false;
    // An open editor keeps its own walk: the list's is not read for it.
    if (windowDirectory().fReci)
        withNavigation = false;
    if (!withNavigation) {
        // Without navigation the editor opens the one recipe alone.
        opened = openRecipeDetail(command, qint32(id), nullptr);
    } else {
        // The editor walks the list's own result in title order, the order
        // of the search's record set sorted by title, without reading it.
        std::vector<qint64> walk;
        try {
            // Reading the walk can fail; then nothing opens and the list stays as it is.
            walk = m_results->idsInTitleOrder();
        } catch (const DataError& e) {
            msgBox(failureMessage(QStringLiteral("The recipes could not be read."), e), vbOKOnly | vbExclamation, kTitle);
            return;
        }
        opened = openRecipeDetailOver(command, qint32(id), std::move(walk));
    }
    // A recipe that is gone opens nothing: the list stays, without it.
    // After a click the list stays while a double click lasts, so that its
    // second press finds the list and not the editor opened under it.
    if (opened)
        afterTheClick(this, [this] {
            // The editor may already have closed, e.g. on a recipe that is gone; the list hides
            // only while it is still open.
            if (stillOpen(windowDirectory().fReci))
                hide();
        });
    else
        performRecipeSearch(psRecipeWC, QString());
}

void frmReciList::cmdNew_Click()
{
    // A new recipe gets no navigation through the list.
    openEditor(QStringLiteral("new"), 0, false);
}

void frmReciList::cmdEdit_Click()
{
    const std::vector<qint64> ids = selectedIds();
    if (ids.empty())
        return;
    // The selected row nearest the bottom.
    openEditor(QStringLiteral("edit"), ids.back(), true);
}

void frmReciList::lvResults_DblClick(const QModelIndex& index)
{
    // A picker opens no editor, and an empty list has no row to open.
    if (bSelectMode || m_results->count() == 0)
        return;
    checkItemsSelected();
    // The row holding the focus is preferred over the row that was double-clicked.
    const QModelIndex focused = ui->lvResults->currentIndex().isValid() ? ui->lvResults->currentIndex() : index;
    if (focused.isValid())
        openEditor(QStringLiteral("edit"), m_results->idAt(focused.row()), true);
}

void frmReciList::cmdDuplicate_Click()
{
    // With the editor open (a second click of a double click) nothing is
    // copied: the editor comes to the front with what it holds.
    if (windowDirectory().fReci) {
        openEditor(QStringLiteral("edit"), 0, false);
        return;
    }
    const std::vector<qint64> ids = selectedIds();
    if (ids.empty())
        return;
    // A copy is made of exactly one recipe.
    if (ids.size() > 1) {
        msgBox(QStringLiteral("You may only copy a single recipe at a time."), vbOKOnly, kTitle);
        return;
    }
    qint64 newId = 0;
    try {
        // A row another program removed is said, and the list read again.
        if (!recipeOnFile(VederID().deVidur(), qint32(ids.front()))) {
            tellRecipeGone();
            performRecipeSearch(psRecipeWC, QString());
            return;
        }
        // The copy is opened alone, without the list's navigation.
        newId = copyRecipe(ids.front());
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The recipe could not be copied."), e), vbOKOnly | vbExclamation, kTitle);
        return;
    }
    openEditor(QStringLiteral("edit"), newId, false);
}

bool frmReciList::deleteIsBlocked(const QString& idList)
{
    QList<qint64> ids;
    for (const QString& id : idList.split(u','))
        ids << id.toLongLong();
    // Use as an ingredient of another recipe is checked first; menu use only when that passes.
    if (openOutsideRecipeUsers(ids)) {
        showRecipeDeleteBlocking(this, QStringLiteral("Recipe Delete"),
                                 QStringLiteral("One or more of the selected recipes cannot be deleted because they "
                                                "are used as ingredients in the following recipes:"));
        return true;
    }
    // The RIGHT JOINs keep every RecipesToMenus link even without a matching menu or customer, and
    // ifnull blanks missing names; any single row blocks the delete.
    RecordSet& sel = VederID().rsSelectQuery();
    DataEnvironment::runAdHoc(sel, QStringLiteral(
        "SELECT Menus.MenuID || ' - ' || %2 || '  ' || ifnull(Customers.FirstName,'') || ' ' "
        "|| ifnull(Customers.LastName,'') AS Title "
        "FROM Customers RIGHT JOIN (Menus RIGHT JOIN RecipesToMenus ON Menus.MenuID = RecipesToMenus.MenuID) "
        "ON Customers.CustomerID = Menus.CustomerID "
        "WHERE RecipesToMenus.RecipeID in (%1)").arg(idList, sqlShortDate(QStringLiteral("Menus.Date"))));
    if (!sel.eof()) {
        showRecipeDeleteBlocking(this, QStringLiteral("Recipe Delete"),
                                 QStringLiteral("One or more of the selected recipes cannot be deleted because they "
                                                "are used in the following menus:"),
                                 QStringLiteral("Menu"));
        return true;
    }

    return false;
}

void frmReciList::cmdDelete_Click()
{
    const std::vector<qint64> rows = selectedIds();
    if (rows.empty())
        return;
    // Recipes are deleted only while neither the customer editor nor the menu window is open.
    if (windowDirectory().fCustDetail || windowDirectory().fMenu) {
        msgBox(QStringLiteral("Both the Customer and Menu Modules must be closed in order to delete recipes."),
               vbOKOnly | vbExclamation, kDeleteTitle);
        return;
    }
    QStringList ids;
    for (const qint64 id : rows) {
        // One standard recipe in the selection refuses the whole delete: with ids 12 and 700
        // selected, neither is deleted when 12 is below kLastStandardId.
        if (id < kLastStandardId) {
            msgBox(QStringLiteral("Standard recipes cannot be deleted.\r\nOne or more recipes are standard recipes (bold)."),
                   vbOKOnly | vbExclamation, kDeleteTitle);
            return;
        }
        ids << QString::number(id);
    }
    const QString idList = ids.join(u',');

    // A check that cannot be read deletes nothing.
    try {
        if (deleteIsBlocked(idList))
            return;
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The recipes could not be checked."), e), vbOKOnly | vbExclamation, kTitle);
        return;
    }

    glMsgAnswer = msgBox(QStringLiteral("Are you sure you want to permanently delete the selected recipe(s)?"),
                         vbYesNo | vbQuestion, kDeleteTitle);
    if (glMsgAnswer == vbNo)
        return;
    WaitCursor wait;

    QString failure;
    bool deleted = false;
    try {
        deleted = deleteRecipes(idList, &failure);
    } catch (const DataError& e) {
        // A file held by another program gets words; any other failure shows the engine's code and
        // message.
        failure = meansFileInUse(e) ? failureMessage(QStringLiteral("No recipe was deleted."), e)
                                    : QStringLiteral("Delete from Recipes was unsuccessful.\rError ")
                                          + QString::number(e.code()) + QStringLiteral(": ") + e.message();
    }
    // On failure the hourglass goes before the message; the list is read again either way.
    if (!deleted) {
        wait.done();
        msgBox(failure, vbOKOnly, kTitle);
    }

    // The shared look-up is closed so that its next user runs it afresh, without the deleted rows.
    RecordSet& lookup = VederID().rs(QStringLiteral("ReciLookup"));
    if (lookup.isOpen())
        lookup.close();
    // Empty arguments repeat the last search's WHERE and FROM.
    performRecipeSearch(QString(), QString());
}

void frmReciList::cmdPrint_Click()
{
    // The selected ids from the bottom row up.
    const std::vector<qint64> rows = selectedIds();
    if (rows.empty())
        return;
    QStringList ids;
    ids.reserve(qsizetype(rows.size()));
    // Walking backwards puts the bottom row first: rows 4, 9, 2 from the top give "2,9,4".
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        ids << QString::number(*it);
    showReports(REPORT_SECTION_RECIPES, this, ids.join(QLatin1Char(',')));
}

void frmReciList::mnuExport_Click()
{
    const std::vector<qint64> rows = selectedIds();
    // One export file counts its recipes in 16 bits: more are refused before
    // anything is written.
    if (rows.size() > size_t(kMostRecipesExported)) {
        msgBox(QStringLiteral("%1 recipes are selected. One export file can hold at most %2 recipes.\r"
                              "Select fewer recipes and export them in parts.")
                   .arg(QLocale().toString(qint64(rows.size())), QLocale().toString(kMostRecipesExported)),
               vbOKOnly | vbExclamation, QStringLiteral("Export"));
        return;
    }
    // Copied into a QList for the export hook.
    QList<qint64> ids(rows.begin(), rows.end());
    // With no export hook set, Export does nothing.
    if (recipeServices().exportRecipes)
        recipeServices().exportRecipes(ids);
}

void frmReciList::mnuImport_Click()
{
    // The list is read again only when the import hook reports success.
    if (recipeServices().importRecipes && recipeServices().importRecipes())
        performRecipeSearch(QString(), QString());
}

void frmReciList::cmdSelect_Click()
{
    // While goingAfterTheClick reports true, a further click adds no ids.
    if (goingAfterTheClick(this))
        return;
    // Appended top row first; pcSelectedIDs is not cleared here, so the picks add to what it
    // already holds.
    for (const qint64 id : selectedIds())
        pcSelectedIDs << id;
    hideAfterTheClick(this);
}

void frmReciList::cmdCancel_Click()
{
    // Cancel hides the picker without adding any ids.
    hideAfterTheClick(this);
}
