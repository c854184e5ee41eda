// The recipe editor window: opening, navigation, the save-first question,
// closing, menus and the leaving checks of its controls.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "sharedui/artwork.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "data/catalogueids.h"
#include "data/amounts.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/money.h"
#include "data/nextid.h"
#include "data/orderedwalk.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "sharedui/figurefit.h"
#include "recipes/openrecipe.h"
#include "recipes/recipegridcolumns.h"
#include "recipes/recipehooks.h"
#include "sharedui/typinglimit.h"
#include "sharedui/unreadmark.h"
#include "reports/reportglobals.h"
#include "reports/showreports.h"

#include <QApplication>
#include <QPointer>
#include <QScrollArea>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QScrollBar>
#include <QShortcut>
#include <QSignalBlocker>
#include <QTabBar>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextDocument>
#include <QTimer>

namespace {

const QString kReciLookup = QStringLiteral("ReciLookup");

QVariantMap rowValues(const RecordSet& rs)
{
    QVariantMap row;
    for (int i = 0; i < rs.fieldCount(); ++i)
        row.insert(rs.fieldName(i), rs.value(i));
    return row;
}

} // namespace

frmRecipe::frmRecipe(QWidget* parent)
    : QMainWindow(parent)
    , ui(std::make_unique<Ui::frmRecipe>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    ui->picSideBar->setPixmap(modulePicture(ModulePicture::Recipes).pixmap(48, 48));

    QStyle* st = style();
    ui->cmdFirst->setIcon(st->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->cmdPrev->setIcon(st->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->cmdNext->setIcon(st->standardIcon(QStyle::SP_MediaSeekForward));
    ui->cmdLast->setIcon(st->standardIcon(QStyle::SP_MediaSkipForward));
    ui->cmdPrint->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdOK->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    ui->cmdCancel->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));

    // A name a unit switch keeps is one of the pick lists'; the nutrition
    // the value works out is the one rule's, a failure to read shown here.
    m_doc = RecipeDocument([this](const QList<RecipeLine>& rows, int servings) { return countNutrition(rows, servings); },
                           [this](bool subRecipe, const QString& name) { return findLineItem(subRecipe, name); });
    wireControls();
    sizeNumberBoxes();
}

frmRecipe::~frmRecipe() = default;

// Every box of a figure shows the widest its rule takes whole, in the
// font's widest digit, and grows for a longer one it is given (stored by
// another program, or calculated): never a head or a tail alone. Boxes that
// take any number take at most eight characters.
void frmRecipe::sizeNumberBoxes()
{
    const QString eight(8, u'9');
    QList<QLineEdit*> eights = {ui->txtExMeats, ui->txtExStarches, ui->txtExVegetables, ui->txtExFruits,
                                ui->txtExNFMilk, ui->txtExFats, ui->txtExOtherCarbs, ui->txtDietPoints};
    for (const NutrientField& f : nutrientFields())
        eights << findChild<QLineEdit*>(QLatin1String(f.field));
    for (QLineEdit* box : eights) {
        const auto* limit = dynamic_cast<const TypingLimit*>(box->validator());
        if (!limit || limit->maxLength() > 8)
            limitTyping(box, 8);
        figurefit::keepWhole(box, eight);
    }
    // Their captions wrap where the page is narrow, so that the boxes keep
    // their width and the page its columns.
    for (QLabel* label : ui->fraNutrition->findChildren<QLabel*>())
        if (label != ui->lblPerServing)
            label->setWordWrap(true);
    for (QLineEdit* box : {ui->txtServings_0, ui->txtServings_1})
        figurefit::keepWhole(box, QString(4, u'9'));
    const QString highest = formatMoney(kMaxCost);
    for (QLineEdit* box : {ui->txtCost, ui->txtCostPerServing}) {
        figurefit::keepWhole(box, highest);
        connect(box, &QLineEdit::textChanged, this, &frmRecipe::sizeCostingFrame);
    }
    sizeCostingFrame();
}

// The nutrition page's columns side by side set the window's smallest
// width: narrower, the page would scroll sideways and cut its boxes and
// captions until scrolled to. Measured in the window's own font and style.
void frmRecipe::fitNutritionColumns()
{
    // A page that was never shown has not laid out its controls yet: the
    // nutrition page is shown for the measure, before the window is painted.
    const int shown = ui->SSTab1->currentIndex();
    const QSignalBlocker quiet(ui->SSTab1);
    ui->SSTab1->setCurrentIndex(2);
    QApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (QLayout* l = layout())
        l->activate();
    QScrollArea* area = ui->scrollNutrition;
    const int need = area->widget()->minimumSizeHint().width() + 2 * area->frameWidth()
        + area->verticalScrollBar()->sizeHint().width();
    // The pages share one width, which follows the window's.
    const int pageAtSmallest = ui->SSTab1->currentWidget()->width() - (width() - minimumWidth());
    ui->SSTab1->setCurrentIndex(shown);
    if (need > pageAtSmallest)
        setMinimumWidth(minimumWidth() + need - pageAtSmallest);
}

// The costing frame is wide enough for the cost boxes and for its note to
// fit at the window's first size; the rest of the page fits too.
void frmRecipe::sizeCostingFrame()
{
    const int box = qMax(ui->txtCost->minimumWidth(), ui->txtCostPerServing->minimumWidth());
    const QMargins m = ui->layCosting->contentsMargins();
    // Room beside the cost box for the words on a cost that could not be read.
    const int gap = qMax(ui->layCosting->horizontalSpacing(),
                         style()->combinedLayoutSpacing(QSizePolicy::LineEdit, QSizePolicy::Label, Qt::Horizontal));
    const int mark = QLabel(QStringLiteral("could not be read")).sizeHint().width() + gap;
    const int rows = qMax(ui->lblCost->sizeHint().width(), ui->lblCostPerServing->sizeHint().width())
        + ui->layCosting->horizontalSpacing() + box + mark + m.left() + m.right()
        + ui->frmCosting->contentsMargins().left() + ui->frmCosting->contentsMargins().right();
    ui->frmCosting->setFixedWidth(qMax(rows, fontMetrics().averageCharWidth() * 46));
    // The room the frame has beyond its captions is the boxes' column's.
    ui->layCosting->setColumnStretch(1, 1);
    // The note's height is fixed by the frame's width. Asked of the page
    // instead, a height for a width would be its preferred height, and the
    // page would scroll where it fits.
    QLabel* note = ui->lblCostNote;
    QSizePolicy policy = note->sizePolicy();
    policy.setHeightForWidth(false);
    note->setSizePolicy(policy);
    const int noteWidth = ui->frmCosting->width() - m.left() - m.right() - ui->frmCosting->contentsMargins().left()
        - ui->frmCosting->contentsMargins().right();
    note->setMinimumHeight(note->heightForWidth(noteWidth));

    // The text boxes beside it scroll: three lines each is enough for the
    // page to fit the window's first size.
    for (QPlainTextEdit* box : {ui->txtReheatingInstr, ui->txtPackage, ui->txtSource}) {
        const int margin = int(box->document()->documentMargin());
        box->setMinimumHeight(box->fontMetrics().lineSpacing() * 3 + 2 * (margin + box->frameWidth()));
        // A cap below that would cut the third line.
        box->setMaximumHeight(qMax(box->maximumHeight(), box->minimumHeight()));
    }
}

void frmRecipe::wireControls()
{
    connect(ui->cmdOK, &QToolButton::clicked, this, &frmRecipe::cmdOK_Click);
    connect(ui->mnuSave, &QAction::triggered, this, &frmRecipe::cmdOK_Click);
    connect(ui->cmdCancel, &QToolButton::clicked, this, &frmRecipe::cmdCancel_Click);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->cmdPrint, &QToolButton::clicked, this, &frmRecipe::cmdPrint_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmRecipe::cmdPrint_Click);
    connect(ui->cmdFirst, &QToolButton::clicked, this, &frmRecipe::cmdFirst_Click);
    connect(ui->cmdPrev, &QToolButton::clicked, this, &frmRecipe::cmdPrev_Click);
    connect(ui->cmdNext, &QToolButton::clicked, this, &frmRecipe::cmdNext_Click);
    connect(ui->cmdLast, &QToolButton::clicked, this, &frmRecipe::cmdLast_Click);
    connect(ui->mnuNavFirst, &QAction::triggered, this, &frmRecipe::cmdFirst_Click);
    connect(ui->mnuNavPrev, &QAction::triggered, this, &frmRecipe::cmdPrev_Click);
    connect(ui->mnuNavNext, &QAction::triggered, this, &frmRecipe::cmdNext_Click);
    connect(ui->mnuNavLast, &QAction::triggered, this, &frmRecipe::cmdLast_Click);
    connect(ui->cmdEditCategories, &QPushButton::clicked, this, &frmRecipe::cmdEditCategories_Click);
    connect(ui->cmdCostingCalculator, &QPushButton::clicked, this, &frmRecipe::cmdCostingCalculator_Click);
    connect(ui->cmdRecalculate, &QPushButton::clicked, this, &frmRecipe::cmdRecalculate_Click);
    // Alt+L calculates from every page, never typing an "l": one key for the
    // window in place of the button's own, which lives on its page alone
    // (two live ones would cancel each other out). Its letter stays shown.
    ui->cmdRecalculate->setShortcut(QKeySequence());
    auto* calculate = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this);
    calculate->setContext(Qt::WindowShortcut);
    connect(calculate, &QShortcut::activated, this, &frmRecipe::calculateByKey);
    connect(ui->cmdInsert, &QPushButton::clicked, this, &frmRecipe::cmdInsert_Click);
    connect(ui->cmdIngredientRemove, &QPushButton::clicked, this, &frmRecipe::cmdIngredientRemove_Click);
    connect(ui->cmdMoveUp, &QPushButton::clicked, this, &frmRecipe::cmdMoveUp_Click);
    connect(ui->cmdMoveDown, &QPushButton::clicked, this, &frmRecipe::cmdMoveDown_Click);
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, &frmRecipe::tabChanged);

    wireSharedMenus(this);
    wireNutritionSync();
    wireTypedChecks();


    // Field change tracking.
    const QList<QLineEdit*> boxes = {ui->txtTitle, ui->txtServings_0, ui->txtServings_1, ui->txtCost,
                                     ui->txtKeywords, ui->txtCalories, ui->txtTotalFat, ui->txtSatFat,
                                     ui->txtCholesterol, ui->txtCarbo, ui->txtFiber, ui->txtSugars,
                                     ui->txtSodium, ui->txtProtein, ui->txtVitaminA, ui->txtVitaminC,
                                     ui->txtCalcium, ui->txtIron, ui->txtAlcohol, ui->txtExMeats,
                                     ui->txtExStarches, ui->txtExVegetables, ui->txtExFruits, ui->txtExNFMilk,
                                     ui->txtExFats, ui->txtExOtherCarbs, ui->txtDietPoints};
    for (QLineEdit* box : boxes) {
        connect(box, &QLineEdit::textChanged, this, &frmRecipe::fieldChanged);
        // A value entered where one could not be read is read.
        connect(box, &QLineEdit::textChanged, this, [this, box] { markUnread(box, showsUnread(box)); });
    }
    for (QPlainTextEdit* box : {ui->txtDirections, ui->txtDescription, ui->txtSource, ui->txtPackage,
                                ui->txtReheatingInstr})
        connect(box, &QPlainTextEdit::textChanged, this, &frmRecipe::fieldChanged);
    connect(ui->txtTitle, &QLineEdit::textChanged, this, [this] { bTitleChanged = true; });
    connect(ui->comboType, &QComboBox::currentIndexChanged, this, [this] { setRecordChanged(true); });

    // The fields the save stores, kept in the value as they change.
    connect(ui->txtTitle, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_doc.setField(QStringLiteral("Title"), text); });
    connect(ui->txtKeywords, &QLineEdit::textChanged, this,
            [this](const QString& text) { m_doc.setField(QStringLiteral("Keywords"), text); });
    const QList<QPair<QPlainTextEdit*, const char*>> texts = {
        {ui->txtDirections, "Directions"}, {ui->txtDescription, "Description"}, {ui->txtSource, "Source"},
        {ui->txtPackage, "Package"}, {ui->txtReheatingInstr, "ReheatingInstr"}};
    for (const auto& [box, column] : texts)
        connect(box, &QPlainTextEdit::textChanged, this,
                [this, box, column] { m_doc.setField(QLatin1String(column), box->toPlainText()); });
    for (const auto& [combo, column] : {std::pair{ui->comboType, "CategoryID"}, std::pair{ui->comboStorage, "StorageID"}})
        connect(combo, &QComboBox::currentIndexChanged, this, [this, combo, column](int index) {
            m_doc.setField(QLatin1String(column), chosenId(combo, column).toString());
            // Another entry picked: the stored id that named none is left.
            if (index >= 0)
                markGoneChoice(combo, QVariant());
        });

    // An edit in progress is a change from its first keystroke: OK and Save
    // Record store it, and Print waits for it.
    // Typed back to what the cell holds, it is none again.
    for (QWidget* editor : {static_cast<QWidget*>(ui->txtAmount), static_cast<QWidget*>(ui->txtPrep),
                            static_cast<QWidget*>(ui->comboUnit), static_cast<QWidget*>(ui->comboIngr),
                            static_cast<QWidget*>(ui->comboReci)}) {
        auto* combo = qobject_cast<QComboBox*>(editor);
        QLineEdit* edit = combo ? combo->lineEdit() : static_cast<QLineEdit*>(editor);
        connect(edit, &QLineEdit::textEdited, this, [this, editor] {
            if (editor != m_openEditor)
                return;
            const bool before = m_changedBeforeTyping;
            setRecordChanged(before || cellTypingPending());
            m_changedBeforeTyping = before;
        });
    }

    // Maximum lengths limit typing only: a value the window puts in a box is
    // shown, and saved, whole.
    limitTypingOnly(this);
    connect(ui->comboStorage, &QComboBox::currentIndexChanged, this, &frmRecipe::comboStorage_Click);
    connect(ui->List1, &QListWidget::itemChanged, this, [this] {
        if (!m_filling)
            List1_Click();
    });

    // The type and storage lists carry their ids.
    const QList<QPair<QString, int>> types = {{"Entree", 1}, {"Side Dish", 2}, {"Soup", 3},
                                              {"Salad", 4},  {"Accompaniment", 6}, {"Dessert", 5}};
    for (const auto& [name, id] : types)
        ui->comboType->addItem(name, id);
    for (const auto& [name, id] : QList<QPair<QString, int>>{{"Freezer", 1}, {"Refrigerator", 2}, {"Fresh Serve", 3}})
        ui->comboStorage->addItem(name, id);
    ui->comboType->setCurrentIndex(-1);
    ui->comboStorage->setCurrentIndex(-1);

    // Leaving checks and the cell editors' opening and leaving.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    // The grid's viewport too: its clicks, and its size once the grid has laid it out.
    ui->MSFlexGrid1->viewport()->installEventFilter(this);
    ui->List1->viewport()->installEventFilter(this);
    connect(ui->MSFlexGrid1, &QTableWidget::cellClicked, this, [this] { MSFlexGrid1_Click(); });
    connect(ui->MSFlexGrid1->verticalScrollBar(), &QScrollBar::valueChanged, this, &frmRecipe::gridScrolled);
    connect(ui->MSFlexGrid1->verticalScrollBar(), &QScrollBar::actionTriggered, this, &frmRecipe::gridScrollAction);
    for (QComboBox* combo : {ui->comboUnit, ui->comboIngr, ui->comboReci}) {
        combo->setCompleter(nullptr);
        // Long lists: no pass over every entry for a width, one height for
        // all. (The unit list is short, and its height sizes the grid's rows.)
        if (combo != ui->comboUnit)
            combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        if (auto* view = qobject_cast<QListView*>(combo->view()))
            view->setUniformItemSizes(true);
        connect(combo->lineEdit(), &QLineEdit::textEdited, this,
                [this, combo](const QString& text) { comboTextEdited(combo, text); });
        connect(combo, &QComboBox::activated, this, [this, combo] { comboSelected(combo); });
    }
    ui->txtEOL->setFocusPolicy(Qt::NoFocus);
    // Three columns of keywords, filled row by row.
    ui->List1->setFlow(QListView::LeftToRight);
    ui->List1->setWrapping(true);
    ui->List1->setUniformItemSizes(false);
    ui->List1->setSpacing(0);
}

// Other windows may have changed the catalogue meanwhile.
void frmRecipe::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && m_loaded) {
        if (!isActiveWindow()) {
            noteCatalogueNames();
            return;
        }
        refreshPickLists();
        refreshFromCatalogue();
    }
}

void frmRecipe::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        formLoad();
    }
}

void frmRecipe::formLoad()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    loadWindowPlacement(this, QStringLiteral("Reci"));
    fitNutritionColumns();
    setupLineGrid();
    placeLineEditors();
    for (QWidget* editor : std::initializer_list<QWidget*>{ui->txtAmount, ui->txtEOL, ui->comboUnit, ui->comboIngr,
                                                           ui->comboReci, ui->txtPrep})
        editor->stackUnder(ui->MSFlexGrid1);
    try {
        fillPickLists();
        setRecordChanged(false);
        m_doc.setLinesChanged(false);

        DataEnvironment& env = VederID();
        if (psCommand != QLatin1String("new")) {
            bNewRecord = false;
            if (!showRecipeRow(plEditID)) {
                QApplication::restoreOverrideCursor();
                closeOnGoneRecipe();
                return;
            }
            setRecordChanged(false);
            if (!prsNav && !m_listNav)
                makeOwnNavigation();
        } else {
            // The highest id of the Recipes table itself: the look-up query
            // leaves out recipes whose category is gone.
            plEditID = qint32(nextFreeId(env.deVidur(), IdTable::Recipes));
            bNewRecord = true;
            m_row.clear();
            fillRecipeFields();
            loadRecipeLines();
            setRecordChanged(true);
            for (QWidget* w : {static_cast<QWidget*>(ui->cmdFirst), static_cast<QWidget*>(ui->cmdPrev),
                               static_cast<QWidget*>(ui->cmdNext), static_cast<QWidget*>(ui->cmdLast)})
                w->setEnabled(false);
            for (QAction* a : {ui->mnuNavFirst, ui->mnuNavPrev, ui->mnuNavNext, ui->mnuNavLast})
                a->setEnabled(false);
        }
    } catch (const DataError& e) {
        QApplication::restoreOverrideCursor();
        showDataError(e);
        QApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ui->txtRecipeID->setText(QString::number(plEditID));
    if (!prsNav && !m_ownNav && !m_listNav && !bNewRecord)
        for (QWidget* w : {ui->cmdFirst, ui->cmdPrev, ui->cmdNext, ui->cmdLast})
            w->setEnabled(false);
    QApplication::restoreOverrideCursor();
}

// Shows the recipe with its lines; false, showing nothing, when it is no
// longer on file.
bool frmRecipe::showRecipeRow(qint32 recipeId)
{
    QVariantMap row = readRecipeRow(recipeId);
    if (row.isEmpty())
        return false;
    m_row = std::move(row);
    plEditID = recipeId;
    ui->txtRecipeID->setText(QString::number(recipeId));
    fillRecipeFields();
    loadRecipeLines();
    return true;
}

// A recipe another program removed is said and the editor closes: nothing
// is written, so nothing is made again, and the list shows without it. What
// the cook changed has nowhere to go, so closing asks nothing.
void frmRecipe::closeOnGoneRecipe()
{
    if (m_gone)
        return;
    m_gone = true;
    tellRecipeGone();
    dropOpenEditor();
    setRecordChanged(false);
    m_doc.markSaved();
    QTimer::singleShot(0, this, &QWidget::close);
}

// The recipe's row as the shared look-up query gives it, read alone; a recipe
// whose category is gone is not in the look-up and comes from Recipes itself.
QVariantMap frmRecipe::readRecipeRow(qint32 recipeId)
{
    DataEnvironment& env = VederID();
    RecordSet one(&env.deVidur());
    one.setSource(QStringLiteral("SELECT * FROM (%1) WHERE RecipeID = ?").arg(env.command(kReciLookup).shape.sql));
    one.open({recipeId});
    if (!one.eof())
        return rowValues(one);
    RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
    if (detail.isOpen())
        detail.close();
    env.run(QStringLiteral("RecipeDetail"), {recipeId});
    QVariantMap row;
    if (!detail.eof())
        row = rowValues(detail);
    detail.close();
    return row;
}

void frmRecipe::setNavigationIds(std::vector<qint64> ids)
{
    if (ids.empty())
        m_listNav.reset();
    else
        m_listNav = std::make_unique<IdWalk>(std::move(ids), plEditID);
}

void frmRecipe::makeOwnNavigation()
{
    // The recipes whose category exists (0 is none), in title order (equal titles by id).
    m_ownNav = std::make_unique<OrderedWalk>(&VederID().deVidur(), QStringLiteral("Recipes r"), QStringLiteral("Title"),
                                             QStringLiteral("RecipeID"), plEditID,
                                             QStringLiteral("EXISTS (SELECT 1 FROM Categories c WHERE c.CategoryID = r.CategoryID "
                                                            "AND c.CategoryID <> 0)"));
}

// What is being typed in a cell editor counts as a change: Yes takes it as
// leaving the cell would, No drops it, Cancel leaves it being typed, a change
// that OK and Save Record store.
bool frmRecipe::promptSaveChanges()
{
    if (m_gone)
        return true;
    if (!bRecordChanged && !m_doc.linesChanged() && !cellTypingPending())
        return true;
    askSaveChangesFirst(QStringLiteral("Recipe"));
    if (glMsgAnswer == vbCancel) {
        if (cellTypingPending())
            setRecordChanged(true);
        return false;
    }
    if (glMsgAnswer == vbYes) {
        if (!saveRecipe())
            return false;
    } else {
        dropOpenEditor();
    }
    setRecordChanged(false);
    m_doc.markSaved();
    return true;
}

void frmRecipe::navigate(Nav where)
{
    if ((!prsNav && !m_ownNav && !m_listNav) || !ui->cmdFirst->isEnabled() || m_gone)
        return;
    // What is being typed belongs to the recipe shown: it is part of the
    // save-first question, and no cell editor stays open over the next recipe.
    QWidget* editor = m_openEditor;
    if (!promptSaveChanges())
        return;
    dropOpenEditor();
    // The window's own focus: after the question it is not yet back.
    if (editor && focusWidget() == editor)
        ui->txtTitle->setFocus(Qt::OtherFocusReason);
    try {
        qint32 id = 0;
        if (m_listNav) {
            id = qint32(m_listNav->move(where));
        } else if (m_ownNav) {
            id = m_ownNav->move(where);
        } else {
            RecordSet& nav = *prsNav;
            if (!nav.isOpen() || nav.recordCount() == 0)
                return;
            ::navigate(nav, where);
            id = nav.value(QStringLiteral("RecipeID")).toInt();
        }
        if (!id)
            return;
        if (!showRecipeRow(id)) {
            closeOnGoneRecipe();
            return;
        }
        setRecordChanged(false);
    } catch (const DataError& e) {
        showDataError(e);
    }
}

void frmRecipe::cmdFirst_Click() { navigate(Nav::First); }
void frmRecipe::cmdPrev_Click() { navigate(Nav::Previous); }
void frmRecipe::cmdNext_Click() { navigate(Nav::Next); }
void frmRecipe::cmdLast_Click() { navigate(Nav::Last); }

void frmRecipe::cmdOK_Click()
{
    if (!bRecordChanged && !m_doc.linesChanged())
        return;
    if (saveRecipe()) {
        setRecordChanged(false);
        m_doc.markSaved();
    }
}

void frmRecipe::cmdPrint_Click()
{
    if (!ui->cmdPrint->isEnabled())
        return;
    showReports(REPORT_SECTION_RECIPES, this, QString::number(plEditID));
}

void frmRecipe::cmdEditCategories_Click()
{
    if (bNewRecord) {
        glMsgAnswer = msgBox(QStringLiteral("Recipe information has not yet been saved.") + QChar(13)
                                 + QStringLiteral("Would you like to save it now?"),
                             vbYesNo | vbQuestion, QStringLiteral("Recipe"));
        if (glMsgAnswer == vbNo || !saveRecipe())
            return;
    }
    showPreferences(QStringLiteral("Recipe Categories"));
    // The ticks on screen stay; the list follows what Preferences changed.
    try {
        refreshCategories();
    } catch (const DataError& e) {
        showDataError(e);
    }
}

// Esc that no control takes cancels the window. An open drop-down list takes
// its own Esc and closes, so that Esc goes no further.
void frmRecipe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        cmdCancel_Click();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmRecipe::cmdCancel_Click()
{
    if (!promptSaveChanges())
        return;
    close();
}

void frmRecipe::closeEvent(QCloseEvent* e)
{
    if (!promptSaveChanges()) {
        e->ignore();
        return;
    }
    saveWindowPlacement(this, QStringLiteral("Reci"));
    // The shared look-up is left closed; its next user runs it afresh.
    VederID().rs(kReciLookup).close();
    m_ownNav.reset();
    m_listNav.reset();
    prsNav = nullptr;
    if (windowDirectory().fReci == this)
        windowDirectory().fReci = nullptr;
    e->accept();
    recipeEditorClosed(plEditID);
}

void frmRecipe::tabChanged(int index)
{
    if (index == m_shownTab)
        return;
    m_shownTab = index;
    static const int contexts[] = {13400, 13200, 13500, 13300};
    ui->SSTab1->setProperty("helpContextId", contexts[qBound(0, index, 3)]);
    if (index == 0)
        QTimer::singleShot(0, this, [this] {
            sizeLineColumns();
            placeLineEditors();
        });
}

// --- leaving checks ---------------------------------------------------------
// A control's check runs before the focus moves to another control of the
// window; refusing it keeps the focus where it is. Cancel does not ask.

bool frmRecipe::validateControl(QWidget* w, bool say)
{
    if (!w)
        return true;
    if (w == ui->txtAmount) {
        // A text read from the file passes as long as it is left as it
        // stands: only typing is held to the amount rule.
        const QString text = ui->txtAmount->text();
        if (isValidLineAmount(text) || (iEditCol == GridColumn::Amount && text == lineText(iEditRow, iEditCol)))
            return true;
        msgBox(QStringLiteral("Invalid amount specified."), vbOKOnly, QStringLiteral("Zestrel"));
        return false;
    }
    if (w == ui->comboUnit || w == ui->comboIngr || w == ui->comboReci)
        return comboLeavingCheck(static_cast<QComboBox*>(w));
    if (w == ui->txtCost)
        return validateCost(say);
    if (w == ui->txtServings_0 || w == ui->txtServings_1)
        return validateServings(static_cast<QLineEdit*>(w), say);
    // An empty exchange becomes 0.0 and empty diet points 0, as a new recipe shows them.
    if (isNutrientBox(w))
        return validateFigureBox(static_cast<QLineEdit*>(w), say);
    if (w == ui->txtDietPoints)
        return validateDietPoints(say);
    if (isFigureBox(w))
        return validateFigureBox(static_cast<QLineEdit*>(w), say, QLocale().toString(0.0, 'f', 1));
    return true;
}

// Alt+L: the text being typed in a box or cell is taken as leaving it would
// take it, and a cell editor stays open on its cell; then the calculation.
void frmRecipe::calculateByKey()
{
    QWidget* editor = m_openEditor;
    if (!checkFocusedControl())
        return;
    if (QWidget* focus = QApplication::focusWidget(); focus && focus != editor && isAncestorOf(focus))
        afterLeaving(focus);
    if (editor && focusWidget() == editor)
        editorOpening(editor);
    cmdRecalculate_Click();
}

// Runs the check of the control being typed in before a command that does
// not take the focus from it (a key of a line button or a tab, navigation);
// an open cell editor then puts its value into its cell. A refusal keeps the
// control, with the focus, on its page.
bool frmRecipe::checkFocusedControl()
{
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !isAncestorOf(focus))
        return true;
    if (!validateControl(focus)) {
        keepPageOf(focus);
        focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (focus == m_openEditor)
        editorLeaving(focus);
    return true;
}

void frmRecipe::keepPageOf(QWidget* w)
{
    for (int i = 0; i < ui->SSTab1->count(); ++i)
        if (ui->SSTab1->widget(i)->isAncestorOf(w) && ui->SSTab1->currentIndex() != i)
            ui->SSTab1->setCurrentIndex(i);
    // A page that scrolls brings the box into view, once it has been laid out.
    QTimer::singleShot(0, this, [box = QPointer<QWidget>(w)] {
        for (QWidget* p = box ? box->parentWidget() : nullptr; p; p = p->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(p))
                area->ensureWidgetVisible(box);
    });
}

bool frmRecipe::eventFilter(QObject* watched, QEvent* e)
{
    QWidget* focus = QApplication::focusWidget();
    switch (e->type()) {
    case QEvent::Shortcut:
        // An Alt key of a button or a tab would otherwise act before, or
        // without, the check of the control being left.
        if (watched != focus && !m_refused && !checkFocusedControl())
            return true;
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease: {
        // A click whose focus change was refused does nothing else either.
        if (m_eatClick) {
            if (e->type() == QEvent::MouseButtonRelease)
                m_eatClick = false;
            return true;
        }
        // The grid takes no focus; its clicks check the open editor here.
        if (watched == ui->MSFlexGrid1->viewport() && e->type() != QEvent::MouseButtonRelease && focus
            && isAncestorOf(focus) && !validateControl(focus))
            return true;
        // Neither does the tab bar: a click on another page checks first.
        if (watched == ui->SSTab1->tabBar() && e->type() == QEvent::MouseButtonPress) {
            const int tab = ui->SSTab1->tabBar()->tabAt(static_cast<QMouseEvent*>(e)->position().toPoint());
            if (tab >= 0 && tab != ui->SSTab1->currentIndex() && !checkFocusedControl())
                return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(e);
        if (watched == ui->comboUnit || watched == ui->comboIngr || watched == ui->comboReci)
            if (key->key() == Qt::Key_Backspace || key->key() == Qt::Key_Delete)
                bSkipCompletion = true;
        if (watched != focus || (key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab))
            break;
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        if (!validateControl(focus))
            return true;
        // The unit taken decides which name editor Tab reaches, at once:
        // letters typed right after the Tab go into that one.
        if (focus == ui->comboUnit && !back) {
            const bool recipeLine = ui->comboUnit->currentText() == QLatin1String(kRecipeUnitName);
            ui->comboReci->setEnabled(recipeLine);
            ui->comboIngr->setEnabled(!recipeLine);
        }
        if (focus == ui->txtPrep && !back) {
            endOfLineStop(true);
            return true;
        }
        if (focus == ui->txtAmount && back) {
            endOfLineStop(false);
            return true;
        }
        break;
    }
    case QEvent::FocusIn: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
            break;
        if (m_refused) {
            // Only the control whose leaving was refused may take the focus back.
            if (watched == m_refused)
                m_refused = nullptr;
            break;
        }
        if (watched == m_openEditor)
            break;
        if (watched == ui->txtAmount || watched == ui->txtPrep || watched == ui->comboUnit
            || watched == ui->comboIngr || watched == ui->comboReci)
            editorOpening(static_cast<QWidget*>(watched));
        else if (watched == ui->txtEOL)
            QTimer::singleShot(0, this, [this] { endOfLineStop(gridCurrentCol() != 0); });
        break;
    }
    case QEvent::FocusOut: {
        const auto reason = static_cast<QFocusEvent*>(e)->reason();
        if (reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason || m_refused)
            break;
        auto* w = static_cast<QWidget*>(watched);
        QWidget* next = QApplication::focusWidget();
        if (next != ui->cmdCancel && !validateControl(w)) {
            // The leaving check refused: the focus goes back.
            m_refused = w;
            m_eatClick = reason == Qt::MouseFocusReason;
            // A page change that took the focus away is undone too. The
            // "0" a refused servings text leaves is selected, so that what
            // is typed next replaces it.
            QTimer::singleShot(0, w, [this, w] {
                keepPageOf(w);
                w->setFocus(Qt::OtherFocusReason);
                if (w == ui->txtServings_0 || w == ui->txtServings_1)
                    static_cast<QLineEdit*>(w)->selectAll();
            });
            break;
        }
        if (watched == m_openEditor)
            editorLeaving(w);
        else
            afterLeaving(w);
        break;
    }
    case QEvent::Resize:
        if (watched == ui->MSFlexGrid1->viewport()) {
            sizeLineColumns();
            placeLineEditors();
        } else if (watched == ui->List1->viewport()) {
            layoutKeywordColumns();
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, e);
}

// A failure of the data file, in the one box the editor shows for all of them;
// a file held by another program in words (the engine's text to the log).
void frmRecipe::showDataError(const std::exception& e)
{
    if (meansFileInUse(e)) {
        msgBox(failureInWords(QStringLiteral("Recipe:"), e), vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
        return;
    }
    const auto* dataError = dynamic_cast<const DataError*>(&e);
    msgBox(QStringLiteral("Error %1, %2").arg(dataError ? dataError->code() : 0).arg(QString::fromUtf8(e.what())),
           vbOKOnly, QStringLiteral("Zestrel"));
}

// The keyword list shows its entries in three columns of equal width.
void frmRecipe::layoutKeywordColumns()
{
    QListWidget* list = ui->List1;
    // Room is kept for a vertical scroll bar, so that a third column always fits.
    const int width = (list->viewport()->width() - list->verticalScrollBar()->sizeHint().width()) / 3;
    const int height = list->fontMetrics().height() + 6;
    if (width > 0 && list->gridSize() != QSize(width, height))
        list->setGridSize(QSize(width, height));
}

// A box left with its text taken holds nothing typed; after the focus has
// left the cost box, the cost per serving follows it.
void frmRecipe::afterLeaving(QWidget* w)
{
    if (auto* box = qobject_cast<QLineEdit*>(w))
        m_typed.remove(box);
    if (w == ui->txtCost)
        updateCostPerServing(ui->txtCost->text(), servingsValue());
}
