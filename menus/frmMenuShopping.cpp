// The planner's shopping list: generation from the menu's recipes, loading
// the stored list, editing items and sections, and the item count.

#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/amounts.h"
#include "data/globals.h"
#include "data/money.h"
#include "data/vederid.h"
#include "menus/frmShoppingItem.h"
#include "menus/menulines.h"
#include "menus/planner_common.h"
#include "platform/modal.h"
#include "platform/msgbox.h"

#include <QPainter>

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
        return text(7).compare(other.text(7), Qt::CaseInsensitive) < 0;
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

struct ShoppingLine {
    QString title, prep, name, unit, sectionName;
    qint32 ingrRecipeId = 0;
    double amount = 0;
    QVariant servings;
    QVariant sectionId, sectionOrder;
};

} // namespace

QTreeWidgetItem* frmMenu::sectionHeader(qint32 sectionId) const
{
    const QString key = QStringLiteral("CAT-") + QString::number(sectionId);
    QTreeWidget* lv = ui->lvShopping;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (lv->topLevelItem(i)->data(0, kKeyRole).toString() == key)
            return lv->topLevelItem(i);
    return nullptr;
}

QTreeWidgetItem* frmMenu::addSectionHeader(qint32 sectionId, const QString& name, int order, bool checked)
{
    auto* row = new ShoppingRow(QStringList{name.toUpper(), QString(), QString(), QString(), QString(), QString(),
                                            QString::number(sectionId), orderKey(order) + QStringLiteral("-A")});
    row->setData(0, kKeyRole, QStringLiteral("CAT-") + QString::number(sectionId));
    row->setIcon(0, sectionIcon());
    QFont f = ui->lvShopping->font();
    f.setBold(true);
    row->setFont(0, f);
    row->setForeground(0, kHeaderColour);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    row->setData(0, kCheckRole, checked);
    ui->lvShopping->addTopLevelItem(row);
    return row;
}

static QTreeWidgetItem* addItemRow(QTreeWidget* lv, const QStringList& cells, bool checked, const QString& key)
{
    auto* row = new ShoppingRow(cells);
    row->setData(0, kKeyRole, key);
    row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
    row->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
    row->setData(0, kCheckRole, checked);
    lv->addTopLevelItem(row);
    return row;
}

void frmMenu::sortShoppingList()
{
    ui->lvShopping->sortItems(7, Qt::AscendingOrder);
}

void frmMenu::cmdGenerateShoppingList_Click()
{
    QTreeWidget* lv = ui->lvShopping;
    glMsgAnswer = vbYes;
    if (lv->topLevelItemCount() > 0)
        glMsgAnswer = msgBox(QStringLiteral("Current Shopping List items will be lost.  \r\nGenerate Shopping List?"),
                             vbYesNo | vbQuestion, QStringLiteral("Generate Shopping List"));
    if (glMsgAnswer != vbYes)
        return;

    WaitCursor wait;
    m_filling = true;
    lv->setUpdatesEnabled(false);
    lv->clear();
    ui->cmdDeleteFromShoppingList->setEnabled(false);
    ui->cmdEditShoopingListItem->setEnabled(false);
    ShoppingTrail trail;
    QString failure;
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i) {
        QTreeWidgetItem* row = ui->ListView1->topLevelItem(i);
        if (isHeaderRow(row))
            continue;
        try {
            generateShoppingList(row->text(4).toInt(), row->text(1).toDouble(), false, trail);
        } catch (const DataError& e) {
            failure = e.message();
        }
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
    if (!trail.noServings.isEmpty())
        parts << QStringLiteral("These recipes have 0 servings, so none of their ingredients were added:\r   ")
                     + trail.noServings.join(QStringLiteral("\r   "));
    if (!trail.cycles.isEmpty())
        parts << QStringLiteral("These sub-recipes lead back to a recipe that uses them and were not added again:\r   ")
                     + trail.cycles.join(QStringLiteral("\r   "));
    if (!failure.isEmpty())
        parts << QStringLiteral("Some recipes could not be read; the shopping list is incomplete.\r") + failure;
    if (!parts.isEmpty())
        msgBox(parts.join(QStringLiteral("\r\r")), vbOKOnly | vbExclamation, QStringLiteral("Generate Shopping List"));
}

void frmMenu::generateShoppingList(qint32 recipeId, double servings, bool subRecipe, ShoppingTrail& trail)
{
    // A sub-recipe that leads back to a recipe being expanded is left out.
    const QString me = QString::number(recipeId);
    if (const qsizetype at = trail.ids.indexOf(recipeId); at >= 0) {
        const QString cycle = (trail.titles.mid(at) << trail.titles.at(at)).join(QStringLiteral(" > "));
        if (!trail.cycles.contains(cycle))
            trail.cycles << cycle;
        return;
    }

    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("RecipeShoppingListCreate"));
    if (rs.isOpen())
        rs.close();
    env.run(QStringLiteral("RecipeShoppingListCreate"), {me});
    // Our own copy: the nested calls run the same command again.
    QVector<ShoppingLine> lines;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
        ShoppingLine l;
        l.title = rs.value(QStringLiteral("Title")).toString();
        l.prep = rs.value(QStringLiteral("Preparation")).toString();
        l.name = rs.value(QStringLiteral("Name")).toString();
        l.unit = rs.value(QStringLiteral("UnitName")).toString();
        l.sectionName = rs.value(QStringLiteral("SectionName")).toString();
        l.ingrRecipeId = rs.value(QStringLiteral("IngrRecipeID")).toInt();
        l.amount = rs.value(QStringLiteral("Amount")).toDouble();
        l.servings = rs.value(QStringLiteral("Servings"));
        l.sectionId = rs.value(QStringLiteral("StoreSectionID"));
        l.sectionOrder = rs.value(QStringLiteral("SectionOrder"));
        lines << l;
    }
    rs.close();
    if (lines.isEmpty())
        return;
    // Without servings nothing can be scaled: the recipe adds no amounts.
    const double recipeServings = lines.first().servings.toDouble();
    if (!(recipeServings > 0)) {
        if (!trail.noServings.contains(lines.first().title))
            trail.noServings << lines.first().title;
        return;
    }
    if (subRecipe)
        servings *= recipeServings;
    trail.ids << recipeId;
    trail.titles << lines.first().title;

    QTreeWidget* lv = ui->lvShopping;
    for (const ShoppingLine& l : lines) {
        if (l.ingrRecipeId != 0) {
            generateShoppingList(l.ingrRecipeId, l.amount * (servings / recipeServings), true, trail);
            continue;
        }
        const double a = l.amount * servings / recipeServings;
        qint32 sectionId = l.sectionId.toInt();
        QString sectionName = l.sectionName;
        int order = l.sectionOrder.toInt();
        if (l.sectionId.isNull()) {
            // An ingredient without a store section goes to the default section.
            sectionId = 23;
            const QVariant name = env.deVidur().scalar(
                QStringLiteral("SELECT SectionName FROM StoreSections WHERE StoreSectionID=23"));
            sectionName = name.isNull() ? QStringLiteral("Other") : name.toString();
            order = env.deVidur().scalar(QStringLiteral("SELECT SectionOrder FROM StoreSections WHERE StoreSectionID=23")).toInt();
        }
        bool found = false;
        for (int i = 0; i < lv->topLevelItemCount() && !found; ++i)
            found = lv->topLevelItem(i)->text(6) == QString::number(sectionId);
        if (!found)
            addSectionHeader(sectionId, sectionName, order, true);
        addItemRow(lv,
                   {l.name, formatFraction(a), l.unit, l.prep, l.title, numberText(a), QString::number(sectionId),
                    orderKey(order) + QStringLiteral("-I-") + l.name},
                   true, QString());
    }
    trail.ids.removeLast();
    trail.titles.removeLast();
}

void frmMenu::loadShoppingList()
{
    ui->cmdDeleteFromShoppingList->setEnabled(false);
    ui->cmdEditShoopingListItem->setEnabled(false);
    QTreeWidget* lv = ui->lvShopping;
    m_filling = true;
    lv->setUpdatesEnabled(false);
    lv->clear();
    if (RecordSet* rs = menuRow()) {
        try {
            RecordSet& items = rs->child(QStringLiteral("MenuLookupShoppingItems"));
            QTreeWidgetItem* header = nullptr;
            bool included = false;
            for (items.moveFirst(); !items.eof(); items.moveNext()) {
                const qint32 section = items.value(QStringLiteral("StoreSectionID")).toInt();
                const int order = items.value(QStringLiteral("SectionOrder")).toInt();
                if (!header || header->text(6) != QString::number(section)) {
                    if (header && included)
                        header->setCheckState(0, Qt::Checked), header->setData(0, kCheckRole, true);
                    included = false;
                    // Two sections may share an order: one header per section.
                    header = sectionHeader(section);
                    if (!header)
                        header = addSectionHeader(section, items.value(QStringLiteral("SectionName")).toString(), order,
                                                  false);
                }
                const bool include = items.value(QStringLiteral("include")).toInt() != 0;
                const QString name = items.value(QStringLiteral("ItemName")).toString();
                addItemRow(lv,
                           {name, items.value(QStringLiteral("TextAmount")).toString(),
                            items.value(QStringLiteral("unit")).toString(), items.value(QStringLiteral("Prep")).toString(),
                            items.value(QStringLiteral("usedInTitle")).toString(),
                            numberText(items.value(QStringLiteral("Amount")).toDouble()), QString::number(section),
                            orderKey(order) + QStringLiteral("-I-") + name},
                           include, QStringLiteral("I-") + items.value(QStringLiteral("id")).toString());
                included = included || include;
            }
            if (header && included)
                header->setCheckState(0, Qt::Checked), header->setData(0, kCheckRole, true);
        } catch (const DataError& e) {
            msgBox(QStringLiteral("The shopping list could not be read.\r") + e.message(), vbOKOnly | vbExclamation,
                   QStringLiteral("Zestrel"));
        }
    }
    sortShoppingList();
    lv->setUpdatesEnabled(true);
    m_filling = false;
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
            sections << row->text(6);
            delete row;
        }
    }
    for (const QString& section : sections) {
        int count = 0;
        for (int i = 0; i < lv->topLevelItemCount() && count < 2; ++i)
            if (lv->topLevelItem(i)->text(6) == section)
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
    dlg.setItem(row->text(0), row->text(1), row->text(2), row->text(3), row->text(4), row->text(7).left(3),
                row->text(6).toInt());
    showModal(&dlg, this);
    if (dlg.bok) {
        m_filling = true;
        row->setText(0, dlg.itemName());
        row->setText(1, dlg.amountText());
        row->setText(2, dlg.unitText());
        row->setText(3, dlg.prepText());
        row->setText(4, dlg.usedInText());
        row->setText(5, numberText(parseFraction(dlg.amountText())));
        row->setText(6, QString::number(dlg.storeSectionId()));
        row->setText(7, orderKey(dlg.storeSectionOrder()) + QStringLiteral("-I-") + dlg.itemName());
        row->setCheckState(0, Qt::Checked);
        row->setData(0, kCheckRole, true);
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
            if (lv->topLevelItem(i)->text(6).toInt() == section)
                header = lv->topLevelItem(i);
        if (header) {
            header->setCheckState(0, Qt::Checked);
            header->setData(0, kCheckRole, true);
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
    const bool checked = item->checkState(0) == Qt::Checked;
    if (item->data(0, kCheckRole).toBool() == checked)
        return;   // a text change, not the check box
    QTreeWidget* lv = ui->lvShopping;
    m_filling = true;
    item->setData(0, kCheckRole, checked);
    const QString section = item->text(6);
    auto setRow = [](QTreeWidgetItem* row, bool on) {
        row->setCheckState(0, on ? Qt::Checked : Qt::Unchecked);
        row->setData(0, kCheckRole, on);
    };
    if (isHeaderRow(item)) {
        for (int i = 0; i < lv->topLevelItemCount(); ++i)
            if (lv->topLevelItem(i)->text(6).toInt() == section.toInt())
                setRow(lv->topLevelItem(i), checked);
    } else if (checked) {
        if (QTreeWidgetItem* header = sectionHeader(section.toInt()))
            setRow(header, true);
    } else {
        bool other = false;
        for (int i = 0; i < lv->topLevelItemCount() && !other; ++i) {
            QTreeWidgetItem* row = lv->topLevelItem(i);
            other = row != item && !isHeaderRow(row) && row->text(6) == section && row->checkState(0) == Qt::Checked;
        }
        if (!other)
            if (QTreeWidgetItem* header = sectionHeader(section.toInt()))
                setRow(header, false);
    }
    m_filling = false;
    bShoppingListChanged = true;
    setChanged(true);
}
