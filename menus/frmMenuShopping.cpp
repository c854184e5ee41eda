// The planner's shopping list: generation from the menu's lines, loading the
// stored list, editing items and sections, and the item count. The items are
// the open menu's; the list shows them under a header per store section.

#include "menus/plannercolumns.h"
#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/amounts.h"
#include "data/globals.h"
#include "data/vederid.h"
#include "menus/frmShoppingItem.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "menus/shoppinggeneration.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QPainter>

namespace {

constexpr int kSectionRole = Qt::UserRole + 1;  // the row's store section
constexpr int kItemRole = Qt::UserRole + 2;     // an item row's place in the list
const QColor kHeaderColour(61, 62, 153);

QIcon sectionIcon()
{
    QPixmap pm(16, 16);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(kHeaderColour, 1.5));
    p.drawRect(QRectF(2.5, 5.5, 11, 8));
    p.drawLine(QPointF(5, 5.5), QPointF(7, 2));
    p.drawLine(QPointF(11, 5.5), QPointF(9, 2));
    return QIcon(pm);
}

QString orderKey(int order)
{
    return QStringLiteral("%1").arg(order, 3, 10, QLatin1Char('0'));
}

// A number as plain text without rounding.
QString numberText(double v)
{
    return QString::number(v, 'g', 15);
}

void setChecked(QTreeWidgetItem* row, bool on)
{
    row->setCheckState(ShoppingColumn::Item, on ? Qt::Checked : Qt::Unchecked);
}

bool isSectionRow(const QTreeWidgetItem* row)
{
    return row && !row->icon(ShoppingColumn::Item).isNull();
}

// An item row's place in the list; -1 for a header or no row.
qsizetype itemIndex(const QTreeWidgetItem* row)
{
    return row && !isSectionRow(row) ? row->data(ShoppingColumn::Item, kItemRole).toLongLong() : -1;
}

} // namespace

namespace {
// What the item dialog holds, with the amount read from its text.
void takeItemTexts(ShoppingItem& item, const frmShoppingItem& dlg)
{
    item.name = dlg.itemName();
    item.amountText = dlg.amountText();
    item.unit = dlg.unitText();
    item.prep = dlg.prepText();
    item.usedIn = dlg.usedInText();
    item.amount = parseFraction(item.amountText);
}
} // namespace

void frmMenu::showShoppingList()
{
    QTreeWidget* lv = ui->lvShopping;
    m_filling = true;
    lv->setUpdatesEnabled(false);
    lv->clear();
    // The items come in listed order: a header above each section's first.
    for (qsizetype i = 0; i < m_doc.shopping.size(); ++i) {
        const ShoppingItem& item = m_doc.shopping.at(i);
        // One header per section, checked while the section has an item included.
        if (i == 0 || m_doc.shopping.at(i - 1).sectionId != item.sectionId) {
            auto* header = new QTreeWidgetItem(QStringList{item.sectionName.toUpper(), QString(), QString(), QString(),
                                                       QString(), QString(), QString::number(item.sectionId),
                                                       orderKey(item.sectionOrder) + QStringLiteral("-A")});
            header->setData(ShoppingColumn::Item, kSectionRole, item.sectionId);
            header->setIcon(ShoppingColumn::Item, sectionIcon());
            QFont f = lv->font();
            f.setBold(true);
            header->setFont(ShoppingColumn::Item, f);
            header->setForeground(ShoppingColumn::Item, kHeaderColour);
            header->setFlags(header->flags() | Qt::ItemIsUserCheckable);
            setChecked(header, m_doc.sectionIncluded(item.sectionId));
            lv->addTopLevelItem(header);
        }
        auto* row = new QTreeWidgetItem(QStringList{item.name, item.amountText, item.unit, item.prep, item.usedIn,
                                                numberText(item.amount), QString::number(item.sectionId),
                                                orderKey(item.sectionOrder) + QStringLiteral("-I-") + item.name});
        row->setData(ShoppingColumn::Item, kSectionRole, item.sectionId);
        row->setData(ShoppingColumn::Item, kItemRole, i);
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        setChecked(row, item.include);
        lv->addTopLevelItem(row);
    }
    lv->setUpdatesEnabled(true);
    m_filling = false;
}

void frmMenu::cmdGenerateShoppingList_Click()
{
    // Nothing can be made from lines that could not be read.
    if (m_doc.linesUnread) {
        QStringList named;
        for (const MenuLine& line : std::as_const(m_doc.lines))
            if (!line.unread.isEmpty())
                named << (line.isUnread(QStringLiteral("RecipeID")) ? QStringLiteral("A recipe") : line.title)
                             + QStringLiteral(": ") + line.unread.join(QStringLiteral(", "));
        QString prompt = QStringLiteral("The shopping list was not generated: the menu's recipes could not be read.");
        if (!named.isEmpty())
            prompt += QStringLiteral("\r   ") + named.join(QStringLiteral("\r   "));
        msgBox(prompt, vbOKOnly | vbExclamation, QStringLiteral("Generate Shopping List"));
        return;
    }
    glMsgAnswer = vbYes;
    // A stored list that could not be read is lost too.
    if (!m_doc.shopping.isEmpty() || m_doc.shoppingUnread)
        glMsgAnswer = msgBox(QStringLiteral("Current Shopping List items will be lost.  \r\nGenerate Shopping List?"),
                             vbYesNo | vbQuestion, QStringLiteral("Generate Shopping List"));
    if (glMsgAnswer != vbYes)
        return;

    WaitCursor wait;
    ui->cmdDeleteFromShoppingList->setEnabled(false);
    ui->cmdEditShoopingListItem->setEnabled(false);
    // The lines as the menu holds them, unsaved edits included.
    const ShoppingGeneration made = generateShoppingItems(m_doc.lines);
    m_doc.shopping = made.items;
    m_doc.sortShopping();
    // A list made afresh replaces the stored one, whether that could be read or not.
    m_doc.shoppingUnread = false;
    setShoppingEditable(true);
    showShoppingList();
    wait.done();
    bShoppingListStale = false;
    setChanged(true);
    bShoppingListChanged = true;
    updateShoppingItemCount();

    // What was left out is told once, after the list is complete.
    QStringList parts;
    if (!made.noServings.isEmpty())
        parts << QStringLiteral("These recipes have 0 servings, so none of their ingredients were added:\r   ")
                     + made.noServings.join(QStringLiteral("\r   "));
    if (!made.cycles.isEmpty())
        parts << QStringLiteral("These sub-recipes lead back to a recipe that uses them and were not added again:\r   ")
                     + made.cycles.join(QStringLiteral("\r   "));
    if (!made.unread.isEmpty())
        parts << QStringLiteral("These could not be read, so nothing was added for them:\r   ")
                     + made.unread.join(QStringLiteral("\r   "));
    if (!made.failure.isEmpty())
        parts << QStringLiteral("Some recipes could not be read; the shopping list is incomplete.\r") + made.failure;
    if (!parts.isEmpty())
        msgBox(parts.join(QStringLiteral("\r\r")), vbOKOnly | vbExclamation, QStringLiteral("Generate Shopping List"));
}

void frmMenu::loadShoppingList()
{
    ui->cmdDeleteFromShoppingList->setEnabled(false);
    ui->cmdEditShoopingListItem->setEnabled(false);
    m_doc.shopping.clear();
    m_doc.shoppingUnread = false;
    if (plEditID != -1) {
        try {
            m_doc.shopping = readShoppingItems(VederID().deVidur(), plEditID);
            m_doc.sortShopping();
        } catch (const DataError& e) {
            // Shown empty and not to be edited: the save leaves the stored items as
            // they are, unless a list is generated afresh.
            m_doc.shoppingUnread = true;
            tellUnread(QStringLiteral("the shopping list"), e, true, false);
        }
    }
    setShoppingEditable(!m_doc.shoppingUnread);
    showShoppingList();
}

void frmMenu::setShoppingEditable(bool editable)
{
    ui->lvShopping->setEnabled(editable);
    ui->cmdNewShoppingListItem->setEnabled(editable);
    ui->Label14->setText(editable ? QStringLiteral("Shopping List") : QStringLiteral("Shopping List (could not be read)"));
}

void frmMenu::updateShoppingItemCount()
{
    ui->txtNumShoppingItems->setText(QString::number(m_doc.shopping.size()));
}

void frmMenu::cmdDeleteFromShoppingList_Click()
{
    // The selected items go; a section left without items takes its header along.
    QTreeWidget* lv = ui->lvShopping;
    QList<qsizetype> gone;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->isSelected() && itemIndex(lv->topLevelItem(i)) >= 0)
            gone << itemIndex(lv->topLevelItem(i));
    std::sort(gone.begin(), gone.end(), std::greater<>());
    for (const qsizetype i : gone)
        m_doc.shopping.removeAt(i);
    showShoppingList();
    setChanged(true);
    bShoppingListChanged = true;
}

void frmMenu::cmdEditShoopingListItem_Click()
{
    QTreeWidget* lv = ui->lvShopping;
    QTreeWidgetItem* row = lv->currentItem();
    if (!row || !row->isSelected()) {
        const QList<QTreeWidgetItem*> sel = lv->selectedItems();
        row = sel.isEmpty() ? nullptr : sel.first();
    }
    const qsizetype index = itemIndex(row);
    if (index < 0)
        return;
    ShoppingItem& item = m_doc.shopping[index];
    frmShoppingItem dlg(this);
    dlg.setItem(item.name, item.amountText, item.unit, item.prep, item.usedIn, orderKey(item.sectionOrder),
                item.sectionId);
    showModal(&dlg, this);
    if (dlg.bok) {
        // An edited item keeps its store section and is included.
        takeItemTexts(item, dlg);
        item.include = true;
        m_doc.sortShopping();
        setChanged(true);
        bShoppingListChanged = true;
    }
    showShoppingList();
}

void frmMenu::cmdNewShoppingListItem_Click()
{
    frmShoppingItem dlg(this);
    showModal(&dlg, this);
    if (dlg.bok) {
        ShoppingItem item;
        takeItemTexts(item, dlg);
        item.sectionId = dlg.storeSectionId();
        item.sectionName = dlg.storeSectionName();
        item.sectionOrder = dlg.storeSectionOrder();
        item.include = true;
        m_doc.shopping << item;
        m_doc.sortShopping();
        setChanged(true);
        bShoppingListChanged = true;
    }
    showShoppingList();
}

void frmMenu::shoppingItemChecked(QTreeWidgetItem* row)
{
    const bool checked = row->checkState(ShoppingColumn::Item) == Qt::Checked;
    const qint32 section = row->data(ShoppingColumn::Item, kSectionRole).toInt();
    const qsizetype index = itemIndex(row);
    // A header takes its section's items along; an item, its header.
    if (index >= 0) {
        if (m_doc.shopping.at(index).include == checked)
            return;   // a text change, not the check box
        m_doc.shopping[index].include = checked;
    } else {
        if (m_doc.sectionIncluded(section) == checked)
            return;
        m_doc.setSectionIncluded(section, checked);
    }
    QTreeWidget* lv = ui->lvShopping;
    m_filling = true;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        QTreeWidgetItem* r = lv->topLevelItem(i);
        if (r->data(ShoppingColumn::Item, kSectionRole).toInt() != section)
            continue;
        setChecked(r, itemIndex(r) >= 0 ? m_doc.shopping.at(itemIndex(r)).include : m_doc.sectionIncluded(section));
    }
    m_filling = false;
    bShoppingListChanged = true;
    setChanged(true);
}
