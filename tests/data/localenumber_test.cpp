// The one rule for numbers and money typed or shown: read and shown in the
// user's locale, and read back unchanged.

#include <gtest/gtest.h>

#include <QLocale>

#include "data/amounts.h"
#include "data/localenumber.h"
#include "numbercases.h"

namespace {

// Each test changes the process-wide default locale, and TearDown restores it so that later tests
// read and format under the locale in force before.
class LocaleNumberTest : public ::testing::Test {
protected:
    void TearDown() override { QLocale::setDefault(saved); }
    // It is built with the fixture, before a test body runs, so it holds the default locale of
    // that moment.
    QLocale saved;
};

TEST_F(LocaleNumberTest, ReadsTheLocalesSignsAndNothingElse)
{
    // Every text in kTypedNumbers is tried under every locale in kNumberLocales. l.expected(t)
    // gives the value that locale must read, or none where the text must be refused.
    for (const NumberLocale& l : kNumberLocales) {
        QLocale::setDefault(l.locale);
        for (const TypedNumber& t : kTypedNumbers) {
            SCOPED_TRACE(l.locale.name().toStdString() + " " + t.text);
            double v = -1;
            const bool ok = readNumber(QString::fromUtf8(t.text), &v);
            // ASSERT stops the test at the first text whose acceptance differs, so a refused text
            // never reaches the value check.
            ASSERT_EQ(ok, l.expected(t).has_value());
            if (ok)
                EXPECT_DOUBLE_EQ(v, *l.expected(t));
        }
    }
}

TEST_F(LocaleNumberTest, SignsBlanksAndGroupsUnderC)
{
    // Under C the group sign is ',' and the decimal sign '.'. A group sign needs a first group of
    // 1 to 3 digits that is not 0, followed by groups of exactly three. For example, "10,125"
    // reads 10125 while "1,23" and "1234,567" are refused, and "0125" without groups reads 125.
    QLocale::setDefault(QLocale::c());
    const struct { const char* text; std::optional<double> value; } cases[] = {
        {" 12 ", 12},          {"-1.5", -1.5},        {"+3", 3},            {"$ 3.10", 3.1},
        {"-$1,000.00", -1000}, {"$-2", -2},           {".5", 0.5},          {"5.", 5},
        {"12,345,678.9", 12345678.9},                 {"0", 0},
        {"", std::nullopt},    {"$", std::nullopt},   {".", std::nullopt},  {"1e3", std::nullopt},
        {"1234,567", std::nullopt}, {"1,23", std::nullopt}, {",123", std::nullopt}, {"1,234,56", std::nullopt},
        {"1.2.3", std::nullopt}, {"$$1", std::nullopt}, {"1 234", std::nullopt}, {"--1", std::nullopt},
        {"1.5,0", std::nullopt}, {"inf", std::nullopt}, {"12a", std::nullopt},
        // A first group of 0 before a group sign is a decimal in the other signs.
        {"0,125", std::nullopt}, {"-$0,125", std::nullopt}, {"00,125", std::nullopt}, {"0,125,000", std::nullopt},
        {"0,125.5", std::nullopt}, {"10,125", 10125}, {"0.125", 0.125}, {"0125", 125},
    };
    for (const auto& c : cases) {
        double v = -99;
        EXPECT_EQ(readNumber(QString::fromLatin1(c.text), &v), c.value.has_value()) << c.text;
        if (c.value)
            EXPECT_DOUBLE_EQ(v, *c.value) << c.text;
    }
}

TEST_F(LocaleNumberTest, MoneyIsShownInTheLocalesSignsAndReadsBack)
{
    // Each row gives what formatMoney shows for the values below, in order. The dollar sign stays
    // in every locale, and only the group and decimal signs follow the locale.
    const struct { QLocale locale; const char* texts[4]; } cases[] = {
        {QLocale::c(), {"$1,234.50", "$0.00", "-$1,234,567.89", "$2.68"}},
        {QLocale(QLocale::English, QLocale::UnitedStates), {"$1,234.50", "$0.00", "-$1,234,567.89", "$2.68"}},
        {QLocale(QLocale::German, QLocale::Germany), {"$1.234,50", "$0,00", "-$1.234.567,89", "$2,68"}},
    };
    // The fractions beyond cents test rounding. The read-back is compared with std::round(value *
    // 100) / 100, so the shown text must parse to the cent value it displays.
    const double values[] = {1234.5, 0, -1234567.891, 2.675};
    for (const auto& c : cases) {
        QLocale::setDefault(c.locale);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(c.locale.name().toStdString() + " " + c.texts[i]);
            EXPECT_EQ(formatMoney(values[i]), QString::fromUtf8(c.texts[i]));
            bool ok = false;
            EXPECT_DOUBLE_EQ(parseMoney(formatMoney(values[i]), &ok), std::round(values[i] * 100) / 100);
            EXPECT_TRUE(ok);
        }
        // ok starts true, so the check shows that parseMoney clears it when it returns 0 for text
        // that is no amount.
        bool ok = true;
        EXPECT_EQ(parseMoney(QStringLiteral("abc"), &ok), 0);
        EXPECT_FALSE(ok);
    }
}

TEST_F(LocaleNumberTest, ASpaceTypedForANoBreakSpaceGroupIsThatGroup)
{
    QLocale::setDefault(frenchLocale());
    // Locale data may use either the narrow or the ordinary no-break space as the French group
    // sign, so both are accepted.
    ASSERT_TRUE(QLocale().groupSeparator() == QStringLiteral("\u202F") || QLocale().groupSeparator() == QStringLiteral("\u00A0"));
    for (const SpacedNumber& n : kSpacedNumbers) {
        // Each spaced text is tried bare, after "$" and after "-$". The "-$" form must read as the
        // negated value under both readNumber and parseMoney.
        for (const char* money : {"", "$", "-$"}) {
            const QString text = QString::fromUtf8(money) + QString::fromUtf8(n.text);
            SCOPED_TRACE(text.toStdString());
            double v = -99;
            ASSERT_EQ(readNumber(text, &v), n.value.has_value());
            bool ok = false;
            const double m = parseMoney(text, &ok);
            EXPECT_EQ(ok, n.value.has_value());
            if (n.value) {
                const double expected = money[0] == '-' ? -*n.value : *n.value;
                EXPECT_DOUBLE_EQ(v, expected);
                EXPECT_DOUBLE_EQ(m, expected);
            }
        }
    }
    // What is shown reads back, also with the space a keyboard types.
    const QString shown = formatMoney(1234567.5);
    double v = 0;
    EXPECT_TRUE(readNumber(shown, &v));
    EXPECT_DOUBLE_EQ(v, 1234567.5);
    // The same shown text with its group signs turned into keyboard spaces must read to the same
    // value.
    EXPECT_TRUE(readNumber(QString(shown).replace(QLocale().groupSeparator(), QStringLiteral(" ")), &v));
    EXPECT_DOUBLE_EQ(v, 1234567.5);

    // An amount's blank still parts the whole number from the fraction.
    EXPECT_FALSE(isValidAmountText(QStringLiteral("1 300")));
    // readAmountText treats a blank as the break between whole number and fraction, so "1 300" is
    // refused even where spaces group.
    EXPECT_FALSE(readAmountText(QStringLiteral("1 300")).has_value());
    EXPECT_EQ(readAmountText(QStringLiteral("1 1/2")), 1.5);

    // Where the group sign is another, a space stays no group sign.
    for (const QLocale& other : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates), QLocale(QLocale::German, QLocale::Germany)}) {
        QLocale::setDefault(other);
        EXPECT_FALSE(readNumber(QStringLiteral("1 234"))) << other.name().toStdString();
        EXPECT_FALSE(readNumber(QStringLiteral("1\u202F234"))) << other.name().toStdString();
    }
}

TEST_F(LocaleNumberTest, PlainNumbersUseTheLocalesDecimalSignWithoutGroups)
{
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    // formatPlainNumber uses the locale's decimal sign but no group sign. For example, 0.1 + 0.2
    // shows as "0,3" rather than its last binary digits, and -0.0 shows as "0" with no sign.
    EXPECT_EQ(formatPlainNumber(65.5), QStringLiteral("65,5"));
    EXPECT_EQ(formatPlainNumber(12345.25), QStringLiteral("12345,25"));
    EXPECT_EQ(formatPlainNumber(0.1 + 0.2), QStringLiteral("0,3"));
    EXPECT_EQ(formatPlainNumber(-0.0), QStringLiteral("0"));
    EXPECT_EQ(formatNumber(12345.678, 2), QStringLiteral("12345,68"));
    double v = 0;
    EXPECT_TRUE(readNumber(formatPlainNumber(12345.25), &v));
    EXPECT_DOUBLE_EQ(v, 12345.25);

    QLocale::setDefault(QLocale::c());
    EXPECT_EQ(formatPlainNumber(65.5), QStringLiteral("65.5"));
    EXPECT_EQ(formatPlainNumber(1e6), QStringLiteral("1000000"));
    // formatNumber rounds half to even and drops trailing zeros. For example, 178.5 becomes "178",
    // 179.5 becomes "180", 3.125 at 2 decimals becomes "3.12", 2.5 stays "2.5", and -0.001 becomes
    // "0", not "-0".
    const struct { double value; int decimals; const char* text; } cases[] = {
        {178.5, 0, "178"}, {179.5, 0, "180"}, {3.125, 2, "3.12"}, {2.5, 2, "2.5"},
        {10, 1, "10"},     {0, 2, "0"},       {-0.001, 2, "0"},   {12345.678, 1, "12345.7"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.value, c.decimals), QString::fromLatin1(c.text)) << c.value;
}

} // namespace
