/*
 * Keeps the box's text and its held date in step. Typing, setDate and setMinimumDate read the text
 * through relaxed locale formats, and the box holds the result only when it is no earlier than the
 * minimum, emitting dateChanged on each change. The calendar popup, opened by its button or by
 * keys, hands its pick back through setDate. Leaving the box rewrites a held date in the long
 * format.
 */
#include "menus/servicedatebox.h"

#include "reports/reportformat.h"

#include <QAction>
#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLocale>
#include <QRegularExpression>
#include <QStyle>

namespace {

// The short format with a four-digit year (what a picked date shows).
QString longYearFormat()
{
    return shortDateFormat();
}

// The same with a day and month of one or two digits ("1.2.2027" as well as
// "01.02.2027"), and with a four-digit or a two-digit year.
QString relaxed(QString format)
{
    // The lookarounds leave longer runs alone: "dd.MM.yyyy" becomes "d.M.yyyy", while "dddd" or
    // "MMMM" stay as they are.
    static const QRegularExpression day(QStringLiteral("(?<!d)dd(?!d)"));
    static const QRegularExpression month(QStringLiteral("(?<!M)MM(?!M)"));
    return format.replace(day, QStringLiteral("d")).replace(month, QStringLiteral("M"));
}

QString shortYearFormat()
{
    QString f = longYearFormat();
    return f.replace(QLatin1String("yyyy"), QLatin1String("yy"));
}

} // namespace

ServiceDateBox::ServiceDateBox(QWidget* parent) : QLineEdit(parent)
{
    QAction* open = addAction(style()->standardIcon(QStyle::SP_ArrowDown), QLineEdit::TrailingPosition);
    open->setObjectName(QStringLiteral("actCalendar"));
    open->setToolTip(QStringLiteral("Calendar (Alt+Down)"));
    connect(open, &QAction::triggered, this, &ServiceDateBox::showCalendar);
    // Only the user's edits emit textEdited and setText does not, so setDate and setMinimumDate
    // call takeText themselves.
    connect(this, &QLineEdit::textEdited, this, &ServiceDateBox::takeText);
}

void ServiceDateBox::setDate(const QDate& date)
{
    setText(date.isValid() ? QLocale().toString(date, longYearFormat()) : QString());
    takeText();
}

void ServiceDateBox::setMinimumDate(const QDate& date)
{
    m_minimum = date;
    takeText();
}

QDate ServiceDateBox::typedDate() const
{
    const QString t = text().trimmed();
    if (t.isEmpty())
        return {};
    const QLocale locale;
    // A two-digit year is this century's.
    QDate d = locale.toDate(t, relaxed(shortYearFormat()));
    if (d.isValid())
        return d.year() < 2000 ? d.addYears(100) : d;
    return locale.toDate(t, relaxed(longYearFormat()));
}

void ServiceDateBox::takeText()
{
    const QDate d = typedDate();
    // A date before the minimum is read but not held, so changing the minimum can drop or take up
    // a date without new typing.
    setHeld(d.isValid() && (!m_minimum.isValid() || d >= m_minimum) ? d : QDate());
}

void ServiceDateBox::setHeld(const QDate& date)
{
    // Equal dates, invalid to invalid included, emit nothing.
    if (date == m_date)
        return;
    m_date = date;
    emit dateChanged(m_date);
}

void ServiceDateBox::showCalendar()
{
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calServiceDate"));
        // As a popup the calendar closes on an outside click. A double click or a single click
        // both pick a date, and focus comes back with PopupFocusReason.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setGridVisible(true);
        connect(m_calendar, &QCalendarWidget::activated, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
            setFocus(Qt::PopupFocusReason);
        });
        connect(m_calendar, &QCalendarWidget::clicked, this, [this](const QDate& d) {
            m_calendar->hide();
            setDate(d);
            setFocus(Qt::PopupFocusReason);
        });
    }
    if (m_minimum.isValid())
        m_calendar->setMinimumDate(m_minimum);
    // The text typed stays; the calendar starts on it when it is a date it offers.
    const QDate typed = typedDate();
    // When the typed text is no offered date, the calendar opens on today, or on the minimum when
    // that is later.
    const QDate start = typed.isValid() && (!m_minimum.isValid() || typed >= m_minimum)
        ? typed
        : (m_minimum.isValid() ? qMax(m_minimum, QDate::currentDate()) : QDate::currentDate());
    m_calendar->setSelectedDate(start);
    m_calendar->setCurrentPage(start.year(), start.month());
    m_calendar->adjustSize();
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus(Qt::PopupFocusReason);
}

void ServiceDateBox::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F4 || ((e->key() == Qt::Key_Down || e->key() == Qt::Key_Up) && (e->modifiers() & Qt::AltModifier))) {
        showCalendar();
        return;
    }
    QLineEdit::keyPressEvent(e);
}

void ServiceDateBox::focusOutEvent(QFocusEvent* e)
{
    QLineEdit::focusOutEvent(e);
    // A date taken shows as a picked one does.
    if (m_date.isValid() && e->reason() != Qt::PopupFocusReason && e->reason() != Qt::ActiveWindowFocusReason) {
        const QString shown = QLocale().toString(m_date, longYearFormat());
        if (text() != shown)
            setText(shown);
    }
}
