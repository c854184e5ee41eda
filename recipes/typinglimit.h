#pragma once
// A box's maximum length as a limit on typing only: the box's own limit cuts
// any text put in it, also a stored title longer than the box allows.

class QLineEdit;

// The box takes any text the program gives it, whole; the cook can type it
// up to the box's maximum length, or shorten a longer text, never lengthen
// it. A box without a maximum length is left as it is.
void limitTypingOnly(QLineEdit* box);
