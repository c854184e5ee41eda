#pragma once
// Where a one-line box draws its text, as the box itself works it out when
// it paints: what a text must fit to show whole.

#include <QRect>
#include <QStyleOptionFrame>

class QLineEdit;

// The frame the box paints, with its state.
QStyleOptionFrame lineEditFrameOption(const QLineEdit* box);
// The rectangle the box draws its text in, inside its own margins.
QRect lineEditTextRect(const QLineEdit* box);
