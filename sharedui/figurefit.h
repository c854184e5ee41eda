#pragma once
// Figures shown whole. A box or a cell narrower than its text
// scrolls or elides it, showing a head or a tail alone, which the cook reads
// as another figure.

#include <QString>

class QFont;
class QHeaderView;
class QLineEdit;
class QWidget;

namespace figurefit {

// `shape` with every digit the widest digit of `font`: the widest text of
// that shape ("99,999.99").
QString widest(const QFont& font, const QString& shape);
// The width a line edit needs to show `text` whole, as its style frames it.
int boxWidth(const QLineEdit* box, const QString& text);
// Keeps the box wide enough for the widest text of `shape` (what it takes
// at most) and for any longer text it is given, each in the widest digit.
void keepWhole(QLineEdit* box, const QString& shape);

// Keeps the box as wide as the widest text of `shape` and lets it grow, as
// far as its window gives room, to show any longer text it is given; what
// the room cannot hold is elided (see elideWhenCut).
void fitWithin(QLineEdit* box, const QString& shape);
// A box too narrow for its text, while it does not have the focus, shows
// what fits followed by "…", the whole text as its tool tip, never a head
// that reads as a whole figure. Only the drawing changes: the box keeps its
// value, and shows it plainly, scrolling, while it is being edited.
void elideWhenCut(QLineEdit* box);
// Whether the box's text is wider than the room it draws it in.
bool isCut(const QLineEdit* box);
// What the box shows of its text while it is not being edited: the whole
// text, or what fits followed by "…".
QString shownText(const QLineEdit* box);

// The width a cell of `view` needs to show `text` whole.
int cellWidth(const QWidget* view, const QString& text);
// Widens a column of fixed width to show `text` whole, in the widest digit;
// never narrows it.
void widenColumn(QHeaderView* header, int column, const QString& text);

}  // namespace figurefit
