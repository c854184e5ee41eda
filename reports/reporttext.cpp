#include "reports/reporttext.h"

#include <algorithm>

#include <QFontMetricsF>
#include <QRegularExpression>

QFont twipFont(const QFont& f)
{
    QFont t(f);
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 8.25;
    t.setPixelSize(qMax(1, qRound(pt * 20)));
    // Unhinted, so the lines measured here are the lines drawn on any device.
    t.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: a heavy face's "ti" has no text behind it in a PDF, so
    // the words could not be searched or copied.
    t.setStyleStrategy(QFont::StyleStrategy(t.styleStrategy() | QFont::PreferNoShaping));
    return t;
}

namespace {

QStringList paragraphs(const QString& text)
{
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return t.split(QLatin1Char('\n'));
}

// A word cut after each of `marks`, the marks kept on the left piece.
QStringList cutAfter(const QString& word, QLatin1StringView marks)
{
    QStringList out;
    QString piece;
    for (const QChar c : word) {
        piece += c;
        if (marks.contains(c)) {
            out << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        out << piece;
    return out;
}

const QLatin1StringView kAddressMarks("@.");
const QLatin1StringView kHyphen("-");

} // namespace

double textWidth(const QString& text, const QFont& font)
{
    const QFontMetricsF fm(twipFont(font));
    double w = 0;
    for (const QString& p : paragraphs(text))
        w = qMax(w, fm.horizontalAdvance(p));
    return w;
}

QString elided(const QString& line, const QFont& font, double width)
{
    const QFontMetricsF fm(twipFont(font));
    const QString mark(QChar(0x2026));
    QString t = line;
    while (!t.isEmpty() && fm.horizontalAdvance(t + mark) > width)
        t.chop(1);
    return t.trimmed() + mark;
}

QString printableText(const QString& text)
{
    const auto isControl = [](QChar c) {
        return c.category() == QChar::Other_Control && c != u'\n' && c != u'\r' && c != u'\t';
    };
    if (std::none_of(text.begin(), text.end(), [&](QChar c) {
            return isControl(c) || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        }))
        return text;
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            out += u'\n';
        else if (!isControl(c))
            out += c;
        else if (!out.endsWith(u' '))
            out += u' ';
    }
    return out;
}

QFont fontForMarks(const QString& text, const QFont& font, double width, double least)
{
    QStringList pieces;
    for (const QString& para : paragraphs(text))
        for (const QString& word : para.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            pieces << cutAfter(word, kAddressMarks);
    const auto widest = [&](const QFont& f) {
        const QFontMetricsF fm(twipFont(f));
        double w = 0;
        for (const QString& p : pieces)
            w = qMax(w, fm.horizontalAdvance(p));
        return w;
    };
    QFont f(font);
    while (f.pointSizeF() - 0.25 >= least - 0.001 && widest(f) > width + 0.5)
        f.setPointSizeF(f.pointSizeF() - 0.25);
    return f;
}

namespace {

// Lines of at most `width` broken at blanks; a word too long for a line of
// its own is cut after the marks of each level from `depth` on: "@" and
// "." (0), "-" (1), then wherever the line ends (2). A paragraph keeps the
// blanks typed before, between and after its words, except at a break.
TextLines breakWords(const QString& text, const QFont& font, double width, int depth)
{
    TextLines out;
    const QFontMetricsF fm(twipFont(font));
    out.lineHeight = fm.ascent() + fm.descent();
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width + 0.5; };
    QString line;
    const auto flush = [&](const QString& join) {
        qsizetype inked = line.size();
        while (inked > 0 && line[inked - 1] == QLatin1Char(' '))
            --inked;
        out.lines << line;
        out.widths << qMin(fm.horizontalAdvance(line.left(inked)), width);
        out.joins << join;
        line.clear();
    };
    const auto place = [&](const QString& piece, int level, const auto& self) -> void {
        if (fits(line + piece)) {
            line += piece;
            return;
        }
        if (!line.isEmpty()) {
            flush(QString());
            if (fits(piece)) {
                line = piece;
                return;
            }
        }
        if (level < 2) {
            for (const QString& p : cutAfter(piece, level == 0 ? kAddressMarks : kHyphen))
                self(p, level + 1, self);
            return;
        }
        for (const QChar c : piece) {
            if (!line.isEmpty() && !fits(line + c))
                flush(QString());
            line += c;
        }
    };
    static const QRegularExpression wordsWithBlanks(QStringLiteral("( *)([^ ]+)"));
    for (const QString& para : paragraphs(text)) {
        bool first = true;
        for (const QRegularExpressionMatch& m : wordsWithBlanks.globalMatch(para)) {
            const QString word = m.captured(2);
            const QString joined = (first || !line.isEmpty() ? line + m.captured(1) : QString()) + word;
            first = false;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                flush(QStringLiteral(" "));
            place(word, depth, place);
        }
        // Blanks typed after the last word stay with it, taking no room.
        qsizetype end = para.size();
        while (end > 0 && para[end - 1] == QLatin1Char(' '))
            --end;
        line += para.mid(end);
        flush(QStringLiteral("\n"));
    }
    if (!out.joins.isEmpty())
        out.joins.last().clear();
    return out;
}

} // namespace

TextLines breakAtMarks(const QString& text, const QFont& font, double width)
{
    return breakWords(text, font, width, 0);
}

TextLines breakText(const QString& text, const QFont& font, double width)
{
    return breakWords(text, font, width, 1);
}
