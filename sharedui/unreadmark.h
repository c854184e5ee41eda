#pragma once
// A box whose stored value could not be read shows empty with the words
// "could not be read" beside it, so that it never looks like a blank one.

class QWidget;

// Shows or hides the mark beside `box`; made when first needed, next to the
// box in the layout that holds it. Its object name is the box's with
// "Unread" after it.
void markUnread(QWidget* box, bool unread);
