// The customer editor's lists: favourite recipes and excluded ingredients
// (picked in the recipe and ingredient lists) and nutritional parameters
// (through the parameter dialog), loaded from the customer's chapters and
// written back by the save.

#include "customers/frmCustDetail.h"
#include "ui_frmCustDetail.h"

#include "customers/custlinks.h"
#include "customers/frmNutrParam.h"
#include "data/errors.h"
#include "data/limitedshape.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "ingredients/frmIngrList.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "recipes/frmReciList.h"

#include <QGroupBox>
#include <QItemSelectionModel>

#include <algorithm>
#include <optional>

namespace {

// What differs between the favourites and the exclusions.
struct ChapterInfo {
    const char* chapter;
    const char* idColumn;
    const char* textColumn;
    const char* whereHead;
    const char* lookup;   // the table the picks are read from
    const char* table;
    const char* what;     // the list in a message
};

const ChapterInfo kFavourites = {"CustomerFavorites", "RecipeID", "Title", "WHERE recipes.RecipeID not in(",
                                 "Recipes", "FavoriteRecipes", "favorite recipes"};
const ChapterInfo kExclusions = {"ExcludedIngredients", "IngredientID", "Name",
                                 "WHERE ingredients.IngredientID not in(", "Ingredients", "ExcludeIngredients",
                                 "excluded ingredients"};
const char* const kParameters = "CustomerNutritionalParameters";
const char* const kParametersTable = "NutritionalParametersToCustomers";
const char* const kParametersWhat = "nutritional parameters";

QTreeWidgetItem* newRow(QTreeWidget* lv, const QStringList& texts)
{
    auto* item = new QTreeWidgetItem(texts);
    lv->addTopLevelItem(item);
    item->setSelected(false);
    return item;
}

// A stored amount as listed; a missing one shows empty.
QString amountText(const QVariant& amount)
{
    return amount.isNull() ? QString() : frmNutrParam::amountText(amount.toDouble());
}

QString termText(const QString& comparison, const QString& amount, const QString& name)
{
    return (comparison == QLatin1String(">") ? QStringLiteral("Greater than ") : QStringLiteral("Less than "))
        + amount + QLatin1Char(' ') + name;
}

// What a list shows where a stored value could not be read: a whole cell, or
// the value's place in a limit's words.
const QString kUnreadCell = QStringLiteral("could not be read");
const QString kUnreadInWords = QStringLiteral("(could not be read)");

// A row kept in its list though a value of it could not be read; hovering
// names the columns.
void nameUnread(QTreeWidgetItem* row, const QStringList& columns)
{
    const QString tip = QStringLiteral("Could not be read: %1.").arg(columns.join(QStringLiteral(", ")));
    for (int c = 0; c < row->columnCount(); ++c)
        row->setToolTip(c, tip);
}

// A list that could not be read whole shows what it read, read-only: nothing
// in it can be selected, so nothing changed or removed.
void showReadOnly(QTreeWidget* lv, bool readOnly)
{
    lv->clearSelection();
    lv->setSelectionMode(readOnly ? QAbstractItemView::NoSelection : QAbstractItemView::ExtendedSelection);
}

} // namespace

// --- reading the lists --------------------------------------------------------------------

// One list of the customer shown, read by its own query from the customer
// command's texts, so that a list that cannot be read leaves the customer
// and the other lists usable.
std::unique_ptr<RecordSet> frmCustDetail::readList(const char* chapter, const char* table)
{
    const CommandDef& def = VederID().command(QStringLiteral("CustomerDetail"));
    for (const ShapeChild& c : def.shape.children) {
        if (c.name != QLatin1String(chapter))
            continue;
        auto rows = std::make_unique<RecordSet>(&VederID().deVidur());
        rows->setShape(withParentCondition(c.shape, QLatin1String(table) + QStringLiteral(".CustomerID = ?")));
        rows->open({stored("CustomerID")});
        return rows;
    }
    throw DataError(QStringLiteral("Item cannot be found in the collection: %1").arg(QLatin1String(chapter)));
}

bool frmCustDetail::listUnread(const char* chapter) const
{
    return std::any_of(m_unreadLists.begin(), m_unreadLists.end(),
                       [chapter](const UnreadList& u) { return u.chapter == QLatin1String(chapter); });
}

void frmCustDetail::noteUnreadList(const char* chapter, const char* what, const DataError& err, bool ofCustomer)
{
    m_unreadLists.append({QLatin1String(chapter), QLatin1String(what), meansDamage(err.code(), err.message()),
                          ofCustomer});
    QString engine = err.message();
    engine.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    try {
        const QString whose = ofCustomer ? QStringLiteral("Customer ") + stored("CustomerID").toString()
                                         : QStringLiteral("Customer editor");
        writeLog(QStringLiteral("%1: the %2 could not be read: %3")
                     .arg(whose, QLatin1String(what), engine.simplified()));
    } catch (const std::exception&) {
        // The message still tells the user.
    }
}

// A frame's title as the form gives it, and with the note of a list not read.
void frmCustDetail::markUnread(QGroupBox* frame, bool unread)
{
    if (!frame->property("formTitle").isValid())
        frame->setProperty("formTitle", frame->title());
    const QString title = frame->property("formTitle").toString();
    frame->setTitle(unread ? title + QStringLiteral(" (could not be read)") : title);
}

namespace {

// "the a", "the a and the b", "the a, the b and the c"
QString theNamesInWords(const QStringList& whats)
{
    QStringList names;
    for (const QString& w : whats)
        names << QStringLiteral("the ") + w;
    return ::namesInWords(names);
}

} // namespace

// One message for the lists that could not be read and were not told yet.
void frmCustDetail::reportUnreadLists()
{
    QStringList kept, histories, picks;
    bool damage = false;
    for (UnreadList& u : m_unreadLists) {
        if (u.told)
            continue;
        u.told = true;
        damage = damage || u.damage;
        if (!u.ofCustomer)
            picks << u.what;
        else if (u.chapter.endsWith(QLatin1String("History")))
            histories << u.what;
        else
            kept << u.what;
    }
    QStringList parts;
    if (!kept.isEmpty())
        parts << capitalized(theNamesInWords(kept))
                + QStringLiteral(" of this customer could not be read. They are shown read-only, and saving the "
                                 "customer leaves them as they are stored.");
    if (!histories.isEmpty())
        parts << capitalized(theNamesInWords(histories)) + QStringLiteral(" of this customer could not be read.");
    if (!picks.isEmpty()) {
        QStringList fields;
        for (const QString& p : picks)
            fields << (p == QLatin1String("cities") ? QStringLiteral("city") : QStringLiteral("state"));
        const bool one = fields.size() == 1;
        parts << capitalized(theNamesInWords(picks)) + QStringLiteral(" could not be read, so the customer's ")
                + fields.join(QStringLiteral(" and ")) + (one ? QStringLiteral(" is") : QStringLiteral(" are"))
                + QStringLiteral(" shown read-only, and saving the customer leaves ")
                + (one ? QStringLiteral("it as it is stored.") : QStringLiteral("them as they are stored."));
    }
    if (parts.isEmpty())
        return;
    QString message = parts.join(QLatin1Char(' '));
    if (damage)
        message += QStringLiteral("\r\r") + damageSentence();
    msgBox(message, vbOKOnly | vbExclamation, QStringLiteral("Customer"));
}

// --- favourites and exclusions ----------------------------------------------------------

void frmCustDetail::loadFavoriteRecipes()
{
    loadChapterList(true);
}

void frmCustDetail::loadExcludedIngredients()
{
    loadChapterList(false);
}

void frmCustDetail::loadChapterList(bool favourites)
{
    const ChapterInfo& c = favourites ? kFavourites : kExclusions;
    QTreeWidget* lv = favourites ? ui->lvFavRecipes : ui->lvExcludedIngredients;
    lv->clear();
    std::optional<DataError> failure;
    if (!bNewCustomer && rs().isOpen() && !rs().eof() && !rs().bof()) {
        try {
            const std::unique_ptr<RecordSet> ch = readList(c.chapter, c.table);
            for (ch->moveFirst(); !ch->eof(); ch->moveNext()) {
                const QVariant id = ch->value(QLatin1String(c.idColumn));
                if (isStoredWholeNumber(id)) {
                    newRow(lv, {ch->value(QLatin1String(c.textColumn)).toString(), id.toString()});
                    continue;
                }
                // Its recipe or ingredient is not known: shown, never written back.
                nameUnread(newRow(lv, {kUnreadCell, QString()}), {QLatin1String(c.idColumn)});
                if (!failure)
                    failure = unreadableValue(QLatin1String(c.idColumn));
            }
        } catch (const DataError& err) {
            lv->clear();
            failure = err;
        }
    }
    const bool unread = failure.has_value();
    if (unread)
        noteUnreadList(c.chapter, c.what, *failure);
    // A list not read whole is shown read-only: nothing can be added or removed.
    showReadOnly(lv, unread);
    markUnread(favourites ? ui->Frame6 : ui->Frame7, unread);
    (favourites ? ui->cmdAddRecipe : ui->cmdAddIngredient)->setEnabled(!unread);
    (favourites ? ui->cmdRemoveRecipe : ui->cmdRemoveIngredient)->setEnabled(false);
}

void frmCustDetail::addToChapterList(bool favourites)
{
    const ChapterInfo& c = favourites ? kFavourites : kExclusions;
    QTreeWidget* lv = favourites ? ui->lvFavRecipes : ui->lvExcludedIngredients;

    // The ids already listed, last row first, are left out of the picker.
    QString where;
    if (lv->topLevelItemCount() > 0) {
        QStringList ids;
        for (int i = lv->topLevelItemCount() - 1; i >= 0; --i)
            ids << QString::number(lv->topLevelItem(i)->text(1).toLongLong());
        where = QLatin1String(c.whereHead) + ids.join(QLatin1Char(',')) + QLatin1Char(')');
    }

    QList<qint64> picked;
    QStringList pickedNames;   // the picker's texts of the picked rows, in the same order
    auto readPicks = [&](QWidget* picker) {
        if (auto* results = picker->findChild<QAbstractItemView*>(QStringLiteral("lvResults"))) {
            // The selection's ranges, top first: rows never shown are not walked one by one.
            QList<QItemSelectionRange> ranges = results->selectionModel()->selection();
            std::sort(ranges.begin(), ranges.end(),
                      [](const QItemSelectionRange& x, const QItemSelectionRange& y) { return x.top() < y.top(); });
            int next = 0;
            for (const QItemSelectionRange& r : ranges) {
                for (int row = std::max(r.top(), next); row <= r.bottom(); ++row)
                    pickedNames << results->model()->index(row, 0).data().toString();
                next = std::max(next, r.bottom() + 1);
            }
        }
    };
    if (favourites) {
        auto picker = std::make_unique<frmReciList>();
        picker->bSelectMode = true;
        picker->performRecipeSearch(where, QStringLiteral("Recipes "));
        showModal(picker.get(), this);
        picked = picker->pcSelectedIDs;
        readPicks(picker.get());
    } else {
        auto picker = std::make_unique<frmIngrList>();
        picker->bSelectMode = true;
        picker->performIngredientSearch(where, QStringLiteral(" Ingredients"));
        showModal(picker.get(), this);
        for (qint32 id : picker->pcSelectedIDs)
            picked << id;
        readPicks(picker.get());
    }
    if (picked.isEmpty())
        return;
    if (pickedNames.size() != picked.size())
        pickedNames.clear();

    // Each pick is read afresh from the data file, so one created after the
    // editor opened is found like any other.
    custlinks::WaitCursor wait;
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?")
                            .arg(QLatin1String(c.textColumn), QLatin1String(c.lookup), QLatin1String(c.idColumn));
    Connection& db = VederID().deVidur();
    QStringList missing;
    QString failure;
    bool taken = false;
    for (int i = 0; i < picked.size(); ++i) {
        const QString idText = QString::number(picked[i]);
        if (!lv->findItems(idText, Qt::MatchExactly, 1).isEmpty()) {
            taken = true;   // already listed
            continue;
        }
        QVariant text;
        try {
            text = db.scalar(sql, {picked[i]});
        } catch (const DataError& err) {
            failure = failureInWords(QStringLiteral("Customer: a pick could not be read:"), err);
        }
        if (!text.isValid()) {
            missing << (pickedNames.isEmpty() ? QStringLiteral("#") + idText : pickedNames[i]);
            continue;
        }
        newRow(lv, {text.toString(), idText});
        taken = true;
    }
    wait.done();
    if (taken)
        setChanged(true);
    if (!missing.isEmpty()) {
        QString message = (favourites ? QStringLiteral("These recipes could not be added:")
                                      : QStringLiteral("These ingredients could not be added:"))
            + QStringLiteral("\r\r") + missing.join(QLatin1Char('\r')) + QStringLiteral("\r\r");
        message += failure.isEmpty() ? QStringLiteral("They are no longer on file.") : failure;
        msgBox(message, vbOKOnly | vbExclamation, QStringLiteral("Customer"));
    }
}

void frmCustDetail::removeFromList(QTreeWidget* lv, QWidget* removeButton, QWidget* changeButton)
{
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i) {
        if (!lv->topLevelItem(i)->isSelected())
            continue;
        delete lv->takeTopLevelItem(i);
        setChanged(true);
    }
    if (lv->topLevelItemCount() == 0) {
        removeButton->setEnabled(false);
        if (changeButton)
            changeButton->setEnabled(false);
    }
}

// --- nutritional parameters --------------------------------------------------------------

void frmCustDetail::loadParameters()
{
    QTreeWidget* lv = ui->lvParameters;
    lv->clear();
    std::optional<DataError> failure;
    if (!bNewCustomer && rs().isOpen() && !rs().eof() && !rs().bof()) {
        try {
            const std::unique_ptr<RecordSet> ch = readList(kParameters, kParametersTable);
            for (ch->moveFirst(); !ch->eof(); ch->moveNext()) {
                const StoredNumber paramId = StoredNumber::whole(ch->value(QStringLiteral("NutritionalParametersID")));
                const QVariant amount = ch->value(QStringLiteral("Amount"));
                const QString name = ch->value(QStringLiteral("Name")).toString();
                // Only "<" and ">" are stored; anything else reads as greater than.
                const QString cmp = ch->value(QStringLiteral("Comparison")).toString() == QLatin1String("<")
                    ? QStringLiteral("<")
                    : QStringLiteral(">");
                QStringList unreadColumns;
                if (!paramId.isNumber())
                    unreadColumns << QStringLiteral("NutritionalParametersID");
                if (!amount.isNull() && !isStoredNumber(amount))
                    unreadColumns << QStringLiteral("Amount");
                auto* row = newRow(lv, {});
                if (unreadColumns.isEmpty()) {
                    setParameterRow(row, cmp, amount, name, qint32(*paramId.wholeNumber()));
                } else {
                    // Shown with the value's place marked; never written back.
                    const bool idUnread = unreadColumns.contains(QStringLiteral("NutritionalParametersID"));
                    const bool amountUnread = unreadColumns.contains(QStringLiteral("Amount"));
                    row->setText(0, termText(cmp, amountUnread ? kUnreadInWords : amountText(amount),
                                             idUnread ? kUnreadInWords : name));
                    row->setText(1, idUnread ? QString() : QString::number(*paramId.wholeNumber()));
                    row->setText(3, amountUnread ? QString() : amountText(amount));
                    row->setText(4, idUnread ? QString() : name);
                    nameUnread(row, unreadColumns);
                    if (!failure)
                        failure = unreadableValue(unreadColumns.first());
                }
                row->setText(2, ch->value(QStringLiteral("Comparison")).toString());
            }
        } catch (const DataError& err) {
            lv->clear();
            failure = err;
        }
    }
    const bool unread = failure.has_value();
    if (unread)
        noteUnreadList(kParameters, kParametersWhat, *failure);
    showReadOnly(lv, unread);
    markUnread(ui->Frame8, unread);
    ui->cmdAddParameter->setEnabled(!unread);
    ui->cmdChangeParameter->setEnabled(false);
    ui->cmdRemoveParameter->setEnabled(false);
}

void frmCustDetail::setParameterRow(QTreeWidgetItem* row, const QString& comparison, const QVariant& amount,
                                    const QString& name, qint32 paramId)
{
    row->setText(0, termText(comparison, amountText(amount), name));
    row->setText(1, QString::number(paramId));
    row->setText(2, comparison);
    row->setText(3, amountText(amount));
    row->setData(3, Qt::UserRole, amount);
    row->setText(4, name);
}

void frmCustDetail::addParameter()
{
    auto dlg = std::make_unique<frmNutrParam>(this);
    dlg->psNPCommand = QStringLiteral("new");
    showModal(dlg.get(), this);
    if (!dlg->bok)
        return;
    setParameterRow(newRow(ui->lvParameters, {}), dlg->psNPComparison, dlg->pdNPAmount, dlg->psNPName,
                    dlg->piNPParamID);
    setChanged(true);
}

void frmCustDetail::changeParameter()
{
    if (listUnread(kParameters))
        return;   // shown read-only
    QTreeWidget* lv = ui->lvParameters;
    QTreeWidgetItem* row = nullptr;
    for (int i = 0; i < lv->topLevelItemCount() && !row; ++i)
        if (lv->topLevelItem(i)->isSelected())
            row = lv->topLevelItem(i);
    if (!row)
        return;
    auto dlg = std::make_unique<frmNutrParam>(this);
    dlg->psNPCommand = QStringLiteral("edit");
    dlg->psNPName = row->text(4);
    dlg->pdNPAmount = row->data(3, Qt::UserRole).toDouble();
    dlg->psNPComparison = row->text(2);
    dlg->piNPParamID = row->text(1).toInt();
    showModal(dlg.get(), this);
    if (!dlg->bok)
        return;
    setParameterRow(row, dlg->psNPComparison, dlg->pdNPAmount, dlg->psNPName, dlg->piNPParamID);
    setChanged(true);
}

// --- writing ------------------------------------------------------------------------------

void frmCustDetail::writeChapters(qint32 customerId)
{
    // Every save replaces all of the customer's rows with the lists as shown,
    // except a list that could not be read: its stored rows stay as they are.
    // The caller holds the transaction.
    Connection& db = VederID().deVidur();
    if (!listUnread(kParameters)) {
        db.execute(QStringLiteral("DELETE FROM NutritionalParametersToCustomers WHERE CustomerID = ?"), {customerId});
        QTreeWidget* params = ui->lvParameters;
        for (int i = 0; i < params->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* row = params->topLevelItem(i);
            db.execute(QStringLiteral("INSERT INTO NutritionalParametersToCustomers "
                                      "(CustomerID, NutritionalParametersID, Comparison, Amount) VALUES (?, ?, ?, ?)"),
                       {customerId, row->text(1).toInt(), row->text(2), row->data(3, Qt::UserRole)});
        }
    }
    for (bool favourites : {true, false}) {
        const ChapterInfo& c = favourites ? kFavourites : kExclusions;
        if (listUnread(c.chapter))
            continue;
        QTreeWidget* lv = favourites ? ui->lvFavRecipes : ui->lvExcludedIngredients;
        db.execute(QStringLiteral("DELETE FROM %1 WHERE CustomerID = ?").arg(QLatin1String(c.table)), {customerId});
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            db.execute(QStringLiteral("INSERT INTO %1 (CustomerID, %2) VALUES (?, ?)")
                           .arg(QLatin1String(c.table), QLatin1String(c.idColumn)),
                       {customerId, lv->topLevelItem(i)->text(1).toLongLong()});
    }
}
