// The menu lines of the planner: filling, adding, removing, moving, entree or
// side dish, servings and labels, line and total cost, and the overview copy.

#include "menus/plannercolumns.h"
#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/localenumber.h"
#include "data/money.h"
#include "data/rounding.h"
#include "data/vederid.h"
#include "menus/menucosts.h"
#include "menus/menulines.h"
#include "menus/menusearch.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"
#include "recipes/recipelistmodel.h"

#include <QTimer>

#include <cmath>

namespace {

// A whole number from 0 to 999, or -1.
int countValue(const QString& text)
{
    double v = 0;
    const bool ok = readNumber(text, &v);
    if (!ok || v != std::floor(v) || v < 0 || v >= 1000)
        return -1;
    return static_cast<int>(v);
}

} // namespace

QTreeWidgetItem* frmMenu::selectedLine() const
{
    const QList<QTreeWidgetItem*> sel = ui->ListView1->selectedItems();
    return sel.isEmpty() ? nullptr : sel.first();
}

void frmMenu::markStaleWhenListed()
{
    if (ui->lvShopping->topLevelItemCount() > 0)
        bShoppingListStale = true;
}

bool frmMenu::fillMenuLines(QTreeWidget* lv, qint32 menuId, bool selectRows,
                           const std::function<QTreeWidgetItem*(RecordSet&, RecordSet&)>& makeRow)
{
    bool read = true;
    DataEnvironment& env = VederID();
    lv->clear();
    addHeaderRow(lv, 3);
    int group = 3;
    if (menuId != -1) {
        try {
            RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
            if (detail.isOpen())
                detail.close();
            // Only this menu's lines are read: the table holds every menu's.
            RecordSet& lines = DataEnvironment::runAdHoc(
                env.rs(QStringLiteral("RecipesToMenus")),
                QStringLiteral("SELECT * FROM RecipesToMenus WHERE MenuID=? ORDER BY Sequence"), {menuId});
            for (lines.moveFirst(); !lines.eof(); lines.moveNext()) {
                const QVariant storage = lines.value(QStringLiteral("StorageID"));
                if (!storage.isNull() && storage.toInt() != group && group == 3) {
                    addHeaderRow(lv, 2);
                    group = 2;
                }
                if (!storage.isNull() && storage.toInt() != group && group == 2) {
                    addHeaderRow(lv, 1);
                    group = 1;
                }
                if (detail.isOpen())
                    detail.close();
                env.run(QStringLiteral("RecipeDetail"), {lines.value(QStringLiteral("RecipeID")).toInt()});
                if (QTreeWidgetItem* row = makeRow(lines, detail)) {
                    lv->addTopLevelItem(row);
                    if (selectRows)
                        row->setSelected(true);
                }
                detail.close();
            }
            lines.close();
        } catch (const DataError& e) {
            // The list shows the headers alone.
            lv->clear();
            addHeaderRow(lv, 3);
            group = 3;
            read = false;
            tellUnread(QStringLiteral("The menu's recipes could not be read."), e);
        }
    }
    if (group == 3) {
        addHeaderRow(lv, 2);
        addHeaderRow(lv, 1);
    } else if (group == 2) {
        addHeaderRow(lv, 1);
    }
    return read;
}

void frmMenu::loadMenuRecipes()
{
    m_linesUnread = !fillMenuLines(ui->ListView1, plEditID, false, [](RecordSet& lines, RecordSet& detail) {
        const QString title = detail.eof() ? QString() : detail.value(QStringLiteral("Title")).toString();
        QVariant serv = lines.value(QStringLiteral("Servings"));
        if (serv.isNull() && !detail.eof())
            serv = detail.value(QStringLiteral("Servings"));
        const QVariant labels = lines.value(QStringLiteral("Labels"));
        const bool entree = lines.value(QStringLiteral("Type")).toInt() == int(MenuLineKind::Entree);
        const QString text = entree ? title : kSidePrefix + title;
        return makeLineRow(text, QString::number(qRound64(roundHalfEven(serv.toDouble()))),
                           QString::number(labels.isNull() ? 0 : qRound64(labels.toDouble())),
                           formatMoney(lines.value(QStringLiteral("Cost")).toDouble()),
                           QString::number(lines.value(QStringLiteral("RecipeID")).toInt()));
    });
    ui->ListView1->clearSelection();
    // Lines that could not be read cannot be planned: the save leaves the stored ones as they are.
    for (QWidget* w : {static_cast<QWidget*>(ui->ListView1), static_cast<QWidget*>(ui->cmdAddRecipe),
                       static_cast<QWidget*>(ui->cmdAdd2), static_cast<QWidget*>(ui->cmdRemove),
                       static_cast<QWidget*>(ui->cmdMoveUp), static_cast<QWidget*>(ui->cmdMoveDown)})
        w->setEnabled(!m_linesUnread);
    calcTotalCost();
}

int frmMenu::getStorageInsertIndex(int& iStorage) const
{
    if (iStorage < 1 || iStorage > 3)
        iStorage = 1;
    if (iStorage == 1)
        return -1;
    // Right above the next group's header, found by what the row is.
    const int next = iStorage - 1;
    QTreeWidget* lv = ui->ListView1;
    for (int i = 0; i < lv->topLevelItemCount(); ++i)
        if (headerRowGroup(lv->topLevelItem(i)) == next)
            return i + 1;
    return lv->topLevelItemCount() + 1;
}

void frmMenu::addRecipeToMenu(qint32 lRecipeID)
{
    DataEnvironment& env = VederID();
    RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
    if (detail.isOpen())
        detail.close();
    env.run(QStringLiteral("RecipeDetail"), {lRecipeID});
    if (detail.eof())
        return;
    const QString title = detail.value(QStringLiteral("Title")).toString();
    if (!checkNutritionalParameters() || !checkExcludedIngredients())
        return;
    // The checks may have closed or moved the record set; read the recipe again.
    if (!detail.isOpen() || detail.eof()) {
        if (detail.isOpen())
            detail.close();
        env.run(QStringLiteral("RecipeDetail"), {lRecipeID});
    }

    QTreeWidget* lv = ui->ListView1;
    const QVariant servings = detail.value(QStringLiteral("Servings"));
    const double serv = servings.isNull() ? 0 : servings.toDouble();
    QTreeWidgetItem* row = nullptr;
    if (detail.value(QStringLiteral("CategoryID")).toInt() == 1) {
        int group = detail.value(QStringLiteral("StorageID")).toInt();
        const int pos = getStorageInsertIndex(group);
        row = makeLineRow(title, QString(), QString(), QString(), QString());
        if (pos == -1 || pos > lv->topLevelItemCount())
            lv->addTopLevelItem(row);
        else
            lv->insertTopLevelItem(pos - 1, row);
    } else {
        row = makeLineRow(kSidePrefix + title, QString(), QString(), QString(), QString());
        QTreeWidgetItem* sel = selectedLine();
        const int at = sel ? lv->indexOfTopLevelItem(sel) + 1 : lv->topLevelItemCount();
        lv->insertTopLevelItem(at, row);
    }
    row->setText(LineColumn::Servings, QString::number(qRound64(serv)));
    row->setText(LineColumn::Labels, QStringLiteral("1"));
    row->setText(LineColumn::Cost, costText(lineCost(detail.value(QStringLiteral("Cost")), servings, serv)));
    row->setText(LineColumn::RecipeId, QString::number(lRecipeID));
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    calcTotalCost();
}

void frmMenu::cmdAddRecipe_Click()
{
    if (m_linesUnread) {
        beep();
        return;
    }
    ensureRecipeResults();
    WaitCursor wait;
    if (!ui->lvRecipes->isHidden()) {
        const std::vector<qint64> ids = m_recipeRows->selectedIds();
        if (ids.empty())
            return;
        for (const qint64 id : ids) {
            try {
                addRecipeToMenu(static_cast<qint32>(id));
            } catch (const DataError& e) {
                msgBox(QStringLiteral("The recipe could not be added.\r") + e.message(), vbOKOnly | vbExclamation,
                       QStringLiteral("Zestrel"));
            }
        }
    } else {
        QTreeWidget* src = ui->ListView2;
        QTreeWidget* lv = ui->ListView1;
        DataEnvironment& env = VederID();
        int group = 3;
        int offered = 0;
        QList<QTreeWidgetItem*> rows;
        for (int i = 0; i < src->topLevelItemCount(); ++i)
            rows << src->topLevelItem(i);
        for (QTreeWidgetItem* row : rows) {
            if (isHeaderRow(row)) {
                group = headerRowGroup(row);
                continue;
            }
            if (!row->isSelected())
                continue;
            ++offered;
            try {
                RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
                if (detail.isOpen())
                    detail.close();
                env.run(QStringLiteral("RecipeDetail"), {row->text(LineColumn::RecipeId).toInt()});
                if (detail.eof() || !checkNutritionalParameters() || !checkExcludedIngredients())
                    continue;
            } catch (const DataError& e) {
                msgBox(QStringLiteral("The recipe could not be added.\r") + e.message(), vbOKOnly | vbExclamation,
                       QStringLiteral("Zestrel"));
                continue;
            }
            int target = group;
            const int pos = getStorageInsertIndex(target);
            QTreeWidgetItem* copy = copyRow(row);
            if (pos == -1 || pos > lv->topLevelItemCount())
                lv->addTopLevelItem(copy);
            else
                lv->insertTopLevelItem(pos - 1, copy);
            lv->clearSelection();
            lv->setCurrentItem(copy);
            copy->setSelected(true);
        }
        if (offered == 0) {
            beep();
            return;
        }
    }
    calcTotalCost();
    markStaleWhenListed();
    setChanged(true);
    showCurrentMenuItem();
}

QString frmMenu::calcLineCost(const QString& sRecipeID, int iServings)
{
    return costText(recipeLineCost(sRecipeID.toLongLong(), iServings));
}

void frmMenu::calcTotalCost()
{
    ui->txtTotalCost->setText(menuTotalCost(menuLinesOf(ui->ListView1)).text());
}

void frmMenu::disableCurrentPanel()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->FrameCurrent), static_cast<QWidget*>(ui->opEntree),
                       static_cast<QWidget*>(ui->opSide), static_cast<QWidget*>(ui->txtServings),
                       static_cast<QWidget*>(ui->txtlabels), ui->udLabels, ui->udServings})
        w->setEnabled(false);
    ui->lblCurrentMenuItemName->setText(QString());
}

void frmMenu::showCurrentMenuItem()
{
    QTreeWidgetItem* row = selectedLine();
    if (!row || isHeaderRow(row)) {
        disableCurrentPanel();
        return;
    }
    bLoadingCurrentItem = true;
    for (QWidget* w : {static_cast<QWidget*>(ui->FrameCurrent), static_cast<QWidget*>(ui->opEntree),
                       static_cast<QWidget*>(ui->opSide), static_cast<QWidget*>(ui->txtServings),
                       static_cast<QWidget*>(ui->txtlabels), ui->udLabels, ui->udServings})
        w->setEnabled(true);
    QString name = row->text(LineColumn::Title);
    ui->lblCurrentMenuItemName->setText(name.remove(kSidePrefix));
    if (row->text(LineColumn::Title).contains(kSidePrefix))
        ui->opSide->setChecked(true);
    else
        ui->opEntree->setChecked(true);
    ui->txtServings->setText(row->text(LineColumn::Servings));
    ui->txtlabels->setText(row->text(LineColumn::Labels));
    bLoadingCurrentItem = false;
}

void frmMenu::loadOverview()
{
    QTreeWidget* lv = ui->lvOverview;
    lv->clear();
    for (int i = 0; i < ui->ListView1->topLevelItemCount(); ++i)
        lv->addTopLevelItem(copyRow(ui->ListView1->topLevelItem(i)));
    ui->txtTotalCostOverview->setText(ui->txtTotalCost->text());
}

void frmMenu::cmdRemove_Click()
{
    WaitCursor wait;
    QTreeWidget* lv = ui->ListView1;
    QTreeWidgetItem* row = selectedLine();
    if (!row)
        return;
    if (isHeaderRow(row)) {
        beep();
    } else {
        const int pos = lv->indexOfTopLevelItem(row);
        delete row;
        lv->clearSelection();
        if (pos < lv->topLevelItemCount()) {
            lv->setCurrentItem(lv->topLevelItem(pos));
            lv->topLevelItem(pos)->setSelected(true);
        }
        setChanged(true);
        markStaleWhenListed();
        calcTotalCost();
    }
    ListView1_Click();
}

void frmMenu::moveLine(int direction)
{
    WaitCursor wait;
    QTreeWidget* lv = ui->ListView1;
    QTreeWidgetItem* row = selectedLine();
    if (!row)
        return;
    const int pos = lv->indexOfTopLevelItem(row);
    if (isHeaderRow(row) || (direction < 0 && pos <= 1) || (direction > 0 && pos >= lv->topLevelItemCount() - 1)) {
        beep();
        return;
    }
    lv->takeTopLevelItem(pos);
    lv->insertTopLevelItem(pos + direction, row);
    lv->clearSelection();
    lv->setCurrentItem(row);
    row->setSelected(true);
    lv->scrollToItem(row);
    setChanged(true);
}

void frmMenu::setPlacement(bool side)
{
    if (bLoadingCurrentItem)
        return;
    WaitCursor wait;
    QTreeWidgetItem* row = selectedLine();
    if (!row)
        return;
    if (isHeaderRow(row)) {
        beep();
        return;
    }
    const QString text = row->text(LineColumn::Title);
    if (!side) {
        if (text.startsWith(kSidePrefix)) {
            row->setText(LineColumn::Title, text.mid(kSidePrefix.size()));
            row->setForeground(LineColumn::Title, QColor(Qt::black));
            setChanged(true);
        }
    } else if (!text.startsWith(kSidePrefix)) {
        row->setText(LineColumn::Title, kSidePrefix + text);
        row->setForeground(LineColumn::Title, QColor(Qt::black));
        setChanged(true);
    } else {
        beep();
    }
}

void frmMenu::ListView1_Click()
{
    QTreeWidget* lv = ui->ListView1;
    QTreeWidgetItem* row = selectedLine();
    if (row && isHeaderRow(row)) {
        for (int i = lv->indexOfTopLevelItem(row) + 1; i < lv->topLevelItemCount(); ++i) {
            QTreeWidgetItem* next = lv->topLevelItem(i);
            lv->clearSelection();
            lv->setCurrentItem(next);
            next->setSelected(true);
            row = next;
            if (!isHeaderRow(next))
                break;
        }
    }
    if (row && !isHeaderRow(row)) {
        showCurrentMenuItem();
        return;
    }
    lv->clearSelection();
    disableCurrentPanel();
}

void frmMenu::servingsChanged()
{
    if (bLoadingCurrentItem)
        return;
    QTreeWidgetItem* row = selectedLine();
    const int serv = countValue(ui->txtServings->text());
    if (!row || isHeaderRow(row) || serv < 0)
        return;
    // The number the box read, not its text: "8,0" is 8 servings.
    row->setText(LineColumn::Servings, QString::number(serv));
    markStaleWhenListed();
    try {
        row->setText(LineColumn::Cost, calcLineCost(row->text(LineColumn::RecipeId), serv));
    } catch (const DataError&) {
        // The line keeps its cost; the servings are taken.
    }
    calcTotalCost();
    setChanged(true);
}

bool frmMenu::checkCountBox(QLineEdit* box)
{
    if (!box->isEnabled() || !selectedLine() || isHeaderRow(selectedLine()) || countValue(box->text()) >= 0)
        return true;
    beep();
    QTimer::singleShot(0, box, [box] {
        box->setFocus(Qt::OtherFocusReason);
        box->selectAll();
    });
    return false;
}

void frmMenu::labelsChanged()
{
    if (bLoadingCurrentItem)
        return;
    QTreeWidgetItem* row = selectedLine();
    const int labels = countValue(ui->txtlabels->text());
    if (!row || isHeaderRow(row) || labels < 0)
        return;
    row->setText(LineColumn::Labels, QString::number(labels));
    setChanged(true);
}
