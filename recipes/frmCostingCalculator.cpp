#include "recipes/frmCostingCalculator.h"
#include "ui_frmCostingCalculator.h"

#include "data/money.h"
#include "data/utilities.h"
#include "platform/msgbox.h"
#include "sharedui/figurefit.h"
#include "recipes/frmRecipe.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QStyle>

namespace {

constexpr int kCostCol = 3;

} // namespace

frmCostingCalculator::frmCostingCalculator(QWidget* parent)
    : QDialog(parent)
    , ui(std::make_unique<Ui::frmCostingCalculator>())
{
    ui->setupUi(this);
    ui->txtTotal->setText(formatMoney(0));
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    ui->cmdOK->setIcon(style()->standardIcon(QStyle::SP_DialogOkButton));
    ui->cmdCancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));

    QTableWidget* g = ui->msfCosts;
    g->setColumnCount(4);
    g->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Amt"), QStringLiteral("Unit"), QStringLiteral("Cost")});
    g->horizontalHeaderItem(kCostCol)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->verticalHeader()->hide();
    g->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < 4; ++c)
        g->horizontalHeader()->setSectionResizeMode(c, QHeaderView::Fixed);
    g->setColumnWidth(1, 50);
    g->setColumnWidth(2, 110);
    // The cost column shows the most a cost can be typed as whole.
    const QString widestCost =
        figurefit::widest(g->font(), formatMoney(QString(ui->txtEditAmount->maxLength(), u'9').toDouble()));
    g->setColumnWidth(kCostCol, qMax(90, g->fontMetrics().horizontalAdvance(widestCost)
                                             + 4 * g->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4));

    for (QWidget* w : {ui->txtPrev, ui->txtNext, ui->txtEditAmount})
        w->stackUnder(g);
    for (QWidget* w : {static_cast<QWidget*>(ui->txtPrev), static_cast<QWidget*>(ui->txtNext),
                       static_cast<QWidget*>(ui->txtEditAmount)})
        w->installEventFilter(this);
    connect(g, &QTableWidget::currentCellChanged, this, [this](int row, int col) { cellEntered(row, col); });
    connect(g, &QTableWidget::cellClicked, this, [this](int row, int col) { cellEntered(row, col); });
    g->installEventFilter(this);
    // Scrolling keeps the edit: the editor follows its cell, and hides behind
    // the grid while the cell is out of view.
    connect(g->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (m_editing)
            placeEditor();
    });
    connect(ui->cmdOK, &QToolButton::clicked, this, &frmCostingCalculator::accept);
    connect(ui->cmdCancel, &QToolButton::clicked, this, [this] {
        bok = false;
        hide();
    });
}

frmCostingCalculator::~frmCostingCalculator() = default;

void frmCostingCalculator::setLines(const QStringList& items, const QStringList& amounts, const QStringList& units)
{
    QTableWidget* g = ui->msfCosts;
    bGridEvents = false;
    g->setRowCount(int(items.size()));
    for (int r = 0; r < items.size(); ++r) {
        const QString texts[] = {items[r], amounts.value(r), units.value(r),
                                 items[r].isEmpty() ? QString() : formatMoney(0)};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(texts[c]);
            if (c == kCostCol)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            g->setItem(r, c, item);
        }
    }
    bGridEvents = true;
}

QString frmCostingCalculator::totalText() const
{
    return ui->txtTotal->text();
}

void frmCostingCalculator::updateTotal()
{
    double total = 0;
    for (int r = 0; r < ui->msfCosts->rowCount(); ++r) {
        const QTableWidgetItem* item = ui->msfCosts->item(r, kCostCol);
        if (item && !item->text().isEmpty())
            total += parseMoney(item->text());
    }
    ui->txtTotal->setText(formatMoney(total));
    layoutColumns();
}

// Only cost cells of rows that name an item are edited.
void frmCostingCalculator::cellEntered(int row, int col)
{
    if (!bGridEvents || m_holdEditor || col != kCostCol || row < 0)
        return;
    const QTableWidgetItem* item = ui->msfCosts->item(row, col);
    if (!item || item->text().isEmpty())
        return;
    if (ui->txtEditAmount->hasFocus()) {
        editorLeaving();
        editorOpening();
    } else {
        ui->txtEditAmount->setFocus(Qt::OtherFocusReason);
    }
}

void frmCostingCalculator::editorOpening()
{
    QTableWidget* g = ui->msfCosts;
    if (g->currentColumn() != kCostCol || g->currentRow() < 0)
        return;
    QLineEdit* ed = ui->txtEditAmount;
    ed->setProperty("row", g->currentRow());
    ed->setText(g->item(g->currentRow(), kCostCol)->text());
    ed->selectAll();
    placeEditor();
    m_editing = true;
    // A click on the scroll bar would hand the focus to the grid, ending the
    // edit; through the editor as its proxy it stays where it is.
    g->verticalScrollBar()->setFocusPolicy(Qt::ClickFocus);
    g->verticalScrollBar()->setFocusProxy(ed);
}

void frmCostingCalculator::editorLeaving()
{
    m_editing = false;
    ui->msfCosts->verticalScrollBar()->setFocusProxy(nullptr);
    ui->msfCosts->verticalScrollBar()->setFocusPolicy(Qt::NoFocus);
    QLineEdit* ed = ui->txtEditAmount;
    const int row = ed->property("row").toInt();
    QTableWidgetItem* cell = ui->msfCosts->item(row, kCostCol);
    if (cell) {
        double v = 0;
        readNumber(ed->text(), &v);
        cell->setText(formatMoney(v));
        ed->setText(cell->text());
    }
    updateTotal();
    hideBehindGrid(ed);
}

// Over its cell while the cell is in view; behind the grid otherwise, where
// it keeps the focus and what is typed. Behind the grid it lies within it:
// below the lines it would stand over the total.
void frmCostingCalculator::placeEditor()
{
    QTableWidget* g = ui->msfCosts;
    QLineEdit* ed = ui->txtEditAmount;
    const QRect r = g->visualRect(g->model()->index(ed->property("row").toInt(), kCostCol));
    if (g->viewport()->rect().contains(r)) {
        ed->setGeometry(QRect(g->viewport()->mapTo(this, r.topLeft()), r.size()));
        ed->raise();
    } else {
        hideBehindGrid(ed);
    }
}

void frmCostingCalculator::hideBehindGrid(QWidget* w)
{
    QTableWidget* g = ui->msfCosts;
    w->setGeometry(QRect(g->geometry().topLeft(), w->size().boundedTo(g->size())));
    w->stackUnder(g);
}

// A key typed on a line scrolled out of view brings the line back first.
void frmCostingCalculator::showEditedLine()
{
    QTableWidget* g = ui->msfCosts;
    const int row = ui->txtEditAmount->property("row").toInt();
    if (m_editing && !g->viewport()->rect().contains(g->visualRect(g->model()->index(row, kCostCol))))
        g->scrollToItem(g->item(row, kCostCol));
}

bool frmCostingCalculator::editableCostIsCurrent() const
{
    const QTableWidget* g = ui->msfCosts;
    if (g->currentColumn() != kCostCol || g->currentRow() < 0)
        return false;
    const QTableWidgetItem* item = g->item(g->currentRow(), kCostCol);
    return item && !item->text().isEmpty();
}

int frmCostingCalculator::editableRow(int from, int step) const
{
    for (int r = from + step; r >= 0 && r < ui->msfCosts->rowCount(); r += step) {
        const QTableWidgetItem* item = ui->msfCosts->item(r, kCostCol);
        if (item && !item->text().isEmpty())
            return r;
    }
    return -1;
}

// An empty cost counts 0; any other text must be a number. A refused cost
// stays in the editor, which keeps the focus, so no amount is lost unseen.
bool frmCostingCalculator::costAccepted() const
{
    const QString text = ui->txtEditAmount->text();
    return !m_editing || text.trimmed().isEmpty() || readNumber(text);
}

void frmCostingCalculator::refuseCost()
{
    beep();
    m_holdEditor = true;
    QMetaObject::invokeMethod(this, [this] {
        QTableWidget* g = ui->msfCosts;
        bGridEvents = false;
        g->setCurrentCell(ui->txtEditAmount->property("row").toInt(), kCostCol);
        bGridEvents = true;
        ui->txtEditAmount->setFocus(Qt::OtherFocusReason);
        m_holdEditor = false;
    }, Qt::QueuedConnection);
}

// Tab and Shift+Tab in the editor go through a trap before or after it and
// come back on the next or previous line's cost.
void frmCostingCalculator::moveToLine(int step)
{
    QTableWidget* g = ui->msfCosts;
    const int target = editableRow(ui->txtEditAmount->property("row").toInt(), step);
    if (target >= 0) {
        bGridEvents = false;
        g->setCurrentCell(target, kCostCol);
        g->scrollToItem(g->item(target, kCostCol));
        bGridEvents = true;
    }
    ui->txtEditAmount->setFocus(Qt::OtherFocusReason);
}

// Down and Up in the editor: the same move as Tab and Shift+Tab, without
// the trip through the traps.
void frmCostingCalculator::stepLine(int step)
{
    QTableWidget* g = ui->msfCosts;
    const int target = editableRow(ui->txtEditAmount->property("row").toInt(), step);
    editorLeaving();
    if (target >= 0) {
        bGridEvents = false;
        g->setCurrentCell(target, kCostCol);
        g->scrollToItem(g->item(target, kCostCol));
        bGridEvents = true;
    }
    editorOpening();
}

bool frmCostingCalculator::eventFilter(QObject* watched, QEvent* e)
{
    if (watched == ui->msfCosts && e->type() == QEvent::FocusIn
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        // The grid takes the focus from a click anywhere in it, its scroll
        // bar included. Left on a highlighted cost once the click is done,
        // the focus goes back to the cost editor, so typing replaces the cost.
        QMetaObject::invokeMethod(this, [this] {
            if (ui->msfCosts->hasFocus() && bGridEvents && !m_holdEditor && editableCostIsCurrent())
                ui->txtEditAmount->setFocus(Qt::OtherFocusReason);
        }, Qt::QueuedConnection);
    }
    if (watched == ui->txtEditAmount) {
        if (e->type() == QEvent::Wheel) {
            // The wheel over the editor scrolls the lines, as over any cell.
            QCoreApplication::sendEvent(ui->msfCosts->verticalScrollBar(), e);
            return true;
        }
        if (e->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(e);
            showEditedLine();
            const bool stepping = (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up)
                               && !(key->modifiers() & Qt::AltModifier);
            const bool leaving = key->key() == Qt::Key_Backtab || key->key() == Qt::Key_Tab
                              || key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || stepping;
            const bool ok = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (leaving && !ok && !costAccepted()) {
                beep();
                return true;
            }
            if (key->key() == Qt::Key_Backtab || (key->key() == Qt::Key_Tab && (key->modifiers() & Qt::ShiftModifier))) {
                ui->txtPrev->setFocus(Qt::BacktabFocusReason);
                return true;
            }
            if (key->key() == Qt::Key_Tab) {
                ui->txtNext->setFocus(Qt::TabFocusReason);
                return true;
            }
            if (stepping) {
                stepLine(key->key() == Qt::Key_Down ? 1 : -1);
                return true;
            }
            if (ok) {
                accept();
                return true;
            }
        } else if (e->type() == QEvent::FocusIn) {
            // Also when the focus was given before the window became active:
            // the window system then reports it only with the activation.
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (!m_holdEditor && (!m_editing || (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)))
                editorOpening();
        } else if (e->type() == QEvent::FocusOut) {
            const auto reason = static_cast<QFocusEvent*>(e)->reason();
            if (m_editing && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
                if (costAccepted())
                    editorLeaving();
                else
                    refuseCost();
            }
        }
    } else if (e->type() == QEvent::FocusIn && (watched == ui->txtNext || watched == ui->txtPrev)) {
        const int step = watched == ui->txtNext ? 1 : -1;
        QMetaObject::invokeMethod(this, [this, step] { moveToLine(step); }, Qt::QueuedConnection);
    }
    return QDialog::eventFilter(watched, e);
}

void frmCostingCalculator::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    layoutColumns();
    if (!m_shown) {
        m_shown = true;
        // Start on the first cost, so that the keyboard alone can fill them in.
        const int first = editableRow(-1, 1);
        ui->msfCosts->setFocus(Qt::OtherFocusReason);
        if (first >= 0)
            ui->msfCosts->setCurrentCell(first, kCostCol);
    }
}

void frmCostingCalculator::resizeEvent(QResizeEvent* e)
{
    QDialog::resizeEvent(e);
    layoutColumns();
}

// The total stands under the cost column, its right edge on the column's.
void frmCostingCalculator::layoutColumns()
{
    QTableWidget* g = ui->msfCosts;
    const QPoint colLeft = g->viewport()->mapTo(this, QPoint(g->columnViewportPosition(kCostCol), 0));
    // Wider where the total needs it, never showing part of it.
    const int width = qMax(g->columnWidth(kCostCol), figurefit::boxWidth(ui->txtTotal, ui->txtTotal->text()));
    ui->txtTotal->setGeometry(colLeft.x() + g->columnWidth(kCostCol) - width, g->geometry().bottom() + 3, width,
                              ui->txtTotal->sizeHint().height());
    for (QWidget* trap : {ui->txtPrev, ui->txtNext})
        hideBehindGrid(trap);
    if (m_editing)
        placeEditor();
    else
        hideBehindGrid(ui->txtEditAmount);
}

// OK, clicked or by Enter, first takes in the cost still being typed: the
// button takes no focus, so the editor is not left by it.
void frmCostingCalculator::accept()
{
    if (!costAccepted()) {
        // OK stops on the cost in words: the line, and the text that is no amount.
        const int row = ui->txtEditAmount->property("row").toInt();
        const QTableWidgetItem* item = ui->msfCosts->item(row, 0);
        msgBox(QStringLiteral("Line %1 (%2): the cost \"%3\" is not an amount. Type an amount, or clear the cost.")
                   .arg(row + 1)
                   .arg(item ? item->text() : QString(), ui->txtEditAmount->text()),
               vbOKOnly | vbExclamation, windowTitle());
        ui->txtEditAmount->setFocus(Qt::OtherFocusReason);
        ui->txtEditAmount->selectAll();
        return;
    }
    if (m_editing)
        editorLeaving();
    // The recipe's cost box takes only a cost from $0.00 to its limit; the
    // line costs stay here to be mended. The editor that had the focus opens
    // again: the focus itself comes back once the message is gone.
    double total = 0;
    if (readNumber(ui->txtTotal->text(), &total) && (total > frmRecipe::kMaxCost || total < 0)) {
        if (total > frmRecipe::kMaxCost)
            frmRecipe::tellCostTooHigh();
        else
            msgBox(QStringLiteral("The recipe cost cannot be less than %1.").arg(formatMoney(0)),
                   vbOKOnly | vbExclamation, QStringLiteral("Recipe"));
        if (focusWidget() == ui->txtEditAmount)
            editorOpening();
        return;
    }
    bok = true;
    hide();
}

void frmCostingCalculator::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        accept();
        return;
    }
    QDialog::keyPressEvent(e);
}

void frmCostingCalculator::closeEvent(QCloseEvent* e)
{
    bok = false;
    QDialog::closeEvent(e);
}
