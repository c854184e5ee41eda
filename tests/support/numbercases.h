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
