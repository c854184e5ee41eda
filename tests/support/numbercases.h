#pragma once
// The number rule's cases that every box of a number or an amount is tried
// with: a typed text and what it reads as in the C, en_US and de_DE locales
// (refused where no value is given).

#include <QLocale>
#include <optional>

struct TypedNumber {
    const char* text;
    std::optional<double> c;    // C and en_US
    std::optional<double> de;   // de_DE
};

inline const TypedNumber kTypedNumbers[] = {
    {"8.40", 8.4, std::nullopt},
    {"8,40", std::nullopt, 8.4},
    {"1,234.5", 1234.5, std::nullopt},
    {"1.234,5", std::nullopt, 1234.5},
    {"8,4,0", std::nullopt, std::nullopt},
    {"$1,234.50", 1234.5, std::nullopt},
    {"$1.234,50", std::nullopt, 1234.5},
    // Copied from a label or typed in the other locale's signs.
    {"12x", std::nullopt, std::nullopt},
    {"1200mg", std::nullopt, std::nullopt},
    {"1 200", std::nullopt, std::nullopt},
    {"2.5", 2.5, std::nullopt},
    {"2.500", 2.5, 2500},
    {"1,5", std::nullopt, 1.5},
    {"1,200", 1200, 1.2},
    // A first group of 0 before a group sign is a decimal typed in the other
    // locale's signs ("0,125" is an eighth), never 900 or 125. (The table's
    // numbers stay above 0.75 and in whole cents, for every box to take them.)
    {"0,900", std::nullopt, 0.9},
    {"0.900", 0.9, std::nullopt},
    {"$0,900.00", std::nullopt, std::nullopt},
};

// The three locales the rule is tried in, with the column of the table each reads.
struct NumberLocale {
    QLocale locale;
    bool german;
    std::optional<double> expected(const TypedNumber& t) const { return german ? t.de : t.c; }
};

inline const NumberLocale kNumberLocales[] = {
    {QLocale::c(), false},
    {QLocale(QLocale::English, QLocale::UnitedStates), false},
    {QLocale(QLocale::German, QLocale::Germany), true},
};

// A locale that groups thousands with a no-break space (fr_FR: U+202F): the
// space a keyboard types, or the other no-break space, is the same group sign
// under the same rule; anything that is no grouping of three stays refused.
struct SpacedNumber {
    const char* text;
    std::optional<double> value;
};

inline const SpacedNumber kSpacedNumbers[] = {
    {"1 300,00", 1300},
    {"1 234,56", 1234.56},
    {"1 112", 1112},
    {"1\u202F250,00", 1250},   // as the program shows it
    {"1\u00A0250,00", 1250},
    {"12 345 678,5", 12345678.5},
    {"1234,56", 1234.56},
    {"1 30,00", std::nullopt},
    {"1  300", std::nullopt},
    {"1 2345", std::nullopt},
    {"0 125", std::nullopt},
    {"1 234,5 6", std::nullopt},
    {"1 234.56", std::nullopt},
};

inline QLocale frenchLocale() { return QLocale(QLocale::French, QLocale::France); }
