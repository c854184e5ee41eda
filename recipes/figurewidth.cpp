/*
 * Sizes a QLineEdit so that a figure of a given shape fits whole. lineEditWidthFor asks the style
 * how wide a line edit must be for some text. widestFigure rewrites the shape with the font's
 * widest digit. keepFigureWhole fixes the box to the larger of that width and its current text's
 * width, and does so again on each text change.
 */
#include "recipes/figurewidth.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>

int lineEditWidthFor(const QLineEdit* box, const QString& text)
{
    QStyleOptionFrame opt;
    opt.initFrom(box);
    // The option is filled as a sunken, framed line edit, so the style adds its own frame and
    // padding to the size.
    opt.lineWidth = box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, box);
    opt.state |= QStyle::State_Sunken;
    const QMargins tm = box->textMargins();
    const QMargins cm = box->contentsMargins();
    // Two pixels on each side of the text, and room for the cursor.
    const int inside = box->fontMetrics().horizontalAdvance(text) + 4 + 2 + tm.left() + tm.right() + cm.left() + cm.right();
    return box->style()->sizeFromContents(QStyle::CT_LineEdit, &opt, QSize(inside, box->fontMetrics().height()), box).width();
}

QString widestFigure(const QFont& font, const QString& shape)
{
    const QFontMetrics fm(font);
    // The strict comparison keeps the lowest of equally wide digits, so with tabular figures the
    // result is '0'.
    QChar widest = u'0';
    for (char16_t c = u'1'; c <= u'9'; ++c)
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(widest))
            widest = QChar(c);
    QString out = shape;
    // Only digits change: "99.9" with '8' widest becomes "88.8".
    for (QChar& c : out)
        if (c.isDigit())
            c = widest;
    return out;
}

void keepFigureWhole(QLineEdit* box, const QString& shape)
{
    const int least = lineEditWidthFor(box, widestFigure(box->font(), shape));
    // The width never drops below the shape's width, but grows for a longer text.
    auto fit = [box, least] { box->setFixedWidth(qMax(least, lineEditWidthFor(box, box->text()))); };
    QObject::connect(box, &QLineEdit::textChanged, box, fit);
    fit();
}
