// The number forms registered on the connection: a sum, a ratio and a
// comparison over stored numbers only, whose result cannot be read when a
// term is text another program wrote.

#include "data/storednumber.h"
#include "datafolder.h"

#include <QString>

namespace {

class NumberFormsTest : public DataFolderTest {
protected:
    // The value of `expr` over the rows of `values` (a VALUES list of one column x).
    StoredNumber over(const QString& expr, const QString& values)
    {
        return StoredNumber::of(scalar(QStringLiteral("WITH t(x) AS (VALUES %1) SELECT %2 FROM t").arg(values, expr)));
    }
    StoredNumber of(const QString& expr) { return StoredNumber::of(scalar(QStringLiteral("SELECT ") + expr)); }
};

TEST_F(NumberFormsTest, ASumIsUnreadWhenATermIsTextAndLeavesBlanksOut)
{
    const struct {
        const char* values;
        StoredNumber::State state;
        double sum;
    } cases[] = {
        {"(9.5), ('7,5'), (5.5)", StoredNumber::State::Unreadable, 0},
        {"(9.5), ('12 EUR')", StoredNumber::State::Unreadable, 0},
        {"(9.5), (x'00'), (5.5)", StoredNumber::State::Unreadable, 0},
        {"(9.5), (NULL), (5.5)", StoredNumber::State::Number, 15},
        {"(1), (2)", StoredNumber::State::Number, 3},
        {"(NULL)", StoredNumber::State::Blank, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.values);
        const StoredNumber n = over(QStringLiteral("numsum(x)"), QLatin1String(c.values));
        EXPECT_EQ(n.state(), c.state);
        if (n.isNumber())
            EXPECT_DOUBLE_EQ(*n.number(), c.sum);
    }
    // Whole terms sum to a whole number, as SUM gives them.
    EXPECT_EQ(scalar("WITH t(x) AS (VALUES (1), (2)) SELECT typeof(numsum(x)) FROM t").toString(), "integer");
}

TEST_F(NumberFormsTest, ARatioIsEmptyWithoutADivisorAndUnreadWithText)
{
    const struct {
        const char* expr;
        StoredNumber::State state;
        double value;
    } cases[] = {
        {"numratio(4.5, 8, 2)", StoredNumber::State::Number, 0.56},
        {"numratio(0.25, 2, 2)", StoredNumber::State::Number, 0.12},   // half to even
        {"numratio(9, 4)", StoredNumber::State::Number, 2.25},
        {"numratio('4,50', 8, 2)", StoredNumber::State::Unreadable, 0},
        {"numratio(4.5, 'eight', 2)", StoredNumber::State::Unreadable, 0},
        {"numratio('4,50', 0, 2)", StoredNumber::State::Unreadable, 0},
        {"numratio(4.5, 0, 2)", StoredNumber::State::Blank, 0},
        {"numratio(4.5, NULL, 2)", StoredNumber::State::Blank, 0},
        {"numratio(NULL, 8, 2)", StoredNumber::State::Blank, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.expr);
        const StoredNumber n = of(QLatin1String(c.expr));
        EXPECT_EQ(n.state(), c.state);
        if (n.isNumber())
            EXPECT_DOUBLE_EQ(*n.number(), c.value);
    }
}

TEST_F(NumberFormsTest, AComparisonNeverMatchesText)
{
    // SQLite orders text above every number: 'many' > 1000 is true.
    EXPECT_EQ(scalar("SELECT 'many' > 1000").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM (VALUES (1200), ('many'), (NULL), (800)) WHERE numonly(column1) > 1000")
                  .toInt(),
              1);
    EXPECT_EQ(scalar("SELECT group_concat(unreadable(column1)) FROM (VALUES (1200), ('many'), (NULL), (2.5), (x'01'))")
                  .toString(),
              "0,1,0,0,1");
    // As a whole number (an id): a real with a fraction cannot be read either.
    EXPECT_EQ(scalar("SELECT group_concat(unreadable(column1, 1)) FROM (VALUES (12), ('12a'), (NULL), (12.0), (12.5))")
                  .toString(),
              "0,1,0,0,1");
}

} // namespace
