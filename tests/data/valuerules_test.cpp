// What each kind of value can be: a figure takes no sign, a count is whole
// within its bound, a cost stays in its range, a file's id is digits alone.

#include <gtest/gtest.h>

#include <QLocale>
#include <limits>
#include <optional>

#include "data/valuerules.h"

namespace {

class ValueRulesTest : public ::testing::Test {
protected:
    // QLocale's default constructor takes the locale that is the default when the fixture is
    // built, so TearDown puts it back after the cases have switched it, and no later test reads
    // numbers in Spanish or Italian.
    void TearDown() override { QLocale::setDefault(saved); }
    QLocale saved;
};

TEST_F(ValueRulesTest, AFigureTakesNoSign)
{
    // Each case gives the default locale, the typed text and the value expected, an empty value
    // meaning the text must be refused; "1,234.5" shows group separators are accepted, while every
    // sign, even on zero, is refused.
    const struct { const char* locale; const char* text; std::optional<double> value; } cases[] = {
        {"C", "0", 0},          {"C", "12.5", 12.5},   {"C", "1,234.5", 1234.5},
        {"C", "-100", {}},      {"C", "+5", {}},       {"C", "-0", {}},
        {"C", "$-2", {}},       {"C", "abc", {}},      {"C", "", {}},
        {"es_ES", "1,5", 1.5},  {"es_ES", "1.5", {}},  {"es_ES", "-1,5", {}},
        {"it_IT", "1.000", 1000},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        // Starting at -1, a value no case expects, makes a call that reports success without
        // writing its result fail the comparison.
        double v = -1;
        // ASSERT_EQ ends the whole test on the first wrong verdict, so the value is compared only
        // when acceptance matched.
        ASSERT_EQ(valuerule::readFigure(QString::fromUtf8(c.text), &v), c.value.has_value());
        if (c.value)
            EXPECT_DOUBLE_EQ(v, *c.value);
    }
    EXPECT_TRUE(valuerule::isFigure(0));
    // -0.0 compares equal to 0, so refusing it means the sign itself is checked, just as the text
    // "-0" is refused above.
    EXPECT_FALSE(valuerule::isFigure(-0.0));
    EXPECT_FALSE(valuerule::isFigure(-5));
    EXPECT_FALSE(valuerule::isFigure(std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(valuerule::isFigure(std::numeric_limits<double>::quiet_NaN()));
}

TEST_F(ValueRulesTest, FileFiguresAndIds)
{
    double v = 0;
    // File text is read without the locale: only a dot decimal, with no sign, exponent or comma.
    EXPECT_TRUE(valuerule::readPlainFigure(u"12.5", &v));
    EXPECT_DOUBLE_EQ(v, 12.5);
    for (const char16_t* bad : {u"-5", u"+5", u"", u"1e3", u"12,5"})
        EXPECT_FALSE(valuerule::readPlainFigure(bad, &v)) << QString::fromUtf16(bad).toStdString();
    qint64 id = -1;
    EXPECT_TRUE(valuerule::readPlainId(u"0", &id));
    EXPECT_EQ(id, 0);
    EXPECT_TRUE(valuerule::readPlainId(u"100001", &id));
    EXPECT_EQ(id, 100001);
    // Twenty nines exceed the largest qint64, about 9.22e18, so an id too long to hold is refused
    // rather than wrapped; a leading space is refused too.
    for (const char16_t* bad : {u".5", u"1.0", u"-3", u"+3", u"", u" 4", u"99999999999999999999"})
        EXPECT_FALSE(valuerule::readPlainId(bad, &id)) << QString::fromUtf16(bad).toStdString();
}

TEST_F(ValueRulesTest, CountsAreWholeWithinTheirBound)
{
    // Servings show no upper bound here, while the scaled count is held to 1 to 9999: "0" and
    // "12345" pass only as servings, and Spanish "2,5" reads as 2.5 and rounds to 2.
    const struct { const char* locale; const char* text; std::optional<qint64> servings; std::optional<qint64> scaled; } cases[] = {
        // Servings are whole; a scaled count rounds a fraction half to even, 1 to 9999.
        {"C", "6", 6, 6},            {"C", "0", 0, {}},          {"C", "2.5", {}, 2},
        {"C", "3.5", {}, 4},         {"C", "-2", {}, {}},        {"C", "12345", 12345, {}},
        {"C", "abc", {}, {}},        {"es_ES", "2,5", {}, 2},    {"es_ES", "10", 10, 10},
        {"it_IT", "1.000", 1000, 1000},
    };
    for (const auto& c : cases) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        qint64 v = -1;
        ASSERT_EQ(valuerule::readServings(QString::fromUtf8(c.text), &v), c.servings.has_value());
        if (c.servings)
            EXPECT_EQ(v, *c.servings);
        ASSERT_EQ(valuerule::readRoundedWhole(QString::fromUtf8(c.text), 1, 9999, &v), c.scaled.has_value());
        if (c.scaled)
            EXPECT_EQ(v, *c.scaled);
    }
    EXPECT_TRUE(valuerule::isServings(4));
    EXPECT_FALSE(valuerule::isServings(2.5));
    EXPECT_FALSE(valuerule::isServings(-1));
}

TEST_F(ValueRulesTest, DietPointsAreWhole)
{
    const struct { const char* locale; const char* text; std::optional<qint64> value; } typed[] = {
        {"C", "3", 3},        {"C", "0", 0},        {"C", "2.5", {}},   {"C", "-2", {}},
        {"C", "abc", {}},     {"es_ES", "2,5", {}}, {"pt_BR", "12", 12},
    };
    for (const auto& c : typed) {
        QLocale::setDefault(QLocale(QString::fromLatin1(c.locale)));
        SCOPED_TRACE(std::string(c.locale) + " \"" + c.text + "\"");
        qint64 v = -1;
        ASSERT_EQ(valuerule::readDietPoints(QString::fromUtf8(c.text), &v), c.value.has_value());
        if (c.value)
            EXPECT_EQ(v, *c.value);
    }
    qint64 v = -1;
    EXPECT_TRUE(valuerule::readPlainDietPoints(u"3", &v));
    EXPECT_EQ(v, 3);
    // Unlike the scaled count, diet points from a file are not rounded: "3.7" is refused, as is
    // the text "False".
    for (const char16_t* bad : {u"3.7", u"2.5", u"-1", u"False", u""})
        EXPECT_FALSE(valuerule::readPlainDietPoints(bad, &v)) << QString::fromUtf16(bad).toStdString();
    EXPECT_TRUE(valuerule::isDietPoints(2));
    EXPECT_FALSE(valuerule::isDietPoints(2.5));
}

TEST_F(ValueRulesTest, CostStaysInItsRange)
{
    // Cost accepts 0 and 99999.99 but refuses a negative, NaN and 123456789.
    EXPECT_TRUE(valuerule::isCost(0));
    EXPECT_TRUE(valuerule::isCost(99999.99));
    EXPECT_FALSE(valuerule::isCost(123456789));
    EXPECT_FALSE(valuerule::isCost(-5));
    EXPECT_FALSE(valuerule::isCost(std::numeric_limits<double>::quiet_NaN()));
}

}   // namespace
