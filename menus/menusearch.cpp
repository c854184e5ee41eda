/*
 * Supplies the parts that menu searches share: fixed limits for the date pickers, the service-date
 * combo entries with their bounds, and SQL fragments for the FROM text, the customer name and the
 * date range. wireServiceDateFilter fills the combo, sets up both pickers and connects the combo
 * so that applyServiceDateFilter runs on each change. The custom entry enables the pickers and
 * leaves their dates alone; each other entry disables them and sets them from serviceDateBounds.
 */
#include "menus/menusearch.h"

#include "recipes/recipesearch.h"
#include "reports/reportformat.h"
#include "sharedui/datetyping.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLocale>

QDate earliestServiceDate()
{
    return QDate(1981, 1, 1);
}

QDate latestServiceDate()
{
    return QDate(3010, 12, 31);
}

QStringList serviceDateItems()
{
    return {QStringLiteral("Current (today or later)"), QStringLiteral("All service dates"),
            QStringLiteral("Current week"), QStringLiteral("Last week"), QStringLiteral("Custom date range...")};
}

bool serviceDateBounds(int entry, const QDate& today, QDate* from, QDate* to)
{
    switch (entry) {
    // "Current week" runs from today through today plus 7, eight days inclusive; "Last week" ends
    // yesterday and starts seven days before that, so on day D it is D-8 through D-1.
    case 0: *from = today; *to = latestServiceDate(); return true;
    case 1: *from = earliestServiceDate(); *to = latestServiceDate(); return true;
    case 2: *from = today; *to = today.addDays(7); return true;
    case 3: *to = today.addDays(-1); *from = to->addDays(-7); return true;
    default: return false;
    }
}

void applyServiceDateFilter(QComboBox* combo, QDateEdit* from, QDateEdit* to, QLabel* lblFrom, QLabel* lblTo)
{
    const bool custom = combo->currentIndex() == kCustomDateRange;
    // A disabled label shows the dimmed text colour.
    lblFrom->setEnabled(custom);
    lblTo->setEnabled(custom);
    from->setEnabled(custom);
    to->setEnabled(custom);
    QDate lower, upper;
    if (serviceDateBounds(combo->currentIndex(), QDate::currentDate(), &lower, &upper)) {
        to->setDate(upper);
        from->setDate(lower);
    }
}

void wireServiceDateFilter(QComboBox* combo, QDateEdit* from, QDateEdit* to, QLabel* lblFrom, QLabel* lblTo)
{
    combo->clear();
    combo->addItems(serviceDateItems());
    for (QDateEdit* d : {from, to}) {
        d->setMinimumDate(earliestServiceDate());
        d->setMaximumDate(latestServiceDate());
        d->setCalendarPopup(true);
        d->setDisplayFormat(shortDateFormat());
        takeTypedDates(d);
    }
    // Connected only after addItems, so the index change caused by filling the combo does not run
    // the filter here; combo as context ends the connection with it.
    QObject::connect(combo, &QComboBox::currentIndexChanged, combo,
                     [=] { applyServiceDateFilter(combo, from, to, lblFrom, lblTo); });
}

// Menus with their customers; a menu whose customer cannot be read (another
// program wrote no number there) stays listed, without a name.
QString menuCustomerTables()
{
    return QStringLiteral("(Menus LEFT JOIN customers ON menus.customerid=customers.customerid)");
}

QString customerNameCondition(const QString& name)
{
    // The same pattern is matched against both name columns; the trailing " AND " lets the caller
    // append the next condition directly.
    const QString p = likeContains(name);
    return QStringLiteral("(customers.firstname like ") + p + QStringLiteral(" or customers.lastname like ") + p
         + QStringLiteral(") AND ");
}

QString serviceDateCondition(const QDate& from, const QDate& to)
{
    // Dates are stored as "yyyy-MM-dd HH:mm:ss": each bound covers its whole day.
    return QStringLiteral("(menus.date >= '") + from.toString(QStringLiteral("yyyy-MM-dd"))
         + QStringLiteral(" 00:00:00' AND menus.date <= '") + to.toString(QStringLiteral("yyyy-MM-dd"))
         + QStringLiteral(" 23:59:59')");
}

qint64 keyNumber(const QString& key)
{
    // Counts the leading digits: "12M" gives n = 2 and 12; "M" gives an empty text, which converts
    // to 0.
    qsizetype n = 0;
    while (n < key.size() && key.at(n).isDigit())
        ++n;
    return key.left(n).toLongLong();
}
