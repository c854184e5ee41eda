#include "reports/reporttext.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <QTextOption>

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

// A word cut after each "@" and ".", the marks kept on the left piece.
QStringList markPieces(const QString& word)
{
    QStringList out;
    QString piece;
    for (const QChar c : word) {
        piece += c;
        if (c == QLatin1Char('@') || c == QLatin1Char('.')) {
            out << piece;
            piece.clear();
        }
    }
    if (!piece.isEmpty())
        out << piece;
    return out;
}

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

TextLines breakAtMarks(const QString& text, const QFont& font, double width)
{
    TextLines out;
    const QFontMetricsF fm(twipFont(font));
    out.lineHeight = fm.ascent() + fm.descent();
    const auto fits = [&](const QString& s) { return fm.horizontalAdvance(s) <= width + 0.5; };
    for (const QString& para : paragraphs(text)) {
        QString line;
        const auto flush = [&] {
            out.lines << line;
            out.widths << qMin(fm.horizontalAdvance(line), width);
            line.clear();
        };
        const QStringList words = para.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        for (const QString& word : words) {
            const QString joined = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
            if (fits(joined)) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                flush();
            if (fits(word)) {
                line = word;
                continue;
            }
            // Too long for a line of its own: after its marks, and where a
            // piece alone is still too long, wherever the line ends.
            for (const QString& piece : markPieces(word)) {
                if (fits(line + piece)) {
                    line += piece;
                    continue;
                }
                if (!line.isEmpty())
                    flush();
                for (const QChar c : piece) {
                    if (!line.isEmpty() && !fits(line + c))
                        flush();
                    line += c;
                }
            }
        }
        flush();
    }
    return out;
}

TextLines breakText(const QString& text, const QFont& font, double width)
{
    TextLines out;
    QString t = text;
    t.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QFont f = twipFont(font);
    QTextLayout layout(QString(t).replace(QLatin1Char('\n'), QChar::LineSeparator), f);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.setCacheEnabled(true);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(qMax(1.0, width));
        QString piece = t.mid(line.textStart(), line.textLength());
        if (piece.endsWith(QLatin1Char('\n')))
            piece.chop(1);
        out.lines << piece;
        out.lineHeight = qMax(out.lineHeight, line.height());
        out.widths << qMin<double>(line.naturalTextWidth(), width);
    }
    layout.endLayout();
    if (out.lineHeight <= 0)
        out.lineHeight = QFontMetricsF(f).height();
    return out;
}
