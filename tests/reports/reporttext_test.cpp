// Where report texts break into lines: at blanks; a word too long for a line
// after its hyphens; an e-mail address after "@" and "." and smaller first.

#include "reports/reportlayout.h"
#include "reports/reporttext.h"

#include <gtest/gtest.h>

namespace {

const QFont kFont = reportFont(QStringLiteral("9.75"), QFont());

TEST(ReportTextTest, LinesBreakAtBlanksAndCutAWordOnlyWhenItFillsALine)
{
    struct Case {
        const char* text;
        const char* widthOf;   // the line width is this text's width
        QStringList lines;
    };
    const Case cases[] = {
        // Hyphenated names stay whole while a blank can break the line.
        {"Maria-Theresia Franziska von Hohenberg", "Maria-Theresia Franziska", {"Maria-Theresia Franziska", "von Hohenberg"}},
        // Blanks typed before, between and after the words stay; a break drops them.
        {"  indented  twice ", "  indented  twice", {"  indented  twice "}},
        {"one  two", "one", {"one", "two"}},
        // A word wider than the line: after its hyphens, then wherever it ends.
        {"Hohenberg-Ravensburg-Whitfield", "Hohenberg-Ravensburg-", {"Hohenberg-Ravensburg-", "Whitfield"}},
        {"Hohenberg-Ravensburg", "Hohenbe", {"Hohenbe", "rg-", "Ravensb", "urg"}},
        {"first\r\nsecond\rthird", "first second third", {"first", "second", "third"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const TextLines tl = breakText(QLatin1String(c.text), kFont, textWidth(QLatin1String(c.widthOf), kFont));
        EXPECT_EQ(tl.lines, c.lines);
        EXPECT_EQ(tl.widths.size(), tl.lines.size());
        // A line's width is its ink: blanks after the last word take no room.
        for (int i = 0; i < tl.lines.size(); ++i) {
            QString inked = tl.lines[i];
            while (inked.endsWith(' '))
                inked.chop(1);
            EXPECT_NEAR(tl.widths[i], textWidth(inked, kFont), 0.01) << i;
        }
    }
}

TEST(ReportTextTest, AddressesBreakAfterTheirMarksAndShrinkBeforeAPieceBreaks)
{
    const QString mail = QStringLiteral("alexandrina-josephine.vanderberghe@example.com");
    // Room for the longest piece: the size stays, lines break after "@" and "." only.
    const double room = textWidth(QStringLiteral("alexandrina-josephine."), kFont);
    EXPECT_EQ(fontForMarks(mail, kFont, room + 1, 7).pointSizeF(), kFont.pointSizeF());
    const TextLines fits = breakAtMarks(mail, kFont, room + 1);
    EXPECT_EQ(fits.lines.join(QString()), mail);
    EXPECT_EQ(fits.lines.first(), "alexandrina-josephine.");
    for (int i = 0; i + 1 < fits.lines.size(); ++i)
        EXPECT_TRUE(fits.lines[i].endsWith('@') || fits.lines[i].endsWith('.')) << fits.lines[i].toStdString();

    // A piece too long for the line prints smaller, just as far as it needs.
    const double narrow = textWidth(QStringLiteral("alexandrina-josephine."), kFont) * 0.9;
    const QFont smaller = fontForMarks(mail, kFont, narrow, 7);
    EXPECT_LT(smaller.pointSizeF(), kFont.pointSizeF());
    EXPECT_GE(smaller.pointSizeF(), 7);
    EXPECT_LE(textWidth(QStringLiteral("alexandrina-josephine."), smaller), narrow + 0.5);

    // At 7 points and still too long: after "-", then anywhere.
    const double tiny = textWidth(QStringLiteral("alexandrina-"), reportFont("7", QFont()));
    const QFont least = fontForMarks(mail, kFont, tiny, 7);
    EXPECT_DOUBLE_EQ(least.pointSizeF(), 7);
    const TextLines broken = breakAtMarks(mail, least, tiny + 1);
    EXPECT_EQ(broken.lines.join(QString()), mail);
    EXPECT_EQ(broken.lines.mid(0, 2), QStringList({"alexandrina-", "josephine."}));
    for (const QString& line : broken.lines)
        EXPECT_LE(textWidth(line, least), tiny + 1.5) << line.toStdString();

    // Words between blanks stay whole, as phones do.
    EXPECT_EQ(breakAtMarks(QStringLiteral("(503) 555-0188 ext. 4410"), kFont,
                           textWidth(QStringLiteral("(503) 555-0188"), kFont))
                  .lines,
              QStringList({"(503) 555-0188", "ext. 4410"}));
}

TEST(ReportTextTest, PrintableTextTurnsEachControlRunIntoOneBlank)
{
    const struct {
        QString stored, printed;
    } cases[] = {
        {QStringLiteral("plain words"), QStringLiteral("plain words")},
        {QStringLiteral("two\x07" "bell\x01\x02" "ctl\x7F" "end"), QStringLiteral("two bell ctl end")},
        {QStringLiteral("keep\r\nbreaks\nand\ttabs\r"), QStringLiteral("keep\r\nbreaks\nand\ttabs\r")},
        {QStringLiteral("para") + QChar(QChar::ParagraphSeparator) + QStringLiteral("graph"), QStringLiteral("para\ngraph")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(printableText(c.stored), c.printed) << c.stored.toStdString();
}

} // namespace
