#pragma once
// Whether a one-line box shows a text whole: the widest figure a box's rule
// accepts must fit its text area, or the box scrolls and shows a head or a
// tail alone, which the cook reads as another figure.
#include "platform/lineedittext.h"

#include <QFontMetrics>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QString>

namespace boxfit {

// `shape` with each digit replaced by the widest digit of `font`
// ("99,999.99" in a font whose 0 is widest gives "00,000.00").
inline QString widestDigits(const QFont& font, const QString& shape)
{
    const QFontMetrics fm(font);
    QChar widest = u'0';
    for (char16_t c = u'0'; c <= u'9'; ++c)
        if (fm.horizontalAdvance(QChar(c)) > fm.horizontalAdvance(widest)) widest = QChar(c);
    QString out = shape;
    for (QChar& c : out)
        if (c.isDigit()) c = widest;
    return out;
}

// The width a line edit draws its text in, as it computes it when painting.
inline int textWidth(const QLineEdit* box)
{
    return lineEditTextRect(box).width();
}

inline bool showsWhole(const QLineEdit* box, const QString& text)
{
    return QFontMetrics(box->font()).horizontalAdvance(text) <= textWidth(box);
}

}  // namespace boxfit
