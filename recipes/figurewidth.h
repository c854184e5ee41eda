#pragma once
// One-line boxes that show a figure whole. A box narrower than its text
// scrolls and shows a head or a tail alone, which reads as another figure.

#include <QString>

class QFont;

class QLineEdit;

// The width a line edit needs to show `text` whole, as its style frames it.
int lineEditWidthFor(const QLineEdit* box, const QString& text);

// `shape` with every digit the widest digit of `font`: the widest text of
// that shape ("99,999.99").
QString widestFigure(const QFont& font, const QString& shape);

// Keeps the box wide enough for the widest text of `shape` (what its rule
// takes at most) and for whatever longer text it is given.
void keepFigureWhole(QLineEdit* box, const QString& shape);
