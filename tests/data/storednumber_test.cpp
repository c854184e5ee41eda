// The one reader of a stored number: a number, a blank and a value that
// cannot be read are three things, and the last is never 0.

#include <gtest/gtest.h>

#include <QByteArray>
#include <cmath>
#include <limits>

#include "data/recordset.h"
#include "data/storednumber.h"

namespace {

// One row of the table below: the value as stored, and the state expected from the plain read (of)
// and from the whole-number read (whole) of that same value.
struct ReadCase {
    const char* name;
    QVariant stored;
    StoredNumber::State plain;
    StoredNumber::State whole;
};

TEST(StoredNumberTest, TellsANumberABlankAndAnUnreadableValueApart)
{
    using S = StoredNumber::State;
    // The two reads differ only for 2.5, a number with a fraction, which is no whole number; 3.0
    // reads whole. A null, typed or not, is a blank. Text of any kind, including empty text, as
    // well as bytes and infinity, is unreadable in both reads and never becomes 0.
    const ReadCase cases[] = {
        {"integer", QVariant(qint64(42)), S::Number, S::Number},
        {"real", QVariant(2.5), S::Number, S::Unreadable},
        {"whole real", QVariant(3.0), S::Number, S::Number},
        {"zero", QVariant(qint64(0)), S::Number, S::Number},
        {"null", QVariant(), S::Blank, S::Blank},
        {"typed null", QVariant(QMetaType(QMetaType::Double)), S::Blank, S::Blank},
        {"text with a comma", QVariant(QStringLiteral("38,758")), S::Unreadable, S::Unreadable},
        {"text with a unit", QVariant(QStringLiteral("900mg")), S::Unreadable, S::Unreadable},
        {"a name", QVariant(QStringLiteral("Peanut sauce")), S::Unreadable, S::Unreadable},
        {"empty text", QVariant(QString()), S::Unreadable, S::Unreadable},
        {"bytes", QVariant(QByteArray("\x01\x02")), S::Unreadable, S::Unreadable},
        {"infinity", QVariant(std::numeric_limits<double>::infinity()), S::Unreadable, S::Unreadable},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        const StoredNumber plain = StoredNumber::of(c.stored);
        const StoredNumber whole = StoredNumber::whole(c.stored);
        EXPECT_EQ(plain.state(), c.plain);
        EXPECT_EQ(whole.state(), c.whole);
        EXPECT_EQ(plain.number().has_value(), c.plain == S::Number);
        // orBlank gives its fallback for a blank and the number for a number, but nothing for an
        // unreadable value, so a default can never hide text that could not be read.
        EXPECT_EQ(plain.orBlank(7).has_value(), c.plain != S::Unreadable);
        EXPECT_EQ(whole.wholeNumber().has_value(), c.whole == S::Number);
        if (c.plain == S::Unreadable) {
            EXPECT_THROW(plain.required(QStringLiteral("Sodium")), DataError);
            // Even with a fallback of 0, requiredOr throws on an unreadable value: the fallback
            // covers only a blank.
            EXPECT_THROW(plain.requiredOr(0, QStringLiteral("Sodium")), DataError);
        }
        EXPECT_EQ(plain.stored(), c.stored);   // kept for a save to write back
    }
    EXPECT_EQ(*StoredNumber::of(QVariant()).orBlank(7), 7);
    // 9007199254740993 is 2^53 + 1, which a double cannot hold exactly, so this holds only if
    // whole keeps the stored integer without passing it through a double.
    EXPECT_EQ(*StoredNumber::whole(QVariant(qint64(9007199254740993))).wholeNumber(), 9007199254740993);
}

}  // namespace
