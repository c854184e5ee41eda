#pragma once
// A date box that takes a date typed in the user's short date format (with
// or without leading zeros, with a four- or two-digit year) or one picked
// from a calendar (Alt+Down, F4 or its button). It holds no date until a
// whole date from its earliest date on is typed or picked.

#include <QCalendarWidget>
#include <QDate>
#include <QLineEdit>
#include <QPointer>

class ServiceDateBox : public QLineEdit {
    Q_OBJECT
public:
    explicit ServiceDateBox(QWidget* parent = nullptr);

    // The date held: invalid while the text is no date from the earliest on.
    QDate date() const { return m_date; }
    // Shows the date as picked; an invalid date empties the box.
    void setDate(const QDate& date);
    QDate minimumDate() const { return m_minimum; }
    void setMinimumDate(const QDate& date);

    // The date the text reads as, whatever the earliest date; invalid when none.
    QDate typedDate() const;
    // The calendar, open on the date typed, else on the earliest date.
    void showCalendar();
    QCalendarWidget* calendar() const { return m_calendar; }

signals:
    void dateChanged(const QDate& date);

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void takeText();
    void setHeld(const QDate& date);

    QDate m_date;
    QDate m_minimum;
    QPointer<QCalendarWidget> m_calendar;
};
