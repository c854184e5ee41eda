#pragma once
// Text of a report control broken into printed lines. Lengths are twips: a
// font's pixel size is its point size in twips, so one measure serves every
// device once the painter is scaled to twips.

#include <QFont>
#include <QString>
#include <QStringList>
#include <QVector>

// The font as it is measured and drawn in twips.
QFont twipFont(const QFont& font);

struct TextLines {
    QStringList lines;       // each line as printed, without its break
    QVector<double> widths;  // the printed width of each line
    // What stood between each line and the next in the text: a blank, "\n"
    // for a break of its own, or nothing inside a word.
    QStringList joins;
    double lineHeight = 0;   // every line of one font is as high
    double height() const { return lines.size() * lineHeight; }
};

// Breaks `text` into lines of at most `width` at blanks; a word too long
// for a line of its own after "-", and anywhere only when nothing else fits.
// CR, LF and CR LF end a line.
TextLines breakText(const QString& text, const QFont& font, double width);
// The same for phones and e-mail addresses: a word too long for a line of
// its own breaks after "@" and "." first.
TextLines breakAtMarks(const QString& text, const QFont& font, double width);
// `font`, smaller down to `least` points where a piece of `text` between
// blanks, "@" and "." is wider than `width`, so that it fits a line.
QFont fontForMarks(const QString& text, const QFont& font, double width, double least);
// `text` as it goes on paper: each run of control characters but line
// breaks and tabs (BEL, \x01, DEL...) one blank, so words another program
// stored with them never run together; a Unicode line or paragraph
// separator breaks the line.
QString printableText(const QString& text);
// The width of the widest line of `text` printed in `font`, unbroken.
double textWidth(const QString& text, const QFont& font);
// `line` cut to end in "…" within `width`.
QString elided(const QString& line, const QFont& font, double width);
