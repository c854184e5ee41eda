// The connection's LIKE: every letter's case ignored, wildcards and ESCAPE as
// SQLite's own, and typed text that never breaks a statement.

#include "testenv.h"

#include "data/connection.h"

namespace {

class SqlLikeTest : public ProgramFolderTest {
protected:
    QVariant like(const QVariant& value, const QVariant& pattern, const QVariant& escape = {})
    {
        if (escape.isValid())
            return scalar(QStringLiteral("SELECT ? LIKE ? ESCAPE ?"), {value, pattern, escape});
        return scalar(QStringLiteral("SELECT ? LIKE ?"), {value, pattern});
    }
};

TEST_F(SqlLikeTest, IgnoresTheCaseOfEveryLetter)
{
    const struct {
        const char* value;
        const char* pattern;
        int expected;
    } cases[] = {
        {"Émile Zola", "%émile%", 1},
        {"crème fraîche", "CRÈME%", 1},
        {"ΣΟΦΙΑ", "σοφια", 1},
        {"Straße", "STRASSE", 0},   // simple folding: one letter stays one letter
        {"Chicken Soup", "chicken%", 1},
        {"Chicken Soup", "%soup", 1},
        {"Chicken Soup", "%beef%", 0},
        {"café", "caf_", 1},        // "_" is one letter, also a two-byte one
        {"café", "ca_", 0},
        {"abc", "a%c%", 1},
        {"abc", "%%%", 1},
        {"", "%", 1},
        {"", "_", 0},
        {"aXbXc", "%x%x%c", 1},
        {"mississippi", "%iss%ipp%", 1},
        // "%text%", the searches' form: start, end, overlaps and near misses
        {"Simmer the sauce", "%simmer%", 1},
        {"Simmer the sauce", "%SAUCE%", 1},
        {"Simmer the sauce", "%sauces%", 0},
        {"aaab", "%aab%", 1},
        {"abababc", "%ababc%", 1},
        {"ab", "%abc%", 0},
        {"Crème brûlée with CHICKEN", "%chicken%", 1},
        {"Crème brûlée", "%brûl%", 1},
        {"Crème brûlée", "%bru%", 0},
        {"\u212Aey lime", "%key%", 1},   // KELVIN SIGN folds to "k"
        {"Cr\u00E8me \u017Fauce", "%sauce%", 1},   // LONG S folds to "s"
        {"Cr\u00E8me sauc\u00E9", "%sauce%", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(like(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)).toInt(), c.expected)
            << c.value << " LIKE " << c.pattern;
}

TEST_F(SqlLikeTest, EscapeMakesWildcardsLiteral)
{
    EXPECT_EQ(like("50% off", "50!%%", "!").toInt(), 1);
    EXPECT_EQ(like("500 off", "50!%%", "!").toInt(), 0);
    EXPECT_EQ(like("a_b", "a!_b", "!").toInt(), 1);
    EXPECT_EQ(like("axb", "a!_b", "!").toInt(), 0);
    EXPECT_EQ(like("a!b", "a!!b", "!").toInt(), 1);
    EXPECT_EQ(like("Ä", "ä", "!").toInt(), 1);
    // A lone escape at the end matches nothing.
    EXPECT_EQ(like("a!", "a!", "!").toInt(), 0);
    // NULL in any place gives NULL.
    EXPECT_TRUE(like(QVariant(), "%").isNull());
    EXPECT_TRUE(like("a", QVariant()).isNull());
    EXPECT_THROW(like("a", "a", "!!"), DataError);
}

TEST_F(SqlLikeTest, SearchesOverTableColumnsAndNumbers)
{
    exec("INSERT INTO Customers (FirstName, LastName, HomePhone, Deleted) VALUES (?,?,?,0)",
         {QString::fromUtf8("Émile"), QString::fromUtf8("Côté"), "555 1234"});
    exec("INSERT INTO Customers (FirstName, LastName, HomePhone, Deleted) VALUES (?,?,?,0)",
         {"Emily", "Cote", "555 9999"});
    EXPECT_EQ(scalar(QStringLiteral("SELECT count(*) FROM Customers WHERE FirstName LIKE %1")
                         .arg(sqlQuote(QString::fromUtf8("%ÉMILE%")))).toInt(),
              1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Customers WHERE LastName LIKE '%ote%'").toInt(), 1);
    EXPECT_EQ(scalar("SELECT count(*) FROM Customers WHERE CustomerID LIKE '%'").toInt(), 2);
    // The pattern of a statement is compiled once; each row still counts.
    EXPECT_EQ(scalar(QString::fromUtf8("SELECT count(*) FROM Customers WHERE HomePhone LIKE '555%' "
                                       "AND (FirstName LIKE 'ÉM%' OR FirstName LIKE 'em%')")).toInt(),
              2);
    // An accent is no case: "e" does not find "É".
    EXPECT_EQ(scalar("SELECT count(*) FROM Customers WHERE FirstName LIKE 'em%'").toInt(), 1);
}

TEST_F(SqlLikeTest, QuotedTextNeverBreaksTheStatement)
{
    for (const QString& typed : {QString::fromUtf16(u"a\0b", 3), QString(QChar(0)), QStringLiteral("\x01\x1f\t\r\n"),
                                 QStringLiteral("O'Brien"), QStringLiteral("'; DROP TABLE Customers; --")}) {
        EXPECT_NO_THROW(scalar(QStringLiteral("SELECT count(*) FROM Customers WHERE FirstName LIKE ")
                               + sqlQuote(QLatin1Char('%') + typed + QLatin1Char('%'))))
            << typed.toStdString();
    }
    EXPECT_EQ(sqlQuote(QString::fromUtf16(u"a\0b'", 4)), QStringLiteral("'ab'''"));
    EXPECT_EQ(scalar("SELECT count(*) FROM sqlite_master WHERE name = 'Customers'").toInt(), 1);
}

} // namespace
