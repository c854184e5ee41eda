#include "menus/frmMenu.h"
#include "data/navigation.h"
#include "ui_frmMenu.h"

#include "data/connection.h"
#include "data/errors.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "menus/customerchangecheck.h"
#include "menus/exclusioncheck.h"
#include "sharedui/figurefit.h"
#include "menus/frmMenuList.h"
#include "menus/frmMenuNew.h"
#include "menus/menulines.h"
#include "menus/menurecord.h"
#include "menus/menustore.h"
#include "menus/menusidebar.h"
#include "menus/plannerwindow.h"
#include "menus/planner_common.h"
#include "menus/plannercolumns.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "recipes/recipelistmodel.h"
#include "reports/reportformat.h"
#include "reports/reportglobals.h"
#include "reports/showreports.h"
#include "sharedui/datetyping.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/typinglimit.h"
#include "sharedui/windowdirectory.h"
#include "sharedui/unreadmark.h"

#include <QCloseEvent>
#include <utility>
#include <QCompleter>
#include <QFocusEvent>
#include <QHelpEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenuBar>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabBar>
#include <QTableWidget>
#include <QScrollBar>
#include <QTimer>

namespace {
const QString kTitle = QStringLiteral("Zestrel");
const QString kCanceled = QStringLiteral("*CANCELED*");
// Help ids of the main tabs' pages and of the planning tab's own pages.
constexpr int kMainHelp[] = {12310, 12400, 12200, 12320};
constexpr int kPlanningHelp[] = {12410, 12420, 12430};
// The most characters typed into a count and into an amount of the bill.
constexpr int kCountTyping = 3;
constexpr int kMoneyTyping = 11;
constexpr int kNoTypingLimit = 32767;

void setupLineColumns(QTreeWidget* lv)
{
    QHeaderView* h = lv->header();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    lv->headerItem()->setTextAlignment(1, Qt::AlignCenter);
    lv->headerItem()->setTextAlignment(2, Qt::AlignCenter);
    lv->headerItem()->setTextAlignment(3, Qt::AlignRight | Qt::AlignVCenter);
    // Each figure column at least as wide as its heading.
    const int widths[] = {0, 40, 44, 64};
    for (int c = 1; c < 4; ++c) {
        h->setSectionResizeMode(c, QHeaderView::Fixed);
        h->resizeSection(c, qMax(widths[c], h->sectionSizeHint(c)));
    }
    lv->setColumnHidden(4, true);
    lv->setIconSize(QSize(16, 16));
}

// The width of a Recipe cell showing `text` whole, with a storage icon when
// `header`, in bold then.
int titleCellWidth(QTreeWidget* lv, const QString& text, bool header)
{
    QStyleOptionViewItem opt;
    opt.initFrom(lv->viewport());
    opt.font = lv->font();
    opt.font.setBold(header);
    opt.text = text;
    opt.features = QStyleOptionViewItem::HasDisplay;
    if (header) {
        opt.features |= QStyleOptionViewItem::HasDecoration;
        opt.decorationSize = lv->iconSize();
        QPixmap icon(lv->iconSize());
        icon.fill(Qt::transparent);
        opt.icon = QIcon(icon);
    }
    return lv->style()->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), lv).width()
        + (lv->rootIsDecorated() ? lv->indentation() : 0);
}

// The menu's own lines (planning and overview) are never narrower than the
// storage headers and a side dish's title of 40 characters of ordinary width:
// the titles of the recipes cooks use show whole at the window's smallest size.
void keepMenuItemsWhole(QTreeWidget* lv)
{
    int title = titleCellWidth(lv, QStringLiteral("   - ") + QString(40, u'n'), false);
    for (const int group : {kFreshServe, kRefrigerator, kFreezer})
        title = qMax(title, titleCellWidth(lv, headerText(group), true));
    QHeaderView* h = lv->header();
    int width = title + 2 * lv->frameWidth() + lv->verticalScrollBar()->sizeHint().width();
    for (int c = 1; c < 4; ++c)
        width += h->sectionSize(c);
    lv->setMinimumWidth(width);
}
} // namespace

frmMenu::frmMenu(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmMenu>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContextId", 12200);
    keepMenuSideBar(ui->SideBar, QStringLiteral("Menu Planning"));
    wireControls();
}

frmMenu::~frmMenu()
{
    // The base class hides the window after the controls' handlers are gone:
    // a box losing the focus then must not reach them.
    for (QWidget* w : findChildren<QWidget*>())
        w->blockSignals(true);
}

QTreeView* frmMenu::lvRecipes() const
{
    return ui->lvRecipes;
}

bool frmMenu::cancelled() const
{
    return m_cancelled;
}

void frmMenu::wireControls()
{
    QStyle* st = style();
    ui->cmdFirst->setIcon(st->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->cmdPrev->setIcon(st->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->cmdNext->setIcon(st->standardIcon(QStyle::SP_MediaSeekForward));
    ui->cmdLast->setIcon(st->standardIcon(QStyle::SP_MediaSkipForward));
    ui->cmdPrint->setIcon(st->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->cmdOK->setIcon(st->standardIcon(QStyle::SP_DialogSaveButton));
    ui->cmdCancel->setIcon(st->standardIcon(QStyle::SP_DialogCloseButton));
    for (QToolButton* b : {ui->cmdFirst, ui->cmdPrev, ui->cmdNext, ui->cmdLast, ui->cmdPrint, ui->cmdOK, ui->cmdCancel})
        b->setIconSize(QSize(28, 28));
    ui->cmdMoveUp->setArrowType(Qt::UpArrow);
    ui->cmdMoveDown->setArrowType(Qt::DownArrow);
    ui->cmdRemove->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    // A customer saved or removed in another window is offered (or not) at once.
    connect(&windowDirectory().notices, &WindowNotices::customersChanged, this, &frmMenu::refreshCustomers);
    ui->cmdNewShoppingListItem->setIcon(st->standardIcon(QStyle::SP_FileIcon));
    ui->cmdEditShoopingListItem->setIcon(st->standardIcon(QStyle::SP_FileDialogDetailedView));
    ui->cmdDeleteFromShoppingList->setIcon(st->standardIcon(QStyle::SP_TrashIcon));
    for (QToolButton* b : {ui->udServingsUp, ui->udLabelsUp})
        b->setArrowType(Qt::UpArrow);
    for (QToolButton* b : {ui->udServingsDown, ui->udLabelsDown})
        b->setArrowType(Qt::DownArrow);
    for (QToolButton* b : {ui->udServingsUp, ui->udLabelsUp, ui->udServingsDown, ui->udLabelsDown}) {
        b->setFixedSize(18, 12);
        b->setFocusPolicy(Qt::NoFocus);
    }

    for (QTreeWidget* lv : {ui->ListView1, ui->ListView2, ui->lvOverview})
        setupLineColumns(lv);
    for (QTreeWidget* lv : {ui->ListView1, ui->lvOverview})
        keepMenuItemsWhole(lv);
    ui->lvOverview->setSelectionMode(QAbstractItemView::NoSelection);
    ui->lvOverview->setFocusPolicy(Qt::NoFocus);
    ui->txtServiceDate->setMinimumDate(QDate(1981, 1, 1));
    ui->txtServiceDate->setDisplayFormat(shortDateFormat());
    takeTypedDates(ui->txtServiceDate);
    ui->dcCustomer->setInsertPolicy(QComboBox::NoInsert);
    ui->dcCustomer->completer()->setCompletionMode(QCompleter::InlineCompletion);
    ui->dcCustomer->installEventFilter(this);
    ui->dcCustomer->lineEdit()->installEventFilter(this);
    // A customer picked or typed is a change at once; the warning and the
    // checks come when the box is left or the menu saved.
    connect(ui->dcCustomer, &QComboBox::editTextChanged, this, &frmMenu::customerTyped);
    connect(ui->dcCustomer, &QComboBox::currentIndexChanged, this, &frmMenu::customerTyped);
    ui->txtServiceDate->installEventFilter(this);
    connect(ui->txtServiceDate, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (m_filling)
            return;
        if (date != m_pickerDate)
            typedChange();
        else
            dropTypedChange();
    });

    // View Recipe: the Details / Nutrition strip above the text.
    tsViewWhat = new QTabBar(ui->tabView);
    tsViewWhat->setObjectName(QStringLiteral("tsViewWhat"));
    tsViewWhat->addTab(QStringLiteral("Details"));
    tsViewWhat->addTab(QStringLiteral("Nutrition"));
    ui->viewLayout->insertWidget(0, tsViewWhat);
    connect(tsViewWhat, &QTabBar::currentChanged, this, &frmMenu::tsViewWhat_Click);

    // Spine
    connect(ui->cmdOK, &QToolButton::clicked, this, &frmMenu::cmdOK_Click);
    connect(ui->mnuSave, &QAction::triggered, this, &frmMenu::cmdOK_Click);
    connect(ui->cmdCancel, &QToolButton::clicked, this, &frmMenu::cmdCancel_Click);
    connect(ui->mnuFileClose, &QAction::triggered, this, &frmMenu::cmdCancel_Click);
    connect(ui->cmdPrint, &QToolButton::clicked, this, &frmMenu::cmdPrint_Click);
    connect(ui->mnuPrint, &QAction::triggered, this, &frmMenu::cmdPrint_Click);
    connect(ui->cmdFirst, &QToolButton::clicked, this, [this] { navigate(0); });
    connect(ui->cmdPrev, &QToolButton::clicked, this, [this] { navigate(1); });
    connect(ui->cmdNext, &QToolButton::clicked, this, [this] { navigate(2); });
    connect(ui->cmdLast, &QToolButton::clicked, this, [this] { navigate(3); });
    connect(ui->mnuNavFirst, &QAction::triggered, this, [this] { navigate(0); });
    connect(ui->mnuNavPrev, &QAction::triggered, this, [this] { navigate(1); });
    connect(ui->mnuNavNext, &QAction::triggered, this, [this] { navigate(2); });
    connect(ui->mnuNavLast, &QAction::triggered, this, [this] { navigate(3); });
    connect(ui->txtNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_doc.note = ui->txtNotes->toPlainText();
        setChanged(true);
    });
    ui->sstMain->setProperty("helpContextId", kMainHelp[qBound(0, ui->sstMain->currentIndex(), 3)]);
    ui->sstPlanning->setProperty("helpContextId", kPlanningHelp[qBound(0, ui->sstPlanning->currentIndex(), 2)]);
    connect(ui->sstMain, &QTabWidget::currentChanged, this, [this](int) {
        sstMain_Click(m_sstMainPrev);
        m_sstMainPrev = ui->sstMain->currentIndex();
    });
    connect(ui->sstPlanning, &QTabWidget::currentChanged, this, [this](int now) {
        if (now == 1 || now == 2)
            ensureRecipeResults();
        sstPlanning_Click(m_sstPlanningPrev);
        m_sstPlanningPrev = ui->sstPlanning->currentIndex();
    });
    wireSharedMenus(this);

    // Menu lines
    connect(ui->cmdAddRecipe, &QPushButton::clicked, this, &frmMenu::cmdAddRecipe_Click);
    connect(ui->cmdAdd2, &QPushButton::clicked, this, &frmMenu::cmdAddRecipe_Click);
    connect(ui->lvRecipes, &QTreeView::doubleClicked, this, [this] { cmdAddRecipe_Click(); });
    connect(ui->ListView2, &QTreeWidget::itemDoubleClicked, this, [this] { cmdAddRecipe_Click(); });
    connect(ui->cmdRemove, &QToolButton::clicked, this, &frmMenu::cmdRemove_Click);
    connect(ui->cmdMoveUp, &QToolButton::clicked, this, [this] { moveLine(-1); });
    connect(ui->cmdMoveDown, &QToolButton::clicked, this, [this] { moveLine(1); });
    connect(ui->opEntree, &QRadioButton::clicked, this, [this] { setPlacement(false); });
    connect(ui->opSide, &QRadioButton::clicked, this, [this] { setPlacement(true); });
    connect(ui->ListView1, &QTreeWidget::itemClicked, this, [this] { ListView1_Click(); });
    connect(ui->ListView1, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur, QTreeWidgetItem*) {
        // Keyboard moves choose rows as clicks do.
        if (cur && ui->ListView1->hasFocus() && QApplication::mouseButtons() == Qt::NoButton)
            QTimer::singleShot(0, this, [this] { ListView1_Click(); });
    });
    connect(ui->txtServings, &QLineEdit::textChanged, this, [this] { countTyped(ui->txtServings); });
    connect(ui->txtlabels, &QLineEdit::textChanged, this, [this] { countTyped(ui->txtlabels); });
    connect(ui->udServingsUp, &QToolButton::clicked, this, [this] { stepCount(ui->txtServings, 1); });
    connect(ui->udServingsDown, &QToolButton::clicked, this, [this] { stepCount(ui->txtServings, -1); });
    connect(ui->udLabelsUp, &QToolButton::clicked, this, [this] { stepCount(ui->txtlabels, 1); });
    connect(ui->udLabelsDown, &QToolButton::clicked, this, [this] { stepCount(ui->txtlabels, -1); });
    ui->txtServings->installEventFilter(this);
    ui->txtlabels->installEventFilter(this);
    // A count is typed in at most three characters ("999", "2,5") and shown whole.
    for (QLineEdit* box : {ui->txtServings, ui->txtlabels}) {
        limitTyping(box, kCountTyping);
        figurefit::keepWhole(box, QString(kCountTyping, u'9'));
    }
    for (QLineEdit* box : {ui->txtTotalCost, ui->txtTotalCostOverview})
        figurefit::keepWhole(box, QStringLiteral("$99,999.99"));
    ui->ListView1->installEventFilter(this);
    ui->ListView1->viewport()->installEventFilter(this);
    ui->lvRecipes->installEventFilter(this);
    ui->ListView2->installEventFilter(this);

    // Recipe finder
    const QStringList types = {QStringLiteral("All"), QStringLiteral("Entree"), QStringLiteral("Side Dish"),
                               QStringLiteral("Soup"), QStringLiteral("Salad"), QStringLiteral("Desert"),
                               QStringLiteral("Accompaniment")};
    for (int i = 0; i < types.size(); ++i)
        ui->comboType->addItem(types.at(i), i);
    // Each storage choice carries the name storageCondition knows it by.
    for (const QString& storage : {QStringLiteral("All"), QStringLiteral("Freezer"), QStringLiteral("Refrigerator"),
                                   QStringLiteral("Fresh Serve"), QStringLiteral("Freezer + Refrigerator"),
                                   QStringLiteral("Freezer + Fresh Serve"), QStringLiteral("Refrigerator + Fresh Serve")})
        ui->comboStorage->addItem(storage, storage);
    connect(ui->cmdSearch, &QPushButton::clicked, this, &frmMenu::cmdSearch_Click);
    connect(ui->txtTitle, &QLineEdit::returnPressed, this, &frmMenu::cmdSearch_Click);
    connect(ui->cmdShowAll, &QPushButton::clicked, this, &frmMenu::cmdShowAll_Click);
    connect(ui->cmdFavorites, &QPushButton::clicked, this, &frmMenu::cmdFavorites_Click);
    connect(ui->cmdCategories, &QToolButton::clicked, this, &frmMenu::cmdCategories_Click);
    connect(ui->cmdAdvanced, &QPushButton::clicked, this, &frmMenu::cmdAdvanced_Click);
    connect(ui->cmdExisting, &QPushButton::clicked, this, &frmMenu::cmdExisting_Click);
    connect(ui->comboExclude, &QComboBox::activated, this, [this](int index) { setExclusion(index > 0); });
    connect(ui->ListView2, &QTreeWidget::itemClicked, this, [this] { ListView2_Click(); });
    connect(ui->cmdViewRecipe, &QPushButton::clicked, this, [this] { ui->sstPlanning->setCurrentIndex(2); });
    connect(ui->cmdReturnResults, &QPushButton::clicked, this, [this] { ui->sstPlanning->setCurrentIndex(1); });
    ui->lvRecipes->setIconSize(QSize(16, 16));
    m_recipeRows = new RecipeListModel(ui->lvRecipes, RecipeListModel::Kind::Finder);
    QHeaderView* rh = ui->lvRecipes->header();
    rh->setStretchLastSection(false);
    rh->setSectionResizeMode(0, QHeaderView::Stretch);
    rh->setSectionResizeMode(1, QHeaderView::Fixed);
    rh->setSectionResizeMode(2, QHeaderView::Fixed);
    rh->resizeSection(1, qMax(44, rh->sectionSizeHint(1)));
    rh->resizeSection(2, qMax(70, rh->sectionSizeHint(2)));
    ui->ListView2->hide();

    // Billing
    QTableWidget* grid = ui->msfgBilling;
    grid->setColumnCount(2);
    grid->setHorizontalHeaderLabels({QStringLiteral("Explanation"), QStringLiteral("Charge")});
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    grid->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    grid->horizontalHeader()->resizeSection(1, 90);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionMode(QAbstractItemView::SingleSelection);
    grid->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Tab reaches the grid, which hands the focus straight to the cell editor;
    // arrow keys move between cells and Enter opens the editor.
    grid->setFocusPolicy(Qt::TabFocus);
    grid->installEventFilter(this);
    txtBilling = new QLineEdit(grid->viewport());
    txtBilling->setObjectName(QStringLiteral("txtBilling"));
    txtBilling->hide();
    // A charge and the tax are typed in at most the characters of "-$99,999.99";
    // the cell editor over a charge, like the tax box, shows that many of the
    // widest digit whole. An explanation is not limited.
    m_itemTyping = new TypingLimit(txtBilling, kNoTypingLimit);
    m_chargeTyping = new TypingLimit(txtBilling, kMoneyTyping);
    grid->horizontalHeader()->resizeSection(
        1, qMax(grid->horizontalHeader()->sectionSize(1),
                figurefit::boxWidth(txtBilling, figurefit::widest(txtBilling->font(), QString(kMoneyTyping, u'9')))));
    limitTyping(ui->txtTax, kMoneyTyping);
    for (QLineEdit* box : {ui->txtSubTotal, ui->txtTax, ui->txtTotal})
        figurefit::keepWhole(box, QString(kMoneyTyping, u'9'));
    txtBilling->installEventFilter(this);
    connect(txtBilling, &QLineEdit::textEdited, this, &frmMenu::typedChange);
    connect(grid, &QTableWidget::cellClicked, this, [this] { openBillingEditor(); });
    connect(grid->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (billingEditorOpen())
            commitBillingEditor();
    });
    connect(ui->cmdBillingInsert, &QToolButton::clicked, this, &frmMenu::cmdBillingInsert_Click);
    connect(ui->cmdBillingDelete, &QToolButton::clicked, this, &frmMenu::cmdBillingDelete_Click);
    connect(ui->txtTax, &QLineEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        setChanged(true);
        showTaxedTotal();
    });
    connect(ui->txtTax, &QLineEdit::editingFinished, this, [this] {
        // The menu bar taking the keys (Alt) is not leaving the box: a command
        // chosen there checks the tax itself. Nor is a question in front of
        // the window, nor the window closing after No.
        if (!m_telling && !m_refocusing && !m_closing && !qobject_cast<QMenuBar*>(QApplication::focusWidget()))
            validateTax();
    });
    connect(ui->txtBillingNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_doc.billingNotes = ui->txtBillingNotes->toPlainText();
        setChanged(true);
    });

    // Shopping list
    QTreeWidget* sl = ui->lvShopping;
    sl->setColumnHidden(5, true);
    sl->setColumnHidden(6, true);
    sl->setColumnHidden(7, true);
    sl->header()->setStretchLastSection(false);
    sl->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    sl->header()->resizeSection(1, 60);
    // The unit column shows a long unit such as "tablespoon(s)" whole.
    QStyleOptionViewItem unit;
    unit.initFrom(sl);
    unit.features = QStyleOptionViewItem::HasDisplay;
    unit.font = sl->font();
    unit.text = QStringLiteral("tablespoon(s)");
    sl->header()->resizeSection(2, qMax(80, sl->style()->sizeFromContents(QStyle::CT_ItemViewItem, &unit, QSize(), sl).width()));
    sl->header()->resizeSection(3, 120);
    sl->header()->resizeSection(4, 140);
    sl->setIconSize(QSize(16, 16));
    connect(ui->cmdGenerateShoppingList, &QPushButton::clicked, this, &frmMenu::cmdGenerateShoppingList_Click);
    connect(ui->cmdGenerateShoppingList2, &QPushButton::clicked, this, [this] {
        cmdGenerateShoppingList_Click();
        ui->sstMain->setCurrentIndex(3);
    });
    connect(sl, &QTreeWidget::itemClicked, this, [this] {
        ui->cmdDeleteFromShoppingList->setEnabled(true);
        ui->cmdEditShoopingListItem->setEnabled(true);
    });
    connect(sl, &QTreeWidget::itemSelectionChanged, this, [this] {
        // Rows chosen with the keyboard enable the commands as a click does.
        if (!m_filling && !ui->lvShopping->selectedItems().isEmpty()) {
            ui->cmdDeleteFromShoppingList->setEnabled(true);
            ui->cmdEditShoopingListItem->setEnabled(true);
        }
    });
    connect(sl, &QTreeWidget::itemDoubleClicked, this, [this] { cmdEditShoopingListItem_Click(); });
    connect(sl, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        if (column == 0 && !m_filling)
            shoppingItemChecked(item);
    });
    sl->installEventFilter(this);
    // Shopping notes typed alone are kept: closing asks about them as about any edit.
    connect(ui->txtShoppingNotes, &QPlainTextEdit::textChanged, this, [this] {
        if (m_filling)
            return;
        m_doc.shoppingNotes = ui->txtShoppingNotes->toPlainText();
        setChanged(true);
    });
    connect(ui->cmdDeleteFromShoppingList, &QToolButton::clicked, this, &frmMenu::cmdDeleteFromShoppingList_Click);
    connect(ui->cmdEditShoopingListItem, &QToolButton::clicked, this, &frmMenu::cmdEditShoopingListItem_Click);
    connect(ui->cmdNewShoppingListItem, &QToolButton::clicked, this, &frmMenu::cmdNewShoppingListItem_Click);
    connect(ui->dmdEditStoreLocations, &QPushButton::clicked, this,
            [] { showPreferences(QStringLiteral("Store Locations")); });

    // The smallest size holds every page whole: its designed size, grown
    // where the texts need more.
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));
    resize(size().expandedTo(minimumSize()));
}

// ---------------------------------------------------------------- opening

void frmMenu::prepare(const QString& command, qint32 editId, RecordSet* rsNav)
{
    if (m_loaded)
        return;   // an open planner keeps the menu it shows
    psCommand = command;
    plEditID = editId;
    prsNav = rsNav;
    ensureLoaded();
}

void frmMenu::prepare(const QString& command, qint32 editId, std::vector<qint64> navIds)
{
    if (m_loaded)
        return;
    m_listNav = std::make_unique<IdWalk>(std::move(navIds), editId);
    prepare(command, editId, nullptr);
}

void frmMenu::showEvent(QShowEvent* e)
{
    ensureLoaded();
    QMainWindow::showEvent(e);
}

void frmMenu::ensureLoaded()
{
    if (m_loaded)
        return;
    m_loaded = true;
    loadWindowPlacement(this, QStringLiteral("Menu"));

    if (psCommand != QLatin1String("new")) {
        if (!openMenuRecord(true)) {
            m_cancelled = true;
            ui->TxtCustomerFirstnLast->setText(kCanceled);
            return;
        }
        ui->sstMain->setCurrentIndex(0);
    } else {
        frmMenuNew dlg(this);
        showModal(&dlg, this);
        QApplication::setOverrideCursor(Qt::WaitCursor);
        const bool ok = dlg.bok;
        if (!ok) {
            setChanged(false);
            m_cancelled = true;
            ui->TxtCustomerFirstnLast->setText(kCanceled);
            QApplication::restoreOverrideCursor();
            return;
        }
        m_doc = MenuDocument();
        m_doc.customerId = dlg.lCustomerID;
        m_doc.date = dlg.dServiceDate;
        ui->sstMain->setCurrentIndex(1);
        plEditID = -1;
        for (QWidget* w : {static_cast<QWidget*>(ui->cmdFirst), static_cast<QWidget*>(ui->cmdLast),
                           static_cast<QWidget*>(ui->cmdPrev), static_cast<QWidget*>(ui->cmdNext)})
            w->setEnabled(false);
        for (QAction* a : {ui->mnuNavFirst, ui->mnuNavPrev, ui->mnuNavNext, ui->mnuNavLast})
            a->setEnabled(false);
        setChanged(true);
        bShoppingListChanged = false;
        bShoppingListStale = false;
        QApplication::restoreOverrideCursor();
    }
    m_sstMainPrev = ui->sstMain->currentIndex();

    // The finder's tab is not shown at the open: the open's Reset clears the
    // criteria now and lists every recipe when the finder is first shown or used.
    resetCriteria();
    m_showAllPending = true;
    ui->lvRecipes->show();
    ui->ListView2->hide();
    ui->Label1_8->show();
    ui->sstPlanning->setCurrentIndex(0);
    showMenu();
    if (psCommand != QLatin1String("new")) {
        setChanged(false);
    } else {
        setChanged(true);
        // A new menu opens on the finder; left alone, the tab bar takes the focus.
        ui->txtTitle->setFocus(Qt::OtherFocusReason);
    }
    disableCurrentPanel();
    // However it was opened, the planner holding a menu is the one other
    // windows find (and leave its menu to).
    if (!windowDirectory().fMenu)
        windowDirectory().fMenu = this;
}

bool frmMenu::openMenuRecord(bool firstTime)
{
    // Only the menu shown is read; its lists are read when it is shown.
    try {
        MenuDocument menu;
        if (!readMenuRow(VederID().deVidur(), plEditID, menu)) {
            msgBox(QStringLiteral("This menu is no longer on file."), vbOKOnly | vbExclamation, kTitle);
            return false;
        }
        m_doc = menu;
        if (firstTime && !prsNav && !m_listNav)
            m_ownNav = menusByDate(plEditID);
    } catch (const DataError& e) {
        msgBox(failureMessage(QStringLiteral("The menu could not be read."), e), vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    return true;
}

qint32 frmMenu::currentCustomerID() const
{
    return m_doc.customerId;
}

void frmMenu::showMenu()
{
    m_gatheringUnread = true;
    m_goneCustomerMessage.clear();

    m_filling = true;
    ui->txtNotes->setPlainText(m_doc.note);
    ui->txtBillingNotes->setPlainText(m_doc.billingNotes);
    ui->txtShoppingNotes->setPlainText(m_doc.shoppingNotes);
    showTax();
    showBillTotals();
    m_filling = true;

    // The customer choice: the customers on file, the menu's own always among them.
    fillCustomerChoice();
    m_filling = false;

    loadMenuRecipes();
    ui->ListView2->clear();
    loadCustomerServiceDates();
    loadOverview();
    loadShoppingList();
    loadBilling();
    updateShoppingItemCount();
    showServiceDate();
    showCustomerName();
    disableCurrentPanel();
    m_gatheringUnread = false;
    if (!m_goneCustomerMessage.isEmpty()) {
        const QString message = std::exchange(m_goneCustomerMessage, QString());
        msgBox(message, vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
    }
    tellUnreadLists();
}

// ---------------------------------------------------------------- change flag

void frmMenu::setChanged(bool changed)
{
    bChanged = changed;
    m_changedByTyping = false;
    ui->cmdOK->setEnabled(changed);
    ui->mnuSave->setEnabled(changed);
    const bool print = !changed;
    ui->cmdPrint->setEnabled(print);
    ui->mnuPrint->setEnabled(print);
}

void frmMenu::typedChange()
{
    if (bChanged)
        return;
    setChanged(true);
    m_changedByTyping = true;
}

void frmMenu::dropTypedChange()
{
    if (m_changedByTyping && !textsWaiting())
        setChanged(false);
}

void frmMenu::customerTyped()
{
    if (m_filling)
        return;
    if (customerPending())
        typedChange();
    else
        dropTypedChange();
}

bool frmMenu::customerPending() const
{
    // The menu's own customer as the choice names them; none when it could not be read.
    const QComboBox* combo = ui->dcCustomer;
    const int own = m_doc.customerUnread ? -1 : combo->findData(m_doc.customerId);
    return combo->currentText() != (own >= 0 ? combo->itemText(own) : QString());
}

bool frmMenu::textsWaiting() const
{
    return customerPending() || ui->txtServiceDate->date() != m_pickerDate || countBoxRefuses(ui->txtServings)
        || countBoxRefuses(ui->txtlabels) || (billingEditorOpen() && txtBilling->text() != m_billingShown)
        || (!m_doc.billingUnread && ui->txtTax->text() != m_taxShown);
}

// ---------------------------------------------------------------- validation

bool frmMenu::validateCustomer()
{
    QComboBox* combo = ui->dcCustomer;
    // A customer that could not be read, left as it is, stays as stored.
    if (m_doc.customerUnread && combo->currentText().isEmpty())
        return true;
    int index = combo->currentIndex();
    if (index < 0 || combo->itemText(index) != combo->currentText())
        index = combo->findText(combo->currentText(), Qt::MatchFixedString);
    if (index < 0) {
        msgBox(QStringLiteral("You must choose a valid customer."), vbOKOnly, kTitle);
        focusRefused(combo);
        return false;
    }
    // A name typed in another case is that customer: the box shows the name
    // as stored, so nothing typed is left waiting.
    if (combo->currentIndex() != index)
        combo->setCurrentIndex(index);
    if (combo->currentText() != combo->itemText(index))
        combo->setEditText(combo->itemText(index));
    const qint32 chosen = combo->itemData(index).toInt();
    if (chosen == m_doc.customerId)
        return true;
    const int answer = msgBox(
        QStringLiteral("*WARNING* - Changing customers may result in loss of\r\n"
                       "historical data for the current customer.  Only change\r\n"
                       "customers if you made a mistake, and not to reuse this\r\n"
                       "menu for another customer. \r\n\r\n Are you sure you want to change the customer?"),
        vbYesNo, QStringLiteral("Warning - Changing Customer"));
    if (answer == vbYes && linesFitCustomer(chosen, combo->itemText(index))) {
        m_doc.customerId = chosen;
        m_doc.customerUnread = false;
        markUnread(combo, false);
        showCustomerName();
        loadCustomerServiceDates();
        setChanged(true);
        return true;
    }
    combo->setCurrentIndex(m_doc.customerUnread ? -1 : combo->findData(m_doc.customerId));
    showCustomerName();
    focusRefused(combo);
    return false;
}

bool frmMenu::linesFitCustomer(qint32 customerId, const QString& name)
{
    // The menu is about to be cooked for this customer: every line is checked
    // as adding it would be.
    QList<qint64> recipes;
    for (const MenuLine& line : m_doc.lines)
        recipes << line.recipeId;
    QString prompt;
    try {
        WaitCursor wait;
        Connection& conn = VederID().deVidur();
        const QList<qint32> excluded = readExcludedIngredients(conn, customerId);
        const QList<NutritionalLimit> limits = readNutritionalLimits(conn, customerId);
        const QList<RecipeBreach> breaches = recipesBreaking(conn, recipes, excluded, limits);
        // Lines that could not be read were not checked: that is no fit either.
        const bool linesUnchecked = m_doc.linesUnread && !(excluded.isEmpty() && limits.isEmpty());
        if (breaches.isEmpty() && !linesUnchecked)
            return true;
        QStringList rows, unchecked;
        if (linesUnchecked)
            unchecked << QStringLiteral("The recipes of this menu could not be checked against the excluded "
                                        "ingredients and nutritional limits of ")
                             + name + QStringLiteral(": they could not be read.");
        for (const RecipeBreach& b : breaches) {
            if (!b.hits.isEmpty() || !b.warnings.isEmpty())
                rows << b.title + QStringLiteral(": ") + (b.hits + b.warnings).join(QStringLiteral("; "));
            // A value that cannot be read is not a value that fits.
            QStringList why;
            if (!b.unreadable.isEmpty())
                why << unreadableNutrientsWords(b.unreadable);
            if (!b.unreadLines.isEmpty())
                why << unreadLinesWords(b.unreadLines);
            if (!why.isEmpty())
                unchecked << b.title + QStringLiteral(" could not be checked: ") + why.join(QStringLiteral("; "))
                                 + QLatin1Char('.');
        }
        QStringList parts;
        if (!rows.isEmpty())
            parts << name + QStringLiteral(" must not get these recipes of this menu:\r\n") + rows.join(QStringLiteral("\r\n"));
        if (!unchecked.isEmpty())
            parts << unchecked.join(QStringLiteral("\r\n"));
        prompt = parts.join(QStringLiteral("\r\n\r\n"));
    } catch (const DataError& e) {
        // Unchecked is not the same as safe: the question says so.
        prompt = failureMessage(QStringLiteral("The excluded ingredients and nutritional limits of ") + name
                                    + QStringLiteral(" could not be read: the recipes of this menu were not checked "
                                                     "against them."),
                                e);
    }
    // No is the default: Enter pressed as the question appears keeps the customer.
    return msgBox(prompt + QStringLiteral("\r\n\r\nDo you wish to change the customer anyway?"),
                  vbYesNo | vbQuestion | vbDefaultButton2, QStringLiteral("Warning - Changing Customer"))
        == vbYes;
}

void frmMenu::showCustomerName()
{
    // A box shows the end of a long text it is given; a name is read from its start.
    ui->TxtCustomerFirstnLast->setText(ui->dcCustomer->currentText());
    ui->TxtCustomerFirstnLast->setCursorPosition(0);
    ui->dcCustomer->lineEdit()->setCursorPosition(0);
}

void frmMenu::showServiceDate()
{
    ui->txtDate->setText(m_doc.date.isValid() ? shortDateText(m_doc.date) : QString());
    m_filling = true;
    if (m_doc.date.isValid())
        ui->txtServiceDate->setDate(m_doc.date);
    m_filling = false;
    m_pickerDate = ui->txtServiceDate->date();
}

bool frmMenu::validateServiceDate()
{
    // The picker as shown (a menu without a date shows one anyway) is no change.
    const QDate chosen = ui->txtServiceDate->date();
    if (chosen == m_pickerDate)
        return true;
    const int answer = msgBox(
        QStringLiteral("*WARNING* - Changing the service date may result in loss of\r\n"
                       "historical data for the current customer.  Only change the\r\n"
                       "service date for rescheduling, and not to reuse this\r\n"
                       "menu for a brand new service date.\r\n\r\n Are you sure you want to change the service date?"),
        vbYesNo, QStringLiteral("Warning - Updating Service Date"));
    if (answer == vbYes) {
        m_doc.date = chosen;
        showServiceDate();
        setChanged(true);
        return true;
    }
    showServiceDate();
    dropTypedChange();
    focusRefused(ui->txtServiceDate);
    return false;
}

bool frmMenu::validateActiveControl()
{
    // Every box holding a text not taken yet runs the rule leaving it runs,
    // in tab order, whatever has the focus (a question asked before this
    // has taken it): a save never writes a customer or a date the user has
    // not confirmed, nor leaves a refused text behind unseen. A command
    // stopped by a refused text says why.
    if (!validateCustomer() || !validateServiceDate())
        return false;
    if (!checkCountBox(ui->txtServings, true) || !checkCountBox(ui->txtlabels, true))
        return false;
    // The cell editor is open until its text is taken.
    if (billingEditorOpen() && !commitBillingEditor(true))
        return false;
    // The total always follows the tax as typed.
    return validateTax(true);
}

void frmMenu::tellRefused(const QString& what, const QString& text, const QString& need)
{
    // The box losing the focus to the message is not the user leaving it.
    const bool telling = m_telling;
    m_telling = true;
    msgBox(QStringLiteral("The %1 \"%2\" is not %3.").arg(what, text, need), vbOKOnly, kTitle);
    m_telling = telling;
}

void frmMenu::focusRefused(QWidget* box)
{
    QTimer::singleShot(0, box, [this, box] {
        // Another box losing the focus here is not the user leaving it: a
        // text it holds is checked by the next command, in its turn.
        m_refocusing = true;
        for (int i = 0; i < ui->sstMain->count(); ++i)
            if (ui->sstMain->widget(i)->isAncestorOf(box))
                ui->sstMain->setCurrentIndex(i);
        box->setFocus(Qt::OtherFocusReason);
        m_refocusing = false;
        if (auto* edit = qobject_cast<QLineEdit*>(box))
            edit->selectAll();
    });
}

bool frmMenu::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtBilling && event->type() == QEvent::ToolTip)
        return billingEditorToolTip(static_cast<QHelpEvent*>(event));
    static bool validating = false;
    if (event->type() == QEvent::FocusOut && !validating && !m_closing && !m_refocusing) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            validating = true;
            if (watched == ui->dcCustomer || watched == ui->dcCustomer->lineEdit()) {
                // Moving between the combo and its own text box is not leaving it.
                QWidget* next = QApplication::focusWidget();
                if (!next || (next != ui->dcCustomer && next != ui->dcCustomer->lineEdit()))
                    validateCustomer();
            }
            else if (watched == ui->txtServiceDate)
                validateServiceDate();
            validating = false;
        }
    }
    if (watched == txtBilling) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) {
                billingTab(key->key() == Qt::Key_Tab);
                return true;
            }
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                if (!commitBillingEditor())
                    return true;
                ui->msfgBilling->setFocus(Qt::OtherFocusReason);
                ui->msfgBilling->setCurrentCell(iBillingRow, iBillingCol);
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                txtBilling->hide();
                dropTypedChange();
                ui->msfgBilling->setFocus(Qt::OtherFocusReason);
                ui->msfgBilling->setCurrentCell(iBillingRow, iBillingCol);
                return true;
            }
        } else if (event->type() == QEvent::FocusOut && billingEditorOpen() && !m_refocusing && !m_closing) {
            // The menu bar taking the keys (Alt) is not leaving the cell: a
            // command chosen there takes the charge as its button does.
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                && reason != Qt::MenuBarFocusReason)
                commitBillingEditor();
        }
    }
    if (watched == ui->msfgBilling) {
        if (event->type() == QEvent::FocusIn) {
            const auto reason = static_cast<QFocusEvent*>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason) {
                if (ui->msfgBilling->currentRow() < 0)
                    ui->msfgBilling->setCurrentCell(0, 0);
                QTimer::singleShot(0, this, &frmMenu::openBillingEditor);
            }
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                openBillingEditor();
                return true;
            }
        }
    }
    if ((watched == ui->lvRecipes || watched == ui->ListView2) && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            cmdAddRecipe_Click();
            return true;
        }
    }
    if (watched == ui->lvShopping && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && ui->lvShopping->currentItem()) {
            cmdEditShoopingListItem_Click();
            return true;
        }
        if (key == Qt::Key_Delete && !ui->lvShopping->selectedItems().isEmpty()) {
            cmdDeleteFromShoppingList_Click();
            return true;
        }
    }
    if (watched == ui->ListView1 && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        cmdRemove_Click();
        return true;
    }
    if ((watched == ui->txtServings || watched == ui->txtlabels) && event->type() == QEvent::FocusOut && !m_closing
        && !m_refocusing) {
        // A text the line did not take is refused when the box is left, as the tax is.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        auto* box = static_cast<QLineEdit*>(watched);
        QWidget* next = QApplication::focusWidget();
        if (reason == Qt::MouseFocusReason && next && (next == ui->ListView1 || ui->ListView1->isAncestorOf(next))
            && countBoxRefuses(box)) {
            // A click on the lines would show another line in the box and
            // drop the text: the click is held back (below) and the text
            // refused in words, as a save refuses it.
            QTimer::singleShot(0, this, [this, box] { checkCountBox(box, true); });
        } else if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason
                   && reason != Qt::MenuBarFocusReason) {
            checkCountBox(box);
        }
    }
    if (watched == ui->ListView1->viewport()
        && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease
            || event->type() == QEvent::MouseButtonDblClick)
        && (countBoxRefuses(ui->txtServings) || countBoxRefuses(ui->txtlabels)))
        return true;   // the line being edited stays selected until its text is corrected
    if ((watched == ui->txtServings || watched == ui->txtlabels) && event->type() == QEvent::FocusIn
        && !countBoxRefuses(static_cast<QLineEdit*>(watched)))
        keepCountShown();   // typing starts from the line as it is now
    if ((watched == ui->txtServings || watched == ui->txtlabels) && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            stepCount(static_cast<QLineEdit*>(watched), key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

// ---------------------------------------------------------------- commands

void frmMenu::cmdOK_Click()
{
    if (saveMenu())
        setChanged(false);
}

void frmMenu::cmdPrint_Click()
{
    // What is being typed is part of the menu; only a saved menu is printed.
    if (!validateActiveControl())
        return;
    if (bChanged) {
        askSaveChangesFirst(QStringLiteral("Menu"));
        if (glMsgAnswer != vbYes || !saveMenu())
            return;
    }
    if (plEditID < 1)
        return;
    showReports(REPORT_SECTION_MENUS, this, QString::number(plEditID));
}

bool frmMenu::askToLeave()
{
    // A text still in a box is an edit in progress: it is asked about, and
    // its box's rule runs only with the save, so No can always throw it away.
    // A change made by typing alone stands for the texts still waiting.
    if ((!bChanged || m_changedByTyping) && !textsWaiting())
        return true;
    const bool telling = m_telling;
    m_telling = true;   // the box losing the focus to the question is not left
    askSaveChangesFirst(QStringLiteral("Menu"));
    m_telling = telling;
    if (glMsgAnswer == vbCancel)
        return false;
    // The save refuses a text in words and keeps the window.
    return glMsgAnswer != vbYes || saveMenu();
}

bool frmMenu::confirmSaveChanges()
{
    if (!askToLeave())
        return false;
    bChanged = false;
    return true;
}

void frmMenu::navigate(int step)
{
    if ((!prsNav && !m_ownNav && !m_listNav) || plEditID == -1)
        return;
    if (!askToLeave())
        return;
    WaitCursor wait;
    const NavMove where = step == 0 ? NavMove::First : step == 3 ? NavMove::Last
                        : step == 2 ? NavMove::Next : NavMove::Previous;
    try {
        qint32 id = 0;
        if (m_listNav) {
            id = qint32(m_listNav->move(where));
        } else if (m_ownNav) {
            id = qint32(m_ownNav->move(where));
        } else {
            RecordSet& nav = *prsNav;
            if (nav.recordCount() == 0)
                return;
            ::navigate(nav, where);
            id = nav.value(QStringLiteral("MenuID")).toInt();
        }
        if (!id)
            return;
        MenuDocument menu;
        if (!readMenuRow(VederID().deVidur(), id, menu)) {
            // Deleted meanwhile: the window keeps the menu it shows.
            wait.done();
            msgBox(QStringLiteral("This menu is no longer on file."), vbOKOnly | vbExclamation, kTitle);
            return;
        }
        m_doc = menu;
        plEditID = id;
        showMenu();
        setChanged(false);
    } catch (const DataError& e) {
        wait.done();
        msgBox(failureMessage(QStringLiteral("The menu could not be read."), e), vbOKOnly | vbExclamation, kTitle);
    }
}

void frmMenu::cmdCancel_Click()
{
    close();
}

void frmMenu::closeEvent(QCloseEvent* e)
{
    if (!m_cancelled && !confirmSaveChanges()) {
        e->ignore();
        return;
    }
    m_closing = true;
    saveWindowPlacement(this, QStringLiteral("Menu"));
    prsNav = nullptr;
    m_ownNav.reset();
    m_listNav.reset();
    WindowDirectory& windows = windowDirectory();
    if (windows.fMenu == this)
        windows.fMenu = nullptr;
    if (frmMenuList* list = windowOf<frmMenuList>(windows.fMenuList)) {
        list->performMenuSearch(list->psMenuWC, list->psMenuTC, QStringLiteral("ORDER BY firstname"));
        list->selectMenu(plEditID);
        list->show();
        list->raise();
    }
    QMainWindow::closeEvent(e);
}

bool frmMenu::event(QEvent* e)
{
    if (e->type() == QEvent::WindowActivate) {
        updateWindowMenus(this);
        refreshFromCatalogue();
        refreshCustomers();
        if (isMinimized())
            showNormal();
    }
    return QMainWindow::event(e);
}

// ---------------------------------------------------------------- tabs

void frmMenu::sstMain_Click(int previous)
{
    const int now = ui->sstMain->currentIndex();
    if (now == previous)
        return;
    if (now >= 0 && now < 4)
        ui->sstMain->setProperty("helpContextId", kMainHelp[now]);
    if (billingEditorOpen() && !m_refocusing)
        commitBillingEditor();
    updateShoppingItemCount();
    if (now == 0 && bChanged)
        loadOverview();
}

void frmMenu::sstPlanning_Click(int previous)
{
    const int now = ui->sstPlanning->currentIndex();
    if (now == previous)
        return;
    if (now >= 0 && now < 3)
        ui->sstPlanning->setProperty("helpContextId", kPlanningHelp[now]);
    if (now != 2)
        return;
    qint32 id = 0;
    if (!ui->lvRecipes->isHidden()) {
        // The top selected row, else the first row.
        const std::vector<qint64> selected = m_recipeRows->selectedIds();
        if (!selected.empty())
            id = static_cast<qint32>(selected.front());
        else if (m_recipeRows->count() > 0)
            id = static_cast<qint32>(m_recipeRows->idAt(0));
    } else {
        QTreeWidget* lv = ui->ListView2;
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->isSelected() && lineIndex(lv->topLevelItem(i)) >= 0) {
                id = static_cast<qint32>(m_otherLines.at(lineIndex(lv->topLevelItem(i))).recipeId);
                break;
            }
    }
    if (id != 0)
        showRecipeView(id);
    else
        showViewText(QStringLiteral("{{\\b No Results To View.}}"));
}
