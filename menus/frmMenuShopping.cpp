// The planner's shopping list: generation from the menu's recipes, loading
// the stored list, editing items and sections, and the item count.

#include "menus/plannercolumns.h"
#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/amounts.h"
#include "data/globals.h"
#include "data/money.h"
#include "data/vederid.h"
#include "menus/frmShoppingItem.h"
#include "menus/menulines.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "menus/shoppinggeneration.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QPainter>
#include <QSet>

namespace {

constexpr int kKeyRole = Qt::UserRole;          // "CAT-23", "I-7" or empty
constexpr int kCheckRole = Qt::UserRole + 1;    // check state last seen
const QColor kHeaderColour(61, 62, 153);

// Rows are kept in the order of the hidden sort key (column 8).
class ShoppingRow : public QTreeWidgetItem {
public:
    using QTreeWidgetItem::QTreeWidgetItem;
    bool operator<(const QTreeWidgetItem& other) const override
    {
        return text(ShoppingColumn::SortKey).compare(other.text(ShoppingColumn::SortKey), Qt::CaseInsensitive) < 0;
    }
};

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

// An item row's cells: what the item shows, then its amount, section and sort key.
QStringList itemCells(const ShoppingItem& item)
{
    return {item.name, item.amountText, item.unit, item.prep, item.usedIn, numberText(item.amount),
            QString::number(item.sectionId), orderKey(item.sectionOrder) + QStringLiteral("-I-") + item.name};
}

} // namespace

QTreeWidgetItem* frmMenu::sectionHeader(qint32 sectionId) const
{
    const QString key = QStringLiteral("CAT-") + QString::number(sectionId);
    QTreeWidget* lv = ui->lvShopping;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->data(ShoppingColumn::Item, kKeyRole).toString() == key)
            return lv->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* frmMenu::addSectionHeader(qint32 sectionId, const QString& name, int order, bool checked)
{
    auto* row = new ShoppingRow(QStringList{name.toUpper(), QString(), QString(), QString(), QString(), QString(),
                                            QString::number(sectionId), orderKey(order) + QStringLiteral("-A")});
    row->setData(ShoppingColumn::Item, kKeyRole, QStringLiteral("CAT-") + QString::number(sectionId));
    row->setIcon(ShoppingColumn::Item, sectionIcon());
    QFont f = ui->lvShopping->font();
    f.setBold(true);
    row->setFont(ShoppingColumn::Item, f);
    row->setForeground(ShoppingColumn::Item, kHeaderColour);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ShoppingColumn::Item, checked ? Qt::Checked : Qt::Unchecked);
    row->setData(ShoppingColumn::Item, kCheckRole, checked);
    ui->lvShopping->addTopLevelItem(row);
    return row;
}

static QTreeWidgetItem* addItemRow(QTreeWidget* lv, const QStringList& cells, bool checked, const QString& key)
{
    auto* row = new ShoppingRow(cells);
    row->setData(ShoppingColumn::Item, kKeyRole, key);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(ShoppingColumn::Item, checked ? Qt::Checked : Qt::Unchecked);
    row->setData(ShoppingColumn::Item, kCheckRole, checked);
    lv->addTopLevelItem(row);
    return row;
}

void frmMenu::sortShoppingList()
{
    ui->lvShopping->sortItems(ShoppingColumn::SortKey, Qt::AscendingOrder);
}

void frmMenu::cmdGenerateShoppingList_Click()
{
    QTreeWidget* lv = ui->lvShopping;
    // Nothing can be made from lines that could not be read.
    if (m_linesUnread) {
        beep();
        return;
    }
    glMsgAnswer = vbYes;
    // A stored list that could not be read is lost too.
    if (lv->topLevelItemCount() > 0 || m_shoppingUnread)
        glMsgAnswer = msgBox(QStringLiteral("Current Shopping List items will be lost.  \r\nGenerate Shopping List?"),
                             vbYesNo | vbQuestion, QStringLiteral("Generate Shopping List"));
    if (glMsgAnswer != vbYes)
        return;

    WaitCursor wait;
    m_filling = true;
    lv->setUpdatesEnabled(false);
    lv->clear();
    // A list made afresh replaces the stored one, whether that could be read or not.
    m_shoppingUnread = false;
    setShoppingEditable(true);
    ui->cmdDeleteFromShoppingList->setEnabled(false);
    ui->cmdEditShoopingListItem->setEnabled(false);
    const ShoppingGeneration made = generateShoppingItems(menuLinesOf(ui->ListView1));
    QSet<qint32> sections;
    for (const ShoppingItem& item : made.items) {
        if (!sections.contains(item.sectionId)) {
            addSectionHeader(item.sectionId, item.sectionName, item.sectionOrder, true);
            sections.insert(item.sectionId);
        }
        addItemRow(lv, itemCells(item), true, QString());
    }
    sortShoppingList();
    lv->setUpdatesEnabled(true);
    m_filling = false;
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
    if (!made.failure.isEmpty())
        parts << QStringLiteral("Some recipes could not be read; the shopping list is incomplete.\r") + made.failure;
    if (!parts.isEmpty())
        msgBox(parts.join(QStringLiteral("\r\r")), vbOKOnly | vbExclamation, QStringLiteral("Generate Shopping List"));
}

QList<ShoppingItem> frmMenu::shoppingItems() const
{
    QList<ShoppingItem> items;
    const QTreeWidget* lv = ui->lvShopping;
    for (int i = 0; i < lv->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* r = lv->topLevelItem(i);
        if (isHeaderRow(r))
            continue;
        ShoppingItem item;
        item.name = r->text(ShoppingColumn::Item);
        item.amountText = r->text(ShoppingColumn::AmountText);
        item.unit = r->text(ShoppingColumn::Unit);
        item.prep = r->text(ShoppingColumn::Prep);
        item.usedIn = r->text(ShoppingColumn::UsedIn);
        item.amount = r->text(ShoppingColumn::Amount).toDouble();
        item.sectionId = r->text(ShoppingColumn::SectionId).toInt();
        item.include = r->checkState(ShoppingColumn::Item) == Qt::Checked;
        items << item;
    }
    return items;
}

void frmMenu::loadShoppingList()
{
    ui->cmdDeleteFromShoppingList->setEnabled(false);
    ui->cmdEditShoopingListItem->setEnabled(false);
    QTreeWidget* lv = ui->lvShopping;
    m_filling = true;
    lv->setUpdatesEnabled(false);
    lv->clear();
    m_shoppingUnread = false;
    if (plEditID != -1) {
        try {
            QTreeWidgetItem* header = nullptr;
            bool included = false;
            for (const ShoppingItem& item : readShoppingItems(VederID().deVidur(), plEditID)) {
                if (!header || header->text(ShoppingColumn::SectionId) != QString::number(item.sectionId)) {
                    if (header && included)
                        header->setCheckState(ShoppingColumn::Item, Qt::Checked), header->setData(ShoppingColumn::Item, kCheckRole, true);
                    included = false;
                    // Two sections may share an order: one header per section.
                    header = sectionHeader(item.sectionId);
                    if (!header)
                        header = addSectionHeader(item.sectionId, item.sectionName, item.sectionOrder, false);
                }
                addItemRow(lv, itemCells(item), item.include, QString());
                included = included || item.include;
            }
            if (header && included)
                header->setCheckState(ShoppingColumn::Item, Qt::Checked), header->setData(ShoppingColumn::Item, kCheckRole, true);
        } catch (const DataError& e) {
            // Shown empty and not to be edited: the save leaves the stored items as
            // they are, unless a list is generated afresh.
            lv->clear();
            m_shoppingUnread = true;
            tellUnread(QStringLiteral("The shopping list could not be read."), e);
        }
    }
    setShoppingEditable(!m_shoppingUnread);
    sortShoppingList();
    lv->setUpdatesEnabled(true);
    m_filling = false;
}

void frmMenu::setShoppingEditable(bool editable)
{
    ui->lvShopping->setEnabled(editable);
    ui->cmdNewShoppingListItem->setEnabled(editable);
}

void frmMenu::updateShoppingItemCount()
{
    int items = 0;
    for (int i = 0; i < ui->lvShopping->topLevelItemCount(); ++i)
        if (!isHeaderRow(ui->lvShopping->topLevelItem(i)))
            ++items;
    ui->txtNumShoppingItems->setText(QString::number(items));
}

void frmMenu::cmdDeleteFromShoppingList_Click()
{
    QTreeWidget* lv = ui->lvShopping;
    QStringList sections;
    for (int i = lv->topLevelItemCount() - 1; i >= 0; --i) {
        QTreeWidgetItem* row = lv->topLevelItem(i);
        if (row->isSelected() && !isHeaderRow(row)) {
            sections << row->text(ShoppingColumn::SectionId);
            delete row;
        }
    }
    for (const QString& section : sections) {
        int count = 0;
        for (int i = 0; i < lv->topLevelItemCount() && count < 2; ++i)
            if (lv->topLevelItem(i)->text(ShoppingColumn::SectionId) == section)
                ++count;
        if (count == 1)
            delete sectionHeader(section.toInt());
    }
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
    if (!row || isHeaderRow(row))
        return;
    frmShoppingItem dlg(this);
    dlg.setItem(row->text(ShoppingColumn::Item), row->text(ShoppingColumn::AmountText), row->text(ShoppingColumn::Unit), row->text(ShoppingColumn::Prep), row->text(ShoppingColumn::UsedIn), row->text(ShoppingColumn::SortKey).left(3),
                row->text(ShoppingColumn::SectionId).toInt());
    showModal(&dlg, this);
    if (dlg.bok) {
        m_filling = true;
        row->setText(ShoppingColumn::Item, dlg.itemName());
        row->setText(ShoppingColumn::AmountText, dlg.amountText());
        row->setText(ShoppingColumn::Unit, dlg.unitText());
        row->setText(ShoppingColumn::Prep, dlg.prepText());
        row->setText(ShoppingColumn::UsedIn, dlg.usedInText());
        row->setText(ShoppingColumn::Amount, numberText(parseFraction(dlg.amountText())));
        row->setText(ShoppingColumn::SectionId, QString::number(dlg.storeSectionId()));
        row->setText(ShoppingColumn::SortKey, orderKey(dlg.storeSectionOrder()) + QStringLiteral("-I-") + dlg.itemName());
        row->setCheckState(ShoppingColumn::Item, Qt::Checked);
        row->setData(ShoppingColumn::Item, kCheckRole, true);
        m_filling = false;
        setChanged(true);
        bShoppingListChanged = true;
    }
    sortShoppingList();
}

void frmMenu::cmdNewShoppingListItem_Click()
{
    QTreeWidget* lv = ui->lvShopping;
    frmShoppingItem dlg(this);
    showModal(&dlg, this);
    if (dlg.bok) {
        m_filling = true;
        const qint32 section = dlg.storeSectionId();
        QTreeWidgetItem* header = nullptr;
        for (int i = 0; i < lv->topLevelItemCount() && !header; ++i)
            if (lv->topLevelItem(i)->text(ShoppingColumn::SectionId).toInt() == section)
                header = lv->topLevelItem(i);
        if (header) {
            header->setCheckState(ShoppingColumn::Item, Qt::Checked);
            header->setData(ShoppingColumn::Item, kCheckRole, true);
        } else {
            addSectionHeader(section, dlg.storeSectionName(), dlg.storeSectionOrder(), true);
        }
        addItemRow(lv,
                   {dlg.itemName(), dlg.amountText(), dlg.unitText(), dlg.prepText(), dlg.usedInText(),
                    numberText(parseFraction(dlg.amountText())), QString::number(section),
                    orderKey(dlg.storeSectionOrder()) + QStringLiteral("-I-") + dlg.itemName()},
                   true, QString());
        m_filling = false;
        setChanged(true);
        bShoppingListChanged = true;
    }
    sortShoppingList();
}

void frmMenu::shoppingItemChecked(QTreeWidgetItem* item)
{
    const bool checked = item->checkState(ShoppingColumn::Item) == Qt::Checked;
    if (item->data(ShoppingColumn::Item, kCheckRole).toBool() == checked)
        return;   // a text change, not the check box
    QTreeWidget* lv = ui->lvShopping;
    m_filling = true;
    item->setData(ShoppingColumn::Item, kCheckRole, checked);
    const QString section = item->text(ShoppingColumn::SectionId);
    auto setRow = [](QTreeWidgetItem* row, bool on) {
        row->setCheckState(ShoppingColumn::Item, on ? Qt::Checked : Qt::Unchecked);
        row->setData(ShoppingColumn::Item, kCheckRole, on);
    };
    if (isHeaderRow(item)) {
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->text(ShoppingColumn::SectionId).toInt() == section.toInt())
                setRow(lv->topLevelItem(i), checked);
    } else if (checked) {
        if (QTreeWidgetItem* header = sectionHeader(section.toInt()))
            setRow(header, true);
    } else {
        bool other = false;
        for (int i = 0; i < lv->topLevelItemCount() && !other; ++i) {
            QTreeWidgetItem* row = lv->topLevelItem(i);
            other = row != item && !isHeaderRow(row) && row->text(ShoppingColumn::SectionId) == section && row->checkState(ShoppingColumn::Item) == Qt::Checked;
        }
        if (!other)
            if (QTreeWidgetItem* header = sectionHeader(section.toInt()))
                setRow(header, false);
    }
    m_filling = false;
    bShoppingListChanged = true;
    setChanged(true);
}
