#pragma once
// Numbered error boxes.

// Shows the box for a numbered error (exclamation icon, OK button) and
// returns the button pressed. Unknown numbers show the bare header.
int showError(int number);
