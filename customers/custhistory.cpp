// The customer editor's histories: the menus served with their cost and
// charge, and the recipes served with how often and when last, each within a
// date range.

#include "customers/frmCustDetail.h"
#include "ui_frmCustDetail.h"

#include "data/money.h"
#include "data/storednumber.h"
#include "data/vederid.h"
#include "reports/reportformat.h"
#include "sharedui/figurefit.h"

#include <QDateTime>
#include <QLabel>
#include <QScrollBar>

#include <optional>
#include <string_view>

namespace {

// Trims the text and parses its first ten characters as an ISO date, so "2004-03-15 00:00:00"
// gives 15 March 2004; otherwise the variant's own date conversion decides, which may leave an
// invalid date.
QDate asDate(const QVariant& v)
{
    const QString s = v.toString().trimmed();
    QDate d = QDate::fromString(s.left(10), Qt::ISODate);
    if (!d.isValid())
        d = v.toDate();
    return d;
}

// Inclusive date range over ISO date texts.
QString rangeFilter(const QString& column, const QDate& from, const QDate& to)
{
    // Covers whole days at both ends: "Service Date" from 1999-01-01 to 2005-06-30 gives "[Service
    // Date] >= '1999-01-01 00:00:00' and [Service Date] <= '2005-06-30 23:59:59'"; the brackets
    // let a column name contain a space.
    return QStringLiteral("[%1] >= '%2 00:00:00' and [%1] <= '%3 23:59:59'")
        .arg(column, from.toString(Qt::ISODate), to.toString(Qt::ISODate));
}

// The new item is owned by whichever table it is passed to through setItem.
QTableWidgetItem* cell(const QString& text, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter)
{
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(align);
    return item;
}

// Shared by cell tooltips, total tooltips and the note label, so they all read the same.
const QString kUnreadNote = QStringLiteral("could not be read");

// A money figure, or an empty cell that says it could not be read.
QTableWidgetItem* moneyCell(const std::optional<double>& value)
{
    QTableWidgetItem* item = cell(value ? formatMoney(*value) : QString(), Qt::AlignRight | Qt::AlignVCenter);
    if (!value)
        item->setToolTip(kUnreadNote);
    return item;
}

// Closes the record set before rerunning and drops any filter or sort left by an earlier range or
// header click, so the rows come back whole; the returned pointer is the environment's own record
// set.
RecordSet* openHistory(const char* command, qint32 customerId)
{
    DataEnvironment& env = VederID();
    RecordSet& r = env.rs(QLatin1String(command));
    if (r.isOpen())
        r.close();
    r.setFilter(QString());
    r.setSort(QString());
    env.run(QLatin1String(command), {customerId});
    return &r;
}

} // namespace

void frmCustDetail::resetHistoryRanges()
{
    // The widest range: 1 January 1999 to two years past today; signal blockers keep these dates
    // from emitting dateChanged to anything connected.
    const QDate from(1999, 1, 1);
    const QDate to = QDate::currentDate().addYears(2);
    for (QDateEdit* d : {ui->txtMenuHistoryDateFrom, ui->txtReciHistFromDate}) {
        const QSignalBlocker block(d);
        d->setDate(from);
    }
    for (QDateEdit* d : {ui->MenuHistoryDateto, ui->txtReciHistToDate}) {
        const QSignalBlocker block(d);
        d->setDate(to);
    }
}

// A history that cannot be read is shown empty under its frame's note, and
// named in a message.
void frmCustDetail::readHistory(const char* command)
{
    // Compares the text, not the pointer, so any "MenuHistory" string matches.
    const bool menus = command == std::string_view("MenuHistory");
    bool unread = false;
    try {
        openHistory(command, piEditID);
    } catch (const DataError& err) {
        // Closing the set on failure makes the fill methods see it as not open and show an empty
        // grid.
        RecordSet& r = VederID().rs(QLatin1String(command));
        if (r.isOpen())
            r.close();
        unread = true;
        noteUnreadList(command, menus ? "menu history" : "recipe history", err);
    }
    markUnread(menus ? ui->Frame5 : ui->Frame4, unread);
    (menus ? ui->datagridMenuHistory : ui->datagridRecipeHistory)->setEnabled(!unread);
    // While a customer is being shown, the message comes once it stands.
    if (unread && !bLoading)
        reportUnreadLists();
}

// Only the visible tab's history is re-read, and only when marked stale.
void frmCustDetail::showCurrentHistory()
{
    const QWidget* tab = ui->SSTab1->currentWidget();
    if (tab == ui->tabMenuHistory && m_menuHistoryStale)
        applyMenuHistoryRange();
    else if (tab == ui->tabRecipeHistory && m_recipeHistoryStale)
        applyRecipeHistoryRange();
}

// --- menu history ----------------------------------------------------------------

void frmCustDetail::loadMenuHistory()
{
    readHistory("MenuHistory");
    fillMenuHistory();
}

void frmCustDetail::applyMenuHistoryRange()
{
    // The flag is cleared before reading so one apply reads at most once, even when the read
    // fails.
    if (m_menuHistoryStale) {
        m_menuHistoryStale = false;
        readHistory("MenuHistory");
    }
    RecordSet& r = VederID().rs(QStringLiteral("MenuHistory"));
    // A history that could not be read has no rows to filter; the fill still runs to clear the
    // grid and headers.
    if (!r.isOpen()) {
        fillMenuHistory();
        return;
    }
    r.setFilter(rangeFilter(QStringLiteral("Service Date"), ui->txtMenuHistoryDateFrom->date(),
                            ui->MenuHistoryDateto->date()));
    fillMenuHistory();
}

void frmCustDetail::fillMenuHistory()
{
    QTableWidget* grid = ui->datagridMenuHistory;
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(4);
    grid->setHorizontalHeaderLabels({QStringLiteral("ID"), QStringLiteral("Service Date"), QStringLiteral("Cost"),
                                     QStringLiteral("Charge")});
    // Totals start at zero and turn empty for good once any row's figure is unreadable: costs
    // 12.50, unreadable, 3.00 leave the cost total empty, while the charge total still sums
    // normally.
    std::optional<double> cost = 0.0, charge = 0.0;
    RecordSet& r = VederID().rs(QStringLiteral("MenuHistory"));
    if (r.isOpen()) {
        const auto right = Qt::AlignRight | Qt::AlignVCenter;
        int row = 0;
        // The row count is set up front from recordCount; the loop fills one row per record.
        grid->setRowCount(r.recordCount());
        for (r.moveFirst(); !r.eof(); r.moveNext(), ++row) {
            // A figure that cannot be read (a menu's cost with a line's cost
            // stored as text) shows empty, and so does any sum of it.
            const std::optional<double> c = StoredNumber::of(r.value(QStringLiteral("Cost"))).orBlank(0);
            const std::optional<double> ch = StoredNumber::of(r.value(QStringLiteral("Charge"))).orBlank(0);
            cost = c && cost ? std::optional(*cost + *c) : std::nullopt;
            charge = ch && charge ? std::optional(*charge + *ch) : std::nullopt;
            grid->setItem(row, 0, cell(r.value(QStringLiteral("ID")).toString(), right));
            grid->setItem(row, 1, cell(shortDateText(asDate(r.value(QStringLiteral("Service Date"))))));
            grid->setItem(row, 2, moneyCell(c));
            grid->setItem(row, 3, moneyCell(ch));
        }
    }
    markUnreadFigures(!cost || !charge);
    grid->verticalHeader()->setVisible(false);
    // Row height is the font's line height plus 6 pixels.
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    grid->setColumnWidth(0, 60);
    grid->setColumnWidth(1, 110);
    grid->setColumnWidth(2, 100);
    grid->setColumnWidth(3, 100);
    // A longer figure widens its column, so that no cell shows part of it.
    for (int column : {2, 3}) {
        QString longest;
        for (int row = 0; row < grid->rowCount(); ++row)
            if (const QTableWidgetItem* item = grid->item(row, column); item && item->text().size() > longest.size())
                longest = item->text();
        figurefit::widenColumn(grid->horizontalHeader(), column, longest);
    }
    // The grid is fixed to its columns plus the vertical scrollbar and 4 pixels: with the starting
    // widths, 60+110+100+100 = 370 before the scrollbar.
    int columns = 0;
    for (int column = 0; column < grid->columnCount(); ++column)
        columns += grid->columnWidth(column);
    grid->setFixedWidth(columns + grid->verticalScrollBar()->sizeHint().width() + 4);
    // The note first: a total too long for its box takes itself as its tip.
    ui->txtMhistCostTotal->setToolTip(cost ? QString() : kUnreadNote);
    ui->txtMhistChargeTotal->setToolTip(charge ? QString() : kUnreadNote);
    ui->txtMhistCostTotal->setText(cost ? formatMoney(*cost) : QString());
    ui->txtMhistChargeTotal->setText(charge ? formatMoney(*charge) : QString());
}

// The note under the totals that the empty figures could not be read.
void frmCustDetail::markUnreadFigures(bool unread)
{
    // The note label is created on first need under Frame5 and found again by its object name;
    // while no label exists and nothing is unread, nothing is created.
    auto* note = findChild<QLabel*>(QStringLiteral("lblMhistUnread"));
    if (!note) {
        if (!unread)
            return;
        note = new QLabel(kUnreadNote, ui->Frame5);
        note->setObjectName(QStringLiteral("lblMhistUnread"));
        note->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        ui->mhistColumn->addWidget(note);
    }
    note->setVisible(unread);
}

// --- recipe history ----------------------------------------------------------------

void frmCustDetail::loadRecipeHistory()
{
    readHistory("RecipeHistory");
    fillRecipeHistory();
}

void frmCustDetail::applyRecipeHistoryRange()
{
    if (m_recipeHistoryStale) {
        m_recipeHistoryStale = false;
        readHistory("RecipeHistory");
    }
    RecordSet& r = VederID().rs(QStringLiteral("RecipeHistory"));
    if (!r.isOpen()) {
        fillRecipeHistory();
        return;
    }
    r.setFilter(rangeFilter(QStringLiteral("Last Served"), ui->txtReciHistFromDate->date(),
                            ui->txtReciHistToDate->date()));
    fillRecipeHistory();
}

void frmCustDetail::sortRecipeHistory(int column)
{
    // Column index 0 to 2 maps to these sort names; any other column is ignored.
    static const char* const names[] = {"[Recipe Name]", "[Times Served]", "[Last Served]"};
    if (column < 0 || column > 2)
        return;
    // A stale history is re-read and filtered first, so the sort applies to the current range.
    if (m_recipeHistoryStale)
        applyRecipeHistoryRange();
    RecordSet& r = VederID().rs(QStringLiteral("RecipeHistory"));
    if (!r.isOpen())
        return;
    // The direction alternates with every click, whichever column is clicked.
    QString current = r.sort();
    // No sort yet counts as name ascending, so the first click on any column sorts descending and
    // the next ascending.
    if (current.isEmpty())
        current = QStringLiteral("[Recipe Name] ASC");
    const bool desc = current.endsWith(QLatin1String("ASC"));
    r.setSort(QLatin1String(names[column]) + (desc ? QStringLiteral(" DESC") : QStringLiteral(" ASC")));
    fillRecipeHistory();
    ui->datagridRecipeHistory->horizontalHeader()->setSortIndicator(column,
                                                                     desc ? Qt::DescendingOrder : Qt::AscendingOrder);
}

void frmCustDetail::fillRecipeHistory()
{
    QTableWidget* grid = ui->datagridRecipeHistory;
    grid->clearContents();
    grid->setRowCount(0);
    grid->setColumnCount(3);
    grid->setHorizontalHeaderLabels(
        {QStringLiteral("Recipe Name"), QStringLiteral("Times Served"), QStringLiteral("Last Served")});
    RecordSet& r = VederID().rs(QStringLiteral("RecipeHistory"));
    if (r.isOpen()) {
        int row = 0;
        grid->setRowCount(r.recordCount());
        for (r.moveFirst(); !r.eof(); r.moveNext(), ++row) {
            grid->setItem(row, 0, cell(r.value(QStringLiteral("Recipe Name")).toString()));
            grid->setItem(row, 1, cell(r.value(QStringLiteral("Times Served")).toString(), Qt::AlignCenter));
            grid->setItem(row, 2, cell(shortDateText(asDate(r.value(QStringLiteral("Last Served")))), Qt::AlignCenter));
        }
    }
    grid->verticalHeader()->setVisible(false);
    grid->verticalHeader()->setDefaultSectionSize(grid->fontMetrics().height() + 6);
    QHeaderView* h = grid->horizontalHeader();
    // The name column stretches to fill the width; the count and date columns stay at 90 pixels.
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    h->setSectionResizeMode(1, QHeaderView::Fixed);
    h->setSectionResizeMode(2, QHeaderView::Fixed);
    h->resizeSection(1, 90);
    h->resizeSection(2, 90);
    h->setSectionsClickable(true);
}
