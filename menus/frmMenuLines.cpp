// The menu lines of the planner: showing, adding, removing, moving, entree or
// side dish, servings and labels, the total cost, and the overview copy. The
// lines are the open menu's; the list shows them.

#include "menus/plannercolumns.h"
#include "menus/frmMenu.h"
#include "ui_frmMenu.h"

#include "data/errors.h"
#include "data/localenumber.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "menus/menucosts.h"
#include "menus/menulines.h"
#include "menus/menustore.h"
#include "menus/planner_common.h"
#include "platform/msgbox.h"
#include "recipes/recipelistmodel.h"
#include "sharedui/unreadmark.h"

#include <QSignalBlocker>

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
    if (!m_doc.shopping.isEmpty())
        bShoppingListStale = true;
}

void frmMenu::showLines(qsizetype select)
{
    QTreeWidget* lv = ui->ListView1;
    {
        const QSignalBlocker quiet(lv);
        fillLineRows(lv, m_doc.lines);
    }
    if (QTreeWidgetItem* row = select >= 0 ? lineRow(lv, select) : nullptr) {
        lv->setCurrentItem(row);
        row->setSelected(true);
        lv->scrollToItem(row);
    }
}

void frmMenu::loadMenuRecipes()
{
    m_doc.lines.clear();
    m_doc.linesUnread = false;
    if (plEditID != -1) {
        try {
            m_doc.lines = readMenuLines(VederID().deVidur(), plEditID, LineCosts::AsStored);
        } catch (const DataError& e) {
            m_doc.linesUnread = true;
            tellUnread(QStringLiteral("the menu's recipes"), e, true);
        }
        // A line with a value that could not be read is shown, and the list
        // is left as stored: a save would write the value it does not know.
        for (const MenuLine& line : std::as_const(m_doc.lines))
            if (!line.unread.isEmpty() && !m_doc.linesUnread) {
                m_doc.linesUnread = true;
                tellUnread(QStringLiteral("the menu's recipes"), unreadableValue(line.unread.constFirst()), true);
            }
    }
    showLines();
    ui->ListView1->clearSelection();
    // Lines that could not be read cannot be planned: the save leaves the
    // stored ones as they are. The list still scrolls through every line.
    for (QWidget* w : {static_cast<QWidget*>(ui->cmdAddRecipe),
                       static_cast<QWidget*>(ui->cmdAdd2), static_cast<QWidget*>(ui->cmdRemove),
                       static_cast<QWidget*>(ui->cmdMoveUp), static_cast<QWidget*>(ui->cmdMoveDown)})
        w->setEnabled(!m_doc.linesUnread);
    ui->Label1_7->setText(m_doc.linesUnread ? QStringLiteral("Menu Items (could not be read)")
                                            : QStringLiteral("Menu Items"));
    calcTotalCost();
}

bool frmMenu::addRecipeToMenu(qint32 lRecipeID)
{
    DataEnvironment& env = VederID();
    RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
    if (detail.isOpen())
        detail.close();
    env.run(QStringLiteral("RecipeDetail"), {lRecipeID});
    if (detail.eof())
        return false;
    if (!checkNutritionalParameters() || !checkExcludedIngredients())
        return false;
    // The checks may have closed or moved the record set; read the recipe again.
    if (!detail.isOpen() || detail.eof()) {
        if (detail.isOpen())
            detail.close();
        env.run(QStringLiteral("RecipeDetail"), {lRecipeID});
    }
    const MenuLine line = lineForRecipe({lRecipeID, detail.value(QStringLiteral("Title")).toString(),
                                         detail.value(QStringLiteral("CategoryID")),
                                         detail.value(QStringLiteral("StorageID")),
                                         detail.value(QStringLiteral("Servings")), detail.value(QStringLiteral("Cost"))});
    QTreeWidgetItem* sel = selectedLine();
    const qsizetype at = m_doc.addRecipeLine(line, lineIndex(sel), headerRowGroup(sel));
    ui->ListView1->clearSelection();
    showLines(at);
    calcTotalCost();
    return true;
}

void frmMenu::cmdAddRecipe_Click()
{
    if (m_doc.linesUnread) {
        beep();
        return;
    }
    // The new line would take the box and drop the text refused in it.
    if (!checkCountBox(ui->txtServings, true) || !checkCountBox(ui->txtlabels, true))
        return;
    ensureRecipeResults();
    WaitCursor wait;
    // Only a line added changes the menu: recipes all declined leave it as it was.
    int added = 0;
    if (!ui->lvRecipes->isHidden()) {
        const std::vector<qint64> ids = m_recipeRows->selectedIds();
        if (ids.empty())
            return;
        for (const qint64 id : ids) {
            try {
                added += addRecipeToMenu(static_cast<qint32>(id)) ? 1 : 0;
            } catch (const DataError& e) {
                msgBox(failureMessage(QStringLiteral("The recipe could not be added."), e), vbOKOnly | vbExclamation,
                       QStringLiteral("Zestrel"));
            }
        }
    } else {
        // Another menu's selected lines, each to the end of the same group here.
        QTreeWidget* src = ui->ListView2;
        DataEnvironment& env = VederID();
        QList<qsizetype> picked;
        for (int i = 0; i < src->topLevelItemCount(); ++i)
            if (src->topLevelItem(i)->isSelected() && lineIndex(src->topLevelItem(i)) >= 0)
                picked << lineIndex(src->topLevelItem(i));
        if (picked.isEmpty()) {
            beep();
            return;
        }
        for (const qsizetype from : picked) {
            const MenuLine line = m_otherLines.at(from);
            try {
                RecordSet& detail = env.rs(QStringLiteral("RecipeDetail"));
                if (detail.isOpen())
                    detail.close();
                env.run(QStringLiteral("RecipeDetail"), {static_cast<qint32>(line.recipeId)});
                if (detail.eof() || !checkNutritionalParameters() || !checkExcludedIngredients())
                    continue;
            } catch (const DataError& e) {
                msgBox(failureMessage(QStringLiteral("The recipe could not be added."), e), vbOKOnly | vbExclamation,
                       QStringLiteral("Zestrel"));
                continue;
            }
            ui->ListView1->clearSelection();
            showLines(m_doc.addToGroup(line));
            ++added;
        }
    }
    if (added == 0)
        return;
    calcTotalCost();
    markStaleWhenListed();
    setChanged(true);
    showCurrentMenuItem();
}

void frmMenu::calcTotalCost()
{
    showTotalCost(ui->txtTotalCost);
}

void frmMenu::showTotalCost(QLineEdit* box)
{
    const std::optional<Money> total = m_doc.totalCost();
    box->setText(total ? total->text() : QString());
    markUnread(box, !total);
}

void frmMenu::disableCurrentPanel()
{
    for (QWidget* w : {static_cast<QWidget*>(ui->FrameCurrent), static_cast<QWidget*>(ui->opEntree),
                       static_cast<QWidget*>(ui->opSide), static_cast<QWidget*>(ui->txtServings),
                       static_cast<QWidget*>(ui->txtlabels), ui->udLabels, ui->udServings})
        w->setEnabled(false);
    ui->lblCurrentMenuItemName->setText(QString());
    // No line is current: the panel shows none of another line's (or menu's) values.
    bLoadingCurrentItem = true;
    for (QRadioButton* option : {ui->opEntree, ui->opSide}) {
        option->setAutoExclusive(false);
        option->setChecked(false);
        option->setAutoExclusive(true);
    }
    ui->txtServings->clear();
    ui->txtlabels->clear();
    bLoadingCurrentItem = false;
    m_countShown = {};
}

void frmMenu::showCurrentMenuItem()
{
    const qsizetype index = lineIndex(selectedLine());
    if (index < 0 || m_doc.linesUnread) {
        disableCurrentPanel();
        return;
    }
    const MenuLine& line = m_doc.lines.at(index);
    bLoadingCurrentItem = true;
    for (QWidget* w : {static_cast<QWidget*>(ui->FrameCurrent), static_cast<QWidget*>(ui->opEntree),
                       static_cast<QWidget*>(ui->opSide), static_cast<QWidget*>(ui->txtServings),
                       static_cast<QWidget*>(ui->txtlabels), ui->udLabels, ui->udServings})
        w->setEnabled(true);
    // A recipe no longer on file has no cost to work out for other servings:
    // the line keeps its servings and stored cost.
    for (QWidget* w : {static_cast<QWidget*>(ui->txtServings), static_cast<QWidget*>(ui->udServings)})
        w->setEnabled(!line.recipeGone);
    ui->lblCurrentMenuItemName->setText(lineTitle(line));
    if (line.isSideDish())
        ui->opSide->setChecked(true);
    else
        ui->opEntree->setChecked(true);
    ui->txtServings->setText(QString::number(qRound64(line.servings)));
    ui->txtlabels->setText(QString::number(line.labels));
    bLoadingCurrentItem = false;
    keepCountShown();
}

void frmMenu::loadOverview()
{
    fillLineRows(ui->lvOverview, m_doc.lines);
    showTotalCost(ui->txtTotalCostOverview);
}

void frmMenu::cmdRemove_Click()
{
    WaitCursor wait;
    QTreeWidget* lv = ui->ListView1;
    QTreeWidgetItem* row = selectedLine();
    if (!row)
        return;
    if (isHeaderRow(row) || m_doc.linesUnread) {
        beep();
    } else {
        // The row that then stands at its place is selected, a header too.
        const int pos = lv->indexOfTopLevelItem(row);
        m_doc.lines.removeAt(lineIndex(row));
        showLines();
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
    QTreeWidgetItem* row = selectedLine();
    if (!row)
        return;
    const qsizetype index = m_doc.linesUnread ? -1 : lineIndex(row);
    const qsizetype now = index < 0 ? -1 : m_doc.moveLine(index, direction);
    if (now < 0) {
        beep();
        return;
    }
    ui->ListView1->clearSelection();
    showLines(now);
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
    const qsizetype index = m_doc.linesUnread ? -1 : lineIndex(row);
    if (index < 0) {
        beep();
        return;
    }
    MenuLine& line = m_doc.lines[index];
    const MenuLineKind kind = side ? MenuLineKind::SideDish : MenuLineKind::Entree;
    if (line.kind == kind) {
        // A side dish made a side dish again beeps; an entree stays quietly.
        if (side)
            beep();
        return;
    }
    line.kind = kind;
    showLineRow(row, line);
    setChanged(true);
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

void frmMenu::countTyped(QLineEdit* box)
{
    if (bLoadingCurrentItem)
        return;
    // What the user typed, taken by the number rule; while the text is
    // refused, the line shows what it held before the typing began.
    const int value = countValue(box->text());
    if (value < 0) {
        putBackCount(box);
        // A text cleared or typed that the line refuses is an edit all the
        // same: Save is offered, and refuses it in words.
        typedChange();
        return;
    }
    // A text put in whole, not typed, is where the next typing starts from.
    if (setLineCount(box, value) && !box->isModified())
        keepCountShown();
}

void frmMenu::keepCountShown()
{
    const qsizetype index = lineIndex(selectedLine());
    m_countShown = {};
    if (index < 0 || index >= m_doc.lines.size())
        return;
    const MenuLine& line = m_doc.lines.at(index);
    m_countShown = {index, line.servings, line.labels, line.cost, bShoppingListStale};
}

void frmMenu::putBackCount(QLineEdit* box)
{
    QTreeWidgetItem* row = selectedLine();
    const qsizetype index = lineIndex(row);
    if (index < 0 || index != m_countShown.line)
        return;
    MenuLine& line = m_doc.lines[index];
    if (box == ui->txtServings) {
        if (line.servings == m_countShown.servings && line.cost == m_countShown.cost)
            return;
        line.servings = m_countShown.servings;
        line.cost = m_countShown.cost;
        bShoppingListStale = m_countShown.shoppingStale;
        calcTotalCost();
    } else {
        if (line.labels == m_countShown.labels)
            return;
        line.labels = m_countShown.labels;
    }
    showLineRow(row, line);
}

bool frmMenu::setLineCount(QLineEdit* box, int value)
{
    if (box == ui->txtServings)
        return setLineServings(value);
    setLineLabels(value);
    return true;
}

bool frmMenu::setLineServings(int serv)
{
    QTreeWidgetItem* row = selectedLine();
    const qsizetype index = lineIndex(row);
    if (index < 0)
        return false;
    MenuLine& line = m_doc.lines[index];
    std::optional<Money> cost;
    try {
        // The recipe's cost as it is now, for these servings.
        cost = recipeLineCost(line.recipeId, serv);
    } catch (const DataError& e) {
        // Servings without their cost would be stored at the old servings' cost.
        msgBox(failureMessage(QStringLiteral("The cost of %1 could not be read, so its servings were not changed.")
                                  .arg(line.title),
                              e),
               vbOKOnly | vbExclamation, QStringLiteral("Zestrel"));
        bLoadingCurrentItem = true;
        ui->txtServings->setText(QString::number(qRound64(line.servings)));
        bLoadingCurrentItem = false;
        return false;
    }
    line.servings = serv;
    line.cost = cost;
    markStaleWhenListed();
    showLineRow(row, line);
    calcTotalCost();
    setChanged(true);
    return true;
}

void frmMenu::setLineLabels(int labels)
{
    QTreeWidgetItem* row = selectedLine();
    const qsizetype index = lineIndex(row);
    if (index < 0)
        return;
    m_doc.lines[index].labels = labels;
    showLineRow(row, m_doc.lines[index]);
    setChanged(true);
}

void frmMenu::stepCount(QLineEdit* box, int delta)
{
    // The next whole number from the line's own, up to 999.
    const qsizetype index = lineIndex(selectedLine());
    if (index < 0)
        return;
    const MenuLine& line = m_doc.lines.at(index);
    const int now = box == ui->txtServings ? int(qRound64(line.servings)) : line.labels;
    const int next = qBound(0, now + delta, 999);
    // The value goes to the line; the box only shows it.
    const bool taken = next == now || setLineCount(box, next);
    bLoadingCurrentItem = true;
    box->setText(QString::number(taken ? next : now));
    bLoadingCurrentItem = false;
    keepCountShown();
}

bool frmMenu::countBoxRefuses(QLineEdit* box) const
{
    // A text the line took is already the line's; only a refused one is left.
    return box->isEnabled() && lineIndex(selectedLine()) >= 0 && countValue(box->text()) < 0;
}

bool frmMenu::checkCountBox(QLineEdit* box, bool tell)
{
    if (!countBoxRefuses(box))
        return true;
    // A count box is never empty: only correcting it helps.
    if (tell)
        tellRefused(box == ui->txtServings ? QStringLiteral("number of servings") : QStringLiteral("number of labels"),
                    box->text(), QStringLiteral("a whole number from 0 to 999: correct it"));
    else
        beep();
    focusRefused(box);
    return false;
}
