#pragma once
// "could not be read" beside a box whose stored value is not a number, so
// that it is not taken for a blank one. The mark is made when first needed,
// named after the box (its objectName + "Unread"), and hidden again when the
// box holds a value.

class QWidget;

void markUnread(QWidget* box, bool unread);
