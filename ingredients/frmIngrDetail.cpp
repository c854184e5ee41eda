#include "ingredients/frmIngrDetail.h"
#include "ui_frmIngrDetail.h"

#include "ingredients/frmUpdRecipeNutr.h"
#include "sharedui/sharedmenus.h"
#include "sharedui/windowdirectory.h"
#include "data/catalogueids.h"
#include "data/sqlrows.h"
#include "data/rounding.h"
#include "data/storednumber.h"
#include "sharedui/figurefit.h"
#include "sharedui/typinglimit.h"
#include "sharedui/unreadmark.h"
#include "data/connection.h"
#include "data/globals.h"
#include "data/utilities.h"
#include "data/valuerules.h"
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
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Ingredient");
const QString kGone = QStringLiteral("The ingredient is no longer in the data file.");

bool isNull(const QVariant& v) { return !v.isValid() || v.isNull(); }

// What a box shows of a stored value: a number in the user's signs, so that
// it reads back by the same rule; a value that is not a number shows empty.
QString shownText(const QVariant& v, bool numeric)
{
    if (!numeric)
        return isNull(v) ? QString() : v.toString();
    const StoredNumber n = StoredNumber::of(v);
    return n.isNumber() ? formatPlainNumber(*n.number()) : QString();
}

// The most characters typing lets into a box.
int typedChars(const QLineEdit* box)
{
    const auto* limit = dynamic_cast<const TypingLimit*>(box->validator());
    return limit ? limit->maxLength() : box->maxLength();
}

} // namespace

frmIngrDetail::frmIngrDetail(QWidget* parent)
    : QMainWindow(parent), ui(std::make_unique<Ui::frmIngrDetail>())
{
    ui->setupUi(this);
    // A stored name longer than its box is shown and kept whole.
    limitTypingOnly(this);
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
    placeFigureBoxes();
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
        // A key that leaves the record's own location is a change at once,
        // before the type-ahead completes it and before the box is left.
        if (locationTypingPending())
            setDirty(true);
        comboTypeAhead(text);
    });
    connect(ui->Combo1, &QComboBox::activated, this, &frmIngrDetail::chooseLocation);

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
    connect(ui->cmdRecalculate, &QPushButton::clicked, this, [this] {
        const QString refusal = macronutrientRefusal();
        if (refusal.isEmpty())
            recalculateCalories();
        else
            msgBox(refusal, vbOKOnly | vbExclamation, kTitle);
    });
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
    // Preferences may have changed the store locations.
    connect(ui->mnuPreferences, &QAction::triggered, this, &frmIngrDetail::refreshStoreLocations);

    // The window keeps one size; tight margins let every box fit in it.
    ui->mainLayout->setContentsMargins(6, 4, 6, 4);
    ui->mainLayout->setSpacing(4);
    ui->columns->setSpacing(4);
    ui->nutritionLayout->setHorizontalSpacing(4);
    ui->nutritionLayout->setVerticalSpacing(1);
    // The one label far wider than the others takes two lines, so that the
    // boxes keep room for their marks.
    const QString carbo = ui->lblCarbo->text();
    ui->lblCarbo->setWordWrap(true);
    ui->lblCarbo->setMinimumWidth(ui->lblCarbo->fontMetrics().horizontalAdvance(carbo.section(QLatin1Char(' '), 0, -2)));
    // The list is as wide as the frame lets it be, not as its longest name.
    ui->Combo1->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    ui->Combo1->setMinimumContentsLength(12);
    for (QGroupBox* frame : findChildren<QGroupBox*>())
        frame->layout()->setContentsMargins(6, 2, 6, 2);
    for (QToolButton* b : findChildren<QToolButton*>())
        b->setMinimumHeight(42);
    setFixedSize(589, 479);
}

frmIngrDetail::~frmIngrDetail() = default;

// Each number box as wide as the figures it takes, its "could not be read"
// mark beside it in the nutrition column and below it among the weights, so
// that every label, button and mark shows whole in the window's one size.
void frmIngrDetail::placeFigureBoxes()
{
    for (const Field& f : m_fields) {
        if (!f.numeric)
            continue;
        // As wide as the figures it takes, in the widest digit; a longer
        // stored figure takes what room the fixed window has, and is elided
        // beyond it.
        figurefit::fitWithin(f.box, QString(typedChars(f.box), u'9'));
        QLabel* mark = makeUnreadMark(f.box);
        int row = 0, column = 0, rows = 0, columns = 0;
        if (const int i = ui->weightLayout->indexOf(f.box); i >= 0) {
            ui->weightLayout->getItemPosition(i, &row, &column, &rows, &columns);
            // Under the box and its unit, ending where they end.
            ui->weightLayout->addWidget(mark, row + 1, 0, 1, column + 2, Qt::AlignRight);
        } else if (const int j = ui->nutritionLayout->indexOf(f.box); j >= 0) {
            // The box and its mark share the row's room up to the window's
            // edge, so that a longer figure takes what its hidden mark and
            // the Calculate Calories column leave free.
            ui->nutritionLayout->getItemPosition(j, &row, &column, &rows, &columns);
            ui->nutritionLayout->removeWidget(f.box);
            auto* cell = new QHBoxLayout;
            cell->setContentsMargins(0, 0, 0, 0);
            cell->setSpacing(4);   // the grid's own spacing, set below
            cell->addWidget(f.box);
            cell->addWidget(mark);
            cell->addStretch(1);
            ui->nutritionLayout->addLayout(cell, row, column, 1, 2);
            // The Amount heading stands over the boxes.
            ui->nutritionLayout->setColumnMinimumWidth(column, qMax(ui->nutritionLayout->columnMinimumWidth(column),
                                                                    f.box->minimumWidth()));
        }
    }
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
    if (e->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (isMinimized())
            showNormal();
        // Another window may have changed the store locations meanwhile.
        if (m_loaded && !m_checking && !m_closing)
            refreshStoreLocations();
    }
}

void frmIngrDetail::loadRecord()
{
    // The editor puts its frame where it was saved (top-left corner by
    // default), inside the screen.
    moveWindowFrame(this, QPoint(getSetting(QStringLiteral("Settings"), QStringLiteral("IngrLeft"), QStringLiteral("-1")).toInt(),
                                 getSetting(QStringLiteral("Settings"), QStringLiteral("IngrTop"), QStringLiteral("-1")).toInt()));
    keepWindowOnScreen(this);
    m_groupingChosen = false;
    try {
        if (psCommand == QLatin1String("new")) {
            // The id is taken when the save writes the ingredient.
            m_record = newIngredientRecord();
            loadStoreLocations();
            fillFields();
            setDirty(true);
            enableNavigation(false);
        } else {
            std::optional<IngredientRecord> found = findIngredientRecord(VederID().deVidur(), plEditID);
            if (!found) {
                closeUnread(kGone);
                return;
            }
            m_record = *found;
            loadStoreLocations();
            fillFields();
            setDirty(false);
        }
    } catch (const DataError& err) {
        closeUnread(failureMessage(QStringLiteral("The ingredient could not be read."), err));
        return;
    }
    bNutritionChanged = false;
}

// The editor never becomes a blank form in place of a row it could not
// read: nothing can be saved or stepped from it, and it closes.
void frmIngrDetail::closeUnread(const QString& message)
{
    m_unreadRow = true;
    setDirty(false);
    enableNavigation(false);
    msgBox(message, vbOKOnly | vbExclamation, kTitle);
    QTimer::singleShot(0, this, &QWidget::close);
}

void frmIngrDetail::fillFields()
{
    m_filling = true;
    m_typed.clear();
    m_calculated.clear();
    for (const Field& f : m_fields) {
        f.box->setText(shownText(m_record.value(QLatin1String(f.column)), f.numeric));
        f.box->setCursorPosition(0);   // a long name shows from its start
        markUnread(f.box, unread(f));
    }
    m_filling = false;
}

void frmIngrDetail::fieldEdited(const Field& f)
{
    if (m_filling)
        return;
    markUnread(f.box, unread(f));
    setDirty(true);
    if (f.nutrition)
        bNutritionChanged = true;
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
    m_record.set(QLatin1String(f.column), value);
}

bool frmIngrDetail::unread(const Field& f) const
{
    return f.numeric && f.box->text().isEmpty()
        && StoredNumber::of(m_record.value(QLatin1String(f.column))).isUnreadable();
}

void frmIngrDetail::setDirty(bool dirty)
{
    // An editor closing on a row that is gone offers nothing to save, also
    // when a box's leaving check runs as its message takes the focus.
    bDirty = dirty && !m_unreadRow;
    ui->cmdOK->setEnabled(bDirty);
    ui->mnuSave->setEnabled(bDirty);
    ui->cmdPrint->setEnabled(!bDirty && !m_unreadRow);
    ui->mnuPrint->setEnabled(!bDirty && !m_unreadRow);
}

void frmIngrDetail::enableNavigation(bool on)
{
    for (QToolButton* b : {ui->cmdFirst, ui->cmdPrev, ui->cmdNext, ui->cmdLast})
        b->setEnabled(on);
    for (QAction* a : {ui->mnuNavFirst, ui->mnuNavPrev, ui->mnuNavNext, ui->mnuNavLast})
        a->setEnabled(on);
}

void frmIngrDetail::makeOwnNavigation()
{
    if (m_record.isNew())
        return;
    // Every ingredient in name order, made when the editor first steps.
    m_ownNav = std::make_unique<RecordSet>(&VederID().deVidur());
    m_ownNav->setSource(QStringLiteral("Select IngredientID, Name from Ingredients order by IngredientID"));
    m_ownNav->open();
    m_ownNav->setSort(QStringLiteral("Name"));
    m_ownNav->moveFirst();
    m_ownNav->find(QStringLiteral("IngredientID=%1").arg(m_record.id));
    prsNav = m_ownNav.get();
}

// --- store location ---------------------------------------------------------

void frmIngrDetail::loadStoreLocations()
{
    DataEnvironment& env = VederID();
    QComboBox* c = ui->Combo1;
    // A location being typed stays as typed.
    const bool typing = m_typed.contains(c);
    const QString typed = c->currentText();
    c->clear();
    RecordSet& sections = env.rs(QStringLiteral("StoreSections"));
    if (sections.isOpen())
        sections.close();
    m_sectionsSeen = env.deVidur().writesTo("StoreSections");
    env.run(QStringLiteral("StoreSections"));
    for (; !sections.eof(); sections.moveNext()) {
        // An entry is known by its id: two locations may share a name. 0 is
        // none, whatever row another program stored under it.
        const auto id = StoredNumber::whole(sections.value(QStringLiteral("StoreSectionID"))).wholeNumber();
        if (id && *id != 0)
            c->addItem(sections.value(QStringLiteral("SectionName")).toString(), *id);
    }
    sections.close();
    showStoreLocation();
    if (typing) {
        bSkipComboChange = false;
        c->setEditText(typed);
    }
}

void frmIngrDetail::refreshStoreLocations()
{
    if (VederID().deVidur().writesTo("StoreSections") == m_sectionsSeen)
        return;
    try {
        loadStoreLocations();
    } catch (const DataError& err) {
        msgBox(failureMessage(QStringLiteral("The store locations could not be read."), err),
               vbOKOnly | vbExclamation, kTitle);
    }
}

void frmIngrDetail::showStoreLocation()
{
    // A location that is gone, or none, is Other: the ingredients of a
    // deleted location went there, and the next save stores it so.
    // A value that is not a number stays as stored, shown empty and marked.
    // A location the cook chose and Preferences deleted since stays chosen,
    // so that the save says it is gone.
    QComboBox* c = ui->Combo1;
    const StoredNumber grouping = StoredNumber::whole(m_record.value(QStringLiteral("Grouping")));
    int i = grouping.isNumber() ? c->findData(*grouping.wholeNumber()) : -1;
    if (i < 0 && !grouping.isUnreadable()) {
        if (!m_groupingChosen)
            m_record.set(QStringLiteral("Grouping"), kDefaultStoreSection);
        i = c->findData(qint64(kDefaultStoreSection));
    }
    c->setCurrentIndex(i);
    markUnread(c, grouping.isUnreadable());
}

void frmIngrDetail::chooseLocation(int index)
{
    if (index < 0)
        return;
    const qint64 id = ui->Combo1->itemData(index).toLongLong();
    const StoredNumber now = StoredNumber::whole(m_record.value(QStringLiteral("Grouping")));
    if (now.isNumber() && *now.wholeNumber() == id)
        return;
    m_record.set(QStringLiteral("Grouping"), id);
    m_groupingChosen = true;
    m_chosenLocation = ui->Combo1->itemText(index);
    markUnread(ui->Combo1, false);
    if (!m_record.unchanged(QStringLiteral("Grouping")))
        setDirty(true);
}

// The location chosen must still be on file; one deleted since the list was
// read is not stored: the list is read again and the cook chooses anew.
bool frmIngrDetail::checkChosenLocationOnFile()
{
    const StoredNumber grouping = StoredNumber::whole(m_record.value(QStringLiteral("Grouping")));
    if (!grouping.isNumber())
        return true;
    const qint64 id = *grouping.wholeNumber();
    if (id != 0
        && VederID().deVidur().scalar(QStringLiteral("SELECT 1 FROM StoreSections WHERE StoreSectionID=?"), {id}).isValid())
        return true;
    if (!m_groupingChosen) {
        // The row's own location went; its ingredients went to Other.
        m_record.set(QStringLiteral("Grouping"), kDefaultStoreSection);
        return true;
    }
    // Deleted by another program or by Preferences: the name as chosen.
    const int shown = ui->Combo1->findData(id);
    const QString name = shown >= 0 ? ui->Combo1->itemText(shown)
                       : !m_chosenLocation.isEmpty() ? m_chosenLocation : QString::number(id);
    m_groupingChosen = false;
    loadStoreLocations();
    msgBox(QStringLiteral("The store location \"%1\" is no longer on file. The ingredient is shown under \"%2\": "
                          "save again to store it there, or choose another location.")
               .arg(name, ui->Combo1->currentText()),
           vbOKOnly | vbExclamation, kTitle);
    return false;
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

// The macronutrients stored as something that is not a number: no
// calculation guesses them.
QStringList frmIngrDetail::unreadMacronutrients() const
{
    QStringList names;
    for (const Field& f : m_fields)
        if (f.calories && unread(f))
            names << labelOf(f.box);
    return names;
}

// Why the calculation cannot count the four boxes as they stand: a value
// stored as something that is not a number is never guessed, and a text the
// figure rule refuses is never read by its leading number ("-5", "5g"). A
// value shown as stored and not typed into counts as it stands.
QString frmIngrDetail::macronutrientRefusal() const
{
    const QStringList unreadable = unreadMacronutrients();
    if (!unreadable.isEmpty())
        return QStringLiteral("Calories cannot be calculated: the stored %1 is not a number. Type it, or clear it.")
            .arg(unreadable.join(QStringLiteral(", ")));
    for (const Field& f : m_fields) {
        const QString text = f.box->text();
        if (!f.calories || text.isEmpty() || valuerule::readFigure(text)
            || (!m_typed.contains(f.box) && readNumber(text)))
            continue;
        QString words = refusalOf(f.box);
        words[0] = words[0].toLower();
        return QStringLiteral("Calories cannot be calculated: ") + words;
    }
    return {};
}

// Written to two decimals, so that the figure fits the box. While a box
// cannot be counted nothing is written: its own check, or the button, says
// why. A result the Calories box does not take is said and not written.
bool frmIngrDetail::recalculateCalories(bool* belowZero)
{
    if (!macronutrientRefusal().isEmpty())
        return true;
    auto counted = [](const QLineEdit* box) {
        double v = 0;
        return readNumber(box->text(), &v) ? v : 0.0;
    };
    const double calories = leadingNumber(ui->txtCalories->text());
    const double value = 4 * counted(ui->txtCarbo) + 4 * counted(ui->txtProtein) + 9 * counted(ui->txtTotalFat)
                       + 7 * counted(ui->txtAlcohol);
    double rounded = roundHalfEven(value, 2);
    if (rounded == 0)
        rounded = 0;   // never "-0"
    const QString text = formatNumber(rounded, 2);
    if (belowZero)
        *belowZero = !valuerule::isFigure(rounded);
    if (!valuerule::isFigure(rounded)) {
        msgBox(QStringLiteral("Calories come to %1, below 0, and Calories take a figure of 0 or more. Check Total "
                              "Fat, Total Carbohydrates, Protein and Alcohol.").arg(text),
               vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    if (text.size() > typedChars(ui->txtCalories)) {
        msgBox(QStringLiteral("Calories come to %1, more than the Calories box takes. Check Total Fat, "
                              "Total Carbohydrates, Protein and Alcohol.").arg(text),
               vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    if (rounded != calories) {
        ui->txtCalories->setText(text);
        m_calculated.insert(ui->txtCalories);
    }
    return true;
}

bool frmIngrDetail::zeroBlankNutrients()
{
    static const char* const order[] = {"Calories", "TotalFat", "SatFat", "Cholesterol", "Carbo",
                                        "Fiber", "Sugars", "Sodium", "Protein", "VitaminA",
                                        "VitaminC", "Calcium", "Iron", "Alcohol"};
    // With no macronutrient at all there is nothing to count: the Calories
    // typed (from a label) stay.
    const bool noMacros = noMacronutrients();
    bool macroWasEmpty = false;
    for (const char* col : order) {
        for (const Field& f : m_fields) {
            if (qstrcmp(f.column, col) != 0 || !f.box->text().isEmpty() || unread(f))
                continue;
            f.box->setText(QStringLiteral("0"));
            if (f.calories)
                macroWasEmpty = true;
        }
    }
    return !macroWasEmpty || noMacros || recalculateCalories();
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
    if (!stillOnFile())
        return false;
    if (!checkTypedBoxes())
        return false;
    // A name of blanks only names nothing, as the import has it.
    if (ui->txtName->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Ingredient Name is required."), vbOKOnly | vbExclamation, kTitle);
        ui->txtName->setFocus();
        return false;
    }
    if (ui->txtPluralName->text().trimmed().isEmpty()) {
        msgBox(QStringLiteral("Plural Spelling is required."), vbOKOnly | vbExclamation, kTitle);
        ui->txtPluralName->setFocus();
        return false;
    }

    const bool wasNew = m_record.isNew();
    // What a failed save puts back: the row and the boxes as the cook left them.
    const IngredientRecord before = m_record;
    QStringList texts;
    for (const Field& f : m_fields)
        texts << f.box->text();
    const bool nutritionBefore = bNutritionChanged;
    const QSet<QWidget*> calculatedBefore = m_calculated;
    qint32 savedId = 0;
    UnreadNutrition notRead;
    try {
        Connection& conn = VederID().deVidur();
        if (!checkChosenLocationOnFile())
            return false;
        // An empty box stores 0; a value that is not a number stays as stored.
        for (const Field& f : m_fields) {
            if (!f.box->text().isEmpty() || unread(f))
                continue;
            if (qstrcmp(f.column, "UnitQuantity") == 0 || qstrcmp(f.column, "Cup_1") == 0
                || qstrcmp(f.column, "Whole1GMet") == 0)
                m_record.set(QLatin1String(f.column), 0.0);
            // A blank small or large weight stays unknown, so that recipe
            // nutrition falls back to the medium weight for it.
            else if (qstrcmp(f.column, "Small") == 0 || qstrcmp(f.column, "Large") == 0)
                m_record.set(QLatin1String(f.column), QVariant());
        }
        m_record.set(QStringLiteral("WhenUpdated"), QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmm")));
        m_record.set(QStringLiteral("ToUpload"), 0);
        if ((wasNew || bNutritionChanged) && !zeroBlankNutrients()) {
            restoreAfterFailedSave(before, texts);
            bNutritionChanged = nutritionBefore;
            m_calculated = calculatedBefore;
            return false;
        }
        // Every nutrient refers to the serving size: a new one changes the recipes too.
        const bool servingChanged = !wasNew && !m_record.unchanged(QStringLiteral("UnitQuantity"));
        const bool recompute = bNutritionChanged || servingChanged;

        Transaction tx(conn);
        if (const std::optional<qint32> written = writeIngredientRecord(conn, m_record)) {
            savedId = *written;
            if (recompute)
                notRead = doRecipeNutrUpdate(savedId);
            tx.commit();
        }
    } catch (const DataError& err) {
        // The transaction is rolled back: the data file is as it was.
        restoreAfterFailedSave(before, texts);
        bNutritionChanged = nutritionBefore;
        m_calculated = calculatedBefore;
        msgBox(failureMessage(QStringLiteral("The ingredient could not be saved."), err),
               vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    if (!savedId) {
        // Removed between the check and the write; rolled back, said after.
        closeUnread(kGone);
        return false;
    }
    m_record.id = savedId;
    m_record.read = m_record.values;
    m_groupingChosen = false;
    plEditID = savedId;
    fillFields();
    setDirty(false);
    bNutritionChanged = false;
    psCommand = QStringLiteral("edit");
    enableNavigation(true);
    sayUnreadNutrition(notRead);
    return true;
}

// An ingredient another program removed is said before anything typed is
// checked, and the editor closes: nothing is written, nothing re-created.
bool frmIngrDetail::stillOnFile()
{
    if (m_record.isNew())
        return true;
    try {
        if (ingredientOnFile(VederID().deVidur(), m_record.id))
            return true;
    } catch (const DataError& err) {
        msgBox(failureMessage(QStringLiteral("The ingredient could not be saved."), err), vbOKOnly | vbExclamation, kTitle);
        return false;
    }
    closeUnread(kGone);
    return false;
}

// Nothing here can fail: the row is a value, put back whole with the texts
// the cook had in the boxes, so that a second Save tries the same edit.
void frmIngrDetail::restoreAfterFailedSave(const IngredientRecord& record, const QStringList& texts)
{
    const QSet<QWidget*> typed = m_typed;
    m_filling = true;
    for (int i = 0; i < m_fields.size() && i < texts.size(); ++i)
        if (m_fields[i].box->text() != texts[i])
            m_fields[i].box->setText(texts[i]);
    m_filling = false;
    m_typed = typed;
    m_record = record;
    setDirty(true);
}

UnreadNutrition frmIngrDetail::doRecipeNutrUpdate(qint32 ingredientId)
{
    frmUpdRecipeNutr batch(this);
    batch.IngrID = ingredientId;
    showModal(&batch, this);
    if (batch.bFailed)
        throw DataError(batch.sError, batch.errorCode);
    return batch.unread;
}

bool frmIngrDetail::confirmSaveChanges()
{
    if (m_unreadRow)
        return true;
    if (!bDirty)
        return true;
    switch (askSaveChangesFirst(kTitle)) {
    case vbCancel:
        return false;
    case vbYes:
        return saveRecord();
    default:
        return true;
    }
}

// --- navigation -------------------------------------------------------------

void frmIngrDetail::navigate(Nav where)
{
    if (bDirty) {
        const int answer = askSaveChangesFirst(kTitle);
        if (answer == vbCancel)
            return;
        if (answer == vbYes && !saveRecord())
            return;
    }
    try {
        if (!prsNav)
            makeOwnNavigation();
        if (!prsNav || !prsNav->isOpen() || prsNav->recordCount() == 0)
            return;
        RecordSet& nav = *prsNav;
        ::navigate(nav, where);
        const auto id = StoredNumber::whole(nav.value(QStringLiteral("IngredientID"))).wholeNumber();
        if (!id)
            throw unreadableValue(QStringLiteral("IngredientID"));
        std::optional<IngredientRecord> found = findIngredientRecord(VederID().deVidur(), qint32(*id));
        if (!found) {
            closeUnread(kGone);
            return;
        }
        m_record = *found;
        m_groupingChosen = false;
        refreshStoreLocations();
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
    if (bDirty || ui->txtName->text().isEmpty()) {
        if (askSaveChangesFirst(kTitle) != vbYes || !saveRecord())
            return;
        setDirty(false);
    }
    showPreferences(QStringLiteral("Store Locations"));
    loadStoreLocations();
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
