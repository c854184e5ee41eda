/*
 * A dialog to add or edit one shopping-list item. The constructor fills the unit, ingredient and
 * store-section lists from the database, and the planner reads the item back through the accessors
 * once bok is set. Typing in the ingredient or unit box completes to the first matching entry;
 * leaving the ingredient box moves the store section to that ingredient's grouping; the amount is
 * checked on leaving its box and again on OK. setItem comes after construction: it needs the lists
 * already loaded, fills the boxes and locks the section; closing by the window frame clears bok.
 */
#include "menus/frmShoppingItem.h"
#include "ui_frmShoppingItem.h"

#include "data/storednumber.h"
#include "data/errors.h"
#include "data/amounts.h"
#include "data/vederid.h"
#include "platform/msgbox.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

frmShoppingItem::frmShoppingItem(QWidget* parent)
    : QDialog(parent), ui(std::make_unique<Ui::frmShoppingItem>())
{
    ui->setupUi(this);
    // The hidden box holds the chosen section's order, which storeSectionOrder reads back.
    ui->txtStoreSectionOrder->hide();
    for (QComboBox* combo : {ui->comboIngredient, ui->comboUnits}) {
        // Qt's own completer is off so it does not compete with complete, which runs on each user
        // edit.
        combo->setCompleter(nullptr);   // our own completion, as the user types
        // A keyboard's keys reach the combo box, which hands them to its
        // line edit unseen: both are watched.
        combo->installEventFilter(this);
        combo->lineEdit()->installEventFilter(this);
        // textEdited is emitted only for the user's typing, not for the setText inside complete,
        // so filling in a completion does not start another.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, [this, combo](const QString& t) { complete(combo, t); });
    }
    // Watched for FocusOut, so that a bad amount is flagged when the box is left.
    ui->txtAmount->installEventFilter(this);
    connect(ui->comboStoreLocation, &QComboBox::currentIndexChanged, this, &frmShoppingItem::storeLocationChosen);
    connect(ui->cmdOK, &QPushButton::clicked, this, [this] {
        // A bad amount keeps the dialog open with focus on the amount; bok is set only when it
        // passes.
        if (!checkAmount())
            return;
        bok = true;
        hide();
    });
    connect(ui->cmdCancel, &QPushButton::clicked, this, [this] {
        bok = false;
        hide();
    });
    loadLists();
}

frmShoppingItem::~frmShoppingItem() = default;

void frmShoppingItem::loadLists()
{
    Connection& conn = VederID().deVidur();
    ui->comboUnits->clear();
    // Units and ingredients start with a blank entry whose data is 0;
    // storeLocationFollowsIngredient ignores ids below 1, so choosing the blank never moves the
    // section.
    ui->comboUnits->addItem(QString(), 0);
    ui->comboIngredient->clear();
    ui->comboIngredient->addItem(QString(), 0);
    ui->comboStoreLocation->clear();
    try {
        RecordSet& units = DataEnvironment::runAdHoc(VederID().rsSelectQuery(),
                                                     QStringLiteral("SELECT UnitID, UnitName FROM Units WHERE UnitID <> 0"));
        // The unit named RECIPE is left out of the list.
        for (units.moveFirst(); !units.eof(); units.moveNext())
            if (units.value(QStringLiteral("UnitName")).toString() != QLatin1String("RECIPE"))
                ui->comboUnits->addItem(units.value(QStringLiteral("UnitName")).toString(),
                                        units.value(QStringLiteral("UnitID")));
        units.close();
        // The list is sorted by name, the blank entry first.
        RecordSet& ingr = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(), QStringLiteral("SELECT IngredientID, Name FROM Ingredients ORDER BY Name"));
        for (ingr.moveFirst(); !ingr.eof(); ingr.moveNext())
            ui->comboIngredient->addItem(ingr.value(QStringLiteral("Name")).toString(),
                                         ingr.value(QStringLiteral("IngredientID")));
        ingr.close();
        RecordSet& sections = DataEnvironment::runAdHoc(
            VederID().rsSelectQuery(), QStringLiteral("SELECT StoreSectionID, SectionName, SectionOrder FROM StoreSections "
                                                      "WHERE StoreSectionID <> 0"));
        for (sections.moveFirst(); !sections.eof(); sections.moveNext())
            ui->comboStoreLocation->addItem(sections.value(QStringLiteral("SectionName")).toString(),
                                            sections.value(QStringLiteral("StoreSectionID")));
        sections.close();
    } catch (const DataError& e) {
        // A failure part way keeps the entries already added; the lists after it stay empty apart
        // from their blanks.
        msgBox(failureMessage(QStringLiteral("The lists could not be read."), e), vbOKOnly | vbExclamation,
               QStringLiteral("Zestrel"));
    }
    Q_UNUSED(conn);
    ui->comboUnits->setCurrentIndex(0);
    ui->comboIngredient->setCurrentIndex(0);
    // The section with id 23 is chosen by default; if it is not listed, findData gives -1 and no
    // section is selected.
    ui->comboStoreLocation->setCurrentIndex(ui->comboStoreLocation->findData(23));
    // Called outright as well, since setting an index equal to the current one emits no
    // currentIndexChanged.
    storeLocationChosen();
}

void frmShoppingItem::setItem(const QString& name, const QString& amount, const QString& unit, const QString& prep,
                              const QString& usedIn, const QString& sectionOrder, qint32 storeSectionId)
{
    ui->comboIngredient->setEditText(name);
    ui->txtAmount->setText(amount);
    ui->comboUnits->setEditText(unit);
    ui->txtPrep->setText(prep);
    ui->txtUsedIn->setText(usedIn);
    ui->txtStoreSectionOrder->setText(sectionOrder);
    // A section not in the list leaves the default selected; the planner keeps an edited item's
    // own section whatever this box shows.
    const int index = ui->comboStoreLocation->findData(storeSectionId);
    if (index >= 0)
        ui->comboStoreLocation->setCurrentIndex(index);
    // An edited item keeps its store section.
    ui->comboStoreLocation->setEnabled(false);
}

QString frmShoppingItem::itemName() const { return ui->comboIngredient->currentText(); }
QString frmShoppingItem::amountText() const { return ui->txtAmount->text(); }
QString frmShoppingItem::unitText() const { return ui->comboUnits->currentText(); }
QString frmShoppingItem::prepText() const { return ui->txtPrep->text(); }
QString frmShoppingItem::usedInText() const { return ui->txtUsedIn->text(); }
qint32 frmShoppingItem::storeSectionId() const { return ui->comboStoreLocation->currentData().toInt(); }
QString frmShoppingItem::storeSectionName() const { return ui->comboStoreLocation->currentText(); }
// The first three characters are read as an integer; an empty or non-numeric text gives 0.
int frmShoppingItem::storeSectionOrder() const { return ui->txtStoreSectionOrder->text().left(3).toInt(); }

void frmShoppingItem::complete(QComboBox* combo, const QString& text)
{
    // Right after Delete or Backspace nothing is completed, so the removed characters are not put
    // back.
    if (m_deleting || text.isEmpty())
        return;
    int found = -1;
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i).startsWith(text, Qt::CaseInsensitive)) {
            found = i;
            break;
        }
    if (found < 0)
        return;
    const QString entry = combo->itemText(found);
    // Typing "car" with the entry "Carrots" gives extra 4: the box becomes "car" plus "rots" with
    // "rots" selected, so the next key typed replaces it.
    const int extra = entry.size() - text.size();
    if (extra > 0) {
        QLineEdit* edit = combo->lineEdit();
        edit->setText(text + entry.right(extra));
        edit->setSelection(text.size(), extra);
    } else if (bValidate) {
        // When the typed text already covers the whole entry and bValidate is set, the entry is
        // selected on the next turn of the event loop, after the line edit has finished with the
        // edit.
        QTimer::singleShot(0, combo, [combo, found] { combo->setCurrentIndex(found); });
    }
}

void frmShoppingItem::storeLocationFollowsIngredient()
{
    // A disabled section box means an item being edited, whose section does not change.
    if (!ui->comboStoreLocation->isEnabled())
        return;
    // MatchFixedString compares the whole text, case ignored.
    const int index = ui->comboIngredient->findText(ui->comboIngredient->currentText(), Qt::MatchFixedString);
    if (index < 0 || ui->comboIngredient->itemData(index).toInt() < 1)
        return;
    const QVariant grouping = VederID().deVidur().scalar(
        QStringLiteral("SELECT Grouping FROM Ingredients WHERE IngredientID=?"), {ui->comboIngredient->itemData(index)});
    // A grouping that cannot be read points to no section.
    const std::optional<qint64> id = StoredNumber::whole(grouping).wholeNumber();
    // The grouping is used as a StoreSectionID; an id not in the list leaves the section as it is.
    const int section = id ? ui->comboStoreLocation->findData(*id) : -1;
    if (section >= 0)
        ui->comboStoreLocation->setCurrentIndex(section);
}

void frmShoppingItem::storeLocationChosen()
{
    // -1 means nothing is selected, for example when the section list is empty.
    if (ui->comboStoreLocation->currentIndex() < 0)
        return;
    const QVariant order = VederID().deVidur().scalar(
        QStringLiteral("SELECT SectionOrder FROM StoreSections WHERE StoreSectionID=?"),
        {ui->comboStoreLocation->currentData()});
    // An order that cannot be read shows empty, not as a number.
    ui->txtStoreSectionOrder->setText(StoredNumber::of(order).isUnreadable() ? QString() : order.toString());
}

bool frmShoppingItem::checkAmount()
{
    if (isValidAmountText(ui->txtAmount->text()))
        return true;
    msgBox(QStringLiteral("Invalid amount specified."), vbOKOnly, QStringLiteral("Zestrel"));
    ui->txtAmount->setFocus();
    return false;
}

bool frmShoppingItem::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        // Set on each key press in either combo or its line edit, true only for Delete or
        // Backspace; complete reads it when textEdited follows.
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Each key decides for itself: a Delete that changed nothing leaves
        // the next character typed to complete.
        for (QComboBox* combo : {ui->comboIngredient, ui->comboUnits})
            if (watched == combo || watched == combo->lineEdit())
                m_deleting = key == Qt::Key_Delete || key == Qt::Key_Backspace;
    } else if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Focus lost to another window or to a popup such as a combo's drop-down does not count as
        // leaving, so no lookup or message happens then.
        const bool leaving = reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
        if (leaving && (watched == ui->comboIngredient || watched == ui->comboIngredient->lineEdit()))
            storeLocationFollowsIngredient();
        else if (leaving && watched == ui->txtAmount && !isValidAmountText(ui->txtAmount->text()))
            QTimer::singleShot(0, this, [this] {
                if (!isValidAmountText(ui->txtAmount->text()) && isVisible())
                    checkAmount();
            });
    }
    // The event is passed on so the watched widget still handles it.
    return QDialog::eventFilter(watched, event);
}

void frmShoppingItem::closeEvent(QCloseEvent* e)
{
    // Closing by the window frame counts as Cancel.
    bok = false;
    QDialog::closeEvent(e);
}
