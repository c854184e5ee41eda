#include "customers/frmCustDetail.h"

#include "sharedui/artwork.h"
#include "ui_frmCustDetail.h"

#include "reports/reportformat.h"
#include "sharedui/datetyping.h"
#include "sharedui/figurefit.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/typinglimit.h"
#include "sharedui/windowdirectory.h"
#include "customers/custlinks.h"
#include "customers/frmCustList.h"
#include "data/limitedshape.h"
#include "data/globals.h"
#include "data/localenumber.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "platform/msgbox.h"
#include "platform/settings.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QTabBar>
#include <QTimer>

using namespace custlinks;

namespace {

const QString kTitle = QStringLiteral("Customer");
constexpr int kHelpIds[] = {11200, 11220, 11230, 11210, 11240};

} // namespace

frmCustDetail::frmCustDetail(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmCustDetail>())
{
    ui->setupUi(this);
    // A stored contact text longer than its box is shown and saved whole.
    limitTypingOnly(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContextId", 11200);
    ui->SSTab1->setProperty("helpContextId", kHelpIds[0]);

    QStyle* s = style();
    ui->cmdFirst->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->cmdPrev->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->cmdNext->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    ui->cmdLast->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    ui->cmdPrint->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->cmdCancel->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    ui->cmdOK->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));

    connect(ui->cmdOK, &QToolButton::clicked, this, &frmCustDetail::cmdOK_Click);
    connect(ui->mnuSave, &QAction::triggered, this, &frmCustDetail::cmdOK_Click);
    connect(ui->cmdCancel, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->cmdFirst, &QToolButton::clicked, this, [this] { navigate(Nav::First); });
    connect(ui->cmdPrev, &QToolButton::clicked, this, [this] { navigate(Nav::Previous); });
    connect(ui->cmdNext, &QToolButton::clicked, this, [this] { navigate(Nav::Next); });
    connect(ui->cmdLast, &QToolButton::clicked, this, [this] { navigate(Nav::Last); });
    connect(ui->mnuNavFirst, &QAction::triggered, this, [this] { navigate(Nav::First); });
    connect(ui->mnuNavPrev, &QAction::triggered, this, [this] { navigate(Nav::Previous); });
    connect(ui->mnuNavNext, &QAction::triggered, this, [this] { navigate(Nav::Next); });
    connect(ui->mnuNavLast, &QAction::triggered, this, [this] { navigate(Nav::Last); });
    connect(ui->SSTab1, &QTabWidget::currentChanged, this, [this](int tab) {
        if (tab >= 0 && tab < int(std::size(kHelpIds)))
            ui->SSTab1->setProperty("helpContextId", kHelpIds[tab]);
        showCurrentHistory();
    });
    // Contact tab.
    const struct {
        QLineEdit* box;
        const char* column;
    } boxes[] = {
        {ui->txtAddress, "Address"},         {ui->txtZip, "Zip"},
        {ui->txtHomePhone, "HomePhone"},     {ui->txtWorkPhone, "WorkPhone"},
        {ui->txtOtherPhone, "OtherPhone"},   {ui->txtMobilePhone, "MobilePhone"},
    };
    for (const auto& b : boxes) {
        QLineEdit* box = b.box;
        const char* column = b.column;
        connect(box, &QLineEdit::textChanged, this, [this, box, column] { contactBoxEdited(box, column); });
    }
    connect(ui->txtE_mail, &QLineEdit::textChanged, this, &frmCustDetail::emailEdited);
    connect(ui->txtNotes, &QPlainTextEdit::textChanged, this, &frmCustDetail::notesEdited);
    connect(ui->txtFirstName, &QLineEdit::textChanged, this, &frmCustDetail::nameEdited);
    connect(ui->txtLastName, &QLineEdit::textChanged, this, &frmCustDetail::nameEdited);
    ui->txtHomePhone->installEventFilter(this);
    // Changed by the user: checked by the save until the box is left.
    connect(ui->txtHomePhone, &QLineEdit::textEdited, this, [this] { m_typed.insert(ui->txtHomePhone); });
    connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_typed.insert(ui->Combo1); });
    connect(ui->Combo2, &QComboBox::currentIndexChanged, this, [this] {
        if (!bLoading)
            m_typed.insert(ui->Combo2);
    });
    // Our own type-ahead completes cities and states, not Qt's completer.
    ui->Combo1->setCompleter(nullptr);
    connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, [this] { typeAhead(ui->Combo1); });
    for (QComboBox* combo : {ui->Combo1, ui->Combo2}) {
        combo->installEventFilter(this);
        // Picking an item is a finished choice: it counts at once.
        connect(combo, &QComboBox::activated, this, [this, combo] { runLeaveCheck(combo); });
    }
    ui->Combo1->lineEdit()->installEventFilter(this);
    m_sendemail = createMailLink(ui->tabContact);
    ui->mailLinkRow->insertWidget(0, m_sendemail);
    // The mail link comes after the notes, so the fields are typed without a
    // stop on it.
    QWidget::setTabOrder(ui->txtNotes, m_sendemail);
    if (isPlainMailLink(m_sendemail))
        m_sendemail->installEventFilter(this);

    // Lists.
    connect(ui->cmdAddRecipe, &QPushButton::clicked, this, [this] { addToChapterList(true); });
    connect(ui->cmdAddIngredient, &QPushButton::clicked, this,
            [this] { addToChapterList(false); });
    connect(ui->cmdRemoveRecipe, &QPushButton::clicked, this,
            [this] { removeFromList(ui->lvFavRecipes, ui->cmdRemoveRecipe, nullptr); });
    connect(ui->cmdRemoveIngredient, &QPushButton::clicked, this,
            [this] { removeFromList(ui->lvExcludedIngredients, ui->cmdRemoveIngredient, nullptr); });
    connect(ui->cmdRemoveParameter, &QPushButton::clicked, this,
            [this] { removeFromList(ui->lvParameters, ui->cmdRemoveParameter, ui->cmdChangeParameter); });
    connect(ui->cmdAddParameter, &QPushButton::clicked, this, &frmCustDetail::addParameter);
    connect(ui->cmdChangeParameter, &QPushButton::clicked, this, &frmCustDetail::changeParameter);
    connect(ui->lvParameters, &QTreeWidget::itemDoubleClicked, this, &frmCustDetail::changeParameter);
    connect(ui->lvFavRecipes, &QTreeWidget::itemSelectionChanged, this,
            [this] { ui->cmdRemoveRecipe->setEnabled(!ui->lvFavRecipes->selectedItems().isEmpty()); });
    connect(ui->lvExcludedIngredients, &QTreeWidget::itemSelectionChanged, this, [this] {
        ui->cmdRemoveIngredient->setEnabled(!ui->lvExcludedIngredients->selectedItems().isEmpty());
    });
    connect(ui->lvParameters, &QTreeWidget::itemSelectionChanged, this, [this] {
        const bool any = !ui->lvParameters->selectedItems().isEmpty();
        ui->cmdChangeParameter->setEnabled(any);
        ui->cmdRemoveParameter->setEnabled(any);
    });
    for (QTreeWidget* lv : {ui->lvFavRecipes, ui->lvExcludedIngredients}) {
        lv->setSortingEnabled(false);
        lv->header()->setStretchLastSection(false);
        lv->header()->setSectionResizeMode(0, QHeaderView::Stretch);
        lv->setColumnHidden(1, true);
    }
    ui->lvParameters->setSortingEnabled(false);
    for (int c = 1; c < 5; ++c)
        ui->lvParameters->setColumnHidden(c, true);

    // Histories.
    for (QDateEdit* d : {ui->txtMenuHistoryDateFrom, ui->MenuHistoryDateto, ui->txtReciHistFromDate,
                         ui->txtReciHistToDate}) {
        // The short date with a four-digit year, as in the planner and the
        // menu list: a year typed whole is read whole.
        d->setDisplayFormat(shortDateFormat());
        takeTypedDates(d);
    }
    // A customer's totals over the years, below ten million either way, and
    // longer ones whole where the window has room.
    for (QLineEdit* total : {ui->txtMhistCostTotal, ui->txtMhistChargeTotal})
        figurefit::fitWithin(total, formatMoney(-9999999.99));
    // The totals take the room they need before the gap that right-aligns them.
    ui->totalsSpacer->changeSize(0, 0, QSizePolicy::Preferred, QSizePolicy::Minimum);
    connect(ui->txtMenuHistoryDateFrom, &QDateEdit::dateChanged, this, &frmCustDetail::applyMenuHistoryRange);
    connect(ui->MenuHistoryDateto, &QDateEdit::dateChanged, this, &frmCustDetail::applyMenuHistoryRange);
    connect(ui->txtReciHistFromDate, &QDateEdit::dateChanged, this, &frmCustDetail::applyRecipeHistoryRange);
    connect(ui->txtReciHistToDate, &QDateEdit::dateChanged, this, &frmCustDetail::applyRecipeHistoryRange);
    connect(ui->datagridRecipeHistory->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &frmCustDetail::sortRecipeHistory);

    // Every tab caption whole, with no scroll arrows: the window is at least
    // as wide as the captions take in its font and style.
    ui->SSTab1->tabBar()->setUsesScrollButtons(false);
    ui->SSTab1->tabBar()->setElideMode(Qt::ElideNone);
    ensurePolished();
    setMinimumSize(minimumSize().expandedTo(minimumSizeHint()));

    // The editor offers no customer report: Print only sounds the bell.
    connect(ui->cmdPrint, &QToolButton::clicked, this, [] { beep(); });
    connect(ui->mnuPrint, &QAction::triggered, this, [] { beep(); });
    wireSharedMenus(this);
}

frmCustDetail::~frmCustDetail() = default;

RecordSet& frmCustDetail::rs() const
{
    return VederID().rs(QStringLiteral("CustomerDetail"));
}

// The editor's row: the customer it shows, read alone by the command's text
// with the customer's id. Its lists are read each by its own query when the
// customer is shown.
bool frmCustDetail::readCustomer(qint32 id)
{
    DataEnvironment& env = VederID();
    ShapeSpec shape =
        limitedParentToOneRow(env.command(QStringLiteral("CustomerDetail")).shape, QStringLiteral("Customers.CustomerID"));
    shape.children.clear();
    RecordSet& r = rs();
    if (r.isOpen())
        r.close();
    r.setFilter(QString());
    r.setSort(QString());
    r.setShape(shape);
    r.open({id});
    return !r.eof();
}

QVariant frmCustDetail::stored(const char* column) const
{
    RecordSet& r = rs();
    if (bNewCustomer || !r.isOpen() || r.eof() || r.bof())
        return QVariant();
    return r.value(QLatin1String(column));
}

bool frmCustDetail::event(QEvent* e)
{
    switch (e->type()) {
    case QEvent::Show:
        if (!m_loaded) {
            m_loaded = true;
            openCustomer();
        }
        ui->SideBar->setPixmap(sideBarPicture(ui->SideBar->height(), QStringLiteral("Customers")));
        break;
    case QEvent::Resize:
        ui->SideBar->setPixmap(sideBarPicture(ui->SideBar->height(), QStringLiteral("Customers")));
        break;
    case QEvent::WindowActivate:
        onActivated();
        break;
    default:
        break;
    }
    return QMainWindow::event(e);
}

void frmCustDetail::onActivated()
{
    // The shared menus follow activation themselves.
    if (isMinimized())
        showNormal();
    bLoading = true;
    updateNameLabels();
    bLoading = false;
}

// --- change flags -------------------------------------------------------------

void frmCustDetail::setChanged(bool bValue)
{
    bChanged = bValue;
    ui->cmdOK->setEnabled(bValue);
    ui->mnuSave->setEnabled(bValue);
    ui->cmdPrint->setEnabled(!bValue);
    ui->mnuPrint->setEnabled(!bValue);
}

void frmCustDetail::clearChanged()
{
    setChanged(false);
    bNewCustomer = false;
    bCityChanged = false;
    bStateChanged = false;
}

bool frmCustDetail::hasUnsavedChanges() const
{
    return bNewCustomer || bChanged || bCityChanged || bStateChanged;
}

// --- opening and showing -------------------------------------------------------------

void frmCustDetail::openCustomer()
{
    loadWindowPlacement(this, QStringLiteral("Cust"));
    bLoading = true;
    loadCities();
    loadStates();
    bool found = true;
    try {
        // Read afresh: another window may have changed customers since.
        if (psCommand == QLatin1String("new")) {
            readCustomer(0);
            // The new customer lives in the window until it is saved.
            bNewCustomer = true;
            setChanged(true);
            enableNavigation(false);
            ui->SSTab1->setTabEnabled(3, false);
            ui->SSTab1->setTabEnabled(4, false);
        } else {
            found = readCustomer(piEditID);
            setChanged(false);
            if (found && !prsNav) {
                // Every customer in name order, to step through.
                m_ownNav = std::make_unique<RecordSet>(&VederID().deVidur());
                m_ownNav->setSource(QStringLiteral("SELECT CustomerID, LastName, FirstName FROM Customers "
                                                   "where Customers.Deleted=0"));
                m_ownNav->open();
                m_ownNav->setSort(QStringLiteral("lastname ASC, firstname ASC"));
                m_ownNav->moveFirst();
                m_ownNav->find(QStringLiteral("CustomerID=%1").arg(piEditID));
                prsNav = m_ownNav.get();
            }
        }
    } catch (const DataError& err) {
        bLoading = false;
        msgBox(failureMessage(QStringLiteral("The customer could not be read."), err), vbOKOnly | vbExclamation, kTitle);
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    if (!found) {
        bLoading = false;
        customerGone();
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    showCustomer();
    updateNameLabels();
    bLoading = false;
    // Typing goes into the first box, for a stored customer as for a new one;
    // left alone, the tab bar takes the focus.
    ui->txtFirstName->setFocus(Qt::OtherFocusReason);
    // Told once the window stands on the screen.
    QTimer::singleShot(0, this, &frmCustDetail::reportUnreadLists);
}

void frmCustDetail::customerGone()
{
    m_gone = true;
    clearChanged();
    enableNavigation(false);
    msgBox(QStringLiteral("The customer is no longer in the data file."), vbOKOnly | vbExclamation, kTitle);
}

void frmCustDetail::enableNavigation(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdFirst), static_cast<QWidget*>(ui->cmdPrev),
                       static_cast<QWidget*>(ui->cmdNext), static_cast<QWidget*>(ui->cmdLast)})
        w->setEnabled(on);
    for (QAction* a : {ui->mnuNavFirst, ui->mnuNavPrev, ui->mnuNavNext, ui->mnuNavLast})
        a->setEnabled(on);
}

void frmCustDetail::showCustomer()
{
    const struct {
        QLineEdit* box;
        const char* column;
    } boxes[] = {
        {ui->txtFirstName, "FirstName"}, {ui->txtLastName, "LastName"},     {ui->txtAddress, "Address"},
        {ui->txtZip, "Zip"},             {ui->txtHomePhone, "HomePhone"},   {ui->txtWorkPhone, "WorkPhone"},
        {ui->txtOtherPhone, "OtherPhone"}, {ui->txtMobilePhone, "MobilePhone"}, {ui->txtE_mail, "E_mail"},
    };
    for (const auto& b : boxes) {
        b.box->setText(stored(b.column).toString());
        b.box->setCursorPosition(0);   // a long text shows from its start
    }
    ui->txtNotes->setPlainText(stored("Notes").toString());
    m_typed.clear();

    setMailUrl(custlinks::mailtoUrl(ui->txtE_mail->text()));
    selectCity();
    selectState();
    m_unreadLists.removeIf([](const UnreadList& u) { return u.ofCustomer; });
    loadFavoriteRecipes();
    loadExcludedIngredients();
    loadParameters();
    resetHistoryRanges();
    if (psCommand == QLatin1String("new")) {
        // Empty histories on disabled tabs, the ranges not applied.
        m_menuHistoryStale = m_recipeHistoryStale = false;
        loadRecipeHistory();
        loadMenuHistory();
    } else {
        // A customer's histories can run to thousands of rows: each is read
        // with its range when its tab is shown.
        m_menuHistoryStale = m_recipeHistoryStale = true;
        showCurrentHistory();
    }
}

void frmCustDetail::updateNameLabels()
{
    // Labels show their text as it is, so an ampersand needs no doubling.
    const QString name = ui->txtLastName->text() + QStringLiteral(", ") + ui->txtFirstName->text();
    for (QLabel* l : {ui->lblFullName_0, ui->lblFullName2_0, ui->lblFullName2_1, ui->lblFullName2_2})
        l->setText(name);
}

// --- OK, navigation and closing -------------------------------------------------------

void frmCustDetail::cmdOK_Click()
{
    if (!hasUnsavedChanges())
        return;
    if (saveCustomer())
        clearChanged();
    else if (m_gone)
        close();
}

void frmCustDetail::navigate(Nav where)
{
    if (hasUnsavedChanges()) {
        const int answer = askSaveChangesFirst(kTitle);
        if (answer == vbCancel)
            return;
        if (answer == vbYes) {
            if (!saveCustomer()) {
                if (m_gone)
                    close();
                return;
            }
        } else {
            clearChanged();
        }
    }
    if (!prsNav || !prsNav->isOpen() || prsNav->recordCount() == 0)
        return;
    bLoading = true;
    try {
        RecordSet& nav = *prsNav;
        ::navigate(nav, where);
        const qint32 id = nav.value(QStringLiteral("CustomerID")).toInt();
        if (!readCustomer(id))
            m_gone = true;
        else
            piEditID = id;
    } catch (const DataError& err) {
        bLoading = false;
        msgBox(failureMessage(QStringLiteral("The customer could not be read."), err), vbOKOnly | vbExclamation, kTitle);
        return;
    }
    if (m_gone) {
        // Removed meanwhile: the list, shown again, tells what is left.
        bLoading = false;
        customerGone();
        close();
        return;
    }
    showCustomer();
    updateNameLabels();
    bLoading = false;
    reportUnreadLists();
}

bool frmCustDetail::confirmSaveChanges()
{
    if (m_gone)
        return true;   // nothing left to save
    // A city missing from the list shows empty and is cleared by a save; not
    // so when there is no list to find it in.
    if (ui->Combo1->currentText().isEmpty() && stored("CityID").toInt() != 0 && !listUnread("Cities"))
        setChanged(true);
    if (!hasUnsavedChanges())
        return true;
    switch (askSaveChangesFirst(kTitle)) {
    case vbCancel:
        return false;
    case vbYes:
        if (!saveCustomer())
            return m_gone;   // a customer that is gone closes its editor
        clearChanged();
        return true;
    default:
        clearChanged();
        return true;
    }
}

// Esc that no control takes closes the window through the same prompt as
// Cancel. An open drop-down list takes its own Esc and closes, so that Esc
// goes no further.
void frmCustDetail::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmCustDetail::closeEvent(QCloseEvent* e)
{
    if (!confirmSaveChanges()) {
        e->ignore();
        return;
    }
    saveWindowPlacement(this, QStringLiteral("Cust"));
    DataEnvironment& env = VederID();
    for (const char* name : {"CustomerDetail", "CustNameandID"}) {
        RecordSet& r = env.rs(QLatin1String(name));
        if (r.isOpen())
            r.close();
    }
    m_ownNav.reset();
    prsNav = nullptr;
    WindowDirectory& windows = windowDirectory();
    if (windows.fCustDetail == this)
        windows.fCustDetail = nullptr;
    e->accept();
    if (frmCustList* list = windowOf<frmCustList>(windows.fCustList)) {
        list->performCustomerSearch(list->psCustomerWC, QStringLiteral("ORDER BY lastname"));
        list->selectCustomer(piEditID);
        list->show();
        list->raise();
        list->activateWindow();
    }
}
