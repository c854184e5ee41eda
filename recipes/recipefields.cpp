// The recipe editor's fields: filling them from the recipe, the changed
// state, the type and storage lists, the keyword list, the cost and the
// servings rules.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/money.h"
#include "data/rounding.h"
#include "data/sqlrows.h"
#include "data/storednumber.h"
#include "data/utilities.h"
#include "data/valuerules.h"
#include "data/vederid.h"
#include "platform/modal.h"
#include "platform/msgbox.h"
#include "recipes/frmCostingCalculator.h"
#include "recipes/recipekeywords.h"
#include "recipes/recipenutrition.h"
#include "sharedui/unreadmark.h"

#include <QApplication>
#include <QComboBox>
#include <QLocale>
#include <QPainter>
#include <QPalette>
#include <QScrollArea>
#include <QTimer>

#include <climits>
#include <cmath>

namespace {

QPixmap storagePicture(int storageId)
{
    static const QColor colours[] = {QColor(0x3a, 0x7b, 0xc8), QColor(0x2a, 0x9d, 0x8f), QColor(0x5a, 0xa4, 0x3c)};
    QPixmap pm(28, 28);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setBrush(colours[storageId - 1]);
    p.setPen(Qt::NoPen);
    p.drawRoundedRect(QRectF(1, 1, 26, 26), 6, 6);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
    if (storageId == 1) {          // freezer: a snow star
        for (int a = 0; a < 180; a += 60) {
            p.save();
            p.translate(14, 14);
            p.rotate(a);
            p.drawLine(QPointF(0, -8), QPointF(0, 8));
            p.restore();
        }
    } else if (storageId == 2) {   // refrigerator: a cabinet with two doors
        p.drawRect(QRectF(8, 5, 12, 18));
        p.drawLine(QPointF(8, 11), QPointF(20, 11));
    } else {                       // fresh serve: a leaf
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(8, 7, 12, 14));
    }
    return pm;
}

// One decimal, or as many as the value has: a stored 2.25 shows whole,
// never rounded to another figure.
QString exchangeText(double value)
{
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    const QString plain = formatPlainNumber(value);
    return plain.contains(locale.decimalPoint()) ? plain : locale.toString(value, 'f', 1);
}

} // namespace

void frmRecipe::setRecordChanged(bool bChanged)
{
    bRecordChanged = bChanged;
    m_changedBeforeTyping = bChanged;
    ui->cmdOK->setEnabled(bChanged);
    ui->mnuSave->setEnabled(bChanged);
    ui->cmdPrint->setEnabled(!bChanged);
    ui->mnuPrint->setEnabled(!bChanged);
}

void frmRecipe::fieldChanged()
{
    setRecordChanged(true);
}

// The servings the box shows, as a whole number; a text the servings rule
// does not take counts none, never a number near it.
int frmRecipe::servingsValue() const
{
    qint64 v = 0;
    if (!valuerule::readServings(ui->txtServings_0->text(), &v))
        return 0;
    return int(v);
}

// An id the list does not hold (another program wrote it) leaves the list
// empty, marked as a line's gone item is, and the save keeps the id as stored.
void frmRecipe::selectComboByData(QComboBox* combo, const QVariant& id)
{
    int i = 0;
    if (id.isValid() && !id.isNull()) {
        bool number = false;
        const double d = id.toDouble(&number);
        i = number && d == std::floor(d) && std::abs(d) <= INT_MAX ? combo->findData(int(d)) : -1;
    }
    combo->setCurrentIndex(i);
    markGoneChoice(combo, i < 0 ? id : QVariant());
}

void frmRecipe::markGoneChoice(QComboBox* combo, const QVariant& id)
{
    static const QString kGone = QStringLiteral("no longer on file");
    const bool gone = id.isValid();
    combo->setPlaceholderText(gone ? kGone : QString());
    QPalette palette = combo->palette();
    palette.setColor(QPalette::PlaceholderText, gone ? QColor(Qt::red) : QApplication::palette(combo).color(QPalette::PlaceholderText));
    combo->setPalette(palette);
    const QString column = combo == ui->comboType ? QStringLiteral("CategoryID") : QStringLiteral("StorageID");
    combo->setToolTip(gone ? QStringLiteral("%1 %2 (no longer in the data file)").arg(column, id.toString()) : QString());
}

// The id a list's choice stores: a stored id the list does not hold stays
// as stored until another is picked.
QVariant frmRecipe::chosenId(QComboBox* combo, const char* column) const
{
    if (combo->currentIndex() < 0 && !bNewRecord)
        return m_row.value(QLatin1String(column));
    return combo->currentData().toInt();
}

void frmRecipe::showStoredValue(QLineEdit* box, const QVariant& value, QString (*format)(double))
{
    // A value another program stored as text cannot be read: shown empty
    // with the words beside it, not as 0, and saved back as it is while the
    // box is left so. A blank shows as the box's 0.
    const StoredNumber stored = StoredNumber::of(value);
    const std::optional<double> number = stored.orBlank(0);
    box->setText(number ? format(*number) : QString());
    m_stored.insert(box, {box->text(), value});   // as the box took it
    markUnread(box, stored.isUnreadable());
}

// The box still shows, empty, a stored value that could not be read.
bool frmRecipe::showsUnread(QLineEdit* box) const
{
    const auto it = m_stored.constFind(box);
    return it != m_stored.constEnd() && it->first == box->text() && StoredNumber::of(it->second).isUnreadable();
}

// What a box holds for saving: the stored value itself while the box still
// shows it as it was filled, so that the display form never rounds it.
QVariant frmRecipe::keptValue(QLineEdit* box, double typed) const
{
    const auto it = m_stored.constFind(box);
    if (it != m_stored.constEnd() && it->first == box->text() && !it->second.isNull())
        return it->second;
    return typed;
}

void frmRecipe::fillRecipeFields()
{
    auto text = [this](const char* column) { return m_row.value(QLatin1String(column)).toString(); };
    m_stored.clear();
    m_typed.clear();
    m_nutritionCalculated = false;
    if (m_row.isEmpty()) {
        ui->txtCost->setText(formatMoney(0));
        selectComboByData(ui->comboStorage, QVariant());
        selectComboByData(ui->comboType, QVariant());
        showStorageIcon(1);
        ui->txtTitle->clear();
        ui->txtServings_0->setText(QStringLiteral("0"));
        ui->txtServings_1->setText(QStringLiteral("0"));
        for (QPlainTextEdit* box : {ui->txtDescription, ui->txtDirections, ui->txtSource, ui->txtPackage,
                                    ui->txtReheatingInstr})
            box->clear();
        for (const NutrientField& f : nutrientFields())
            findChild<QLineEdit*>(QLatin1String(f.field))->setText(QStringLiteral("0"));
        for (QLineEdit* box : {ui->txtExMeats, ui->txtExStarches, ui->txtExVegetables, ui->txtExFruits,
                               ui->txtExNFMilk, ui->txtExFats, ui->txtExOtherCarbs})
            box->setText(exchangeText(0));
        ui->txtDietPoints->setText(QStringLiteral("0"));
    } else {
        selectComboByData(ui->comboStorage, m_row.value(QStringLiteral("StorageID")));
        selectComboByData(ui->comboType, m_row.value(QStringLiteral("CategoryID")));
        ui->txtTitle->setText(text("Title"));
        const QVariant servings = m_row.value(QStringLiteral("Servings"));
        showStoredValue(ui->txtServings_0, servings, formatPlainNumber);
        showStoredValue(ui->txtServings_1, servings, formatPlainNumber);
        ui->txtDescription->setPlainText(text("Description"));
        ui->txtDirections->setPlainText(text("Directions"));
        ui->txtSource->setPlainText(text("Source"));
        ui->txtPackage->setPlainText(text("Package"));
        ui->txtReheatingInstr->setPlainText(text("ReheatingInstr"));
        for (const NutrientField& f : nutrientFields()) {
            showStoredValue(findChild<QLineEdit*>(QLatin1String(f.field)), m_row.value(QLatin1String(f.column)),
                            formatPlainNumber);
        }
        showStoredValue(ui->txtCost, m_row.value(QStringLiteral("Cost")), formatMoney);
        const QList<QPair<QLineEdit*, const char*>> exchanges = {
            {ui->txtExMeats, "ExMeats"}, {ui->txtExStarches, "ExStarches"}, {ui->txtExVegetables, "ExVegetables"},
            {ui->txtExFruits, "ExFruits"}, {ui->txtExNFMilk, "ExNFMilk"}, {ui->txtExFats, "ExFats"},
            {ui->txtExOtherCarbs, "ExOtherCarbs"}};
        for (const auto& [box, column] : exchanges) {
            showStoredValue(box, m_row.value(QLatin1String(column)), exchangeText);
        }
        showStoredValue(ui->txtDietPoints, m_row.value(QStringLiteral("DietPoints")), formatPlainNumber);
    }
    m_servingsAccepted = ui->txtServings_0->text();
    ui->txtCostPerServing->setText(costPerServingText());
}

QString frmRecipe::costPerServingText() const
{
    // Worked out from a value that could not be read, it has none either.
    if (showsUnread(ui->txtCost) || showsUnread(ui->txtServings_0))
        return {};
    const int servings = servingsValue();
    if (servings == 0)
        return formatMoney(0);
    // It follows an accepted cost only: a refused one leaves it as it was.
    double cost = 0;
    if (!readNumber(ui->txtCost->text(), &cost) || cost < 0 || cost > kMaxCost)
        return ui->txtCostPerServing->text();
    return formatMoney(roundHalfEven(cost / servings, 2));
}

void frmRecipe::updateCostPerServing(const QString& sCost, qint32 lServings)
{
    if (showsUnread(ui->txtCost) || showsUnread(ui->txtServings_0)) {
        ui->txtCostPerServing->clear();
        return;
    }
    if (lServings == 0) {
        ui->txtCostPerServing->setText(formatMoney(0));
        return;
    }
    double cost = 0;
    if (readNumber(sCost, &cost) && cost >= 0 && cost <= kMaxCost)
        ui->txtCostPerServing->setText(formatMoney(roundHalfEven(cost / lServings, 2)));
}

void frmRecipe::comboStorage_Click()
{
    showStorageIcon(ui->comboStorage->currentData().toInt());
    setRecordChanged(true);
}

void frmRecipe::showStorageIcon(int iStorageID)
{
    QLabel* icons[] = {ui->iconFreezer, ui->iconFridge, ui->iconFresh};
    for (int i = 0; i < 3; ++i) {
        if (icons[i]->pixmap().isNull())
            icons[i]->setPixmap(storagePicture(i + 1));
        icons[i]->setVisible(iStorageID == i + 1);
    }
}

// The categories in alphabetical order, those `keywordText` names ticked.
void frmRecipe::showCategories(QStringList keywords, const QString& keywordText)
{
    std::stable_sort(keywords.begin(), keywords.end(),
                     [](const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    ui->List1->clear();
    for (const QString& keyword : keywords) {
        auto* item = new QListWidgetItem(keyword, ui->List1);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        item->setCheckState(recipeKeywordsContain(keywordText, keyword) ? Qt::Checked : Qt::Unchecked);
    }
    ui->List1->setCurrentRow(-1);
}

void frmRecipe::loadKeywordList()
{
    const QString kw = m_row.value(QStringLiteral("Keywords")).toString();
    m_filling = true;
    ui->txtKeywords->setText(kw);
    ui->List1->clear();
    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("Keywords"));
    if (!rs.isOpen())
        env.run(QStringLiteral("Keywords"));
    QStringList keywords;
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString keyword = rs.value(QStringLiteral("Keyword")).toString();
            if (!keyword.trimmed().isEmpty())
                keywords << keyword;
        }
    }
    showCategories(keywords, kw);
    m_filling = false;
    // Outside a record load the keyword text follows the list (a keyword the
    // table no longer holds drops out).
    if (!bLoadingRecord)
        List1_Click();
}

void frmRecipe::List1_Click()
{
    if (bLoadingRecord)
        return;
    const QString old = ui->txtKeywords->text();
    const QString now = keywordTextOfList(old);
    if (now != old) {
        ui->txtKeywords->setText(now);
        setRecordChanged(true);
    }
}

// The keyword text of the ticks shown, with what `current` keeps of the
// categories the recipe had stored and the list no longer holds.
QString frmRecipe::keywordTextOfList(const QString& current)
{
    QStringList ticked, listed;
    for (int i = 0; i < ui->List1->count(); ++i) {
        listed << ui->List1->item(i)->text();
        if (ui->List1->item(i)->checkState() == Qt::Checked)
            ticked << listed.last();
    }
    m_doc.setCategories(ticked);
    return recipeKeywordsText(ticked, listed, current, m_row.value(QStringLiteral("Keywords")).toString());
}

bool frmRecipe::validateCost(bool say)
{
    if (showsUnread(ui->txtCost))
        return true;   // left as stored
    const QString text = ui->txtCost->text();
    double cost = 0;
    const bool number = readNumber(text, &cost);
    if (number && cost >= 0 && cost <= kMaxCost)
        return true;
    // What was typed is kept to be mended, never replaced by $0.00: the cost
    // on file stays until an amount the rule takes is typed.
    ui->txtCost->selectAll();
    if (say)
        tellRefused(ui->txtCost, text,
                    QStringLiteral("an amount from %1 to %2: correct it").arg(formatMoney(0), formatMoney(kMaxCost)));
    else if (number && cost > kMaxCost)
        tellCostTooHigh();
    else
        beep();
    return false;
}

void frmRecipe::tellCostTooHigh()
{
    msgBox(QStringLiteral("The recipe cost cannot be more than %1.").arg(formatMoney(kMaxCost)),
           vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
}

bool frmRecipe::validateServings(QLineEdit* box, bool say)
{
    // Leaving the box with the text both last took changes nothing.
    if (box->text() == m_servingsAccepted)
        return true;
    const QString text = box->text();
    // A whole number only: a box never shows servings other than those
    // divided by and stored. Only a text that is no number beeps.
    const bool wrong = text.isEmpty() || !isNumericOrEmpty(text, !say) || !valuerule::readServings(text);
    if (wrong) {
        ui->txtServings_0->setText(QStringLiteral("0"));
        ui->txtServings_1->setText(QStringLiteral("0"));
        setRecordChanged(true);
        // What is typed next replaces the "0".
        box->selectAll();
        if (say)
            tellRefused(box, text, QStringLiteral("a whole number from 0 up: correct it"));
    }
    QLineEdit* other = box == ui->txtServings_0 ? ui->txtServings_1 : ui->txtServings_0;
    if (other->text() != box->text())
        other->setText(box->text());
    m_servingsAccepted = box->text();
    if (!wrong) {
        m_typed.remove(ui->txtServings_0);
        m_typed.remove(ui->txtServings_1);
    }
    // The nutrition is divided by the servings the box took.
    if (!m_doc.setServings(servingsValue()))
        m_doc.recalculate();
    documentChanged(false);
    updateCostPerServing(ui->txtCost->text(), servingsValue());
    return !wrong;
}

bool frmRecipe::isNutrientBox(const QWidget* w) const
{
    for (const NutrientField& f : nutrientFields())
        if (w && w->objectName() == QLatin1String(f.field))
            return true;
    return false;
}

bool frmRecipe::isFigureBox(const QWidget* w) const
{
    return isNutrientBox(w) || w == ui->txtExMeats || w == ui->txtExStarches || w == ui->txtExVegetables
        || w == ui->txtExFruits || w == ui->txtExNFMilk || w == ui->txtExFats || w == ui->txtExOtherCarbs
        || w == ui->txtDietPoints;
}

// A nutrient, an exchange or the diet points: empty (`emptyAs` then fills
// it, when given), a figure the rule takes, or the value the window put in
// it as it stands: a negative one on file is kept until typed into. What the
// rule refuses is kept to be mended, with a beep, or in words for a save.
bool frmRecipe::validateFigureBox(QLineEdit* box, bool say, const QString& emptyAs)
{
    if (!nutrientTyped(box))
        return true;
    const QString text = box->text();
    if (text.isEmpty()) {
        if (!emptyAs.isEmpty())
            box->setText(emptyAs);
        return true;
    }
    if (isFigureOrEmpty(text, !say))
        return true;
    if (say)
        tellRefused(box, text,
                    readNumber(text) ? QStringLiteral("a number from 0 up: correct it or clear it")
                                     : QStringLiteral("a number: correct it or clear it"));
    return false;
}

// Diet points are a whole number, as their column and every report keep
// them: a fraction is refused as a text that is no number is, and kept to be
// mended. One on file stays as stored until typed into; empty is "0".
bool frmRecipe::validateDietPoints(bool say)
{
    QLineEdit* box = ui->txtDietPoints;
    if (!nutrientTyped(box))
        return true;
    const QString text = box->text();
    if (text.isEmpty()) {
        box->setText(QStringLiteral("0"));
        return true;
    }
    if (valuerule::readDietPoints(text))
        return true;
    if (!say)
        beep();
    else
        tellRefused(box, text,
                    readNumber(text) ? QStringLiteral("a whole number from 0 up: correct it or clear it")
                                     : QStringLiteral("a number: correct it or clear it"));
    return false;
}

// A nutrient the calculation filled passes the figure rule at the save as a
// typed one does: a negative worked out from a figure another program stored
// is said, naming it, and nothing is written.
bool frmRecipe::checkCalculatedNutrients()
{
    if (!m_nutritionCalculated)
        return true;
    for (const NutrientField& f : nutrientFields()) {
        QLineEdit* box = findChild<QLineEdit*>(QLatin1String(f.field));
        if (nutrientTyped(box) || isFigureOrEmpty(box, false))
            continue;
        const QLabel* label = findChild<QLabel*>(QStringLiteral("lbl") + box->objectName().mid(3));
        msgBox(QStringLiteral("The recipe is not saved: its %1 come to %2 from its lines, and a nutrient is a "
                              "figure of 0 or more. Check the nutrition facts of its ingredients and sub-recipes.")
                   .arg(label->text().remove(QLatin1Char('&')), box->text()),
               vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        keepPageOf(box);
        box->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

void frmRecipe::cmdRecalculate_Click()
{
    // The servings the box shows, whether or not it was left yet.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    if (!m_doc.setServings(servingsValue()))
        m_doc.recalculate();
    QApplication::restoreOverrideCursor();
    documentChanged(false);
}

// What cannot be read is shown empty and said in words, beside the boxes.
// What the boxes show is taken as the calculation's: typed later, it differs.
void frmRecipe::showNutrition(bool keepTyped)
{
    const RecipeNutrition& nutrition = m_doc.nutrition();
    const QStringList texts = nutrition.texts();
    const QVector<NutrientField>& fields = nutrientFields();
    for (int i = 0; i < fields.size(); ++i) {
        auto* box = findChild<QLineEdit*>(QLatin1String(fields[i].field));
        if (keepTyped && m_nutritionCalculated && nutrientTyped(box))
            continue;
        box->setText(texts[i]);
        m_stored.insert(box, {box->text(), QVariant()});
        markUnread(box, false);
    }
    m_nutritionCalculated = true;
    // The page scrolls where the window is too low for it: the note is
    // brought into view whole once the page has made room for it.
    if (showUnreadNote(nutrition, true))
        QTimer::singleShot(0, this, [this] { ui->scrollNutrition->ensureWidgetVisible(ui->lblUnreadableNutrition, 0, 0); });
}

void frmRecipe::cmdCostingCalculator_Click()
{
    QStringList items, amounts, units;
    for (int r = 1; r <= m_doc.rowCount(); ++r) {
        const RecipeLine& line = m_doc.row(r);
        QString item = line.name;
        if (!item.isEmpty() && !line.preparation.isEmpty())
            item += QStringLiteral(", ") + line.preparation;
        items << item;
        amounts << line.amountText;
        units << line.unitName;
    }
    auto* calc = new frmCostingCalculator(this);
    calc->setLines(items, amounts, units);
    showModal(calc, this);
    if (calc->bok) {
        // The calculator hands on only a total the cost rule takes.
        ui->txtCost->setText(calc->totalText());
        m_typed.remove(ui->txtCost);
        updateCostPerServing(ui->txtCost->text(), servingsValue());
    }
    delete calc;
}
