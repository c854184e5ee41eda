#pragma once
// Enter on a focused button presses it, in every window. Qt does so only for
// the push buttons of dialogs; the program's other windows ignored the key.

// Installs the rule on the application; call once at start.
void pressButtonsOnEnter();
