#pragma once
// How a report text box prints a value under its display format.

#include <QDate>
#include <QString>
#include <QVariant>

// Formats known: "currency" ("$"#,##0.00), "0", "0.0", "0.##" (at most two
// decimals, no trailing zeros, the locale's signs), and date patterns in
// Qt form ("M/d/yyyy", "MMMM d, yyyy"). Without a format, dates stored as
// text print in the short date form and numbers without trailing zeros.
// A value of a number column (a numeric format says so too) is read through
// the one reader of stored numbers: one that cannot be read prints empty.
QString formatReportValue(const QVariant& value, const QString& format);
// Whether `format` is one of numbers.
bool isNumberFormat(const QString& format);
// A number as a field prints it under `format`.
QString formatReportNumber(double value, const QString& format);

// The short date form with a four-digit year, so a date text reads back
// unambiguously.
QString shortDateFormat();
QString shortDateText(const QDate& d);

// The long date without the weekday, in the locale's order: "December 20,
// 2026" in English, "20 dicembre 2026" in Italian, "20. Dezember 2026" in
// German.
QString longDateFormat();

// The date form `value` prints in under `format`, or empty when it prints no
// date (the date-only form: a time makes no date box wider).
QString reportDateForm(const QVariant& value, const QString& format);
