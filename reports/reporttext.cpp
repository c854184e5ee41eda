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
    return t;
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
