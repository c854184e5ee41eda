#pragma once
// What each kind of value can be, not only its form. Every way a value comes
// in (a box when it is left and at the save, the import, the store) asks the
// one rule here, so a value is taken the same way whichever way it came. A
// value that is a number but not one it can be is refused in words, never
// cut, rounded or zeroed into one it can be.

#include <QString>
#include <QStringView>
#include <QtGlobal>

namespace valuerule {

// A figure that cannot be below zero: a serving size, a nutrient, a cup or
// piece weight, an exchange, diet points. Finite and not below 0.
bool isFigure(double value);

// A figure as typed: a number by readNumber with no sign ("-5", "+5" and "-0"
// are refused, "5" and "12,5" in es_ES taken).
bool readFigure(const QString& text, double* value = nullptr);

// A figure as an exchange file writes it: readPlainDecimal with no sign.
bool readPlainFigure(QStringView text, double* value = nullptr);

// A recipe's cost: $0.00 to $99,999.99.
constexpr double kMaxCost = 99999.99;
bool isCost(double value);

// A whole number by readNumber (the locale's group sign included: "1.000" is
// one thousand in it_IT) from `lowest` to `highest`. "2,5" in es_ES is not
// whole, nor is "2.0" in en_US.
bool readWhole(const QString& text, qint64 lowest, qint64 highest, qint64* value = nullptr);

// A number from `lowest` to `highest` by readNumber, rounded half to even to
// a whole number: how a count that takes a fraction reads it ("2,5" gives 2,
// "3,5" 4). The range is asked of the rounded number.
bool readRoundedWhole(const QString& text, qint64 lowest, qint64 highest, qint64* value = nullptr);

// A recipe's servings: a whole number, 0 to kMaxServings (counted in 32 bits
// wherever recipes are read; the box's length limits typing only); 0 counts
// nothing per serving and no save takes it.
constexpr qint64 kMaxServings = 2147483647;
bool isServings(double value);
bool readServings(const QString& text, qint64* value = nullptr);

// Diet points: a whole number, 0 to kMaxDietPoints, as their column (an
// integer) and every report (format "0") keep them; "2,5" is refused, never
// rounded into a figure the cook did not type.
constexpr qint64 kMaxDietPoints = 2147483647;
bool isDietPoints(double value);
bool readDietPoints(const QString& text, qint64* value = nullptr);
// As an exchange file writes them: readPlainFigure, and whole ("3", not "3.7").
bool readPlainDietPoints(QStringView text, qint64* value = nullptr);

// An id as an exchange file writes it: digits alone, a whole number that
// fits a row id ("12", "0"; not ".5", "1.0", "-3" or "+3").
bool readPlainId(QStringView text, qint64* value = nullptr);

}   // namespace valuerule
