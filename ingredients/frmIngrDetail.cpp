#include "ingredients/frmIngrDetail.h"
#include "ui_frmIngrDetail.h"

#include "ingredients/frmUpdRecipeNutr.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "data/catalogueids.h"
#include "data/limitedshape.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/utilities.h"
#include "data/vederid.h"
#include "data/errors.h"
#include "ingredients/frmIngrList.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "platform/settings.h"
#include "platform/windowfit.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QKeyEvent>
#include <QGroupBox>
#include <QStyle>

namespace {

const QString kTitle = QStringLiteral("Ingredient");

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

QString asText(const QVariant& v)
{
    if (isNull(v))
        return QString();
    // Shown in the user's signs, so that it reads back by the same rule.
    if (v.typeId() == QMetaType::Double)
        return formatPlainNumber(v.toDouble());
    return v.toString();
}

double num(const QVariant& v) { return isNull(v) ? 0.0 : v.toDouble(); }

} // namespace

frmIngrDetail::frmIngrDetail(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmIngrDetail>())
{
    ui->setupUi(this);
    setAttribute(Qt::WA_DeleteOnClose);
    setProperty("helpContextId", 14200);
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
                   | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint
                   | Qt::MSWindowsFixedSizeDialogHint);

    // In tab order: a save checks the typed boxes in this order.
    m_fields = {
        {ui->txtName, "Name", false, false, false},
        {ui->txtPluralName, "PluralName", false, false, false},
        {ui->txtCup_1, "Cup_1", true, true, false},
        {ui->txtSmall, "Small", true, true, false},
        {ui->txtWhole1GMet, "Whole1GMet", true, true, false},
        {ui->txtLarge, "Large", true, true, false},
        {ui->txtUnitQuantity, "UnitQuantity", true, false, false},
        {ui->txtCalories, "Calories", true, true, false},
        {ui->txtTotalFat, "TotalFat", true, true, true},
        {ui->txtSatFat, "SatFat", true, true, false},
        {ui->txtCholesterol, "Cholesterol", true, true, false},
        {ui->txtSodium, "Sodium", true, true, false},
        {ui->txtCarbo, "Carbo", true, true, true},
        {ui->txtFiber, "Fiber", true, true, false},
        {ui->txtSugars, "Sugars", true, true, false},
        {ui->txtProtein, "Protein", true, true, true},
        {ui->txtAlcohol, "Alcohol", true, true, true},
        {ui->txtCalcium, "Calcium", true, true, false},
        {ui->txtIron, "Iron", true, true, false},
        {ui->txtVitaminA, "VitaminA", true, true, false},
        {ui->txtVitaminC, "VitaminC", true, true, false},
    };
    for (const Field& f : m_fields) {
        connect(f.box, &QLineEdit::textChanged, this, [this, f] { fieldEdited(f); });
        if (f.numeric) {
            f.box->installEventFilter(this);
            // Typed by the user: checked by the save until a leaving takes it.
            connect(f.box, &QLineEdit::textEdited, this, [this, box = f.box] { m_typed.insert(box); });
        }
    }

    // Our own type-ahead completes the store location, not Qt's completer.
    ui->Combo1->setCompleter(nullptr);
    ui->Combo1->installEventFilter(this);
    ui->Combo1->lineEdit()->installEventFilter(this);
    connect(ui->Combo1->lineEdit(), &QLineEdit::textEdited, this, [this](const QString& text) {
        m_typed.insert(ui->Combo1);
        comboTypeAhead(text);
    });
    connect(ui->Combo1, &QComboBox::activated, this, [this](int i) {
        if (rs().isOpen() && !rs().eof() && ui->Combo1->itemData(i) != rs().value(QStringLiteral("Grouping")))
            setDirty(true);
    });

    QStyle* s = style();
    ui->cmdFirst->setIcon(s->standardIcon(QStyle::SP_MediaSkipBackward));
    ui->cmdPrev->setIcon(s->standardIcon(QStyle::SP_MediaSeekBackward));
    ui->cmdNext->setIcon(s->standardIcon(QStyle::SP_MediaSeekForward));
    ui->cmdLast->setIcon(s->standardIcon(QStyle::SP_MediaSkipForward));
    ui->cmdPrint->setIcon(s->standardIcon(QStyle::SP_FileDialogContentsView));
    ui->cmdCancel->setIcon(s->standardIcon(QStyle::SP_DialogCloseButton));
    ui->cmdOK->setIcon(s->standardIcon(QStyle::SP_DialogSaveButton));

    auto save = [this] {
        if (bDirty)
            saveRecord();
    };
    connect(ui->cmdOK, &QToolButton::clicked, this, save);
    connect(ui->mnuSave, &QAction::triggered, this, save);
    connect(ui->cmdCancel, &QToolButton::clicked, this, &QWidget::close);
    connect(ui->mnuFileClose, &QAction::triggered, this, &QWidget::close);
    connect(ui->cmdRecalculate, &QPushButton::clicked, this, &frmIngrDetail::recalculateCalories);
    connect(ui->cmdEditLocations, &QPushButton::clicked, this, &frmIngrDetail::editLocations);
    connect(ui->cmdFirst, &QToolButton::clicked, this, [this] { navigate(Nav::First); });
    connect(ui->cmdPrev, &QToolButton::clicked, this, [this] { navigate(Nav::Previous); });
    connect(ui->cmdNext, &QToolButton::clicked, this, [this] { navigate(Nav::Next); });
    connect(ui->cmdLast, &QToolButton::clicked, this, [this] { navigate(Nav::Last); });
    connect(ui->mnuNavFirst, &QAction::triggered, this, [this] { navigate(Nav::First); });
    connect(ui->mnuNavPrev, &QAction::triggered, this, [this] { navigate(Nav::Previous); });
    connect(ui->mnuNavNext, &QAction::triggered, this, [this] { navigate(Nav::Next); });
    connect(ui->mnuNavLast, &QAction::triggered, this, [this] { navigate(Nav::Last); });
    // Print offers no report in this window.
    wireSharedMenus(this);

    // The window keeps one size; tight margins let every box fit in it.
    ui->mainLayout->setContentsMargins(6, 4, 6, 4);
    ui->mainLayout->setSpacing(4);
    ui->columns->setSpacing(4);
    ui->nutritionLayout->setHorizontalSpacing(4);
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        frame->layout()->setContentsMargins(6, 2, 6, 2);
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setMinimumHeight(42);
    setFixedSize(589, 479);
}

frmIngrDetail::~frmIngrDetail() = default;

RecordSet& frmIngrDetail::rs() const
{
    return VederID().rs(QStringLiteral("IngredientDetail"));
}

QLineEdit* frmIngrDetail::box(const char* column) const
{
    for (const Field& f : m_fields)
        if (qstrcmp(f.column, column) == 0)
            return f.box;
    return nullptr;
}

void frmIngrDetail::showEvent(QShowEvent* e)
{
    QMainWindow::showEvent(e);
    if (!m_loaded) {
        m_loaded = true;
        loadRecord();
    }
}

void frmIngrDetail::changeEvent(QEvent* e)
{
    QMainWindow::changeEvent(e);
    // The shared menus follow activation themselves.
    if (e->type() == QEvent::ActivationChange && isActiveWindow() && isMinimized())
        showNormal();
}

void frmIngrDetail::loadRecord()
{
    // The editor puts its frame where it was saved (top-left corner by
    // default), inside the screen.
    moveWindowFrame(this, QPoint(getSetting(QStringLiteral("Settings"), QStringLiteral("IngrLeft"), QStringLiteral("-1")).toInt(),
                                 getSetting(QStringLiteral("Settings"), QStringLiteral("IngrTop"), QStringLiteral("-1")).toInt()));
    keepWindowOnScreen(this);
    try {
        RecordSet& r = rs();
        if (psCommand == QLatin1String("new")) {
            qint32 newId = VederID().deVidur().scalar(QStringLiteral("SELECT max(IngredientID) FROM Ingredients"))
                               .toInt() + 1;
            if (newId < kLastStandardId)
                newId = kFirstUserId;
            showIngredient(newId);
            loadStoreLocations();
            r.addNew();
            r.setValue(QStringLiteral("Grouping"), 23);
            r.setValue(QStringLiteral("IngredientID"), newId);
            fillFields();
            setDirty(true);
            enableNavigation(false);
        } else {
            showIngredient(plEditID);
            loadStoreLocations();
            fillFields();
            setDirty(false);
        }
        showStoreLocation();
    } catch (const DataError& err) {
        msgBox(failureMessage(QStringLiteral("The ingredient could not be read."), err), vbOKOnly | vbExclamation, kTitle);
    }
    bNutritionChanged = false;
}

void frmIngrDetail::fillFields()
{
    m_filling = true;
    m_typed.clear();
    const bool onRow = rs().isOpen() && !rs().eof() && !rs().bof();
    for (const Field& f : m_fields) {
        f.box->setText(onRow ? asText(rs().value(QLatin1String(f.column))) : QString());
        f.box->setCursorPosition(0);   // a long name shows from its start
    }
    m_filling = false;
}

void frmIngrDetail::fieldEdited(const Field& f)
{
    if (m_filling)
        return;
    setDirty(true);
    if (f.nutrition)
        bNutritionChanged = true;
    RecordSet& r = rs();
    if (!r.isOpen() || r.eof() || r.bof())
        return;
    const QString text = f.box->text();
    QVariant value;
    if (!f.numeric) {
        value = text;
    } else if (!text.isEmpty()) {
        double d = 0;
        if (!readNumber(text, &d))
            return;   // refused when the focus leaves the box
        value = d;
    }
    r.setValue(QLatin1String(f.column), value);
}

void frmIngrDetail::setDirty(bool dirty)
{
    bDirty = dirty;
    ui->cmdOK->setEnabled(dirty);
    ui->mnuSave->setEnabled(dirty);
    ui->cmdPrint->setEnabled(!dirty);
    ui->mnuPrint->setEnabled(!dirty);
}

void frmIngrDetail::enableNavigation(bool on)
{
    for (QToolButton* b : {ui->cmdFirst, ui->cmdPrev, ui->cmdNext, ui->cmdLast})
        b->setEnabled(on);
    for (QAction* a : {ui->mnuNavFirst, ui->mnuNavPrev, ui->mnuNavNext, ui->mnuNavLast})
        a->setEnabled(on);
}

void frmIngrDetail::showIngredient(qint32 id)
{
    // Read afresh, the ingredient alone: another window may have left the
    // set open on old rows.
    const QString one =
        limitedToOneRow(VederID().command(QStringLiteral("IngredientDetail")).shape, QStringLiteral("IngredientID")).sql;
    DataEnvironment::runAdHoc(rs(), one, {id});
}

void frmIngrDetail::makeOwnNavigation()
{
    RecordSet& r = rs();
    if (!r.isOpen() || r.eof() || r.bof())
        return;
    const qint32 id = r.value(QStringLiteral("IngredientID")).toInt();
    // Every ingredient in name order, made when the editor first steps.
    m_ownNav = std::make_unique<RecordSet>(&VederID().deVidur());
    m_ownNav->setSource(QStringLiteral("Select IngredientID, Name from Ingredients order by IngredientID"));
    m_ownNav->open();
    m_ownNav->setSort(QStringLiteral("Name"));
    m_ownNav->moveFirst();
    m_ownNav->find(QStringLiteral("IngredientID=%1").arg(id));
    prsNav = m_ownNav.get();
}

// --- store location ---------------------------------------------------------

void frmIngrDetail::loadStoreLocations()
{
    DataEnvironment& env = VederID();
    QComboBox* c = ui->Combo1;
    c->clear();
    RecordSet& sections = env.rs(QStringLiteral("StoreSections"));
    if (sections.isOpen())
        sections.close();
    env.run(QStringLiteral("StoreSections"));
    const bool onRow = rs().isOpen() && !rs().eof() && !rs().bof();
    const QVariant grouping = onRow ? rs().value(QStringLiteral("Grouping")) : QVariant();
    int selected = -1;
    for (; !sections.eof(); sections.moveNext()) {
        const QVariant id = sections.value(QStringLiteral("StoreSectionID"));
        c->addItem(sections.value(QStringLiteral("SectionName")).toString(), id);
        if (selected < 0 && !isNull(grouping) && id.toLongLong() == grouping.toLongLong())
            selected = c->count() - 1;
    }
    sections.close();
    c->setCurrentIndex(selected >= 0 ? selected : 0);
}

void frmIngrDetail::showStoreLocation()
{
    const bool onRow = rs().isOpen() && !rs().eof() && !rs().bof();
    const QVariant grouping = onRow ? rs().value(QStringLiteral("Grouping")) : QVariant();
    int i = -1;
    for (int k = 0; k < ui->Combo1->count() && i < 0 && !isNull(grouping); ++k)
        if (ui->Combo1->itemData(k).toLongLong() == grouping.toLongLong())
            i = k;
    ui->Combo1->setCurrentIndex(i >= 0 ? i : 0);
}

void frmIngrDetail::comboTypeAhead(const QString& text)
{
    if (bSkipComboChange) {
        bSkipComboChange = false;
        return;
    }
    if (text.isEmpty())
        return;
    QComboBox* c = ui->Combo1;
    const int i = c->findText(text, Qt::MatchStartsWith);
    if (i < 0)
        return;
    const QString entry = c->itemText(i);
    if (entry.size() > text.size()) {
        c->lineEdit()->setText(text + entry.mid(text.size()));
        c->lineEdit()->setSelection(text.size(), entry.size() - text.size());
    } else {
        QMetaObject::invokeMethod(c, [c, i] { c->setCurrentIndex(i); }, Qt::QueuedConnection);
    }
}

int frmIngrDetail::matchingLocation() const
{
    const QString text = ui->Combo1->currentText();
    return text.isEmpty() ? -1 : ui->Combo1->findText(text, Qt::MatchFixedString);
}

// --- calories ----------------------------------------------------------------

void frmIngrDetail::recalculateCalories()
{
    const double calories = leadingNumber(ui->txtCalories->text());
    const double value = 4 * leadingNumber(ui->txtCarbo->text()) + 4 * leadingNumber(ui->txtProtein->text())
                       + 9 * leadingNumber(ui->txtTotalFat->text()) + 7 * leadingNumber(ui->txtAlcohol->text());
    if (value != calories)
        ui->txtCalories->setText(formatPlainNumber(value));
}

void frmIngrDetail::zeroBlankNutrients()
{
    static const char* const order[] = {"Calories", "TotalFat", "SatFat", "Cholesterol", "Carbo",
                                        "Fiber", "Sugars", "Sodium", "Protein", "VitaminA",
                                        "VitaminC", "Calcium", "Iron", "Alcohol"};
    // With no macronutrient at all there is nothing to count: the Calories
    // typed (from a label) stay.
    const bool noMacros = noMacronutrients();
    bool macroWasEmpty = false;
    for (const char* col : order) {
        QLineEdit* b = box(col);
        if (!b->text().isEmpty())
            continue;
        b->setText(QStringLiteral("0"));
        for (const Field& f : m_fields)
            if (f.box == b && f.calories)
                macroWasEmpty = true;
    }
    if (macroWasEmpty && !noMacros)
        recalculateCalories();
}

// A save stores the empty boxes as 0, so an ingredient saved with Calories
// alone shows its macronutrients as 0 when it is opened again: 0 counts as
// none, or the next edit would count its Calories as 0.
bool frmIngrDetail::noMacronutrients() const
{
    for (const Field& f : m_fields)
        if (f.calories && leadingNumber(f.box->text()) != 0)
            return false;
    return true;
}

// --- save ------------------------------------------------------------------

bool frmIngrDetail::saveRecord()
{
    if (!checkTypedBoxes())
        return false;
    if (ui->txtName->text().isEmpty()) {
        msgBox(QStringLiteral("Ingredient Name is required."), vbOKOnly | vbExclamation, kTitle);
        ui->txtName->setFocus();
        return false;
    }
    if (ui->txtPluralName->text().isEmpty()) {
        msgBox(QStringLiteral("Plural Spelling is required."), vbOKOnly | vbExclamation, kTitle);
        ui->txtPluralName->setFocus();
        return false;
    }

    RecordSet& r = rs();
    const bool wasNew = psCommand == QLatin1String("new");
    const qint32 editIdBefore = plEditID;
    QVector<QVariant> before;
    bool written = false;
    try {
        for (const char* col : {"UnitQuantity", "Cup_1", "Whole1GMet"})
            if (box(col)->text().isEmpty())
                r.setValue(QLatin1String(col), 0.0);
        // A blank small or large weight stays unknown, so that recipe
        // nutrition falls back to the medium weight for it.
        for (const char* col : {"Small", "Large"})
            if (box(col)->text().isEmpty())
                r.setValue(QLatin1String(col), QVariant());
        const int loc = matchingLocation();
        if (loc >= 0)
            r.setValue(QStringLiteral("Grouping"), ui->Combo1->itemData(loc));
        // A store location deleted since the list was read is not written
        // back: its ingredients went to the default section.
        const QVariant grouping = r.value(QStringLiteral("Grouping"));
        if (!isNull(grouping)
            && !VederID().deVidur()
                    .scalar(QStringLiteral("SELECT 1 FROM StoreSections WHERE StoreSectionID=?"), {grouping})
                    .isValid())
            r.setValue(QStringLiteral("Grouping"), kDefaultStoreSection);
        r.setValue(QStringLiteral("WhenUpdated"), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm")));
        r.setValue(QStringLiteral("ToUpload"), 0);
        if (wasNew || bNutritionChanged)
            zeroBlankNutrients();
        // Every nutrient refers to the serving size: a new one changes the recipes too.
        const bool servingChanged = !wasNew
            && num(r.value(QStringLiteral("UnitQuantity"))) != num(r.originalValue(QStringLiteral("UnitQuantity")));
        const bool recompute = bNutritionChanged || servingChanged;

        for (int i = 0; i < r.fieldCount(); ++i)
            before << r.value(i);
        Transaction tx(VederID().deVidur());
        r.update();
        written = true;
        plEditID = r.value(QStringLiteral("IngredientID")).toInt();
        if (recompute)
            doRecipeNutrUpdate(plEditID);
        tx.commit();
    } catch (const DataError& err) {
        // The transaction is rolled back: the data file is as it was.
        if (written)
            restoreAfterFailedSave(before, wasNew);
        plEditID = editIdBefore;
        msgBox(failureMessage(QStringLiteral("The ingredient could not be saved."), err),
               vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    fillFields();
    setDirty(false);
    bNutritionChanged = false;
    psCommand = QStringLiteral("edit");
    enableNavigation(true);
    return true;
}

void frmIngrDetail::restoreAfterFailedSave(const QVector<QVariant>& values, bool wasNew)
{
    // The row buffer believes the write happened; make it an unsaved edit again.
    RecordSet& r = rs();
    try {
        if (wasNew) {
            r.deleteRow();
            r.addNew();
            for (int i = 0; i < values.size(); ++i)
                if (!isNull(values[i]))
                    r.setValue(i, values[i]);
        } else {
            r.resync();
            for (int i = 0; i < values.size(); ++i)
                if (r.value(i) != values[i])
                    r.setValue(i, values[i]);
        }
    } catch (const DataError&) {
    }
}

void frmIngrDetail::doRecipeNutrUpdate(qint32 ingredientId)
{
    frmUpdRecipeNutr batch(this);
    batch.IngrID = ingredientId;
    showModal(&batch, this);
    if (batch.bFailed)
        throw DataError(batch.sError);
}

// A store location being typed asked the question as a change; kept, it
// is one, so Save takes it.
void frmIngrDetail::keepTypingAsChange()
{
    if (locationTypingPending())
        setDirty(true);
}

bool frmIngrDetail::confirmSaveChanges()
{
    if (!bDirty && !locationTypingPending())
        return true;
    switch (askSaveChangesFirst(kTitle)) {
    case vbCancel:
        keepTypingAsChange();
        return false;
    case vbYes:
        return saveRecord();
    default:
        if (rs().isOpen())
            rs().cancelUpdate();
        return true;
    }
}

// --- navigation -------------------------------------------------------------

void frmIngrDetail::navigate(Nav where)
{
    if (bDirty || locationTypingPending()) {
        const int answer = askSaveChangesFirst(kTitle);
        if (answer == vbCancel) {
            keepTypingAsChange();
            return;
        }
        if (answer == vbYes && !saveRecord())
            return;
    }
    try {
        RecordSet& r = rs();
        r.cancelUpdate();
        if (!prsNav)
            makeOwnNavigation();
        if (!prsNav || !prsNav->isOpen() || prsNav->recordCount() == 0)
            return;
        RecordSet& nav = *prsNav;
        ::navigate(nav, where);
        showIngredient(nav.value(QStringLiteral("IngredientID")).toInt());
        fillFields();
        showStoreLocation();
    } catch (const DataError& err) {
        msgBox(failureMessage(QStringLiteral("The ingredient could not be read."), err), vbOKOnly | vbExclamation, kTitle);
    }
    setDirty(false);
    bNutritionChanged = false;
}

void frmIngrDetail::editLocations()
{
    if (bDirty || locationTypingPending() || ui->txtName->text().isEmpty()) {
        if (askSaveChangesFirst(kTitle) != vbYes || !saveRecord())
            return;
        setDirty(false);
    }
    showPreferences(QStringLiteral("Store Locations"));
    loadStoreLocations();
    showStoreLocation();
}

// --- closing ------------------------------------------------------------------

void frmIngrDetail::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QMainWindow::keyPressEvent(e);
}

void frmIngrDetail::closeEvent(QCloseEvent* e)
{
    if (!confirmSaveChanges()) {
        e->ignore();
        return;
    }
    m_closing = true;
    saveWindowPlacement(this, QStringLiteral("Ingr"), false);
    RecordSet& r = rs();
    if (r.isOpen()) {
        r.cancelUpdate();
        r.close();
    }
    m_ownNav.reset();
    WindowDirectory& windows = windowDirectory();
    if (windows.fIngrDetail == this)
        windows.fIngrDetail = nullptr;
    e->accept();
    if (frmIngrList* list = windowOf<frmIngrList>(windows.fIngrList)) {
        list->performIngredientSearch(list->psIngredientWC, QString());
        list->selectIngredient(plEditID);
        list->show();
        list->raise();
        list->activateWindow();
    }
}
