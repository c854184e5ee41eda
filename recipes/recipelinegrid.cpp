// The ingredient-line grid: its columns, the load of a recipe's lines and
// the four line buttons. The grid is the window's working copy of the lines;
// columns 4 to 6 hold the ingredient, sub-recipe and unit ids.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/amounts.h"
#include "data/rounding.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "recipes/recipegridcolumns.h"
#include "recipes/recipestore.h"
#include "sharedui/figurefit.h"

#include <QApplication>
#include <QHeaderView>
#include <QLocale>
#include <QStyleOptionHeader>

#include <algorithm>
#include <cmath>

namespace {

// The id, or 0 for none. One that cannot be read is 0 here too: the line
// then keeps it as stored (RecipeLine::stored) and names it.
qint32 idOf(const QVariant& v)
{
    return StoredNumber::whole(v).wholeNumber().value_or(0);
}

// The width a heading needs to show its text whole, measured in bold as the
// header measures a highlighted section.
int headingWidth(const QHeaderView* h, int section)
{
    QStyleOptionHeader opt;
    opt.initFrom(h);
    opt.section = section;
    QFont font = h->font();
    font.setBold(true);
    opt.fontMetrics = QFontMetrics(font);
    opt.text = h->model()->headerData(section, Qt::Horizontal).toString();
    return h->style()->sizeFromContents(QStyle::CT_HeaderSection, &opt, QSize(), h).width();
}

QString textOf(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

// A stored value as written, a number in its shortest plain form ("100000",
// "1e+308"), so that what the line holds is shown as it is.
QString storedText(const QVariant& v)
{
    if (v.typeId() == QMetaType::Double) {
        const double d = v.toDouble();
        if (std::isfinite(d) && std::abs(d) < 1e15 && d == std::trunc(d))
            return QString::number(qint64(d));
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    return textOf(v);
}

} // namespace

// The grid shows the recipe's rows as the value holds them; the hidden id
// columns mirror the value and are never read. A unit or item whose id
// cannot be read shows "could not be read" in its cell, and an amount text
// that says no number shows as stored, marked the same way.
void frmRecipe::showLine(int r)
{
    static const QString kUnread = QStringLiteral("could not be read");
    static const QString kGone = QStringLiteral("no longer on file");
    static const QString kNoRecipe = QStringLiteral("names no recipe");
    const RecipeLine& line = m_doc.row(r);
    const QStringList unread = line.unreadIds();
    auto id = [&](const char* column, qint32 value) {
        const auto it = line.stored.constFind(QLatin1String(column));
        return it != line.stored.constEnd() ? it->toString() : QString::number(value);
    };
    const bool unitUnread = unread.contains(QLatin1String("UnitID"));
    const bool itemUnread = unread.size() > (unitUnread ? 1 : 0);
    const QString ownItem = line.usesRecipe() ? QStringLiteral("IngrRecipeID") : QStringLiteral("IngredientID");
    const bool unitGone = line.gone.contains(QStringLiteral("UnitID"));
    const bool itemGone = line.gone.contains(ownItem);
    // An id in the column the line does not go by names its item cell.
    QStringList itemGoneWords;
    for (auto it = line.gone.cbegin(); it != line.gone.cend(); ++it)
        if (it.key() != QLatin1String("UnitID"))
            itemGoneWords << it.value();
    const bool noRecipe = line.storedWithoutRecipe && !itemUnread && itemGoneWords.isEmpty();
    const bool cellUnread[] = {line.amountUnread(), unitUnread || unitGone,
                               itemUnread || !itemGoneWords.isEmpty() || noRecipe};
    const auto goneTip = [](const QStringList& named) {
        return named.join(QStringLiteral("; ")) + QStringLiteral(" (no longer in the data file)");
    };
    const QString tips[] = {kUnread, unitUnread ? kUnread : goneTip({line.gone.value(QStringLiteral("UnitID"))}),
                            itemUnread ? kUnread
                            : noRecipe ? QStringLiteral("The line uses the unit RECIPE but names no recipe.")
                                       : goneTip(itemGoneWords)};
    const QStringList cells = {line.amountText,
                               unitUnread ? kUnread : unitGone ? kGone : line.unitName,
                               itemUnread ? kUnread : itemGone ? kGone : noRecipe ? kNoRecipe : line.name,
                               line.preparation,
                               id("IngredientID", line.ingredientId),
                               id("IngrRecipeID", line.subRecipeId),
                               id("UnitID", line.unitId)};
    for (int c = 0; c < GridColumn::Count; ++c) {
        setGridText(r, c, cells[c]);
        if (c < 3) {
            QTableWidgetItem* item = ui->MSFlexGrid1->item(r - 1, c);
            item->setForeground(cellUnread[c] ? QBrush(Qt::red) : QBrush());
            item->setToolTip(cellUnread[c] ? tips[c] : QString());
        }
    }
}

void frmRecipe::showLines()
{
    QTableWidget* g = ui->MSFlexGrid1;
    if (g->rowCount() != m_doc.rowCount())
        g->setRowCount(m_doc.rowCount());
    for (int r = 1; r <= m_doc.rowCount(); ++r)
        showLine(r);
    // A longer amount widens its column.
    sizeLineColumns();
    placeLineEditors();
}

// After a change of the value: the grid shows it, the nutrition boxes show
// what it worked out, and the recipe counts as changed.
void frmRecipe::documentChanged(bool changed)
{
    showLines();
    if (m_doc.takeNutrition())
        showNutrition();
    if (changed)
        setRecordChanged(true);
}

int frmRecipe::gridRows() const
{
    return ui->MSFlexGrid1->rowCount() + 1;
}

QString frmRecipe::gridText(int row, int col) const
{
    if (row < 1 || row >= gridRows())
        return {};
    const QTableWidgetItem* item = ui->MSFlexGrid1->item(row - 1, col);
    return item ? item->text() : QString();
}

void frmRecipe::setGridText(int row, int col, const QString& text)
{
    if (row < 1 || row >= gridRows())
        return;
    QTableWidgetItem* item = ui->MSFlexGrid1->item(row - 1, col);
    if (!item) {
        item = new QTableWidgetItem;
        item->setTextAlignment(col == GridColumn::Amount ? (Qt::AlignRight | Qt::AlignVCenter) : (Qt::AlignLeft | Qt::AlignVCenter));
        ui->MSFlexGrid1->setItem(row - 1, col, item);
    }
    item->setText(text);
}

int frmRecipe::gridCurrentRow() const
{
    return ui->MSFlexGrid1->currentRow() + 1;
}

int frmRecipe::gridCurrentCol() const
{
    return qMax(0, ui->MSFlexGrid1->currentColumn());
}

void frmRecipe::setGridCurrentCell(int row, int col)
{
    if (row < 1)
        ui->MSFlexGrid1->setCurrentCell(-1, -1);
    else
        ui->MSFlexGrid1->setCurrentCell(row - 1, col);
}

// The cell's rectangle in the coordinates of the grid's page, where the cell
// editors live; a row past the end stands just below the heading.
QRect frmRecipe::cellRect(int row, int col) const
{
    QTableWidget* g = ui->MSFlexGrid1;
    QRect r;
    if (row >= 1 && row < gridRows())
        r = g->visualRect(g->model()->index(row - 1, col));
    else
        r = QRect(g->columnViewportPosition(col), 0, g->columnWidth(col), g->verticalHeader()->defaultSectionSize());
    return QRect(g->viewport()->mapTo(g->parentWidget(), r.topLeft()), r.size());
}

void frmRecipe::setupLineGrid()
{
    QTableWidget* g = ui->MSFlexGrid1;
    g->setUpdatesEnabled(false);
    g->clear();
    const int rowHeight = ui->comboUnit->sizeHint().height();
    g->verticalHeader()->setMinimumSectionSize(rowHeight);
    g->verticalHeader()->setDefaultSectionSize(rowHeight);
    g->verticalHeader()->hide();
    g->setFocusPolicy(Qt::NoFocus);
    g->setRowCount(0);
    g->setColumnCount(GridColumn::Count);
    g->setHorizontalHeaderLabels({QStringLiteral("Amount"), QStringLiteral("Units"), QStringLiteral("Ingredient"),
                                  QStringLiteral("Preparation"), QString(), QString(), QString()});
    g->horizontalHeaderItem(0)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    for (int c = 1; c < 4; ++c)
        g->horizontalHeaderItem(c)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    for (int c = GridColumn::IngredientId; c < GridColumn::Count; ++c)
        g->setColumnHidden(c, true);
    g->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    sizeLineColumns();
    setGridCurrentCell(0, 0);
    rememberEditCell();
    g->setUpdatesEnabled(true);
}

// The four columns fill the viewport exactly, so the grid never scrolls
// sideways. Amount is wide enough for any amount the rule takes and for
// every amount the lines show, each whole; the others share the rest 2:3:4,
// none narrower than its heading.
void frmRecipe::sizeLineColumns()
{
    QTableWidget* g = ui->MSFlexGrid1;
    QHeaderView* h = g->horizontalHeader();
    const int w = g->viewport()->width();
    int headings[4];
    for (int c = 0; c < 4; ++c)
        headings[c] = headingWidth(h, c);
    // Whole in the cell and in the amount editor over it.
    const auto whole = [this, g](const QString& text) {
        const QString widest = figurefit::widest(g->font(), text);
        return qMax(figurefit::cellWidth(g, widest), figurefit::boxWidth(ui->txtAmount, widest));
    };
    int amount = std::max({int(roundHalfEven(w * 0.1, 0)), headings[0], whole(QStringLiteral("9999 15/16"))});
    for (int r = 1; r <= m_doc.rowCount(); ++r)
        amount = qMax(amount, whole(m_doc.row(r).amountText));
    // A text no rule reads may be long: the other headings stay whole.
    amount = qMin(amount, qMax(headings[0], w - headings[1] - headings[2] - headings[3]));
    const int rest = qMax(0, w - amount);
    const int units = qMax(headings[1], int(roundHalfEven(rest * 2.0 / 9, 0)));
    const int name = qMax(headings[2], int(roundHalfEven(rest * 3.0 / 9, 0)));
    const int widths[] = {amount, units, name, qMax(headings[3], w - amount - units - name)};
    for (int c = 0; c < 4; ++c)
        if (g->columnWidth(c) != widths[c])
            g->setColumnWidth(c, widths[c]);
}

void frmRecipe::loadRecipeLines()
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    DataEnvironment& env = VederID();
    RecordSet& rs = env.rs(QStringLiteral("ReciIngrLookup"));
    if (rs.isOpen())
        rs.close();
    env.run(QStringLiteral("ReciIngrLookup"), {plEditID});
    // The lines in the order of the last save.
    rs.setSort(QStringLiteral("OrderID ASC, ID ASC"));
    setupLineGrid();
    QList<RecipeLine> lines;
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            RecipeLine line;
            const QVariant text = rs.value(QStringLiteral("Amt"));
            line.amountText = textOf(text);
            if (text.isNull()) {
                // No text on file: its Amount is the amount, shown as the
                // kitchen fraction it reads, or as stored when it reads none.
                line.amountOnly = rs.value(QStringLiteral("Amount"));
                const std::optional<double> amount = line.amount();
                line.amountText = amount ? formatFraction(*amount) : storedText(*line.amountOnly);
            }
            line.unitName = textOf(rs.value(QStringLiteral("Unit")));
            line.preparation = textOf(rs.value(QStringLiteral("Preparation")));
            line.unitId = idOf(rs.value(QStringLiteral("RecipeIngredients.UnitID")));
            // A line names the item whose id it holds: the sub-recipe on a
            // RECIPE line, else the ingredient (none when it is gone).
            if (line.usesRecipe()) {
                line.subRecipeId = idOf(rs.value(QStringLiteral("IngrRecipeID")));
                line.name = textOf(rs.value(QStringLiteral("Recipe")));
            } else {
                line.ingredientId = idOf(rs.value(QStringLiteral("RecipeIngredients.IngredientID")));
                line.name = textOf(rs.value(QStringLiteral("Ingredient")));
            }
            if (line.ingredientId == 0 && line.subRecipeId == 0)
                line.name.clear();
            // A line with a value that cannot be read keeps what the file
            // holds, to be written back until the cook replaces it.
            line.stored = {{QStringLiteral("IngredientID"), rs.value(QStringLiteral("RecipeIngredients.IngredientID"))},
                           {QStringLiteral("IngrRecipeID"), rs.value(QStringLiteral("IngrRecipeID"))},
                           {QStringLiteral("UnitID"), rs.value(QStringLiteral("RecipeIngredients.UnitID"))},
                           {QStringLiteral("Amount"), rs.value(QStringLiteral("Amount"))},
                           {QStringLiteral("TextAmount"), rs.value(QStringLiteral("Amt"))},
                           {QStringLiteral("Preparation"), rs.value(QStringLiteral("Preparation"))}};
            line.gone = goneReferences(env.deVidur(), line);
            line.replaceStored({});
            line.storedWithoutRecipe = line.usesRecipe() && line.subRecipeId == 0
                                       && !line.unreadIds().contains(QStringLiteral("IngrRecipeID"));
            lines << line;
        }
    }
    rs.close();
    m_doc.load(lines, servingsValue());
    showLines();

    bLoadingRecord = true;
    const QVariant category = m_row.value(QStringLiteral("CategoryID"));
    const QVariant storage = m_row.value(QStringLiteral("StorageID"));
    selectComboByData(ui->comboType, category);
    selectComboByData(ui->comboStorage, storage);
    showStorageIcon(ui->comboStorage->currentData().toInt());
    loadKeywordList();
    m_doc.setLinesChanged(false);
    bLoadingRecord = false;
    QApplication::restoreOverrideCursor();
    if (!m_row.isEmpty())
        plEditID = m_row.value(QStringLiteral("RecipeID")).toInt();
    noteUnreadOnFile();
}

// The control being typed in is checked, and an open editor writes into its
// own cell, before the rows move under it.
bool frmRecipe::closeOpenEditor()
{
    return checkFocusedControl();
}

void frmRecipe::cmdInsert_Click()
{
    if (!closeOpenEditor())
        return;
    int r = gridCurrentRow();
    if (r < 1)
        r = 1;   // before any cell was entered, insert above the first line
    m_doc.insertRow(r);
    documentChanged(false);
    setGridCurrentCell(r, GridColumn::Amount);
    MSFlexGrid1_Click();
}

void frmRecipe::cmdIngredientRemove_Click()
{
    if (!closeOpenEditor())
        return;
    const int r = gridCurrentRow();
    if (r < 1) {
        beep();
        return;
    }
    documentChanged(m_doc.removeRow(r));
    setGridCurrentCell(r, GridColumn::Amount);
    MSFlexGrid1_Click();
}

// Moves the current line one row up (-1) or down (1); the last row does not
// move down, the first line not up.
void frmRecipe::moveCurrentLine(int direction)
{
    if (!closeOpenEditor())
        return;
    const int r = gridCurrentRow();
    const bool refused = direction > 0 ? (r < 1 || r >= gridRows() - 1) : r < 2;
    if (refused || !m_doc.moveRow(r, direction)) {
        beep();
        return;
    }
    documentChanged(true);
    setGridCurrentCell(r + direction, GridColumn::Amount);
    ui->MSFlexGrid1->scrollToItem(ui->MSFlexGrid1->item(r + direction - 1, 0));
    MSFlexGrid1_Click();
}

void frmRecipe::cmdMoveDown_Click()
{
    moveCurrentLine(1);
}

void frmRecipe::cmdMoveUp_Click()
{
    moveCurrentLine(-1);
}
