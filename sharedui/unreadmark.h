#pragma once
// A box whose stored value could not be read shows empty with the words
// "could not be read" beside it, so that it never looks like a blank one.

class QLabel;
class QWidget;

// Shows or hides the mark beside `box`; made when first needed, next to the
// box in the layout that holds it. Its object name is the box's with
// "Unread" after it.
void markUnread(QWidget* box, bool unread);

// The mark of `box`, made hidden and in no layout, for a window that places
// its marks itself (markUnread then only shows and hides it).
QLabel* makeUnreadMark(QWidget* box);
