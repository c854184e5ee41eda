#pragma once
// Texts longer than the place that shows them, in every window, as the old
// platform's controls showed them: a one-line box the program fills shows its
// text from the start, and a list or grid cell cut short shows its whole text
// as its tool tip. Installed where the application is made, for the program
// and for the tests.

#include <QString>

class QAbstractItemView;
class QComboBox;
class QModelIndex;

// From now on, every line edit (an editable combo box's too) that the program
// fills (setText, a list's pick) with a text longer than the box has its
// cursor put at the start, so that the start of the text shows; typing and
// the user's own picks keep the cursor where they leave it. Safe to call more
// than once.
void showBoxesFromTheStart();
// From now on, a cell of any list or grid whose display text does not fit it
// shows that text as its tool tip, unless the cell has a tool tip of its own.
// A drop-down list box (not editable) whose chosen text does not fit draws
// it cut with "..." and shows it whole as its tool tip, unless the box has a
// tool tip of its own. Safe to call more than once.
void showCutCellsWhole();
// The display text of `index` when it does not fit its cell in `view` or is
// cut by the view's edge; empty when it shows whole or the cell has no text.
QString cutCellText(const QAbstractItemView* view, const QModelIndex& index);
// The chosen text of a drop-down list box when it does not fit the box;
// empty when it shows whole or the box is editable.
QString cutComboText(const QComboBox* box);
