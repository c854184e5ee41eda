// The ingredient-line grid: its columns, the load of a recipe's lines and
// the four line buttons. The grid is the window's working copy of the lines;
// columns 4 to 6 hold the ingredient, sub-recipe and unit ids.

#include "recipes/frmRecipe.h"
#include "ui_frmRecipe.h"

#include "data/rounding.h"
#include "data/vederid.h"
#include "platform/msgbox.h"
#include "recipes/recipegridcolumns.h"

#include <QApplication>
#include <QHeaderView>

namespace {

QString idText(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QStringLiteral("0") : QString::number(v.toLongLong());
}

QString textOf(const QVariant& v)
{
    return v.isNull() || !v.isValid() ? QString() : v.toString();
}

} // namespace

QList<RecipeLine> frmRecipe::gridLines() const
{
    QList<RecipeLine> lines;
    for (int r = 1; r < gridRows(); ++r) {
        const QStringList cells = gridRowCells(r);
        using namespace GridColumn;
        RecipeLine line{r,
                        cells[Amount],
                        cells[Unit],
                        cells[Name],
                        cells[Prep],
                        cells[IngredientId].trimmed().toInt(),
                        cells[SubRecipeId].trimmed().toInt(),
                        cells[UnitId].trimmed().toInt()};
        if (!line.isBlank())
            lines << line;
    }
    return lines;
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

QStringList frmRecipe::gridRowCells(int row) const
{
    QStringList cells;
    for (int c = 0; c < GridColumn::Count; ++c)
        cells << gridText(row, c);
    return cells;
}

void frmRecipe::insertGridRow(int row, const QStringList& cells)
{
    ui->MSFlexGrid1->insertRow(row - 1);
    for (int c = 0; c < GridColumn::Count; ++c)
        setGridText(row, c, cells.value(c));
}

void frmRecipe::appendGridRow(const QStringList& cells)
{
    insertGridRow(gridRows(), cells);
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

// The four columns share the viewport's width, the last taking what the
// rounding of the others leaves, so that they fill it exactly.
void frmRecipe::sizeLineColumns()
{
    QTableWidget* g = ui->MSFlexGrid1;
    const int w = g->viewport()->width();
    const double shares[] = {0.1, 0.2, 0.3};
    int used = 0;
    for (int c = 0; c < 3; ++c) {
        g->setColumnWidth(c, int(roundHalfEven(w * shares[c], 0)));
        used += g->columnWidth(c);
    }
    g->setColumnWidth(3, qMax(0, w - used));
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
    if (rs.recordCount() > 0) {
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            const QString unit = textOf(rs.value(QStringLiteral("Unit")));
            appendGridRow({textOf(rs.value(QStringLiteral("Amt"))), unit,
                           textOf(rs.value(unit == QLatin1String("RECIPE") ? QStringLiteral("Recipe")
                                                                           : QStringLiteral("Ingredient"))),
                           textOf(rs.value(QStringLiteral("Preparation"))), idText(rs.value(QStringLiteral("IngrID"))),
                           idText(rs.value(QStringLiteral("IngrRecipeID"))),
                           idText(rs.value(QStringLiteral("RecipeIngredients.UnitID")))});
        }
    }
    appendGridRow({});
    rs.close();

    bLoadingRecord = true;
    const QVariant category = m_row.value(QStringLiteral("CategoryID"));
    const QVariant storage = m_row.value(QStringLiteral("StorageID"));
    selectComboByData(ui->comboType, category);
    selectComboByData(ui->comboStorage, storage);
    showStorageIcon(ui->comboStorage->currentData().toInt());
    loadKeywordList();
    bLinesChanged = false;
    bLoadingRecord = false;
    QApplication::restoreOverrideCursor();
    if (!m_row.isEmpty())
        plEditID = m_row.value(QStringLiteral("RecipeID")).toInt();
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
    insertGridRow(r, {});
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
    if (r == gridRows() - 1)
        appendGridRow({});
    ui->MSFlexGrid1->removeRow(r - 1);
    bLinesChanged = true;
    cmdRecalculate_Click();
    setRecordChanged(true);
    setGridCurrentCell(r, GridColumn::Amount);
    MSFlexGrid1_Click();
}

void frmRecipe::cmdMoveDown_Click()
{
    if (!closeOpenEditor())
        return;
    const int r = gridCurrentRow();
    if (r < 1 || r >= gridRows() - 1) {
        beep();
        return;
    }
    const QStringList cells = gridRowCells(r);
    ui->MSFlexGrid1->removeRow(r - 1);
    insertGridRow(r + 1, cells);
    setGridCurrentCell(r + 1, GridColumn::Amount);
    ui->MSFlexGrid1->scrollToItem(ui->MSFlexGrid1->item(r, 0));
    MSFlexGrid1_Click();
    bLinesChanged = true;
    setRecordChanged(true);
}

void frmRecipe::cmdMoveUp_Click()
{
    if (!closeOpenEditor())
        return;
    const int r = gridCurrentRow();
    if (r < 2) {
        beep();
        return;
    }
    const QStringList cells = gridRowCells(r);
    ui->MSFlexGrid1->removeRow(r - 1);
    insertGridRow(r - 1, cells);
    setGridCurrentCell(r - 1, GridColumn::Amount);
    ui->MSFlexGrid1->scrollToItem(ui->MSFlexGrid1->item(r - 2, 0));
    MSFlexGrid1_Click();
    bLinesChanged = true;
    setRecordChanged(true);
}
